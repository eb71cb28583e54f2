/*
 * Opens asset bundles by number and decides for each whether the downloaded or the built-in copy
 * is used. InspectAll() reads the versions of both copies and records the choice, GetBundle()
 * follows it and keeps the opened bundle, and CheckOutdated() compares the recorded versions with
 * the required ones to fill the download list. So inspection has to come before the version check,
 * and again after new files arrive. Bundles, failed lookups and the generation counter belong to
 * the calling thread; the counter moves on with every unload and makes remembered failures void.
 */
#include "game/data/AssetBundleManager.h"

#include <exception>

#include "engine/assets/AssetBundle.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/io/IosDevice.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/log/Debug.h"
#include "engine/runtime/ThreadKeep.h"
#include "engine/text/NumberText.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

// One per thread: the bundles' objects belong to the thread's runtime (a
// battle on another thread loads bundles of its own). Never destroyed: open
// bundles would otherwise be released during exit, after the engine's own
// bookkeeping of loaded bundle files is gone.
std::unique_ptr<AssetBundleManager>& instance() {
  // What is kept is the unique_ptr, not the manager in it, so ResetToStart() can empty it and
  // Instance() can fill it again.
  thread_local auto* manager = engine::ThreadKeep::Keep(new std::unique_ptr<AssetBundleManager>());
  return *manager;
}

// The thread's, as the instance is; never reset, so that a caller's kept
// generation cannot come round again with a new instance.
uint64_t& Generation() {
  thread_local uint64_t generation = 0;
  return generation;
}

// Guards the array indexing: the code is signed, and -1 cast to size_t would be a huge index.
bool ValidCode(int32_t code) { return code >= 0 && code < AssetBundleManager::kBundleCount; }

}  // namespace

// Creates the manager on first use and again after ResetToStart(), which leaves earlier references
// dangling; fetch it anew rather than keeping it.
AssetBundleManager& AssetBundleManager::Instance() {
  if (!instance()) instance().reset(new AssetBundleManager());
  return *instance();
}

AssetBundleManager::AssetBundleManager() {
  // The empty name stands for the download folder itself.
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

// An absent file and one that fails to load both give null, so a damaged download lets GetBundle()
// go on to the built-in copy.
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
  // An entry whose bundle was unloaded elsewhere is no longer alive; it falls through to a new
  // lookup, which overwrites it.
  if (auto it = opened_.find(code); it != opened_.end() && it->second && it->second->alive()) return it->second;

  const auto at = static_cast<size_t>(code);
  // Everything the outcome of a lookup depends on. While all of it equals the values stored with
  // the last failure, the answer is null again without touching the files; one difference is
  // enough for a new try.
  const Missing now{true,
                    Generation(),
                    engine::FileIO::ChangeCount(),
                    engine::Application::pathChanges(),
                    BuildConfig::AllowBuiltInBundles,
                    useBuiltInCopy_[at]};
  const Missing& missing = missing_[at];
  if (missing.set && missing.generation == now.generation && missing.fileChanges == now.fileChanges &&
      missing.pathChanges == now.pathChanges && missing.builtInAllowed == now.builtInAllowed &&
      missing.builtInCopy == now.builtInCopy) {
    return nullptr;
  }
  const std::string_view name = ResourceNames::kBundleFileNames[at];
  std::shared_ptr<engine::AssetBundle> bundle;
  // The recorded choice of the built-in copy has no fallback, whereas the downloaded one falls
  // back to the built-in copy if it cannot be opened.
  if (!BuildConfig::AllowBuiltInBundles) {
    bundle = TryOpenBundle(GetDownloadedBundlePath(name));
  } else if (useBuiltInCopy_[static_cast<size_t>(code)]) {
    bundle = TryOpenBundle(GetBuiltInBundlePath(name));
  } else {
    bundle = TryOpenBundle(GetDownloadedBundlePath(name));
    if (!bundle) bundle = TryOpenBundle(GetBuiltInBundlePath(name));
  }
  if (!bundle) {
    // The count after the lookups: finding the folders may have made them.
    missing_[at] = now;
    // If the lookups moved the count from 7 to 8, a record holding 7 would not match on the next
    // call and the search would run again.
    missing_[at].fileChanges = engine::FileIO::ChangeCount();
    return nullptr;
  }
  missing_[at] = {};
  opened_[code] = bundle;
  return bundle;
}

// True means an entry was removed, even if its bundle was already dead. The new generation voids
// the remembered failures of all codes, not just this one.
bool AssetBundleManager::UnloadBundle(int32_t code, bool unloadObjects) {
  // Also when it was not open: the caller may be about to replace its file.
  ++Generation();
  const auto it = opened_.find(code);
  if (it == opened_.end()) return false;
  if (it->second && it->second->alive()) it->second->Unload(unloadObjects);
  opened_.erase(it);
  return true;
}

void AssetBundleManager::UnloadAll(bool unloadObjects) {
  ++Generation();
  for (auto& [code, bundle] : opened_) {
    // Unloading is explicit because GetBundle() hands out shared pointers: dropping the map's own
    // would not close a bundle someone else still holds.
    if (bundle && bundle->alive()) bundle->Unload(unloadObjects);
  }
  opened_.clear();
}

// The version is the number before the first '|' of the main asset's name: "12|x" gives 12.
// Without a '|' the whole name is parsed, and text that is no number gives 0.
int32_t AssetBundleManager::ReadBundleVersion(const engine::AssetBundle& bundle) {
  const std::string& name = bundle.mainAssetName();
  const std::string_view head = std::string_view(name).substr(0, name.find('|'));
  int32_t version = 0;
  if (!engine::TryParseInt32(head, version)) return 0;
  return version;
}

void AssetBundleManager::InspectAll() {
  // Bundles opened before would otherwise stay cached even if the choice below goes to the other
  // copy.
  UnloadAll(false);  // a new generation
  for (int32_t code = 0; code < kBundleCount; ++code) {
    const auto i = static_cast<size_t>(code);
    versions_[i] = 0;
    useBuiltInCopy_[i] = false;
    const std::string_view name = ResourceNames::kBundleFileNames[i];
    // The prefab, audio and material bundles also drop what inspection loaded.
    const bool dropObjects = code >= 5 && code <= 17;
    const std::string downloaded = GetDownloadedBundlePath(name);
    if (auto bundle = TryOpenBundle(downloaded)) {
      engine::IosDevice::SetNoBackupFlag(downloaded);
      versions_[i] = ReadBundleVersion(*bundle);
      bundle->Unload(dropObjects);
    }
    if (!BuildConfig::AllowBuiltInBundles) continue;
    if (auto bundle = TryOpenBundle(GetBuiltInBundlePath(name))) {
      const int32_t version = ReadBundleVersion(*bundle);
      // A tie goes to the built-in copy: 5 against 5 uses it, a download of 6 against 5 does not.
      // With no download the version is 0, so a built-in copy of version 0 is still chosen.
      if (version >= versions_[i]) {
        versions_[i] = version;
        useBuiltInCopy_[i] = true;
      }
      bundle->Unload(dropObjects);
    }
  }
}

// 0 stands alike for an invalid code, a bundle not found and a version that could not be read.
int32_t AssetBundleManager::GetVersion(int32_t code) const {
  return ValidCode(code) ? versions_[static_cast<size_t>(code)] : 0;
}

bool AssetBundleManager::UsesBuiltInCopy(int32_t code) const {
  return ValidCode(code) && useBuiltInCopy_[static_cast<size_t>(code)];
}

bool AssetBundleManager::CheckOutdated(const std::map<std::string, int32_t, std::less<>>& requiredVersions) {
  bundlesToDownload.clear();
  hasOutdatedList = false;
  for (int32_t code = 0; code < kBundleCount; ++code) {
    const std::string_view name = ResourceNames::kBundleFileNames[static_cast<size_t>(code)];
    const auto required = requiredVersions.find(name);
    if (required == requiredVersions.end()) continue;
    // Version 5 with 7 required is listed, 7 with 7 is not. A bundle not found counts as 0 and is
    // listed for any positive requirement.
    if (versions_[static_cast<size_t>(code)] >= required->second) continue;
    hasOutdatedList = true;
    // Closes the bundle together with its loaded objects before its file is replaced.
    UnloadBundle(code, true);
    bundlesToDownload.push_back({std::string(name), required->second});
  }
  return hasOutdatedList;
}

// Null means nothing is outdated. The list belongs to the manager and is refilled by the next
// CheckOutdated().
const std::vector<AssetBundleManager::BundleToDownload>* AssetBundleManager::GetOutdatedList() const {
  return hasOutdatedList ? &bundlesToDownload : nullptr;
}

void AssetBundleManager::DeleteDownloadedBundlesOnce() {
  if (engine::PlayerPrefs::GetInt(kDeletedDownloadsKey, 0) != 0) return;
  for (std::string_view name : ResourceNames::kBundleFileNames) {
    const std::string path = GetDownloadedBundlePath(name);
    if (engine::FileIO::Exists(path)) engine::FileIO::Delete(path);
  }
  // Set only after the deletions, so a run cut short starts over next time.
  engine::PlayerPrefs::SetInt(kDeletedDownloadsKey, 1);
  engine::PlayerPrefs::Save();
}

// Affects the calling thread's manager only. The generation moves on even if there was none, so
// kept values no longer match.
void AssetBundleManager::ResetToStart() {
  if (instance()) instance()->UnloadAll(false);
  instance().reset();
  ++Generation();
}

uint64_t AssetBundleManager::generation() const { return Generation(); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::AssetBundleManager, &AssetBundleManager::ResetToStart);
}  // namespace

}  // namespace game
