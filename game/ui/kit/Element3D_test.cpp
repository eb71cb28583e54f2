/*
 * Checks how kit elements react to the screen that MakeRoot sets up: the preview camera's fit,
 * model ownership, and the placement of padded and fluid elements. The root must exist before the
 * elements start, since they read the screen size and margins from it.
 */
#include "game/ui/kit/Element3D.h"

#include <gtest/gtest.h>

#include "game/ui/kit/FluidElement2D.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PaddedElement2D.h"

namespace game {
namespace {

using testing::KitTest;

class ScreenCompanionsTest : public KitTest {};

TEST_F(ScreenCompanionsTest, PreviewCameraFitsTheTallerScreenAndModelsAreReplaced) {
  MakeRoot(1136, 720);  // visible height 720, vertical margin 40
  engine::GameObject* cameraObject = engine::GameObject::Create("Preview");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(4.0f);
  engine::GameObject* go = engine::GameObject::Create("Model view");
  // Kept inactive while the component is added and its fields set, so that it starts with the
  // camera and flags in place.
  go->SetActive(false);
  auto* view = go->AddComponent<Element3D>();
  view->previewCamera = camera;
  view->fitCamera = true;
  view->rotation = {0.0f, 90.0f, 0.0f};
  // Nothing here calls Init directly; activation leads to the fit checked next.
  go->SetActive(true);
  // 720 less a margin of 40 at each end leaves 640, so the size grows from 4 to 4.5.
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.0f * 720.0f / 640.0f);

  engine::GameObject* model = engine::GameObject::Create("Unit");
  view->SetModel(model);
  EXPECT_EQ(model->transform()->parent(), go->transform());
  EXPECT_NEAR(model->transform()->localEulerAngles().y, 90.0f, 1e-3f);
  // Watches the model without owning it: the reference turns false once the object is destroyed.
  engine::Ref<engine::GameObject> first(model);
  view->SetModel(model);  // the same model again destroys nothing
  Step();
  EXPECT_TRUE(first);
  view->SetModel(nullptr);
  Step();
  EXPECT_FALSE(first);

  view->SetActive(false);
  // The camera object was never parented to the view, so only the view's own SetActive can have
  // switched it off.
  EXPECT_FALSE(cameraObject->activeSelf());
}

TEST_F(ScreenCompanionsTest, PaddedAndFluidPlacement) {
  MakeRoot(1136, 640);  // margins (88, 0)
  engine::GameObject* padded = engine::GameObject::Create("Padded");
  auto* p = padded->AddComponent<PaddedElement2D>();
  p->anchor = ScreenAnchor::TopRight;
  p->paddingX = 12.0f;
  p->paddingY = 5.0f;
  engine::GameObject* fluid = engine::GameObject::Create("Fluid");
  auto* f = fluid->AddComponent<FluidElement2D>();
  f->ratioX = 0.5f;
  f->ratioY = 0.25f;
  Step();  // both place themselves when they start
  // x is the margin 88 plus the padding 12, y is 0 plus 5.
  EXPECT_EQ(padded->transform()->localPosition(), (engine::Vector3{100, 5, 0}));
  // Half of 1136 and a quarter of 640; the margins play no part.
  EXPECT_EQ(fluid->transform()->localPosition(), (engine::Vector3{568, 160, 0}));
}

}  // namespace
}  // namespace game
