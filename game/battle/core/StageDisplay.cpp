/*
 * Switches on the one stage object that matches a fraction and switches off the others.
 */
#include "game/battle/core/StageDisplay.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"

namespace game {

void StageDisplay::ShowStage(float fraction) {
  const size_t n = stages.size();
  if (n == 0) return;
  const float f = engine::Mathf::Clamp01(fraction);
  const float step = 1.0f / static_cast<float>(n);
  // The last stage whose lower bound the fraction passes.
  size_t shown = n;
  // With three stages the bounds are 0, 1/3 and 2/3: 0.5 passes two and shows stage 1, while 0
  // passes none and leaves shown at n, which matches no stage.
  for (size_t i = 0; i < n; ++i) {
    if (f > static_cast<float>(i) * step) shown = i;
  }
  for (size_t i = 0; i < n; ++i) {
    if (engine::GameObject* stage = stages[i].Get()) stage->SetActive(i == shown);
  }
}

}  // namespace game
