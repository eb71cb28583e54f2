#pragma once
// What the local server's answer classes share: reply texts, parameter
// reading and the refusal of a data file that does not read.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/NumberText.h"
#include "game/json/JsonData.h"

namespace localserver::params {

inline std::string S(std::string_view text) { return std::string(text); }
// Numbers go out as texts, which the client's readers take as well.
inline game::JsonData Text(int64_t value) { return game::JsonData(std::to_string(value)); }

[[noreturn]] inline void Refuse(const std::string& path, const std::string& what) {
  throw std::runtime_error("local server: " + path + ": " + what);
}

// A whole number of a table row; refuses the file without one.
inline int32_t Cell(const std::vector<std::string>& row, size_t index, const std::string& path) {
  int32_t value = 0;
  if (index >= row.size() || !engine::TryParseInt32(row[index], value)) Refuse(path, "a row without its number");
  return value;
}

// A number sent as a JSON number or as decimal text, held to int32; 0 when
// it is neither.
inline int32_t IntParam(const game::JsonData& params, std::string_view key) {
  const game::JsonObject* object = params.If<game::JsonObject>();
  const game::JsonData* value = object != nullptr ? object->find(key) : nullptr;
  if (value == nullptr) return 0;
  if (const int64_t* number = value->If<int64_t>()) {
    return static_cast<int32_t>(std::clamp<int64_t>(*number, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
  }
  int32_t out = 0;
  const std::string* text = value->If<std::string>();
  return text != nullptr && engine::TryParseInt32(*text, out) ? out : 0;
}

}  // namespace localserver::params
