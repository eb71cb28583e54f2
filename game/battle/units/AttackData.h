#pragma once
// The attack data of the defences' effects (ids 105, 114, 120): used at a
// point it gives its stat effect to the armed structures around it, and
// shows it on the units their garrisons hold. Abilities and impacts that
// build an entry at run time use it as the carrier of their one level.

#include "game/battle/units/StatSkillData.h"

namespace game {

class AttackData : public StatSkillData {
 public:
  // Entry 114 passes over the structures whose object name carries it.
  static constexpr const char* kExemptMarker = "_exempt";
  static constexpr int32_t kExemptingId = 114;

  void ApplyAtPoint(CombatEntity* source, FixedVector point, const std::string& effectName, int32_t anchor,
                    int32_t levelId) override;
};

}  // namespace game
