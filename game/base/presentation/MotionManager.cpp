/*
 * Keeps builder figures in a map by worker id, held by the client session. SpawnWorker makes a
 * figure, places it under the scene's object root and registers it; RemoveWorker destroys the
 * object and drops its entry. Entries refer to objects that may already be gone, so each reference
 * is tested before use.
 */
#include "game/base/presentation/MotionManager.h"

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/presentation/BuilderWorker.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/ClientSession.h"
#include "game/models/SceneObjects.h"

namespace game {

MotionManager& MotionManager::Instance() {
  std::unique_ptr<MotionManager>& held = ClientSession::Held<MotionManager>();
  // Plain new, because std::make_unique can't reach the private constructor.
  if (!held) held.reset(new MotionManager());
  return *held;
}

void MotionManager::ResetToStart() {
  Instance().workers.clear();
  Instance().nextWorkerId = 0;
}

void MotionManager::SetEnabled(bool on) {
  for (const auto& [id, worker] : workers) {
    if (worker) worker->gameObject()->SetActive(on);
  }
}

BuilderWorker* MotionManager::SpawnWorker() {
  Building* home = BaseView::Instance().FindBuildingOfType(kMainBuildingType);
  if (home == nullptr) return nullptr;
  engine::GameObject* object = BattleUnit::SpawnEffectWithValue(kWorkerPrefab, 0);
  if (object == nullptr) return nullptr;
  engine::Transform* t = object->transform();
  // Read before reparenting and put back as the local rotation, so the figure keeps the prefab's
  // angles relative to its new parent.
  const engine::Quaternion rotation = t->rotation();
  if (engine::GameObject* root = SceneObjects::objectRoot.Get()) t->SetParent(root->transform(), false);
  t->SetLocalRotation(rotation);
  BuilderWorker* worker = object->GetComponent<BuilderWorker>();
  if (worker == nullptr) worker = object->AddComponent<BuilderWorker>();
  // Ids are used up only by successful spawns, as the failing paths return earlier.
  worker->workerId = nextWorkerId++;
  worker->SetHome(home);
  worker->state = BuilderWorker::kStateInside;
  workers.insert_or_assign(worker->workerId, engine::Ref<BuilderWorker>(worker));
  return worker;
}

void MotionManager::RemoveWorker(int32_t workerId) {
  const engine::Ref<BuilderWorker>* worker = workers.find(workerId);
  if (worker == nullptr) return;
  // This pointer leads into the map, so it must be used before the erase; the entry goes even when
  // its object is already dead.
  if (*worker) engine::Object::Destroy((*worker)->gameObject());
  workers.erase(workerId);
}

BuilderWorker* MotionManager::FindWorkerByBuilding(int32_t buildingId) const {
  for (const auto& [id, worker] : workers) {
    if (worker && worker->targetId == buildingId) return worker.Get();
  }
  return nullptr;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::MotionManager, &MotionManager::ResetToStart);
}  // namespace

}  // namespace game
