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

// 150014: the count-up panel's premium payment.
class CountUpPanelPaymentRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150014;
  explicit CountUpPanelPaymentRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t amount = 0;
  int32_t result = 0;
};

}  // namespace game
