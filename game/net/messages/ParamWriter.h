#pragma once
// Builds a message's parameter object in the order its command lists the
// entries, in the wire forms every command shares:
//
//   return ParamWriter().Int(ProtocolKeys::kBuildingId, buildingId)
//                       .IntText(ProtocolKeys::kSlotA, slotA)
//                       .Done();
//
//   Int, Long   a JSON number
//   IntText     the decimal text of a 32-bit integer, as a JSON string
//   Text        a JSON string
//   Value       any value built by the caller (a list, a nested object)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/json/JsonData.h"

namespace game {

class ParamWriter {
 public:
  ParamWriter& Int(std::string_view key, int32_t value);
  ParamWriter& Long(std::string_view key, int64_t value);
  ParamWriter& IntText(std::string_view key, int32_t value);
  ParamWriter& Text(std::string_view key, std::string value);
  ParamWriter& Value(std::string_view key, JsonData value);

  // The object, as GetParams returns it.
  std::optional<JsonData> Done();

  // A list of JSON numbers.
  static JsonList IntList(const std::vector<int32_t>& values);

 private:
  JsonObject params_;
};

}  // namespace game
