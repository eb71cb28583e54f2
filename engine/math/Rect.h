#pragma once
// An axis-aligned 2D rectangle: corner (x, y) and size. Setting an edge
// (SetXMin, SetXMax, ...) moves that edge and keeps the opposite one.
// Equality is exact.

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position_, const Vector2& size_)
      : x(position_.x), y(position_.y), width(size_.x), height(size_.y) {}

  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  void SetXMin(float value) {
    float oldMax = xMax();
    x = value;
    width = oldMax - x;
  }
  void SetYMin(float value) {
    float oldMax = yMax();
    y = value;
    height = oldMax - y;
  }
  void SetXMax(float value) { width = value - x; }
  void SetYMax(float value) { height = value - y; }

  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }

  // Half-open: the min edges are inside, the max edges outside. A rectangle
  // with a negative width or height contains nothing.
  bool Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  // True when the interiors share some area (touching edges do not overlap).
  bool Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
  }

  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
  friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

}  // namespace engine
