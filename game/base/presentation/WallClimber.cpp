/*
 * Steps the height follower once for each of two messages registered on waking, and clamps wall
 * levels before the height lookup.
 */
#include "game/base/presentation/WallClimber.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace game {

void WallClimber::Attach(engine::GameObject& unitObject) {
  if (unitObject.GetComponent<WallClimber>() == nullptr) unitObject.AddComponent<WallClimber>();
}

void WallClimber::Awake() {
  RegisterMethod(kUnitEventName, [this] { OnUnitEvent(); });
  RegisterMethod(kAnimationStepName, [this] { OnAnimationStep(); });
}

float WallClimber::HeightOfLevel(int32_t level) const {
  // With 15 heights last is 14, so level 20 reads 8.4 and -3 reads 0.
  const int32_t last = static_cast<int32_t>(levelHeights.size()) - 1;
  return levelHeights[static_cast<size_t>(std::clamp(level, 0, last))];
}

}  // namespace game
