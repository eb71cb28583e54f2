// Target generation and the per-frame appliers of every tween kind.
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/GUIText.h"
#include "engine/media/GUITexture.h"
#include "engine/media/Light.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/DebugLog.h"
#include "game/core/RandomService.h"
#include "game/tween/TweenDefaults.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"

namespace game {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kSamePointSqr = Vector3::kEqualitySqrTolerance;

// Compares squared length with a squared tolerance, which saves the square root. Path generation
// uses it to detect an object already at the first node and a path that closes on itself.
bool SamePoint(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < kSamePointSqr; }

// A goal entry: a Transform stands for its world position (or angles, or
// local scale, by `pick`), a Vector3 for itself; other types leave `start`.
template <class Pick>
Vector3 GoalOr(const TweenValue& v, const Vector3& start, Pick pick) {
  if (const auto* t = v.TryAs<TweenValue::TransformRef>()) return pick(t->operator->());
  if (const auto* p = v.TryAs<Vector3>()) return *p;
  return start;
}

// These three are the `pick` arguments of GoalOr and decide which property of a goal Transform a
// move, rotate or scale tween aims at.
Vector3 WorldPosition(const engine::Transform* t) { return t->position(); }
Vector3 WorldAngles(const engine::Transform* t) { return t->eulerAngles(); }
Vector3 LocalScaleOf(const engine::Transform* t) { return t->localScale(); }

// A missing entry reads as false. Options whose missing entry means something else, such as the
// local space default or the joining of a path, are read separately.
bool FlagSet(const TweenArgs& args, const std::string& key) {
  const TweenValue* v = args.Find(key);
  return v != nullptr && v->As<bool>();
}

// Facing kept: while a per-frame facing turns the object, a relative step
// works in the orientation the object had at the start; the angles go back
// afterwards.
class FacingKept {
 public:
  // A null tr_ doubles as the mark that nothing is kept, so the destructor needs no second flag.
  // Callers put the guard in an inner block, so that the angles are back before the physics
  // hand-over runs.
  FacingKept(engine::Transform* tr, bool keep, const Vector3& startAngles) : tr_(keep ? tr : nullptr) {
    if (tr_ == nullptr) return;
    saved_ = tr_->eulerAngles();
    tr_->SetEulerAngles(startAngles);
  }
  ~FacingKept() {
    if (tr_ != nullptr) tr_->SetEulerAngles(saved_);
  }
  // A copy would write the saved angles a second time when it is destroyed, possibly over a later
  // turn.
  FacingKept(const FacingKept&) = delete;
  FacingKept& operator=(const FacingKept&) = delete;

 private:
  engine::Transform* tr_;
  // Filled only when tr_ is set, and read only under the same condition.
  Vector3 saved_;
};

}  // namespace

// For generators that find nothing to animate. The flag tells GenerateTargets not to install an
// apply step on the disposed tween. The generator must return straight after this call.
void TweenEngine::EndGeneration() {
  generationEnded_ = true;
  Dispose();
}

// Returns a reference that callers use at once. For the four named values it points to static
// strings; for other values it points to a buffer per thread that the next such call on that
// thread overwrites.
const std::string& TweenEngine::ColorPropertyText() const {
  static const std::string kNames[] = {"_Color", "_SpecColor", "_EmissionColor", "_TintColor"};
  // The unsigned cast lets one comparison reject negative values as well: -1 becomes 4294967295,
  // which is not below 4.
  if (static_cast<uint32_t>(ColorProperty) < 4u) return kNames[ColorProperty];
  // A value without a member name is named by its decimal text.
  thread_local std::string other;
  other = std::to_string(ColorProperty);
  return other;
}

// Turns a speed into a duration: a distance of 10 at speed 4 takes 2.5. The absolute value matters
// for float tweens, which pass a signed difference. Without a speed entry Duration keeps its
// value.
void TweenEngine::ApplySpeedRule(float distance) {
  if (const TweenValue* speed = Args->Find(TweenKeys::Speed)) Duration = std::fabs(distance) / speed->As<float>();
}

// ---- dispatch ----

void TweenEngine::GenerateTargets() {
  // Selects the generate and apply pair for this tween's kind and mode. The generator runs at once
  // and fills the value slots, and the apply step is stored to be run with each new Fraction.
  if (!Kind) return;
  using T = TweenEngine;
  // Splits the Move To tweens: With needs a path entry, Without needs its absence, and Any ignores
  // it.
  enum Path { Any, With, Without };
  // Kind and mode are held as pointers to the shared key strings, and the comparison below is by
  // text.
  struct Row {
    const std::string* kind;
    const std::string* mode;  // nullptr: the mode is not read
    Path path;
    void (TweenEngine::*generate)();
    TweenStep apply;
  };
  // Searched from the top, and the first matching row wins. Some steps are shared, so a change to
  // ApplyScaleTargets, for example, affects Scale To, By and Add. A generator and its apply step
  // must agree on the layout of the value slots, since the slots carry no description of
  // themselves.
  static const Row kRows[] = {
      {&TweenKind::Value, &TweenMode::Float, Any, &T::GenerateFloatTargets, &T::ApplyFloatTargets},
      {&TweenKind::Value, &TweenMode::Vector2, Any, &T::GenerateVector2Targets, &T::ApplyVector2Targets},
      {&TweenKind::Value, &TweenMode::Vector3, Any, &T::GenerateVector3Targets, &T::ApplyVector3Targets},
      {&TweenKind::Value, &TweenMode::Color, Any, &T::GenerateColorValueTargets, &T::ApplyColorValueTargets},
      {&TweenKind::Value, &TweenMode::Rect, Any, &T::GenerateRectTargets, &T::ApplyRectTargets},
      {&TweenKind::Color, &TweenMode::To, Any, &T::GenerateColorTargets, &T::ApplyColorTargets},
      {&TweenKind::Audio, &TweenMode::To, Any, &T::GenerateAudioTargets, &T::ApplyAudioTargets},
      {&TweenKind::Move, &TweenMode::To, With, &T::GeneratePathTargets, &T::ApplyPathTargets},
      {&TweenKind::Move, &TweenMode::To, Without, &T::GenerateMoveTargets, &T::ApplyMoveTargets},
      {&TweenKind::Move, &TweenMode::By, Any, &T::GenerateMoveOffsetTargets, &T::ApplyMoveOffsetTargets},
      {&TweenKind::Move, &TweenMode::Add, Any, &T::GenerateMoveOffsetTargets, &T::ApplyMoveOffsetTargets},
      {&TweenKind::Scale, &TweenMode::To, Any, &T::GenerateScaleTargets, &T::ApplyScaleTargets},
      {&TweenKind::Scale, &TweenMode::By, Any, &T::GenerateScaleByTargets, &T::ApplyScaleTargets},
      {&TweenKind::Scale, &TweenMode::Add, Any, &T::GenerateScaleAddTargets, &T::ApplyScaleTargets},
      {&TweenKind::Rotate, &TweenMode::To, Any, &T::GenerateRotateTargets, &T::ApplyRotateTargets},
      {&TweenKind::Rotate, &TweenMode::Add, Any, &T::GenerateRotateAddTargets, &T::ApplyRotateOffsetTargets},
      {&TweenKind::Rotate, &TweenMode::By, Any, &T::GenerateRotateByTargets, &T::ApplyRotateOffsetTargets},
      {&TweenKind::Shake, &TweenMode::Position, Any, &T::GenerateShakePositionTargets, &T::ApplyShakePositionTargets},
      {&TweenKind::Shake, &TweenMode::Scale, Any, &T::GenerateShakeScaleTargets, &T::ApplyShakeScaleTargets},
      {&TweenKind::Shake, &TweenMode::Rotation, Any, &T::GenerateShakeRotationTargets, &T::ApplyShakeRotationTargets},
      {&TweenKind::Punch, &TweenMode::Position, Any, &T::GeneratePunchPositionTargets, &T::ApplyPunchPositionTargets},
      {&TweenKind::Punch, &TweenMode::Rotation, Any, &T::GeneratePunchRotationTargets, &T::ApplyPunchRotationTargets},
      {&TweenKind::Punch, &TweenMode::Scale, Any, &T::GeneratePunchScaleTargets, &T::ApplyPunchScaleTargets},
      {&TweenKind::Look, &TweenMode::To, Any, &T::GenerateLookTargets, &T::ApplyLookTargets},
      {&TweenKind::PlayClip, nullptr, Any, &T::GenerateClipTargets, &T::ApplyClipTargets},
  };
  const bool hasPath = Args->Contains(TweenKeys::Path);
  for (const Row& row : kRows) {
    if (*Kind != *row.kind) continue;
    if (row.mode != nullptr && Mode != *row.mode) continue;
    if ((row.path == With && !hasPath) || (row.path == Without && hasPath)) continue;
    // Cleared before each generation, so that an earlier ended one cannot block the step chosen
    // now.
    generationEnded_ = false;
    (this->*row.generate)();
    // Set after the generator has returned: if it throws or ends the tween, ApplyStep is left as
    // it was.
    if (!generationEnded_) ApplyStep = row.apply;
    return;
  }
}

// ---- plain values ----

void TweenEngine::GenerateFloatTargets() {
  // Slot 0 is the start, 1 the goal and 2 the value of the present step. The plain value kinds and
  // most of the transform kinds below begin with this order.
  FloatValues = {Args->Get<float>(TweenKeys::From), Args->Get<float>(TweenKeys::To), 0.0f};
  ApplySpeedRule(FloatValues[1] - FloatValues[0]);
}

void TweenEngine::ApplyFloatTargets() {
  // The result is not written to an object. It goes into the table as the parameter of the update
  // message.
  FloatValues[2] = Ease(FloatValues[0], FloatValues[1], Fraction);
  Args->Set(TweenKeys::UpdateMessageParam, FloatValues[2]);
  // At the end the exact goal replaces the eased value, so a curve that does not land precisely on
  // 1 leaves no remainder.
  if (Fraction == 1.0f) Args->Set(TweenKeys::UpdateMessageParam, FloatValues[1]);
}

void TweenEngine::GenerateVector2Targets() {
  Vector2Values = {Args->Get<Vector2>(TweenKeys::From), Args->Get<Vector2>(TweenKeys::To), Vector2()};
  // Both points are lifted into Vector3 to reuse its Distance, so a speed is measured along the
  // straight line and not per axis.
  ApplySpeedRule(Vector3::Distance(Vector3(Vector2Values[0].x, Vector2Values[0].y),
                                   Vector3(Vector2Values[1].x, Vector2Values[1].y)));
}

void TweenEngine::ApplyVector2Targets() {
  // References into the value slots are enough here, since the step writes slot 2 and leaves 0 and
  // 1 alone.
  const Vector2& a = Vector2Values[0];
  const Vector2& b = Vector2Values[1];
  Vector2Values[2] = Vector2(Ease(a.x, b.x, Fraction), Ease(a.y, b.y, Fraction));
  Args->Set(TweenKeys::UpdateMessageParam, Vector2Values[2]);
  if (Fraction == 1.0f) Args->Set(TweenKeys::UpdateMessageParam, b);
}

void TweenEngine::GenerateVector3Targets() {
  Vector3Values = {Args->Get<Vector3>(TweenKeys::From), Args->Get<Vector3>(TweenKeys::To), Vector3()};
  ApplySpeedRule(Vector3::Distance(Vector3Values[0], Vector3Values[1]));
}

void TweenEngine::ApplyVector3Targets() {
  const Vector3& a = Vector3Values[0];
  const Vector3& b = Vector3Values[1];
  Vector3Values[2] = Vector3(Ease(a.x, b.x, Fraction), Ease(a.y, b.y, Fraction), Ease(a.z, b.z, Fraction));
  Args->Set(TweenKeys::UpdateMessageParam, Vector3Values[2]);
  if (Fraction == 1.0f) Args->Set(TweenKeys::UpdateMessageParam, b);
}

namespace {
// Eases the four channels separately, alpha included, at the tween's present Fraction. Without an
// ease function the curve is linear.
Color EaseColor(const TweenEngine& t, const Color& a, const Color& b) {
  auto ease = [&](float x, float y) {
    return t.EaseFunction != nullptr ? t.EaseFunction(x, y, t.Fraction) : game::Easing::Linear(x, y, t.Fraction);
  };
  return Color(ease(a.r, b.r), ease(a.g, b.g), ease(a.b, b.b), ease(a.a, b.a));
}
}  // namespace

void TweenEngine::GenerateColorValueTargets() {
  // One row of start, goal and present value. Object colour tweens use the same container with one
  // row per material. The speed rule is not applied to colours, so a speed entry does not change
  // Duration here.
  ColorValues.assign(1, {Args->Get<Color>(TweenKeys::From), Args->Get<Color>(TweenKeys::To), Color()});
}

void TweenEngine::ApplyColorValueTargets() {
  auto& row = ColorValues[0];
  row[2] = EaseColor(*this, row[0], row[1]);
  Args->Set(TweenKeys::UpdateMessageParam, row[2]);
  if (Fraction == 1.0f) Args->Set(TweenKeys::UpdateMessageParam, row[1]);
}

void TweenEngine::GenerateRectTargets() {
  // No speed rule for rectangles either: the tween runs for the Duration it already has.
  RectValues = {Args->Get<Rect>(TweenKeys::From), Args->Get<Rect>(TweenKeys::To), Rect()};
}

void TweenEngine::ApplyRectTargets() {
  const Rect& a = RectValues[0];
  const Rect& b = RectValues[1];
  RectValues[2] = Rect(Ease(a.x, b.x, Fraction), Ease(a.y, b.y, Fraction), Ease(a.width, b.width, Fraction),
                       Ease(a.height, b.height, Fraction));
  Args->Set(TweenKeys::UpdateMessageParam, RectValues[2]);
  if (Fraction == 1.0f) Args->Set(TweenKeys::UpdateMessageParam, b);
}

// ---- colour ----

void TweenEngine::GenerateColorTargets() {
  engine::GameObject* go = gameObject();
  // Rows are appended below, so those of an earlier generation must go first. Otherwise the row
  // index would no longer match the material index.
  ColorValues.clear();
  // The order texture, text, renderer, light must stay the same in ApplyColorTargets. If an object
  // has several of them, the first found supplies the start colours and must also receive the
  // results.
  if (auto* texture = go->GetComponent<engine::GUITexture>()) {
    ColorValues.push_back({texture->color(), texture->color(), Color()});
  } else if (auto* text = go->GetComponent<engine::GUIText>()) {
    ColorValues.push_back({text->color(), text->color(), Color()});
  } else if (auto* renderer = go->GetComponent<engine::Renderer>()) {
    for (const auto& material : renderer->materials()) {
      // An empty material slot still gets a row, which keeps row j paired with material j.
      const Color c = material ? material->GetColor(ColorPropertyText()) : Color(0.0f, 0.0f, 0.0f, 0.0f);
      ColorValues.push_back({c, c, Color()});
    }
  } else if (auto* light = go->GetComponent<engine::Light>()) {
    ColorValues.push_back({light->color(), light->color(), Color()});
  } else {
    // A placeholder row, so that the code below and the apply step have a row to work on. Nothing
    // is written for such an object.
    ColorValues.push_back({Color(0.0f, 0.0f, 0.0f, 0.0f), Color(0.0f, 0.0f, 0.0f, 0.0f), Color()});
  }
  const TweenArgs& args = *Args;
  for (auto& row : ColorValues) {
    if (const TweenValue* c = args.Find(TweenKeys::Color)) {
      row[1] = c->As<Color>();
    } else {
      if (const TweenValue* v = args.Find(TweenKeys::R)) row[1].r = v->As<float>();
      if (const TweenValue* v = args.Find(TweenKeys::G)) row[1].g = v->As<float>();
      if (const TweenValue* v = args.Find(TweenKeys::B)) row[1].b = v->As<float>();
      if (const TweenValue* v = args.Find(TweenKeys::A)) row[1].a = v->As<float>();
    }
    // Read after the colour and the channels, so it overrides their alpha: a colour with alpha 1
    // plus an alpha entry of 0.25 ends at 0.25. Amount comes before alpha when both are given.
    if (const TweenValue* v = args.Find(TweenKeys::Amount)) {
      row[1].a = v->As<float>();
    } else if (const TweenValue* alpha = args.Find(TweenKeys::Alpha)) {
      row[1].a = alpha->As<float>();
    }
  }
}

void TweenEngine::ApplyColorTargets() {
  for (auto& row : ColorValues) row[2] = EaseColor(*this, row[0], row[1]);
  engine::GameObject* go = gameObject();
  // Writes one column of the rows, 2 for the eased colour or 1 for the exact goal. The components
  // are looked up again on each write and no pointer is kept between frames.
  auto write = [&](int column) {
    if (auto* texture = go->GetComponent<engine::GUITexture>()) {
      texture->SetColor(ColorValues[0][column]);
    } else if (auto* text = go->GetComponent<engine::GUIText>()) {
      text->SetColor(ColorValues[0][column]);
    } else if (auto* renderer = go->GetComponent<engine::Renderer>()) {
      // The material count may have changed since the rows were made, so the loop stops at the
      // smaller of the two.
      const size_t n = std::min(renderer->materialCount(), ColorValues.size());
      for (size_t j = 0; j < n; ++j) {
        if (auto material = renderer->material(j)) material->SetColor(ColorPropertyText(), ColorValues[j][column]);
      }
    } else if (auto* light = go->GetComponent<engine::Light>()) {
      light->SetColor(ColorValues[0][column]);
    }
  };
  write(2);
  if (Fraction == 1.0f) write(1);
}

// ---- audio ----

void TweenEngine::GenerateAudioTargets() {
  // A source from the table wins over the object's own. Without either, the tween ends here,
  // unlike a clip tween, which adds a source.
  if (const TweenValue* v = Args->Find(TweenKeys::AudioSource)) {
    AudioSource = v->As<TweenValue::AudioSourceRef>();
  } else if (auto* source = GetComponent<engine::AudioSource>()) {
    AudioSource = source;
  } else {
    DebugLog::Log("audio tween on an object without an audio source; the tween is disposed");
    EndGeneration();
    return;
  }
  // A Vector2 serves as a pair here, with volume in x and pitch in y. Both goals start at the
  // present values, so an entry that is not given stays constant.
  const Vector2 now(AudioSource->volume(), AudioSource->pitch());
  Vector2Values = {now, now, Vector2()};
  if (const TweenValue* v = Args->Find(TweenKeys::Volume)) Vector2Values[1].x = v->As<float>();
  if (const TweenValue* v = Args->Find(TweenKeys::Pitch)) Vector2Values[1].y = v->As<float>();
}

void TweenEngine::ApplyAudioTargets() {
  const Vector2& a = Vector2Values[0];
  const Vector2& b = Vector2Values[1];
  Vector2Values[2] = Vector2(Ease(a.x, b.x, Fraction), Ease(a.y, b.y, Fraction));
  AudioSource->SetVolume(Vector2Values[2].x);
  AudioSource->SetPitch(Vector2Values[2].y);
  // Volume and pitch are both set to their exact goals at the end, past any rounding in the curve.
  if (Fraction == 1.0f) {
    AudioSource->SetVolume(b.x);
    AudioSource->SetPitch(b.y);
  }
}

void TweenEngine::GenerateClipTargets() {
  if (const TweenValue* v = Args->Find(TweenKeys::AudioSource)) {
    AudioSource = v->As<TweenValue::AudioSourceRef>();
  } else if (auto* source = GetComponent<engine::AudioSource>()) {
    AudioSource = source;
  } else {
    auto* added = gameObject()->AddComponent<engine::AudioSource>();
    // The source is added only to carry this clip, so it is kept from playing by itself on awake.
    added->SetPlayOnAwake(false);
    AudioSource = added;
  }
  const auto& clip = Args->Get<TweenValue::AudioClipPtr>(TweenKeys::AudioClip);
  // Without a clip there is neither a sound nor a length to take the Duration from, so this throws
  // instead of ending quietly.
  if (!clip) throw TweenNullReference("clip tween without a clip");
  AudioSource->SetClip(clip);
  if (const TweenValue* v = Args->Find(TweenKeys::Pitch)) AudioSource->SetPitch(v->As<float>());
  if (const TweenValue* v = Args->Find(TweenKeys::Volume)) AudioSource->SetVolume(v->As<float>());
  // Must follow the pitch assignment, because it reads the pitch in force: a clip of 3 seconds at
  // pitch 1.5 gives a Duration of 2. This replaces any Duration set earlier.
  Duration = clip->length() / AudioSource->pitch();
}

// Nothing is eased for a clip. The generator has made all the settings, and the dispatch table
// still needs a step to install.
void TweenEngine::ApplyClipTargets() {}

// ---- physics hand-over ----

void TweenEngine::HandOverPosition() {
  // The last part of a position step. The caller must have stored the world position in PreUpdate
  // before writing. The new place is read as PostUpdate, the transform goes back, and the body is
  // asked to make the move. Without physics the transform keeps what the step wrote.
  if (!UsesPhysics) return;
  engine::Transform* tr = transform();
  PostUpdate = tr->position();
  tr->SetPosition(PreUpdate);
  if (auto* body = GetComponent<engine::Rigidbody>()) body->MovePosition(PostUpdate);
}

void TweenEngine::HandOverRotation() {
  // The counterpart for angles. It shares PreUpdate and PostUpdate with the position version, so
  // in a rotation step both hold Euler angles in world space.
  if (!UsesPhysics) return;
  engine::Transform* tr = transform();
  PostUpdate = tr->eulerAngles();
  tr->SetEulerAngles(PreUpdate);
  if (auto* body = GetComponent<engine::Rigidbody>()) body->MoveRotation(engine::Quaternion::Euler(PostUpdate));
}

// ---- move ----

void TweenEngine::GeneratePathTargets() {
  const TweenValue& pathValue = Args->At(TweenKeys::Path);
  std::vector<Vector3> nodes;
  // Transforms are reduced to their positions once, at generation. A node that moves later does
  // not bend the path.
  if (const auto* points = pathValue.TryAs<TweenValue::Points>()) {
    nodes = *points;
  } else {
    for (const auto& t : pathValue.As<TweenValue::Transforms>()) nodes.push_back(t->position());
  }
  // An empty path throws, while a single node only logs and ends the tween. From here on there are
  // at least two nodes, which the indexing of the control points needs.
  if (nodes.empty()) throw std::out_of_range("tween path without nodes");
  if (nodes.size() == 1) {
    DebugLog::Log("tween path of a single node; the tween is disposed");
    EndGeneration();
    return;
  }
  const Vector3 here = transform()->position();
  // The object's own position becomes an extra first node, so that it travels to the path instead
  // of jumping there. This is left out if it already stands at the first node or if the join entry
  // is false.
  bool leadIn = !SamePoint(here, nodes[0]);
  if (const TweenValue* join = Args->Find(TweenKeys::JoinPath); join != nullptr && !join->As<bool>()) leadIn = false;
  std::vector<Vector3> cp;
  // Room for the nodes, the possible lead-in and one extra control point at each end.
  cp.reserve(nodes.size() + 3);
  cp.push_back(Vector3());
  if (leadIn) cp.push_back(here);
  cp.insert(cp.end(), nodes.begin(), nodes.end());
  cp.push_back(Vector3());
  const size_t m = cp.size();
  // The outer points mirror the neighbour of each end node: with x values 0 and 10 at the start,
  // the extra point lies at -10. They shape the curve at its ends and are not places to visit.
  cp[0] = cp[1] + (cp[1] - cp[2]);
  cp[m - 1] = cp[m - 2] + (cp[m - 2] - cp[m - 3]);
  // A closed path takes its outer points from the other end, so the direction carries on through
  // the join. For A, B, C, A the point before the first A is C and the one after the last A is B.
  // With only two nodes m is 4, so the indices still stay in range.
  if (SamePoint(cp[1], cp[m - 2])) {
    cp[0] = cp[m - 3];
    cp[m - 1] = cp[2];
  }
  // A copy is kept because the next line moves the points into the spline, and the length below is
  // measured on the copy.
  Vector3Values = cp;
  Spline = PathSpline(std::move(cp));
  // Uses the length along the path, not the straight distance that ApplySpeedRule is given by the
  // other moves.
  if (const TweenValue* speed = Args->Find(TweenKeys::Speed)) Duration = PathLength(Vector3Values) / speed->As<float>();
}

void TweenEngine::ApplyPathTargets() {
  engine::Transform* tr = transform();
  PreUpdate = tr->position();
  // The progress along the path is eased, not the coordinates. A curve that overshoots 1 is held
  // at the end of the path.
  const float t = engine::Mathf::Clamp01(Ease(0.0f, 1.0f, Fraction));
  const Vector3 point = Spline.PointAt(t);
  if (LocalSpace) {
    tr->SetLocalPosition(point);
  } else {
    tr->SetPosition(point);
  }
  if (FlagSet(*Args, TweenKeys::FacePath)) {
    const TweenValue* ahead = Args->Find(TweenKeys::FaceAhead);
    const float share = ahead != nullptr ? ahead->As<float>() : TweenDefaults::FaceAhead;
    // The point to face lies a little ahead. The share is added to Fraction before easing and
    // capped: 0.9 plus 0.2 is read as 1. Near the end the object thus faces the last point.
    const float t2 = engine::Mathf::Clamp01(Ease(0.0f, 1.0f, std::min(1.0f, Fraction + share)));
    Args->Set(TweenKeys::FaceTarget, Spline.PointAt(t2));
  }
  HandOverPosition();
}

void TweenEngine::GenerateMoveTargets() {
  engine::Transform* tr = transform();
  // The start is read in the space that ApplyMoveTargets writes, so the first step continues from
  // where the object is.
  const Vector3 start = LocalSpace ? tr->localPosition() : tr->position();
  Vector3 end = start;
  if (const TweenValue* goal = Args->Find(TweenKeys::Position)) {
    end = GoalOr(*goal, start, WorldPosition);
  } else {
    end = AxesOr(*Args, start);
  }
  // The point to face is the final goal, stored once. A path tween instead renews it at each step.
  if (FlagSet(*Args, TweenKeys::FacePath)) Args->Set(TweenKeys::FaceTarget, end);
  Vector3Values = {start, end, Vector3()};
  ApplySpeedRule(Vector3::Distance(start, end));
}

namespace {
// Eases the three components separately with the tween's own curve, or linearly if none is set.
// The transform steps below use it to fill slot 2.
Vector3 EaseVector(const TweenEngine& t, const Vector3& a, const Vector3& b) {
  auto ease = [&](float x, float y) {
    return t.EaseFunction != nullptr ? t.EaseFunction(x, y, t.Fraction) : game::Easing::Linear(x, y, t.Fraction);
  };
  return Vector3(ease(a.x, b.x), ease(a.y, b.y), ease(a.z, b.z));
}
}  // namespace

void TweenEngine::ApplyMoveTargets() {
  engine::Transform* tr = transform();
  // World position even for a local move, because HandOverPosition restores it with SetPosition.
  PreUpdate = tr->position();
  Vector3Values[2] = EaseVector(*this, Vector3Values[0], Vector3Values[1]);
  auto write = [&](const Vector3& p) {
    if (LocalSpace) {
      tr->SetLocalPosition(p);
    } else {
      tr->SetPosition(p);
    }
  };
  write(Vector3Values[2]);
  // Writes the exact goal over the eased one. It has to come before the hand-over, which reads the
  // final position from the transform.
  if (Fraction == 1.0f) write(Vector3Values[1]);
  HandOverPosition();
}

void TweenEngine::GenerateMoveOffsetTargets() {
  engine::Transform* tr = transform();
  const Vector3 start = tr->position();
  const Vector3 end = OffsetGoal(*Args, start, 1.0f);
  if (FlagSet(*Args, TweenKeys::FacePath)) Args->Set(TweenKeys::FaceTarget, end);
  // Slot 3 holds the value already applied and slot 4 the angles at the start. The step moves by
  // differences, so it needs both besides the usual three.
  Vector3Values = {start, end, Vector3(), start, tr->eulerAngles(), Vector3()};
  ApplySpeedRule(Vector3::Distance(start, end));
}

void TweenEngine::ApplyMoveOffsetTargets() {
  engine::Transform* tr = transform();
  PreUpdate = tr->position();
  {
    // While a facing is active, the object's own axes change from frame to frame. Putting the
    // start angles back for the length of this block keeps a self-relative offset in one
    // direction.
    FacingKept facing(tr, Keys().faceTarget, Vector3Values[4]);
    Vector3Values[2] = EaseVector(*this, Vector3Values[0], Vector3Values[1]);
    // Moves by the change since the last step: with eased values 2 and then 5, the second call
    // translates by 3. Movement from elsewhere is kept, as the position is not overwritten. Slot 3
    // must be updated afterwards, or the same distance would be applied again.
    tr->Translate(Vector3Values[2] - Vector3Values[3], static_cast<engine::Space>(Space));
    Vector3Values[3] = Vector3Values[2];
  }
  HandOverPosition();
}

// ---- scale ----

Vector3 TweenEngine::AxesOr(const TweenArgs& args, Vector3 v) {
  // The copy passed in supplies the axes that are not given. With v at (1, 2, 3) and only y set to
  // 9, the result is (1, 9, 3). These are absolute values; OffsetGoal is the relative form.
  if (const TweenValue* x = args.Find(TweenKeys::X)) v.x = x->As<float>();
  if (const TweenValue* y = args.Find(TweenKeys::Y)) v.y = y->As<float>();
  if (const TweenValue* z = args.Find(TweenKeys::Z)) v.z = z->As<float>();
  return v;
}

// An amount entry takes precedence over the single axes. The unit scales the offset: with 360, an
// amount of 0.25 becomes 90 degrees, while the other callers pass 1.
Vector3 TweenEngine::OffsetGoal(const TweenArgs& args, const Vector3& start, float unit) {
  if (const TweenValue* amount = args.Find(TweenKeys::Amount)) return start + amount->As<Vector3>() * unit;
  Vector3 end = start;
  if (const TweenValue* v = args.Find(TweenKeys::X)) end.x = start.x + v->As<float>() * unit;
  if (const TweenValue* v = args.Find(TweenKeys::Y)) end.y = start.y + v->As<float>() * unit;
  if (const TweenValue* v = args.Find(TweenKeys::Z)) end.z = start.z + v->As<float>() * unit;
  return end;
}

bool TweenEngine::ReadLocalSpace(const TweenArgs& args) {
  const TweenValue* v = args.Find(TweenKeys::LocalSpace);
  return v != nullptr ? v->As<bool>() : TweenDefaults::LocalSpace;
}

// Tries the components in the same order as the colour tweens, but takes one material from a
// renderer, not all of them. False means that there was no source; `out` is then set to all zeros.
bool TweenEngine::ReadObjectColor(engine::GameObject* go, Color& out) {
  if (auto* texture = go->GetComponent<engine::GUITexture>()) {
    out = texture->color();
  } else if (auto* text = go->GetComponent<engine::GUIText>()) {
    out = text->color();
  } else if (auto* renderer = go->GetComponent<engine::Renderer>()) {
    auto material = renderer->material();
    out = material ? material->color() : Color(0.0f, 0.0f, 0.0f, 0.0f);
  } else if (auto* light = go->GetComponent<engine::Light>()) {
    out = light->color();
  } else {
    out = Color(0.0f, 0.0f, 0.0f, 0.0f);
    return false;
  }
  return true;
}

// Must keep the order of ReadObjectColor, so that a colour read from one component is written back
// to the same one. Without a suitable component it does nothing.
void TweenEngine::WriteObjectColor(engine::GameObject* go, const Color& color) {
  if (auto* texture = go->GetComponent<engine::GUITexture>()) {
    texture->SetColor(color);
  } else if (auto* text = go->GetComponent<engine::GUIText>()) {
    text->SetColor(color);
  } else if (auto* renderer = go->GetComponent<engine::Renderer>()) {
    if (auto material = renderer->material()) material->SetColor(color);
  } else if (auto* light = go->GetComponent<engine::Light>()) {
    light->SetColor(color);
  }
}

void TweenEngine::GenerateScaleTargets() {
  const Vector3 start = transform()->localScale();
  Vector3 end = start;
  if (const TweenValue* goal = Args->Find(TweenKeys::Scale)) {
    end = GoalOr(*goal, start, LocalScaleOf);
  } else {
    end = AxesOr(*Args, start);
  }
  Vector3Values = {start, end, Vector3()};
  ApplySpeedRule(Vector3::Distance(start, end));
}

// The By form multiplies, unlike the By form of a move, which adds: a start of 2 with 1.5 ends at
// 3. Axes that are not given keep their start scale.
void TweenEngine::GenerateScaleByTargets() {
  const Vector3 start = transform()->localScale();
  Vector3 end = start;
  if (const TweenValue* amount = Args->Find(TweenKeys::Amount)) {
    const Vector3& a = amount->As<Vector3>();
    end = Vector3(start.x * a.x, start.y * a.y, start.z * a.z);
  } else {
    if (const TweenValue* v = Args->Find(TweenKeys::X)) end.x = start.x * v->As<float>();
    if (const TweenValue* v = Args->Find(TweenKeys::Y)) end.y = start.y * v->As<float>();
    if (const TweenValue* v = Args->Find(TweenKeys::Z)) end.z = start.z * v->As<float>();
  }
  Vector3Values = {start, end, Vector3()};
  ApplySpeedRule(Vector3::Distance(start, end));
}

void TweenEngine::GenerateScaleAddTargets() {
  const Vector3 start = transform()->localScale();
  const Vector3 end = OffsetGoal(*Args, start, 1.0f);
  Vector3Values = {start, end, Vector3()};
  ApplySpeedRule(Vector3::Distance(start, end));
}

// Serves all three scale generators, since each of them leaves an absolute start and goal in the
// slots. The scale is written outright, so a change made elsewhere is lost at the next step.
void TweenEngine::ApplyScaleTargets() {
  Vector3Values[2] = EaseVector(*this, Vector3Values[0], Vector3Values[1]);
  transform()->SetLocalScale(Vector3Values[2]);
  if (Fraction == 1.0f) transform()->SetLocalScale(Vector3Values[1]);
}

// ---- rotate ----

namespace {
// Each end angle moved by a turn when that is the shorter way from start.
Vector3 ShortWay(const Vector3& start, const Vector3& end) {
  // Going from 350 to 10 makes the end 370, so the easing covers 20 degrees forwards instead of
  // 340 back.
  return Vector3(TweenEngine::AngleLerp(start.x, end.x, 1.0f), TweenEngine::AngleLerp(start.y, end.y, 1.0f),
                 TweenEngine::AngleLerp(start.z, end.z, 1.0f));
}
}  // namespace

void TweenEngine::GenerateRotateTargets() {
  engine::Transform* tr = transform();
  const Vector3 start = LocalSpace ? tr->localEulerAngles() : tr->eulerAngles();
  Vector3 end = start;
  if (const TweenValue* goal = Args->Find(TweenKeys::Rotation)) {
    end = GoalOr(*goal, start, WorldAngles);
  } else {
    end = AxesOr(*Args, start);
  }
  // Done before the speed rule, so the Duration is worked out from the shorter turn.
  end = ShortWay(start, end);
  Vector3Values = {start, end, Vector3()};
  ApplySpeedRule(Vector3::Distance(start, end));
}

void TweenEngine::ApplyRotateTargets() {
  engine::Transform* tr = transform();
  PreUpdate = tr->eulerAngles();
  Vector3Values[2] = EaseVector(*this, Vector3Values[0], Vector3Values[1]);
  auto write = [&](const Vector3& angles) {
    if (LocalSpace) {
      // The eased angles may lie outside 0 to 360 after ShortWay; as a rotation, 370 degrees is
      // the same as 10.
      tr->SetLocalRotation(engine::Quaternion::Euler(angles));
    } else {
      tr->SetRotation(engine::Quaternion::Euler(angles));
    }
  };
  write(Vector3Values[2]);
  if (Fraction == 1.0f) write(Vector3Values[1]);
  HandOverRotation();
}

void TweenEngine::GenerateRotateAddTargets() {
  const Vector3 start = transform()->eulerAngles();
  // The end is not passed through ShortWay, so an added 720 remains two full turns instead of
  // being reduced.
  const Vector3 end = OffsetGoal(*Args, start, 1.0f);
  Vector3Values = {start, end, Vector3(), start, Vector3()};
  ApplySpeedRule(Vector3::Distance(start, end));
}

void TweenEngine::GenerateRotateByTargets() {
  const Vector3 start = transform()->eulerAngles();
  const Vector3 end = OffsetGoal(*Args, start, 360.0f);  // whole turns
  Vector3Values = {start, end, Vector3(), start};
  ApplySpeedRule(Vector3::Distance(start, end));
}

void TweenEngine::ApplyRotateOffsetTargets() {
  engine::Transform* tr = transform();
  PreUpdate = tr->eulerAngles();
  Vector3Values[2] = EaseVector(*this, Vector3Values[0], Vector3Values[1]);
  // Turns by the difference from the last step, as the move offset does, in the space the tween is
  // set to. Slot 3 then records what has been applied.
  tr->Rotate(Vector3Values[2] - Vector3Values[3], static_cast<engine::Space>(Space));
  Vector3Values[3] = Vector3Values[2];
  HandOverRotation();
}

// ---- look ----

void TweenEngine::GenerateLookTargets() {
  // Turns the object to its target for a moment to read the goal angles and then turns it back, so
  // the visible turn is left to the apply steps.
  engine::Transform* tr = transform();
  const Vector3 start = tr->eulerAngles();
  const TweenValue* target = Args->Find(TweenKeys::FaceTarget);
  if (target == nullptr) {
    DebugLog::Log("look tween without a target to face; the tween is disposed");
    EndGeneration();
    return;
  }
  const TweenValue* upValue = Args->Find(TweenKeys::UpAxis);
  const Vector3 up = upValue != nullptr ? upValue->As<Vector3>() : TweenDefaults::UpAxis;
  if (const auto* t = target->TryAs<TweenValue::TransformRef>()) {
    tr->LookAt(t->operator->(), up);
  } else if (const auto* p = target->TryAs<Vector3>()) {
    tr->LookAt(*p, up);
  }
  Vector3 end = tr->eulerAngles();
  // Undoes the LookAt. The tween begins at the old angles, and `start` and the object must agree.
  tr->SetEulerAngles(start);
  // Limits the turn to one axis by taking the other two from the start. A text other than the
  // three axis keys leaves the full turn.
  if (const TweenValue* axis = Args->Find(TweenKeys::FaceAxis)) {
    const std::string& a = axis->As<std::string>();
    if (a == TweenKeys::X) {
      end = Vector3(end.x, start.y, start.z);
    } else if (a == TweenKeys::Y) {
      end = Vector3(start.x, end.y, start.z);
    } else if (a == TweenKeys::Z) {
      end = Vector3(start.x, start.y, end.z);
    }
  }
  // After the axis limit, so that each remaining angle is compared with the start it is eased
  // from.
  end = ShortWay(start, end);
  Vector3Values = {start, end, Vector3()};
  ApplySpeedRule(Vector3::Distance(start, end));
}

void TweenEngine::ApplyLookTargets() {
  Vector3Values[2] = EaseVector(*this, Vector3Values[0], Vector3Values[1]);
  if (LocalSpace) {
    transform()->SetLocalRotation(engine::Quaternion::Euler(Vector3Values[2]));
  } else {
    transform()->SetRotation(engine::Quaternion::Euler(Vector3Values[2]));
  }
}

// ---- shake and punch ----

Vector3 TweenEngine::AmountOrAxes() const {
  // The strength of a shake or punch. Axes that are not given are 0, unlike the goals above, where
  // they keep the start value.
  if (const TweenValue* amount = Args->Find(TweenKeys::Amount)) return amount->As<Vector3>();
  return AxesOr(*Args, Vector3());
}

// The range shrinks in a straight line as the tween runs: an amount of 2 at Fraction 0.75 draws
// between -0.5 and 0.5, and at 1 nothing is left. With random draws disabled the lower bound is
// returned, here -0.5, which makes the motion repeatable.
Vector3 TweenEngine::ShakeOffset(const Vector3& amount) const {
  const float k = 1.0f - Fraction;
  RandomService& random = RandomService::Instance();
  auto draw = [&](float a) { return random.enabled() ? random.Range(-a * k, a * k) : -a * k; };
  // Separate statements fix the order of the draws. As constructor arguments they could be
  // evaluated in any order, and the same random sequence could then give different offsets.
  const float x = draw(amount.x);
  const float y = draw(amount.y);
  const float z = draw(amount.z);
  return Vector3(x, y, z);
}

// PunchCurve is given a positive strength, and the sign is put back on its result. An axis of
// strength 0 keeps its previous offset, which the generators set to zero.
Vector3 TweenEngine::PunchOffset(const Vector3& amount, const Vector3& previous) const {
  auto punch = [&](float a, float before) {
    if (a > 0.0f) return PunchCurve(a, Fraction);
    if (a < 0.0f) return -PunchCurve(-a, Fraction);
    return before;
  };
  return Vector3(punch(amount.x, previous.x), punch(amount.y, previous.y), punch(amount.z, previous.z));
}

void TweenEngine::GenerateShakePositionTargets() {
  engine::Transform* tr = transform();
  // Slot 1 is the strength, not a goal. Slot 2 is the offset now applied, and slot 3 the start
  // angles for FacingKept.
  Vector3Values = {tr->position(), AmountOrAxes(), Vector3(), tr->eulerAngles()};
}

void TweenEngine::ApplyShakePositionTargets() {
  engine::Transform* tr = transform();
  PreUpdate = tr->position();
  {
    FacingKept facing(tr, Keys().faceTarget, Vector3Values[3]);
    auto shift = [&](const Vector3& by) {
      if (LocalSpace) {
        tr->SetLocalPosition(tr->localPosition() + by);
      } else {
        tr->SetPosition(tr->position() + by);
      }
    };
    // On the first step the offset is still zero. Removing the old one before adding the new keeps
    // the offsets from piling up, and movement from elsewhere survives, as the start position is
    // not written back.
    shift(-Vector3Values[2]);  // the offset of the last step comes off first
    Vector3Values[2] = ShakeOffset(Vector3Values[1]);
    shift(Vector3Values[2]);
  }
  HandOverPosition();
}

void TweenEngine::GenerateShakeScaleTargets() {
  Vector3Values = {transform()->localScale(), AmountOrAxes(), Vector3()};
}

void TweenEngine::ApplyShakeScaleTargets() {
  engine::Transform* tr = transform();
  tr->SetLocalScale(Vector3Values[0]);
  Vector3Values[2] = ShakeOffset(Vector3Values[1]);
  // Built from the stored start scale, so the offsets cannot add up and the last step, with an
  // offset of zero, returns to that scale.
  tr->SetLocalScale(Vector3Values[0] + Vector3Values[2]);
}

void TweenEngine::GenerateShakeRotationTargets() {
  Vector3Values = {transform()->eulerAngles(), AmountOrAxes(), Vector3()};
}

void TweenEngine::ApplyShakeRotationTargets() {
  engine::Transform* tr = transform();
  PreUpdate = tr->eulerAngles();
  // Each step starts from the stored angles again, so the random turns do not accumulate. Unlike
  // the position shake, this discards any turn made elsewhere in the meantime.
  tr->SetEulerAngles(Vector3Values[0]);
  Vector3Values[2] = ShakeOffset(Vector3Values[1]);
  tr->Rotate(Vector3Values[2], static_cast<engine::Space>(Space));
  HandOverRotation();
}

void TweenEngine::GeneratePunchPositionTargets() {
  engine::Transform* tr = transform();
  // Slot 2 is the present offset and slot 3 the one already applied. The start angles are in slot
  // 4 here, not in slot 3 as for the shake.
  Vector3Values = {tr->position(), AmountOrAxes(), Vector3(), Vector3(), tr->eulerAngles()};
}

void TweenEngine::ApplyPunchPositionTargets() {
  engine::Transform* tr = transform();
  PreUpdate = tr->position();
  {
    FacingKept facing(tr, Keys().faceTarget, Vector3Values[4]);
    Vector3Values[2] = PunchOffset(Vector3Values[1], Vector3Values[2]);
    // Moves by the change of the offset: going from 0.8 to 0.3 translates by -0.5. The object
    // therefore returns as the punch curve falls back, without its position being overwritten.
    tr->Translate(Vector3Values[2] - Vector3Values[3], static_cast<engine::Space>(Space));
    Vector3Values[3] = Vector3Values[2];
  }
  HandOverPosition();
}

void TweenEngine::GeneratePunchRotationTargets() {
  Vector3Values = {transform()->eulerAngles(), AmountOrAxes(), Vector3(), Vector3()};
}

void TweenEngine::ApplyPunchRotationTargets() {
  engine::Transform* tr = transform();
  PreUpdate = tr->eulerAngles();
  Vector3Values[2] = PunchOffset(Vector3Values[1], Vector3Values[2]);
  // Also a difference, so here, unlike in the rotation shake, turns made elsewhere are kept. Slot
  // 0 is not read by this step.
  tr->Rotate(Vector3Values[2] - Vector3Values[3], static_cast<engine::Space>(Space));
  Vector3Values[3] = Vector3Values[2];
  HandOverRotation();
}

void TweenEngine::GeneratePunchScaleTargets() {
  Vector3Values = {transform()->localScale(), AmountOrAxes(), Vector3()};
}

void TweenEngine::ApplyPunchScaleTargets() {
  Vector3Values[2] = PunchOffset(Vector3Values[1], Vector3Values[2]);
  // Adds the offset to the stored start scale, so no record of the last applied offset is needed
  // and three slots are enough.
  transform()->SetLocalScale(Vector3Values[0] + Vector3Values[2]);
}

}  // namespace game
