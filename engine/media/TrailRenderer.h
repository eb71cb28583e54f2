#pragma once
// A trail behind a moving object. Headless nothing is drawn: at the start of
// each frame, while the renderer is enabled and its object active, the
// object's world position joins the trail when it lies farther than
// minVertexDistance from the newest point, and points older than `time`
// seconds fall off (by Time::time). Clear empties the trail.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/media/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  TrailRenderer();
  ~TrailRenderer() override;

  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }

  int positionCount() const { return static_cast<int>(points_.size()); }
  // Oldest first.
  Vector3 GetPosition(int index) const { return points_.at(static_cast<size_t>(index)).position; }
  void Clear() { points_.clear(); }

 private:
  friend class TrailRendererPump;
  void Record(float now);

  struct Point {
    Vector3 position;
    float time;
  };
  float time_ = 5.0f;
  float minVertexDistance_ = 0.1f;
  std::vector<Point> points_;
};

}  // namespace engine
