#include "game/battle/units/VeskerAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/tween/EasingCurve.h"
#include "game/tween/PathSpline.h"

namespace game {

void VeskerAnimation::SetTarget(engine::GameObject* object) {
  target_ = object;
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
  if (engine::GameObject* target = target_.Get()) {
    target->transform()->SetLocalPosition(savedPosition_);
    target->transform()->SetLocalRotation(savedRotation_);
  }
}

void VeskerAnimation::PlayPath(std::vector<engine::Vector3> points, float seconds, int32_t easing, bool relative) {
  engine::GameObject* target = GetTarget();
  if (target == nullptr || points.empty()) return;
  const engine::Vector3 start = target->transform()->localPosition();
  if (relative) {
    for (engine::Vector3& p : points) p += start;
  }
  // The curve runs from the start through every point; one padding point
  // before and after continues the first and the last leg.
  std::vector<engine::Vector3> control;
  control.reserve(points.size() + 3);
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
}

void VeskerAnimation::Update() {
  if (!playing) return;
  engine::GameObject* target = GetTarget();
  if (target == nullptr) {
    playing = false;
    return;
  }
  elapsed_ += engine::Time::deltaTime();
  // A move of no duration ends at once, never at 0 / 0.
  const float fraction = seconds_ > 0.0f ? std::min(elapsed_ / seconds_, 1.0f) : 1.0f;
  const float eased = std::max(Easing::ForSelectorOrLinear(easing_)(0.0f, 1.0f, fraction), 0.0f);
  target->transform()->SetLocalPosition(PathSpline(controlPoints_).PointAt(std::min(eased, 1.0f)));
  if (fraction < 1.0f) return;
  playing = false;
  if (onComplete) onComplete();
}

void VeskerAnimation::Awake() {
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
  if (engine::GameObject* target = notifyTarget.Get()) {
    target->SendMessage(kCompletedMessage, engine::SendMessageOptions::DontRequireReceiver);
  }
}

void VeskerAnimation::Play() {
  if (started) return;
  started = true;
  PlayPath(pathPoints, pathSeconds, 0, false);
}

}  // namespace game
