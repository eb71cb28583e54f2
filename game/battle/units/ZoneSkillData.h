#pragma once
// The zone skill: used at a point it centres its zone effect there and
// places its prefab; the effect then acts on its own each tick.

#include "game/battle/units/StatSkillData.h"

namespace game {

class ZoneSkillData : public StatSkillData {
 public:
  void ApplyAtPoint(CombatEntity* source, FixedVector point, const std::string& effectName, int32_t anchor,
                    int32_t levelId) override;
};

}  // namespace game
