/*
 * Gives a stat effect to the entities within a skill level's radius of a point. ApplyAtPoint finds
 * the level, makes the effect, places the prefab and then sweeps two of the world's lists, chosen
 * by the unit screen mode.
 */
#include "game/battle/units/AreaStatSkillData.h"

#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/StatEffect.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

void AreaStatSkillData::ApplyAtPoint(CombatEntity* source, FixedVector point, const std::string& effectName,
                                     int32_t anchor, int32_t levelId) {
  const CombatDataLevel* level = FindLevelEntry(levelId);
  if (level == nullptr) return;
  std::shared_ptr<StatEffect> effect = CreateEffect(source, *level);
  if (!effect) return;
  PlacePrefabAtPoint(effectName, point, *level);
  // Without a radius the prefab stands alone and nobody gets the effect.
  if (level->Radius <= Fixed::Zero) return;
  const Fixed radius = level->Radius;
  const Fixed r2 = Fixed::Multiply(radius, radius);
  auto sweep = [&](BattleWorld::SensorList& list) {
    BattleWorld::ForEachBackwards(list, [&](CombatEntity& e) {
      const FixedVector p = e.GetPosition();
      // The prefab stands at the point; the entities carry none.
      if (FixedMath::Instance().WithinRange(point.x, point.y, p.x, p.y, radius, r2)) {
        // The same effect object is passed for everyone in reach, not a new one for each.
        ApplyEffectInstance(&e, effect, std::string(), anchor);
      }
    });
  };
  BattleWorld& world = BattleWorld::Instance();
  if (CombatDataRegistry::unitScreenMode) {
    sweep(world.GetSide3Targets());
    sweep(world.GetSide2Targets());
  } else {
    sweep(world.GetCategory2Sensors());
    sweep(world.GetSide2Sensors());
  }
}

}  // namespace game
