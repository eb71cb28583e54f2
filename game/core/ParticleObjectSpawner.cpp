/*
 * Each frame splits the emitter's particles by energy, writes the low-energy ones back and passes
 * the positions of the others to Place, which moves the next pooled copy there.
 */
#include "game/core/ParticleObjectSpawner.h"

#include "engine/assets/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace game {

void ParticleObjectSpawner::Awake() { SpawnPool.assign(static_cast<size_t>(PoolSize > 0 ? PoolSize : 0), {}); }

void ParticleObjectSpawner::Update() {
  auto* emitter = gameObject()->GetComponent<engine::ParticleEmitter>();
  if (emitter == nullptr) return;
  std::vector<engine::Particle> kept;
  for (const engine::Particle& p : emitter->particles()) {
    if (p.energy > EnergyThreshold) {
      // A particle above the threshold is dropped even when spawning is off or no prefab is set.
      if (SpawnEnabled && SpawnPrefab) Place(p.position);
    } else {
      kept.push_back(p);
    }
  }
  emitter->SetParticles(std::move(kept));
}

void ParticleObjectSpawner::Place(const engine::Vector3& position) {
  if (SpawnPool.size() != static_cast<size_t>(PoolSize)) SpawnPool.resize(static_cast<size_t>(PoolSize > 0 ? PoolSize : 0));
  if (SpawnPool.empty()) return;
  engine::Ref<engine::GameObject>& slot = SpawnPool[static_cast<size_t>(NextSlot)];
  // Slots fill on first use, so the prefab is instantiated at most once per call.
  if (!slot) {
    slot = engine::Instantiate(SpawnPrefab.Get());
    if (slot) slot->SetActive(false);
  }
  if (slot) {
    slot->SetActive(true);
    slot->transform()->SetPosition(position);
    slot->transform()->SetRotation(engine::Quaternion::identity);
  }
  // With PoolSize 3 the slots run 0, 1, 2, 0.
  NextSlot = NextSlot + 1 >= PoolSize ? 0 : NextSlot + 1;
}

}  // namespace game
