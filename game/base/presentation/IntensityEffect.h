#pragma once
// The first environment effect of the main scene: an effect object whose
// strength is an intensity 0..100, made from a prefab on first use, and a
// looping ambient sound whose volume grows with the intensity. The scene's
// effect mode switch turns it on and off.

#include <cstdint>
#include <string_view>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class IntensityEffect : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kEffectPrefab = "Effects/environment_intensity";

  int32_t intensity = 0;                       // 0..100
  engine::Ref<engine::GameObject> effectObject;  // made on the first switch on
  engine::Ref<engine::GameObject> soundObject;   // set on the scene object; carries the sound
  float baseVolume = 0.0f;
  float volumeStep = 0.0f;  // per point of intensity

  // Stores the intensity (clamped to 0..100), makes the effect object on
  // the first switch on, shows or hides it, then switches the sound.
  void Switch(bool on, int32_t value);
  // Shows or hides the sound object; plays it at base volume + intensity x
  // step while on and the settings' sound is on, else stops it.
  void SwitchSound(bool on);

 private:
  engine::AudioSource* Source() const;
};

}  // namespace game
