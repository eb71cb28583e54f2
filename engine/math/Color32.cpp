/*
 * Converts colours between float and byte channels.
 */
#include "engine/math/Color32.h"

#include "engine/math/Convert.h"

namespace engine {

namespace {

// Truncation after adding 0.5 rounds to nearest; the largest sum, 255.5, still gives 255.
uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(SaturateToInt32(Mathf::Clamp01(channel) * 255.0f + 0.5f));
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32::operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

}  // namespace engine
