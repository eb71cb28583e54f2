#pragma once
// The registry and factory of the home base's builder figures: one worker
// per building in work, made at the main building, removed when it is back
// inside (or the main building is gone). Buildings drive it from their
// state changes; the scene rebuild clears it.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"

namespace game {

class BuilderWorker;

class MotionManager {
 public:
  static constexpr int32_t kMainBuildingType = 1;
  static constexpr std::string_view kWorkerPrefab = "base_builder";

  static MotionManager& Instance();

  // Forgets the workers; the scene rebuild destroys their objects.
  void Clear() { workers.clear(); }
  void SetEnabled(bool on);
  // A worker standing inside the main building; none without a main
  // building or a worker prefab.
  BuilderWorker* SpawnWorker();
  // An unknown id or a dead object does nothing.
  void RemoveWorker(int32_t workerId);
  // The first worker, in creation order, on that building.
  BuilderWorker* FindWorkerByBuilding(int32_t buildingId) const;

  engine::OrderedMap<int32_t, engine::Ref<BuilderWorker>> workers;
  int32_t nextWorkerId = 0;

  static void ResetToStart();

 private:
  MotionManager() = default;
};

}  // namespace game
