// Paths: the smooth curve through a list of points, its length, points on
// it and its drawing as gizmos.
#include <cmath>
#include <stdexcept>

#include "engine/media/Gizmos.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/DebugLog.h"
#include "game/tween/TweenDefaults.h"
#include "game/tween/TweenEngine.h"

namespace game {

using engine::Vector3;

namespace {

// Evaluates a Catmull-Rom curve through a list of points and uses it to find points, place
// objects, measure length and draw. PadControlPoints adds one control point at each end, and
// SplinePoint blends four neighbouring ones. Overloads taking transforms read their positions
// first and then follow the vector route. Line drawing joins the raw points and skips the curve.
// The approach functions at the end are separate and step a value toward a target by frame time.
enum class Backend { Gizmos, Handles };

// The positions are a snapshot in path order. One null or dead transform fails the whole list,
// since skipping it would change the shape of the path.
std::vector<Vector3> Positions(const std::vector<engine::Transform*>& path) {
  std::vector<Vector3> points;
  points.reserve(path.size());
  for (const engine::Transform* t : path) {
    if (t == nullptr || !t->alive()) throw TweenNullReference("a path object is missing");
    points.push_back(t->position());
  }
  return points;
}

// Draws one line fewer than there are points, so a single point draws none. Writing i + 1 < size()
// keeps an empty list from wrapping the unsigned count.
void DrawLineSegments(const std::vector<Vector3>& points, Backend backend, const engine::Color& color) {
  engine::Gizmos::SetColor(color);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if (backend == Backend::Gizmos) {
      engine::Gizmos::DrawLine(points[i], points[i + 1]);
    } else {
      DebugLog::Log("tween path lines are drawn as gizmos only");
    }
  }
}

// Places 20 icons per point: 3 points give 60, at fractions 1/60 up to 1. Counting from 1 leaves
// the start of the path without an icon. A single point makes PadControlPoints throw.
void DrawPathSamples(const std::vector<Vector3>& points, Backend backend, const engine::Color& color) {
  const std::vector<Vector3> padded = TweenEngine::PadControlPoints(points);
  engine::Gizmos::SetColor(color);
  const int samples = 20 * static_cast<int>(points.size());
  for (int j = 1; j <= samples; ++j) {
    const Vector3 p = TweenEngine::SplinePoint(padded, static_cast<float>(j) / static_cast<float>(samples));
    if (backend == Backend::Gizmos) {
      engine::Gizmos::DrawIcon(p, TweenEngine::kPathIcon, true);
    } else {
      DebugLog::Log("tween paths are drawn as gizmos only");
    }
  }
}

void Lines(const std::vector<Vector3>& points, Backend backend, const engine::Color& color) {
  if (points.empty()) return;
  DrawLineSegments(points, backend, color);
}

// An empty path is skipped quietly here, where the padding would throw.
void Samples(const std::vector<Vector3>& points, Backend backend, const engine::Color& color) {
  if (points.empty()) return;
  DrawPathSamples(points, backend, color);
}

}  // namespace

// Returns n + 2 points, with the path itself at 1 to n. The outer two continue the first and last
// steps: on one axis, 0, 1, 3 becomes -1, 0, 1, 3, 5.
std::vector<Vector3> TweenEngine::PadControlPoints(const std::vector<Vector3>& path) {
  const size_t n = path.size();
  if (n < 2) throw std::out_of_range("a tween path needs at least two points");
  std::vector<Vector3> c(n + 2);
  for (size_t i = 0; i < n; ++i) c[i + 1] = path[i];
  c[0] = c[1] + (c[1] - c[2]);
  c[n + 1] = c[n] + (c[n] - c[n - 1]);
  // First and last point coincide, so each end borrows its neighbour from the other end. For A, B,
  // C, A the list becomes C, A, B, C, A, B.
  if ((c[1] - c[n]).sqrMagnitude() < Vector3::kEqualitySqrTolerance) {
    // A closed path wraps around, smooth across the seam.
    c[0] = c[n - 1];
    c[n + 1] = c[2];
  }
  return c;
}

// Each section needs four control points, hence size minus 3 sections. Five control points make
// two: fraction 0.75 gives x 1.5, which is halfway through the second.
Vector3 TweenEngine::SplinePoint(const std::vector<Vector3>& c, float fraction) {
  if (c.size() < 4) throw std::out_of_range("a spline needs at least four control points");
  const int sections = static_cast<int>(c.size()) - 3;
  const float x = static_cast<float>(sections) * fraction;
  const float floorX = std::floor(x);
  // Negated so that NaN, which fails every comparison, is refused as well.
  if (!(floorX >= 0.0f)) throw std::out_of_range("a path fraction below 0 lies before the path");
  // Far beyond the end the last section extrapolates; the cast stays in range.
  const int i = floorX >= static_cast<float>(sections - 1) ? sections - 1 : static_cast<int>(floorX);
  // At fraction 1 the index stays on the last section and u becomes 1, which lands on the last
  // path point. Larger fractions push u above 1.
  const float u = x - static_cast<float>(i);
  const Vector3& a = c[static_cast<size_t>(i)];
  const Vector3& b = c[static_cast<size_t>(i) + 1];
  const Vector3& cc = c[static_cast<size_t>(i) + 2];
  const Vector3& d = c[static_cast<size_t>(i) + 3];
  // The curve passes through b at u = 0 and cc at u = 1; a and d only shape how it enters and
  // leaves.
  const Vector3 cubic = (-a + 3.0f * b - 3.0f * cc + d) * (u * u * u);
  const Vector3 square = (2.0f * a - 5.0f * b + 4.0f * cc - d) * (u * u);
  const Vector3 linear = (-a + cc) * u;
  return 0.5f * (cubic + square + linear + 2.0f * b);
}

// Adds up straight chords between samples, 20 per point, so a curved path comes out slightly short
// of its true length. Fewer than two points throw in PadControlPoints.
float TweenEngine::PathLength(const std::vector<Vector3>& path) {
  const std::vector<Vector3> padded = PadControlPoints(path);
  const int samples = 20 * static_cast<int>(path.size());
  Vector3 prev = SplinePoint(padded, 0.0f);
  float length = 0.0f;
  for (int j = 1; j <= samples; ++j) {
    const Vector3 cur = SplinePoint(padded, static_cast<float>(j) / static_cast<float>(samples));
    length += Vector3::Distance(prev, cur);
    prev = cur;
  }
  return length;
}

float TweenEngine::PathLength(const std::vector<engine::Transform*>& path) { return PathLength(Positions(path)); }

// Pads the path anew on each call; PathLength pads once and samples many times.
Vector3 TweenEngine::PointOnPath(const std::vector<Vector3>& path, float fraction) {
  return SplinePoint(PadControlPoints(path), fraction);
}

Vector3 TweenEngine::PointOnPath(const std::vector<engine::Transform*>& path, float fraction) {
  return PointOnPath(Positions(path), fraction);
}

// If the path is refused, the exception comes before SetPosition, so the object keeps its place.
void TweenEngine::PutOnPath(engine::Transform* object, const std::vector<Vector3>& path, float fraction) {
  if (object == nullptr) throw TweenNullReference("no object to put on the path");
  object->SetPosition(PointOnPath(path, fraction));
}

void TweenEngine::PutOnPath(engine::GameObject* object, const std::vector<Vector3>& path, float fraction) {
  if (object == nullptr) throw TweenNullReference("no object to put on the path");
  PutOnPath(object->transform(), path, fraction);
}

// Positions runs before the null test on the object, so a missing path object is reported first.
void TweenEngine::PutOnPath(engine::Transform* object, const std::vector<engine::Transform*>& path, float fraction) {
  PutOnPath(object, Positions(path), fraction);
}

void TweenEngine::PutOnPath(engine::GameObject* object, const std::vector<engine::Transform*>& path,
                            float fraction) {
  PutOnPath(object, Positions(path), fraction);
}

void TweenEngine::DrawLine(const std::vector<Vector3>& path) { DrawLine(path, TweenDefaults::Color); }
void TweenEngine::DrawLine(const std::vector<Vector3>& path, const engine::Color& color) {
  Lines(path, Backend::Gizmos, color);
}
void TweenEngine::DrawLine(const std::vector<engine::Transform*>& path) { DrawLine(path, TweenDefaults::Color); }
void TweenEngine::DrawLine(const std::vector<engine::Transform*>& path, const engine::Color& color) {
  Lines(Positions(path), Backend::Gizmos, color);
}
void TweenEngine::DrawLineGizmos(const std::vector<Vector3>& path) { DrawLine(path); }
void TweenEngine::DrawLineGizmos(const std::vector<Vector3>& path, const engine::Color& color) {
  DrawLine(path, color);
}
void TweenEngine::DrawLineGizmos(const std::vector<engine::Transform*>& path) { DrawLine(path); }
void TweenEngine::DrawLineGizmos(const std::vector<engine::Transform*>& path, const engine::Color& color) {
  DrawLine(path, color);
}
void TweenEngine::DrawLineHandles(const std::vector<Vector3>& path) { DrawLineHandles(path, TweenDefaults::Color); }
// This backend draws nothing: it logs one line per segment.
void TweenEngine::DrawLineHandles(const std::vector<Vector3>& path, const engine::Color& color) {
  Lines(path, Backend::Handles, color);
}
void TweenEngine::DrawLineHandles(const std::vector<engine::Transform*>& path) {
  DrawLineHandles(path, TweenDefaults::Color);
}
void TweenEngine::DrawLineHandles(const std::vector<engine::Transform*>& path, const engine::Color& color) {
  Lines(Positions(path), Backend::Handles, color);
}

void TweenEngine::DrawPath(const std::vector<Vector3>& path) { DrawPath(path, TweenDefaults::Color); }
void TweenEngine::DrawPath(const std::vector<Vector3>& path, const engine::Color& color) {
  Samples(path, Backend::Gizmos, color);
}
void TweenEngine::DrawPath(const std::vector<engine::Transform*>& path) { DrawPath(path, TweenDefaults::Color); }
void TweenEngine::DrawPath(const std::vector<engine::Transform*>& path, const engine::Color& color) {
  Samples(Positions(path), Backend::Gizmos, color);
}
void TweenEngine::DrawPathGizmos(const std::vector<Vector3>& path) { DrawPath(path); }
void TweenEngine::DrawPathGizmos(const std::vector<Vector3>& path, const engine::Color& color) {
  DrawPath(path, color);
}
void TweenEngine::DrawPathGizmos(const std::vector<engine::Transform*>& path) { DrawPath(path); }
void TweenEngine::DrawPathGizmos(const std::vector<engine::Transform*>& path, const engine::Color& color) {
  DrawPath(path, color);
}
void TweenEngine::DrawPathHandles(const std::vector<Vector3>& path) { DrawPathHandles(path, TweenDefaults::Color); }
// Logs once per sample, so 3 points give 60 log lines on each call.
void TweenEngine::DrawPathHandles(const std::vector<Vector3>& path, const engine::Color& color) {
  Samples(path, Backend::Handles, color);
}
void TweenEngine::DrawPathHandles(const std::vector<engine::Transform*>& path) {
  DrawPathHandles(path, TweenDefaults::Color);
}
void TweenEngine::DrawPathHandles(const std::vector<engine::Transform*>& path, const engine::Color& color) {
  Samples(Positions(path), Backend::Handles, color);
}

// ---- approach steps ----

float TweenEngine::ApproachFloat(float current, float target, float speed) {
  // Covers a share of the remaining gap, so steps shrink near the target. From 0 to 10 with speed
  // 5 and a frame of 0.02 s, the result is 1. When speed times frame time reaches 1, the target is
  // hit exactly; above 1 it is passed.
  return current + (target - current) * speed * engine::Time::deltaTime();
}

engine::Vector2 TweenEngine::ApproachVector2(const engine::Vector2& current, const engine::Vector2& target,
                                             float speed) {
  return engine::Vector2(ApproachFloat(current.x, target.x, speed), ApproachFloat(current.y, target.y, speed));
}

Vector3 TweenEngine::ApproachVector3(const Vector3& current, const Vector3& target, float speed) {
  return Vector3(ApproachFloat(current.x, target.x, speed), ApproachFloat(current.y, target.y, speed),
                 ApproachFloat(current.z, target.z, speed));
}

// Position and size approach independently, each by its own gap.
engine::Rect TweenEngine::ApproachRect(const engine::Rect& current, const engine::Rect& target, float speed) {
  return engine::Rect(ApproachFloat(current.x, target.x, speed), ApproachFloat(current.y, target.y, speed),
                      ApproachFloat(current.width, target.width, speed),
                      ApproachFloat(current.height, target.height, speed));
}

}  // namespace game
