#pragma once
// A colour as four bytes. Converting from Color clamps each channel to 0..1,
// scales by 255 and rounds to nearest with halves up: (uint8)(c * 255 + 0.5)
// (NaN gives 0). Converting to Color divides by 255, so a byte survives the
// round trip unchanged.

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  Color32(const Color& c);  // NOLINT: implicit by design
  operator Color() const;   // NOLINT: implicit by design
};

}  // namespace engine
