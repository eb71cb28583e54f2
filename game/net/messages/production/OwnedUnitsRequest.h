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

// 150003: the owned unit counts, emptied before anything is read.
class OwnedUnitsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150003;
  explicit OwnedUnitsRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  IntMap ownedCounts;
};

}  // namespace game
