#include "game/base/SpawnManager.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "game/base/Building.h"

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

void SpawnManager::AddSource(const Building& building) {
  const int32_t id = building.GetDataId();
  if (std::find(sources.begin(), sources.end(), id) == sources.end()) sources.push_back(id);
}

void SpawnManager::ResetForTesting() { Instance() = SpawnManager{}; }

}  // namespace game
