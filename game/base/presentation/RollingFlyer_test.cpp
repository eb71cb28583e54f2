/*
 * Plays single frames of fixed length and places the object by hand before them, so that velocity
 * and timers have known values. Timer and roll fields are written directly to get round the random
 * draws.
 */
#include "game/base/presentation/RollingFlyer.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/units/VeskerAnimation.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class RollingFlyerTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    object_ = engine::GameObject::Create("flyer");
    mover_ = object_->AddComponent<VeskerAnimation>();
    flyer_ = object_->AddComponent<RollingFlyer>();
    // A step of zero length runs Start without taking time off the timer.
    Step(0.0f);  // Start draws the first timer
  }
  engine::GameObject* object_ = nullptr;
  VeskerAnimation* mover_ = nullptr;
  RollingFlyer* flyer_ = nullptr;
};

TEST_F(RollingFlyerTest, ANonPlayingMoverNeitherTurnsNorCountsDown) {
  EXPECT_GE(flyer_->RollTimer, 10.0f);
  EXPECT_LE(flyer_->RollTimer, 20.0f);
  const float timer = flyer_->RollTimer;
  object_->transform()->SetPosition({3.0f, 0.0f, 1.0f});
  const engine::Quaternion before = object_->transform()->rotation();
  Step(0.25f);
  EXPECT_FLOAT_EQ(flyer_->RollTimer, timer);
  EXPECT_EQ(object_->transform()->rotation(), before);
  // The last position follows even though rotation and timer stand still.
  EXPECT_FLOAT_EQ(flyer_->LastPosition.x, 3.0f);
}

TEST_F(RollingFlyerTest, ARollTakesOneSecondAndEndsCleared) {
  mover_->playing = true;
  // Five steps of 0.25 s take off only 1.25 s, so the timer stays above 0 for the whole test.
  flyer_->RollTimer = 3.0f;  // well away from a new draw
  flyer_->Rolling = true;
  flyer_->RollDelay = 0.0f;
  for (int i = 0; i < 4; ++i) {
    object_->transform()->SetPosition({static_cast<float>(i + 1), 0.0f, 0.0f});
    Step(0.25f);
  }
  EXPECT_TRUE(flyer_->Rolling);  // exactly 360 degrees: not past it yet
  object_->transform()->SetPosition({5.0f, 0.0f, 0.0f});
  // The fifth step brings the angle to 450, which is past 360 and wraps to 90.
  Step(0.25f);
  EXPECT_FALSE(flyer_->Rolling);
  EXPECT_NEAR(flyer_->RollAngle, 90.0f, 1e-3f);
}

TEST_F(RollingFlyerTest, OutsideTheRollAreaNoNewTimerStarts) {
  mover_->playing = true;
  // Less than one step of 0.25 s, so the timer runs out in the first frame and is set to exactly
  // 0.
  flyer_->RollTimer = 0.1f;
  object_->transform()->SetPosition({30.0f, 0.0f, 0.0f});
  Step(0.25f);  // the timer runs out: a roll is set, but no new timer
  EXPECT_FLOAT_EQ(flyer_->RollTimer, 0.0f);
  EXPECT_TRUE(flyer_->Rolling);
  object_->transform()->SetPosition({31.0f, 0.0f, 0.0f});
  Step(0.25f);
  EXPECT_FLOAT_EQ(flyer_->RollTimer, 0.0f);
  object_->transform()->SetPosition({1.0f, 0.0f, 0.0f});
  // The random draw here affects only the roll and its delay, so the 5 s hold whichever way it
  // falls.
  Step(0.25f);  // back inside: the next timer is 5 s
  EXPECT_FLOAT_EQ(flyer_->RollTimer, 5.0f);
}

}  // namespace
}  // namespace game
