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

// 180026: no parameters; any reply is taken.
class CommanderRosterPingRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180026;
  explicit CommanderRosterPingRequest(ServerRequestCallbackPtr callback);
};

}  // namespace game
