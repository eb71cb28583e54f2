/*
 * Checks how the interface root turns a pixel size into design-space values, and how elements use
 * those values to place and scale themselves. The first group builds roots for several screens and
 * reads back the published figures, the resource loader's flag and the shared materials. The
 * second builds a root first and then elements, because an element takes the margins when it is
 * activated. The root's state is partly static, so the order of creating, destroying and resetting
 * roots matters throughout.
 */
#include "game/ui/kit/VeskerUI.h"

#include <gtest/gtest.h>

#include "game/data/ResourceLoader.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/KitTestFixture_test.h"

namespace game {
namespace {

using testing::KitTest;

class ScreenAdaptationTest : public KitTest {};

TEST_F(ScreenAdaptationTest, AdaptsTheDesignToTheScreen) {
  struct Case {
    int32_t w, h;
    bool adapted, high;
    float cameraSize, visibleW, visibleH, marginX, marginY, scale;
  };
  // The camera size is half the visible height, and each margin is half the excess over the design
  // size: 1024 x 768 gives 768 / 2 = 384, (1024 - 960) / 2 = 32 and (768 - 640) / 2 = 64. The 480
  // x 320 screen has the design's 3:2 shape, so it has no margins yet still counts as adapted,
  // with each pixel worth 2 design units.
  const Case cases[] = {
      {960, 640, false, false, 320.0f, 960.0f, 640.0f, 0.0f, 0.0f, 1.0f},
      {1136, 640, true, false, 320.0f, 1136.0f, 640.0f, 88.0f, 0.0f, 1.0f},
      {480, 320, true, false, 320.0f, 960.0f, 640.0f, 0.0f, 0.0f, 2.0f},
      {2048, 1536, true, true, 384.0f, 1024.0f, 768.0f, 32.0f, 64.0f, 0.5f},
      {1920, 1080, true, true, 360.0f, 1280.0f, 720.0f, 160.0f, 40.0f, 4.0f / 9.0f},
      {1024, 768, true, false, 384.0f, 1024.0f, 768.0f, 32.0f, 64.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    ResetKit();
    VeskerUI* root = MakeRoot(c.w, c.h);
    EXPECT_EQ(VeskerUI::adapted(), c.adapted);
    EXPECT_EQ(root->IsHighResolution(), c.high);
    EXPECT_FLOAT_EQ(root->interfaceCamera->orthographicSize(), c.cameraSize);
    EXPECT_FLOAT_EQ(root->visibleSize().x, c.visibleW);
    EXPECT_FLOAT_EQ(root->visibleSize().y, c.visibleH);
    EXPECT_FLOAT_EQ(VeskerUI::margins().x, c.marginX);
    EXPECT_FLOAT_EQ(VeskerUI::margins().y, c.marginY);
    EXPECT_NEAR(root->scale(), c.scale, 1e-6f);
    // Without this the next pass would create its root while the old one still stands, and a
    // second root is refused.
    engine::Object::DestroyImmediate(root->gameObject());
  }
}

// The icon loaders pick their variants by the root's screen, and go back to
// the plain ones when the root goes.
TEST_F(ScreenAdaptationTest, TheResourceLoaderFollowsTheRootsResolution) {
  VeskerUI* root = MakeRoot(960, 640);
  EXPECT_FALSE(ResourceLoader::highResolution());
  engine::Object::DestroyImmediate(root->gameObject());
  root = MakeRoot(2048, 1536);
  EXPECT_TRUE(ResourceLoader::highResolution());
  engine::Object::DestroyImmediate(root->gameObject());
  EXPECT_FALSE(ResourceLoader::highResolution());
  // This root is left standing, so the flag can only be cleared by the reset itself.
  MakeRoot(1920, 1080);
  EXPECT_TRUE(ResourceLoader::highResolution());
  VeskerUI::ResetToStart();
  EXPECT_FALSE(ResourceLoader::highResolution());
}

// The refusal is logged, and Instance() keeps returning the root that came first.
TEST_F(ScreenAdaptationTest, ASecondRootIsRefusedAndTheFirstStays) {
  VeskerUI* first = MakeRoot();
  MakeRoot();
  EXPECT_EQ(VeskerUI::Instance(), first);
  EXPECT_TRUE(log().Contains("a second interface root"));
}

TEST_F(ScreenAdaptationTest, SharedMaterialsFollowTheResolutionAndGiveUpAfterThreeTries) {
  MakeRoot(2048, 1536);
  EXPECT_EQ(VeskerUI::GetSharedMaterial(), nullptr);
  EXPECT_EQ(VeskerUI::GetSharedMaterialAlt(), nullptr);
  EXPECT_EQ(VeskerUI::GetSharedMaterial(), nullptr);
  EXPECT_EQ(VeskerUI::GetSharedMaterial(), nullptr);
  EXPECT_TRUE(log().Contains("gave up"));
  // The materials can be found from here on, so the null that follows comes from having given up,
  // not from a missing resource.
  KitMaterials::RegisterDefaults();
  EXPECT_EQ(VeskerUI::GetSharedMaterial(), nullptr);  // no more attempts until the next adaptation
  // Adapting again allows new attempts, and the high-resolution screen selects the _hd path.
  VeskerUI::SetupResolution(2048, 1536);
  ASSERT_NE(VeskerUI::GetSharedMaterial(), nullptr);
  EXPECT_EQ(VeskerUI::GetSharedMaterial()->name(), "KitAtlasA_hd");
}

class AnchoringTest : public KitTest {
 protected:
  Element2D* MakeElement(ScreenAnchor anchor, engine::Vector2 offset = {}, ScaleMode mode = ScaleMode::None,
                         engine::Vector2 size = {}) {
    engine::GameObject* go = engine::GameObject::Create("E");
    // The object stays inactive until its fields and position are filled in, because activation
    // runs the set-up that reads them. Activating earlier would anchor the element with default
    // settings. A test must make its root before calling this.
    go->SetActive(false);
    auto* e = go->AddComponent<Element2D>();
    e->anchor = anchor;
    e->offset = offset;
    e->scaleMode = mode;
    e->size = size;
    go->transform()->SetLocalPosition({100.0f, 50.0f, 0.0f});
    go->SetActive(true);
    return e;
  }
};

TEST_F(AnchoringTest, MovesTowardsTheAnchoredEdgeByTheMargins) {
  MakeRoot(1136, 640);  // margins (88, 0)
  struct Case {
    ScreenAnchor anchor;
    engine::Vector2 offset;
    float x, y;
  };
  // Left subtracts the margin and right adds it: 100 - 88 = 12 and 100 + 88 = 188. An offset is
  // added on top, so TopLeft with 20 gives 12 + 20 = 32. Anchor values outside the enum leave the
  // element where it was.
  const Case cases[] = {
      {ScreenAnchor::TopLeft, {}, 12.0f, 50.0f},
      {ScreenAnchor::Right, {}, 188.0f, 50.0f},
      {ScreenAnchor::Bottom, {}, 100.0f, 50.0f},
      {ScreenAnchor::Center, {20.0f, 30.0f}, 120.0f, 50.0f},  // y dropped: the vertical margin is not above 10
      {ScreenAnchor::TopLeft, {20.0f, 30.0f}, 32.0f, 50.0f},
      {static_cast<ScreenAnchor>(9), {}, 100.0f, 50.0f},
      {static_cast<ScreenAnchor>(-1), {}, 100.0f, 50.0f},
  };
  for (const Case& c : cases) {
    Element2D* e = MakeElement(c.anchor, c.offset);
    EXPECT_FLOAT_EQ(e->GetLocalPosition().x, c.x) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(e->GetLocalPosition().y, c.y) << static_cast<int>(c.anchor);
  }
}

TEST_F(AnchoringTest, StretchesAndFillsOverTheMargins) {
  MakeRoot(1136, 720);  // margins (88, 40), visible (1136, 720)
  // Stretching adds both margins to each side length: 100 + 2 * 88 = 276 and 50 + 2 * 40 = 130.
  // The scale is new size over old, 2.76 and 2.6, and the stored size is updated too.
  Element2D* both = MakeElement(ScreenAnchor::Center, {}, ScaleMode::StretchBoth, {100.0f, 50.0f});
  EXPECT_NEAR(both->GetLocalScale().x, 2.76f, 1e-5f);
  EXPECT_NEAR(both->GetLocalScale().y, 2.6f, 1e-5f);
  EXPECT_FLOAT_EQ(both->size.x, 276.0f);
  EXPECT_FLOAT_EQ(both->size.y, 130.0f);
  // Fill scales both axes alike, by the larger of 1136 / 960 (about 1.183) and 720 / 640 (1.125),
  // so the shape is kept and neither direction is left uncovered.
  Element2D* fill = MakeElement(ScreenAnchor::Center, {}, ScaleMode::Fill, {960.0f, 640.0f});
  EXPECT_NEAR(fill->GetLocalScale().x, 1136.0f / 960.0f, 1e-5f);
  EXPECT_NEAR(fill->GetLocalScale().y, 1136.0f / 960.0f, 1e-5f);
  EXPECT_FLOAT_EQ(fill->size.x, 960.0f);  // Fill keeps the stored size
}

TEST_F(AnchoringTest, TheDesignScreenMovesNothing) {
  MakeRoot(960, 640);
  // On an unadapted screen even the offset is ignored: x stays 100 instead of becoming 120, and
  // the stretch mode leaves the scale at 1.
  Element2D* e = MakeElement(ScreenAnchor::TopLeft, {20.0f, 30.0f}, ScaleMode::StretchBoth, {100.0f, 50.0f});
  EXPECT_FLOAT_EQ(e->GetLocalPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(e->GetLocalScale().x, 1.0f);
  EXPECT_FALSE(e->IsVisible());  // never set, although its object is active
  e->SetVisible(true);
  EXPECT_TRUE(e->IsVisible());
}

TEST_F(AnchoringTest, TransformOperationsBeforeSetUpFailAsMissingObjects) {
  engine::GameObject* go = engine::GameObject::Create("E");
  go->SetActive(false);
  auto* e = go->AddComponent<Element2D>();
  // The object was never activated, so set-up has not run, and the call throws instead of silently
  // doing nothing.
  EXPECT_THROW(e->Translate(1.0f, 0.0f, 0.0f), engine::MissingReference);
}

}  // namespace
}  // namespace game
