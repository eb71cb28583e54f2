#pragma once
// Sine and cosine of whole degrees from two tables of 0 to 90 degrees, so
// that the battle's cone tests take the same value on every machine. The
// angle is truncated to a whole degree first.

#include <array>

namespace game {

class AngleTable {
 public:
  // Any angle: raised by 360 until it is not negative, truncated and taken
  // modulo 360; each quadrant reads the table, its sign flipped where the
  // function is negative (so the sine of 180 is a negative zero).
  static float Cos(float degrees);
  static float Sin(float degrees);

 private:
  struct Tables {
    std::array<float, 91> sin;
    std::array<float, 91> cos;
  };
  static const Tables& tables();
  // 0 to 359.
  static int WholeDegrees(float degrees);
  // Below this many degrees under zero the turns are added one by one.
  static constexpr float kStepLimit = 3.6e6f;
};

}  // namespace game
