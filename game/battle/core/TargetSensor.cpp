/*
 * Measures from a sensor's owner to other entities, turns what a search left in target_ and
 * sighted_ into the state code, and makes hidden entities targetable again. The code is stored, so
 * in these methods it follows the references only when SetStateFromResult or Reset runs. A missing
 * owner or entity measures as kNoCandidate or out of range.
 */
#include "game/battle/core/TargetSensor.h"

#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

TargetSensor::TargetSensor(CombatEntity* owner, Fixed range)
    : range_(range), rangeSquared_(Fixed::Multiply(range, range)) {
  entity = owner;
}

void TargetSensor::Reset() {
  state = kStateNone;
  sighted_.Reset();
  target_.Reset();
}

void TargetSensor::SetStateFromResult() {
  // The target is asked first: with both references present the code is 4, and 3 needs a sighted
  // entity without a present target.
  if (BattleEntity::Present(target_.Get())) {
    state = kStateInRange;
  } else if (BattleEntity::Present(sighted_.Get())) {
    state = kStateSighted;
  } else {
    state = kStateNone;
  }
}

Fixed TargetSensor::SquaredDistanceTo(const BattleEntity* other) const {
  const CombatEntity* owner = Owner();
  if (owner == nullptr || other == nullptr) return kNoCandidate;
  return SquaredDistance(owner->position, other->position);
}

bool TargetSensor::WithinRangeOf(const BattleEntity* other) const {
  const CombatEntity* owner = Owner();
  if (owner == nullptr || other == nullptr) return false;
  return FixedMath::Instance().WithinRange(owner->position.x, owner->position.y, other->position.x,
                                           other->position.y, range_, rangeSquared_);
}

void TargetSensor::RevealHidden() {
  CombatEntity* owner = Owner();
  if (owner == nullptr || owner->IsDisabled()) return;
  BattleWorld& world = BattleWorld::Instance();
  auto reveal = [this](BattleWorld::SensorList& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      CombatEntity* e = list[i]->Entity();
      // Skips entities already targetable before any distance is measured.
      if (e == nullptr || e->IsTargetable()) continue;
      if (WithinRangeOf(e)) e->SetTargetable(true);
    }
  };
  if (seeker) {
    reveal(world.GetHiddenTargets());
  } else {
    reveal(world.GetHiddenSeekers());
    reveal(world.GetCategory7Sensors());
  }
}

}  // namespace game
