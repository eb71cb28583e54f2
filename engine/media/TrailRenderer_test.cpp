// The headless trail: points recorded at frame start while visible, spaced
// by the minimum distance, dropped after their time, and cleared.

#include "engine/media/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

class TrailRendererTest : public RuntimeTest {};

TEST_F(TrailRendererTest, PointsFollowTheObjectAgeOutAndClear) {
  GameObject* object = GameObject::Create("Shell");
  auto* trail = object->AddComponent<TrailRenderer>();
  trail->SetTime(0.35f);
  for (int i = 0; i < 3; ++i) {
    object->transform()->SetPosition(Vector3(static_cast<float>(i), 0, 0));
    Step(0.1f);
  }
  ASSERT_EQ(trail->positionCount(), 3);
  EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 0.0f);  // oldest first
  EXPECT_FLOAT_EQ(trail->GetPosition(2).x, 2.0f);
  Step(0.1f);  // no move: no new point
  EXPECT_EQ(trail->positionCount(), 3);
  Steps(3, 0.1f);  // the moving points age out; the resting one stays the newest
  EXPECT_EQ(trail->positionCount(), 1);
  trail->SetEnabled(false);
  object->transform()->SetPosition(Vector3(9, 0, 0));
  Step(0.1f);
  EXPECT_EQ(trail->positionCount(), 1);  // a hidden trail records nothing
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace engine
