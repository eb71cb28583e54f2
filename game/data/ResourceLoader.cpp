/*
 * Turns a bundle code and an asset name into a texture, prefab or other asset. Load gets the
 * bundle from AssetBundleManager, picks the type to ask for and fills one side of LoadedResource.
 * The icon loaders shape the name, then go through FromSlot and GetIcon to bundle 2, and
 * LiveTexture drops whatever is not a live texture. The loader is per thread, while the
 * high-resolution flag is one for the whole process and outlasts ResetToStart. UnloadIdleBundles
 * runs only when called.
 */
#include "game/data/ResourceLoader.h"

#include <array>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/media/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/core/ClientSession.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/rows/AvatarRow.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"

namespace game {
namespace {

bool& HighResolutionFlag() {
  static bool on = false;
  return on;
}

// High-resolution variants while the kit root runs on a high-resolution screen.
bool HighResolutionAssets() { return HighResolutionFlag(); }

// One per thread, with the thread's bundles.
std::unique_ptr<ResourceLoader>& instance() {
  thread_local std::unique_ptr<ResourceLoader> loader;
  return loader;
}

// Used only when the caller of Load names no type. Codes without a case, such as 0, 3, 4 and 20,
// give Any, and Load then takes whatever the bundle holds under the name.
AssetType TypeForCode(int32_t code) {
  switch (code) {
    case 1: case 2: case 18: case 21:
      return AssetType::Texture;
    case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 16: case 17: case 22:
      return AssetType::GameObject;
    case 13: case 14: case 19:
      return AssetType::AudioClip;
    case 15:
      return AssetType::Material;
    default:
      return AssetType::Any;
  }
}

// Load passes these on as text, so they must match the type names the bundle knows. Any has none;
// Load handles it before it gets here.
std::string_view TypeName(AssetType type) {
  switch (type) {
    case AssetType::Texture: return "Texture2D";
    case AssetType::GameObject: return engine::AssetLoaders::kPrefabTypeName;
    case AssetType::AudioClip: return "AudioClip";
    case AssetType::Material: return "Material";
    case AssetType::TextAsset: return "TextAsset";
    case AssetType::Any: break;
  }
  return {};
}

// Gives null for a null asset, for an asset of another class and for a texture that is no longer
// alive, so callers test one pointer.
std::shared_ptr<engine::Texture> LiveTexture(const std::shared_ptr<engine::Object>& asset) {
  auto texture = std::dynamic_pointer_cast<engine::Texture>(asset);
  return texture && texture->alive() ? texture : nullptr;
}

std::string Joined(std::string_view a, std::string_view b) { return std::string(a).append(b); }

// Bundles the periodic pass unloads, in this order; 0, 3, 13, 14, 18, 19 and 20 stay.
constexpr std::array<int32_t, 16> kIdleBundles = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 22, 15, 16, 17, 21};

}  // namespace

ResourceLoader& ResourceLoader::Instance() {
  if (!instance()) instance().reset(new ResourceLoader());
  return *instance();
}

// Starting from the current time, not 0, gives a loader made late in the run a full interval
// before its first pass.
ResourceLoader::ResourceLoader() : lastUnloadTime_(engine::Time::time()) {}

// Drops only the calling thread's loader. The next Instance call makes a new one, and its 900
// seconds start from that moment.
void ResourceLoader::ResetToStart() { instance().reset(); }

void ResourceLoader::SetHighResolution(bool on) { HighResolutionFlag() = on; }
bool ResourceLoader::highResolution() { return HighResolutionFlag(); }

std::string_view ResourceLoader::PathSlot(int slot) {
  if (slot < 0 || slot >= ResourceNames::kIconSlotCount) return {};
  return ResourceNames::kIconFolders[static_cast<size_t>(slot)];
}

// The caller's type wins over the one the code implies: Load(2, name) asks for a texture, Load(2,
// name, AssetType::TextAsset) for a text. At most one of asset and prefab is filled.
LoadedResource ResourceLoader::Load(int32_t code, std::string_view name, std::optional<AssetType> type) {
  std::shared_ptr<engine::AssetBundle> bundle = AssetBundleManager::Instance().GetBundle(code);
  if (!bundle) return {};
  const AssetType wanted = type.value_or(TypeForCode(code));
  LoadedResource result;
  // Prefabs need their own call, since the result is a raw template pointer and not a shared
  // asset. With Any the bundle is first asked for the stored type name, so a prefab in bundle 3
  // ends up in prefab and not in asset.
  if (wanted == AssetType::GameObject ||
      (wanted == AssetType::Any && bundle->GetAssetTypeName(name) == engine::AssetLoaders::kPrefabTypeName)) {
    result.prefab = bundle->LoadAsset<engine::GameObject>(name);
  } else if (wanted == AssetType::Any) {
    result.asset = bundle->LoadAsset(name);
  } else {
    result.asset = bundle->LoadAsset(name, TypeName(wanted));
  }
  return result;
}

std::shared_ptr<engine::Texture> ResourceLoader::GetIcon(std::string_view folder, std::string_view name,
                                                         bool fromBundle) {
  if (fromBundle) return LiveTexture(Load(2, name).asset);
  const std::string path = Joined(folder, name);
  return LiveTexture(engine::Resources::Load<engine::Texture>(path));
}

void ResourceLoader::UnloadIdleBundles() {
  const float now = engine::Time::time();
  // A loader made at time 0 does nothing at 100 s and runs a pass at exactly 900 s, as only less
  // than the interval is turned away.
  if (now - lastUnloadTime_ < kUnloadInterval) return;
  // Moved only when a pass runs. Setting it on every call would put the pass off for as long as
  // calls come more often than the interval.
  lastUnloadTime_ = now;
  AssetBundleManager& bundles = AssetBundleManager::Instance();
  // With true the loaded objects go too: a texture a caller still holds stops being alive and must
  // be loaded again.
  for (int32_t code : kIdleBundles) bundles.UnloadBundle(code, true);
}

// The slot settles only the folder text, which GetIcon ignores for bundle icons. Two slots asked
// for the same name therefore look up the same entry in bundle 2, and the name alone must tell
// icons apart.
std::shared_ptr<engine::Texture> ResourceLoader::FromSlot(int slot, std::string_view name) {
  return GetIcon(PathSlot(slot), name, true);
}

// With the flag on, only the suffixed name is tried. A name without a high-resolution variant
// gives null; there is no second try with the plain name.
std::shared_ptr<engine::Texture> ResourceLoader::FromSlotHighRes(int slot, std::string_view name) {
  if (!HighResolutionAssets()) return FromSlot(slot, name);
  return FromSlot(slot, Joined(name, ResourceNames::kIconHighResSuffix));
}

std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory0Icon(std::string_view name) { return FromSlot(0, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadPictureIcon(std::string_view name) { return FromSlot(1, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory2Icon(std::string_view name) {
  return FromSlotHighRes(2, name);
}
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory3Icon(std::string_view name) { return FromSlot(3, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory4Icon(std::string_view name) { return FromSlot(4, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory5Icon(std::string_view name) { return FromSlot(5, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory5HighResIcon(std::string_view name) {
  return FromSlot(5, Joined(name, ResourceNames::kScaledHighResSuffix));
}
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory5ScaledIcon(std::string_view name) {
  return FromSlot(5, Joined(name, HighResolutionAssets() ? ResourceNames::kScaledHighResSuffix
                                                                   : ResourceNames::kScaledNormalSuffix));
}
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory6Icon(std::string_view name) { return FromSlot(6, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory7Icon(std::string_view name) {
  return FromSlotHighRes(7, name);
}
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory8Icon(std::string_view name) { return FromSlot(8, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory9Icon(std::string_view name) { return FromSlot(9, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory10SuffixedIcon(std::string_view name) {
  return FromSlot(10, Joined(name, ResourceNames::kSmallIconSuffix));
}
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory12Icon(std::string_view name) { return FromSlot(12, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory13Icon(std::string_view name) { return FromSlot(13, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory14Icon(std::string_view name) { return FromSlot(14, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory15Icon(std::string_view name) { return FromSlot(15, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory16Icon(std::string_view name) { return FromSlot(16, name); }

std::shared_ptr<engine::Texture> ResourceLoader::LoadAvatarIcon(std::string_view avatarId, bool plainName) {
  // Swapped before parsing, so that both cases go through the avatar table like any other id.
  if (avatarId.empty() || avatarId == ResourceNames::kAvatarPlaceholderId) avatarId = ResourceNames::kDefaultAvatarId;
  int32_t id = 0;
  if (!engine::TryParseInt32(avatarId, id)) return nullptr;
  std::shared_ptr<const AvatarRow> row = GameDataRegistry::Instance().GetAvatarRow(id);
  if (!row) return nullptr;
  // For the image name face2 this loads face2 with plainName and face2_m without it.
  return FromSlot(17, plainName ? row->imageName : Joined(row->imageName, ResourceNames::kAvatarSizeSuffix));
}

std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory18Icon(std::string_view name) { return FromSlot(18, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory19Icon(std::string_view name) { return FromSlot(19, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory20SuffixedIcon(std::string_view name) {
  return FromSlot(20, Joined(name, ResourceNames::kSmallIconSuffix));
}
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory21Icon(std::string_view name) { return FromSlot(21, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadPrefixedIcon(std::string_view name) {
  return FromSlot(22, Joined(ResourceNames::kEmblemPrefix, name));
}
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory22Icon(std::string_view name) { return FromSlot(22, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory23PrefixedIcon(std::string_view name) {
  return FromSlot(23, Joined(ResourceNames::kTrackPrefix, name));
}
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory24Icon(std::string_view name) { return FromSlot(24, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory25Icon(std::string_view name) {
  // cmdr_hero loads hero from slot 5; cmdr alone lacks the full prefix and goes to slot 25 as it
  // is.
  if (name.starts_with(ResourceNames::kCommanderIconPrefix)) {
    return FromSlot(5, name.substr(ResourceNames::kCommanderIconPrefix.size()));
  }
  return FromSlot(25, name);
}
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory27Icon(std::string_view name) { return FromSlot(27, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadNumberedIcon(int32_t number) {
  return FromSlot(28, Joined(ResourceNames::kNumberedPrefix, std::to_string(number)));
}
std::shared_ptr<engine::Texture> ResourceLoader::LoadSecondNumberedIcon(int32_t number) {
  return FromSlot(28, Joined(ResourceNames::kSecondNumberedPrefix, std::to_string(number)));
}
std::shared_ptr<engine::Texture> ResourceLoader::LoadSideIcon(int32_t side) {
  return FromSlot(22, Joined(ResourceNames::kSideIconPrefix, std::to_string(side)));
}
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory29Icon(std::string_view name) { return FromSlot(29, name); }
std::shared_ptr<engine::Texture> ResourceLoader::LoadCategory30Icon(std::string_view name) { return FromSlot(30, name); }

std::shared_ptr<engine::Texture> ResourceLoader::FindIconInAnyFolder(std::string_view name) {
  // The first hit wins, so a plain name comes before a high-resolution one. With the flag on and
  // only gem@2x in the bundle, gem misses in this loop and is found by the calls after it, which
  // add the suffix.
  for (int slot : {13, 3, 8, 9, 21, 14}) {
    if (auto icon = FromSlot(slot, name)) return icon;
  }
  if (auto icon = LoadCategory7Icon(name)) return icon;
  return LoadCategory2Icon(name);
}

// Code 3 implies no type, so a prefab of this name lands in the prefab side of the result and the
// returned texture is null.
std::shared_ptr<engine::Texture> ResourceLoader::LoadScaledPrefab(std::string_view name) {
  const std::string_view suffix =
      HighResolutionAssets() ? ResourceNames::kScaledHighResSuffix : ResourceNames::kScaledNormalSuffix;
  return LiveTexture(Load(3, Joined(name, suffix)).asset);
}

std::shared_ptr<engine::Texture> ResourceLoader::LoadIconByPath(std::string_view path) {
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos) return nullptr;
  std::string_view name = path.substr(slash + 1);
  // Cuts at a second slash: a/b/c gives b. Without one, find returns npos and the whole rest is
  // kept.
  name = name.substr(0, name.find('/'));
  return LiveTexture(Load(1, name, AssetType::Texture).asset);
}

std::shared_ptr<engine::Texture> ResourceLoader::LoadBundle18Texture(std::string_view name) {
  return LiveTexture(Load(18, name).asset);
}

std::shared_ptr<engine::Object> ResourceLoader::LoadMusicClip(std::string_view name) { return Load(19, name).asset; }

// With false the bundle closes but its loaded objects stay alive, unlike in the idle pass, which
// also covers bundle 12.
void ResourceLoader::ReleaseBundle12() { AssetBundleManager::Instance().UnloadBundle(12, false); }

engine::GameObject* ResourceLoader::InstantiateFixedPrefab() {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(ResourceNames::kFixedPrefabPath);
  if (!prefab) return nullptr;
  return engine::Instantiate(prefab);
}

engine::GameObject* ResourceLoader::SpawnSkillMarker() {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(ResourceNames::kSkillMarkerPrefab);
  return prefab != nullptr ? engine::Instantiate(prefab) : nullptr;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::ResourceLoader, &ResourceLoader::ResetToStart);
}  // namespace

}  // namespace game
