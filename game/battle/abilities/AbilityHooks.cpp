/*
 * Keeps one shared hook set, built on first use and emptied in place.
 */
#include "game/battle/abilities/AbilityHooks.h"

namespace game {

AbilityHooks& AbilityHooks::Instance() {
  static AbilityHooks hooks;
  return hooks;
}

void AbilityHooks::ResetForTesting() { Instance() = AbilityHooks(); }

}  // namespace game
