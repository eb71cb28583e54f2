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

struct ProductionQueueRecord {
  int32_t buildingId = 0;
  int32_t elapsedSeconds = 0;
  IntMap units;
};

// 150002: every production queue. Elements that are not objects are skipped.
class ProductionQueuesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150002;
  explicit ProductionQueuesRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  std::vector<ProductionQueueRecord> queues;
};

}  // namespace game
