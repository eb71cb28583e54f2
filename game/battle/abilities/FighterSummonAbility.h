#pragma once
// Summons a fighter (unit type 300, the row's power as its level) at the
// target point for the row's duration; it follows and attacks the caster's
// current target and is removed at the end. The battle screen stays
// visible meanwhile.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/core/Fixed.h"
#include "game/data/rows/TroopType.h"

namespace game {

class BattleUnit;
class CombatEntity;

class FighterSummonAbility : public TapAimedAbility {
 public:
  static constexpr int32_t kTypeId = 133;
  static constexpr TroopType kUnitType = TroopType::Fighter;

  std::string soundName = "fighter_summon";
  Fixed remaining;
  int32_t unitLevel = 0;
  engine::Ref<BattleUnit> summon;
  // The id the replay builds the fighter under; -1 when live.
  int32_t replayId = -1;
  bool finished = false;
  engine::Ref<CombatEntity> followedTarget;

  void Begin() override;
  void Step() override;

 private:
  void Bind(BattleUnit& unit);
};

}  // namespace game
