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

// 300003: buys the hub's second timed effect; the wallet and the end time
// (Unix seconds, 64-bit so it passes 2038), all required.
class RankTimedEffectBuyRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 300003;
  explicit RankTimedEffectBuyRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t effectId = 0;
  int32_t wallet1 = 0;
  int32_t wallet2 = 0;
  int32_t wallet3 = 0;
  int32_t walletPremium = 0;
  int64_t effectEndTime = 0;
};

}  // namespace game
