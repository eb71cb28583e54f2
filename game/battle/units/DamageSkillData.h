#pragma once
// A damage skill (kind 2): its damage message to one target, splash damage
// over the battle world's lists at a point, and (target mode 16) setting
// off the hidden traps around its source. Its damage follows the source
// unit's attack damage.

#include "game/battle/units/CombatDataEntry.h"

namespace game {

class DamageSkillData : public CombatDataEntry {
 public:
  // The splash base in the unit screen: the battle state's base value,
  // which stays at 1.0 from its creation.
  static constexpr Fixed kUnitScreenBaseValue = Fixed::FromRaw(Fixed::kOneRaw);
  // Entry 128's splash strikes the walls twice.
  static constexpr int32_t kDoubleWallStrikeId = 128;
  static constexpr int32_t kTrapTriggerMode = 16;

  void ApplyAround(CombatEntity* source, const std::string& effectName, int32_t anchor, int32_t levelId) override;
  void ApplyToTarget(CombatEntity* source, CombatEntity* target, const std::string& effectName, int32_t anchor,
                     int32_t levelId) override;
  void ApplyAtPoint(CombatEntity* source, FixedVector point, const std::string& effectName, int32_t anchor,
                    int32_t levelId) override;

 protected:
  // Sets off the armed hidden traps whose edge lies within the level's
  // damage radius of the centre; those ignoring triggers too unless asked.
  void TriggerTraps(FixedVector centre, const CombatDataLevel& level, bool spareIgnoring);
};

}  // namespace game
