#include "game/data/AssetBundleManager.h"

#include <exception>

#include "engine/assets/AssetBundle.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"

namespace game {
namespace {

// Never destroyed: open bundles would otherwise be released during exit,
// after the engine's own bookkeeping of loaded bundle files is gone.
std::unique_ptr<AssetBundleManager>& instance() {
  static auto* manager = new std::unique_ptr<AssetBundleManager>();
  return *manager;
}

bool ValidCode(int32_t code) { return code >= 0 && code < AssetBundleManager::kBundleCount; }

}  // namespace

AssetBundleManager& AssetBundleManager::Instance() {
  if (!instance()) instance().reset(new AssetBundleManager());
  return *instance();
}

AssetBundleManager::AssetBundleManager() {
  engine::FileIO::CreateDirectories(GetDownloadedBundlePath(""));
}

std::string AssetBundleManager::GetDownloadedBundlePath(std::string_view fileName) {
  // Bundle names come with downloads: one that is not a plain file name
  // could lead out of the download folder.
  if (!fileName.empty() && !engine::IsSafePathComponent(fileName)) {
    engine::Debug::LogError("AssetBundleManager: a downloaded bundle name is not a safe file name");
    return std::string();
  }
  return engine::Application::persistentDataPath().append(ResourceNames::kDownloadedSubFolder).append(fileName);
}

std::string AssetBundleManager::GetBuiltInBundlePath(std::string_view fileName) {
  return engine::Application::dataPath().append(ResourceNames::kBuiltInSubFolder).append(fileName);
}

std::shared_ptr<engine::AssetBundle> AssetBundleManager::TryOpenBundle(const std::string& path) {
  if (!engine::FileIO::Exists(path)) return nullptr;
  try {
    return engine::AssetBundle::LoadFromFile(path);
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::shared_ptr<engine::AssetBundle> AssetBundleManager::GetBundle(int32_t code) {
  if (!ValidCode(code)) return nullptr;
  if (auto it = opened_.find(code); it != opened_.end() && it->second && it->second->alive()) return it->second;

  const std::string_view name = ResourceNames::kBundleFileNames[static_cast<size_t>(code)];
  std::shared_ptr<engine::AssetBundle> bundle;
  if (useBuiltInCopy_[static_cast<size_t>(code)]) {
    bundle = TryOpenBundle(GetBuiltInBundlePath(name));
  } else {
    bundle = TryOpenBundle(GetDownloadedBundlePath(name));
    if (!bundle) bundle = TryOpenBundle(GetBuiltInBundlePath(name));
  }
  if (!bundle) return nullptr;
  opened_[code] = bundle;
  return bundle;
}

bool AssetBundleManager::UnloadBundle(int32_t code, bool unloadObjects) {
  const auto it = opened_.find(code);
  if (it == opened_.end()) return false;
  if (it->second && it->second->alive()) it->second->Unload(unloadObjects);
  opened_.erase(it);
  return true;
}

void AssetBundleManager::UnloadAll(bool unloadObjects) {
  for (auto& [code, bundle] : opened_) {
    if (bundle && bundle->alive()) bundle->Unload(unloadObjects);
  }
  opened_.clear();
}

void AssetBundleManager::ResetForTesting() {
  if (instance()) instance()->UnloadAll(false);
  instance().reset();
}

}  // namespace game
