#pragma once
// Turns the particles of its object's legacy emitter that still have much
// energy left into pooled copies of a prefab at their positions: each such
// particle leaves the emitter, and a copy from a ring of PoolSize objects
// (the oldest reused) is placed where it was.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ParticleObjectSpawner : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void Update() override;

  bool SpawnEnabled = false;
  engine::Ref<engine::GameObject> SpawnPrefab;
  int32_t PoolSize = 100;
  float EnergyThreshold = 5.0f;
  std::vector<engine::Ref<engine::GameObject>> SpawnPool;
  int32_t NextSlot = 0;

 private:
  void Place(const engine::Vector3& position);
};

}  // namespace game
