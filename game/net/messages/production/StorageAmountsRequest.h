#pragma once
// Command 150008: the production model's four stored amounts and its unit
// counts. No parameters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/UnitCountRecord.h"

namespace game {

class StorageAmountsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150008;
  explicit StorageAmountsRequest(ServerRequestCallbackPtr callback);
  // False for a payload that is not an object. The unit counts start empty;
  // elements of the list that are not objects are skipped.
  bool ReadReply(const JsonData* payload) override;

  int32_t amount1 = 0;
  int32_t amount2 = 0;
  int32_t amount3 = 0;
  int32_t premium = 0;
  std::vector<UnitCountRecord> unitCounts;
};

}  // namespace game
