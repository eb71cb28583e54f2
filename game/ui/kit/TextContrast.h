#pragma once
// Text colours that read on the palette's fills: a coloured name (a grade,
// a state) keeps its hue and is lightened only as far as it needs to reach
// a contrast of 4.5 with the fill it stands on.

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace game {

class TextContrast {
 public:
  // The fill levels over the window's backdrop: a panel, and an inset
  // inside a panel.
  static constexpr engine::Color32 kPanelFill{48, 57, 80, 255};
  static constexpr engine::Color32 kInsetFill{38, 45, 64, 255};
  // A well sunk below both, for figures in a full colour a game rule fixes
  // (a loss in pure red): the darkest fill, on which that red still reads.
  static constexpr engine::Color32 kWellFill{10, 12, 18, 255};
  static constexpr float kLeast = 4.5f;

  // The contrast ratio of two colours (1 to 21), by their relative luminance.
  static float Ratio(const engine::Color& a, const engine::Color& b);
  // `colour` where it reads on `fill` already, else mixed toward white by
  // the least share that reads; its alpha kept.
  static engine::Color ReadableOn(const engine::Color& colour, engine::Color32 fill);
};

}  // namespace game
