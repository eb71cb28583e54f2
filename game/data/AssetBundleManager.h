#pragma once
// Owner of the 23 resource bundles, numbered 0 to 22 (the bundle code every
// asset loader asks by). Each bundle can have a built-in copy below the data
// folder and a downloaded copy below the persistent-data folder; a bundle is
// opened on first use and stays open until it is unloaded.
//
// Only the opening side is here so far: which copy a code's flag selects is
// decided by the inspection of the start-up sequence, which is still to come;
// until it runs every flag is clear, so the downloaded copy is tried first and
// the built-in copy when that fails.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/data/ResourceNames.h"

namespace engine {
class AssetBundle;
}

namespace game {

class AssetBundleManager {
 public:
  static constexpr int kBundleCount = ResourceNames::kBundleCount;

  static AssetBundleManager& Instance();

  // <persistentDataPath>/downloads/<name> and <dataPath>/bundles/<name>. An
  // empty name gives the folder; a downloaded name that is not a safe file
  // name (IsSafePathComponent) gives the empty path, with a logged error.
  static std::string GetDownloadedBundlePath(std::string_view fileName);
  static std::string GetBuiltInBundlePath(std::string_view fileName);
  // The bundle at that path, or nullptr; a failure reports nothing.
  static std::shared_ptr<engine::AssetBundle> TryOpenBundle(const std::string& path);

  // The open bundle of a code, opened on first use; nullptr when no copy
  // opens or the code is outside 0..22.
  std::shared_ptr<engine::AssetBundle> GetBundle(int32_t code);
  // Unloads an open bundle (destroying what was loaded from it when
  // unloadObjects is set) and forgets it; false when it was not open.
  bool UnloadBundle(int32_t code, bool unloadObjects);
  void UnloadAll(bool unloadObjects);

  bool IsOpen(int32_t code) const { return opened_.count(code) != 0; }

  // Unloads everything (keeping loaded objects) and drops the instance.
  static void ResetForTesting();

 private:
  AssetBundleManager();

  std::map<int32_t, std::shared_ptr<engine::AssetBundle>> opened_;
  std::array<bool, kBundleCount> useBuiltInCopy_{};
};

}  // namespace game
