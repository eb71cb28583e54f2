/*
 * Advances a frame index on real time while playing, wrapping in a loop or stopping at either end,
 * and calls the frame hook on each playing update.
 */
#include "game/ui/kit/Sprite2D.h"

#include <cmath>

#include "engine/math/Convert.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

void Sprite2D::Awake() {
  if (autoPlay) playing_ = true;
  Init();
}

void Sprite2D::Update() {
  if (!playing_) return;
  if (frameRate < 1) {
    Step();
  } else {
    // Whole milliseconds: a rate of 30 gives 33, and a rate above 1000 gives 0, which steps on
    // each update.
    frameInterval_ = 1000 / frameRate;
    elapsed_ += VeskerUI::realDelta();
    if (elapsed_ >= static_cast<float>(frameInterval_) * 0.001f) {
      elapsed_ = 0.0f;
      Step();
    }
  }
  OnFrameUpdate();
}

void Sprite2D::Step() {
  const auto n = static_cast<int32_t>(frames.size());
  if (loop) {
    if (n == 0) return;  // no frame to wrap into
    const double candidate = reverse ? frameIndex_ - 1.0 : frameIndex_ + 1.0;
    // Rounding the quotient down keeps the result from 0 to n - 1 even backward: with 4 frames, -1
    // becomes -1 + 4 = 3.
    frameIndex_ = static_cast<int32_t>(candidate - std::floor(candidate / n) * n);
  } else if (!reverse) {
    if (frameIndex_ < n - 1) ++frameIndex_;
  } else if (frameIndex_ >= 1) {
    --frameIndex_;
  }
}

}  // namespace game
