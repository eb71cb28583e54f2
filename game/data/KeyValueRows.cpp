/*
 * Stores all keys and values as text first and converts a value only when it is asked for. Int and
 * Float fetch it through Value, trim it, drop a leading plus and accept it only if the whole text
 * parses. Failures throw TableParseError with the table's label.
 */
#include "game/data/KeyValueRows.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace game {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

KeyValueRows::KeyValueRows(const DataTable& reader, std::string label) : label_(std::move(label)) {
  for (int32_t r = 0; r < reader.rowCount(); ++r) {
    std::string key = reader.GetString(r, 0);
    // A table with one column still yields its keys, but their empty values fail in Int and Float.
    std::string value = reader.columnCount() > 1 ? reader.GetString(r, 1) : std::string();
    if (!values_.emplace(std::move(key), std::move(value)).second) {
      throw TableParseError(label_ + "s: a key appears twice");
    }
  }
}

const std::string& KeyValueRows::Value(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) throw TableParseError(label_ + " " + key + " missing");
  return it->second;
}

int64_t KeyValueRows::Int(const std::string& key, int64_t low, int64_t high) const {
  std::string_view s = Trim(Value(key));
  // from_chars does not accept a leading plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end check rejects trailing text such as "12x", and ec reports a value too large for 64
  // bits.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < low || v > high) {
    throw TableParseError(label_ + " " + key + ": not an integer in range");
  }
  return v;
}

float KeyValueRows::Float(const std::string& key) const {
  std::string digits;
  for (char c : Trim(Value(key))) {
    // Commas are dropped wherever they stand: "1,250.5" is read as 1250.5.
    if (c != ',') digits.push_back(c);  // group separators
  }
  std::string_view s = digits;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float f = 0.0f;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), f);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(f)) {
    throw TableParseError(label_ + " " + key + ": not a number");
  }
  return f;
}

}  // namespace game
