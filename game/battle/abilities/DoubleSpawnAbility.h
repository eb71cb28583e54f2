#pragma once
// A commander skill with a duration that switches on the wave-defence
// battle state's spawn doubling: while it is on, every unit the periodic
// spawning places gets a second one on a neighbouring cell. The ability
// sets the value at its start and clears it whenever it ends, its caster's
// fall included; two of them share the one value, so the first to end
// clears it for both.

#include <cstdint>

#include "game/battle/abilities/BattleAbility.h"
#include "game/core/Fixed.h"

namespace game {

class DoubleSpawnAbility : public BattleAbility {
 public:
  // 124 shares its prefab.
  static constexpr int32_t kTypeId = 121;
  // The battle state's phase that ends the doubling.
  static constexpr int32_t kEndingPhase = 2;

  DoubleSpawnAbility() { RunsByItself(); }

  Fixed remaining;
  Fixed value;
  bool finished = false;

  void Begin() override;
  void Step() override;
  void OnDestroy() override;
  void LoadLevel();

 private:
  // Clears the battle state's value once, and removes the ability.
  void Finish();
  bool started_ = false;
};

}  // namespace game
