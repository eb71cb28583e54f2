// The touch camera through the engine's input: taps against drags, the pan
// and its coasting, the pinch's time, ratio and step gates, fingers on one
// point, held gestures, the three-finger tilt and the entry names.

#include "game/base/presentation/TouchCameraController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "game/base/presentation/CameraMover.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/models/SceneObjects.h"
#include "game/core/ScreenResolution.h"
#include "testing/RuntimeFixture.h"
#include "game/core/Fixed.h"

namespace game {
namespace {

using engine::InputDriver;
using engine::Vector2;
using engine::Vector3;

// Short enough that the 0.1 s classification delay spans several frames, which the hold counts
// below depend on.
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kGroundLayer = 8;

// An 800 x 600 screen (a 16-pixel drag threshold) over an endless ground; the
// rig's camera 30 up, looking down at 45 degrees.
class TouchCameraControllerTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    ScreenResolution::SetResolution(800, 600);
    // Index 1 is the ground's layer and index 2 the 9 that the entry test gives its box, matching
    // the slots of the controller's two rays.
    SceneObjects::layers = {0, kGroundLayer, 9, 0, 0, 0};

    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(kGroundLayer);
    ground->AddComponent<engine::PlaneCollider>();

    engine::GameObject* rig = engine::GameObject::Create("Rig");
    engine::GameObject* cam = engine::GameObject::Create(CameraMover::kCameraName, rig->transform());
    view_ = cam->AddComponent<engine::Camera>();
    cam->transform()->SetLocalPosition(Vector3(0.0f, 30.0f, -30.0f));
    // Thirty up and thirty back at 45 degrees puts the ground below the rig in the middle of the
    // view, at screen point (400, 300).
    cam->transform()->SetLocalEulerAngles(Vector3(45.0f, 0.0f, 0.0f));
    mover_ = rig->AddComponent<CameraMover>();
    controller_ = cam->AddComponent<TouchCameraController>();
    controller_->camera = view_;
    controller_->cameraMover = mover_;
    // Lets Start run, which replaces the default threshold of 20 with 16 before a test touches the
    // screen.
    Frame();
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  void Frame() { Step(kFrame); }
  float Height() const { return mover_->GetCameraPosition().y; }
  // Two fingers down at a and b, then the frame that takes them.
  void BeginTwo(const Vector2& a, const Vector2& b) {
    InputDriver::BeginTouch(0, a);
    InputDriver::BeginTouch(1, b);
    Frame();
  }
  void MoveTwo(const Vector2& a, const Vector2& b) {
    InputDriver::MoveTouch(0, a);
    InputDriver::MoveTouch(1, b);
    Frame();
  }
  // Lifts the fingers and lets the gesture clear. The first frame takes the ended phase, in which
  // the touches still count; only the second sees no finger and reaches Release.
  void EndAll(int fingers) {
    for (int i = 0; i < fingers; ++i) InputDriver::EndTouch(i);
    Frame();
    Frame();  // gone
  }

  engine::Camera* view_ = nullptr;
  CameraMover* mover_ = nullptr;
  TouchCameraController* controller_ = nullptr;
};

// Each case is a full touch from down to gone. Exactly 16 pixels on both axes is about 22.6 along
// the diagonal and still a tap, so the axes are measured separately and the limit itself is
// allowed. The case that returns to its start shows that a drag stays a drag.
TEST_F(TouchCameraControllerTest, ATouchPastTwoPercentOfTheWidthOnEitherAxisIsADragNotATap) {
  ASSERT_EQ(controller_->dragThreshold, 16.0f);
  const struct {
    const char* name;
    std::vector<Vector2> path;
    bool drag;
  } cases[] = {
      {"still", {}, false},
      {"within on x", {{415.0f, 300.0f}}, false},
      {"within on both", {{416.0f, 284.0f}}, false},
      {"past on x", {{417.0f, 300.0f}}, true},
      {"past on y", {{400.0f, 283.0f}}, true},
      {"past and back", {{430.0f, 300.0f}, {400.0f, 300.0f}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InputDriver::BeginTouch(0, {400.0f, 300.0f});
    Frame();
    EXPECT_TRUE(controller_->IsTouchBegan());
    for (const Vector2& p : c.path) {
      InputDriver::MoveTouch(0, p);
      Frame();
      EXPECT_TRUE(controller_->IsTouchInProgress());
    }
    InputDriver::EndTouch(0);
    Frame();
    // An assertion that stops the test, because the checks after it mean something only in the
    // frame that reports the end.
    ASSERT_TRUE(controller_->IsTouchEnded());
    EXPECT_EQ(controller_->publishedDragging, c.drag) << "a tap is an end without a drag";
    EXPECT_EQ(controller_->GetEndPosition(), Vector3(c.path.empty() ? Vector2(400.0f, 300.0f) : c.path.back()));
    EXPECT_FALSE(controller_->hasDragged) << "cleared at the end of the touch's last frame";
    // The touch is gone after this frame, so the next case starts from a released controller.
    Frame();
  }
}

// Follows one drag through grab, pull and release. The ground point taken at touch down stays the
// goal for the whole drag, so the rig goes on moving toward it in later frames.
TEST_F(TouchCameraControllerTest, ADragPullsTheTouchedGroundUnderTheFingerAndCoastsAfterwards) {
  InputDriver::BeginTouch(0, {400.0f, 300.0f});
  Frame();
  const Vector3 grabbed = controller_->GetStartWorldPoint();
  EXPECT_NEAR(grabbed.y, 0.0f, 1e-3f) << "the ground under the finger";
  InputDriver::MoveTouch(0, {300.0f, 300.0f});  // the finger goes left: the view follows right
  Frame();
  EXPECT_EQ(controller_->GetDeltaX(), 100.0f) << "previous minus new";
  const float first = mover_->GetRigPosition().x;
  EXPECT_GT(first, 0.0f);
  for (int i = 0; i < 3; ++i) {
    // Half-pixel nudges keep the deltas from being zero: ApplyCamera pans only in a frame with
    // motion, and a finger held quite still would stop the pull before the gap is closed.
    InputDriver::MoveTouch(0, {300.0f, 300.0f + (i % 2 == 0 ? 0.5f : -0.5f)});
    Frame();
  }
  EXPECT_GT(mover_->GetRigPosition().x, first) << "each frame closes part of the remaining gap";
  // Taken while the finger is still down, so any later change comes from coasting alone.
  const float held = mover_->GetRigPosition().x;
  InputDriver::EndTouch(0);
  Frame();
  Frame();
  Frame();
  EXPECT_NE(mover_->GetRigPosition().x, held) << "the camera coasts once the finger is lifted";
}

// Walks one pinch through each gate in turn. The rows share a single gesture, so their order
// matters: every distance is judged against the start or the last zoom step left by earlier rows.
TEST_F(TouchCameraControllerTest, APinchNeedsTimeAMoveTenPercentAndTenPixelsAStep) {
  mover_->SetCameraHeight(30.0f);
  enum Zoom { kStill, kIn, kOut };
  const struct {
    const char* name;
    float left, right;  // x of the two fingers on y 300
    int holdFrames;     // stationary frames before the move
    Zoom zoom;
  } steps[] = {
      {"too soon: 0.03 s", 80.0f, 720.0f, 0, kStill},      // from 100 and 700: 600 apart
      {"in time, but 7 % off the start", 79.0f, 721.0f, 3, kStill},
      {"exactly 10 %: a pinch, the step comes next", 70.0f, 730.0f, 0, kStill},
      {"80 pixels past the start: in", 60.0f, 740.0f, 0, kIn},
      {"10 pixels past that step: none", 55.0f, 745.0f, 0, kStill},
      {"12 pixels: one step, however far", 54.0f, 746.0f, 0, kIn},
      {"together by 12: out", 60.0f, 740.0f, 0, kOut},
  };
  // The start distance is 600. The seventh row closes from 692 to 680, a change of -12, which
  // passes the dead zone and moves the camera out.
  BeginTwo({100.0f, 300.0f}, {700.0f, 300.0f});
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    // Still fingers let time pass without a move. Three such frames put the second row's move 5/30
    // s, about 0.17 s, after the start, past the 0.1 s delay.
    for (int i = 0; i < s.holdFrames; ++i) Frame();
    const float before = Height();
    MoveTwo({s.left, 300.0f}, {s.right, 300.0f});
    const float after = Height();
    switch (s.zoom) {
      case kStill:
        EXPECT_EQ(after, before);
        break;
      case kIn:
        EXPECT_LT(after, before);
        break;
      case kOut:
        EXPECT_GT(after, before);
        break;
    }
    if (s.zoom != kStill) {
      // A step of 10 along a view pitched 45 degrees changes the height by 10 * 0.7071, about
      // 7.07, whatever distance the fingers covered.
      EXPECT_NEAR(std::fabs(after - before), 10.0f * 0.70710677f, 1e-3f) << "one fixed step";
    }
  }
  EXPECT_TRUE(controller_->pinch);
  EXPECT_EQ(controller_->mode, TouchCameraController::kPinch);
  EndAll(2);
  // EndAll reached Release, so the next pair of fingers would be measured and classified afresh.
  EXPECT_FALSE(controller_->classified);
  EXPECT_EQ(controller_->referenceDistance, 0.0f);
}

TEST_F(TouchCameraControllerTest, FingersOnOnePointChangeNothing) {
  const Vector3 rig = mover_->GetRigPosition();
  const Vector3 camera = mover_->GetCameraPosition();
  BeginTwo({400.0f, 300.0f}, {400.0f, 300.0f});
  // Both fingers travel 50 pixels, well past the drag threshold, yet with no distance between them
  // every frame starts the gesture over.
  for (int i = 0; i < 6; ++i) MoveTwo({400.0f + 10.0f * i, 300.0f}, {400.0f + 10.0f * i, 300.0f});
  EXPECT_EQ(mover_->GetRigPosition(), rig);
  EXPECT_EQ(mover_->GetCameraPosition(), camera);
  EXPECT_FALSE(controller_->classified);
  EXPECT_EQ(controller_->referenceDistance, 0.0f) << "no distance to measure a change against";
  // Once apart the gesture starts from there, with no ratio over zero.
  MoveTwo({300.0f, 300.0f}, {500.0f, 300.0f});
  // 500 - 300: this frame only records the start, so nothing is classified or zoomed yet.
  EXPECT_EQ(controller_->referenceDistance, 200.0f);
  EXPECT_TRUE(std::isfinite(mover_->GetCameraPosition().y));
}

// Fingers moving the same way are taken for a twist, which moves nothing, and the finger that
// stays down afterwards must not turn into a pan.
TEST_F(TouchCameraControllerTest, TwoFingersMovingTogetherHoldTheCameraUntilAllAreLifted) {
  const Vector3 camera = mover_->GetCameraPosition();
  BeginTwo({300.0f, 300.0f}, {500.0f, 300.0f});
  // Three still frames put the first move 4/30 s, about 0.13 s, after the start. With two it would
  // come at 0.1 s, which is not more than the delay.
  Frame();
  Frame();
  Frame();
  // The first 20-pixel move passes the threshold and classifies the gesture; the mode becomes a
  // twist with the next one.
  for (int i = 1; i <= 4; ++i) MoveTwo({300.0f, 300.0f + 20.0f * i}, {500.0f, 300.0f + 20.0f * i});
  EXPECT_TRUE(controller_->twist);
  EXPECT_EQ(controller_->mode, TouchCameraController::kTwist);
  // Lifting one finger and dragging the other does not pan.
  InputDriver::EndTouch(1);
  // The lifted finger still counts in its ended frame; from the second frame on there is one
  // finger, and ReadOneFinger ignores it because the two-finger gesture is still active.
  Frame();
  Frame();
  for (int i = 1; i <= 4; ++i) {
    // These 30-pixel moves would each pass the drag threshold if the finger were read as a fresh
    // touch.
    InputDriver::MoveTouch(0, {300.0f + 30.0f * i, 380.0f});
    Frame();
  }
  EXPECT_EQ(mover_->GetCameraPosition(), camera);
  EXPECT_EQ(controller_->GetDeltaX(), 0.0f);
  EndAll(1);
  EXPECT_EQ(controller_->mode, TouchCameraController::kNone);
}

// Shows that only the sign of the vertical motion matters. At 50 degrees a second, a frame of 1/30
// s turns about 1.67 degrees, downward motion raising the pitch and upward motion lowering it.
TEST_F(TouchCameraControllerTest, AThreeFingerDragTiltsAtAFixedRate) {
  auto pitch = [&] { return mover_->camera->eulerAngles().x; };
  for (int i = 0; i < 3; ++i) InputDriver::BeginTouch(i, {200.0f + 200.0f * i, 200.0f});
  Frame();
  // Moves are relative to the row before; the loop adds them up into screen positions.
  const struct {
    float dy, dx, turn;
  } moves[] = {
      {20.0f, 0.0f, -50.0f * kFrame},  // past the threshold: tilt mode
      {60.0f, 0.0f, -50.0f * kFrame},  // three times faster, the same turn
      {-5.0f, 0.0f, 50.0f * kFrame},
      {0.0f, 30.0f, 0.0f},  // sideways only: the camera halts
  };
  float y = 200.0f, x = 0.0f;
  for (const auto& m : moves) {
    SCOPED_TRACE(m.dy);
    y += m.dy;
    x += m.dx;
    const float before = pitch();
    for (int i = 0; i < 3; ++i) InputDriver::MoveTouch(i, {200.0f + 200.0f * i + x, y});
    Frame();
    EXPECT_EQ(controller_->mode, TouchCameraController::kTilt);
    EXPECT_NEAR(pitch() - before, m.turn, 1e-3f);
  }
  // The sideways row still calls Rotate, with a vertical part of zero, and that leaves no tilt
  // speed behind.
  EXPECT_EQ(mover_->tiltVelocity, 0.0f);
}

// Locking clears the enabled flag, which only ApplyCamera checks, so the deltas and the drag flag
// go on as usual.
TEST_F(TouchCameraControllerTest, ADisabledControllerPublishesTouchesButNeverMovesTheCamera) {
  controller_->SetLocked(true);
  EXPECT_FALSE(controller_->IsActive());
  const Vector3 rig = mover_->GetRigPosition();
  InputDriver::BeginTouch(0, {400.0f, 300.0f});
  Frame();
  InputDriver::MoveTouch(0, {350.0f, 300.0f});
  Frame();
  EXPECT_EQ(controller_->GetDeltaX(), 50.0f);
  EXPECT_TRUE(controller_->publishedDragging);
  EXPECT_EQ(mover_->GetRigPosition(), rig);
  EndAll(1);
  // Still unmoved after the lift: the same check that stops the pan also stops the coasting.
  EXPECT_EQ(mover_->GetRigPosition(), rig);
}

// Exercises the tap's ray and name check with no listener added. A good name passes silently;
// letters in the id, or a number past 32 bits, are logged.
TEST_F(TouchCameraControllerTest, ATapOnABadlyNamedEntryIsLoggedAndTheFrameGoesOn) {
  engine::GameObject* entry = engine::GameObject::Create("entry_7");
  entry->SetLayer(9);
  // Ten units square at the middle of the view, so the ray from the screen's centre hits it. The
  // ground is on another layer and does not take part.
  entry->AddComponent<engine::BoxCollider>()->SetSize(Vector3(10.0f, 1.0f, 10.0f));
  const struct {
    const char* name;
    bool logged;
  } cases[] = {{"entry_7", false}, {"entry_x7", true}, {"entry_77777777777", true}};
  DebugLog::SetEnabled(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    entry->SetName(c.name);
    log().Clear();
    // Leaves hasDragged set but publishedDragging clear, so the touch still counts as a tap.
    // Update clears hasDragged only after SelectTap, which makes it a marker that the frame ran to
    // its end.
    controller_->SetDragging(true);
    controller_->SetDragging(false);
    ASSERT_TRUE(controller_->hasDragged);
    InputDriver::BeginTouch(0, {400.0f, 300.0f});  // over the entry
    Frame();
    InputDriver::EndTouch(0);
    Frame();
    EXPECT_EQ(log().Contains("names no board entry"), c.logged);
    EXPECT_FALSE(controller_->hasDragged) << "the rest of the frame still ran";
    Frame();
  }
}

// Calls EdgeScrollAt directly. The rows share the controller's direction state: the second row
// keeps -1 only because the first one set it.
TEST_F(TouchCameraControllerTest, AFingerWorkingAnEdgeZoneScrollsUntilItMovesAway) {
  // Zones of 160 pixels on the 800-wide screen, 120 on the 600-high one;
  // a frame of 1/30 s at 12 units a second pans 0.4.
  const struct {
    const char* name;
    float x, y, dx, dy;
    int dirX, dirY;
  } cases[] = {
      {"toward the left edge", 100.0f, 300.0f, 2.0f, 0.0f, -1, 0},
      {"still there: it sticks", 100.0f, 300.0f, 0.5f, 0.0f, -1, 0},
      {"away from it", 100.0f, 300.0f, -2.0f, 0.0f, 0, 0},
      {"toward the right edge and the top", 700.0f, 500.0f, -2.0f, -3.0f, 1, 1},
      {"back in the middle", 400.0f, 300.0f, 0.0f, 0.0f, 0, 0},
      {"toward the bottom", 400.0f, 50.0f, 0.0f, 1.5f, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 base(0.0f, 0.0f, 7.5f);  // inside the bounds the view allows
    mover_->JumpTo(base);
    // A speed left over from before, so a row with no direction can show that the camera was
    // stopped and not merely left unpanned.
    mover_->panVelocityX = 5.0f;
    // No frame runs inside the loop, so frameTime is still the 1/30 s measured in SetUp. A
    // positive dx means the finger moved left, a positive dy that it moved down.
    controller_->EdgeScrollAt(c.x, c.y, c.dx, c.dy);
    EXPECT_EQ(controller_->edgeDirX, c.dirX);
    EXPECT_EQ(controller_->edgeDirY, c.dirY);
    const Vector3 p = mover_->GetRigPosition() - base;
    EXPECT_NEAR(p.x, 0.4f * static_cast<float>(c.dirX), 1e-4f);
    EXPECT_NEAR(p.z, 0.4f * static_cast<float>(c.dirY), 1e-4f);
    EXPECT_NEAR(mover_->panVelocityX, 0.4f * static_cast<float>(c.dirX), 1e-4f) << "no direction stops the camera";
  }
}

// ParseEntryId is static and needs no scene, so this runs without the fixture. A sign is accepted,
// the prefix is case-sensitive, and an empty rest or trailing letters give no id.
TEST(TouchCameraEntryNameTest, OnlyThePrefixAndADecimalIdNameAnEntry) {
  const struct {
    const char* name;
    std::optional<int32_t> id;
  } cases[] = {
      {"entry_12", 12},
      {"entry_-3", -3},
      {"entry_", std::nullopt},
      {"entry_12a", std::nullopt},
      {"entry_99999999999", std::nullopt},  // past 32 bits: no throw, no wrap
      {"Entry_12", std::nullopt},
      {"12", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TouchCameraController::ParseEntryId(c.name), c.id) << c.name;
}

}  // namespace
}  // namespace game
