#pragma once
// The store's purchase report, the timed store list and the store bonus
// claim; the localized notice, the hub's second timed effect and the
// challenge post.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// 290008: claims the store bonus; the premium amount after it.
class StoreBonusClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 290008;
  explicit StoreBonusClaimRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t walletPremium = 0;
};

}  // namespace game
