#pragma once
// The premium amount that grows over time and that the player claims: the
// entry list (280001) and the counter part (280016) the server sends. Each
// request clears its flag first and the reply sets it again, so a screen can
// tell a stale model from a loaded one.

#include <cstdint>
#include <vector>

#include "game/core/ModelBase.h"
#include "game/net/messages/HomeBattleRankingRequest.h"

namespace game {

class PremiumClaimModel : public ModelBase {
 public:
  static PremiumClaimModel& Instance() { return InstanceOf<PremiumClaimModel>(); }
  void Reset() override;

  // Keeps a copy of the entries, marks them loaded and, when there is one,
  // keeps the last entry's value.
  void ApplyEntries(const std::vector<RankingEntry>& list);
  // The amount shown, the claimable amount and when it next grows (Unix
  // seconds); sets the counter flag.
  void ApplyState(int32_t shown, int32_t claimable, int64_t nextGrowth);

  std::vector<RankingEntry> entries;
  bool loaded = false;
  int32_t lastValue = 0;
  bool counterLoaded = false;
  int32_t shownAmount = 0;
  int32_t claimableAmount = 0;
  int64_t nextGrowthTime = 0;

 private:
  friend class ModelBase;
  PremiumClaimModel() = default;
};

}  // namespace game
