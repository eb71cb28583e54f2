/*
 * Builds a row of tappable board entries in code and packs it, under a prefab name, into the model
 * bundle file that the client reads. Install registers the builder, gathers the battle models,
 * closes the open bundle and writes the file. Uninstall closes the bundle and takes the name back
 * out of the shared prefab registry.
 */
#include "game/scene/DemoBoardModel.h"

#include <filesystem>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/base/presentation/TouchCameraController.h"
#include "game/flow/BoardCameraFacer.h"
#include "game/battle/demo/DemoModelPrefabs.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceNames.h"
#include "game/models/SceneObjects.h"

namespace game {

engine::GameObject* DemoBoardModel::Build(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("BoardModel", parent);
  for (int32_t id = 1; id <= kEntries; ++id) {
    // The fixed zero gives two-digit names only while ids stay below 10.
    engine::GameObject* entry = engine::GameObject::Create("Entry0" + std::to_string(id), root->transform());
    // Entries stand 1.2 apart along x: id 1 at 3.0, id 8 at 3.0 + 1.2 * 7 = 11.4.
    entry->transform()->SetLocalPosition({3.0f + 1.2f * static_cast<float>(id - 1), 0.0f, 3.4f});
    entry->AddComponent<engine::MeshRenderer>();
    engine::GameObject* target = engine::GameObject::Create(
        std::string(game::TouchCameraController::kEntryObjectPrefix) + std::to_string(id), entry->transform());
    // One unit wide against a spacing of 1.2, so neighbouring targets never overlap.
    target->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 0.2f, 1.0f});
    target->SetLayer(game::SceneObjects::layers[2]);
    // The entry's flat marker above it, facing the board's camera.
    engine::GameObject* marker = engine::GameObject::Create("marker", entry->transform());
    marker->transform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
    marker->AddComponent<game::BoardCameraFacer>();
  }
  return root;
}

std::string DemoBoardModel::BundlePath() {
  return game::AssetBundleManager::GetDownloadedBundlePath(
      game::ResourceNames::kBundleFileNames[static_cast<size_t>(game::PrefabSpawner::kModelBundle)]);
}

bool DemoBoardModel::Install() {
  engine::Prefabs::Register(kPrefab, &Build);
  engine::AssetBundleWriter writer;
  writer.AddPrefab(kAsset, kPrefab);
  writer.SetMainAsset(kAsset);
  // The battle's own models stay beside the board's, where the client has them.
  for (const std::string& name : game::DemoModelPrefabs::ModelNames()) {
    const std::string path = game::DemoModelPrefabs::kFolder + name;
    // A name with no registered prefab is skipped, so the battle models must be registered before
    // this runs.
    if (engine::Prefabs::Contains(path)) writer.AddPrefab(name, path);
  }
  game::AssetBundleManager::Instance().UnloadBundle(game::PrefabSpawner::kModelBundle, false);
  const std::string path = BundlePath();
  engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string());
  // On false the prefab is still registered, so Uninstall is needed either way.
  return writer.WriteToFile(path);
}

void DemoBoardModel::Uninstall() {
  // The bundle's entry refers to the prefab by name, so it is closed before that name goes.
  game::AssetBundleManager::Instance().UnloadBundle(game::PrefabSpawner::kModelBundle, false);
  engine::Prefabs::Unregister(kPrefab);
}

}  // namespace game
