// The ground's mesh: the map's plane and cells, and in a battle the edge
// round the cells where no unit may be put down.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/media/Mesh.h"
#include "game/core/ClientSession.h"
#include "game/models/BaseGrid.h"
#include "game/scene/GroundView.h"

namespace game {
namespace {

class GroundViewTest : public ::testing::Test {
 protected:
  void SetUp() override { ClientSession::Restart(); }
  void TearDown() override { ClientSession::Restart(); }

  // The box of the vertices of that colour: {x0, z0, x1, z1}; none gives
  // an empty box.
  static std::array<float, 4> BoxOf(const engine::Mesh& mesh, const engine::Color& colour, int& count) {
    std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
    count = 0;
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
      const engine::Color& c = mesh.colors()[i];
      if (c.r != colour.r || c.g != colour.g || c.b != colour.b) continue;
      ++count;
      const engine::Vector3& v = mesh.vertices()[i];
      box = {std::min(box[0], v.x), std::min(box[1], v.z), std::max(box[2], v.x), std::max(box[3], v.z)};
    }
    return box;
  }
};

TEST_F(GroundViewTest, ABattleMarksTheEdgeOfTheCellsNoUnitMayBePutOn) {
  BaseGrid& layout = BaseGrid::Instance();
  layout.footprintCounts = Grid2D<uint8_t>(layout.width, layout.height, 0);
  // A grown footprint of cells 10..13 by 20..22.
  for (int32_t x = 10; x <= 13; ++x) {
    for (int32_t z = 20; z <= 22; ++z) layout.footprintCounts(x, z) = 1;
  }
  int edges = 0, blocked = 0, lines = 0;
  layout.homeMode = true;
  std::shared_ptr<engine::Mesh> home = GroundView::BuildMesh(layout);
  BoxOf(*home, GroundView::EdgeColor(), edges);
  BoxOf(*home, GroundView::LineColor(), lines);
  EXPECT_EQ(edges, 0) << "the base shows no deploy edge";
  // A line along every cell edge of the playable 46 by 46 cells, each way.
  EXPECT_EQ(lines, 4 * 2 * 47);

  layout.homeMode = false;
  std::shared_ptr<engine::Mesh> battle = GroundView::BuildMesh(layout);
  const std::array<float, 4> edge = BoxOf(*battle, GroundView::EdgeColor(), edges);
  const std::array<float, 4> tinted = BoxOf(*battle, GroundView::BlockedColor(), blocked);
  const float e = GroundView::kEdgeWidth * 0.5f;
  EXPECT_FLOAT_EQ(edge[0], 10.0f - e);
  EXPECT_FLOAT_EQ(edge[1], 20.0f - e);
  EXPECT_FLOAT_EQ(edge[2], 14.0f + e);
  EXPECT_FLOAT_EQ(edge[3], 23.0f + e);
  // Four sides of the block, a quad per cell side: 2 x (4 + 3) quads.
  EXPECT_EQ(edges, 4 * 14);
  // The blocked cells tinted a row at a time.
  EXPECT_EQ(blocked, 4 * 3);
  EXPECT_FLOAT_EQ(tinted[0], 10.0f);
  EXPECT_FLOAT_EQ(tinted[3], 23.0f);
}

}  // namespace
}  // namespace game
