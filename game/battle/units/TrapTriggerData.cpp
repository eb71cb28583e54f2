/*
 * Finds the level's entry and hands it to TriggerTraps with the point; a level without an entry
 * does nothing.
 */
#include "game/battle/units/TrapTriggerData.h"

namespace game {

void TrapTriggerData::ApplyAtPoint(CombatEntity* /*source*/, FixedVector point, const std::string& /*effectName*/,
                                   int32_t /*anchor*/, int32_t levelId) {
  if (const CombatDataLevel* level = FindLevelEntry(levelId)) TriggerTraps(point, *level, true);
}

}  // namespace game
