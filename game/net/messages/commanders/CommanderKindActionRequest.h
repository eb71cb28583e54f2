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

// 180019: an action of a kind; resource 3, premium and a further value.
class CommanderKindActionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180019;
  explicit CommanderKindActionRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t kind = 0;
  int32_t replyWallet3Value = 0;
  int32_t replyWallet4Value = 0;
  int32_t result = 0;
};

}  // namespace game
