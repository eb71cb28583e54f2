#pragma once
// The tween-driven animation component of scene objects: the playing flag
// (set while its tween runs, which the rolling flyer waits for) and the path
// move its users start: the target object glides through a few points over a
// duration with an easing curve, then the completion callback runs once.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class VeskerAnimation : public engine::MonoBehaviour {
 public:
  bool IsPlaying() const { return playing; }
  bool playing = false;

  // The object the tween moves (its own object until set); its local
  // position and rotation now are what Reset puts back.
  void SetTarget(engine::GameObject* object);
  engine::GameObject* GetTarget() const;
  // Stops a running move and puts the target back where SetTarget found it.
  void Reset();
  // A path move: from the target's local position through the points, each
  // an offset from that start when relative, over the seconds (at least one
  // frame), eased by the curve of the selector.
  void PlayPath(std::vector<engine::Vector3> points, float seconds, int32_t easing, bool relative);
  // The flight of a building model of the home base: the points it flies
  // through and the seconds it takes. Play starts it once and marks it started.
  std::vector<engine::Vector3> pathPoints;
  float pathSeconds = 10.0f;
  bool started = false;
  void Play();
  // Runs once when a move has reached its end.
  std::function<void()> onComplete;

  void Update() override;

 private:
  engine::Ref<engine::GameObject> target_;
  engine::Vector3 savedPosition_;
  engine::Quaternion savedRotation_ = engine::Quaternion::identity;
  std::vector<engine::Vector3> controlPoints_;
  float seconds_ = 0.0f;
  float elapsed_ = 0.0f;
  int32_t easing_ = 0;
};

}  // namespace game
