#pragma once
// The tween-driven animation component of scene objects: the playing flag
// (set while its tween runs, which the rolling flyer waits for) and the path
// move its users start: the target object glides through a few points over a
// duration with an easing curve, then the completion callback runs once.
// It also holds a preset's tween settings, which AnimationLibrary copies in
// from a library entry, and forwards the tween engine's start and completion
// callbacks to its notify target.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/tween/TweenDefaults.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class VeskerAnimation : public engine::MonoBehaviour {
 public:
  bool IsPlaying() const { return playing; }
  bool playing = false;

  // The object the tween moves (its own object until set); its local
  // position and rotation now are what Reset puts back.
  void SetTarget(engine::GameObject* object);
  engine::GameObject* GetTarget() const;
  // Stops a running move and puts the target back where SetTarget found
  // it (or the object where its last preset began).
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
  // The flight when it has path points; otherwise launches the preset: one
  // tween of the preset's type on the own object, its start and end
  // forwarded to the notify target. Type 2, or a path type without points,
  // launches nothing.
  void Play();
  // Takes the library's preset of that name (when there is one), then plays.
  void PlayPreset(std::string_view name);
  static void LoadLibrary();
  // Runs once when a move has reached its end.
  std::function<void()> onComplete;

  void Start() override;
  void Update() override;

  // ---- preset ----
  // Preset types.
  static constexpr int32_t kTypeMoveTo = 0;
  static constexpr int32_t kTypeMoveFrom = 1;
  static constexpr int32_t kTypeNone = 2;
  static constexpr int32_t kTypeMoveAlongPath = 3;
  static constexpr int32_t kTypeRotateTo = 4;
  static constexpr int32_t kTypeRotateBy = 5;
  // Sent to the notify target, no receiver required.
  static constexpr const char* kStartedMessage = "OnVeskerAnimationStarted";
  static constexpr const char* kCompletedMessage = "OnVeskerAnimationCompleted";
  // The tween engine calls these back by name at the tween's start and end.
  static constexpr const char* kStartCallback = "OnAnimationStart";
  static constexpr const char* kCompleteCallback = "OnAnimationComplete";

  void Awake() override;
  void OnAnimationStart();
  void OnAnimationComplete();
  void SetNotifyTarget(engine::GameObject* object);
  void SetLookTarget(engine::Transform* target);

  int32_t type = kTypeMoveTo;
  // 1-based index of the library entry ApplySelected applies; 0: none.
  int32_t presetIndex = 0;
  std::string tweenName;
  bool playOnStart = false;
  float delay = 0.0f;
  // A position (move types), a rotation in degrees (rotate to) or an amount
  // (rotate by).
  engine::Vector3 targetValue;
  std::vector<engine::Vector3> path;
  bool moveToPath = true;
  bool orientToPath = TweenDefaults::AnimationFlag;
  float lookAhead = 0.05f;
  bool lookAt = false;
  // 0: look at lookPoint; otherwise at lookTarget.
  int32_t lookMode = 0;
  engine::Vector3 lookPoint;
  engine::Ref<engine::Transform> lookTarget;
  float lookTime = 0.0f;
  bool local = false;
  bool relative = false;
  float time = 1.0f;
  float speed = 0.0f;
  int32_t easeType = TweenDefaults::Easing;
  int32_t loopType = TweenDefaults::LoopMode;
  engine::Ref<engine::GameObject> notifyTarget;

 private:
  void LaunchPreset();

  engine::Ref<engine::GameObject> target_;
  engine::Vector3 savedPosition_;
  engine::Quaternion savedRotation_ = engine::Quaternion::identity;
  std::vector<engine::Vector3> controlPoints_;
  float seconds_ = 0.0f;
  float elapsed_ = 0.0f;
  int32_t easing_ = 0;
  bool pathMove_ = false;
  bool presetPlayed_ = false;
};

}  // namespace game
