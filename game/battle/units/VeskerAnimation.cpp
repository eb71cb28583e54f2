/*
 * Moves an object in one of two ways that share the playing flag: a path move that Update steps
 * along a spline itself, or a preset handed to TweenEngine as one tween. pathMove_ tells the two
 * apart, and Update goes to sleep while it is false. Play chooses between them, path points taking
 * precedence over the preset. A path move ends in onComplete, a preset in OnAnimationComplete,
 * which the tween engine reaches through the method names registered in Awake.
 */
#include "game/battle/units/VeskerAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/units/AnimationLibrary.h"
#include "game/tween/EasingCurve.h"
#include "game/tween/PathSpline.h"
#include "game/tween/TweenArgs.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"

namespace game {

void VeskerAnimation::SetTarget(engine::GameObject* object) {
  target_ = object;
  // A null object only clears the target: GetTarget then falls back to the own object, and the
  // saved pose keeps its old values.
  if (object == nullptr) return;
  savedPosition_ = object->transform()->localPosition();
  savedRotation_ = object->transform()->localRotation();
}

engine::GameObject* VeskerAnimation::GetTarget() const {
  engine::GameObject* target = target_.Get();
  return target != nullptr ? target : gameObject();
}

void VeskerAnimation::Reset() {
  playing = false;
  // With this cleared, the next Update goes to sleep instead of writing another path position over
  // the restored one.
  pathMove_ = false;
  // Back where SetTarget found the target, or where the last preset began.
  if (engine::GameObject* target = target_ ? target_.Get() : presetPlayed_ ? gameObject() : nullptr) {
    target->transform()->SetLocalPosition(savedPosition_);
    target->transform()->SetLocalRotation(savedRotation_);
  }
}

void VeskerAnimation::PlayPath(std::vector<engine::Vector3> points, float seconds, int32_t easing, bool relative) {
  engine::GameObject* target = GetTarget();
  if (target == nullptr || points.empty()) return;
  const engine::Vector3 start = target->transform()->localPosition();
  if (relative) {
    // Each point is an offset from the start, not from the point before it: from x = 5, offsets 1
    // and 2 give 6 and 7.
    for (engine::Vector3& p : points) p += start;
  }
  // The curve runs from the start through every point; one padding point
  // before and after continues the first and the last leg.
  std::vector<engine::Vector3> control;
  control.reserve(points.size() + 3);
  // For start (0,0,0) and points (2,0,0) and (2,0,3) the padding is (-2,0,0) in front and (2,0,6)
  // behind, five control points in all.
  control.push_back(start - (points.front() - start));
  control.push_back(start);
  control.insert(control.end(), points.begin(), points.end());
  const engine::Vector3 last = points.back();
  const engine::Vector3 beforeLast = points.size() > 1 ? points[points.size() - 2] : start;
  control.push_back(last + (last - beforeLast));
  controlPoints_ = std::move(control);
  seconds_ = seconds;
  elapsed_ = 0.0f;
  easing_ = easing;
  playing = true;
  pathMove_ = true;
  // Update puts its own hook to sleep when no path move runs, so a new move has to wake it or it
  // would not advance.
  WakeHook(Hook::Update);
}

void VeskerAnimation::Update() {
  // A preset's tween moves the object by itself; without a path move the
  // frame has nothing for it until the next one begins.
  if (!pathMove_) {
    SleepHook(Hook::Update);
    return;
  }
  if (!playing) return;
  engine::GameObject* target = GetTarget();
  if (target == nullptr) {
    playing = false;
    return;
  }
  elapsed_ += engine::Time::deltaTime();
  // A move of no duration ends at once, never at 0 / 0.
  const float fraction = seconds_ > 0.0f ? std::min(elapsed_ / seconds_, 1.0f) : 1.0f;
  // Easing curves may overshoot; the result is held to 0..1 here and in the next line, so the
  // target stays between the ends of the path.
  const float eased = std::max(Easing::ForSelectorOrLinear(easing_)(0.0f, 1.0f, fraction), 0.0f);
  target->transform()->SetLocalPosition(PathSpline(controlPoints_).PointAt(std::min(eased, 1.0f)));
  if (fraction < 1.0f) return;
  // Both flags are cleared before the callback, so a PlayPath called from onComplete keeps the
  // flags it sets.
  playing = false;
  pathMove_ = false;
  if (onComplete) onComplete();
}

void VeskerAnimation::Awake() {
  // LaunchPreset passes these same two names as the tween's start and complete messages, so the
  // names must match.
  RegisterMethod(kStartCallback, [this] { OnAnimationStart(); });
  RegisterMethod(kCompleteCallback, [this] { OnAnimationComplete(); });
}

void VeskerAnimation::SetNotifyTarget(engine::GameObject* object) { notifyTarget = object; }

void VeskerAnimation::SetLookTarget(engine::Transform* target) { lookTarget = target; }

void VeskerAnimation::OnAnimationStart() {
  if (engine::GameObject* target = notifyTarget.Get()) {
    target->SendMessage(kStartedMessage, engine::SendMessageOptions::DontRequireReceiver);
  }
}

void VeskerAnimation::OnAnimationComplete() {
  // Cleared before the message goes out, so a receiver that asks IsPlaying gets false.
  playing = false;
  if (engine::GameObject* target = notifyTarget.Get()) {
    target->SendMessage(kCompletedMessage, engine::SendMessageOptions::DontRequireReceiver);
  }
}

void VeskerAnimation::Start() {
  // A move begun before the first frame keeps its playing flag.
  if (playOnStart) Play();
}

void VeskerAnimation::Play() {
  if (!pathPoints.empty()) {
    // The flight is guarded by started and ignores further calls; the preset below is launched
    // anew on each call.
    if (started) return;
    started = true;
    PlayPath(pathPoints, pathSeconds, 0, false);
    return;
  }
  started = true;
  LaunchPreset();
}

void VeskerAnimation::PlayPreset(std::string_view name) {
  AnimationLibrary::EnsureLoaded();
  AnimationLibrary::ApplyByName(*this, name);
  Play();
}

void VeskerAnimation::LoadLibrary() { AnimationLibrary::EnsureLoaded(); }

void VeskerAnimation::LaunchPreset() {
  using K = TweenKeys;
  engine::Transform* own = transform();
  playing = true;
  pathMove_ = false;
  presetPlayed_ = true;
  // Taken before the tween is launched, so Reset can return to the pose it began from.
  savedPosition_ = own->localPosition();
  savedRotation_ = own->localRotation();
  auto args = TweenArgs::FromPairs({K::TweenName, tweenName, K::Duration, time, K::Delay, delay, K::Easing, easeType,
                                    K::LoopMode, loopType, K::StartMessage, std::string(kStartCallback),
                                    K::CompleteMessage, std::string(kCompleteCallback)});
  // Offsets from where the object stands now are world positions.
  bool inLocal = local && !relative;
  const engine::Vector3 at = own->position();
  // Facing while moving: along the path, or towards the look target or point.
  auto face = [&] {
    // Facing along the path wins over lookAt. When lookMode asks for a lookTarget that is gone, no
    // face target is passed at all.
    if (orientToPath) {
      args->Set(K::FacePath, TweenValue(true));
      args->Set(K::FaceAhead, TweenValue(lookAhead));
    } else if (lookAt) {
      if (lookMode != 0) {
        if (engine::Transform* t = lookTarget.Get()) args->Set(K::FaceTarget, TweenValue(t));
      } else {
        args->Set(K::FaceTarget, TweenValue(lookPoint));
      }
    }
    args->Set(K::FaceTime, TweenValue(lookTime));
  };
  using Launch = TweenEngine* (*)(engine::GameObject*, const TweenArgsPtr&);
  Launch launch = nullptr;
  switch (type) {
    case kTypeMoveTo:
    case kTypeMoveFrom:
      // Relative, an object at world (3,0,0) with targetValue (0,2,0) goes to (3,2,0).
      args->Set(K::Position, TweenValue(relative ? at + targetValue : targetValue));
      face();
      launch = type == kTypeMoveTo ? static_cast<Launch>(&TweenEngine::MoveTo) : static_cast<Launch>(&TweenEngine::MoveFrom);
      break;
    case kTypeMoveAlongPath: {
      if (path.empty()) break;
      // Works on a copy: path keeps its offsets, so a later launch can add them to wherever the
      // object stands then.
      TweenValue::Points points = path;
      if (relative) {
        for (engine::Vector3& p : points) p += at;
      }
      args->Set(K::Path, TweenValue(std::move(points)));
      args->Set(K::JoinPath, TweenValue(moveToPath));
      face();
      launch = static_cast<Launch>(&TweenEngine::MoveTo);
      break;
    }
    case kTypeRotateTo:
      args->Set(K::Rotation, TweenValue(targetValue));
      launch = static_cast<Launch>(&TweenEngine::RotateTo);
      break;
    case kTypeRotateBy:
      args->Set(K::Amount, TweenValue(targetValue));
      launch = static_cast<Launch>(&TweenEngine::RotateBy);
      break;
    default:
      break;
  }
  // Without a tween no completion callback will come, so the flag set above is taken back here;
  // otherwise IsPlaying would stay true.
  if (launch == nullptr) {
    playing = false;
    return;
  }
  args->Set(K::LocalSpace, TweenValue(inLocal));
  // Zero counts as not set: the argument is left out and the tween gets only its duration.
  if (speed != 0.0f) args->Set(K::Speed, TweenValue(speed));
  launch(gameObject(), args);
}

}  // namespace game
