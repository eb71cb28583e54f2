/*
 * Takes a trap from waiting to going off. Register hides it and gives it a sensor, the scan action
 * then leads to CheckTrigger, and the launch action leads to Fire. Removal, destruction and
 * Unregister all give the sensor back through DropSensor, and the methods that use the sensor
 * accept that it is gone. The model and the range ring are separate objects placed under the trap.
 */
#include "game/battle/units/EntityModelView.h"
#include "game/battle/core/HiddenTrap.h"

#include "engine/object/Transform.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/TargetSensor.h"
#include "game/data/PrefabSpawner.h"

namespace game {

void HiddenTrap::Init() {
  CombatEntity::Init();
  category = kCategoryTrap;
}

void HiddenTrap::OnStart() {
  CombatEntity::OnStart();
  SetTargetable(false);
  // Stays false even for a trap marked as targetable, so its first scan sees a difference and
  // moves it to the visible state.
  shownTargetable = false;
  if (gameObject()->name().find(kTargetableMark) != std::string::npos) SetTargetable(true);
}

void HiddenTrap::DropSensor() {
  // Makes a repeated call harmless: a destroyed trap drops its sensor on entering the dead state
  // and comes here again when removed.
  if (!sensor) return;
  BattleWorld::Instance().UnregisterSeeker(sensor);
  sensor.reset();
}

void HiddenTrap::OnRemoved() {
  CombatEntity::OnRemoved();
  DropSensor();
  BattleWorld::Instance().RemoveFootprint(this);
  // Traps are kept in the spawner's seventh list.
  PrefabSpawner::RemoveFromList(7, gameObject());
}

void HiddenTrap::ExitState(int32_t newState) {
  CombatEntity::ExitState(newState);
  // The argument is the state being entered, so this clean-up runs on the way into death, before
  // the object itself is removed.
  if (newState != kStateDead) return;
  DropSensor();
  BattleWorld::Instance().RemoveFootprint(this);
}

bool HiddenTrap::OnScriptAction(const ScriptAction& action) {
  switch (action.GetInt16(ScriptKeys::Action)) {
    case kActionScan:
      return CheckTrigger();
    case kActionLaunch:
      Fire(action);
      return false;
    default:
      return false;
  }
}

void HiddenTrap::Register() {
  ChangeState(kStateHidden);
  // A second call keeps the sensor it has, so the trap is not registered twice.
  if (!sensor) sensor = BattleWorld::Instance().RegisterSeeker(this, targetLayers, SensorKind::Default, range, Fixed::Zero);
}

void HiddenTrap::Unregister() {
  if (GetState() != kStateDead) ChangeState(0);
  DropSensor();
}

CombatEntity* HiddenTrap::GetTarget() const { return sensor ? sensor->GetTarget() : nullptr; }

bool HiddenTrap::CheckTrigger() {
  const int32_t state = GetState();
  // Only a waiting trap searches, so one that has gone off does not go off again from the same
  // scans.
  if (sensor && (state == kStateVisible || state == kStateHidden)) {
    sensor->Search();
    if (sensor->GetState() == TargetSensor::kStateInRange && Present(sensor->GetTarget())) {
      ChangeState(kStateFired);
      return true;
    }
  }
  // The world's periodic reveal turns hidden traps targetable near
  // revealing sensors.
  if (IsTargetable() != shownTargetable) {
    shownTargetable = IsTargetable();
    ChangeState(shownTargetable ? kStateVisible : kStateHidden);
  }
  return false;
}

void HiddenTrap::Fire(const ScriptAction& action) {
  // After destruction or Unregister there is no sensor, and a late launch action does nothing.
  if (!sensor) return;
  const bool withDamage = action.Has(ScriptKeys::Switch) ? action.GetBool(ScriptKeys::Switch) : true;
  ProjectileFactory::Instance().FireFromCategory7(this, action, withDamage, targetIsSeeker, transform()->position());
}

void HiddenTrap::Trigger() {
  const int32_t state = GetState();
  // Needs neither a sensor nor a target; a trap that is already set off or destroyed stays as it
  // is.
  if (state == kStateVisible || state == kStateHidden) ChangeState(kStateFired);
}

void HiddenTrap::SetModel(const ScriptAction& action) {
  const std::string name = PickVariant(action.Has(ScriptKeys::Name) ? action.GetText(ScriptKeys::Name) : std::string());
  // Asking for the current model again must not destroy and respawn it.
  if (name == GetModelName()) return;
  SetModelName(name);
  if (engine::GameObject* old = GetModel()) engine::Object::Destroy(old);
  SetModel(nullptr);
  // An empty name just removes the model: the old one is already destroyed and none takes its
  // place.
  engine::GameObject* model = name.empty() ? nullptr : PrefabSpawner::SpawnBundle7(name);
  if (model == nullptr) return;
  engine::Transform* t = model->transform();
  // The prefab's rotation becomes its rotation under the trap.
  const engine::Quaternion rotation = t->localRotation();
  model->SetName(name);
  t->SetParent(transform(), false);
  t->SetLocalPosition({0.0f, 0.0f, 0.0f});
  t->SetLocalRotation(rotation);
  SetModel(model);
  if (auto* view = model->GetComponent<EntityModelView>()) {
    view->SetLevel(GetLevel());
    view->Init(GetCategory(), 0);
  }
}

void HiddenTrap::ShowRangeRing() {
  // While a ring is held, further calls do nothing, so a trap holds one at a time.
  if (rangeRing) return;
  // The slot yields none while a battle is fought.
  engine::GameObject* ring = FixedMath::CreateRangeRing();
  if (ring == nullptr) return;
  ring->transform()->SetParent(transform(), false);
  rangeRing = ring;
  if (auto* view = ring->GetComponent<RangeRing>()) view->Show(0.0f, 0.01f, 0.0f, range.ToFloat());
}

void HiddenTrap::HideRangeRing() {
  if (engine::GameObject* ring = rangeRing.Get()) {
    if (auto* view = ring->GetComponent<RangeRing>()) view->Hide();
  }
  // Letting go of the ring allows the next ShowRangeRing to create a new one.
  rangeRing.Reset();
}

}  // namespace game
