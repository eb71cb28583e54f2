/*
 * Scales a vector to unit length, in place or as a copy, and formats it as text.
 */
#include "game/battle/core/FixedVector.h"

namespace game {

void FixedVector::Normalize() {
  // Taken once, before x changes, because y must be divided by the old length too.
  const Fixed m = Magnitude();
  if (Fixed::EqualsInt(m, 0)) return;
  x = Fixed::Divide(x, m);
  y = Fixed::Divide(y, m);
}

FixedVector FixedVector::Normalized() const {
  const Fixed m = Magnitude();
  return {Fixed::Divide(x, m), Fixed::Divide(y, m)};
}

std::string FixedVector::ToString() const { return "(" + x.ToString() + ", " + y.ToString() + ")"; }

}  // namespace game
