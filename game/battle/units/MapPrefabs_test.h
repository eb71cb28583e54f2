#pragma once
// Test support only: prefabs of our own for what a battle map spawns (one
// entity component each) and the effect and model bundles that list them
// by name.

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"

namespace game::testing {

// A prefab at `path` whose root carries the component T.
template <class T>
void RegisterEntityPrefab(const std::string& path) {
  engine::Prefabs::Register(path, [path](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(path, parent);
    go->AddComponent<T>();
    return go;
  });
}

// The effect bundle listing each name under its prefab path.
inline engine::AssetBundleWriter EffectBundleOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  engine::AssetBundleWriter writer;
  for (const auto& [name, path] : entries) writer.AddPrefab(name, path);
  writer.AddTextAsset("1|effects", "");
  writer.SetMainAsset("1|effects");
  return writer;
}

// The model bundle the battle's asset slots read, listed the same way.
inline engine::AssetBundleWriter ModelBundleOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  engine::AssetBundleWriter writer;
  for (const auto& [name, path] : entries) writer.AddPrefab(name, path);
  writer.AddTextAsset("1|models", "");
  writer.SetMainAsset("1|models");
  return writer;
}

}  // namespace game::testing
