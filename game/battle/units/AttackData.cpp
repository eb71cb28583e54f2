/*
 * Applies one attack effect around a point. The level entry supplies the radius and the effect,
 * and a single backwards sweep over the category 2 sensors measures each entity's distance to the
 * point. An entity in range takes the effect itself, while its garrison is only given the effect's
 * name and duration; a garrison in range whose structure is not can take the effect in its place.
 */
#include "game/battle/units/AttackData.h"

#include "engine/object/GameObject.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/StatEffect.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/CommanderHolder.h"

namespace game {

namespace {

// The unit a live armed structure's garrison holds; null for none.
BattleUnit* GarrisonOf(CombatEntity& e) {
  if (dynamic_cast<ArmedStructure*>(&e) == nullptr || e.GetState() == CombatEntity::kStateDead) return nullptr;
  const auto* holder = e.gameObject()->GetComponent<CommanderHolder>();
  BattleUnit* unit = holder != nullptr ? holder->GetCommander() : nullptr;
  return BattleEntity::Present(unit) ? unit : nullptr;
}

}  // namespace

void AttackData::ApplyAtPoint(CombatEntity* source, FixedVector point, const std::string& effectName, int32_t anchor,
                              int32_t levelId) {
  const CombatDataLevel* level = FindLevelEntry(levelId);
  if (level == nullptr) return;
  // One effect object is made before the sweep and passed to whatever is hit; a null effect or a
  // radius of zero or less ends the call with nothing applied.
  std::shared_ptr<StatEffect> effect = CreateEffect(source, *level);
  if (!effect || level->Radius <= Fixed::Zero) return;
  const Fixed radius = level->Radius;
  const Fixed r2 = Fixed::Multiply(radius, radius);
  const FixedMath& math = FixedMath::Instance();
  auto inRange = [&](const CombatEntity& e) {
    const FixedVector p = e.GetPosition();
    return math.WithinRange(point.x, point.y, p.x, p.y, radius, r2);
  };
  // Once one structure was in range, a garrison is no longer tested on its
  // own for the rest of the sweep.
  bool hit = false;
  BattleWorld::ForEachBackwards(BattleWorld::Instance().GetCategory2Sensors(), [&](CombatEntity& e) {
    BattleUnit* garrison = GarrisonOf(e);
    if (inRange(e)) {
      // An exempt structure misses the effect itself, yet its garrison still gets the attachment
      // and the hit still counts.
      const bool exempt = Id == kExemptingId && e.gameObject()->name().find(kExemptMarker) != std::string::npos;
      if (!exempt) ApplyEffectInstance(&e, effect, effectName, anchor);
      if (garrison != nullptr) garrison->AttachEffect(effectName, effect->GetDuration(), anchor);
      hit = true;
    } else if (garrison != nullptr && !hit && inRange(*garrison)) {
      ApplyEffectInstance(garrison, effect, effectName, anchor);
    }
  });
}

}  // namespace game
