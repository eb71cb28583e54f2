#pragma once
// The area stat skill: used at a point it gives its stat effect to every
// entity of the swept lists around the point, and places its prefab there.

#include "game/battle/units/StatSkillData.h"

namespace game {

class AreaStatSkillData : public StatSkillData {
 public:
  void ApplyAtPoint(CombatEntity* source, FixedVector point, const std::string& effectName, int32_t anchor,
                    int32_t levelId) override;
};

}  // namespace game
