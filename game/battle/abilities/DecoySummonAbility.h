#pragma once
// Puts an untargetable decoy (unit type 13, level 0) with a marker effect
// above it at the target point for the row's duration, then removes it.
// The battle screen stays visible meanwhile.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/core/Fixed.h"
#include "game/data/rows/TroopType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BattleUnit;

class DecoySummonAbility : public TapAimedAbility {
 public:
  static constexpr int32_t kTypeId = 134;
  static constexpr TroopType kUnitType = TroopType::Decoy;

  Fixed remaining;
  std::string effectName = "DecoyMarkerEffect";
  engine::Ref<engine::GameObject> effect;
  engine::Ref<BattleUnit> summon;
  int32_t replayId = -1;
  bool started = false;
  bool finished = false;

  void Begin() override;
  void Step() override;
};

}  // namespace game
