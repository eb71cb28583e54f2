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

// One production order: a unit type and its count.
struct ProductionOrderRecord {
  int32_t unitType = 0;
  int32_t count = 0;
};

// 150009: the production model's cost and orders as they stood when the
// request was made; the reply's four wallet amounts, each optional.
class ProductionOrderRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150009;
  explicit ProductionOrderRequest(ServerRequestCallbackPtr callback);
  // The three costs as decimal texts, then the orders.
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t cost1 = 0;
  int32_t cost2 = 0;
  int32_t cost3 = 0;
  std::vector<ProductionOrderRecord> orders;

  int32_t replyAmount1 = 0;
  int32_t replyAmount2 = 0;
  int32_t replyAmount3 = 0;
  int32_t replyAmount4 = 0;
};

}  // namespace game
