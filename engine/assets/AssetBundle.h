#pragma once
// A resource bundle: named assets packed in one container file.
//
// File format (all integers little-endian, offsets from the file's start):
//
//   magic         4 bytes   "VKAB"
//   version       u32       1
//   entry count   u32       N
//   main length   u16       M, then M bytes: the main asset's name (UTF-8;
//                           M = 0: no main asset, else it names an entry)
//   N index entries, each:
//     name length u16, then the name (UTF-8, not empty, no NUL, unique)
//     type length u16, then the type name ("TextAsset", "Texture2D",
//                    "GameObject" for a prefab, or a registered loader's)
//     offset      u64       where the asset's bytes start
//     length      u64       how many bytes
//   asset bytes   anywhere after the index, inside the file
//
// Reading checks every length and range against the bytes that remain
// before anything is allocated or used: a bad magic or version, an entry
// count the remaining bytes cannot hold, a name or range running past the
// end, an empty, duplicate or NUL-holding name, or a main name that names no
// entry makes the whole bundle fail to load (nullptr, with an error line).
//
// Assets load through the loader of their type name (AssetLoaders). A
// prefab entry holds the path of a registered prefab (Prefabs); loading it
// gives a template the bundle keeps. Loading the same entry twice gives the
// same object while it is alive. Unload(true) destroys every object loaded
// from the bundle (handles to them test false, instances made from its
// prefabs stay); Unload(false) leaves them alive. Either way the bundle
// itself is unloaded and destroyed.
//
// A bundle file can be loaded once at a time (keyed by its canonical path):
// loading it again while it is loaded fails with an error line, as the
// engine refused a second copy of a loaded bundle.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class AssetBundle : public Object {
 public:
  static constexpr std::string_view kMagic = "VKAB";
  static constexpr uint32_t kVersion = 1;

  ~AssetBundle() override;

  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes);

  // The main asset's name ("" when the bundle has none).
  const std::string& mainAssetName() const { return mainAsset_; }
  // The main asset loaded (nullptr when there is none or it is a prefab).
  std::shared_ptr<Object> mainAsset();

  bool Contains(std::string_view name) const;
  // Entry names in index order.
  std::vector<std::string> GetAllAssetNames() const;
  // The type name of an entry ("" when there is none).
  std::string GetAssetTypeName(std::string_view name) const;

  // An asset by name (nullptr when missing, unreadable, or a prefab: load
  // prefabs with LoadAsset<GameObject>).
  std::shared_ptr<Object> LoadAsset(std::string_view name);
  // Only when the entry's type name is `typeName`.
  std::shared_ptr<Object> LoadAsset(std::string_view name, std::string_view typeName);
  template <class T>
  LoadedAsset<T> LoadAsset(std::string_view name) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return LoadPrefab(name);
    } else {
      return std::dynamic_pointer_cast<T>(LoadAsset(name));
    }
  }
  // Every asset that loads, in index order (prefabs left out).
  std::vector<std::shared_ptr<Object>> LoadAllAssets();
  template <class T>
  std::vector<LoadedAsset<T>> LoadAllAssets() {
    std::vector<LoadedAsset<T>> out;
    for (const Entry& entry : entries_) {
      if (auto asset = LoadAsset<T>(entry.name)) out.push_back(std::move(asset));
    }
    return out;
  }

  void Unload(bool unloadAllLoadedObjects);
  bool unloaded() const { return unloaded_; }

 protected:
  // Destroying the bundle unloads it, keeping its objects.
  void DestroyNow() override;

 private:
  struct Entry {
    std::string name;
    std::string type;
    uint64_t offset = 0;
    uint64_t length = 0;
  };

  AssetBundle() = default;
  static std::shared_ptr<AssetBundle> Parse(std::string bytes, std::string name, std::string key);
  GameObject* LoadPrefab(std::string_view name);
  const Entry* FindEntry(std::string_view name) const;
  void Release();

  std::string data_;
  std::string key_;  // canonical path of a bundle loaded from a file
  std::string mainAsset_;
  std::vector<Entry> entries_;
  std::map<std::string, size_t, std::less<>> byName_;
  std::map<std::string, std::weak_ptr<Object>, std::less<>> loaded_;
  std::map<std::string, Ref<GameObject>, std::less<>> prefabs_;
  bool unloaded_ = false;
};

}  // namespace engine
