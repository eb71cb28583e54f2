#include "game/base/presentation/WallClimber.h"

#include <algorithm>

namespace game {

void WallClimber::Awake() {
  RegisterMethod(kUnitEventName, [this] { OnUnitEvent(); });
  RegisterMethod(kAnimationStepName, [this] { OnAnimationStep(); });
}

float WallClimber::HeightOfLevel(int32_t level) const {
  const int32_t last = static_cast<int32_t>(levelHeights.size()) - 1;
  return levelHeights[static_cast<size_t>(std::clamp(level, 0, last))];
}

}  // namespace game
