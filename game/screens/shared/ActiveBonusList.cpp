/*
 * Sums, from one process-wide list, the bonus entries that match a kind.
 */
#include "game/screens/shared/ActiveBonusList.h"

#include "engine/math/Convert.h"

namespace game {

ActiveBonusList& ActiveBonusList::Instance() {
  static ActiveBonusList list;
  return list;
}

int32_t ActiveBonusList::GetBonus(int32_t amount, int32_t kind) const {
  int64_t sum = 0;
  for (const Entry& entry : entries) {
    if (entry.kind != kind) continue;
    // Each entry is cut to a whole number before the sum: amount 250 with flat 5 and percent 10
    // adds 30.
    sum += engine::SaturateToInt32(entry.flat + static_cast<float>(amount) * entry.percent / 100.0f);
  }
  return engine::SaturateToInt32(static_cast<double>(sum));
}

}  // namespace game
