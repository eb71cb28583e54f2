#pragma once
// Reading the demo bodies back from a picture of the world.

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace game {

// The pixel shows the colour under some light: a multiple of it, channel by
// channel, within rounding (the world pass shades each face by its angle to
// one light).
inline bool ShadeOf(engine::Color32 pixel, const engine::Color& colour) {
  const float c[3] = {colour.r * 255.0f, colour.g * 255.0f, colour.b * 255.0f};
  const float p[3] = {static_cast<float>(pixel.r), static_cast<float>(pixel.g), static_cast<float>(pixel.b)};
  const float k = (p[0] * c[0] + p[1] * c[1] + p[2] * c[2]) / (c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  if (k < 0.3f) return false;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(p[i] - k * c[i]) > 4.0f) return false;
  }
  return true;
}

}  // namespace game
