/*
 * Samples the positions of visible trails on each pump. A trail joins its thread's pump on
 * construction and leaves it on destruction, so both must run on the same thread for the pump's
 * raw pointers to stay valid.
 */
#include "engine/media/TrailRenderer.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/FramePump.h"
#include "engine/runtime/ThreadKeep.h"
#include "engine/runtime/Time.h"

namespace engine {

// Records every live trail at the start of each frame; registered while at
// least one trail exists.
class TrailRendererPump final : public FramePump {
 public:
  // One per thread, for its runtime's trails; never destroyed.
  static TrailRendererPump& Instance() {
    thread_local TrailRendererPump* pump = ThreadKeep::Keep(new TrailRendererPump);
    return *pump;
  }
  void Add(TrailRenderer* trail) {
    if (trails_.empty()) FramePumps::Add(this);
    trails_.push_back(trail);
  }
  void Remove(TrailRenderer* trail) {
    trails_.erase(std::remove(trails_.begin(), trails_.end(), trail), trails_.end());
    if (trails_.empty()) FramePumps::Remove(this);
  }
  void Pump() override {
    const float now = Time::time();
    for (size_t i = 0; i < trails_.size(); ++i) {
      TrailRenderer* trail = trails_[i];
      // Skipping Record also stops expiry, so a hidden trail keeps its aged points until shown
      // again or cleared.
      if (trail->isVisible()) {
        trail->Record(now);
      }
    }
  }

 private:
  std::vector<TrailRenderer*> trails_;
};

TrailRenderer::TrailRenderer() { TrailRendererPump::Instance().Add(this); }

TrailRenderer::~TrailRenderer() { TrailRendererPump::Instance().Remove(this); }

void TrailRenderer::Record(float now) {
  // Points are in time order, so the first one young enough ends the expired run: with time_ 0.35
  // and now 0.6, a point from 0.2 goes, one from 0.3 stays.
  const auto expired =
      std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time <= time_; });
  points_.erase(points_.begin(), expired);
  const Vector3 at = transform()->position();
  // Expiry ran first, so a resting object whose last point aged out gets a fresh one here.
  if (points_.empty() || (at - points_.back().position).sqrMagnitude() > minVertexDistance_ * minVertexDistance_) {
    points_.push_back({at, now});
  }
}

}  // namespace engine
