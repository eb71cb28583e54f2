/*
 * Loads assets by bundle code and name through ResourceLoader and hands out prefab copies, audio
 * clips, materials and textures. Nearly all prefab methods are thin calls to Spawn that differ in
 * bundle, renderer setup and the list that records the copy. The lists and the clip cache live in
 * one process-wide state, which ClearAll and ResetToStart empty to different extents. Clearing or
 * removing entries only forgets objects; nothing here destroys them.
 */
#include "game/data/PrefabSpawner.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Material.h"
#include "engine/media/Texture.h"
#include "engine/object/GameObject.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/data/RendererSetup.h"
#include "game/data/ResourceLoader.h"
#include "game/core/ObjectPool.h"

namespace game {
namespace {

constexpr int32_t kBundle5 = 5;
constexpr int32_t kClipBundle13 = 13;
constexpr int32_t kClipBundle14 = 14;
constexpr int32_t kMaterialBundle = 15;
constexpr int32_t kTextureBundle = 21;

struct SpawnerState {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  std::array<PrefabSpawner::ObjectList, PrefabSpawner::kListCount> lists;
  PrefabSpawner::ObjectList placedUnits;
};

// Built on the first call, so it is ready whatever the order in which static objects are
// initialised.
SpawnerState& State() {
  static SpawnerState state;
  return state;
}

// Gives the loaded prefab itself, not a copy; Spawn instantiates it.
engine::GameObject* LoadPrefab(int32_t code, std::string_view name) {
  return ResourceLoader::Instance().Load(code, name, AssetType::GameObject).prefab;
}

struct Pose {
  engine::Vector3 position;
  engine::Quaternion rotation;
};

// Loads, instantiates (at the pose when given), sets the renderers up and
// keeps the copy in list 1..8 (0: no list).
engine::GameObject* Spawn(int32_t code, std::string_view name, bool setUp, int32_t list = 0,
                          const Pose* pose = nullptr) {
  engine::GameObject* prefab = LoadPrefab(code, name);
  // A missing prefab gives null with nothing recorded, so callers must check the result.
  if (prefab == nullptr) return nullptr;
  engine::GameObject* copy =
      pose ? engine::Instantiate(prefab, pose->position, pose->rotation) : engine::Instantiate(prefab);
  if (copy == nullptr) return nullptr;
  if (setUp) RendererSetup::ApplyToChildren(copy, 1, 1);
  // List numbers start at 1: list 8 is stored in lists[7]. The number is not range-checked here,
  // so callers in this file must pass a valid one.
  if (list > 0) State().lists[static_cast<size_t>(list - 1)].emplace_back(copy);
  return copy;
}

// Looks clips up by name alone, whichever bundle they came from: once a clip is cached, a request
// for the same name with the other code returns it too. Clip names therefore have to be unique
// across bundles 13 and 14.
std::shared_ptr<engine::AudioClip> CachedClip(int32_t code, std::string_view name) {
  for (const auto& clip : State().clips) {
    if (clip->name() == name) return clip;
  }
  auto clip = ResourceLoader::Instance().Load(code, name, AssetType::AudioClip).As<engine::AudioClip>();
  // A failed load is not remembered, so the next request tries again.
  if (clip) State().clips.push_back(clip);
  return clip;
}

}  // namespace

// The spawners from here to SpawnBundle17 record nothing, so the caller has to keep the returned
// pointer. Bundles 5 to 8 get their renderers set up; the others in this group do not.
engine::GameObject* PrefabSpawner::SpawnBundle5(std::string_view name) { return Spawn(5, name, true); }
engine::GameObject* PrefabSpawner::SpawnBundle6(std::string_view name) { return Spawn(6, name, true); }
engine::GameObject* PrefabSpawner::SpawnBundle7(std::string_view name) { return Spawn(7, name, true); }
engine::GameObject* PrefabSpawner::SpawnBundle8(std::string_view name) { return Spawn(8, name, true); }
engine::GameObject* PrefabSpawner::SpawnCategory9(std::string_view name) { return Spawn(9, name, false); }
engine::GameObject* PrefabSpawner::SpawnBundle10(std::string_view name) { return Spawn(10, name, false); }
engine::GameObject* PrefabSpawner::SpawnBundle11(std::string_view name) { return Spawn(11, name, false); }
engine::GameObject* PrefabSpawner::SpawnModel(std::string_view name) { return Spawn(kModelBundle, name, false); }
engine::GameObject* PrefabSpawner::SpawnBundle17(std::string_view name) { return Spawn(kEffectBundle, name, false); }

// The numbered-list spawners load from the effect bundle, except SpawnBundle5IntoList6. Copies for
// lists 3 and 4 skip the renderer setup, while those for the other lists get it.
engine::GameObject* PrefabSpawner::SpawnIntoList1(std::string_view name) { return Spawn(kEffectBundle, name, true, 1); }
engine::GameObject* PrefabSpawner::SpawnEffectA(std::string_view name) { return Spawn(kEffectBundle, name, true, 2); }
engine::GameObject* PrefabSpawner::SpawnEffectAAt(std::string_view name, const engine::Vector3& position,
                                                  const engine::Quaternion& rotation) {
  // Spawn reads the pose only during the call, so a pointer to this local is enough.
  const Pose pose{position, rotation};
  return Spawn(kEffectBundle, name, true, 2, &pose);
}

engine::GameObject* PrefabSpawner::SpawnIntoList3(std::string_view name) { return Spawn(kEffectBundle, name, false, 3); }

engine::GameObject* PrefabSpawner::SpawnIntoList3At(std::string_view name, const engine::Vector3& position,
                                                    const engine::Quaternion& rotation) {
  const Pose pose{position, rotation};
  return Spawn(kEffectBundle, name, false, 3, &pose);
}

engine::GameObject* PrefabSpawner::SpawnEffectB(std::string_view name) { return Spawn(kEffectBundle, name, false, 4); }
engine::GameObject* PrefabSpawner::SpawnIntoList5(std::string_view name) { return Spawn(kEffectBundle, name, true, 5); }
engine::GameObject* PrefabSpawner::SpawnIntoList6(std::string_view name) { return Spawn(kEffectBundle, name, true, 6); }

// Shares list 6 with SpawnIntoList6, so clearing that list forgets copies from both. A failed
// spawn is logged here and still returns null.
engine::GameObject* PrefabSpawner::SpawnBundle5IntoList6(std::string_view name) {
  engine::GameObject* copy = Spawn(kBundle5, name, true, 6);
  if (copy == nullptr) DebugLog::Log("PrefabSpawner: no prefab " + std::string(name));
  return copy;
}

engine::GameObject* PrefabSpawner::SpawnEffectC(std::string_view name) { return Spawn(kEffectBundle, name, true, 7); }
engine::GameObject* PrefabSpawner::SpawnIntoList8(std::string_view name) { return Spawn(kEffectBundle, name, true, 8); }

std::shared_ptr<engine::AudioClip> PrefabSpawner::GetBundle13Clip(std::string_view name) {
  return CachedClip(kClipBundle13, name);
}

// Returns an audio clip, from the same cache as GetBundle13Clip.
std::shared_ptr<engine::AudioClip> PrefabSpawner::GetSoundPrefab(std::string_view name) {
  return CachedClip(kClipBundle14, name);
}

std::shared_ptr<engine::Material> PrefabSpawner::LoadMaterial(std::string_view name) {
  return ResourceLoader::Instance().Load(kMaterialBundle, name, AssetType::Material).As<engine::Material>();
}

// Reads from the model bundle, whereas LoadTexture reads from the texture bundle.
std::shared_ptr<engine::Texture> PrefabSpawner::LoadModelTexture(std::string_view name) {
  return ResourceLoader::Instance().Load(kModelBundle, name, AssetType::Texture).As<engine::Texture>();
}

std::shared_ptr<engine::Texture> PrefabSpawner::LoadTexture(std::string_view name) {
  // An empty name is logged and answered with null before the loader is asked.
  if (name.empty()) {
    DebugLog::Log("PrefabSpawner: a texture without a name");
    return nullptr;
  }
  return ResourceLoader::Instance().Load(kTextureBundle, name, AssetType::Texture).As<engine::Texture>();
}

// Pooled objects come from ObjectPool and are not recorded in the lists here.
engine::GameObject* PrefabSpawner::GetPooled(std::string_view name) { return ObjectPool::Instance().Get(name); }

// Returns the live list, not a copy: spawning into it or clearing it during a loop invalidates the
// iterators. A number out of range, such as 0, gives a shared empty list.
const PrefabSpawner::ObjectList& PrefabSpawner::SpawnedList(int32_t list) {
  static const ObjectList none;
  if (list < 1 || list > kListCount) return none;
  return State().lists[static_cast<size_t>(list - 1)];
}

void PrefabSpawner::ClearSpawnedList(int32_t list) {
  if (list >= 1 && list <= kListCount) State().lists[static_cast<size_t>(list - 1)].clear();
}

// Stops at the first match, which is enough because Spawn records each copy once. The order of the
// remaining entries is kept.
void PrefabSpawner::RemoveFromList(int32_t list, const engine::GameObject* object) {
  if (list < 1 || list > kListCount || object == nullptr) return;
  ObjectList& objects = State().lists[static_cast<size_t>(list - 1)];
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    if (it->Get() == object) {
      objects.erase(it);
      return;
    }
  }
}

// Empties the clip cache, the numbered lists and the object pool. The placed units are kept; they
// have their own ClearPlacedUnitList.
void PrefabSpawner::ClearAll() {
  SpawnerState& state = State();
  state.clips.clear();
  for (int32_t list : {1, 8, 2, 3, 4, 5, 7, 6}) state.lists[static_cast<size_t>(list - 1)].clear();
  ObjectPool::Instance().Clear();
}

// Unlike ClearAll, this also forgets the placed units and does not touch the object pool.
void PrefabSpawner::ResetToStart() {
  State().clips.clear();
  for (auto& list : State().lists) list.clear();
  State().placedUnits.clear();
}

// Spawned without a list number and recorded separately, so the copy does not appear in
// SpawnedList and survives ClearAll's clearing of the lists.
engine::GameObject* PrefabSpawner::SpawnPlacedUnit(std::string_view name) {
  engine::GameObject* copy = Spawn(kEffectBundle, name, false);
  if (copy != nullptr) State().placedUnits.emplace_back(copy);
  return copy;
}

const PrefabSpawner::ObjectList& PrefabSpawner::PlacedUnitList() { return State().placedUnits; }

void PrefabSpawner::ClearPlacedUnitList() { State().placedUnits.clear(); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::PrefabSpawner, &PrefabSpawner::ResetToStart);
}  // namespace

}  // namespace game
