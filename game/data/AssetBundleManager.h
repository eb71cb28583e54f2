#pragma once
// Owner of the 23 resource bundles, numbered 0 to 22 (the bundle code every
// asset loader asks by). Each bundle can have a built-in copy below the data
// folder and a downloaded copy below the persistent-data folder; a bundle is
// opened on first use and stays open until it is unloaded.
//
// The start-up sequence inspects both copies of every bundle once per pass
// (InspectAll): the version held is the higher of the two, a tie going to
// the built-in copy, whose flag then makes GetBundle open it. CheckOutdated
// compares the held versions with those the server requires and lists the
// bundles to download. A bundle's version is the decimal number in front of
// the first '|' of its main asset's name.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ResourceNames.h"

namespace engine {
class AssetBundle;
}

namespace game {

class AssetBundleManager {
 public:
  static constexpr int kBundleCount = ResourceNames::kBundleCount;

  // The bundles whose server version is newer than the copy held: (file
  // name, version), filled when the versions the server requires are compared.
  struct BundleToDownload {
    std::string name;
    int32_t version = 0;
  };

  // The calling thread's own: a battle played on another thread opens the
  // bundles it needs for itself.
  static AssetBundleManager& Instance();

  // <persistentDataPath>/downloads/<name> and <dataPath>/bundles/<name>. An
  // empty name gives the folder; a downloaded name that is not a safe file
  // name (IsSafePathComponent) gives the empty path, with a logged error.
  static std::string GetDownloadedBundlePath(std::string_view fileName);
  static std::string GetBuiltInBundlePath(std::string_view fileName);
  // The bundle at that path, or nullptr; a failure reports nothing.
  static std::shared_ptr<engine::AssetBundle> TryOpenBundle(const std::string& path);

  // The open bundle of a code, opened on first use; nullptr when no copy
  // opens or the code is outside 0..22. A code whose copies were missing is
  // looked for again only once the generation, the files written through
  // FileIO or the data folders changed: a home frame asks for bundles the
  // demo content lacks.
  std::shared_ptr<engine::AssetBundle> GetBundle(int32_t code);
  // Unloads an open bundle (destroying what was loaded from it when
  // unloadObjects is set) and forgets it; false when it was not open.
  bool UnloadBundle(int32_t code, bool unloadObjects);
  void UnloadAll(bool unloadObjects);

  bool IsOpen(int32_t code) const { return opened_.count(code) != 0; }
  // Changes whenever what GetBundle would find may have changed: a bundle
  // unloaded (its objects may be gone, its file replaced) or the copies
  // inspected again. A caller that keeps what it loaded (or that nothing
  // was found) looks again only once this moved, so that a missing bundle
  // is not looked for on disk at every use. It runs on across instances
  // (a reset moves it too).
  uint64_t generation() const;

  // The version in front of the first '|' of the main asset's name; 0 for
  // a bundle without a main asset or a name that is no number.
  static int32_t ReadBundleVersion(const engine::AssetBundle& bundle);
  // Reads the versions of both copies of every bundle (each opened and
  // unloaded again) and sets which copy each code opens.
  void InspectAll();
  // The version the last inspection found; 0 outside 0..22.
  int32_t GetVersion(int32_t code) const;
  bool UsesBuiltInCopy(int32_t code) const;
  // Lists (in code order) the bundles the server lists at a newer version
  // than the one held, unloading each so that its file can be replaced;
  // names the server lists that are none of ours are ignored. True when
  // one is listed.
  bool CheckOutdated(const std::map<std::string, int32_t, std::less<>>& requiredVersions);
  // The list of the last check; null when nothing was outdated.
  const std::vector<BundleToDownload>* GetOutdatedList() const;
  // On the first launch that finds the marker unset: deletes every
  // downloaded copy, then sets the marker.
  static void DeleteDownloadedBundlesOnce();
  static constexpr const char* kDeletedDownloadsKey = "bundles_deleted_once";

  std::vector<BundleToDownload> bundlesToDownload;
  bool hasOutdatedList = false;

  // Unloads everything (keeping loaded objects) and drops the instance.
  static void ResetToStart();

 private:
  AssetBundleManager();

  std::map<int32_t, std::shared_ptr<engine::AssetBundle>> opened_;
  std::array<bool, kBundleCount> useBuiltInCopy_{};
  std::array<int32_t, kBundleCount> versions_{};
  // A code none of whose copies opened, and when: asked again before the
  // bundles or the files changed, it is not looked for on disk again.
  struct Missing {
    bool set = false;
    uint64_t generation = 0;
    uint64_t fileChanges = 0;
    uint64_t pathChanges = 0;
    bool builtInAllowed = false;
    bool builtInCopy = false;
  };
  std::array<Missing, kBundleCount> missing_{};
};

}  // namespace game
