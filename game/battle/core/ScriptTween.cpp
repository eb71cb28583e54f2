/*
 * Turns one tween description into a fresh argument set and picks the TweenEngine call by kind.
 * LookTo has its own facing arguments and returns early, while the other kinds share amount, loop
 * mode and space.
 */
#include "game/battle/core/ScriptTween.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/tween/TweenArgs.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"

namespace game {

namespace {

TweenLoopMode LoopModeOf(int16_t loopType) {
  // A script value outside the three modes plays once.
  switch (loopType) {
    case 1:
      return TweenLoopMode::Restart;
    case 2:
      return TweenLoopMode::Alternate;
    default:
      return TweenLoopMode::None;
  }
}

}  // namespace

TweenEngine* ScriptTween::Start(engine::GameObject* target) const {
  // The temporary Ref tests whether a non-null target still stands for a living object.
  if (target == nullptr || !engine::Ref<engine::GameObject>(target)) return nullptr;
  using K = TweenKeys;
  TweenArgsPtr args = TweenArgs::Make();
  args->Add(K::TweenName, name);
  args->Add(K::Duration, time);
  args->Add(K::Easing, static_cast<EasingCurve>(easeType));
  if (kind == Kind::LookTo) {
    // The transform wins over the point when both are set.
    if (lookTarget) {
      args->Add(K::FaceTarget, lookTarget);
    } else {
      args->Add(K::FaceTarget, lookPoint);
    }
    // Axis 2 reads kAxes[1], the Y name; 0 or a value out of range adds no restriction.
    if (axis >= 1 && axis <= 3) {
      static const std::string* const kAxes[] = {&K::X, &K::Y, &K::Z};
      args->Add(K::FaceAxis, *kAxes[axis - 1]);
    }
    if (local) args->Add(K::LocalSpace, true);
    return TweenEngine::LookTo(target, args);
  }
  args->Add(K::Amount, amount);
  args->Add(K::LoopMode, LoopModeOf(loopType));
  args->Add(K::LocalSpace, local);
  switch (kind) {
    case Kind::RotateBy:
      return TweenEngine::RotateBy(target, args);
    case Kind::ShakePosition:
      return TweenEngine::ShakePosition(target, args);
    // MoveBy leaves the switch for the final return; LookTo has already returned above.
    case Kind::MoveBy:
    case Kind::LookTo:
      break;
  }
  return TweenEngine::MoveBy(target, args);
}

bool ScriptTween::IsTweening(engine::GameObject* object) {
  // A tween component of any name or kind counts.
  return object != nullptr && object->GetComponent<TweenEngine>() != nullptr;
}

}  // namespace game
