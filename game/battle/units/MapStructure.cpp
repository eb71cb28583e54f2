/*
 * Ties a building to the battle world through three shared registrations: its record, a revealing
 * sensor and a trap sensor. Register makes those its switches ask for, and Unregister, death and
 * removal all give them back through RemoveRegistrations. The trap sensor has two users: Step
 * searches it for a trigger zone, and the script's scan action searches it for a trap through
 * TryTrigger. Both raise the trigger event first and change state after it. Model swap, range ring
 * and effect stopping only touch what is shown.
 */
#include "game/battle/units/EntityModelView.h"
#include "game/battle/units/MapStructure.h"

#include "engine/io/QualitySettings.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/media/Animation.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleViewEvents.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FirstInRangeSensor.h"
#include "game/battle/core/PassiveSensor.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/StageDisplay.h"
#include "game/battle/core/WorldRegistration.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderHolder.h"
#include "game/core/EnumCode.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/TroopType.h"

namespace game {

namespace {
// The texture limit at which structures drop their effects whatever the
// graphics level.
constexpr int32_t kLowTextureLimit = 4;

// The category is tested first, so an entity that isn't a unit never matches by its type number.
bool IsUnitOfType(const CombatEntity& entity, TroopType type) {
  return entity.GetCategory() == kCategoryUnit && entity.GetTroopType() == type;
}
}  // namespace

void MapStructure::Init() {
  CombatEntity::Init();
  category = kCategoryBuilding;
}

// The base start comes first because the bonuses raise the health it sets up. The second bonus
// builds on the first: 100 health with 50 and then 10 percent becomes 150 and then 165.
void MapStructure::OnStart() {
  CombatEntity::OnStart();
  ApplyInventoryHealthBonus();
  ApplyStructureHealthBonus();
  ApplyGraphicsLevel();
}

// Only announces the structure; the stopping is done in ShowAtGraphicsLevel, which gets the level
// as its argument.
void MapStructure::ApplyGraphicsLevel() { BattleViewEvents::Show(GraphicsLevelApplied{this}); }

// Levels other than 1 and 2 stop nothing by themselves. Nothing here starts an effect again, so a
// later call with level 0 doesn't bring stopped ones back.
void MapStructure::ShowAtGraphicsLevel(int32_t level) {
  if (level == 1) {
    StopParticles();
  } else if (level == 2) {
    StopAnimations();
    StopParticles();
  }
  if (engine::QualitySettings::masterTextureLimit() == kLowTextureLimit) {
    StopAnimations();
    StopParticles();
  }
}

void MapStructure::StopParticles() {
  for (engine::ParticleSystem* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
  }
}

void MapStructure::StopAnimations() {
  const std::string& name = gameObject()->name();
  // A mark counts anywhere in the name: "flag_pole" contains "flag" and keeps its animations,
  // though its particles still stop.
  for (std::string_view mark : kKeepAnimationMarks) {
    if (name.find(mark) != std::string::npos) return;
  }
  for (engine::Animation* animation : gameObject()->GetComponentsInChildren<engine::Animation>(true)) {
    if (animation->alive()) animation->Stop();
  }
}

void MapStructure::Step() {
  CombatEntity::Step();
  // A plain trap has a trap sensor too, so triggerOption is what keeps this step from firing it.
  // The test follows the base step, so a structure destroyed during that step no longer fires.
  if (!triggerOption || !trapSensor_ || fired_ || IsDestroyed()) return;
  trapSensor_->Search();
  if (trapSensor_->GetSightedTarget() == nullptr) return;
  // One firing per zone: the handlers wake what it guards.
  fired_ = true;
  RaiseEvent(kTriggerEvent);
  ChangeState(kStateFired);
}

// Also covers a structure removed without dying first. After a death the registrations are already
// empty and RemoveRegistrations does nothing.
void MapStructure::OnRemoved() {
  CombatEntity::OnRemoved();
  RemoveRegistrations();
  BattleWorld::Instance().RemoveFootprint(this);
  PrefabSpawner::RemoveFromList(1, gameObject());
}

void MapStructure::ExitState(int32_t newState) {
  CombatEntity::ExitState(newState);
  if (newState != kStateDead) return;
  // While the record stays listed, attackers can still pick the ruin instead of the next building.
  RemoveRegistrations();
  BattleWorld::Instance().RemoveFootprint(this);
  if (engine::Transform* marker = transform()->Find(kMarkerChildName)) engine::Object::Destroy(marker->gameObject());
  if (isTrap) HideRangeRing();
}

bool MapStructure::OnScriptAction(const ScriptAction& action) {
  // A scan that finds nothing returns false, so the script's later actions of the tick still run.
  if (action.GetInt16(ScriptKeys::Action) == kActionScan) return TryTrigger();
  return false;
}

// Each registration is made only where none is held, so a second call adds no duplicates. Being
// unlisted skips the record and the revealing sensor only; an unlisted trap still gets its sensor
// and waits.
void MapStructure::Register() {
  if (inert) return;
  BattleWorld& world = BattleWorld::Instance();
  if (!unlisted) {
    if (!record_) record_ = world.RegisterRecord(this);
    if (revealsHidden && !revealSensor_) revealSensor_ = world.RegisterPassive(this, range);
  }
  if (triggerOption && !trapSensor_) trapSensor_ = world.RegisterFirstInRange(this, range);
  if (!isTrap) return;
  // A structure that is both trigger zone and trap uses one sensor for both.
  if (!trapSensor_) trapSensor_ = world.RegisterFirstInRange(this, range);
  ChangeState(kStateWaiting);
  ShowRangeRing();
}

// Leaves fired_ as it is, so a trigger zone that is registered again doesn't fire a second time.
void MapStructure::Unregister() {
  if (GetState() != kStateDead) ChangeState(0);
  RemoveRegistrations();
}

void MapStructure::RemoveRegistrations() {
  BattleWorld& world = BattleWorld::Instance();
  if (record_) world.UnregisterRecord(record_);
  if (revealSensor_) world.UnregisterPassive(revealSensor_);
  if (trapSensor_) world.UnregisterFirstInRange(trapSensor_);
  // Cleared only after the world has had them back. Empty pointers make a repeated call harmless
  // and let Register start afresh.
  record_.reset();
  revealSensor_.reset();
  trapSensor_.reset();
}

bool MapStructure::TryTrigger() {
  if (!trapSensor_) return false;
  trapSensor_->Search();
  CombatEntity* intruder = trapSensor_->GetSightedTarget();
  if (!Present(intruder)) return false;
  if (IsUnitOfType(*intruder, TroopType::Burrower)) {
    const auto* unit = dynamic_cast<const BattleUnit*>(intruder);
    // The sensor isn't reset here, so the same burrower can set the trap off at a later scan, once
    // it attacks.
    if (unit != nullptr && unit->GetState() != BattleUnit::kStateAttacking) return false;
  }
  const auto* holder = GetComponent<CommanderHolder>();
  const BattleUnit* commander = holder != nullptr && holder->alive() ? holder->GetCommander() : nullptr;
  if (Present(commander) && commander->commanderId == kTrapCommanderId &&
      (IsUnitOfType(*intruder, TroopType::Heavy18) || IsUnitOfType(*intruder, TroopType::Heavy8) ||
       IsUnitOfType(*intruder, TroopType::Decoy) || IsUnitOfType(*intruder, TroopType::Heavy6))) {
    // Makes the sensor forget the unit that may pass, so that it isn't left as the sighted target.
    trapSensor_->Reset();
    return false;
  }
  RaiseEvent(kTriggerEvent);
  ChangeState(kStateFired);
  HideRangeRing();
  return true;
}

void MapStructure::SetModel(const ScriptAction& action) {
  const std::string name = PickVariant(action.Has(ScriptKeys::Name) ? action.GetText(ScriptKeys::Name) : std::string());
  if (name == GetModelName()) return;
  // Stored before the spawn, so a name without a prefab is remembered too, and asking for it again
  // returns early without another try.
  SetModelName(name);
  if (engine::GameObject* old = GetModel()) engine::Object::Destroy(old);
  // Cleared before the early return below, which would otherwise leave the destroyed model in
  // place.
  SetModel(nullptr);
  engine::GameObject* model = name.empty() ? nullptr : PrefabSpawner::SpawnBundle5(name);
  if (model == nullptr) return;
  engine::Transform* t = model->transform();
  // Read before the model gets its parent and written back as local values, so the prefab's own
  // turn and scale apply relative to the structure.
  const engine::Quaternion rotation = t->rotation();
  const engine::Vector3 scale = t->localScale();
  model->SetName(name);
  t->SetParent(transform(), false);
  t->SetLocalScale(scale);
  t->SetLocalPosition({0.0f, 0.0f, 0.0f});
  t->SetLocalRotation(rotation);
  SetModel(model);
  // The new model knows nothing of the damage so far, so it is given the structure's current stage
  // at once.
  if (auto* stages = model->GetComponent<StageDisplay>()) stages->ShowStage(GetStageFraction().ToFloat());
  if (auto* view = model->GetComponent<EntityModelView>()) {
    view->SetLevel(GetLevel());
    view->Init(GetCategory(), 0);
  }
}

void MapStructure::ShowRangeRing() {
  // An unlisted trap works but shows no ring. The last test keeps repeated shows from stacking
  // rings.
  if (unlisted || (!revealsHidden && !isTrap) || rangeRing_) return;
  // The slot yields none while a battle is fought.
  engine::GameObject* ring = FixedMath::CreateRangeRing();
  if (ring == nullptr) return;
  ring->transform()->SetParent(transform(), false);
  rangeRing_ = ring;
  if (auto* view = ring->GetComponent<RangeRing>()) view->Show(0.0f, 0.01f, 0.0f, range);
}

// The ring isn't destroyed here: its view closes it by shrinking. Only the reference is dropped,
// so a new ring can be shown while the old one is still closing.
void MapStructure::HideRangeRing() {
  if (engine::GameObject* ring = rangeRing_.Get()) {
    if (auto* view = ring->GetComponent<RangeRing>()) view->Hide();
  }
  rangeRing_.Reset();
}

}  // namespace game
