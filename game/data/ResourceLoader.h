#pragma once
// The one place the game loads its art through: a bundle code names the
// bundle and fixes the asset type asked for, so callers pass a code and a bare
// asset name. On top of that, one small loader per icon category: each forms
// the asset name of its category (prefixes, suffixes, the high-resolution
// variant, the avatar table) and loads it as a texture from the icon bundle.
// It also unloads the asset-heavy bundles, at most once every 15 minutes.
//
// Bundle codes and the type asked when the caller names none:
//   1, 2, 18, 21 texture; 5-12, 16, 17, 22 prefab (GameObject);
//   13, 14, 19 audio clip; 15 material; any other code: any asset.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Object;
class Texture;
}  // namespace engine

namespace game {

enum class AssetType { Any, Texture, GameObject, AudioClip, Material, TextAsset };

// What a load gives: an asset (shared with the bundle's cache) or a prefab's
// template (owned by the runtime); both empty when nothing loaded.
struct LoadedResource {
  std::shared_ptr<engine::Object> asset;
  engine::GameObject* prefab = nullptr;

  explicit operator bool() const { return asset != nullptr || prefab != nullptr; }
  template <class T>
  std::shared_ptr<T> As() const {
    return std::dynamic_pointer_cast<T>(asset);
  }
};

class ResourceLoader {
 public:
  static constexpr float kUnloadInterval = 900.0f;

  // The calling thread's own, as the bundles it loads from.
  static ResourceLoader& Instance();

  // Whether the interface runs on a high-resolution screen, as the kit's root
  // tells the loader when it sets its screen up (and off again when it goes);
  // the icon loaders then pick the high-resolution variants.
  static void SetHighResolution(bool on);
  static bool highResolution();

  // The asset of that name in the code's bundle; empty when the bundle is
  // not available, holds no such asset, or holds it as another type.
  LoadedResource Load(int32_t code, std::string_view name, std::optional<AssetType> type = std::nullopt);
  // folder + name from the engine's resources (fromBundle false), or the bare
  // name from the icon bundle (true: the folder is not used). Only a live texture.
  std::shared_ptr<engine::Texture> GetIcon(std::string_view folder, std::string_view name, bool fromBundle);

  // Called before each layout or scene rebuild; holds nothing to release.
  void ReleaseAll() {}
  // With 900 s passed since the last pass (or since the loader was made):
  // unloads, with their objects, bundles 1, 2, 4-12, 22, 15, 16, 17, 21.
  void UnloadIdleBundles();

  // Icon loaders, by category slot.
  std::shared_ptr<engine::Texture> LoadCategory0Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadPictureIcon(std::string_view name);    // 1
  std::shared_ptr<engine::Texture> LoadCategory2Icon(std::string_view name);  // high-resolution rule
  std::shared_ptr<engine::Texture> LoadCategory3Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory4Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory5Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory5HighResIcon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory5ScaledIcon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory6Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory7Icon(std::string_view name);  // high-resolution rule
  std::shared_ptr<engine::Texture> LoadCategory8Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory9Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory10SuffixedIcon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory12Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory13Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory14Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory15Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory16Icon(std::string_view name);
  // Avatar id text (empty or the placeholder: the default avatar) through
  // the avatar table's image name, with the size suffix unless plainName.
  // An id that is not a number or has no row gives no icon.
  std::shared_ptr<engine::Texture> LoadAvatarIcon(std::string_view avatarId, bool plainName);  // 17
  std::shared_ptr<engine::Texture> LoadCategory18Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory19Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory20SuffixedIcon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory21Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadPrefixedIcon(std::string_view name);  // 22, emblem prefix
  std::shared_ptr<engine::Texture> LoadCategory22Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory23PrefixedIcon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory24Icon(std::string_view name);
  // A name starting with the commander prefix loads from slot 5 without
  // its first five characters; any other from slot 25 unchanged.
  std::shared_ptr<engine::Texture> LoadCategory25Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory27Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadNumberedIcon(int32_t number);        // 28
  std::shared_ptr<engine::Texture> LoadSecondNumberedIcon(int32_t number);  // 28
  // A board side's icon, side 1 to 6.
  std::shared_ptr<engine::Texture> LoadSideIcon(int32_t side);  // 22
  std::shared_ptr<engine::Texture> LoadCategory29Icon(std::string_view name);
  std::shared_ptr<engine::Texture> LoadCategory30Icon(std::string_view name);

  // Tries slots 13, 3, 8, 9, 21, 14, 7 and 2 (the last two with their
  // high-resolution rule) and gives the first icon found.
  std::shared_ptr<engine::Texture> FindIconInAnyFolder(std::string_view name);

  // name + the scaled suffix (high-resolution or normal by the kit flag)
  // from bundle 3; only a texture.
  std::shared_ptr<engine::Texture> LoadScaledPrefab(std::string_view name);
  // "folder/name": the part after the first '/' as a texture from bundle 1;
  // a text without '/' gives nothing.
  std::shared_ptr<engine::Texture> LoadIconByPath(std::string_view path);
  std::shared_ptr<engine::Texture> LoadBundle18Texture(std::string_view name);
  std::shared_ptr<engine::Object> LoadMusicClip(std::string_view name);
  // Unloads bundle 12, keeping what was loaded from it.
  void ReleaseBundle12();
  // An instance of the built-in prefab at ResourceNames::kFixedPrefabPath;
  // nullptr when it is not registered.
  engine::GameObject* InstantiateFixedPrefab();
  // A new skill-cast marker from its prefab at ResourceNames::kSkillMarkerPrefab;
  // nullptr when it is not registered.
  engine::GameObject* SpawnSkillMarker();

  // The folder text of an icon slot (0..30).
  static std::string_view PathSlot(int slot);

  float lastUnloadTime() const { return lastUnloadTime_; }

  static void ResetToStart();

 private:
  ResourceLoader();
  std::shared_ptr<engine::Texture> FromSlot(int slot, std::string_view name);
  std::shared_ptr<engine::Texture> FromSlotHighRes(int slot, std::string_view name);

  float lastUnloadTime_ = 0.0f;
};

}  // namespace game
