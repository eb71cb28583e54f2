#pragma once
// Command 150011: a table from an id to a list of texts, each text a pair of
// the reply as "key:value". No parameters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"

namespace game {

class ProductionTextTableRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150011;
  // A preset text: the unit type and the count joined by it (12_30).
  static constexpr std::string_view kSeparator = "_";
  explicit ProductionTextTableRequest(ServerRequestCallbackPtr callback);
  // False for a payload that is not an object; a key that is not a decimal
  // integer, or two keys of the same id, is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  engine::OrderedMap<int32_t, std::vector<std::string>> texts;
};

}  // namespace game
