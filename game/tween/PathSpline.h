#pragma once
// A path for a tween to move along: its own copy of padded control points
// (the path's points with one extra point before and after, see
// TweenEngine::PadControlPoints) and the uniform Catmull-Rom curve through
// them, which runs from control point 1 at t = 0 to the second-to-last
// point at t = 1.

#include <vector>

#include "engine/math/Vector3.h"

namespace game {

class PathSpline {
 public:
  PathSpline() = default;
  explicit PathSpline(std::vector<engine::Vector3> controlPoints) : points_(std::move(controlPoints)) {}

  // Throws std::out_of_range for fewer than four control points or t < 0.
  engine::Vector3 PointAt(float t) const;
  const std::vector<engine::Vector3>& controlPoints() const { return points_; }

 private:
  std::vector<engine::Vector3> points_;
};

}  // namespace game
