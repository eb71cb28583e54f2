#pragma once
// Creates scene objects from prefabs of the resource bundles, loads a few
// plain assets by bundle code and name, caches audio clips by name and
// hands out pooled objects. Some spawns are remembered in eight lists
// (1 to 8) that ClearAll empties when a scene is torn down (the client
// clears the battle's registries of them first); the lists only hold
// references and never destroy anything. Spawns marked "set up" give the
// copy's renderers their mesh combining member (RendererSetup) with both
// settings at 1.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
class Material;
class Texture;
}  // namespace engine

namespace game {

class PrefabSpawner {
 public:
  static constexpr int32_t kModelBundle = 16;
  static constexpr int32_t kEffectBundle = 17;
  static constexpr int32_t kListCount = 8;

  using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

  // Untracked; none when the bundle or the prefab is missing.
  static engine::GameObject* SpawnBundle5(std::string_view name);  // set up
  static engine::GameObject* SpawnBundle6(std::string_view name);  // set up
  static engine::GameObject* SpawnBundle7(std::string_view name);  // set up
  static engine::GameObject* SpawnBundle8(std::string_view name);  // set up
  static engine::GameObject* SpawnCategory9(std::string_view name);
  static engine::GameObject* SpawnBundle10(std::string_view name);
  static engine::GameObject* SpawnBundle11(std::string_view name);
  static engine::GameObject* SpawnModel(std::string_view name);
  static engine::GameObject* SpawnBundle17(std::string_view name);

  // From the effect bundle into a list (bundle 5 for SpawnBundle5IntoList6).
  static engine::GameObject* SpawnIntoList1(std::string_view name);  // set up
  static engine::GameObject* SpawnEffectA(std::string_view name);    // list 2, set up
  static engine::GameObject* SpawnEffectAAt(std::string_view name, const engine::Vector3& position,
                                            const engine::Quaternion& rotation);  // list 2, set up
  // List 3 (BattleUnit::SpawnEffectWithValue gives the copy's battle unit
  // a level).
  static engine::GameObject* SpawnIntoList3(std::string_view name);
  static engine::GameObject* SpawnIntoList3At(std::string_view name, const engine::Vector3& position,
                                              const engine::Quaternion& rotation);
  static engine::GameObject* SpawnEffectB(std::string_view name);           // list 4
  static engine::GameObject* SpawnIntoList5(std::string_view name);         // set up
  static engine::GameObject* SpawnIntoList6(std::string_view name);         // set up
  static engine::GameObject* SpawnBundle5IntoList6(std::string_view name);  // set up; logs a missing prefab
  static engine::GameObject* SpawnEffectC(std::string_view name);           // list 7, set up
  static engine::GameObject* SpawnIntoList8(std::string_view name);         // set up

  // Clips of bundles 13 and 14 share one cache by name.
  static std::shared_ptr<engine::AudioClip> GetBundle13Clip(std::string_view name);
  static std::shared_ptr<engine::AudioClip> GetSoundPrefab(std::string_view name);
  static std::shared_ptr<engine::Material> LoadMaterial(std::string_view name);
  static std::shared_ptr<engine::Texture> LoadModelTexture(std::string_view name);
  // An empty name is logged and loads nothing.
  static std::shared_ptr<engine::Texture> LoadTexture(std::string_view name);

  static engine::GameObject* GetPooled(std::string_view name);

  // The placed-unit marks: spawned from the effect bundle and kept in a list
  // of their own, which the collection of the marks reads and empties.
  static engine::GameObject* SpawnPlacedUnit(std::string_view name);
  static const ObjectList& PlacedUnitList();
  static void ClearPlacedUnitList();

  // List 1 to 8; an empty list for another number.
  static const ObjectList& SpawnedList(int32_t list);
  static const ObjectList& SpawnedList3() { return SpawnedList(3); }
  // Forgets list 1 to 8 (destroys nothing); another number is ignored.
  static void ClearSpawnedList(int32_t list);
  // The object leaves list 1 to 8 (its first entry there); nothing else.
  static void RemoveFromList(int32_t list, const engine::GameObject* object);

  // Empties the clip cache and the lists, then the object pool.
  static void ClearAll();

  static void ResetToStart();
};

}  // namespace game
