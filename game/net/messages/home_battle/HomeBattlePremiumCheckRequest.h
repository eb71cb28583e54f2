#pragma once
// The home battle mode's ranking and its premium reward, the premium
// balance, items used during a level and the mode's item selection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// 280012: the premium amount after a run was bought, required.
class HomeBattlePremiumCheckRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280012;
  explicit HomeBattlePremiumCheckRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t premium = 0;
};

}  // namespace game
