#pragma once
// The main scene's switch of its two environment effects, reached through
// the class-wide instance: the first (an intensity effect with its ambient
// sound) and the second (an effect whose parts only show or hide).
//
// Modes are EffectMode's; another number is stored and switches nothing.
// It also turns a stage's time value and
// effect type into the environment variant id whose modifiers the battle
// stats take (UnitDisplayTable).

#include <cstdint>
#include <string_view>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/EnumCode.h"
#include "game/core/EffectMode.h"

namespace game {

class EffectPartObjects;
class IntensityEffect;

class EffectModeSwitch : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kFirstEffectName = "environment_effect_a";
  static constexpr std::string_view kSecondEffectName = "environment_effect_b";

  // The scene's switch, none until its object exists.
  static inline engine::Ref<EffectModeSwitch> instance;

  int32_t intensity = 30;  // requested intensity of the running effect
  engine::Ref<IntensityEffect> firstEffect;
  engine::Ref<EffectPartObjects> secondEffect;

  // Registers the instance, finds both effects by name and switches them off.
  void Awake() override;
  // Applies a changed intensity to the running effect.
  void Update() override;

  // Switches to `mode`, applying `value` as the intensity of the effect it
  // starts.
  void SetMode(EffectMode mode, int32_t value);
  EffectMode GetMode() const { return mode_; }
  int32_t GetAppliedIntensity() const { return appliedIntensity_; }
  // The fixed mode: always Off.
  static EffectMode GetPhase() { return EffectMode::Off; }
  // While the first effect runs its sound follows the settings' sound switch.
  void ApplySoundSetting(bool on);

  // The environment variant 1..8: odd for time value 1, even otherwise;
  // effect types 2, 3 and 4 give 3/4, 5/6 and 7/8, any other 1/2.
  static int32_t GetEnvironmentVariant(int32_t timeValue, int32_t effectType);

 private:
  void SwitchFirst(bool on, int32_t value);
  void SwitchSecond(bool on);

  int32_t appliedIntensity_ = 30;
  EffectMode mode_ = EffectMode::Off;
};

}  // namespace game
