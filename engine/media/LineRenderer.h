#pragma once
// A line through a list of points with a width and a colour that run from
// its start to its end. Points are world positions, or local to the object
// when useWorldSpace is off. A new line has two points, (0, 0, 0) and
// (0, 0, 1), width 1 and white at both ends.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/media/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  LineRenderer();

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points are (0, 0, 0); a negative count is taken as 0.
  void SetPositionCount(int count);
  void SetVertexCount(int count) { SetPositionCount(count); }
  // Both throw std::out_of_range for an index outside 0..positionCount-1.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  // Replaces all points (and so the count).
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  void SetWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  Color startColor() const { return startColor_; }
  void SetStartColor(const Color& color) { startColor_ = color; }
  Color endColor() const { return endColor_; }
  void SetEndColor(const Color& color) { endColor_ = color; }
  void SetColors(const Color& start, const Color& end) {
    startColor_ = start;
    endColor_ = end;
  }
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

  // The box around the points (widths not counted).
  Bounds bounds() const override;

 private:
  void CheckIndex(int index, const char* what) const;

  std::vector<Vector3> positions_;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  Color startColor_ = Color::white;
  Color endColor_ = Color::white;
  bool useWorldSpace_ = true;
};

}  // namespace engine
