#include "game/battle/control/BattleInputController.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/battle/control/BattleInputTestRig_test.h"
#include "game/core/ClientSession.h"
#include "game/core/ScreenResolution.h"
#include "game/models/SceneObjects.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using engine::Vector2;

class BattleInputControllerTest : public engine::RuntimeTest {
 protected:
  ClientSession session_;
};

TEST_F(BattleInputControllerTest, TheLockAndTheInputSwitchAndTheMovedFlags) {
  ScreenResolution::SetResolution(1136, 640);
  engine::GameObject* object = engine::GameObject::Create("input", nullptr);
  BattleInputController& input = *object->AddComponent<BattleInputController>();
  EXPECT_TRUE(input.inputEnabled);
  EXPECT_FALSE(input.IsLocked());
  EXPECT_FLOAT_EQ(input.dragThreshold, 20.0f);

  input.SetLocked(true);
  EXPECT_FALSE(input.inputEnabled);
  EXPECT_FALSE(input.IsCameraInputEnabled());
  input.SetInputEnabled(true);  // leaves the lock alone
  EXPECT_TRUE(input.IsLocked());
  EXPECT_FALSE(input.IsCameraInputEnabled());
  input.SetLocked(false);
  EXPECT_TRUE(input.IsCameraInputEnabled());

  input.SetBaseInputSuspended(true);
  EXPECT_TRUE(input.IsBaseInputSuspended());
  EXPECT_FALSE(input.inputEnabled);
  input.SetBaseInputSuspended(false);
  EXPECT_TRUE(input.inputEnabled);

  input.SetDragging(true);
  input.SetDragging(false);
  EXPECT_FALSE(input.TouchMoved());
  EXPECT_TRUE(input.TouchWasMoved());

  Step(0.0f);  // Start
  EXPECT_FLOAT_EQ(input.dragThreshold, 22.72f);
}

class GestureTest : public BattleInputRig {};

// A touch keeps the ground point it began on as the abilities' start point,
// seen through the ability's camera, unless that point lies exactly on an
// axis (taken as no hit) or the aim points are frozen.
TEST_F(GestureTest, ATouchStoresItsGroundPointAsTheAbilityStartPointOffTheAxes) {
  SceneObjects::SetActiveEffect(camera_);
  const engine::Vector3 kept{7.0f, 0.0f, -3.0f};
  const struct {
    const char* name;
    float x, z;
    bool frozen;
    bool stored;
  } cases[] = {
      {"off the axes", 12.0f, 9.0f, false, true},
      {"x exactly 0", 0.0f, 9.0f, false, false},
      {"aim points frozen", 12.0f, 9.0f, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    input_->abilityStartPoint = kept;
    input_->aimPointsFrozen = c.frozen;
    // The camera looks straight down on the origin: the screen's middle
    // column lies exactly over the z axis (x is 0 there). (Its middle row
    // hits z a float's rounding off 0, so the rig cannot show the z case.)
    engine::Vector2 at = ScreenOf(c.x, c.z);
    if (c.x == 0.0f) at.x = 500.0f;
    Down(at);
    const engine::Vector3 point = input_->GetAbilityStartPoint();
    if (c.stored) {
      EXPECT_NEAR(point.x, c.x, 0.01f);
      EXPECT_NEAR(point.z, c.z, 0.01f);
    } else {
      EXPECT_EQ(point, kept);
    }
    Up();
    Rest();
  }
  input_->aimPointsFrozen = false;
  SceneObjects::SetActiveEffect(nullptr);
}

TEST_F(GestureTest, ATouchWithinTwoPercentOfTheWidthIsATapAndOneBeyondItADrag) {
  const struct {
    float dx, dy;
    bool moved;
  } cases[] = {{19.0f, 0.0f, false}, {20.0f, -20.0f, false}, {21.0f, 0.0f, true}, {0.0f, -21.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx + 100.0f * c.dy);
    const Vector2 start(500.0f, 250.0f);
    Down(start);
    EXPECT_TRUE(input_->TouchBegan());
    EXPECT_FALSE(input_->TouchHeld());
    EXPECT_EQ(input_->GetStartPosition().x, 500.0f);
    Rest();
    EXPECT_FALSE(input_->TouchBegan());
    EXPECT_TRUE(input_->TouchHeld());
    Move({start.x + c.dx, start.y + c.dy});
    EXPECT_EQ(input_->TouchMoved(), c.moved);
    EXPECT_FLOAT_EQ(input_->GetDragDeltaX(), -c.dx) << "previous minus new";
    EXPECT_FLOAT_EQ(input_->GetDragDeltaY(), -c.dy);
    Rest();
    EXPECT_EQ(input_->GetDragDeltaX(), 0.0f) << "the delta lasts one frame";
    Up();
    EXPECT_TRUE(input_->TouchReleased());
    EXPECT_FALSE(input_->TouchHeld());
    EXPECT_EQ(input_->GetEndPosition().x, start.x + c.dx);
    EXPECT_FALSE(input_->TouchWasMoved()) << "cleared at the end of the release frame";
    Rest();
    EXPECT_FALSE(input_->TouchReleased());
  }
}

TEST_F(GestureTest, ADragPansTheCameraMoverWhichCoastsAfterTheRelease) {
  const engine::Vector3 before = rig_->transform()->position();
  Down({500.0f, 250.0f});
  const engine::Vector3 grabbed = input_->GetGroundPoint();
  EXPECT_NEAR(grabbed.x, before.x, 0.01f);
  for (int i = 1; i <= 6; ++i) Move({500.0f - 10.0f * static_cast<float>(i), 250.0f});
  EXPECT_EQ(input_->cameraGestureMode, BattleInputController::kPan);
  const engine::Vector3 dragged = rig_->transform()->position();
  EXPECT_GT(dragged.x, before.x + 0.5f) << "the finger went left: the view follows the ground";
  Up();
  Rest();
  const engine::Vector3 coasted = rig_->transform()->position();
  EXPECT_GT(coasted.x, dragged.x) << "inertia carries the pan on";
  EXPECT_EQ(input_->cameraGestureMode, BattleInputController::kNoGesture);

  // With the camera input off nothing moves and nothing coasts.
  input_->SetInputEnabled(false);
  Rest(3);
  EXPECT_EQ(rig_->transform()->position().x, coasted.x);
}

TEST_F(GestureTest, ASecondFingerStartsATwoFingerGestureOnlyAfterTheDelayAndAMoveBeyondTheThreshold) {
  Down({400.0f, 250.0f});
  Move({370.0f, 250.0f});  // a one-finger drag first
  Down({600.0f, 250.0f}, 1);
  EXPECT_TRUE(input_->twoFingerActive);
  // Within 0.1 s of the second finger a spread is not classified.
  Move({640.0f, 250.0f}, 1);
  EXPECT_FALSE(input_->gestureDecided);
  Rest(3);
  // Past the delay, a move within the threshold (from the start) still waits.
  Move({615.0f, 250.0f}, 1);
  EXPECT_FALSE(input_->gestureDecided);
  // Beyond it: the fingers spread apart, a pinch.
  engine::InputDriver::MoveTouch(0, {340.0f, 250.0f});
  Move({680.0f, 250.0f}, 1);
  EXPECT_TRUE(input_->gestureDecided);
  EXPECT_TRUE(input_->pinchGesture);
  const float height = mover_->GetCameraPosition().y;
  engine::InputDriver::MoveTouch(0, {300.0f, 250.0f});
  Move({720.0f, 250.0f}, 1);
  EXPECT_EQ(input_->cameraGestureMode, BattleInputController::kPinch);
  EXPECT_LT(mover_->GetCameraPosition().y, height) << "spreading moves in";

  // A finger lifted leaves the gesture on until all are up.
  Up(1);
  Move({310.0f, 250.0f});
  EXPECT_TRUE(input_->twoFingerActive);
  EXPECT_FALSE(input_->TouchHeld());
  Up();
  Rest();  // the ended touch is gone: a release
  EXPECT_FALSE(input_->twoFingerActive);
  EXPECT_FALSE(input_->twoFingerTap) << "the fingers had moved";
}

TEST_F(GestureTest, TwoFingersPutDownAndLiftedWithoutMovingResetTheCameraRotation) {
  mover_->Spin(true, 30.0f);
  ASSERT_TRUE(mover_->IsTurned());
  Down({400.0f, 250.0f});
  Down({600.0f, 250.0f}, 1);
  Rest(2);
  engine::InputDriver::EndTouch(0);
  Up(1);
  Rest();  // the ended touches are gone: a release
  EXPECT_TRUE(input_->twoFingerTap);
  EXPECT_TRUE(mover_->restoring);
  Rest();
  EXPECT_FALSE(input_->twoFingerTap) << "one frame";
}

TEST_F(GestureTest, FourFingersActAsARelease) {
  Down({500.0f, 250.0f});
  Move({550.0f, 250.0f});
  ASSERT_TRUE(input_->TouchMoved());
  ASSERT_EQ(input_->cameraGestureMode, BattleInputController::kPan);
  for (int32_t finger = 1; finger <= 3; ++finger) engine::InputDriver::BeginTouch(finger, {100.0f * finger, 100.0f});
  Step(kFrame);
  ASSERT_EQ(engine::Input::touchCount(), 4);
  EXPECT_FALSE(input_->TouchMoved());
  EXPECT_FALSE(input_->TouchHeld());
  EXPECT_FALSE(input_->twoFingerActive);
  EXPECT_FALSE(input_->threeFingerActive);
  EXPECT_EQ(input_->cameraGestureMode, BattleInputController::kNoGesture);
  EXPECT_EQ(input_->referenceSpacing, 0.0f);
}

TEST_F(GestureTest, ThreeFingersSwipingUpTiltAndSwipingSidewaysTurn) {
  const float yaw = camera_->transform()->eulerAngles().y;
  for (int32_t f = 0; f < 3; ++f) engine::InputDriver::BeginTouch(f, {300.0f + 100.0f * f, 100.0f});
  Step(kFrame);
  Rest();
  for (int step = 1; step <= 3; ++step) {
    for (int32_t f = 0; f < 3; ++f) {
      engine::InputDriver::MoveTouch(f, {300.0f + 100.0f * f + 15.0f * step, 100.0f + 15.0f * step});
    }
    Step(kFrame);
  }
  EXPECT_EQ(input_->cameraGestureMode, BattleInputController::kTiltRotate);
  EXPECT_FLOAT_EQ(input_->swipeDeltaY, 15.0f);
  EXPECT_FLOAT_EQ(input_->swipeDeltaX, 15.0f) << "finger 0 is below the middle: not negated";
  EXPECT_TRUE(mover_->IsTurned());
  EXPECT_NE(camera_->transform()->eulerAngles().y, yaw);
}

}  // namespace
}  // namespace game
