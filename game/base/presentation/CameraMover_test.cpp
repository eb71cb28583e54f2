// The camera rig's targets and heights: the move threshold and arrival on
// squared distances, the glide, the jumps, the ground bounds and the
// slides of the camera along its view.

#include "game/base/presentation/CameraMover.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 30.0f;

// A rig at the origin; its camera 10 up, looking down at 45 degrees.
class CameraMoverTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    BaseView::Instance().Reset();
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    engine::GameObject* cam = engine::GameObject::Create(CameraMover::kCameraName, rig->transform());
    cam->AddComponent<engine::Camera>()->SetAspect(1.0f);
    cam->transform()->SetLocalPosition(Vector3(0.0f, 10.0f, -10.0f));
    cam->transform()->SetLocalEulerAngles(Vector3(45.0f, 0.0f, 0.0f));
    mover_ = rig->AddComponent<CameraMover>();
    Step(kFrame);  // Start: the view geometry
  }
  // Where the camera's view meets the ground.
  Vector3 GroundPoint() const {
    const Vector3 p = mover_->camera->position();
    const Vector3 f = mover_->camera->forward();
    return p + f * (-p.y / f.y);
  }
  CameraMover* mover_ = nullptr;
};

TEST_F(CameraMoverTest, AMoveStartsBeyondTheSquaredThresholdOrWhenForced) {
  const struct {
    float dx;
    bool force, moving;
  } cases[] = {
      {3.0f, false, false},  // 9 <= 16: the 3-unit move stays put
      {4.0f, false, false},  // exactly 16
      {4.5f, false, true},
      {3.0f, true, true},
      {10.0f, false, true},  // a 10-unit move does start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    mover_->JumpTo(Vector3::zero);
    mover_->panVelocityX = 1.0f;
    mover_->MoveTo(c.force, Vector3(c.dx, 7.0f, 0.0f));
    EXPECT_EQ(mover_->moving, c.moving);
    EXPECT_EQ(mover_->target, Vector3(c.dx, 0.0f, 0.0f)) << "the target is set either way, on the ground";
    EXPECT_EQ(mover_->panVelocityX, c.moving ? 0.0f : 1.0f) << "a move clears the gesture velocities";
    Step(kFrame);
    EXPECT_EQ(mover_->GetRigPosition().x == 0.0f, !c.moving);
  }
}

TEST_F(CameraMoverTest, TheGlideTakesTheHeightAtOnceAndEndsWithinTheArrivalDistance) {
  mover_->MoveToPoint(true, Vector3(8.0f, 2.0f, 5.0f));
  Step(kFrame);
  EXPECT_EQ(mover_->GetRigPosition().y, 2.0f) << "the height jumps to the target's";
  EXPECT_GT(mover_->GetRigPosition().x, 0.0f);
  EXPECT_LT(mover_->GetRigPosition().x, 8.0f);
  int frames = 1;
  while (mover_->moving && frames < 300) {
    const float before = (mover_->GetRigPosition() - mover_->target).sqrMagnitude();
    Step(kFrame);
    ++frames;
    EXPECT_LE((mover_->GetRigPosition() - mover_->target).sqrMagnitude(), before);
  }
  EXPECT_FALSE(mover_->moving);
  const float left = (mover_->GetRigPosition() - mover_->target).sqrMagnitude();
  EXPECT_LT(left, 0.2f) << "squared, not plain, distance";
  EXPECT_GT(left, 0.0f) << "the glide stops short of the exact point";
  const Vector3 stopped = mover_->GetRigPosition();
  Step(kFrame);
  EXPECT_EQ(mover_->GetRigPosition(), stopped);
}

TEST_F(CameraMoverTest, JumpsPlaceTheRigAtOnceAndAMissingObjectChangesNothing) {
  mover_->MoveTo(true, Vector3(9.0f, 0.0f, 9.0f));
  mover_->JumpToObject(nullptr);
  EXPECT_TRUE(mover_->moving);
  engine::GameObject* object = engine::GameObject::Create("Target");
  object->transform()->SetPosition(Vector3(5.0f, 3.0f, 10.0f));
  mover_->JumpToObject(object);
  EXPECT_FALSE(mover_->moving);
  EXPECT_EQ(mover_->GetRigPosition(), Vector3(5.0f, 0.0f, 10.0f));
  mover_->JumpTo(Vector3(400.0f, 1.0f, 0.0f));
  EXPECT_EQ(mover_->GetRigPosition(), Vector3(400.0f, 1.0f, 0.0f)) << "unclamped";
  mover_->FocusOnObject(nullptr, true);
  EXPECT_FALSE(mover_->moving);
}

TEST_F(CameraMoverTest, TheViewStaysInsideTheGroundBounds) {
  const float height = mover_->GetCameraPosition().y;
  const float nearEdge = height * mover_->nearFactor;
  const float farEdge = height * mover_->farFactor;
  const float half = height * mover_->halfWidthFactor;
  ASSERT_LT(nearEdge, 0.0f);
  ASSERT_GT(farEdge, 0.0f);
  const struct {
    Vector3 in, out;
  } cases[] = {
      {{3.0f, 4.0f, 5.0f}, {3.0f, 4.0f, 5.0f}},
      {{100.0f, 0.0f, 0.0f}, {50.0f - half, 0.0f, 0.0f}},
      {{-100.0f, 0.0f, 0.0f}, {-50.0f + half, 0.0f, 0.0f}},
      {{0.0f, 0.0f, -50.0f}, {0.0f, 0.0f, -15.0f - nearEdge}},
      {{0.0f, 0.0f, 100.0f}, {0.0f, 0.0f, 90.0f - farEdge}},
  };
  for (const auto& c : cases) EXPECT_EQ(mover_->ClampToBounds(c.in), c.out) << c.in.x << " " << c.in.z;

  mover_->halfWidthFactor = 60.0f / height;  // a view 120 wide
  mover_->farFactor = 200.0f / height;       // and deeper than the bounds
  EXPECT_EQ(mover_->ClampToBounds(Vector3(20.0f, 0.0f, 30.0f)), Vector3::zero);
}

TEST_F(CameraMoverTest, HeightStepsSlideTheCameraAlongItsView) {
  const Vector3 ground = GroundPoint();
  const struct {
    const char* name;
    void (*step)(CameraMover&);
    float height;
  } cases[] = {
      {"no time yet", [](CameraMover& m) { m.ZoomToHeightStep(30.0f, 0.0f); }, 10.0f},
      {"half way in time, a quarter in height", [](CameraMover& m) { m.ZoomToHeightStep(30.0f, 0.5f); }, 15.0f},
      {"one second reaches the goal", [](CameraMover& m) { m.ZoomToHeightStep(30.0f, 1.0f); }, 30.0f},
      {"and past it stays", [](CameraMover& m) { m.ZoomToHeightStep(30.0f, 2.0f); }, 30.0f},
      {"out to the highest", [](CameraMover& m) { m.ZoomOutStep(1.0f); }, 50.0f},
      {"set", [](CameraMover& m) { m.SetCameraHeight(12.0f); }, 12.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.step(*mover_);
    EXPECT_NEAR(mover_->GetCameraPosition().y, c.height, 1e-4f);
    const Vector3 now = GroundPoint();
    EXPECT_NEAR(now.x, ground.x, 1e-4f);
    EXPECT_NEAR(now.z, ground.z, 1e-3f) << "the middle of the view stays on the ground point";
  }

  // A level view only changes the height.
  mover_->camera->SetLocalEulerAngles(Vector3::zero);
  const Vector3 before = mover_->GetCameraPosition();
  mover_->SetCameraHeight(20.0f);
  EXPECT_EQ(mover_->GetCameraPosition(), Vector3(before.x, 20.0f, before.z));
}

TEST_F(CameraMoverTest, ResetHeightWithoutAMainBuildingOnlyMovesTheCamera) {
  mover_->JumpTo(Vector3(2.0f, 0.0f, 3.0f));
  mover_->ResetHeight();
  EXPECT_EQ(mover_->GetRigPosition(), Vector3(2.0f, 0.0f, 3.0f));
  // Down to 10 where it stood (10 up), then along the 45-degree view to 50.
  const Vector3 p = mover_->GetCameraPosition();
  EXPECT_NEAR(p.y, 50.0f, 1e-4f);
  EXPECT_NEAR(p.z, 3.0f - 10.0f - 40.0f, 1e-3f);

  mover_->SavePose();
  mover_->JumpTo(Vector3(9.0f, 0.0f, 9.0f));
  mover_->SetCameraHeight(20.0f);
  mover_->RestorePose();
  EXPECT_EQ(mover_->GetRigPosition(), Vector3(2.0f, 0.0f, 3.0f));
  EXPECT_NEAR(mover_->GetCameraPosition().y, 50.0f, 1e-4f);
}

}  // namespace
}  // namespace game
