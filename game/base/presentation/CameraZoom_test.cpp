// The interface zoom: idle steps, one copy per zoom-in, the zoom-in's speed
// and end at 1.0, and the zoom-out's steady third of a second.

#include "game/base/presentation/CameraZoom.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/core/ClientSession.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {
namespace {

class CameraZoomTest : public testing::KitTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    KitTest::SetUp();
    kit_ = MakeRoot()->interfaceCamera.Get();
    Step();
    kit_->SetOrthographicSize(5.0f);
    CameraZoom::Instance().Capture();
  }
  void TearDown() override {
    ClientSession::Restart();
    KitTest::TearDown();
  }
  engine::Camera* kit_ = nullptr;
};

TEST_F(CameraZoomTest, AnIdleStepDoesNothingAndASecondZoomInMakesNoSecondCopy) {
  CameraZoom& zoom = CameraZoom::Instance();
  zoom.Step();
  EXPECT_EQ(zoom.GetClone(), nullptr);
  zoom.BeginZoomIn();
  engine::Camera* clone = zoom.GetClone();
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(kit_->enabled());
  EXPECT_TRUE(clone->enabled());
  EXPECT_TRUE(clone->orthographic());
  zoom.BeginZoomIn();
  EXPECT_EQ(zoom.GetClone(), clone);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<engine::Camera>().size(), 2u);  // the kit's and one copy
}

TEST_F(CameraZoomTest, TheZoomInStartsSlowAndStopsAtOneAndTheZoomOutTakesAThirdOfASecondFromZero) {
  CameraZoom& zoom = CameraZoom::Instance();
  zoom.BeginZoomIn();
  Step(0.1f);
  zoom.Step();
  EXPECT_NEAR(zoom.GetCurrentSize(), 5.0f - 0.075f, 1e-4f);  // 0.75 units a second at first
  int frames = 0;
  while (zoom.GetCurrentSize() > 1.0f && frames < 1000) {
    Step(0.1f);
    zoom.Step();
    ++frames;
  }
  EXPECT_FLOAT_EQ(zoom.GetCurrentSize(), 1.0f);
  EXPECT_FLOAT_EQ(zoom.GetClone()->orthographicSize(), 1.0f);
  EXPECT_FALSE(zoom.GetClone()->enabled());
  EXPECT_FALSE(kit_->enabled());

  zoom.BeginZoomOut();
  float elapsed = 0.0f;
  while (zoom.GetClone() != nullptr && elapsed < 2.0f) {
    Step(0.01f);
    zoom.Step();
    elapsed += 0.01f;
  }
  EXPECT_NEAR(elapsed, 4.0f / 15.0f, 0.011f);
  EXPECT_EQ(zoom.GetClone(), nullptr);
  EXPECT_TRUE(kit_->enabled());
  EXPECT_FLOAT_EQ(kit_->orthographicSize(), 5.0f);  // the kit camera is never resized
}

// A kit camera of size 0 gives sizes of 0, never inf or NaN, both ways.
TEST_F(CameraZoomTest, ABaseSizeOfZeroGivesFiniteSizes) {
  kit_->SetOrthographicSize(0.0f);
  CameraZoom& zoom = CameraZoom::Instance();
  zoom.Capture();
  zoom.BeginZoomIn();
  Step(0.1f);
  zoom.Step();
  EXPECT_FLOAT_EQ(zoom.GetCurrentSize(), 0.0f);
  zoom.BeginZoomOut();
  Step(0.1f);
  zoom.Step();
  EXPECT_FLOAT_EQ(zoom.GetCurrentSize(), 0.0f);
}

// A zoom-out begun before the zoom-in took a step still ends, and gives the
// kit camera back; a copy destroyed with its scene lets the next zoom-in
// start afresh.
TEST_F(CameraZoomTest, AZoomOutBeforeAnyStepEndsAndALostCopyLetsTheNextZoomInStart) {
  CameraZoom& zoom = CameraZoom::Instance();
  zoom.BeginZoomIn();
  zoom.BeginZoomOut();
  Step(0.1f);
  zoom.Step();
  EXPECT_EQ(zoom.GetClone(), nullptr);
  EXPECT_TRUE(kit_->enabled());

  zoom.BeginZoomIn();
  ASSERT_NE(zoom.GetClone(), nullptr);
  engine::Object::Destroy(zoom.GetClone()->gameObject());
  Step();
  ASSERT_EQ(zoom.GetClone(), nullptr);
  zoom.BeginZoomIn();
  EXPECT_NE(zoom.GetClone(), nullptr) << "a zoom-in whose copy is gone is no zoom to wait for";
}

// Touches stay off while the interface moves: on again once zoomed in, off
// from the zoom-out on, and still off after it ends (the window that began
// it gives them back). The screen hears of the zoom-in's end and of the
// zoom-out's start.
TEST_F(CameraZoomTest, TouchesRouteOnlyWhileZoomedInAndTheScreenHearsBothTurns) {
  static std::vector<CameraZoom::Change> told;
  told.clear();
  const CameraZoom::ScreenStep given = std::exchange(CameraZoom::screenStep, [](CameraZoom::Change c) { told.push_back(c); });
  VeskerUI::SetTouchEnabled(true);
  CameraZoom& zoom = CameraZoom::Instance();
  zoom.BeginZoomIn();
  EXPECT_FALSE(VeskerUI::IsTouchEnabled()) << "zooming in";
  for (int i = 0; i < 1000 && zoom.GetCurrentSize() > 1.0f; ++i) {
    Step(0.1f);
    zoom.Step();
  }
  EXPECT_TRUE(VeskerUI::IsTouchEnabled()) << "zoomed in";
  EXPECT_EQ(told, std::vector<CameraZoom::Change>{CameraZoom::Change::ZoomedIn});
  zoom.BeginZoomOut();
  EXPECT_FALSE(VeskerUI::IsTouchEnabled()) << "zooming out";
  for (int i = 0; i < 1000 && zoom.GetClone() != nullptr; ++i) {
    Step(0.1f);
    zoom.Step();
  }
  EXPECT_EQ(zoom.GetClone(), nullptr);
  EXPECT_FALSE(VeskerUI::IsTouchEnabled()) << "left to the window";
  EXPECT_EQ(told, (std::vector<CameraZoom::Change>{CameraZoom::Change::ZoomedIn, CameraZoom::Change::ZoomOutBegun}));
  CameraZoom::screenStep = given;
  VeskerUI::SetTouchEnabled(true);
}

}  // namespace
}  // namespace game
