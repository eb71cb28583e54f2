#pragma once
// Test support only: the data files a battle reads through the data layer
// (a table of bundle 0, prefabs of the model bundle), written as the
// client's built-in copies under the test's own data root. The content the
// client read (and the spawner's prefabs) is forgotten when the scope is
// made and when it ends, so nothing reaches another test.

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "game/core/ClientSession.h"
#include "game/data/AssetBundleManager.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceLoader.h"
#include "game/data/TablePacker.h"

namespace game::testing {

class ScopedBattleData {
 public:
  ScopedBattleData() { Forget(); }
  ~ScopedBattleData() { Forget(); }
  ScopedBattleData(const ScopedBattleData&) = delete;
  ScopedBattleData& operator=(const ScopedBattleData&) = delete;

  void WriteTable(const std::string& name, const TableGrid& grid) { WriteTables({{name, grid}}); }
  void WriteTables(const std::vector<std::pair<std::string, TableGrid>>& tables) {
    std::vector<PackedTable> packed;
    for (const auto& [name, grid] : tables) packed.push_back(TablePacker::Pack(name, grid));
    WriteBuiltInBundle(0, TablePacker::BuildDataBundle(packed, 1));
  }
  // Each name loads as the prefab registered at its path.
  void WriteModelBundle(const std::vector<std::pair<std::string, std::string>>& prefabs) {
    WritePrefabBundle(PrefabSpawner::kModelBundle, "1|models", prefabs);
  }
  // The same for the bundle of the units' models.
  void WriteUnitModelBundle(const std::vector<std::pair<std::string, std::string>>& prefabs) {
    WritePrefabBundle(kUnitModelBundle, "1|units", prefabs);
  }
  // The same for the effect bundle (the spawned lists' prefabs).
  void WriteEffectBundle(const std::vector<std::pair<std::string, std::string>>& prefabs) {
    WritePrefabBundle(PrefabSpawner::kEffectBundle, "1|effects", prefabs);
  }
  // Each name loads as a small texture of the texture bundle.
  void WriteTextures(const std::vector<std::string>& names) {
    engine::AssetBundleWriter writer;
    for (const std::string& name : names) writer.AddTexture(name, engine::Texture2D(2, 2).EncodeToPNG());
    writer.AddTextAsset("1|textures", "");
    writer.SetMainAsset("1|textures");
    WriteBuiltInBundle(kTextureBundle, writer.ToBytes());
  }
  // Each name loads as a bare object of that name.
  void WriteBareModels(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> prefabs;
    for (const std::string& name : names) {
      const std::string path = "test/bare/" + name;
      engine::Prefabs::Register(path, [name](engine::Transform* parent) { return engine::GameObject::Create(name, parent); });
      prefabs.emplace_back(name, path);
    }
    WriteModelBundle(prefabs);
  }

 private:
  static constexpr int32_t kUnitModelBundle = 9;
  static constexpr int32_t kTextureBundle = 21;
  static void WritePrefabBundle(int32_t bundle, const std::string& mainAsset,
                                const std::vector<std::pair<std::string, std::string>>& prefabs) {
    engine::AssetBundleWriter writer;
    for (const auto& [name, path] : prefabs) writer.AddPrefab(name, path);
    writer.AddTextAsset(mainAsset, "");
    writer.SetMainAsset(mainAsset);
    WriteBuiltInBundle(bundle, writer.ToBytes());
  }
  static void Forget() {
    ClientSession::ReloadContent();
  }
};

}  // namespace game::testing
