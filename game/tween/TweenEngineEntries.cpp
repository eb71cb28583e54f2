// The static entry points that start tweens: toward a goal, and the reverse
// ones that put the object in the given state first and tween back.
#include <stdexcept>

#include "engine/media/AudioSource.h"
#include "engine/media/GUIText.h"
#include "engine/media/GUITexture.h"
#include "engine/media/Light.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "game/core/DebugLog.h"
#include "game/tween/TweenDefaults.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"

namespace game {

using engine::Color;
using engine::Vector3;
using K = TweenKeys;

namespace {

// Builds the argument table for a tween, marks its kind and usually its mode, and hands it to
// StartTween. Overloads taking plain values pack them into a table and forward to the overload
// that takes one. Tweens toward a goal may first turn a goal object into plain vectors. Reverse
// ones read the object's state, apply the given state at once, then store the old state as the
// goal of an ordinary tween. Some entries log and return null instead of starting, so callers must
// expect that.
constexpr EasingCurve kDefaultEasing = static_cast<EasingCurve>(TweenDefaults::Easing);

// The reverse entries touch the object before StartTween sees it, so a target that is null or no
// longer alive has to be stopped here, ahead of the first transform or component access.
engine::GameObject* Require(engine::GameObject* target) {
  if (target == nullptr || !target->alive()) throw TweenNullReference("no object to tween");
  return target;
}

TweenArgsPtr Normalized(const TweenArgsPtr& args) { return TweenArgs::Normalize(args); }

// Kind and mode are written last, over anything the caller put under those keys, so the entry that
// was called decides what runs.
TweenEngine* Launch(engine::GameObject* target, const TweenArgsPtr& table, const std::string& kind,
                    const std::string& mode) {
  table->Set(K::Kind, kind);
  table->Set(K::Mode, mode);
  return TweenEngine::StartTween(target, table);
}

// An easing given by the caller wins; the default just fills the gap for colour, audio and value
// tweens.
void DefaultEasing(TweenArgs& table) {
  if (!table.Contains(K::Easing)) table.Set(K::Easing, kDefaultEasing);
}

// A goal given as a scene object becomes where that object stands now.
void RewriteGoal(TweenArgs& table, const std::string& tested, bool withScale) {
  // A missing key is no error, and neither is a goal of another type such as a Vector3: the table
  // then stays unchanged.
  const TweenValue* goal = table.Find(tested);
  if (goal == nullptr) return;
  const auto* ref = goal->TryAs<TweenValue::TransformRef>();
  if (ref == nullptr) return;
  const engine::Transform* t = ref->operator->();
  // All three values are copied out before the first Set. When the tested key is K::Position, that
  // Set replaces the very entry goal and ref point into, so nothing may be read through them
  // afterwards.
  const Vector3 position = t->position();
  const Vector3 angles = t->eulerAngles();
  const Vector3 scale = t->localScale();
  // Position and rotation are written whichever key was tested, replacing what the caller gave
  // beside the goal object. They are a snapshot: if that object moves later, these entries do not
  // follow it.
  table.Set(K::Position, position);
  table.Set(K::Rotation, angles);
  if (withScale) table.Set(K::Scale, scale);
}

}  // namespace

// ---- toward a goal ----

TweenEngine* TweenEngine::MoveTo(engine::GameObject* target, const Vector3& position, float duration) {
  return MoveTo(target, TweenArgs::FromPairs({K::Position, position, K::Duration, duration}));
}
// With a goal object standing at (1, 2, 3), K::Position becomes (1, 2, 3), and the object's angles
// and scale land in the table as well.
TweenEngine* TweenEngine::MoveTo(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = Normalized(args);
  RewriteGoal(*table, K::Position, true);
  return Launch(target, table, TweenKind::Move, TweenMode::To);
}

TweenEngine* TweenEngine::MoveAdd(engine::GameObject* target, const Vector3& amount, float duration) {
  return MoveAdd(target, TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
TweenEngine* TweenEngine::MoveAdd(engine::GameObject* target, const TweenArgsPtr& args) {
  return Launch(target, Normalized(args), TweenKind::Move, TweenMode::Add);
}

TweenEngine* TweenEngine::MoveBy(engine::GameObject* target, const Vector3& amount, float duration) {
  return MoveBy(target, TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
// MoveAdd and MoveBy fill identical tables from plain values; the mode string is all that tells
// StartTween which of the two was meant.
TweenEngine* TweenEngine::MoveBy(engine::GameObject* target, const TweenArgsPtr& args) {
  return Launch(target, Normalized(args), TweenKind::Move, TweenMode::By);
}

TweenEngine* TweenEngine::ScaleTo(engine::GameObject* target, const Vector3& scale, float duration) {
  return ScaleTo(target, TweenArgs::FromPairs({K::Scale, scale, K::Duration, duration}));
}
// The flag must be true here: with false, K::Scale would still hold the object reference instead
// of its local scale.
TweenEngine* TweenEngine::ScaleTo(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = Normalized(args);
  RewriteGoal(*table, K::Scale, true);
  return Launch(target, table, TweenKind::Scale, TweenMode::To);
}

TweenEngine* TweenEngine::ScaleAdd(engine::GameObject* target, const Vector3& amount, float duration) {
  return ScaleAdd(target, TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
TweenEngine* TweenEngine::ScaleAdd(engine::GameObject* target, const TweenArgsPtr& args) {
  return Launch(target, Normalized(args), TweenKind::Scale, TweenMode::Add);
}

TweenEngine* TweenEngine::ScaleBy(engine::GameObject* target, const Vector3& amount, float duration) {
  return ScaleBy(target, TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
TweenEngine* TweenEngine::ScaleBy(engine::GameObject* target, const TweenArgsPtr& args) {
  return Launch(target, Normalized(args), TweenKind::Scale, TweenMode::By);
}

TweenEngine* TweenEngine::RotateTo(engine::GameObject* target, const Vector3& rotation, float duration) {
  return RotateTo(target, TweenArgs::FromPairs({K::Rotation, rotation, K::Duration, duration}));
}
// A goal object supplies its world angles, since RewriteGoal reads eulerAngles and not the local
// ones.
TweenEngine* TweenEngine::RotateTo(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = Normalized(args);
  RewriteGoal(*table, K::Rotation, true);
  return Launch(target, table, TweenKind::Rotate, TweenMode::To);
}

TweenEngine* TweenEngine::RotateAdd(engine::GameObject* target, const Vector3& amount, float duration) {
  return RotateAdd(target, TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
TweenEngine* TweenEngine::RotateAdd(engine::GameObject* target, const TweenArgsPtr& args) {
  return Launch(target, Normalized(args), TweenKind::Rotate, TweenMode::Add);
}

TweenEngine* TweenEngine::RotateBy(engine::GameObject* target, const Vector3& amount, float duration) {
  return RotateBy(target, TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
TweenEngine* TweenEngine::RotateBy(engine::GameObject* target, const TweenArgsPtr& args) {
  return Launch(target, Normalized(args), TweenKind::Rotate, TweenMode::By);
}

TweenEngine* TweenEngine::LookTo(engine::GameObject* target, const Vector3& point, float duration) {
  return LookTo(target, TweenArgs::FromPairs({K::FaceTarget, point, K::Duration, duration}));
}
// RewriteGoal does not replace K::FaceTarget itself, so a goal object stays in the table as a
// reference, with its present position and rotation added beside it.
TweenEngine* TweenEngine::LookTo(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = Normalized(args);
  RewriteGoal(*table, K::FaceTarget, false);
  return Launch(target, table, TweenKind::Look, TweenMode::To);
}

TweenEngine* TweenEngine::ColorTo(engine::GameObject* target, const Color& color, float duration) {
  return ColorTo(target, TweenArgs::FromPairs({K::Color, color, K::Duration, duration}));
}
TweenEngine* TweenEngine::ColorTo(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = Normalized(args);
  DefaultEasing(*table);
  return Launch(target, table, TweenKind::Color, TweenMode::To);
}

TweenEngine* TweenEngine::FadeTo(engine::GameObject* target, float alpha, float duration) {
  return FadeTo(target, TweenArgs::FromPairs({K::Alpha, alpha, K::Duration, duration}));
}
// A fade is a colour tween that carries an alpha key. FadeTo(target, 0.25f, 1.0f) yields a table
// with K::Alpha 0.25, K::Duration 1, kind Color and mode To.
TweenEngine* TweenEngine::FadeTo(engine::GameObject* target, const TweenArgsPtr& args) {
  return ColorTo(target, args);
}

// The strength travels under K::Amount, where FadeTo uses K::Alpha. A missing overlay costs a log
// line and a null result, not an exception.
TweenEngine* TweenEngine::OverlayFadeTo(float amount, float duration) {
  if (!FadeOverlay()) {
    DebugLog::Log("overlay fade without a fade overlay");
    return nullptr;
  }
  return OverlayFadeTo(TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
TweenEngine* TweenEngine::OverlayFadeTo(const TweenArgsPtr& args) {
  if (!FadeOverlay()) {
    DebugLog::Log("overlay fade without a fade overlay");
    return nullptr;
  }
  return ColorTo(FadeOverlay().Get(), args);
}

TweenEngine* TweenEngine::AudioTo(engine::GameObject* target, float volume, float pitch, float duration) {
  return AudioTo(target, TweenArgs::FromPairs({K::Volume, volume, K::Pitch, pitch, K::Duration, duration}));
}
TweenEngine* TweenEngine::AudioTo(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = Normalized(args);
  DefaultEasing(*table);
  return Launch(target, table, TweenKind::Audio, TweenMode::To);
}

TweenEngine* TweenEngine::PlayClip(engine::GameObject* target, std::shared_ptr<engine::AudioClip> clip, float delay) {
  return PlayClip(target, TweenArgs::FromPairs({K::AudioClip, TweenValue(std::move(clip)), K::Delay, delay}));
}
TweenEngine* TweenEngine::PlayClip(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = Normalized(args);
  // Launch is bypassed because it would write a mode.
  table->Set(K::Kind, TweenKind::PlayClip);  // a clip has no mode
  return StartTween(target, table);
}

// Three keys are mandatory: K::UpdateMessage, K::From and K::To. They are tested in that order and
// the first one missing is logged by name, so a table lacking two of them reports just one.
TweenEngine* TweenEngine::AnimateValue(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = Normalized(args);
  for (const std::string* key : {&K::UpdateMessage, &K::From, &K::To}) {
    if (!table->Contains(*key)) {
      DebugLog::Log("value tween without '" + *key + "'");
      return nullptr;
    }
  }
  table->Set(K::Kind, TweenKind::Value);
  const TweenValue& from = table->At(K::From);
  // A key can be present and still hold nothing, which the loop above lets through. That case
  // throws, while an absent key merely returns null.
  if (from.IsNone()) throw TweenNullReference("value tween with no start value");
  const std::string* mode = nullptr;
  // The type of the start value alone picks the mode: a From holding a Vector3 gives
  // TweenMode::Vector3, whatever To holds.
  if (from.Is<engine::Vector2>()) {
    mode = &TweenMode::Vector2;
  } else if (from.Is<Vector3>()) {
    mode = &TweenMode::Vector3;
  } else if (from.Is<engine::Rect>()) {
    mode = &TweenMode::Rect;
  } else if (from.Is<float>()) {
    mode = &TweenMode::Float;
  } else if (from.Is<Color>()) {
    mode = &TweenMode::Color;
  } else {
    DebugLog::Log(std::string("value tween from a value of type ") + from.typeName());
    return nullptr;
  }
  table->Set(K::Mode, *mode);
  DefaultEasing(*table);
  return StartTween(target, table);
}

TweenEngine* TweenEngine::ShakePosition(engine::GameObject* target, const Vector3& amount, float duration) {
  return ShakePosition(target, TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
// The three shakes share one kind; the mode alone says whether position, scale or rotation is
// shaken.
TweenEngine* TweenEngine::ShakePosition(engine::GameObject* target, const TweenArgsPtr& args) {
  return Launch(target, Normalized(args), TweenKind::Shake, TweenMode::Position);
}
TweenEngine* TweenEngine::ShakeScale(engine::GameObject* target, const Vector3& amount, float duration) {
  return ShakeScale(target, TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
TweenEngine* TweenEngine::ShakeScale(engine::GameObject* target, const TweenArgsPtr& args) {
  return Launch(target, Normalized(args), TweenKind::Shake, TweenMode::Scale);
}
TweenEngine* TweenEngine::ShakeRotation(engine::GameObject* target, const Vector3& amount, float duration) {
  return ShakeRotation(target, TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
TweenEngine* TweenEngine::ShakeRotation(engine::GameObject* target, const TweenArgsPtr& args) {
  return Launch(target, Normalized(args), TweenKind::Shake, TweenMode::Rotation);
}

namespace {
// The punch kinds run their own curve and call none.
TweenEngine* LaunchPunch(engine::GameObject* target, const TweenArgsPtr& args, const std::string& mode) {
  auto table = TweenArgs::Normalize(args);
  table->Set(K::Kind, TweenKind::Punch);
  table->Set(K::Mode, mode);
  // Written without the test DefaultEasing makes, so an easing given by the caller is overwritten.
  table->Set(K::Easing, EasingCurve::None);
  return TweenEngine::StartTween(target, table);
}
}  // namespace

TweenEngine* TweenEngine::PunchPosition(engine::GameObject* target, const Vector3& amount, float duration) {
  return PunchPosition(target, TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
TweenEngine* TweenEngine::PunchPosition(engine::GameObject* target, const TweenArgsPtr& args) {
  return LaunchPunch(target, args, TweenMode::Position);
}
TweenEngine* TweenEngine::PunchRotation(engine::GameObject* target, const Vector3& amount, float duration) {
  return PunchRotation(target, TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
TweenEngine* TweenEngine::PunchRotation(engine::GameObject* target, const TweenArgsPtr& args) {
  return LaunchPunch(target, args, TweenMode::Rotation);
}
TweenEngine* TweenEngine::PunchScale(engine::GameObject* target, const Vector3& amount, float duration) {
  return PunchScale(target, TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
TweenEngine* TweenEngine::PunchScale(engine::GameObject* target, const TweenArgsPtr& args) {
  return LaunchPunch(target, args, TweenMode::Scale);
}

// A move by zero over zero seconds: it takes the ordinary MoveBy route and yields a tween with
// nowhere to go.
TweenEngine* TweenEngine::StartEmptyMove(engine::GameObject* target) { return MoveBy(target, Vector3::zero, 0.0f); }

// ---- reverse ----

namespace {
// Compares squared lengths, which spares a square root. The test is strict, so points exactly at
// the tolerance count as different.
bool SamePoint(const Vector3& a, const Vector3& b) {
  return (a - b).sqrMagnitude() < Vector3::kEqualitySqrTolerance;
}
}  // namespace

TweenEngine* TweenEngine::MoveFrom(engine::GameObject* target, const Vector3& position, float duration) {
  return MoveFrom(target, TweenArgs::FromPairs({K::Position, position, K::Duration, duration}));
}
// Puts the object at the given place and tweens it back to where it stood. A path takes
// precedence: with K::Path present, K::Position is not looked at here.
TweenEngine* TweenEngine::MoveFrom(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = TweenArgs::Normalize(args);
  engine::Transform* tr = Require(target)->transform();
  const bool local = ReadLocalSpace(*table);
  auto put = [&](const Vector3& p) {
    if (local) {
      tr->SetLocalPosition(p);
    } else {
      tr->SetPosition(p);
    }
  };
  if (const TweenValue* pathValue = table->Find(K::Path)) {
    std::vector<Vector3> points;
    if (const auto* given = pathValue->TryAs<TweenValue::Points>()) {
      // Copied, since the list is extended below and then stored over the entry it came from.
      points = *given;
    } else {
      for (const auto& t : pathValue->As<TweenValue::Transforms>()) {
        if (!t) throw TweenNullReference("a path object is missing");
        points.push_back(t->position());
      }
    }
    // front() and back() are undefined on an empty vector, so this has to come before both.
    if (points.empty()) throw std::out_of_range("reverse move along an empty path");
    // The path must end where the object stands now; if it already does, that point is not added
    // twice. In world space, a path (0, 0, 0), (5, 0, 0) with the object at (9, 0, 0) gets (9, 0,
    // 0) as its third point.
    if (!SamePoint(points.back(), tr->position())) {
      points.push_back(local ? tr->localPosition() : tr->position());
    }
    // The object may move only now, after its old place has been appended. It also has to happen
    // before the next line, which moves the list away.
    put(points.front());
    table->Set(K::Path, std::move(points));
  } else {
    const Vector3 current = local ? tr->localPosition() : tr->position();
    Vector3 given = current;
    if (const TweenValue* goal = table->Find(K::Position)) {
      if (const auto* t = goal->TryAs<TweenValue::TransformRef>()) {
        given = t->operator->()->position();
      } else if (const auto* p = goal->TryAs<Vector3>()) {
        given = *p;
      }
    } else {
      given = AxesOr(*table, current);
    }
    // An object at (4, 0, 0) told to come from (1, 0, 0) jumps there now, and K::Position is then
    // set to (4, 0, 0). Reading current after the jump would make start and goal the same.
    put(given);
    table->Set(K::Position, current);
  }
  return Launch(target, table, TweenKind::Move, TweenMode::To);
}

TweenEngine* TweenEngine::ScaleFrom(engine::GameObject* target, const Vector3& scale, float duration) {
  return ScaleFrom(target, TweenArgs::FromPairs({K::Scale, scale, K::Duration, duration}));
}
TweenEngine* TweenEngine::ScaleFrom(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = TweenArgs::Normalize(args);
  engine::Transform* tr = Require(target)->transform();
  const Vector3 current = tr->localScale();
  Vector3 given = current;
  if (const TweenValue* goal = table->Find(K::Scale)) {
    if (const auto* t = goal->TryAs<TweenValue::TransformRef>()) {
      given = t->operator->()->localScale();
    } else if (const auto* p = goal->TryAs<Vector3>()) {
      given = *p;
    }
  } else {
    given = AxesOr(*table, current);
  }
  // At scale (2, 2, 2) with (0, 0, 0) given, the object shrinks to nothing at once and the goal
  // becomes (2, 2, 2), so it grows back.
  tr->SetLocalScale(given);
  table->Set(K::Scale, current);
  return Launch(target, table, TweenKind::Scale, TweenMode::To);
}

TweenEngine* TweenEngine::RotateFrom(engine::GameObject* target, const Vector3& rotation, float duration) {
  return RotateFrom(target, TweenArgs::FromPairs({K::Rotation, rotation, K::Duration, duration}));
}
TweenEngine* TweenEngine::RotateFrom(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = TweenArgs::Normalize(args);
  engine::Transform* tr = Require(target)->transform();
  const bool local = ReadLocalSpace(*table);
  // Saved before the setters below run, and in the same space they write to, so that the stored
  // goal matches the angles the object had.
  const Vector3 current = local ? tr->localEulerAngles() : tr->eulerAngles();
  Vector3 given = current;
  if (const TweenValue* goal = table->Find(K::Rotation)) {
    if (const auto* t = goal->TryAs<TweenValue::TransformRef>()) {
      given = t->operator->()->eulerAngles();
    } else if (const auto* p = goal->TryAs<Vector3>()) {
      given = *p;
    }
  } else {
    given = AxesOr(*table, current);
  }
  if (local) {
    tr->SetLocalEulerAngles(given);
  } else {
    tr->SetEulerAngles(given);
  }
  table->Set(K::Rotation, current);
  return Launch(target, table, TweenKind::Rotate, TweenMode::To);
}

TweenEngine* TweenEngine::LookFrom(engine::GameObject* target, const Vector3& point, float duration) {
  return LookFrom(target, TweenArgs::FromPairs({K::FaceTarget, point, K::Duration, duration}));
}
// Turns the object toward the point at once, then starts a tween of kind Rotate, since the way
// back is a set of known angles.
TweenEngine* TweenEngine::LookFrom(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = TweenArgs::Normalize(args);
  engine::Transform* tr = Require(target)->transform();
  const Vector3 before = tr->eulerAngles();
  if (const TweenValue* face = table->Find(K::FaceTarget)) {
    const TweenValue* upValue = table->Find(K::UpAxis);
    const Vector3 up = upValue != nullptr ? upValue->As<Vector3>() : TweenDefaults::UpAxis;
    if (const auto* t = face->TryAs<TweenValue::TransformRef>()) {
      if (*t) tr->LookAt(t->Get(), up);
    } else if (const auto* p = face->TryAs<Vector3>()) {
      tr->LookAt(*p, up);
    }
  }
  // Keeps the new angle on the named axis alone and restores the other two. With angles (10, 20,
  // 30) before, (5, 90, 0) after turning and K::Y named, the result is (10, 90, 30). Another
  // string leaves the full turn in place.
  if (const TweenValue* axis = table->Find(K::FaceAxis)) {
    const Vector3 turned = tr->eulerAngles();
    const std::string& a = axis->As<std::string>();
    Vector3 result = turned;
    if (a == K::X) {
      result = Vector3(turned.x, before.y, before.z);
    } else if (a == K::Y) {
      result = Vector3(before.x, turned.y, before.z);
    } else if (a == K::Z) {
      result = Vector3(before.x, before.y, turned.z);
    }
    tr->SetEulerAngles(result);
  }
  table->Set(K::Rotation, before);
  return Launch(target, table, TweenKind::Rotate, TweenMode::To);
}

TweenEngine* TweenEngine::ColorFrom(engine::GameObject* target, const Color& color, float duration) {
  return ColorFrom(target, TweenArgs::FromPairs({K::Color, color, K::Duration, duration}));
}
TweenEngine* TweenEngine::ColorFrom(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = TweenArgs::Normalize(args);
  engine::GameObject* go = Require(target);
  DefaultEasing(*table);
  Color current;
  ReadObjectColor(go, current);
  Color given = current;
  // A whole colour wins over single channels, which are read only without it. Channels not given
  // keep their present value: from (1, 1, 1, 1) with K::R 0, the start colour is (0, 1, 1, 1).
  if (const TweenValue* c = table->Find(K::Color)) {
    given = c->As<Color>();
  } else {
    if (const TweenValue* v = table->Find(K::R)) given.r = v->As<float>();
    if (const TweenValue* v = table->Find(K::G)) given.g = v->As<float>();
    if (const TweenValue* v = table->Find(K::B)) given.b = v->As<float>();
    if (const TweenValue* v = table->Find(K::A)) given.a = v->As<float>();
  }
  // The goal alpha keys would pull the tween away from the colour it
  // returns to, so the one used leaves the table.
  if (const TweenValue* v = table->Find(K::Amount)) {
    // Applied after the colour, so it replaces the alpha that came with it. The number is read
    // before Remove, because v points into the entry being removed.
    given.a = v->As<float>();
    table->Remove(K::Amount);
  } else if (const TweenValue* alpha = table->Find(K::Alpha)) {
    given.a = alpha->As<float>();
    table->Remove(K::Alpha);
  }
  WriteObjectColor(go, given);
  table->Set(K::Color, current);
  return Launch(target, table, TweenKind::Color, TweenMode::To);
}

TweenEngine* TweenEngine::FadeFrom(engine::GameObject* target, float alpha, float duration) {
  return FadeFrom(target, TweenArgs::FromPairs({K::Alpha, alpha, K::Duration, duration}));
}
// With alpha 0 the object turns transparent at once, keeping its red, green and blue, and the goal
// is its former colour, so it fades in.
TweenEngine* TweenEngine::FadeFrom(engine::GameObject* target, const TweenArgsPtr& args) {
  return ColorFrom(target, args);
}

TweenEngine* TweenEngine::OverlayFadeFrom(float amount, float duration) {
  if (!FadeOverlay()) {
    DebugLog::Log("overlay fade without a fade overlay");
    return nullptr;
  }
  return OverlayFadeFrom(TweenArgs::FromPairs({K::Amount, amount, K::Duration, duration}));
}
// K::Amount is one of the alpha keys ColorFrom reads, so a fade from 1 starts opaque and returns
// to the overlay's present alpha.
TweenEngine* TweenEngine::OverlayFadeFrom(const TweenArgsPtr& args) {
  if (!FadeOverlay()) {
    DebugLog::Log("overlay fade without a fade overlay");
    return nullptr;
  }
  return ColorFrom(FadeOverlay().Get(), args);
}

TweenEngine* TweenEngine::AudioFrom(engine::GameObject* target, float volume, float pitch, float duration) {
  return AudioFrom(target, TweenArgs::FromPairs({K::Volume, volume, K::Pitch, pitch, K::Duration, duration}));
}
TweenEngine* TweenEngine::AudioFrom(engine::GameObject* target, const TweenArgsPtr& args) {
  auto table = TweenArgs::Normalize(args);
  engine::GameObject* go = Require(target);
  engine::AudioSource* source = nullptr;
  // A source named in the table wins over the one on the object, yet the target itself must still
  // be alive, as Require has already run.
  if (const TweenValue* v = table->Find(K::AudioSource)) {
    source = v->As<TweenValue::AudioSourceRef>().operator->();
  } else {
    source = go->GetComponent<engine::AudioSource>();
  }
  if (source == nullptr) {
    DebugLog::Log("reverse audio tween on an object without an audio source");
    return nullptr;
  }
  // Both are read before the setters below, for they become the goal. With volume 1 and pitch 1
  // and just K::Volume 0 given, the source gets 0 and 1, and the table ends with 1 and 1.
  const float oldVolume = source->volume();
  const float oldPitch = source->pitch();
  const TweenValue* volume = table->Find(K::Volume);
  const TweenValue* pitch = table->Find(K::Pitch);
  const float newVolume = volume != nullptr ? volume->As<float>() : oldVolume;
  const float newPitch = pitch != nullptr ? pitch->As<float>() : oldPitch;
  source->SetVolume(newVolume);
  source->SetPitch(newPitch);
  table->Set(K::Volume, oldVolume);
  table->Set(K::Pitch, oldPitch);
  DefaultEasing(*table);
  return Launch(target, table, TweenKind::Audio, TweenMode::To);
}

}  // namespace game
