/*
 * Sends groups of units to a point or a building and keeps them under that order until the time
 * runs out or the building falls. Begin waits for the caster's shot, or applies at once in the
 * unit screen mode; Apply claims the groups, picks the target, shows the marker and gives the
 * orders, and Step then orders units that have joined since. The owner numbers in AbilityRegistry
 * are shared between rallies, so a newer claim takes a group from an older one. Each pass over a
 * group therefore checks ownership first.
 */
#include "game/battle/abilities/RallyAbility.h"

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/WorldRegistration.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/data/CombatDataLevel.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

const Fixed kScatter = Fixed::FromFloat(1.5f);
const Fixed kEdgeBand = Fixed::FromFloat(0.5f);
const Fixed kNarrowMargin = Fixed::FromFloat(0.2f);

// Null for an empty registration, for an entity that is no BattleUnit and for one no longer
// present. It does not look at the dead state.
BattleUnit* LiveUnit(const std::shared_ptr<TargetSensor>& registration) {
  auto* unit = registration ? dynamic_cast<BattleUnit*>(registration->Entity()) : nullptr;
  return BattleEntity::Present(unit) ? unit : nullptr;
}

// The names count classes from 1 but troopClass counts from 0, so classes 2 and 3 are the values 1
// and 2 here.
bool OfClass23(const BattleUnit& u) { return u.troopClass == 1 || u.troopClass == 2; }

// Each entity of a registration list, first to last, by index against the
// live size (an order may change the lists).
template <class List, class Visit>
void ForEachEntity(List& list, Visit&& visit) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (CombatEntity* e = list[i] ? list[i]->Entity() : nullptr) visit(*e);
  }
}

template <class Visit>
void ForEachBuilding(Visit&& visit) {
  BattleWorld& world = BattleWorld::Instance();
  ForEachEntity(world.GetCategory1Records(), visit);
  ForEachEntity(world.GetCategory2Sensors(), visit);
  ForEachEntity(world.GetCategory6Records(), visit);
}

struct Footprint {
  Fixed halfWidth, halfDepth;
  FixedVector d;  // the ability's target point from the entity
  bool large = false;
};

Footprint Measure(const CombatEntity& e, FixedVector aimed) {
  const FixedVector size = FixedVector::FromFloats(e.GetFootprintWidth(), e.GetFootprintDepth());
  Footprint f;
  f.halfWidth = Fixed::DivideByFloat(size.x, 2.0f);
  f.halfDepth = Fixed::DivideByFloat(size.y, 2.0f);
  f.d = aimed - e.GetPosition();
  // A footprint of 1 by 1 is not large: with a half size of 0.5 the 0.5 edge band would cover all
  // of it, and it could never be picked as a target.
  f.large = e.GetFootprintWidth() > 1 || e.GetFootprintDepth() > 1;
  return f;
}

}  // namespace

template <class Action>
void RallyAbility::ForEachGroup1Unit(Action&& action) {
  BattleWorld::SensorList& list = BattleWorld::Instance().GetSide2Targets();
  for (size_t i = 0; i < list.size(); ++i) {
    BattleUnit* u = LiveUnit(list[i]);
    if (u != nullptr && u->GetCategory() != kCategoryCommander && u->troopClass == 0) action(*u);
  }
}

template <class Action>
void RallyAbility::ForEachGroup2Unit(Action&& action) {
  BattleWorld& world = BattleWorld::Instance();
  BattleWorld::SensorList& ground = world.GetSide2Targets();
  for (size_t i = 0; i < ground.size(); ++i) {
    BattleUnit* u = LiveUnit(ground[i]);
    if (u != nullptr && u->GetCategory() != kCategoryCommander && OfClass23(*u)) action(*u);
  }
  const bool preview = IsUnitScreenMode();
  BattleWorld::SensorList& air = world.GetSide3Targets();
  for (size_t i = 0; i < air.size(); ++i) {
    BattleUnit* u = LiveUnit(air[i]);
    // Healers in the air are left out of the rally, except in the unit screen mode.
    if (u != nullptr && OfClass23(*u) && (preview || u->kind != kHealerSensorKind)) action(*u);
  }
}

bool RallyAbility::OwnsGroup1() const { return AbilityRegistry::Instance().class1Owner == orderNumber; }
bool RallyAbility::OwnsGroup2() const { return AbilityRegistry::Instance().class23Owner == orderNumber; }

void RallyAbility::Begin() {
  view->suspendsBattleWindow = false;
  BattleAbility::Begin();
  AbilityRegistry& registry = AbilityRegistry::Instance();
  // A fresh number for each rally marks both its group claims and its units' orders; ReleaseUnit
  // uses 0 for no order.
  orderNumber = ++registry.orderCounter;
  if (CombatEntity* c = caster.Get(); BattleEntity::Present(c)) {
    // Clears the handlers of event 7 first, so that this rally's is the only one left when it is
    // added.
    c->ClearEventHandlers(7);
    // The caster can outlive the ability, so the handler holds a Ref and does nothing once the
    // rally is gone.
    const engine::Ref<RallyAbility> self(this);
    c->AddEventHandler(7, [self](CombatEntity& raiser) {
      if (RallyAbility* rally = self.Get()) rally->OnCasterEvent(raiser);
    });
  }
  if (const CombatDataEntry* data = CombatDataRegistry::Instance().Find(typeId)) {
    if (const CombatDataLevel* row = data->FindLevelEntry(level)) duration = row->Duration;
  }
  if (IsUnitScreenMode()) {
    for (const char* sound : kStartSounds) BattleViewEvents::Show(SoundPlayed{sound});
    Apply();
  }
}

void RallyAbility::OnCasterEvent(CombatEntity& raiser) {
  auto* shot = dynamic_cast<BattleProjectile*>(&raiser);
  // The event counts only when a projectile raised it, and one kind of shot is passed over. Each
  // accepted shot runs the whole of Apply again.
  if (!BattleEntity::Present(shot) || shot->combatDataId == kIgnoredShotKind) return;
  if (!engine::Ref<engine::GameObject>(gameObject())) return;
  Apply();
}

void RallyAbility::Apply() {
  // The order matters: the Owns checks below need the claim, the scatter box is needed only when
  // no building was found, and OrderUnit reads targetKind.
  ClaimGroups();
  FindTarget();
  if (!BattleEntity::Present(rallyTarget.Get())) FindScatterBounds();
  targetKind = BattleEntity::Present(rallyTarget.Get()) ? TargetKind::Entity : TargetKind::Point;

  const bool onEntity = targetKind == TargetKind::Entity;
  const FixedVector at = onEntity ? rallyTarget->GetPosition() : rallyPoint;
  const engine::Vector3 local = at.ToVector3AtHeight(onEntity ? kEntityMarkerHeight : kPointMarkerHeight);
  engine::Transform* root = BattleSettings::MapRoot.Get();
  const engine::Vector3 world = root != nullptr ? root->TransformPoint(local) : local;
  // Apply can run more than once, so the earlier marker goes before a new one is taken.
  if (engine::GameObject* old = marker.Get()) engine::Object::Destroy(old);
  marker.Reset();
  // The marker is only for show: without one in the pool the orders below are still given.
  if (engine::GameObject* m = PrefabSpawner::GetPooled(GetMarkerName(world))) {
    m->transform()->SetPosition(world);
    m->transform()->SetRotation(engine::Quaternion::identity);
    if (m->transform()->parent() != nullptr) m->transform()->SetParent(transform());
    marker = m;
  }

  remaining = duration;
  // Uses OrderUnit, not TryOrderUnit, so units ordered by an earlier Apply also get the new
  // target.
  if (OwnsGroup1()) ForEachGroup1Unit([this](BattleUnit& u) { OrderUnit(u); });
  if (OwnsGroup2()) ForEachGroup2Unit([this](BattleUnit& u) { OrderUnit(u); });
}

void RallyAbility::FindTarget() {
  rallyPoint = targetPoint;
  ForEachBuilding([this](CombatEntity& e) { CheckEntity(e); });
}

// Decides what a target point inside a building means. For a 4 by 4 building at (10, 10), the
// point (11, 10.5) makes the building the target. The point (11.8, 10.5) lies in the outer 0.5, so
// the rally point moves to the edge at (12, 10.5) and the building is not targeted.
void RallyAbility::CheckEntity(CombatEntity& e) {
  const Footprint f = Measure(e, targetPoint);
  const Fixed ax = Fixed::Abs(f.d.x);
  const Fixed ay = Fixed::Abs(f.d.y);
  if (!(ax < f.halfWidth && ay < f.halfDepth)) return;
  if (f.large && (ax >= f.halfWidth - kEdgeBand || ay >= f.halfDepth - kEdgeBand)) {
    const FixedVector c = e.GetPosition();
    // The axis with the larger offset picks the side; a tie goes to y.
    if (ax > ay) {
      rallyPoint = {f.d.x < Fixed::Zero ? c.x - f.halfWidth : c.x + f.halfWidth, targetPoint.y};
    } else {
      rallyPoint = {targetPoint.x, f.d.y < Fixed::Zero ? c.y - f.halfDepth : c.y + f.halfDepth};
    }
    return;
  }
  rallyTarget = &e;
}

void RallyAbility::FindScatterBounds() {
  // Starts from a box of 1.5 each way, which each building can only make smaller.
  xLower = yLower = Fixed::Zero - kScatter;
  xUpper = yUpper = kScatter;
  ForEachBuilding([this](CombatEntity& e) { NarrowBounds(e); });
}

// Keeps scattered units out of a building beside the point. With a half depth of 2 and the point 3
// above the centre, lower becomes max(-1.5, 2 - 3) = -1, so the scatter stops at the edge. From 1
// above the centre it would be 1 and is cut to 0.
void RallyAbility::NarrowBounds(CombatEntity& e) {
  const Footprint f = Measure(e, targetPoint);
  // The side of the box toward the building ends at its edge, and at the
  // point itself when the point lies within the building's extent.
  auto narrow = [](Fixed along, Fixed half, Fixed& lower, Fixed& upper) {
    if (along > Fixed::Zero) {
      lower = std::max(lower, half - along);
      // The cuts to zero keep lower <= 0 <= upper, so the random draw in OrderUnit gets a range in
      // order.
      if (lower > Fixed::Zero) lower = Fixed::Zero;
    } else {
      upper = std::min(upper, Fixed::Zero - half - along);
      if (upper < Fixed::Zero) upper = Fixed::Zero;
    }
  };
  // A side is narrowed only if the point lies within the building's extent on the other axis, less
  // 0.2; a building standing diagonally off changes nothing.
  if (Fixed::Abs(f.d.x) < f.halfWidth - kNarrowMargin) narrow(f.d.y, f.halfDepth, yLower, yUpper);
  if (Fixed::Abs(f.d.y) < f.halfDepth - kNarrowMargin) narrow(f.d.x, f.halfWidth, xLower, xUpper);
}

void RallyAbility::OrderUnit(BattleUnit& u) {
  u.ChangeState(BattleUnit::kStateThinking);
  // Recorded even if the target turns out dead below, so Step does not try this unit again.
  orderedIds.insert(u.GetId());
  if (targetKind == TargetKind::Point) {
    // Each unit draws its own offset, x before y, so the group spreads out instead of meeting on
    // one spot.
    const Fixed ox = BattleRandom::RangeFixed(xLower, xUpper);
    const Fixed oy = BattleRandom::RangeFixed(yLower, yUpper);
    u.SetMoveTarget(orderNumber, nullptr, rallyPoint + FixedVector{ox, oy}, false);
    return;
  }
  CombatEntity* t = rallyTarget.Get();
  if (BattleEntity::Present(t) && t->GetState() != CombatEntity::kStateDead) {
    u.SetMoveTarget(orderNumber, t, rallyPoint, false);
  }
}

void RallyAbility::TryOrderUnit(BattleUnit& u) {
  if (!orderedIds.contains(u.GetId())) OrderUnit(u);
}

void RallyAbility::ReleaseUnit(BattleUnit& u) {
  // A unit that has since taken another order keeps it.
  if (u.HasMoveOrder() != orderNumber) return;
  // The order goes before the state changes, so the unit starts thinking without it.
  u.SetMoveTarget(0, nullptr, FixedVector::Zero, false);
  u.ChangeState(BattleUnit::kStateThinking);
}

void RallyAbility::Step() {
  BattleAbility::Step();
  remaining = remaining - BattleClock::GetDeltaTime();
  // Strictly below zero: 1.0 s at 1/64 s a step reaches zero at the 64th step and ends at the
  // 65th.
  if (remaining < Fixed::Zero) {
    AbilityRegistry::Instance().EndAbility(this);
    return;
  }
  if (targetKind == TargetKind::Entity) {
    CombatEntity* t = rallyTarget.Get();
    // A rally on a building has no goal left once the building is dead or gone, so it ends before
    // its time.
    if (!BattleEntity::Present(t) || t->GetState() == CombatEntity::kStateDead) {
      AbilityRegistry::Instance().EndAbility(this);
      return;
    }
  }
  // Catches units that entered the group after Apply. A rally that has lost the group gives no
  // more orders but still runs out its time.
  if (OwnsGroup1()) ForEachGroup1Unit([this](BattleUnit& u) { TryOrderUnit(u); });
  if (OwnsGroup2()) ForEachGroup2Unit([this](BattleUnit& u) { TryOrderUnit(u); });
}

void RallyAbility::OnDestroy() {
  BattleAbility::OnDestroy();
  if (engine::GameObject* m = marker.Get()) engine::Object::Destroy(m);
  marker.Reset();
  orderedIds.clear();
  // Groups claimed by a newer rally are left alone, since their units now follow that one.
  if (OwnsGroup1()) ForEachGroup1Unit([this](BattleUnit& u) { ReleaseUnit(u); });
  if (OwnsGroup2()) ForEachGroup2Unit([this](BattleUnit& u) { ReleaseUnit(u); });
}

std::string RallyAbility::PickMarkerName(const char* first, const char* second) const {
  // A caster that is no commander casts to null and gets the first name.
  auto* commander = dynamic_cast<CommanderUnit*>(caster.Get());
  if (BattleEntity::Present(commander) && commander->commanderId == kMarkerCommander &&
      commander->commanderVariant != GameDataRegistry::Instance().GetCommanderDefaultVariant(kMarkerCommander)) {
    return second;
  }
  return first;
}

// Takes one group only, so a rally holding the other group keeps it.
void Class1RallyAbility::ClaimGroups() { AbilityRegistry::Instance().class1Owner = orderNumber; }
std::string Class1RallyAbility::GetMarkerName(const engine::Vector3& /*markerPosition*/) const {
  return PickMarkerName("Effects/rally_marker_class1", "Effects/rally_marker_class1_alt");
}

// Takes both groups, so any earlier rally stops ordering its units from here on.
void AllClassRallyAbility::ClaimGroups() {
  AbilityRegistry& registry = AbilityRegistry::Instance();
  registry.class1Owner = orderNumber;
  registry.class23Owner = orderNumber;
}
std::string AllClassRallyAbility::GetMarkerName(const engine::Vector3& /*markerPosition*/) const {
  return PickMarkerName("Effects/rally_marker_all", "Effects/rally_marker_all_alt");
}

void Class23RallyAbility::ClaimGroups() { AbilityRegistry::Instance().class23Owner = orderNumber; }
std::string Class23RallyAbility::GetMarkerName(const engine::Vector3& /*markerPosition*/) const {
  return PickMarkerName("Effects/rally_marker_class23", "Effects/rally_marker_class23_alt");
}

}  // namespace game
