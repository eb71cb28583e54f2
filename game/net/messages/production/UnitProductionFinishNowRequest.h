#pragma once
// Unit production commands of family 15: a building's production queue and
// its instant finish, the production queues and owned units at start-up, the
// production orders and the premium production actions.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/ReplyLists.h"
#include "game/net/messages/UnitCountRecord.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

// 150004: finishes a building's queue with premium currency.
class UnitProductionFinishNowRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 150004;
  explicit UnitProductionFinishNowRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t buildingId = 0;
  int32_t premiumAmount = 0;
  std::vector<UnitCountRecord> unitCounts;
};

}  // namespace game
