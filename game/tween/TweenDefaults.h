#pragma once
// The process-wide default tween settings: what a tween takes for a setting
// its table leaves out, and what the path drawing, the smoothing steps and
// the fade overlay start from. Fixed at build time.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace game {

struct TweenDefaults {
  static constexpr float Duration = 1.0f;
  static constexpr float Delay = 0.0f;
  static constexpr int32_t ColorProperty = 0;
  static constexpr int32_t LoopMode = 0;  // TweenLoopMode::None
  static constexpr int32_t Easing = 21;   // EasingCurve::CircOut
  static constexpr bool LocalSpace = false;
  static constexpr int32_t Space = 1;  // engine::Space::Self
  // The default of the game's tween-driven animation component.
  static constexpr bool AnimationFlag = false;
  static constexpr engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr float SmoothingShare = 0.05f;
  static constexpr float SmoothingTime = 0.05f;
  static constexpr int32_t OverlayDepth = 999999;
  static constexpr float FaceAhead = 0.05f;
  static constexpr bool RealTime = false;
  static constexpr engine::Vector3 UpAxis{0.0f, 1.0f, 0.0f};
};

}  // namespace game
