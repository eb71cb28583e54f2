#include "game/data/PrefabSpawner.h"

#include "engine/assets/Instantiate.h"
#include "engine/object/GameObject.h"
#include "game/data/ResourceLoader.h"

namespace game {
namespace {

std::vector<engine::Ref<engine::GameObject>>& list3() {
  static std::vector<engine::Ref<engine::GameObject>> list;
  return list;
}

engine::GameObject* Spawn(int32_t code, std::string_view name) {
  LoadedResource loaded = ResourceLoader::Instance().Load(code, name, AssetType::GameObject);
  if (loaded.prefab == nullptr) return nullptr;
  return engine::Instantiate(loaded.prefab);
}

}  // namespace

engine::GameObject* PrefabSpawner::SpawnModel(std::string_view name) { return Spawn(kModelBundle, name); }

engine::GameObject* PrefabSpawner::SpawnEffectWithValue(std::string_view name, int32_t /*value*/) {
  engine::GameObject* copy = Spawn(kEffectBundle, name);
  if (copy != nullptr) list3().emplace_back(copy);
  return copy;
}

const std::vector<engine::Ref<engine::GameObject>>& PrefabSpawner::SpawnedList3() { return list3(); }

void PrefabSpawner::ResetForTesting() { list3().clear(); }

}  // namespace game
