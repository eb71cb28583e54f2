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

// 180005: the entries in the commander's three slots and the previous owner
// of the one just worn; the wallet goes along and its reply is checked.
class CommanderSlotUpdateRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 180005;
  explicit CommanderSlotUpdateRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t commanderId = 0;
  int32_t slot1Value = 0;
  int32_t slot2Value = 0;
  int32_t slot3Value = 0;
  int32_t value1 = 0;
};

}  // namespace game
