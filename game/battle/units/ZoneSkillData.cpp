/*
 * Forwards source, point, effect name and level to PlaceCentredEffect; the anchor plays no part.
 */
#include "game/battle/units/ZoneSkillData.h"

namespace game {

void ZoneSkillData::ApplyAtPoint(CombatEntity* source, FixedVector point, const std::string& effectName,
                                 int32_t /*anchor*/, int32_t levelId) {
  PlaceCentredEffect(source, point, effectName, levelId);
}

}  // namespace game
