/*
 * Builds effect objects from fixed prefab paths; the public methods pick or compose a path and
 * hand it to one local helper.
 */
#include "game/battle/core/EffectPrefabs.h"

#include <string>

#include "engine/assets/Prefabs.h"

namespace game {
namespace {

engine::GameObject* Spawn(std::string_view path) {
  return engine::Prefabs::Build(path, nullptr, true, [](engine::GameObject&) {});
}

}  // namespace

engine::GameObject* EffectPrefabs::SpawnScaffold(int32_t width) {
  // Tested before the path is composed, so no prefab is looked up for widths outside 2 to 6; width
  // 3 asks for "Effects/Scaffold3".
  if (width < kMinScaffoldWidth || width > kMaxScaffoldWidth) return nullptr;
  return Spawn(std::string(kScaffoldPrefix) + std::to_string(width));
}

engine::GameObject* EffectPrefabs::SpawnBusyEffect() { return Spawn(kBusyEffect); }
engine::GameObject* EffectPrefabs::GetBoostEffect(int32_t variant) {
  return Spawn(variant == 1 ? kBoostEffect1 : kBoostEffect0);
}
engine::GameObject* EffectPrefabs::SpawnUpgradeMarker() { return Spawn(kUpgradeMarker); }
engine::GameObject* EffectPrefabs::SpawnEffectA() { return Spawn(kFirstResourceCollectEffect); }
engine::GameObject* EffectPrefabs::SpawnEffectB() { return Spawn(kOtherResourceCollectEffect); }

}  // namespace game
