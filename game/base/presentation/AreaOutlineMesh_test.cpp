// The overlay mesh builders: line strips with their separators and limits,
// the segment quad's corners, rectangles with and without full colours, and
// the grid's cell colouring.

#include "game/base/presentation/AreaOutlineMesh.h"

#include <gtest/gtest.h>

#include "engine/media/Mesh.h"

namespace game {
namespace {

using engine::Vector3;

// The builder's source mesh, points and shapes are static and outlive a test, so SetUp hands the
// builders a fresh mesh and both ends clear what may be left over. SetSource and ClearSource empty
// the shapes but not the points, hence the separate ClearPoints.
class AreaOutlineMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mesh_ = std::make_shared<engine::Mesh>();
    AreaOutlineMesh::SetSource(mesh_);
    AreaOutlineMesh::ClearPoints();
  }
  void TearDown() override {
    AreaOutlineMesh::ClearSource();
    AreaOutlineMesh::ClearPoints();
  }
  static void AddPoints(std::initializer_list<Vector3> points) {
    for (const Vector3& p : points) AreaOutlineMesh::AddPoint(p.x, p.y, p.z);
  }
  std::shared_ptr<engine::Mesh> mesh_;
};

TEST_F(AreaOutlineMeshTest, ALineStripMakesItsCountOfQuadsOnOneSideOfTheLine) {
  AddPoints({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}, {0, 0, 4}});
  // Four is the largest count five points allow, since the count must stay below the number of
  // points. It gives 4 * 4 = 16 vertices and 4 * 6 = 24 indices.
  auto built = AreaOutlineMesh::BuildLineStrip(4, Vector3::up, 0.5f);
  EXPECT_EQ(built, mesh_);
  ASSERT_EQ(mesh_->vertexCount(), 16);
  EXPECT_EQ(mesh_->triangles().size(), 24u);
  EXPECT_EQ(mesh_->name(), AreaOutlineMesh::kLineStripName);
  // The first segment runs along +x; up x +x is -z: the strip lies at z -0.5.
  const std::vector<Vector3>& v = mesh_->vertices();
  // Vertices 1 and 2 lie on the segment itself, while 0 and 3 are the same ends moved by the full
  // width to one side.
  EXPECT_EQ(v[0], Vector3(0, 0, -0.5f));
  EXPECT_EQ(v[1], Vector3(0, 0, 0));
  EXPECT_EQ(v[2], Vector3(2, 0, 0));
  EXPECT_EQ(v[3], Vector3(2, 0, -0.5f));
  EXPECT_EQ(mesh_->uv()[2], engine::Vector2(1, 1));
  // A quad takes six indices, so index 6 opens the second quad, whose first vertex is 4.
  EXPECT_EQ(mesh_->GetTriangles(0)[6], 4) << "the second quad's (v, v + 1, v + 2, v + 2, v + 3, v)";
  EXPECT_TRUE(AreaOutlineMesh::Points().empty());

  // Count 5 of 5 points (and a lone point) build nothing but use the points up.
  AddPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  AreaOutlineMesh::BuildLineStrip(5, Vector3::up, 0.5f);
  EXPECT_EQ(mesh_->vertexCount(), 16) << "unchanged";
  EXPECT_TRUE(AreaOutlineMesh::Points().empty());
  AddPoints({{0, 0, 0}});
  // Count 0 is below the point count of 1, so here it is the minimum of two points that stops the
  // build.
  AreaOutlineMesh::BuildLineStrip(0, Vector3::up, 0.5f);
  EXPECT_EQ(mesh_->vertexCount(), 16);
  EXPECT_TRUE(AreaOutlineMesh::Points().empty());
}

TEST_F(AreaOutlineMeshTest, ASeparatorSkipsAGapAndLeavesTheUnusedQuadDegenerate) {
  AddPoints({{0, 0, 0}, {1, 0, 0}, {-100, -100, -100}, {5, 0, 0}, {6, 0, 0}});
  // The separator p2 rules out p1 - p2 and p2 - p3, so only two segments, p0 - p1 and p3 - p4, are
  // left to fill the three quads asked for.
  AreaOutlineMesh::BuildLineStrip(3, Vector3::up, 1.0f);
  const std::vector<Vector3>& v = mesh_->vertices();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[1], Vector3(0, 0, 0));
  EXPECT_EQ(v[2], Vector3(1, 0, 0));
  // Vertex 5 is 4 + 1, the second quad's start on the line: quads are filled without a hole where
  // the separator stood.
  EXPECT_EQ(v[5], Vector3(5, 0, 0)) << "the second quad is p3 - p4";
  EXPECT_EQ(v[6], Vector3(6, 0, 0));
  for (size_t i = 8; i < 12; ++i) EXPECT_EQ(v[i], Vector3::zero) << i;
  const std::vector<int32_t> triangles = mesh_->GetTriangles(0);
  // The third quad owns indices 12 to 17. All of them naming vertex 0 makes its triangles empty,
  // so the spare quad draws nothing.
  for (size_t i = 12; i < 18; ++i) EXPECT_EQ(triangles[i], 0) << i;
}

TEST_F(AreaOutlineMeshTest, AnOutlineClosesOnItselfAndASegmentQuadIsCentredOnItsSegment) {
  AreaOutlineMesh::BuildOutline({0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}, Vector3::up, 0.25f);
  ASSERT_EQ(mesh_->vertexCount(), 16) << "four sides";
  // The fourth side owns vertices 12 to 15, and 12 + 2 is its end on the line.
  EXPECT_EQ(mesh_->vertices()[14], Vector3(0, 0, 0)) << "the last side ends at the first corner";

  // A segment from x 0.4 to 9.6, 1.2 wide: corners at z +-0.6.
  AreaOutlineMesh::BuildSegmentQuad({0.4f, 0, 0}, {9.6f, 0, 0}, Vector3::up, 1.2f);
  const std::vector<Vector3>& v = mesh_->vertices();
  // The same source mesh is filled again, so the outline's sixteen vertices give way to four.
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0], Vector3(0.4f, 0, -0.6f));
  EXPECT_EQ(v[1], Vector3(0.4f, 0, 0.6f));
  EXPECT_EQ(v[2], Vector3(9.6f, 0, 0.6f));
  EXPECT_EQ(v[3], Vector3(9.6f, 0, -0.6f));
  EXPECT_EQ(mesh_->triangles().size(), 6u);
  EXPECT_EQ(mesh_->name(), AreaOutlineMesh::kSegmentQuadName);
}

TEST_F(AreaOutlineMeshTest, RectanglesTakeColoursOnlyWhenEveryOneHasItsFour) {
  const engine::Color red(1, 0, 0, 1);
  AreaOutlineMesh::AddRect(engine::Rect(1, 2, 3, 4), red);
  // Only the last corner is blue, so colour 4 + 3 = 7 shows that both the rectangles and their
  // corners keep the order they were given in.
  AreaOutlineMesh::AddRect(engine::Rect(0, 0, 1, 1), {red, red, red, engine::Color(0, 0, 1, 1)});
  AreaOutlineMesh::BuildRects();
  ASSERT_EQ(mesh_->vertexCount(), 8);
  // Vertex 2 is the corner opposite the origin: x 1 + 3 = 4, and the rectangle's y becomes z, 2 +
  // 4 = 6.
  EXPECT_EQ(mesh_->vertices()[2], Vector3(4, 0, 6));
  EXPECT_EQ(mesh_->colors().size(), 8u);
  EXPECT_EQ(mesh_->colors()[7], engine::Color(0, 0, 1, 1));
  EXPECT_EQ(mesh_->normals()[0], Vector3::up) << "facing up";
  EXPECT_TRUE(AreaOutlineMesh::Rects().empty()) << "the shapes are used up";

  AreaOutlineMesh::AddRect(engine::Rect(1, 2, 3, 4), red);
  AreaOutlineMesh::AddRect(0, 0, 1, 1);
  AreaOutlineMesh::BuildRects();
  EXPECT_EQ(mesh_->vertexCount(), 8);
  // The mesh held eight colours from the build before, so this also shows that a rebuild drops old
  // ones.
  EXPECT_TRUE(mesh_->colors().empty()) << "one rectangle without colours: none at all";

  // The fixture's own pointer keeps mesh_ alive after this, so the comparison below is between two
  // existing meshes.
  AreaOutlineMesh::ClearSource();
  AreaOutlineMesh::AddRect(0, 0, 1, 1);
  auto fresh = AreaOutlineMesh::BuildRects();
  EXPECT_NE(fresh, mesh_) << "without a source a new mesh";
  EXPECT_EQ(fresh->vertexCount(), 4);
}

TEST_F(AreaOutlineMeshTest, AFiftyByFiftyGridIsColouredOnlyByExactly2500Cells) {
  AreaOutlineMesh::BuildGrid(50, 50, -1.0f, -2.0f, 0.5f, 0.25f);
  ASSERT_EQ(mesh_->vertexCount(), 4 * 2500);
  // With 50 rows, cell 51 is 1 * 50 + 1. Its first corner is at x -1 + 0.5 = -0.5 and z -2 + 0.25
  // = -1.75.
  EXPECT_EQ(mesh_->vertices()[4 * 51], Vector3(-0.5f, 0, -1.75f)) << "cell 51: column 1, row 1";
  // Cell 1 is column 0, row 1, and its vertex 1 is the far corner in z: -2 + 2 * 0.25 = -1.5, with
  // x still at the column's start.
  EXPECT_EQ(mesh_->vertices()[4 * 1 + 1], Vector3(-1.0f, 0, -1.5f));
  const std::vector<engine::Color> palette{engine::Color(0, 0, 0, 0), engine::Color(0, 1, 0, 1)};
  AreaOutlineMesh::ColourCells(palette, std::vector<uint8_t>(2499, 1));
  EXPECT_TRUE(mesh_->colors().empty());
  std::vector<uint8_t> cells(2500, 0);
  cells[7] = 1;
  AreaOutlineMesh::ColourCells(palette, cells);
  ASSERT_EQ(mesh_->colors().size(), 10000u);
  // Cell 7 owns colours 28 to 31, so the last of its four corners is checked here.
  EXPECT_EQ(mesh_->colors()[4 * 7 + 3], palette[1]);
  EXPECT_EQ(mesh_->colors()[0], palette[0]);
  cells[9] = 2;  // beyond the palette
  AreaOutlineMesh::ColourCells(palette, cells);
  // Colour 36 belongs to cell 9 and still holds what the previous call gave it.
  EXPECT_EQ(mesh_->colors()[4 * 9], palette[0]) << "refused whole";
}

}  // namespace
}  // namespace game
