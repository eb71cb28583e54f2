#pragma once
// What the local server's answer classes share: reply texts, parameter
// reading and the refusal of a data file that does not read.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/text/NumberText.h"
#include "game/json/JsonCodec.h"
#include "game/json/JsonData.h"

namespace localserver::params {

inline std::string S(std::string_view text) { return std::string(text); }
// Numbers go out as texts, which the client's readers take as well.
inline game::JsonData Text(int64_t value) { return game::JsonData(std::to_string(value)); }

[[noreturn]] inline void Refuse(const std::string& path, const std::string& what) {
  throw std::runtime_error("local server: " + path + ": " + what);
}

// A data file's JSON, refused when it is missing or its root is no object.
inline game::JsonData ReadObjectFile(const std::string& path) {
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Refuse(path, "missing");
  game::JsonData data = game::JsonCodec::Deserialize(*text);
  if (data.If<game::JsonObject>() == nullptr) Refuse(path, "not an object");
  return data;
}

// A data file's JSON list, refused when it is missing or its root is no list.
inline game::JsonList ReadListFile(const std::string& path) {
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Refuse(path, "cannot be read");
  game::JsonData data = game::JsonCodec::Deserialize(*text);
  game::JsonList* list = data.If<game::JsonList>();
  if (list == nullptr) Refuse(path, "not a JSON list");
  return std::move(*list);
}

// A data file's field: a whole number (a JSON number, not below 0), a list,
// a text; each refuses the file without one.
inline int64_t Whole(const game::JsonObject& object, std::string_view key, const std::string& path) {
  const game::JsonData* value = object.find(key);
  const int64_t* number = value != nullptr ? value->If<int64_t>() : nullptr;
  if (number == nullptr || *number < 0) Refuse(path, "\"" + S(key) + "\" is not a whole number");
  return *number;
}

inline const game::JsonList& ListOf(const game::JsonObject& object, std::string_view key, const std::string& path) {
  const game::JsonData* value = object.find(key);
  const game::JsonList* list = value != nullptr ? value->If<game::JsonList>() : nullptr;
  if (list == nullptr) Refuse(path, "\"" + S(key) + "\" is not a list");
  return *list;
}

inline std::string TextOf(const game::JsonObject& object, std::string_view key, const std::string& path) {
  const game::JsonData* value = object.find(key);
  const std::string* text = value != nullptr ? value->If<std::string>() : nullptr;
  if (text == nullptr) Refuse(path, "\"" + S(key) + "\" is not a text");
  return *text;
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

// The same for a 64-bit number (a time in milliseconds); 0 when it is
// neither.
inline int64_t LongParam(const game::JsonData& params, std::string_view key) {
  const game::JsonObject* object = params.If<game::JsonObject>();
  const game::JsonData* value = object != nullptr ? object->find(key) : nullptr;
  if (value == nullptr) return 0;
  if (const int64_t* number = value->If<int64_t>()) return *number;
  int64_t out = 0;
  const std::string* text = value->If<std::string>();
  return text != nullptr && engine::TryParseInt64(*text, out) ? out : 0;
}

// A text sent as a JSON text (a number as its decimal text); empty when it
// is neither.
inline std::string TextParam(const game::JsonData& params, std::string_view key) {
  const game::JsonObject* object = params.If<game::JsonObject>();
  const game::JsonData* value = object != nullptr ? object->find(key) : nullptr;
  if (value == nullptr) return {};
  if (const std::string* text = value->If<std::string>()) return *text;
  if (const int64_t* number = value->If<int64_t>()) return std::to_string(*number);
  return {};
}

}  // namespace localserver::params
