/*
 * Gives Vector4 its checked component access by index; the const form borrows the switch of the
 * writable one and returns a copy.
 */
#include "engine/math/Vector4.h"

#include <stdexcept>

namespace engine {

float& Vector4::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw std::out_of_range("Vector4 index out of range");
  }
}

float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

}  // namespace engine
