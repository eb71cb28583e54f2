/*
 * Keeps one worker supplied with damaged buildings to repair. Step tracks what the repair sensor
 * finds and passes it on with SetTarget; the worker in turn asks HasTarget whether to carry on.
 * Nothing is repaired until StartAttacking has registered the sensor and CreateWorker has made the
 * worker. Death drops the sensor and releases the worker, while the worker's object lasts until
 * the station is removed.
 */
#include "game/battle/units/RepairStation.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/log/Debug.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/RepairWorker.h"

namespace game {

void RepairStation::StartAttacking() {
  ChangeState(kStateWatching);
  if (!repairSensor_) repairSensor_ = BattleWorld::Instance().RegisterSeeker(this, targetLayers, kind, range, Fixed::Zero);
}

void RepairStation::Step() {
  ArmedStructure::Step();
  if (BattleWorld::Instance().stopped || GetState() == kStateDead) return;
  if (!IsStunned() && repairSensor_) {
    if (!trackedTarget_) {
      repairSensor_->Search();
      trackedTarget_ = repairSensor_->GetTarget();
    }
    CombatEntity* tracked = trackedTarget_.Get();
    RepairWorker* worker = worker_.Get();
    // SetTarget starts the walk and the corner count afresh, so it is called only when the target
    // differs from the worker's present one.
    if (BattleEntity::Present(tracked) && worker != nullptr && worker->GetTarget() != tracked) {
      worker->SetTarget(tracked);
    }
  }
  // Outside the stun check because the worker handles the stun itself: at home it goes idle, at
  // the target its timer stands still.
  if (BattleEntity::simulationRunning) {
    if (RepairWorker* worker = worker_.Get()) worker->Step();
  }
}

bool RepairStation::HasTarget() {
  if (repairSensor_ && repairSensor_->ValidateTarget()) return true;
  // Step searches only while nothing is tracked, so without this reset the station would stay with
  // a finished target.
  trackedTarget_.Reset();
  return false;
}

RepairWorker* RepairStation::CreateWorker(bool atRoot, int32_t level) {
  if (RepairWorker* existing = worker_.Get()) return existing;
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kWorkerPrefab);
  if (prefab == nullptr) {
    engine::Debug::LogError("Repair station without its worker prefab");
    return nullptr;
  }
  engine::GameObject* root = atRoot ? engine::GameObject::Find(kWorkerRootName) : nullptr;
  engine::GameObject* go = engine::Instantiate(prefab, atRoot ? (root ? root->transform() : nullptr) : transform());
  auto* unit = go->GetComponent<BattleUnit>();
  if (unit == nullptr) {
    engine::Debug::LogError("The repair worker prefab has no battle unit");
    engine::Object::Destroy(go);
    return nullptr;
  }
  unit->SetLevel(level);
  go->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, RepairWorker::kHomeYaw, 0.0f));
  RepairWorker* worker = go->GetComponent<RepairWorker>();
  if (worker == nullptr) worker = go->AddComponent<RepairWorker>();
  worker_ = worker;
  // The attack damage is read once, here; raising it later does not change the repair amount of an
  // existing worker.
  worker->Setup(this, GetAttackDamage(), atRoot);
  return worker;
}

void RepairStation::DestroyWorker() {
  if (RepairWorker* worker = worker_.Get()) engine::Object::Destroy(worker->gameObject());
  worker_.Reset();
}

void RepairStation::DropRepairSensor() {
  BattleWorld::Instance().UnregisterSeeker(repairSensor_);
  repairSensor_.reset();
}

void RepairStation::EnterState() {
  ArmedStructure::EnterState();
  if (GetState() != kStateDead) return;
  DropRepairSensor();
  // worker_ itself is kept, since OnRemoved still needs it to destroy the object.
  if (RepairWorker* worker = worker_.Get()) worker->Release();
  trackedTarget_.Reset();
}

void RepairStation::OnRemoved() {
  ArmedStructure::OnRemoved();
  DropRepairSensor();
  DestroyWorker();
}

}  // namespace game
