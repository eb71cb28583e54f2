/*
 * Picks a damaged friend for a healing unit and heals around it. Search leaves its result in
 * sighted_ and target_, the validation and range methods recheck those two later, and HealInRange
 * takes the target's position as its centre. Searching and healing share one walk over the
 * candidates, whose visitor decides whether to go on.
 */
#include "game/battle/core/HealerSensor.h"

#include "game/battle/core/BattleWorld.h"

namespace game {

// Seekers heal the other seekers on the ground; targets heal the ground
// targets, withdrawn ones last. `visit` returns true to stop.
// Every visit first passes over entities of an armour class other than 0
// without touching them, so without any entity of class 0 the walk is left
// out.
template <class F>
void HealerSensor::ForEachCandidate(F&& visit) {
  if (CombatEntity::ArmourClassZeroCount() == 0) return;
  BattleWorld& world = BattleWorld::Instance();
  auto walk = [&](BattleWorld::SensorList& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      CombatEntity* e = list[i]->Entity();
      if (e != nullptr && visit(e)) return true;
    }
    return false;
  };
  if (seeker) {
    walk(world.GetSide2Sensors());
  } else if (!walk(world.GetSide2Targets())) {
    walk(world.GetWithdrawnTargets());
  }
}

void HealerSensor::Search() {
  Reset();
  Fixed best = kNoCandidate;
  ForEachCandidate([&](CombatEntity* e) {
    if (e->GetArmourClass() != 0) return false;
    if (!(e->GetHealth() < e->GetMaxHealth())) return false;
    const Fixed d = SquaredDistanceTo(e);
    if (!(d < best)) return false;
    if (!BattleEntity::Present(e)) return false;
    sighted_ = e;
    best = d;
    // Being sighted does not need range, being the target does. With squared distances 9, 4 and 1
    // and a squared range of 5, the first is only sighted, the second becomes the target and the
    // third is never looked at.
    if (d < rangeSquared_) {
      target_ = e;
      return true;
    }
    return false;
  });
  SetStateFromResult();
}

void HealerSensor::HealInRange(Fixed amount) {
  CombatEntity* target = target_.Get();
  if (!BattleEntity::Present(target)) return;
  const FixedVector centre = target->position;
  ForEachCandidate([&](CombatEntity* e) {
    if (e->GetArmourClass() != 0 || !(e->GetHealth() < e->GetMaxHealth()) ||
        e->GetState() == CombatEntity::kStateDead) {
      return false;
    }
    // Measured from the target, not from the healer.
    if (!(SquaredDistance(centre, e->position) < rangeSquared_)) return false;
    e->SetHealth(e->GetHealth() + amount);
    // Adding 20 to 90 of 100 passes through 110 and ends at 100.
    if (e->GetHealth() >= e->GetMaxHealth()) e->SetHealth(e->GetMaxHealth());
    e->RefreshHealthBar();
    e->SpawnOverheadEffect();
    return false;
  });
}

bool HealerSensor::StillWanted(CombatEntity* e) {
  if (BattleEntity::Present(e) && e->GetState() != CombatEntity::kStateDead && e->GetHealth() < e->GetMaxHealth()) {
    return true;
  }
  // Losing either entity resets the whole sensor, whereas TargetInRange clears only the target and
  // keeps the sighted one.
  Reset();
  return false;
}

bool HealerSensor::ValidateSighted() { return StillWanted(sighted_.Get()); }

bool HealerSensor::SightedInRange() {
  CombatEntity* s = sighted_.Get();
  if (BattleEntity::Present(s) && WithinRangeOf(s)) {
    target_ = s;
    return true;
  }
  return false;
}

bool HealerSensor::ValidateTarget() { return StillWanted(target_.Get()); }

bool HealerSensor::TargetInRange() {
  CombatEntity* t = target_.Get();
  if (BattleEntity::Present(t) && WithinRangeOf(t)) return true;
  target_.Reset();
  return false;
}

}  // namespace game
