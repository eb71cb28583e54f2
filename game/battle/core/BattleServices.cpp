/*
 * One process-wide hook table, built on first use; resetting empties it in place.
 */
#include "game/battle/core/BattleServices.h"

namespace game {

BattleServices& BattleServices::Instance() {
  static BattleServices services;
  return services;
}

void BattleServices::ResetForTesting() { Instance() = BattleServices(); }

}  // namespace game
