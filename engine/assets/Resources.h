#pragma once
// Resources: assets in files below a resource root folder, and prefabs.
//
// A resource path names a file below the root without its extension, with
// '/' between folders: "Tables/units" finds "<root>/Tables/units.bytes",
// "units.txt", "units.json", "units.png"... Lookup order: the files named
// "units.<ext>" (one extension, no further dot) in byte order of the
// extension, so ".bytes" < ".json" < ".png" < ".txt" < ".xml". Load<T> gives
// the first of them that loads as a T (or a subclass); a wrong type gives
// nullptr. What a file loads as is decided by its extension through the
// loader registry (engine/assets/AssetLoaders.h): ".png" is a Texture2D,
// any extension no loader claims is a TextAsset. Names are matched exactly
// (case-sensitive file system).
//
// Load<GameObject>(path) gives the template of the prefab registered under
// that path (engine/assets/Prefabs.h); files are never prefabs. Load<T>
// gives a LoadedAsset<T>: a std::shared_ptr<T>, or a GameObject* for prefabs.
//
// Loaded assets are cached by file: loading the same path again gives the
// same object while the cache holds it, which it does until
// UnloadUnusedAssets drops (and destroys) the assets nobody else holds, or
// the root changes. The resource root is read-only content: each folder is
// listed once and the listing kept until SetRoot or ResetToStart. Each
// thread has its own root, cache and listings (a thread that runs a battle
// of its own starts at the default root).
//
// Paths come from data and are checked: no absolute path, no "..", no
// backslash, no NUL, no empty folder name. A refused path logs an error and
// loads nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/ResourceRequest.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/SceneManager.h"

namespace engine {

class Resources {
 public:
  // Empty restores the default, Application::dataPath() + "/Resources".
  // Empties the cache (without destroying what others still hold).
  static void SetRoot(std::string dir);
  static std::string root();

  template <class T>
  static LoadedAsset<T> Load(std::string_view path) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return LoadPrefab(path);
    } else {
      static_assert(std::is_base_of_v<Object, T>, "Resources load engine objects");
      static_assert(!std::is_base_of_v<GameObject, T> && !std::is_base_of_v<Component, T>,
                    "prefabs load as GameObject");
      return std::static_pointer_cast<T>(LoadFile(path, &IsA<T>));
    }
  }

  // Everything directly in the folder ("" for the root) that loads as a T,
  // in byte order of the file names (of the prefab paths for GameObject).
  // Files without an extension and hidden files (a leading '.') are skipped.
  template <class T>
  static std::vector<LoadedAsset<T>> LoadAll(std::string_view folder) {
    std::vector<LoadedAsset<T>> out;
    if constexpr (std::is_same_v<T, GameObject>) {
      out = LoadPrefabFolder(folder);
    } else {
      for (auto& asset : LoadFolder(folder, &IsA<T>)) out.push_back(std::static_pointer_cast<T>(asset));
    }
    return out;
  }

  // The load happens at the start of the next frame (a FramePump). With
  // T = Object a path with a registered prefab gives its template and any
  // other gives the first file in lookup order; with T = GameObject only
  // prefabs count, with another T only files loading as a T.
  template <class T = Object>
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
    return QueueLoad(std::string(path), [](const std::string& p, ResourceRequest& request) {
      if constexpr (std::is_same_v<T, Object>) {
        if (GameObject* prefab = LoadPrefab(p, false)) return request.Complete(nullptr, prefab);
        request.Complete(LoadFile(p, &IsA<Object>), nullptr);
      } else if constexpr (std::is_same_v<T, GameObject>) {
        request.Complete(nullptr, LoadPrefab(p));
      } else {
        request.Complete(Load<T>(p), nullptr);
      }
    });
  }

  // Drops the cached assets that nothing outside the cache holds and
  // destroys them (handles to them test false). Prefab templates stay.
  // Done at once; the operation is returned for callers that wait on it.
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

  // Number of assets the cache holds.
  static size_t cachedCount();

  // The check every resource and prefab path passes.
  static bool IsSafeResourcePath(std::string_view path);
  // The path for a log line: bytes outside printable ASCII become '?'.
  static std::string PrintablePath(std::string_view path);

  // Default root, empty cache, no pending asynchronous load.
  static void ResetToStart();

 private:
  using Accepts = bool (*)(const Object&);
  template <class T>
  static bool IsA(const Object& object) {
    // Every asset is an Object: a cast to it or a base of it cannot fail.
    if constexpr (std::is_base_of_v<T, Object>) {
      return true;
    } else {
      return dynamic_cast<const T*>(&object) != nullptr;
    }
  }

  static std::shared_ptr<Object> LoadFile(std::string_view path, Accepts accepts);
  static std::vector<std::shared_ptr<Object>> LoadFolder(std::string_view folder, Accepts accepts);
  static GameObject* LoadPrefab(std::string_view path, bool logRefusal = true);
  static std::vector<GameObject*> LoadPrefabFolder(std::string_view folder);
  static std::shared_ptr<ResourceRequest> QueueLoad(
      std::string path, std::function<void(const std::string& path, ResourceRequest& request)> load);
};

}  // namespace engine
