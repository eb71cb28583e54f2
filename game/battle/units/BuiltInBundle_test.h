#pragma once
// Test support only: writing the client's built-in copy of a bundle, and the
// effect bundle whose names stand for one registered battle-unit prefab (the
// unit models a test spawns).

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceNames.h"

namespace game::testing {

inline void WriteBuiltInBundle(int32_t code, const std::string& bytes) {
  const std::string path =
      AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[static_cast<size_t>(code)]);
  ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, bytes));
}

// Registers `path` as an object with a BattleUnit and writes the effect
// bundle with every name in `names` standing for it. With a model, the unit
// has a child "model" as its model object.
inline void WriteUnitPrefabBundle(const std::string& path, std::string_view objectName,
                                  std::initializer_list<std::string_view> names, bool withModel = false) {
  engine::Prefabs::Register(path, [name = std::string(objectName), withModel](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* unit = go->AddComponent<BattleUnit>();
    if (withModel) unit->SetModel(engine::GameObject::Create("model", go->transform()));
    return go;
  });
  engine::AssetBundleWriter writer;
  for (std::string_view name : names) writer.AddPrefab(std::string(name), path);
  writer.AddTextAsset("1|effects", "");
  writer.SetMainAsset("1|effects");
  WriteBuiltInBundle(PrefabSpawner::kEffectBundle, writer.ToBytes());
}

}  // namespace game::testing
