#include "game/base/SpawnManager.h"

#include "engine/runtime/Time.h"

namespace game {

SpawnManager& SpawnManager::Instance() {
  static SpawnManager manager;
  return manager;
}

bool SpawnManager::CanLeaveCloseUp() const {
  return engine::Time::time() - closeUpStartTime > kCloseUpSettleSeconds;
}

void SpawnManager::LeaveCloseUp() {
  closeUpActive = false;
  if (closeUpRig) engine::Object::Destroy(closeUpRig.Get());
  closeUpRig = {};
}

void SpawnManager::ResetForTesting() { Instance() = SpawnManager{}; }

}  // namespace game
