/*
 * Drives the ground shape through its public calls and reads the outcome back from the mesh
 * filter's shared mesh. A view gets its mode and material first, then one frame step runs Start,
 * and the tests change size, cells or colour and show it. The dirty flag ties the grid's setters
 * to the mesh: a setter raises it, SetShown rebuilds and lowers it.
 */
#include "game/base/presentation/ObjectLayoutView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class ObjectLayoutViewTest : public engine::RuntimeTest {
 protected:
  // Mode and material must be in place before Step, because Start depends on both.
  ObjectLayoutView* MakeView(int32_t mode) {
    auto* view = engine::GameObject::Create("view")->AddComponent<ObjectLayoutView>();
    view->mode = mode;
    view->material = std::make_shared<engine::Material>(std::shared_ptr<engine::Shader>());
    Step();
    return view;
  }
  static std::shared_ptr<engine::Mesh> MeshOf(ObjectLayoutView* view) {
    return view->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh();
  }
};

TEST_F(ObjectLayoutViewTest, StartSetsUpARendererWithoutShadowsAndARectangleWithItsMargin) {
  ObjectLayoutView* view = MakeView(0);
  auto* renderer = view->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->shadowCastingMode(), engine::ShadowCastingMode::Off);
  EXPECT_FALSE(renderer->receiveShadows());
  EXPECT_EQ(renderer->sharedMaterial(), view->material);

  view->SetSize(4.0f, 0.0f, 2.0f);
  view->SetShown(true);
  // The margin of 0.1 is added on every side, so 4 x 2 spans -0.1 to 4.1 in x and -0.1 to 2.1 in
  // z. Vertices 0 and 2 are opposite corners.
  const std::vector<engine::Vector3>& v = MeshOf(view)->vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[0].x, -0.1f);
  EXPECT_FLOAT_EQ(v[0].z, -0.1f);
  EXPECT_FLOAT_EQ(v[2].x, 4.1f);
  EXPECT_FLOAT_EQ(v[2].z, 2.1f);

  EXPECT_FALSE(view->materialInstance);
  view->SetColor(1.0f, 0.0f, 0.0f, 1.0f);
  ASSERT_TRUE(view->materialInstance);
  EXPECT_NE(view->materialInstance, view->material) << "the renderer's own copy";
}

TEST_F(ObjectLayoutViewTest, TheGridIsRecolouredOnlyWhenItsCellsOrSizeChanged) {
  ObjectLayoutView* view = MakeView(1);
  view->SetCellSize(1.0f, 1.0f);
  ASSERT_EQ(view->cells.size(), ObjectLayoutView::kCellCount);
  // Start already builds all 2500 cells with four vertices each, 10000 in total.
  ASSERT_EQ(MeshOf(view)->vertices().size(), 4 * ObjectLayoutView::kCellCount);

  std::vector<uint8_t> cells(ObjectLayoutView::kCellCount, ObjectLayoutView::kCellClear);
  cells[51] = ObjectLayoutView::kCellBlocked;  // row 1, column 1
  cells[2] = 7;                                // no palette colour: drawn clear
  view->SetCells(cells);
  EXPECT_TRUE(view->dirty);
  view->SetShown(true);
  EXPECT_FALSE(view->dirty);
  const std::vector<engine::Color>& colours = MeshOf(view)->colors();
  // Cell i begins at vertex 4 * i, so cell 51 starts at vertex 204, whose x is column 1 times the
  // width of 1.
  EXPECT_EQ(colours[51 * 4], view->palette[2]);
  EXPECT_EQ(colours[2 * 4], view->palette[0]);
  EXPECT_EQ(MeshOf(view)->vertices()[51 * 4].x, 1.0f);

  // Shown again with nothing changed: no rebuild, so a cell written behind
  // the view's back does not show.
  view->cells[0] = ObjectLayoutView::kCellValid;
  view->SetShown(true);
  EXPECT_EQ(MeshOf(view)->colors()[0], view->palette[0]);

  // One entry short is enough to refuse the whole array. Cell 1 is checked because cell 0 was
  // overwritten by hand above.
  std::vector<uint8_t> shorter(ObjectLayoutView::kCellCount - 1, ObjectLayoutView::kCellWhite);
  view->SetCells(shorter);
  EXPECT_FALSE(view->dirty);
  EXPECT_EQ(view->cells[1], ObjectLayoutView::kCellClear);
}

TEST_F(ObjectLayoutViewTest, OnlyASizeWithinFiftyCellsMarksTheGridDirty) {
  struct Case {
    int32_t mode;
    float x, z;
    bool dirty;
  };
  // The limit includes 50 and holds for each axis by itself. Every size here differs from the
  // default of 10 x 10, so a flag that stays down is never due to an unchanged size.
  for (const Case c : {Case{1, 5.0f, 5.0f, true}, Case{1, 50.0f, 50.0f, true}, Case{1, 51.0f, 5.0f, false},
                       Case{1, 5.0f, 51.0f, false}, Case{0, 5.0f, 5.0f, false}}) {
    ObjectLayoutView* view = MakeView(c.mode);
    view->SetCellSize(1.0f, 1.0f);
    view->SetSize(c.x, 0.0f, c.z);
    EXPECT_EQ(view->dirty, c.dirty) << c.mode << " " << c.x << "x" << c.z;
    if (c.mode == 1) {
      EXPECT_EQ(MeshOf(view)->vertices().size(), 4 * ObjectLayoutView::kCellCount);
    }
  }
  // The cell depth keeps its default of 0, so the 5 x 5 size accepted above is refused here.
  ObjectLayoutView* unsized = MakeView(1);
  unsized->SetSize(5.0f, 0.0f, 5.0f);
  EXPECT_FALSE(unsized->dirty) << "a cell depth of 0 fits no count";
}

}  // namespace
}  // namespace game
