/*
 * Keeps a line's points, checks indexed access to them and computes the box around them.
 */
#include "engine/media/LineRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/object/GameObject.h"

namespace engine {

LineRenderer::LineRenderer() : positions_{Vector3::zero, Vector3::forward} {}

// The sign is tested before the cast, because a negative count would turn into a huge size_t.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count < 0 ? 0 : static_cast<size_t>(count)); }

void LineRenderer::CheckIndex(int index, const char* what) const {
  if (index < 0 || index >= positionCount()) {
    throw std::out_of_range(std::string("LineRenderer.") + what + ": index " + std::to_string(index) +
                            " out of bounds (" + std::to_string(positionCount()) + " positions)");
  }
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  CheckIndex(index, "SetPosition");
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  CheckIndex(index, "GetPosition");
  return positions_[static_cast<size_t>(index)];
}

Bounds LineRenderer::bounds() const {
  if (positions_.empty()) return Bounds(transform()->position(), Vector3::zero);
  // Starts from the first point, not from an empty box at the origin, which would stretch the
  // result to include (0, 0, 0). The two default points give a box centred on (0, 0, 0.5).
  Bounds box(positions_.front(), Vector3::zero);
  for (const auto& p : positions_) box.Encapsulate(p);
  return useWorldSpace_ ? box : WorldBounds(box);
}

}  // namespace engine
