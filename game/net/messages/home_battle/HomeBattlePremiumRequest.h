#pragma once
// The home battle mode's ranking and its premium reward, the premium
// balance, items used during a level and the mode's item selection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// 280017: collects the ranking reward; the premium amount, optional.
class HomeBattlePremiumRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280017;
  explicit HomeBattlePremiumRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t premium = 0;
};

}  // namespace game
