#include "game/ui/kit/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

float Linear(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const engine::Color& c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

engine::Color Of(engine::Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

}  // namespace

float TextContrast::Ratio(const engine::Color& a, const engine::Color& b) {
  const float x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

engine::Color TextContrast::ReadableOn(const engine::Color& colour, engine::Color32 fill) {
  const engine::Color under = Of(fill);
  if (Ratio(colour, under) >= kLeast) return colour;
  // Aimed a little above the least: drawn in 8-bit channels and blended at
  // the glyphs' edges, the ink reads a little under the colour's ratio.
  constexpr float kAim = kLeast + 0.1f;
  // The fills are dark: white reads on every one of them, so the least
  // share toward it that reads is found by halving.
  const auto mixed = [&](float t) {
    return engine::Color(colour.r + (1.0f - colour.r) * t, colour.g + (1.0f - colour.g) * t,
                         colour.b + (1.0f - colour.b) * t, colour.a);
  };
  float lo = 0.0f, hi = 1.0f;
  for (int i = 0; i < 20; ++i) {
    const float mid = (lo + hi) / 2.0f;
    (Ratio(mixed(mid), under) >= kAim ? hi : lo) = mid;
  }
  return mixed(hi);
}

}  // namespace game
