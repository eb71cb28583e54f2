#include "game/net/messages/ParamWriter.h"

#include <utility>

namespace game {

// g++ 12 at -O1 takes the variant's inactive members for uninitialized when a
// number is moved into a JsonData (a known false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

ParamWriter& ParamWriter::Int(std::string_view key, int32_t value) { return Value(key, JsonData(value)); }

ParamWriter& ParamWriter::Long(std::string_view key, int64_t value) { return Value(key, JsonData(value)); }

ParamWriter& ParamWriter::IntText(std::string_view key, int32_t value) {
  return Value(key, JsonData(std::to_string(value)));
}

ParamWriter& ParamWriter::Text(std::string_view key, std::string value) {
  return Value(key, JsonData(std::move(value)));
}

ParamWriter& ParamWriter::Value(std::string_view key, JsonData value) {
  params_.insert_or_assign(std::string(key), std::move(value));
  return *this;
}

std::optional<JsonData> ParamWriter::Done() { return JsonData(std::move(params_)); }

JsonList ParamWriter::IntList(const std::vector<int32_t>& values) {
  JsonList list;
  list.reserve(values.size());
  for (int32_t value : values) list.emplace_back(value);
  return list;
}

#pragma GCC diagnostic pop

}  // namespace game
