/*
 * Runs a standing structure that finds targets and shoots at them. StartAttacking registers a
 * sensor with the world, a seeker or a plain target sensor; Step then calls Think, which searches
 * while watching and moves to a firing state. Script actions come back through OnScriptAction,
 * where a launch becomes Fire. After enough quiet searches the structure may rest while the
 * world's reach watch covers its reach. Death and removal both drop the sensors. The range rings,
 * the marker and the selection ring are view only and are made when first needed.
 */
#include "game/battle/units/ArmedStructure.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/SelectionSensor.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MovementLayer.h"
#include "game/data/PrefabSpawner.h"

namespace game {

namespace {
constexpr Fixed Whole(int64_t n) { return Fixed::FromRaw(n * Fixed::kOneRaw); }
}  // namespace

// A null or foreign entity fails both casts and counts as layer 0.
int32_t MovementLayerOf(const CombatEntity* entity) {
  if (const auto* unit = dynamic_cast<const BattleUnit*>(entity)) return unit->movementLayer;
  if (const auto* structure = dynamic_cast<const ArmedStructure*>(entity)) return structure->layer;
  return 0;
}

void ArmedStructure::Init() {
  CombatEntity::Init();
  category = kCategoryArmedStructure;
  // hitMode must be set before Init, since it alone picks which record gets defaults here; other
  // modes get neither.
  if (hitMode == kHitModeLingeringCone) {
    SetLingeringConeRecord(Whole(50), Whole(50), Whole(50), 20.0f);
  } else if (hitMode == kHitModeCone) {
    SetConeRecord(Whole(50), Whole(50), 20.0f);
  }
}

void ArmedStructure::SetConeRecord(Fixed value1, Fixed value2, float angle) {
  if (!coneRecord_) coneRecord_.emplace();
  coneRecord_->angle = angle;
  coneRecord_->value1 = value1;
  coneRecord_->value2 = value2;
}

void ArmedStructure::SetLingeringConeRecord(Fixed amount, Fixed timing1, Fixed timing2, float angle) {
  if (!lingeringConeRecord_) lingeringConeRecord_.emplace();
  lingeringConeRecord_->angle = angle;
  lingeringConeRecord_->amount = amount;
  lingeringConeRecord_->timing1 = timing1;
  lingeringConeRecord_->timing2 = timing2;
}

bool ArmedStructure::TryLockTarget(CombatEntity* entity) {
  // A hand-over works only when the seeker is a SelectionSensor and accepts the entity; a missing
  // seeker fails the cast too.
  auto* sensor = dynamic_cast<SelectionSensor*>(seekerSensor.get());
  if (sensor == nullptr || !sensor->TryTake(entity)) return false;
  // Its next step reads the handed-over target.
  WakeStep();
  SetLookTargetEntity(sensor->GetSightedTarget());
  // Only a watching structure changes state; one already firing stays in its state. An air target
  // without an air action list falls back to plain firing, and with neither list the structure
  // keeps watching.
  if (GetState() == kStateWatching) {
    if (MovementLayerOf(entity) == kLayerAir && HasActionList(kStateFiringAtAir)) {
      ChangeState(kStateFiringAtAir);
    } else if (HasActionList(kStateFiring)) {
      ChangeState(kStateFiring);
    }
  }
  return true;
}

CombatEntity* ArmedStructure::GetTarget() const {
  const TargetSensor* sensor = seeker ? seekerSensor.get() : targetSensor.get();
  return sensor == nullptr ? nullptr : sensor->GetTarget();
}

Fixed ArmedStructure::GetAttackDamage() {
  Fixed d = attackDamage;
  const int32_t bonusType = BattleSettings::BonusStructureType;
  BattleHost& host = BattleHost::Current();
  // The base's building of this entity's id decides, not the entity's own type.
  const int32_t buildingType = bonusType > 0 ? host.BaseBuildingType(GetId()) : 0;
  if (buildingType != 0 && buildingType == bonusType && BattleSettings::BonusStructurePercent > 0) {
    // The percentage is added before the buff: damage 50 with 20 percent gives 50 * 120 / 100 =
    // 60.
    d = Fixed::DivideByFloat(Fixed::MultiplyByFloat(d, static_cast<float>(100 + BattleSettings::BonusStructurePercent)),
                             100.0f);
  }
  d = ApplyAttackBuff(d);
  const bool early = host.InEarlyTutorial();
  const bool hasSensor = seekerSensor != nullptr || targetSensor != nullptr;
  // In the early tutorial a structure with a sensor deals about a hundredth: 60 becomes roughly
  // 0.6.
  return Fixed::Multiply(d, early && hasSensor ? Fixed::FromFloat(0.01f) : Whole(1));
}

Fixed ArmedStructure::GetAccuracy() {
  return Fixed::Clamp(ApplyBuff12Or18(hitValue), BattleSettings::HitValueMin, BattleSettings::HitValueMax);
}

Fixed ArmedStructure::GetCriticalChance() const {
  return Fixed::Clamp(criticalChance, BattleSettings::CriticalChanceMin, BattleSettings::CriticalChanceMax);
}

// ---- battle ----

void ArmedStructure::OnStart() {
  CombatEntity::OnStart();
  ApplyHealthBonuses();
}

void ArmedStructure::ApplyHealthBonuses() {
  if (!noInventoryBonus) ApplyInventoryHealthBonus();
  ApplyStructureHealthBonus();
}

void ArmedStructure::Step() {
  CombatEntity::Step();
  // The base step comes first and may change the state, so death and a stopped world are tested
  // after it and before any thinking.
  if (Battle::Current().world().stopped || GetState() == kStateDead) return;
  Think();
  StepRangeIndicator();
}

void ArmedStructure::StartAttacking() {
  ChangeState(kStateWatching);
  BattleWorld& world = BattleWorld::Instance();
  if (seeker) {
    // Registered only while there is none, so a repeated call keeps the sensor and its target.
    if (!seekerSensor) seekerSensor = world.RegisterSeeker(this, targetLayers, kind, range, outerRange);
  } else if (!targetSensor) {
    targetSensor = world.RegisterTarget(this, targetLayers, kind, range, outerRange);
  }
  if (showRange) ShowRangeRings();
}

void ArmedStructure::StopAttacking() {
  // A dead structure must not come back to idle, but its sensors go either way.
  if (GetState() != kStateDead) ChangeState(kStateIdle);
  DropSensors();
}

void ArmedStructure::DropSensors() {
  BattleWorld& world = BattleWorld::Instance();
  // The world is told before the pointers are cleared, as they are what it is given to unregister.
  world.UnregisterSeeker(seekerSensor);
  world.UnregisterTarget(targetSensor);
  seekerSensor.reset();
  targetSensor.reset();
}

// True only when it asked for a change of state. While watching it searches; while firing it only
// checks the target it has, and looks for another after going back to watching.
bool ArmedStructure::Think() {
  TargetSensor* sensor = seekerSensor ? seekerSensor.get() : targetSensor.get();
  if (sensor == nullptr) return false;
  const int32_t state = GetState();
  if (state == kStateWatching) {
    if (IsStunned()) {
      // A stun drops the target, the look direction and the quiet streak, so the search starts
      // over once it ends.
      quietSearches_ = 0;
      sensor->Reset();
      SetLookTargetEntity(nullptr);
      return false;
    }
    sensor->Search();
    // Counts searches in a row that gave a quiet reach; one without it sets the count to 0, and
    // the cap holds it at the resting threshold.
    quietSearches_ = sensor->QuietReach() == nullptr ? 0 : std::min(quietSearches_ + 1, kQuietSearchesToRest);
    // The structure turns to what it sees before that is in range; firing needs the in-range state
    // tested below.
    if (CombatEntity* sighted = sensor->GetSightedTarget(); BattleEntity::Present(sighted)) {
      SetLookTargetEntity(sighted);
    }
    if (sensor->GetState() != TargetSensor::kStateInRange) return false;
    CombatEntity* target = sensor->GetTarget();
    if (const auto* unit = dynamic_cast<const BattleUnit*>(target)) {
      ChangeState(unit->movementLayer == kLayerAir && HasActionList(kStateFiringAtAir) ? kStateFiringAtAir
                                                                                       : kStateFiring);
      return true;
    }
    // The other fighting kinds a structure may face: armed structures,
    // buildings and traps.
    const int32_t category = target != nullptr ? target->GetCategory() : 0;
    if (category == kCategoryBuilding || category == kCategoryArmedStructure || category == kCategoryTrap) {
      ChangeState(kStateFiring);
      return true;
    }
    return false;
  }
  if (state == kStateFiring || state == kStateFiringAtAir) {
    // All three must hold to go on firing. ValidateTarget comes before TargetInRange, so the range
    // is asked only of a target that still counts.
    if (!IsStunned() && sensor->ValidateTarget() && sensor->TargetInRange()) return false;
    ChangeState(kStateWatching);
    return true;
  }
  return false;
}

bool ArmedStructure::StepIsIdle() const {
  if (GetState() == kStateDead) return ScriptAtRest();
  // The kinds built on a structure may step more than it does.
  if (typeid(*this) != typeid(ArmedStructure)) return false;
  const TargetSensor* sensor = seekerSensor ? seekerSensor.get() : targetSensor.get();
  // Rest needs a long enough quiet streak, a reach the watch can cover, no buffs and a script at
  // rest; if one of them is missing, the structure goes on stepping.
  return GetState() == kStateWatching && quietSearches_ >= kQuietSearchesToRest && sensor != nullptr &&
         sensor->QuietReach() != nullptr && !HasBuffs() && ScriptAtRest();
}

void ArmedStructure::BeginRest() {
  if (GetState() != kStateWatching) return;  // fallen: no wake but its own
  const TargetSensor* sensor = seekerSensor ? seekerSensor.get() : targetSensor.get();
  const TargetGrid::Span* reach = sensor != nullptr ? sensor->QuietReach() : nullptr;
  if (reach == nullptr) return;
  // A resting structure does not search, so the watch covers the sensor's reach in its place. The
  // flag lets EndRest take back only a watch that was set.
  BattleWorld::Instance().reachWatch().Watch(this, *reach);
  watchingAtRest_ = true;
}

void ArmedStructure::EndRest() {
  if (!watchingAtRest_) return;
  watchingAtRest_ = false;
  BattleWorld::Instance().reachWatch().Unwatch(this);
}

bool ArmedStructure::OnScriptAction(const ScriptAction& action) {
  switch (action.GetInt16(ScriptKeys::Action)) {
    case kActionLaunch:
      Fire(action);
      break;
    case kActionScan:
      OnCustomAction(action);
      break;
    default:
      break;
  }
  return false;
}

void ArmedStructure::Fire(const ScriptAction& action) {
  const bool secondaryTarget = seekerSensor && BattleEntity::Present(seekerSensor->GetTarget());
  const bool primaryTarget = targetSensor && BattleEntity::Present(targetSensor->GetTarget());
  if (secondaryTarget || primaryTarget) {
    const ScriptValue* anchor = action.Find(ScriptKeys::Anchor);
    const std::string anchorName = anchor != nullptr ? std::get<std::string>(*anchor) : std::string(kLaunchFromSelf);
    engine::Transform* from = anchorName == kLaunchFromSelf ? transform() : transform()->Find(anchorName);
    const ScriptValue* damage = action.Find(ScriptKeys::Switch);
    const bool withDamage = damage == nullptr || std::get<bool>(*damage);
    // An anchor name with no such child fires nothing, and the return keeps a structure that has a
    // target from going on to the area strike.
    if (from != nullptr) LaunchShot(action, withDamage, from->position());
    return;
  }
  // Without a target only a structure given a start point shoots, at that point.
  if (hasStartPoint) LaunchAreaStrike(action);
}

void ArmedStructure::LaunchShot(const ScriptAction& action, bool withDamage, const engine::Vector3& from) {
  ProjectileFactory::Instance().FireFromStructure(this, action, withDamage, from);
}

void ArmedStructure::LaunchAreaStrike(const ScriptAction& action) {
  ProjectileFactory::Instance().FireGroundShot(this, startPoint.x, startPoint.y, action, strikeOrigin, strikeHeight,
                                               {aimPoint.x, aimPoint.y, aimPoint.z});
}

void ArmedStructure::EnterState() {
  CombatEntity::EnterState();
  // Only death is handled here: the structure gives up its sensors, its footprint and its weapon
  // child, and its rings go with them.
  if (GetState() != kStateDead) return;
  DropSensors();
  BattleWorld::Instance().RemoveFootprint(this);
  if (engine::Transform* fallen = transform()->Find(kFallenChildName)) engine::Object::Destroy(fallen->gameObject());
  HideRangeRings();
  if (engine::GameObject* ring = selectionRing_.Get()) engine::Object::Destroy(ring);
  selectionRing_.Reset();
}

void ArmedStructure::RebuildWeapon(bool attach, int32_t level) {
  // A weapon already there is kept, so a new level shows only after the old child is gone. The
  // model name joins prefab and level: a prefab "turret" at level 3 is spawned as "turret_3".
  if (weaponPrefab.empty() || transform()->Find(kFallenChildName) != nullptr) return;
  engine::GameObject* weapon = PrefabSpawner::SpawnModel(weaponPrefab + "_" + std::to_string(level));
  if (weapon == nullptr) return;
  weapon->SetName(kFallenChildName);
  engine::Transform* t = weapon->transform();
  // Read before the parenting, which may change it, and put back after.
  const engine::Quaternion rotation = t->localRotation();
  t->SetParent(transform(), !attach);
  if (attach) {
    t->SetLocalPosition(engine::Vector3::zero);
    t->SetLocalRotation(rotation);
  }
}

engine::GameObject* ArmedStructure::GetOrCreateAttachedPart(int32_t level) {
  if (engine::Transform* held = transform()->Find(kFallenChildName)) return held->gameObject();
  RebuildWeapon(true, level);
  engine::Transform* made = transform()->Find(kFallenChildName);
  return made != nullptr ? made->gameObject() : nullptr;
}

void ArmedStructure::OnRemoved() {
  CombatEntity::OnRemoved();
  DropSensors();
}

// ---- view ----

engine::GameObject* ArmedStructure::EnsureRangeIndicator() {
  if (engine::GameObject* existing = rangeIndicator_.Get()) return existing;
  engine::GameObject* go = engine::GameObject::Create(kRangeIndicatorModel, transform());
  go->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
  // The scale is the diameter: a range of 8 gives 16. It is taken once, when the indicator is
  // made.
  const float d = 2.0f * range.ToFloat();
  go->transform()->SetLocalScale({d, d, d});
  go->SetActive(false);
  rangeIndicator_ = go;
  return go;
}

void ArmedStructure::SetMarkerShown(bool shown) {
  if (!shown) {
    if (engine::GameObject* marker = marker_.Get()) engine::Object::Destroy(marker);
    marker_.Reset();
    return;
  }
  if (marker_) return;
  engine::GameObject* go = FixedMath::CreateStructureMarker();
  if (go == nullptr) return;
  go->transform()->SetParent(transform(), false);
  go->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
  marker_ = go;
}

void ArmedStructure::StepRangeIndicator() {
  if (!showRange) return;
  const int32_t state = GetState();
  const bool armed = (seekerSensor || targetSensor) &&
                     (state == kStateWatching || state == kStateFiring || state == kStateFiringAtAir);
  if (!armed) return;
  // Hidden while stunned and shown again after. An unarmed structure returns above and leaves the
  // indicator as it was.
  EnsureRangeIndicator()->SetActive(!IsStunned());
}

void ArmedStructure::ShowRangeRings() {
  if (showRange) EnsureRangeIndicator()->SetActive(true);
  if (!rangeRing_) rangeRing_ = AttachRing(FixedMath::CreateRangeRing());
  if (RangeRing* ring = rangeRing_.Get()) ring->Show(0.0f, 0.01f, 0.0f, range.ToFloat());
  if (minimumRange > Fixed::Zero) {
    if (!innerRing_) innerRing_ = AttachRing(FixedMath::CreateStructureRing());
    if (RangeRing* ring = innerRing_.Get()) ring->Show(0.0f, 0.01f, 0.0f, minimumRange.ToFloat());
  }
}

RangeRing* ArmedStructure::AttachRing(engine::GameObject* ring) {
  if (ring == nullptr) return nullptr;
  ring->transform()->SetParent(transform(), false);
  return ring->GetComponent<RangeRing>();
}

void ArmedStructure::HideRangeRings() {
  if (showRange) {
    if (engine::GameObject* indicator = rangeIndicator_.Get()) indicator->SetActive(false);
  }
  if (RangeRing* ring = rangeRing_.Get()) ring->Hide();
  if (RangeRing* ring = innerRing_.Get()) ring->Hide();
  // The rings are let go after hiding, so the next ShowRangeRings attaches new ones; the indicator
  // is only switched off and used again.
  rangeRing_.Reset();
  innerRing_.Reset();
}

void ArmedStructure::SetSelectionRing(bool on) {
  if (!on) {
    if (engine::GameObject* ring = selectionRing_.Get()) ring->SetActive(false);
    return;
  }
  if (!selectionRing_) {
    engine::GameObject* ring = FixedMath::CreateSelectionEffect();
    if (ring == nullptr) return;
    // The ring's world rotation from before the parenting is put back after it, so the structure's
    // own turn at that moment does not tilt the ring.
    const engine::Quaternion own = ring->transform()->rotation();
    ring->transform()->SetParent(transform(), false);
    ring->transform()->SetLocalPosition({0.0f, 0.01f, 0.0f});
    ring->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    ring->transform()->SetRotation(own);
    selectionRing_ = ring;
  }
  selectionRing_->SetActive(true);
}

void ArmedStructure::RedrawSelection() {
  engine::GameObject* ring = selectionRing_.Get();
  // Only a ring that is on is switched off and on again; a hidden one must not appear.
  if (ring == nullptr || !ring->activeSelf()) return;
  SetSelectionRing(false);
  SetSelectionRing(true);
}

}  // namespace game
