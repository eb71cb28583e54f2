#pragma once
// The aura skill: used at a point it centres its aura effect there and
// places its prefab; the effect then acts on its own each tick.

#include "game/battle/units/StatSkillData.h"

namespace game {

class AuraSkillData : public StatSkillData {
 public:
  void ApplyAtPoint(CombatEntity* source, FixedVector point, const std::string& effectName, int32_t anchor,
                    int32_t levelId) override;
};

}  // namespace game
