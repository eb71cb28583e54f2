#pragma once
// A looping sound that tells a level (0 to 100) by its volume, shown with
// an indicator prefab made on first need.

#include <cstdint>
#include <string_view>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class LoopSoundIndicator : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kSoundChildName = "loop_sound";
  static constexpr std::string_view kIndicatorPrefab = "Effects/loop_indicator";

  void Start() override;
  // Level clamped to 0..100; the sound plays at 0.02 + level x 0.0008 while
  // shown and sound is on, and stops otherwise.
  void Show(bool show, int32_t level);
  void ForgetInstance() { PrefabInstance.Reset(); }

  int32_t IndicatorLevel = 30;
  engine::Ref<engine::GameObject> PrefabInstance;
  engine::Ref<engine::GameObject> SoundChild;
  float VolumeBase = 0.02f;
  float VolumeStep = 0.0008f;
};

}  // namespace game
