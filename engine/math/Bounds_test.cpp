/*
 * Exercises Bounds, Plane and Rect, mostly through tables of cases with hand-computed answers. The
 * edge rules differ and are pinned here: box faces count as inside, a point on a plane is not in
 * front of it, and a rectangle excludes its far edges.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Plane.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(MathBounds, IntersectRay) {
  Bounds box{Vector3::zero, Vector3(2.0f, 2.0f, 2.0f)};  // -1..1 on each axis
  struct Case {
    Vector3 origin;
    Vector3 direction;
    bool hit;
    float distance;
  };
  // The diagonal case enters at (-1, -1) after 4 units on each of two axes, hence 4 * sqrt(2). In
  // the last case z is still 4.2 when x reaches -1 and 3.8 when x reaches 1, so the ray leaves the
  // x slab before it enters the z slab.
  const Case cases[] = {
      {{-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true, 4.0f},
      {{-5.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, false, 0.0f},  // box behind
      {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, true, 0.0f},     // starts inside
      {{-5.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, 0.0f},   // passes above
      {{-5.0f, -5.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, true, 4.0f * std::sqrt(2.0f)},
      {{0.5f, 0.5f, -5.0f}, {0.0f, 0.0f, 3.0f}, true, 4.0f},    // direction is normalized
      {{1.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, true, 4.0f},    // along a face
      {{-5.0f, 0.0f, 4.0f}, {1.0f, 0.0f, -1.0f}, true, 4.0f * std::sqrt(2.0f)},
      {{-5.0f, 0.0f, 5.0f}, {1.0f, 0.0f, -0.2f}, false, 0.0f},
  };
  for (const Case& c : cases) {
    // No case expects -1, so a miss that left distance unwritten would fail.
    float distance = -1.0f;
    EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), distance), c.hit) << c.origin.x << ", " << c.origin.y;
    EXPECT_NEAR(distance, c.distance, 1e-5f) << c.origin.x << ", " << c.origin.y;
  }
}

TEST(MathBounds, EncapsulateContainsIntersects) {
  Bounds box{Vector3(1.0f, 1.0f, 1.0f), Vector3::zero};
  box.Encapsulate(Vector3(3.0f, -1.0f, 1.0f));
  EXPECT_EQ(box.min(), Vector3(1.0f, -1.0f, 1.0f));
  EXPECT_EQ(box.max(), Vector3(3.0f, 1.0f, 1.0f));
  EXPECT_EQ(box.size(), Vector3(2.0f, 2.0f, 0.0f));
  // This box spans -0.5..0.5, so only the low x and z move; y already reached down to -1.
  box.Encapsulate(Bounds{Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f)});
  EXPECT_EQ(box.min(), Vector3(-0.5f, -1.0f, -0.5f));
  EXPECT_EQ(box.max(), Vector3(3.0f, 1.0f, 1.0f));

  Bounds unit{Vector3::zero, Vector3(2.0f, 2.0f, 2.0f)};
  EXPECT_TRUE(unit.Contains(Vector3(1.0f, -1.0f, 0.0f)));  // faces count
  EXPECT_FALSE(unit.Contains(Vector3(1.001f, 0.0f, 0.0f)));
  EXPECT_TRUE(unit.Intersects(Bounds{Vector3(2.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f)}));  // touching
  // The other box now starts at x = 1.1, just past the face at 1.
  EXPECT_FALSE(unit.Intersects(Bounds{Vector3(2.1f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f)}));
}

TEST(MathBounds, PlaneRaycastAndSides) {
  Plane ground{Vector3(0.0f, 3.0f, 0.0f), Vector3::zero};  // normal is normalized
  Plane raised{Vector3::up, Vector3(0.0f, 2.0f, 0.0f)};
  // The plane lies at height 2 along its normal, and distance holds the negated height.
  EXPECT_EQ(raised.distance, -2.0f);
  struct Case {
    const Plane* plane;
    Vector3 origin;
    Vector3 direction;
    bool hit;
    float enter;
  };
  // Direction (3, -4, 0) has length 5 and so drops 0.8 per unit: 5 / 0.8 = 6.25. A plane behind
  // the origin is no hit, yet enter still receives the signed distance, -5.
  const Case cases[] = {
      {&ground, {0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, true, 5.0f},
      {&ground, {0.0f, 5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, -5.0f},  // plane behind
      {&ground, {0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, 0.0f},   // parallel
      {&ground, {0.0f, 5.0f, 0.0f}, {3.0f, -4.0f, 0.0f}, true, 6.25f},
      {&raised, {0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, true, 3.0f},
      {&raised, {0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, true, 3.0f},    // from below
  };
  for (const Case& c : cases) {
    float enter = 99.0f;
    EXPECT_EQ(c.plane->Raycast(Ray(c.origin, c.direction), enter), c.hit);
    EXPECT_NEAR(enter, c.enter, 1e-5f);
  }
  EXPECT_FLOAT_EQ(raised.GetDistanceToPoint(Vector3(7.0f, 5.0f, 1.0f)), 3.0f);
  EXPECT_TRUE(raised.GetSide(Vector3(0.0f, 2.5f, 0.0f)));
  EXPECT_FALSE(raised.GetSide(Vector3(0.0f, 2.0f, 0.0f)));  // on the plane is not in front
  // The order of the three points decides which way the normal faces.
  Plane fromPoints{Vector3::zero, Vector3::forward, Vector3::right};
  EXPECT_EQ(fromPoints.normal, Vector3::up);
}

TEST(MathBounds, RectEdgesAreHalfOpen) {
  Rect r{0.0f, 0.0f, 10.0f, 5.0f};
  struct Case {
    Vector2 point;
    bool inside;
  };
  // With the far edges excluded, a point on the border shared by two adjacent rectangles belongs
  // to only one of them.
  const Case cases[] = {
      {{0.0f, 0.0f}, true},      {{10.0f, 0.0f}, false},     {{0.0f, 5.0f}, false},
      {{9.999f, 4.999f}, true},  {{-0.001f, 1.0f}, false},   {{5.0f, -0.001f}, false},
      {{10.0f, 5.0f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
  EXPECT_FALSE((Rect{0.0f, 0.0f, -10.0f, 5.0f}).Contains(Vector2(-5.0f, 1.0f)));  // negative width: empty

  // Moving an edge keeps the opposite edge.
  r.SetXMin(2.0f);
  // The right edge stays at 10, so the width shrinks from 10 to 8.
  EXPECT_EQ(r, Rect(2.0f, 0.0f, 8.0f, 5.0f));
  r.SetYMax(7.0f);
  EXPECT_EQ(r, Rect(2.0f, 0.0f, 8.0f, 7.0f));
  r.SetYMin(1.0f);
  r.SetXMax(4.0f);
  // MinMaxRect takes edges, not a size: 2..4 by 1..7 is 2 wide and 6 high.
  EXPECT_EQ(r, Rect::MinMaxRect(2.0f, 1.0f, 4.0f, 7.0f));
  EXPECT_EQ(r.center(), Vector2(3.0f, 4.0f));
  EXPECT_EQ(r.size(), Vector2(2.0f, 6.0f));
  EXPECT_EQ(r.position(), Vector2(2.0f, 1.0f));

  EXPECT_TRUE(r.Overlaps(Rect(3.0f, 6.0f, 5.0f, 5.0f)));
  EXPECT_FALSE(r.Overlaps(Rect(4.0f, 1.0f, 5.0f, 5.0f)));  // only touching
}

}  // namespace
}  // namespace engine
