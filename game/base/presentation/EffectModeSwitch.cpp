#include "game/base/presentation/EffectModeSwitch.h"

namespace game {

void EffectModeSwitch::SetMode(int32_t mode, int32_t value) {
  mode_ = mode;
  appliedIntensity_ = value;
}

}  // namespace game
