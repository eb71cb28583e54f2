/*
 * Prices a remaining time through the registry's price table, returning 0 before touching the
 * registry when no time is left.
 */
#include "game/data/TimeSkipCost.h"

#include "game/data/GameDataRegistry.h"
#include "game/data/rows/PriceStepRow.h"

namespace game {

int32_t TimeSkipCost(int32_t seconds) {
  if (seconds <= 0) return 0;
  const auto table = GameDataRegistry::Instance().GetPriceTable();
  return table ? table->GetPrice(PriceTable::kRemainingSeconds, seconds) : 0;
}

}  // namespace game
