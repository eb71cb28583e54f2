#pragma once
// The modes of the main scene's environment effect switch (EffectModeSwitch):
// which of its two effects runs. Another number is stored and switches
// nothing.

#include <cstdint>

namespace game {

enum class EffectMode : int32_t {
  Off = 1,           // both effects off
  FirstEffect = 2,   // the intensity effect with its ambient sound
  SecondEffect = 4,  // the effect whose parts only show or hide
};

}  // namespace game
