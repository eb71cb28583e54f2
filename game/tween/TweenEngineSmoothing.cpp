// Per-frame smoothing steps: each call moves one property a little toward
// its goal from zero velocity, attaching nothing and keeping nothing.
// They read the caller's own table with its exact key texts; the number
// conversion of Normalize still applies to it.
#include "engine/math/Mathf.h"
#include "engine/media/AudioSource.h"
#include "engine/media/GUIText.h"
#include "engine/media/GUITexture.h"
#include "engine/media/Light.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "game/core/DebugLog.h"
#include "game/tween/TweenDefaults.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"

namespace game {

using engine::Color;
using engine::Mathf;
using engine::Vector3;
using K = TweenKeys;

namespace {

// Throws for a null target and for one whose alive() is false, so the steps below can use the
// returned pointer without testing it again.
engine::GameObject* Require(engine::GameObject* target) {
  if (target == nullptr || !target->alive()) throw TweenNullReference("no object to smooth");
  return target;
}

// Normalize works on the shared table and a reference to that same table comes back. A later Set
// through the shared pointer is therefore visible through the returned reference, which SmoothMove
// relies on. The reference must not outlive the caller's pointer.
const TweenArgs& Prepared(const TweenArgsPtr& args) {
  TweenArgs::Normalize(args);  // for its conversion and its checks only
  return *args;
}

// Scales the duration entry down by SmoothingShare. A table without a duration falls back to the
// fixed default, which is not scaled. Call it after Prepared, so that the number conversion has
// run before As<float> reads the entry.
float SmoothingTime(const TweenArgs& args) {
  const TweenValue* d = args.Find(K::Duration);
  return d != nullptr ? d->As<float>() * TweenDefaults::SmoothingShare : TweenDefaults::SmoothingTime;
}

// The velocity that SmoothDamp writes back is dropped with the local, so every call starts from
// rest and no state has to be stored per object. Infinity leaves the speed unlimited, and the step
// depends on the current frame's delta time.
float Damp(float current, float goal, float time) {
  float velocity = 0.0f;
  return Mathf::SmoothDamp(current, goal, velocity, time, Mathf::Infinity, engine::Time::deltaTime());
}

float DampAngle(float current, float goal, float time) {
  float velocity = 0.0f;
  return Mathf::SmoothDampAngle(current, goal, velocity, time, Mathf::Infinity, engine::Time::deltaTime());
}

Vector3 DampVector(const Vector3& current, const Vector3& goal, float time) {
  return Vector3(Damp(current.x, goal.x, time), Damp(current.y, goal.y, time), Damp(current.z, goal.z, time));
}

// Keeps one turned axis (by the key texts of x, y and z) and takes the
// others from `from`; another text keeps all three.
Vector3 KeepAxis(const std::string& axis, const Vector3& turned, const Vector3& from) {
  // Used by SmoothLook to restrict a turn to one axis. With the y key, turned (5, 40, 3) and from
  // (0, 30, 0) give (0, 40, 0).
  if (axis == K::X) return Vector3(turned.x, from.y, from.z);
  if (axis == K::Y) return Vector3(from.x, turned.y, from.z);
  if (axis == K::Z) return Vector3(from.x, from.y, turned.z);
  return turned;
}

}  // namespace

void TweenEngine::SmoothMove(engine::GameObject* target, const Vector3& position, float duration) {
  SmoothMove(target, TweenArgs::FromPairs({K::Position, position, K::Duration, duration}));
}

// Computes the next point first, lets SmoothLook turn the object while it still stands at its old
// place, then writes the position. With a Rigidbody the written position is taken back and passed
// to the body instead.
void TweenEngine::SmoothMove(engine::GameObject* target, const TweenArgsPtr& argsPtr) {
  const TweenArgs& args = Prepared(argsPtr);
  engine::Transform* tr = Require(target)->transform();
  // World position, whatever space the step runs in, because the physics branch at the end
  // restores it with SetPosition.
  const Vector3 saved = tr->position();
  const float time = SmoothingTime(args);
  const bool local = ReadLocalSpace(args);
  const Vector3 current = local ? tr->localPosition() : tr->position();
  // Starting from the current point means that a position entry of another type, or a missing
  // axis, leaves that part where it is.
  Vector3 goal = current;
  if (const TweenValue* p = args.Find(K::Position)) {
    if (const auto* t = p->TryAs<TweenValue::TransformRef>()) {
      goal = t->operator->()->position();
    } else if (const auto* v = p->TryAs<Vector3>()) {
      goal = *v;
    }
  } else {
    goal = AxesOr(args, current);
  }
  const Vector3 next = DampVector(current, goal, time);
  if (const TweenValue* face = args.Find(K::FacePath); face != nullptr && face->As<bool>()) {
    // Facing along the path means looking at the point about to be reached. The entry goes into
    // the caller's own table, so it stays there after the call and is overwritten by the next step
    // that has the flag set.
    argsPtr->Set(K::FaceTarget, next);
  }
  // Tested after the Set above, so it covers both a target given by the caller and the one just
  // stored.
  if (args.Contains(K::FaceTarget)) SmoothLook(target, argsPtr);
  if (local) {
    tr->SetLocalPosition(next);
  } else {
    tr->SetPosition(next);
  }
  if (auto* body = target->GetComponent<engine::Rigidbody>()) {
    // Read back in world space, since the write above may have been a local one while MovePosition
    // is given a world point. The transform returns to its saved place first, so that the body
    // makes the move.
    const Vector3 moved = tr->position();
    tr->SetPosition(saved);
    body->MovePosition(moved);
  }
}

void TweenEngine::SmoothRotate(engine::GameObject* target, const Vector3& rotation, float duration) {
  SmoothRotate(target, TweenArgs::FromPairs({K::Rotation, rotation, K::Duration, duration}));
}

void TweenEngine::SmoothRotate(engine::GameObject* target, const TweenArgsPtr& argsPtr) {
  const TweenArgs& args = Prepared(argsPtr);
  engine::Transform* tr = Require(target)->transform();
  const Vector3 saved = tr->eulerAngles();
  const float time = SmoothingTime(args);
  const bool local = ReadLocalSpace(args);
  const Vector3 current = local ? tr->localEulerAngles() : tr->eulerAngles();
  Vector3 goal;
  if (const TweenValue* r = args.Find(K::Rotation)) {
    if (const auto* t = r->TryAs<TweenValue::TransformRef>()) {
      goal = t->operator->()->eulerAngles();
    } else if (const auto* v = r->TryAs<Vector3>()) {
      goal = *v;
    }
  }
  const Vector3 next(DampAngle(current.x, goal.x, time), DampAngle(current.y, goal.y, time),
                     DampAngle(current.z, goal.z, time));
  if (local) {
    tr->SetLocalEulerAngles(next);
  } else {
    tr->SetEulerAngles(next);
  }
  if (auto* body = target->GetComponent<engine::Rigidbody>()) {
    // The same exchange as in SmoothMove, with angles: read the world result, restore the old
    // angles, then give the body the rotation as a quaternion.
    const Vector3 turned = tr->eulerAngles();
    tr->SetEulerAngles(saved);
    body->MoveRotation(engine::Quaternion::Euler(turned));
  }
}

void TweenEngine::SmoothScale(engine::GameObject* target, const Vector3& scale, float duration) {
  SmoothScale(target, TweenArgs::FromPairs({K::Scale, scale, K::Duration, duration}));
}

// The scale is local throughout, so there is no choice of space and no hand-over to a body. A
// Transform as goal gives its local scale, and without a scale entry the single axes replace parts
// of the current one.
void TweenEngine::SmoothScale(engine::GameObject* target, const TweenArgsPtr& argsPtr) {
  const TweenArgs& args = Prepared(argsPtr);
  engine::Transform* tr = Require(target)->transform();
  const float time = SmoothingTime(args);
  const Vector3 current = tr->localScale();
  Vector3 goal = current;
  if (const TweenValue* s = args.Find(K::Scale)) {
    if (const auto* t = s->TryAs<TweenValue::TransformRef>()) {
      goal = t->operator->()->localScale();
    } else if (const auto* v = s->TryAs<Vector3>()) {
      goal = *v;
    }
  } else {
    goal = AxesOr(args, current);
  }
  tr->SetLocalScale(DampVector(current, goal, time));
}

void TweenEngine::SmoothLook(engine::GameObject* target, const Vector3& point, float duration) {
  SmoothLook(target, TweenArgs::FromPairs({K::FaceTarget, point, K::Duration, duration}));
}

// Uses LookAt to find the goal angles, puts the old angles back, and then turns a damped part of
// the way. SmoothMove calls it with its own table, so the face time lets the turn run at a
// different pace from the move.
void TweenEngine::SmoothLook(engine::GameObject* target, const TweenArgsPtr& argsPtr) {
  const TweenArgs& args = Prepared(argsPtr);
  engine::Transform* tr = Require(target)->transform();
  float time = TweenDefaults::SmoothingTime;
  if (const TweenValue* f = args.Find(K::FaceTime)) {
    // An explicit face time wins. Otherwise 0.15 of the duration is used: a duration of 2 counts
    // as 0.3 before SmoothingShare is applied.
    time = f->As<float>() * TweenDefaults::SmoothingShare;
  } else if (const TweenValue* d = args.Find(K::Duration)) {
    time = d->As<float>() * 0.15f * TweenDefaults::SmoothingShare;
  }
  const Vector3 current = tr->eulerAngles();
  const TweenValue* face = args.Find(K::FaceTarget);
  if (face == nullptr) {
    DebugLog::Log("smooth look without a target to face");
    return;
  }
  const TweenValue* upValue = args.Find(K::UpAxis);
  const Vector3 up = upValue != nullptr ? upValue->As<Vector3>() : TweenDefaults::UpAxis;
  if (const auto* t = face->TryAs<TweenValue::TransformRef>()) {
    // An empty reference skips the LookAt, so the goal read below is the present orientation and
    // nothing turns.
    if (*t) tr->LookAt(t->Get(), up);
  } else if (const auto* p = face->TryAs<Vector3>()) {
    tr->LookAt(*p, up);
  }
  const Vector3 goal = tr->eulerAngles();
  // LookAt has already turned the object. Without this reset it would be left at the goal for the
  // moment, and the damped step is meant to start from the old angles.
  tr->SetEulerAngles(current);
  // A time of zero takes the goal at once and bypasses the damping.
  const Vector3 next = time != 0.0f ? Vector3(DampAngle(current.x, goal.x, time), DampAngle(current.y, goal.y, time),
                                              DampAngle(current.z, goal.z, time))
                                    : goal;
  tr->SetEulerAngles(next);
  if (const TweenValue* axis = args.Find(K::FaceAxis)) {
    const Vector3 adjusted = tr->eulerAngles();
    // The axis limit is applied last, on the angles the transform reports after the write. The
    // other two axes return to their values from before the call.
    tr->SetEulerAngles(KeepAxis(axis->As<std::string>(), adjusted, current));
  }
}

void TweenEngine::SmoothColor(engine::GameObject* target, const Color& color, float duration) {
  SmoothColor(target, TweenArgs::FromPairs({K::Color, color, K::Duration, duration}));
}

void TweenEngine::SmoothColor(engine::GameObject* target, const TweenArgsPtr& argsPtr) {
  const TweenArgs& args = Prepared(argsPtr);
  engine::GameObject* go = Require(target);
  const TweenValue* withChildren = args.Find(K::WithChildren);
  // A missing entry counts as yes, so children are included unless the flag is false. Each child
  // gets the same table and reads the same flag, which carries the step down the whole subtree.
  if (withChildren == nullptr || withChildren->As<bool>()) {
    // A copy: the walk must not trip over a hierarchy that changes.
    const std::vector<engine::Transform*> children = go->transform()->children();
    for (engine::Transform* child : children) SmoothColor(child->gameObject(), argsPtr);
  }
  const float time = SmoothingTime(args);
  Color current;
  const bool hasSource = ReadObjectColor(go, current);
  Color goal = current;
  // A whole colour takes precedence, and r, g, b and a are read only without one. A channel that
  // is not given keeps its current value as its goal.
  if (const TweenValue* c = args.Find(K::Color)) {
    goal = c->As<Color>();
  } else {
    if (const TweenValue* v = args.Find(K::R)) goal.r = v->As<float>();
    if (const TweenValue* v = args.Find(K::G)) goal.g = v->As<float>();
    if (const TweenValue* v = args.Find(K::B)) goal.b = v->As<float>();
    if (const TweenValue* v = args.Find(K::A)) goal.a = v->As<float>();
  }
  const Color next(Damp(current.r, goal.r, time), Damp(current.g, goal.g, time), Damp(current.b, goal.b, time),
                   Damp(current.a, goal.a, time));
  // An object without a colour source is skipped here, but its children were already handled
  // above.
  if (hasSource) WriteObjectColor(go, next);
}

void TweenEngine::SmoothFade(engine::GameObject* target, float alpha, float duration) {
  SmoothFade(target, TweenArgs::FromPairs({K::Alpha, alpha, K::Duration, duration}));
}

void TweenEngine::SmoothFade(engine::GameObject* target, const TweenArgsPtr& argsPtr) {
  // The null test has to come first, because the table is written before SmoothColor gets to its
  // own preparation. Alpha is copied to the key a, which SmoothColor reads, and that entry remains
  // in the caller's table.
  if (!argsPtr) throw TweenNullReference("no tween table");
  argsPtr->Set(K::A, argsPtr->At(K::Alpha));
  SmoothColor(target, argsPtr);
}

void TweenEngine::SmoothAudio(engine::GameObject* target, float volume, float pitch, float duration) {
  SmoothAudio(target, TweenArgs::FromPairs({K::Volume, volume, K::Pitch, pitch, K::Duration, duration}));
}

void TweenEngine::SmoothAudio(engine::GameObject* target, const TweenArgsPtr& argsPtr) {
  const TweenArgs& args = Prepared(argsPtr);
  engine::GameObject* go = Require(target);
  const float time = SmoothingTime(args);
  engine::AudioSource* source = nullptr;
  if (const TweenValue* v = args.Find(K::AudioSource)) {
    // A source named in the table takes precedence over the target's own component, though the
    // target itself must still pass Require.
    source = v->As<TweenValue::AudioSourceRef>().operator->();
  } else {
    source = go->GetComponent<engine::AudioSource>();
  }
  if (source == nullptr) {
    DebugLog::Log("smooth audio step without an audio source");
    return;
  }
  // The goals start at the present values, so a table that gives only the volume leaves the pitch
  // goal where the pitch already is.
  float volumeGoal = source->volume();
  float pitchGoal = source->pitch();
  if (const TweenValue* v = args.Find(K::Volume)) volumeGoal = v->As<float>();
  if (const TweenValue* p = args.Find(K::Pitch)) pitchGoal = p->As<float>();
  const float volume = DampAngle(source->volume(), volumeGoal, time);
  const float pitch = DampAngle(source->pitch(), pitchGoal, time);
  source->SetVolume(volume);
  source->SetPitch(pitch);
}

}  // namespace game
