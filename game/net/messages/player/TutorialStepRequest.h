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

// 120007: a tutorial step; the status and the wallet, each optional.
class TutorialStepRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120007;
  explicit TutorialStepRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t step = 0;
  int32_t stepStatus = 0;
  int32_t serverWallet1 = 0;
  int32_t serverWallet2 = 0;
  int32_t serverWallet3 = 0;
  int32_t serverWallet4 = 0;
  // Which of the four amounts the reply carried (resource 1, 2, 3, premium).
  std::array<bool, 4> walletReturned{};
};

}  // namespace game
