/*
 * Checks the overlay through its visible results: the vertices of the shared mesh, the colour of
 * the material instance and the active state of the object. The fixture builds a complete overlay
 * object and runs its start-up, and the tests then move time forward in fixed steps to reach exact
 * points of the fade.
 */
#include "game/base/presentation/GridOverlay.h"

#include <gtest/gtest.h>

#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/Shader.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class GridOverlayTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    object_ = engine::GameObject::Create("Overlay");
    filter_ = object_->AddComponent<engine::MeshFilter>();
    renderer_ = object_->AddComponent<engine::MeshRenderer>();
    overlay_ = object_->AddComponent<GridOverlay>();
    // Must be set before the step below, since Start hands it to the renderer.
    overlay_->OverlayMaterial = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Overlay", std::vector<std::string>{"_Color"}));
    Step(0.0f);  // Start
  }
  // Rectangles of the built mesh as (x, y, width, height), from its vertices.
  std::vector<std::array<float, 4>> Rects() const {
    std::vector<std::array<float, 4>> out;
    const auto& v = filter_->sharedMesh()->vertices();
    // Four vertices make one rectangle: the first is its low corner, the second lies across in z
    // and the third differs in x. The mesh is flat, so the y of a rectangle is read from z.
    for (size_t i = 0; i + 3 < v.size(); i += 4) out.push_back({v[i].x, v[i].z, v[i + 2].x - v[i].x, v[i + 1].z - v[i].z});
    return out;
  }

  engine::GameObject* object_ = nullptr;
  engine::MeshFilter* filter_ = nullptr;
  engine::MeshRenderer* renderer_ = nullptr;
  GridOverlay* overlay_ = nullptr;
};

TEST_F(GridOverlayTest, EachRunOfSetCellsInARowIsOneRectangle) {
  overlay_->SetCells({{true, true, false, true}, {false, false, false, false}, {true, true, true, true}});
  overlay_->Show(true, false, false);
  using R = std::array<float, 4>;
  // x is the row and y the first column of the run; the empty middle row adds nothing.
  EXPECT_EQ(Rects(), (std::vector<R>{{0, 0, 1, 2}, {0, 3, 1, 1}, {2, 0, 1, 4}}));
  // Three rectangles of two triangles, three indices each.
  EXPECT_EQ(filter_->sharedMesh()->triangles().size(), 18u);
}

TEST_F(GridOverlayTest, CellsSetWhileHiddenAreBuiltAtTheNextShow) {
  overlay_->SetVisible(false);
  overlay_->SetCells({{true}});
  EXPECT_TRUE(overlay_->MeshDirty);
  // Show with visible false must leave the pending build alone.
  overlay_->Show(false, false, false);
  EXPECT_TRUE(overlay_->MeshDirty);
  overlay_->Show(true, false, true);
  EXPECT_FALSE(overlay_->MeshDirty);
  ASSERT_EQ(Rects().size(), 1u);
  EXPECT_EQ(overlay_->MaterialInstance->color(), overlay_->InvalidColour);
}

TEST_F(GridOverlayTest, AutoHideHoldsFadesThenHides) {
  overlay_->SetCells({{true}});
  overlay_->Show(true, true, false);
  // The fade starts only when the elapsed time exceeds the delay, so exactly 1.0 s still has the
  // full alpha of 0.5.
  Steps(4, 0.25f);  // 1.0 s: full colour
  EXPECT_FLOAT_EQ(overlay_->MaterialInstance->color().a, 0.5f);
  Step(0.25f);  // halfway through the fade
  EXPECT_FLOAT_EQ(overlay_->MaterialInstance->color().a, 0.25f);
  // Alpha has reached 0 here, but hiding needs a time strictly above 1.5 s.
  Step(0.25f);  // 1.5 s: not past the end yet
  EXPECT_TRUE(overlay_->IsVisible());
  Step(0.1f);
  EXPECT_FALSE(overlay_->IsVisible());
  EXPECT_FALSE(object_->activeSelf());
}

}  // namespace
}  // namespace game
