#pragma once
// Family 12's profile and tutorial commands: named values, public profiles,
// the tutorial's steps, nickname changes and the push settings (the last
// three of them sent by nothing in the client but kept for the protocol).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/PublicProfile.h"
#include "game/net/ServerRequest.h"

namespace game {

// 120015: changes the nickname; the wallet texts are read only after status 1.
class NicknameChangeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120015;
  explicit NicknameChangeRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string nickname;
  int32_t status = 0;
  int32_t sentWallet1 = 0;
  int32_t sentWallet2 = 0;
  int32_t sentWallet3 = 0;
  int32_t sentWallet4 = 0;
  std::optional<std::string> replyWallet1;
  std::optional<std::string> replyWallet2;
  std::optional<std::string> replyWallet3;
  std::optional<std::string> replyWallet4;
};

}  // namespace game
