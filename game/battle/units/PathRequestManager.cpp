#include "game/battle/units/PathRequestManager.h"

#include <string>

#include "game/battle/core/BattleLog.h"

namespace game {

namespace {
PathRequestManager*& InstanceSlot() {
  static PathRequestManager* instance = nullptr;
  return instance;
}
}  // namespace

PathRequestManager& PathRequestManager::Instance() {
  auto& slot = InstanceSlot();
  if (slot == nullptr) slot = new PathRequestManager();
  return *slot;
}

void PathRequestManager::ResetForTesting() {
  delete InstanceSlot();
  InstanceSlot() = nullptr;
}

int32_t PathRequestManager::CreateRequest(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY,
                                          bool uniformCost, const Grid2D<uint8_t>* grid, engine::GameObject* key) {
  if (!PathFinder::IsSearchable(grid)) {
    BattleLog::Log("path request on a grid the search cannot use");
    return -1;
  }
  if (!grid->Contains(startX, startY) || !grid->Contains(goalX, goalY) ||
      (*grid)(startX, startY) == PathFinder::BlockedCell || (*grid)(goalX, goalY) == PathFinder::BlockedCell) {
    BattleLog::Log("path request from or to an impassable cell: (" + std::to_string(startX) + ", " +
                   std::to_string(startY) + ") to (" + std::to_string(goalX) + ", " + std::to_string(goalY) + ")");
    return -1;
  }
  auto request = std::make_unique<PathRequest>(startX, startY, goalX, goalY, grid);
  if (!request->Compute(uniformCost, key)) return -1;
  return AddRequest(std::move(request));
}

PathRequest* PathRequestManager::GetRequest(int32_t id) const {
  auto it = requests_.find(id);
  return it == requests_.end() ? nullptr : it->second.get();
}

void PathRequestManager::RemoveRequest(int32_t id) { requests_.erase(id); }

int32_t PathRequestManager::AddRequest(std::unique_ptr<PathRequest> request) {
  const int32_t id = TakeNextId();
  requests_[id] = std::move(request);
  return id;
}

}  // namespace game
