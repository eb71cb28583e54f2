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

// 120010: sets the nickname. The reply is not read.
class NicknameSetRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120010;
  explicit NicknameSetRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  std::string nickname;
};

}  // namespace game
