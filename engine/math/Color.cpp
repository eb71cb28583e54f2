/*
 * Compares colours by handing their channels to Vector4's approximate equality.
 */
#include "engine/math/Color.h"

#include "engine/math/Vector4.h"

namespace engine {

bool operator==(const Color& x, const Color& y) {
  return Vector4{x.r, x.g, x.b, x.a} == Vector4{y.r, y.g, y.b, y.a};
}

}  // namespace engine
