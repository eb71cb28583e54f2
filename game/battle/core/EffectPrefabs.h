#pragma once
// The effect objects buildings show on the base: the construction scaffold
// of a footprint width, the busy and boost particle effects, the
// can-upgrade marker and two collection effects. Each is a new copy of a
// prefab of a fixed path; null when the prefab is not registered.

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

class EffectPrefabs {
 public:
  // The scaffold prefabs are this prefix followed by the width (2 to 6).
  static constexpr std::string_view kScaffoldPrefix = "Effects/Scaffold";
  static constexpr int32_t kMinScaffoldWidth = 2;
  static constexpr int32_t kMaxScaffoldWidth = 6;
  static constexpr std::string_view kBusyEffect = "Effects/Busy";
  static constexpr std::string_view kBoostEffect0 = "Effects/Boost0";
  static constexpr std::string_view kBoostEffect1 = "Effects/Boost1";
  static constexpr std::string_view kUpgradeMarker = "Effects/UpgradeMarker";
  // The collection effects: of the first resource, of the other two.
  static constexpr std::string_view kFirstResourceCollectEffect = "Effects/CollectA";
  static constexpr std::string_view kOtherResourceCollectEffect = "Effects/CollectB";

  // Null for a width without a scaffold.
  static engine::GameObject* SpawnScaffold(int32_t width);
  static engine::GameObject* SpawnBusyEffect();
  // Variant 1, or 0 for any other value.
  static engine::GameObject* GetBoostEffect(int32_t variant);
  static engine::GameObject* SpawnUpgradeMarker();
  // The collection effects of the first resource (A) and of the others (B).
  static engine::GameObject* SpawnEffectA();
  static engine::GameObject* SpawnEffectB();
};

}  // namespace game
