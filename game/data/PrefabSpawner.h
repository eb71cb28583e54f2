#pragma once
// Creates scene objects from prefabs of the resource bundles. So far the two
// spawns the client models use: a model of the model bundle (16), and an
// effect of the effect bundle (17), which is also kept in spawned list 3.
// The lists only hold references; they never destroy anything.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class PrefabSpawner {
 public:
  static constexpr int32_t kModelBundle = 16;
  static constexpr int32_t kEffectBundle = 17;

  // A copy of the named prefab; none when the bundle or the prefab is missing.
  static engine::GameObject* SpawnModel(std::string_view name);
  // The same from the effect bundle, appended to spawned list 3. (The value
  // goes to the effect's view component, which the battle views own.)
  static engine::GameObject* SpawnEffectWithValue(std::string_view name, int32_t value = 0);

  static const std::vector<engine::Ref<engine::GameObject>>& SpawnedList3();

  static void ResetForTesting();
};

}  // namespace game
