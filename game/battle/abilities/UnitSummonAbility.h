#pragma once
// Puts an ordinary unit (type 306 at the ability's level) onto the target
// point and ends at once; the unit stays. The registry's summonGuard keeps a
// cast during the spawn from spawning a second one.

#include <cstdint>

#include "game/battle/abilities/TapAimedAbility.h"
#include "game/data/rows/TroopType.h"

namespace game {

class UnitSummonAbility : public TapAimedAbility {
 public:
  static constexpr int32_t kTypeId = 138;
  static constexpr TroopType kUnitType = TroopType::SummonedDropIn;

  void Begin() override;
};

}  // namespace game
