#pragma once
// Command 230002: the reward of the visitor now at the base, or of a visitor
// called early for premium currency. Sends the premium price paid (0 for a
// normal visit) as decimal text; the reply gives a status (-1 refused, -4
// the reward was already waiting) and the list of rewards.

#include <cstdint>
#include <vector>

#include "game/core/RewardSet.h"
#include "game/net/ServerRequest.h"

namespace game {

class StateFlowRewardRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 230002;

  explicit StateFlowRewardRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // Empties rewards first. A payload that is not an object reads as nothing
  // (true). Every key is optional; the status is read before and after the
  // list; list elements that are not objects are skipped; a reward without
  // its id, or with a null id, is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int32_t premiumPrice = 0;

  // ---- read from the reply ----
  int32_t status = 0;
  bool alreadyWaiting = false;  // the status was -4
  std::vector<RewardEntry> rewards;
  int32_t highestGrade = 1;
};

}  // namespace game
