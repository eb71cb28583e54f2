/*
 * Switches two scene effects by mode and passes intensity and sound changes on to the one in use.
 * Awake looks the effects up once and keeps references, and the private switch helpers skip an
 * effect that wasn't found. SetMode acts at once, while a write to the public intensity waits for
 * the next Update.
 */
#include "game/base/presentation/EffectModeSwitch.h"

#include <string>

#include "engine/object/GameObject.h"
#include "game/base/presentation/SceneComponents.h"
#include "game/base/presentation/IntensityEffect.h"
#include "game/core/EnumCode.h"
#include "game/core/EffectMode.h"
#include "game/platform/SoundSwitchLink.h"

namespace game {

void EffectModeSwitch::Awake() {
  instance = this;
  // The main scene carries both objects; a scene without them (a test's,
  // the start-up's) switches modes with nothing to show.
  if (engine::GameObject* first = engine::GameObject::Find(std::string(kFirstEffectName))) {
    firstEffect = first->GetComponent<IntensityEffect>();
  }
  SwitchFirst(false, 0);
  if (engine::GameObject* second = engine::GameObject::Find(std::string(kSecondEffectName))) {
    secondEffect = second->GetComponent<EffectPartObjects>();
  }
  SwitchSecond(false);
}

void EffectModeSwitch::SwitchFirst(bool on, int32_t value) {
  if (IntensityEffect* effect = firstEffect.Get()) effect->Switch(on, value);
}

void EffectModeSwitch::SwitchSecond(bool on) {
  if (EffectPartObjects* effect = secondEffect.Get()) effect->SetActive(on);
}

void EffectModeSwitch::Update() {
  if (intensity == appliedIntensity_) return;
  if (mode_ == EffectMode::SecondEffect) {
    SwitchSecond(true);
  } else if (mode_ == EffectMode::FirstEffect) {
    SwitchFirst(true, intensity);
  }
  // Recorded in every mode, so an intensity changed while off isn't applied later by Update.
  appliedIntensity_ = intensity;
}

void EffectModeSwitch::SetMode(EffectMode mode, int32_t value) {
  mode_ = mode;
  // The stored intensity stays: the next Update re-applies it when it
  // differs from the one in force.
  appliedIntensity_ = intensity;
  switch (mode) {
    case EffectMode::Off:
      SwitchFirst(false, 0);
      SwitchSecond(false);
      break;
    case EffectMode::FirstEffect:
      // Both effects go off first, so the same steps work from any earlier mode and choosing the
      // running mode again restarts it.
      SwitchFirst(false, 0);
      SwitchSecond(false);
      SwitchFirst(true, value);
      break;
    case EffectMode::SecondEffect:
      SwitchFirst(false, 0);
      SwitchSecond(false);
      SwitchSecond(true);
      break;
    default:
      break;
  }
}

void EffectModeSwitch::ApplySoundSetting(bool on) {
  if (mode_ != EffectMode::FirstEffect) return;
  if (IntensityEffect* effect = firstEffect.Get()) effect->SwitchSound(on);
}

int32_t EffectModeSwitch::GetEnvironmentVariant(int32_t timeValue, int32_t effectType) {
  int32_t base = 1;
  if (effectType == 2) {
    base = 3;
  } else if (effectType == 3) {
    base = 5;
  } else if (effectType == 4) {
    base = 7;
  }
  // Effect type 3 with time value 5 gives base 5 and variant 6; with time value 1 it stays 5.
  return timeValue != 1 ? base + 1 : base;
}

// The settings' sound switch reaches the ambient loop through its door.
namespace {
void ApplyAmbientSwitch(bool on) {
  if (EffectModeSwitch* effects = EffectModeSwitch::instance.Get()) effects->ApplySoundSetting(on);
}

// The comma expression stores the function pointer during static initialisation and yields true
// merely to give the constant a value.
[[maybe_unused]] const bool kAmbientSwitchGiven = (SoundSwitchLink::applyAmbientSound = &ApplyAmbientSwitch, true);
}  // namespace

}  // namespace game
