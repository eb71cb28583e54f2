#pragma once
// The trap trigger (id 113): used at a point it sets off the armed hidden
// traps around it, except those that ignore triggers. It deals no damage.

#include "game/battle/units/DamageSkillData.h"

namespace game {

class TrapTriggerData : public DamageSkillData {
 public:
  void ApplyAtPoint(CombatEntity* source, FixedVector point, const std::string& effectName, int32_t anchor,
                    int32_t levelId) override;
};

}  // namespace game
