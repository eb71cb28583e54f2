// The camera rig's targets and heights: the move threshold and arrival on
// squared distances, the glide, the jumps, the ground bounds and the
// slides of the camera along its view; the gestures, their inertia, the
// turn-back and the intro zoom.

#include "game/base/presentation/CameraMover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/ClientSession.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using engine::Vector3;

// The plain step for tests that only need time to pass. Tests that check a rate per second use the
// 1/16 s step further down.
constexpr float kFrame = 1.0f / 30.0f;

// A rig at the origin; its camera 10 up, looking down at 45 degrees.
class CameraMoverTest : public engine::RuntimeTest {
 protected:
  // The order matters. The session restarts before the mover exists, so a test doesn't inherit
  // session state from the one before. The camera child is in place under kCameraName before the
  // step that runs Start, which takes the view geometry from it. An aspect of 1 keeps the width of
  // the view independent of the screen.
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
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
    // Solves p.y + f.y * t = 0 for t and walks that far along the view. In the starting pose p is
    // (0, 10, -10) and f is about (0, -0.707, 0.707), so t is 14.14 and the point is the origin.
    // It needs a view that isn't level, since f.y is the divisor.
    const Vector3 p = mover_->camera->position();
    const Vector3 f = mover_->camera->forward();
    return p + f * (-p.y / f.y);
  }
  // Borrowed from the rig object it was added to. The fixture doesn't delete it.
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
    // The cases share one rig, so the jump back to the origin makes dx the whole distance of the
    // move.
    mover_->JumpTo(Vector3::zero);
    // A marker value: it is still 1 after a refused move and 0 after one that starts.
    mover_->panVelocityX = 1.0f;
    mover_->MoveTo(c.force, Vector3(c.dx, 7.0f, 0.0f));
    EXPECT_EQ(mover_->moving, c.moving);
    EXPECT_EQ(mover_->target, Vector3(c.dx, 0.0f, 0.0f)) << "the target is set either way, on the ground";
    EXPECT_EQ(mover_->panVelocityX, c.moving ? 0.0f : 1.0f) << "a move clears the gesture velocities";
    Step(kFrame);
    // Checks both directions at once: the rig has to leave x = 0 when a move began and has to stay
    // exactly there when none did.
    EXPECT_EQ(mover_->GetRigPosition().x == 0.0f, !c.moving);
  }
}

// MoveToPoint keeps the height of its point, unlike MoveTo above, which puts its target on the
// ground.
TEST_F(CameraMoverTest, TheGlideTakesTheHeightAtOnceAndEndsWithinTheArrivalDistance) {
  mover_->MoveToPoint(true, Vector3(8.0f, 2.0f, 5.0f));
  Step(kFrame);
  EXPECT_EQ(mover_->GetRigPosition().y, 2.0f) << "the height jumps to the target's";
  EXPECT_GT(mover_->GetRigPosition().x, 0.0f);
  EXPECT_LT(mover_->GetRigPosition().x, 8.0f);
  int frames = 1;
  // The limit of 300 frames, ten seconds, turns a glide that never arrives into a failed check
  // instead of a hang. Inside the loop the squared distance may never grow, which rules out
  // overshooting the target.
  while (mover_->moving && frames < 300) {
    const float before = (mover_->GetRigPosition() - mover_->target).sqrMagnitude();
    Step(kFrame);
    ++frames;
    EXPECT_LE((mover_->GetRigPosition() - mover_->target).sqrMagnitude(), before);
  }
  EXPECT_FALSE(mover_->moving);
  const float left = (mover_->GetRigPosition() - mover_->target).sqrMagnitude();
  // A squared distance of 0.2 is about 0.45 units. A plain distance of 0.2 would be a tighter
  // stop.
  EXPECT_LT(left, 0.2f) << "squared, not plain, distance";
  EXPECT_GT(left, 0.0f) << "the glide stops short of the exact point";
  // One more frame after arrival shows that the rig rests where it stopped and isn't snapped onto
  // the target later.
  const Vector3 stopped = mover_->GetRigPosition();
  Step(kFrame);
  EXPECT_EQ(mover_->GetRigPosition(), stopped);
}

TEST_F(CameraMoverTest, JumpsPlaceTheRigAtOnceAndAMissingObjectChangesNothing) {
  // A forced move is under way first, so that the jump to a null object can be seen to leave it
  // running.
  mover_->MoveTo(true, Vector3(9.0f, 0.0f, 9.0f));
  mover_->JumpToObject(nullptr);
  EXPECT_TRUE(mover_->moving);
  engine::GameObject* object = engine::GameObject::Create("Target");
  // The object stands 3 up, yet the rig lands at height 0: JumpToObject takes only x and z from
  // it. JumpTo below keeps the height it is given.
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
  // The factors are per unit of camera height, so the edges of the view on the ground spread as
  // the camera rises. They are offsets from the rig: near is negative, far is positive.
  const float height = mover_->GetCameraPosition().y;
  const float nearEdge = height * mover_->nearFactor;
  const float farEdge = height * mover_->farFactor;
  const float half = height * mover_->halfWidthFactor;
  // The expected limits below rely on these signs. With them the rig's z range lies inside the
  // ground's -15 to 90 at both ends, and half does the same for x within -50 to 50.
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

  // Now the limits cross: x would have to be at least -50 + 60 = 10 and at most 50 - 60 = -10. No
  // position fits, so the axis goes to 0, and z does the same with its depth of 200.
  mover_->halfWidthFactor = 60.0f / height;  // a view 120 wide
  mover_->farFactor = 200.0f / height;       // and deeper than the bounds
  EXPECT_EQ(mover_->ClampToBounds(Vector3(20.0f, 0.0f, 30.0f)), Vector3::zero);
}

// The steps take a time from 0 to 1 and square it: from 10 to 30 at time 0.5 the height is 10 + 20
// x 0.25 = 15. ZoomToFraction instead raises its fraction to the power 0.8, so half gives 10 + 40
// x 0.574 = 32.97.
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
      {"no fraction is the lowest", [](CameraMover& m) { m.ZoomToFraction(0.0f); }, 10.0f},
      {"half the fraction, eased by its 0.8th power", [](CameraMover& m) { m.ZoomToFraction(0.5f); },
       10.0f + 40.0f * 0.57434918f},
      {"a fraction past 1 is capped at the highest", [](CameraMover& m) { m.ZoomToFraction(1.5f); }, 50.0f},
      {"set", [](CameraMover& m) { m.SetCameraHeight(12.0f); }, 12.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The camera isn't put back between cases, so each starts at the height the previous one left.
    // The ground point is compared with the one taken before the first case, so drift would add up
    // and show.
    c.step(*mover_);
    EXPECT_NEAR(mover_->GetCameraPosition().y, c.height, 1e-4f);
    const Vector3 now = GroundPoint();
    EXPECT_NEAR(now.x, ground.x, 1e-4f);
    EXPECT_NEAR(now.z, ground.z, 1e-3f) << "the middle of the view stays on the ground point";
  }

  // A level view only changes the height.
  mover_->camera->SetLocalEulerAngles(Vector3::zero);
  // Sliding along the view needs a downward part to reach a height, and a level view has none, so
  // x and z have to stay. GroundPoint isn't used here because it would divide by that same zero.
  const Vector3 before = mover_->GetCameraPosition();
  mover_->SetCameraHeight(20.0f);
  EXPECT_EQ(mover_->GetCameraPosition(), Vector3(before.x, 20.0f, before.z));
}

TEST_F(CameraMoverTest, ResetHeightWithoutAMainBuildingOnlyMovesTheCamera) {
  // Off the origin, so a reset that moved the rig would show.
  mover_->JumpTo(Vector3(2.0f, 0.0f, 3.0f));
  mover_->ResetHeight();
  EXPECT_EQ(mover_->GetRigPosition(), Vector3(2.0f, 0.0f, 3.0f));
  // Down to 10 where it stood (10 up), then along the 45-degree view to 50.
  const Vector3 p = mover_->GetCameraPosition();
  // From (2, 10, -7) the camera rises 40, and at 45 degrees it also backs away 40, ending at z =
  // -47.
  EXPECT_NEAR(p.y, 50.0f, 1e-4f);
  EXPECT_NEAR(p.z, 3.0f - 10.0f - 40.0f, 1e-3f);

  // The saved pose covers both the rig and its camera, so both are changed before it is restored.
  mover_->SavePose();
  mover_->JumpTo(Vector3(9.0f, 0.0f, 9.0f));
  mover_->SetCameraHeight(20.0f);
  mover_->RestorePose();
  EXPECT_EQ(mover_->GetRigPosition(), Vector3(2.0f, 0.0f, 3.0f));
  EXPECT_NEAR(mover_->GetCameraPosition().y, 50.0f, 1e-4f);
}

// Gesture frames of 1/16 s: the rates below come out exact in floats.
constexpr float kGestureFrame = 0.0625f;

TEST_F(CameraMoverTest, APanMovesTheRigInsideTheBoundsAndKeepsItsAmountsForCoasting) {
  Step(kGestureFrame);
  // The move gives the pan something to end, and the ones set on the other velocities show which
  // of them a pan clears.
  mover_->MoveTo(true, Vector3(9.0f, 0.0f, 9.0f));
  mover_->zoomVelocity = mover_->yawVelocity = mover_->spinVelocity = mover_->tiltVelocity = 1.0f;
  mover_->Pan(2.0f, 3.0f);
  EXPECT_EQ(mover_->GetRigPosition(), Vector3(2.0f, 0.0f, 3.0f));
  EXPECT_FALSE(mover_->moving) << "a pan ends the move to a target";
  EXPECT_EQ(mover_->panVelocityX, 2.0f);
  EXPECT_EQ(mover_->panVelocityZ, 3.0f);
  EXPECT_EQ(mover_->zoomVelocity + mover_->yawVelocity + mover_->spinVelocity, 0.0f);
  EXPECT_EQ(mover_->tiltVelocity, 1.0f) << "a pan leaves the tilt's inertia";
  // 2 + 500 gives 502, far outside the ground. The pan has to land where ClampToBounds puts that
  // same point.
  mover_->Pan(500.0f, 0.0f);
  EXPECT_EQ(mover_->GetRigPosition(), mover_->ClampToBounds(Vector3(502.0f, 0.0f, 3.0f)));

  // Coasting: 10 % lost a step, stopped once both axes are below 2.
  mover_->JumpTo(Vector3::zero);
  // This pan replaces the 500 left from above and sets the z velocity to 0, so only x coasts.
  mover_->Pan(4.0f, 0.0f);
  mover_->JumpTo(Vector3::zero);
  // Set again after the jump, so the run starts from x = 0 with a velocity of 4 whatever the jump
  // does to it.
  mover_->panVelocityX = 4.0f;
  // The velocity shrinks first and then moves the rig, so the first step covers 3.6 and not 4.
  mover_->ApplyInertia();
  EXPECT_NEAR(mover_->GetRigPosition().x, 3.6f, 1e-5f);
  float expected = 3.6f;
  // Repeats the decay by hand: 3.6, 3.24, 2.916 and so on down to 1.913. That last step, the first
  // below 2, still moves the rig before the velocity is cleared, for about 18.78 in total.
  for (float v = 3.6f; v >= 2.0f;) {
    v *= 0.9f;
    expected += v;
    mover_->ApplyInertia();
  }
  EXPECT_EQ(mover_->panVelocityX, 0.0f);
  EXPECT_NEAR(mover_->GetRigPosition().x, expected, 1e-3f);
  mover_->ApplyInertia();
  EXPECT_NEAR(mover_->GetRigPosition().x, expected, 1e-3f) << "nothing left to coast";
}

TEST_F(CameraMoverTest, APanFollowsTheCameraHeadingOnlyOnceTheViewIsTurned) {
  Step(kGestureFrame);
  mover_->PanOnGround(1.0f, 0.0f);
  EXPECT_EQ(mover_->GetRigPosition(), Vector3(1.0f, 0.0f, 0.0f)) << "not turned: the start-up axes";
  mover_->JumpTo(Vector3::zero);
  // A yaw amount of 1 is half a turn, so 0.5 gives 90 degrees.
  mover_->Rotate(50.0f, 0.5f, 0.0f);  // a quarter turn
  ASSERT_TRUE(mover_->IsTurned());
  EXPECT_NEAR(mover_->camera->eulerAngles().y, 90.0f, 1e-3f);
  // With a heading of 90 degrees the camera's right points along -z, so a sideways pan of 2 ends
  // at z = -2 with x close to 0.
  const Vector3 right = mover_->camera->right();
  mover_->PanOnGround(2.0f, 0.0f);
  const Vector3 p = mover_->GetRigPosition();
  EXPECT_NEAR(p.x, right.x * 2.0f, 1e-4f);
  EXPECT_NEAR(p.z, right.z * 2.0f, 1e-4f);
  EXPECT_NEAR(p.z, -2.0f, 1e-4f);
  EXPECT_EQ(p.y, 0.0f);
}

TEST_F(CameraMoverTest, AZoomSlidesAlongTheViewWithinTheHeightLimits) {
  Step(kGestureFrame);  // 300 a second x 1/16 s = 18.75 units for an amount of 1
  const Vector3 start = mover_->GetCameraPosition();
  // At 45 degrees a slide of 18.75 changes the height by 18.75 x 0.7071 = 13.26. An amount of 1
  // therefore ends at 23.26, and -1 would end at -3.26 if it weren't clamped.
  const float step = 18.75f * 0.70710677f;
  const struct {
    const char* name;
    bool clamp;
    float amount, height;
  } cases[] = {
      {"backs away up the view", true, 1.0f, 10.0f + step},
      {"closer than the lowest stops at it", true, -1.0f, 10.0f},
      {"farther than the highest stops at it", true, 10.0f, 50.0f},
      {"unclamped passes the limit", false, -1.0f, 10.0f - step},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A zoom is relative to where the camera stands, so each case starts from the same place.
    mover_->camera->SetPosition(start);
    mover_->panVelocityX = 1.0f;
    mover_->ZoomBy(c.clamp, c.amount);
    EXPECT_NEAR(mover_->GetCameraPosition().y, c.height, 1e-3f);
    // The velocity keeps the amount as given, even when a height limit cut the slide short.
    EXPECT_EQ(mover_->zoomVelocity, c.amount);
    EXPECT_EQ(mover_->panVelocityX, 0.0f);
  }

  // A level camera below the lowest height only rises to it.
  mover_->camera->SetLocalEulerAngles(Vector3::zero);
  // At a height of 4 the limit of 10 applies, but a level view can't be slid up to it. The camera
  // is lifted straight up, with x and z kept.
  mover_->camera->SetPosition(Vector3(1.0f, 4.0f, 2.0f));
  mover_->Zoom(1.0f);
  EXPECT_EQ(mover_->GetCameraPosition(), Vector3(1.0f, 10.0f, 2.0f));
}

TEST_F(CameraMoverTest, TiltMovesThePitchAtAFixedRateWithinItsRange) {
  Step(kGestureFrame);
  // Only the sign of the amount steers the pitch: 0.3 moves it by 50 / 16 = 3.125 degrees, just as
  // 5.0 does below. The velocity still stores the amount itself.
  mover_->Rotate(50.0f, 0.0f, 0.3f);  // 50 a second against the sign: 3.125 down
  EXPECT_NEAR(mover_->camera->eulerAngles().x, 45.0f - 3.125f, 1e-3f);
  EXPECT_EQ(mover_->tiltVelocity, 0.3f);
  EXPECT_TRUE(mover_->IsTurned());
  // Ten steps could cover 31.25 degrees, more than the room left, so the pitch has to end on the
  // limit at 30.
  for (int i = 0; i < 10; ++i) mover_->Rotate(50.0f, 0.0f, 5.0f);
  EXPECT_NEAR(mover_->camera->eulerAngles().x, 30.0f, 1e-3f) << "15 below the start pitch at most";
  mover_->Rotate(50.0f, 0.0f, 1.0f);
  EXPECT_EQ(mover_->tiltVelocity, 0.0f) << "no room left: the tilt's inertia ends";

  // With absolute limits the range no longer hangs on the start pitch of 45. It runs from
  // minPitch, set to 20 here, to 60. The step counts are generous: 10 degrees take 4 steps and the
  // 40 back take 13.
  mover_->absoluteTiltLimits = true;
  mover_->minPitch = 20.0f;
  for (int i = 0; i < 10; ++i) mover_->Rotate(50.0f, 0.0f, 1.0f);
  EXPECT_NEAR(mover_->camera->eulerAngles().x, 20.0f, 1e-3f);
  for (int i = 0; i < 20; ++i) mover_->Rotate(50.0f, 0.0f, -1.0f);
  EXPECT_NEAR(mover_->camera->eulerAngles().x, 60.0f, 1e-3f);
}

// The spin goes on only at 120 degrees a second or more, taken as the angle over the frame time.
// 7.5 in 1/16 s is exactly 120 and counts, 7.4 is 118.4 and doesn't. At 1/60 s the same limit
// falls at 2 degrees.
TEST_F(CameraMoverTest, ASpinFastEnoughKeepsTurningAndSlowsDown) {
  const struct {
    float frame, angle, velocity;
  } cases[] = {
      {kGestureFrame, 7.5f, 7.5f},  // exactly 120 a second
      {kGestureFrame, -7.5f, -7.5f},
      {kGestureFrame, 7.4f, 0.0f},
      {1.0f / 60.0f, 2.0f, 2.0f},  // 120 a second at 60 frames a second
      {1.0f / 60.0f, 1.9f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    // Sets the frame time that the following Spin divides by, so it has to come first.
    Step(c.frame);
    mover_->Spin(false, c.angle);
    EXPECT_EQ(mover_->spinVelocity, c.velocity);
    EXPECT_EQ(mover_->spinTotal, 0.0f);
  }
  // The cases above have turned the camera, so the long spin starts from the default pose again.
  mover_->camera->SetLocalRotation(mover_->defaultLocalPose.rotation);
  mover_->camera->SetLocalPosition(mover_->defaultLocalPose.position);
  mover_->Spin(false, 40.0f);
  int steps = 0;
  while (mover_->spinVelocity != 0.0f && steps < 500) {
    mover_->ApplyInertia();
    ++steps;
  }
  EXPECT_LT(steps, 500) << "the spin dies out";
  // A plain 15 % decay of 40 would carry on for 40 x 0.85 / 0.15 = 226.7 degrees.
  EXPECT_GE(mover_->spinTotal, 180.0f);
  EXPECT_LT(mover_->spinTotal, 200.0f) << "past 180 degrees each step halves the spin";
}

TEST_F(CameraMoverTest, TheTurnBackUndoesYawAndTiltAndRefusesTurnsMeanwhile) {
  Step(kGestureFrame);
  mover_->StartRestore();
  EXPECT_FALSE(mover_->restoring) << "nothing to turn back";
  // 1.5 half turns make 270 degrees, chosen so that the way back is shorter forwards, +90, than
  // backwards, -270.
  mover_->Rotate(50.0f, 1.5f, 0.0f);  // to 270
  mover_->Rotate(50.0f, 0.0f, 1.0f);  // and 3.125 flatter
  ASSERT_NEAR(mover_->camera->eulerAngles().y, 270.0f, 1e-3f);
  mover_->StartRestore();
  EXPECT_TRUE(mover_->restoring);
  EXPECT_NEAR(mover_->restoreYaw, 90.0f, 1e-3f) << "the short way round";
  EXPECT_NEAR(mover_->restorePitch, 3.125f, 1e-3f);
  // The 3.125 degrees of pitch set the time, about 0.105 s. The 90 degrees of yaw would have made
  // it 0.25 s.
  EXPECT_NEAR(mover_->restoreDuration, 3.125f / 180.0f * 0.3f + 0.1f, 1e-6f);
  // Both gestures would otherwise act: 30 degrees in 1/16 s is 480 a second, well above the rate
  // at which a spin keeps going.
  const engine::Quaternion during = mover_->camera->rotation();
  mover_->Rotate(50.0f, 0.5f, 1.0f);
  mover_->Spin(false, 30.0f);
  EXPECT_EQ(mover_->camera->rotation(), during);
  EXPECT_EQ(mover_->spinVelocity, 0.0f);
  int frames = 0;
  while (mover_->restoring && frames < 100) {
    Step(kFrame);
    ++frames;
  }
  EXPECT_FALSE(mover_->restoring);
  EXPECT_FALSE(mover_->IsTurned());
  const Vector3 e = mover_->camera->eulerAngles();
  EXPECT_NEAR(std::fmod(e.y + 360.0f, 360.0f), 0.0f, 1e-2f);
  EXPECT_NEAR(e.x, 45.0f, 1e-2f);
  EXPECT_NEAR((mover_->GetCameraPosition() - Vector3(0.0f, 10.0f, -10.0f)).magnitude(), 0.0f, 1e-3f)
      << "the camera turned about the rig back to where it began";
}

TEST_F(CameraMoverTest, ResetViewZoomsInFromTheTopToTheStartHeight) {
  // Neither the starting height nor the top, so a height of 50 right after the reset can only come
  // from ResetView.
  mover_->camera->SetPosition(Vector3(7.0f, 30.0f, 7.0f));
  mover_->ResetView(false);
  EXPECT_TRUE(mover_->introZoom);
  EXPECT_NEAR(mover_->GetCameraPosition().y, 50.0f, 1e-3f);
  // The zoom lasts one second. Half way through, it has come down by 40 x 0.5^0.8 = 22.97, to
  // about 27.03, the same easing as ZoomToFraction.
  Step(0.25f);
  Step(0.25f);
  EXPECT_NEAR(mover_->GetCameraPosition().y, 50.0f - 40.0f * std::pow(0.5f, 0.8f), 1e-3f);
  Step(0.25f);
  Step(0.25f);
  // One frame beyond the full second, so the check doesn't depend on whether the zoom ends on the
  // exact second or on the frame after.
  Step(kFrame);
  EXPECT_FALSE(mover_->introZoom);
  EXPECT_NEAR(mover_->GetCameraPosition().y, 10.0f, 1e-3f);
}

TEST_F(CameraMoverTest, ResetHeightWithALevelViewLeavesTheHeight) {
  mover_->camera->SetLocalEulerAngles(Vector3::zero);
  mover_->camera->SetPosition(Vector3(0.0f, 30.0f, 0.0f));
  mover_->ResetHeight();
  const Vector3 p = mover_->GetCameraPosition();
  // A slide along a level view would divide by zero and leave infinite or NaN coordinates, which
  // this check would catch.
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
  EXPECT_EQ(p.y, 10.0f) << "down to the lowest, and no slide along a level view";
}

}  // namespace
}  // namespace game
