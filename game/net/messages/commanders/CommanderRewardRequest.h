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

// 180009: a reward; the wallet amounts the caller saw are kept beside the
// server's four, then the result.
class CommanderRewardRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180009;
  explicit CommanderRewardRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t value1 = 0;
  int32_t sentWallet1 = 0;
  int32_t sentWallet2 = 0;
  int32_t sentWallet3 = 0;
  int32_t sentWallet4 = 0;
  std::optional<std::string> replyWallet1;
  std::optional<std::string> replyWallet2;
  std::optional<std::string> replyWallet3;
  std::optional<std::string> replyWallet4;
  int32_t result = 0;
};

}  // namespace game
