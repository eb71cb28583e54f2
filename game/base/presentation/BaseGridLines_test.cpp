// The base grid's line quads: one per cell edge in each direction over the
// inner map, the middle one in the centre colour only for an even size.

#include "game/base/presentation/BaseGridLines.h"

#include <gtest/gtest.h>

#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "game/base/presentation/AreaOutlineMesh.h"
#include "game/models/BaseGrid.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// The grid object stays inactive until its filter, renderer and centre colour are in place, as the
// build uses all three. ClearSource at the end also empties rectangles a test left in the static
// builder.
class BaseGridLinesTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::GameObject* go = engine::GameObject::Create("grid");
    go->SetActive(false);
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>();
    lines_ = go->AddComponent<BaseGridLines>();
    lines_->centreLineColour = centre_;
    go->SetActive(true);
  }
  void TearDown() override {
    AreaOutlineMesh::ClearSource();
    RuntimeTest::TearDown();
  }
  BaseGridLines* lines_ = nullptr;
  const engine::Color centre_ = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
};

TEST_F(BaseGridLinesTest, LinesOfAnInnerMapOfFourAndOfFive) {
  lines_->AddLineQuads(8.0f, 2);  // inner size 4
  const auto& rects = AreaOutlineMesh::Rects();
  ASSERT_EQ(rects.size(), 10u) << "five lines each way";
  // Each k adds its vertical line at index 2k and its horizontal one at 2k + 1, so k = 2 is found
  // at 4 and 5. Its offset is 2 + 2 - 0.05 = 3.95.
  EXPECT_EQ(rects[4], engine::Rect(3.95f, 2.0f, 0.1f, 4.0f)) << "vertical line k = 2";
  EXPECT_EQ(rects[5], engine::Rect(2.0f, 3.95f, 4.0f, 0.1f));
  auto mesh = AreaOutlineMesh::BuildRects();
  ASSERT_EQ(mesh->colors().size(), 40u);
  for (size_t quad = 0; quad < 10; ++quad) {
    // Quads 4 and 5 are the middle pair, the two for which quad / 2 is 2; with four colours per
    // quad, the first corner is at quad * 4.
    EXPECT_EQ(mesh->colors()[quad * 4] == centre_, quad / 2 == 2) << quad;
  }

  AreaOutlineMesh::ClearShapes();
  lines_->AddLineQuads(9.0f, 2);  // inner size 5
  ASSERT_EQ(AreaOutlineMesh::Rects().size(), 12u);
  mesh = AreaOutlineMesh::BuildRects();
  // Half of 5 is 2.5, which no whole k equals, so every line takes lineColour.
  for (const engine::Color& colour : mesh->colors()) EXPECT_NE(colour, centre_);
}

TEST_F(BaseGridLinesTest, StartBuildsTheMapGridIntoTheFilter) {
  Step();
  auto* filter = lines_->GetComponent<engine::MeshFilter>();
  // This copy of the pointer lets the old mesh still be asked whether it is alive after the
  // rebuild below.
  const std::shared_ptr<engine::Mesh> first = filter->sharedMesh();
  ASSERT_TRUE(first);
  const int inner = BaseGrid::GridRows - 2 * BaseGrid::BorderMargin;
  // There are inner + 1 lines in each of two directions, with four vertices to a line.
  EXPECT_EQ(first->vertexCount(), 2 * (inner + 1) * 4);
  EXPECT_NE(lines_->GetComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr);
  lines_->BuildMesh();
  EXPECT_FALSE(first->alive()) << "a rebuild destroys the old mesh";
  EXPECT_NE(filter->sharedMesh(), first);
  lines_->Hide();
  EXPECT_FALSE(lines_->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
