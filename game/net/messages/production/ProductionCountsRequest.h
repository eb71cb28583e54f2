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

// 150013: a value and the counts, one single-member object per unit.
class ProductionCountsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150013;
  explicit ProductionCountsRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t countValue = 0;
  IntMap counts;
  int32_t result = 0;
};

}  // namespace game
