#pragma once
// The effect and sound settings in the form the running game applies them.
// The client settings push their stored values here whenever they are
// applied; battle and presentation code reads them when it spawns an effect
// or plays a sound.

#include <cstdint>
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

class GraphicsSettings {
 public:
  static GraphicsSettings& Instance();

  // Enables or disables the registered bloom image effect, then stores the value.
  void SetEffectsEnabled(bool enabled);
  bool IsEffectsEnabled() const { return EffectsEnabled; }
  // The bloom of the current camera (registered by the effect itself).
  void SetImageEffect(engine::Behaviour* effect) { ImageEffect = effect; }

  // A change is stored and handed to the effects notifier.
  void SetEffectsOn(bool on);
  bool IsEffectsOn() const { return EffectsOn; }
  void SetEffectsLevel(int32_t level) { EffectsLevel = level; }
  bool IsEffectsLevelOn() const { return EffectsLevel > 0; }
  void SetBattleEffectsShown(bool shown) { BattleEffectsShown = shown; }
  bool IsBattleEffectsShown() const { return BattleEffectsShown; }
  void SetSound(bool on, float volume) {
    SoundOn = on;
    SoundVolume = volume;
  }
  bool IsSoundOn() const { return SoundOn; }
  float GetSoundVolume() const { return SoundVolume; }
  // The engine quality level (expensive changes applied), then the engine
  // texture limit: the client settings' texture level, which they hand in.
  void SetQualityLevel(int32_t level, int32_t textureLevel);
  // Another engine quality level; the texture limit in force is applied
  // again after it, as a quality change may reset it.
  static void ApplyQualityLevel(int32_t level);

  // The message the spawned effects (the prefab spawner's lists 3 and 4) get
  // when effects are switched; its argument is the new value negated.
  static constexpr const char* kEffectsSwitchedMessage = "OnEffectsOff";

  static void ResetToStart();

  bool EffectsEnabled = false;
  engine::Ref<engine::Behaviour> ImageEffect;
  bool BattleEffectsShown = true;
  bool EffectsOn = false;
  int32_t EffectsLevel = 1;
  bool SoundOn = true;
  float SoundVolume = 1.0f;

 private:
  GraphicsSettings() = default;
};

}  // namespace game
