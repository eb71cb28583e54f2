#pragma once
// The loaders that turn bytes into assets, one per asset type. Resources use
// them by file extension, resource bundles by the type name in their index.
//
// Built in: TextAsset (type name "TextAsset", every file no other loader
// claims) and Texture2D ("Texture2D", ".png"). Another media type adds its
// own loader with one call, e.g. from AudioClip.cpp:
//
//   AssetLoaders::Register<AudioClip>("AudioClip", {".wav"},
//       [](const std::string& name, const std::string& bytes) { return AudioClip::FromWav(name, bytes); });
//
// A loader returns nullptr for bytes it cannot read. Registering a type name
// again replaces its loader; an extension listed by several loaders goes to
// the one registered last. Extensions are compared ignoring ASCII case.
//
// Prefabs are not loaded from bytes: they are builders (engine/assets/Prefabs.h),
// and the loaded form of a prefab is its template GameObject, a scene object
// owned by the runtime. So loading a T gives a LoadedAsset<T>: a
// std::shared_ptr<T> for assets, a GameObject* for prefabs.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

class GameObject;

template <class T>
using LoadedAsset = std::conditional_t<std::is_same_v<T, GameObject>, GameObject*, std::shared_ptr<T>>;

struct AssetLoader {
  using LoadFunction = std::function<std::shared_ptr<Object>(const std::string& name, const std::string& bytes)>;
  std::string typeName;
  std::vector<std::string> extensions;  // with the dot, lower case; empty: any file
  LoadFunction load;
};

class AssetLoaders {
 public:
  // The type name of a prefab entry in a resource bundle.
  static constexpr std::string_view kPrefabTypeName = "GameObject";

  template <class T, class F>
  static void Register(std::string typeName, std::vector<std::string> extensions, F load) {
    static_assert(std::is_base_of_v<Object, T>, "an asset type derives from engine::Object");
    RegisterLoader({std::move(typeName), std::move(extensions),
                    [load = std::move(load)](const std::string& name, const std::string& bytes) -> std::shared_ptr<Object> {
                      std::shared_ptr<T> asset = load(name, bytes);
                      return asset;
                    }});
  }
  static void RegisterLoader(AssetLoader loader);
  // Removes a registered loader (a test's own); the built-in type names stay.
  static void Unregister(std::string_view typeName);

  // nullptr when no loader has that type name.
  static std::shared_ptr<const AssetLoader> ForTypeName(std::string_view typeName);
  // The loader of a file extension (".png"); the any-file loader when no
  // loader lists it.
  static std::shared_ptr<const AssetLoader> ForExtension(std::string_view extension);

  // Runs the loader; nullptr when it throws or returns nothing. The asset
  // is named `name`.
  static std::shared_ptr<Object> Load(const AssetLoader& loader, const std::string& name, const std::string& bytes);
};

}  // namespace engine
