/*
 * Checks the label's scale at several depths, the frames in which it leaves its position alone,
 * and that it lines up with its point on a wide screen. The fixture attaches a label to a camera
 * and a target and steps one frame, so each test starts from a label that has already started.
 */
#include "game/ui/kit/UILabel3D.h"

#include <gtest/gtest.h>

#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {
namespace {

using testing::KitTest;

class WorldLabelTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    MakeRoot();
    engine::GameObject* cam = engine::GameObject::Create("WorldCamera");
    camera_ = cam->AddComponent<engine::Camera>();
    target_ = engine::GameObject::Create("Building")->transform();
    label_ = engine::GameObject::Create("Label")->AddComponent<UILabel3D>();
    label_->scaleByDistance = true;
    label_->SetCamera(camera_);
    label_->SetTarget(target_);
    Step();
  }
  engine::Camera* camera_ = nullptr;
  engine::Transform* target_ = nullptr;
  UILabel3D* label_ = nullptr;
};

TEST_F(WorldLabelTest, ScaleFollowsTheDepth) {
  EXPECT_FLOAT_EQ(label_->scaleSlope(), 0.05f);
  // Depths 15 and 10 lie on the slope: 5 * 0.05 + 0.7 = 0.95 and 10 * 0.05 + 0.7 = 1.2. Depth 25
  // is past the far distance and takes 0.7, while 5 is nearer than the near distance and takes 1.
  for (const auto& [depth, scale] : {std::pair{15.0f, 0.95f}, {10.0f, 1.2f}, {25.0f, 0.7f}, {5.0f, 1.0f}}) {
    target_->SetPosition({0, 0, depth});
    Step();
    EXPECT_NEAR(label_->projectedPoint().z, depth, 1e-4f);
    EXPECT_NEAR(label_->transform()->localScale().x, scale, 1e-5f) << depth;
  }
}

TEST_F(WorldLabelTest, FollowsThePointUntilNothingMoves) {
  target_->SetPosition({0, 0, 15});
  Step();
  const engine::Vector3 centre = label_->transform()->position();
  EXPECT_NEAR(centre.x, (label_->projectedPoint().x - 0.5f) * 960.0f, 1e-3f)
      << "no margins on the design screen, the interface's origin at its centre";
  // A position set by hand serves as a marker: it survives the next frame only if Update returns
  // early.
  label_->transform()->SetPosition({1, 2, 3});
  Step();  // neither the camera nor the point moved
  EXPECT_EQ(label_->transform()->position(), (engine::Vector3{1, 2, 3}));
  label_->SetFixedPosition(0, 0, 15);
  // SetTarget ends the fixed mode, so the label follows the target's move to x = 1 and the marker
  // is overwritten.
  label_->SetTarget(target_);
  target_->SetPosition({1, 0, 15});
  Step();
  EXPECT_NE(label_->transform()->position(), (engine::Vector3{1, 2, 3}));
}

// On a screen wider than the design one the label stands, on the screen,
// where the world camera shows its point.
TEST_F(KitTest, AWorldLabelStandsOverItsPointOnTheScreen) {
  VeskerUI* root = MakeRoot(1136, 640);
  engine::Camera* world = engine::GameObject::Create("WorldCamera")->AddComponent<engine::Camera>();
  engine::Transform* target = engine::GameObject::Create("Building")->transform();
  auto* label = engine::GameObject::Create("Label")->AddComponent<UILabel3D>();
  label->SetCamera(world);
  label->SetTarget(target);
  for (const engine::Vector3 at : {engine::Vector3{0, 0, 15}, engine::Vector3{3, 2, 15}, engine::Vector3{-4, -1, 12}}) {
    target->SetPosition(at);
    Step();
    const engine::Vector3 seen = world->WorldToScreenPoint(at);
    const engine::Vector3 shown = root->interfaceCamera->WorldToScreenPoint(label->transform()->position());
    // Compares screen pixels from two different cameras, allowing one pixel of difference.
    EXPECT_NEAR(shown.x, seen.x, 1.0f) << at.x << "," << at.y;
    EXPECT_NEAR(shown.y, seen.y, 1.0f) << at.x << "," << at.y;
  }
}

}  // namespace
}  // namespace game
