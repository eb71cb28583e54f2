/*
 * Switches an effect object and an ambient sound together from one on/off call with a strength.
 * Switch stores the strength first, because SwitchSound derives the volume from it.
 */
#include "game/base/presentation/IntensityEffect.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "game/platform/ClientSettings.h"
#include "game/core/DebugLog.h"

namespace game {

engine::AudioSource* IntensityEffect::Source() const {
  return soundObject ? soundObject->GetComponent<engine::AudioSource>() : nullptr;
}

void IntensityEffect::Switch(bool on, int32_t value) {
  intensity = std::clamp(value, 0, 100);
  if (on && !effectObject) {
    const engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kEffectPrefab);
    if (prefab == nullptr) {
      // A missing prefab is only logged: the sound is still switched, and the load is tried again
      // at the next switch on.
      DebugLog::Log("IntensityEffect: no effect prefab");
    } else {
      effectObject = engine::Instantiate(prefab, transform());
    }
  }
  if (effectObject) effectObject->SetActive(on);
  SwitchSound(on);
}

void IntensityEffect::SwitchSound(bool on) {
  if (soundObject) soundObject->SetActive(on);
  engine::AudioSource* source = Source();
  if (source == nullptr) return;
  if (on && ClientSettings::Instance().IsSoundOn()) {
    source->Play();
    // With base 0.1 and step 0.008, intensity 50 gives a volume of 0.5.
    source->SetVolume(baseVolume + static_cast<float>(intensity) * volumeStep);
  } else {
    source->Stop();
  }
}

}  // namespace game
