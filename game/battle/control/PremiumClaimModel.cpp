/*
 * Takes over the server's replies whole: the entry list and the counter each replace their own
 * fields and raise their own flag, so neither depends on the other.
 */
#include "game/battle/control/PremiumClaimModel.h"

namespace game {

void PremiumClaimModel::Reset() {
  entries.clear();
  loaded = false;
  lastValue = 0;
  counterLoaded = false;
  shownAmount = 0;
  claimableAmount = 0;
  nextGrowthTime = 0;
}

// An empty list still counts as loaded, but lastValue then keeps its earlier number.
void PremiumClaimModel::ApplyEntries(const std::vector<RankingEntry>& list) {
  entries = list;
  loaded = true;
  // The entry's value is the first number it ranks by.
  if (!entries.empty()) lastValue = entries.back().rankValue1;
}

void PremiumClaimModel::ApplyState(int32_t shown, int32_t claimable, int64_t nextGrowth) {
  shownAmount = shown;
  claimableAmount = claimable;
  nextGrowthTime = nextGrowth;
  counterLoaded = true;
}

}  // namespace game
