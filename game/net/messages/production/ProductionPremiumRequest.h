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

// 150012: the further value is looked for only after a result of 1.
class ProductionPremiumRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150012;
  explicit ProductionPremiumRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t result = 0;
  int32_t resultValue = 0;
  int32_t addedPreset = 0;  // the preset the reply added (its handler; not sent)
};

}  // namespace game
