#pragma once
// Commander roster commands of family 18: adding a commander, paid actions
// and updates, slot values, skill-use points after a battle, rewards, flags,
// exchanges and payments, and record values. Values a reply leaves out stay
// 0 (false).

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

// 180013: sets a commander's flag (a JSON boolean); accepted on result 1.
class CommanderFlagRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180013;
  explicit CommanderFlagRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  bool flag = false;
  bool accepted = false;
};

}  // namespace game
