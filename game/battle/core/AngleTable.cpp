#include "game/battle/core/AngleTable.h"

#include <cmath>
#include <numbers>

namespace game {

const AngleTable::Tables& AngleTable::tables() {
  // Computed in double and rounded once, so the float tables do not depend
  // on a single-precision sine of the platform.
  static const Tables t = [] {
    Tables v{};
    for (int i = 0; i <= 90; ++i) {
      const double radians = static_cast<double>(i) * std::numbers::pi / 180.0;
      v.sin[static_cast<size_t>(i)] = static_cast<float>(std::sin(radians));
      v.cos[static_cast<size_t>(i)] = static_cast<float>(std::cos(radians));
    }
    return v;
  }();
  return t;
}

int AngleTable::WholeDegrees(float degrees) {
  // A NaN or an infinity takes 0.
  if (!std::isfinite(degrees)) return 0;
  double lifted = degrees;
  if (degrees < 0.0f && degrees > -kStepLimit) {
    // Turn by turn in single precision, as the angle's own type adds.
    while (degrees < 0.0f) degrees += 360.0f;
    lifted = degrees;
  } else if (degrees < 0.0f) {
    // Far below zero a float step of 360 is lost in rounding: whole turns
    // at once, in double.
    lifted += std::ceil(-lifted / 360.0) * 360.0;
  }
  return static_cast<int>(std::fmod(std::trunc(lifted), 360.0));
}

float AngleTable::Cos(float degrees) {
  const auto& c = tables().cos;
  const int a = WholeDegrees(degrees);
  if (a < 90) return c[static_cast<size_t>(a)];
  if (a < 180) return -c[static_cast<size_t>(180 - a)];
  if (a < 270) return -c[static_cast<size_t>(a - 180)];
  return c[static_cast<size_t>(360 - a)];
}

float AngleTable::Sin(float degrees) {
  const auto& s = tables().sin;
  const int a = WholeDegrees(degrees);
  if (a < 90) return s[static_cast<size_t>(a)];
  if (a < 180) return s[static_cast<size_t>(180 - a)];
  if (a < 270) return -s[static_cast<size_t>(a - 180)];
  return -s[static_cast<size_t>(360 - a)];
}

}  // namespace game
