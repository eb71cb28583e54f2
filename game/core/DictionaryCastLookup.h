#pragma once
// Reads a value of a decoded reply object as the type the caller asks for:
// the stored value when it is a T, otherwise none. A value of another type
// is not an error. T is a text (std::string) or an object (JsonObject), or
// any other kind a JsonData holds.

#include <string_view>

#include "game/json/JsonData.h"

namespace game {

template <class T>
const T* DictionaryCastLookup(const JsonObject& table, std::string_view key) {
  const JsonData* value = table.find(key);
  return value != nullptr ? value->If<T>() : nullptr;
}

}  // namespace game
