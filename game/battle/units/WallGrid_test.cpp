#include "game/battle/units/WallGrid.h"

#include <gtest/gtest.h>

#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/units/Wall.h"

namespace game {
namespace {

class WallGridTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    grid().SetSize(8, 8);
  }
  WallGrid& grid() { return WallGrid::Instance(); }
  Wall* At(int x, int y) {
    Wall* w = Spawn<Wall>("w");
    grid().Register(w, x, y);
    return w;
  }
};

TEST_F(WallGridTest, ShapeCodesFromNeighbourMasks) {
  EXPECT_EQ(Wall::ShapeCodeOf(0), 1);
  EXPECT_EQ(Wall::ShapeCodeOf(3), 2);
  EXPECT_EQ(Wall::ShapeCodeOf(12), 4);
  EXPECT_EQ(Wall::ShapeCodeOf(10), 81);
}

TEST_F(WallGridTest, RebuildReshapesChangedWallsAndSettlesCells) {
  Wall* lone = At(0, 7);
  Wall* left = At(2, 2);
  Wall* mid = At(3, 2);
  Wall* right = At(4, 2);
  grid().Rebuild();
  EXPECT_EQ(lone->GetShapeCode(), 1);
  EXPECT_EQ(mid->GetShapeCode(), 2);
  EXPECT_EQ(left->GetShapeCode(), Wall::ShapeCodeOf(2));
  EXPECT_EQ(grid().CellAt(3, 2), WallGrid::kSettled);
  EXPECT_FALSE(grid().IsDirty());

  // Removal in battle frees the cell without asking for a rebuild; the
  // freed cell counts as a change once some later change asks for one.
  grid().Unregister(right, false);
  EXPECT_EQ(grid().CellAt(4, 2), WallGrid::kFreed);
  EXPECT_FALSE(grid().IsDirty());
  grid().Rebuild();
  EXPECT_EQ(mid->GetShapeCode(), 2);
  At(3, 3);  // below mid
  grid().Rebuild();
  EXPECT_EQ(mid->GetShapeCode(), Wall::ShapeCodeOf(1 | 8));
  EXPECT_EQ(grid().CellAt(4, 2), WallGrid::kEmpty);
  EXPECT_EQ(lone->GetShapeCode(), 1);
}

TEST_F(WallGridTest, ASecondWallOnATakenCellStaysOffTheGrid) {
  Wall* first = At(5, 5);
  Wall* second = At(5, 5);
  EXPECT_TRUE(first->onGrid);
  EXPECT_FALSE(second->onGrid);
  EXPECT_EQ(grid().wallCount(), 2u);
  grid().Rebuild();
  grid().Unregister(second, true);
  EXPECT_EQ(grid().CellAt(5, 5), WallGrid::kSettled);
  grid().Move(first, 6, 5);
  EXPECT_EQ(grid().CellAt(5, 5), WallGrid::kFreed);
  EXPECT_EQ(grid().CellAt(6, 5), WallGrid::kClaimed);
  EXPECT_TRUE(grid().IsDirty());
  // A wall at the edge gets no bit for the outside.
  Wall* edge = At(7, 5);
  grid().Rebuild();
  EXPECT_EQ(edge->GetShapeCode(), Wall::ShapeCodeOf(1));
}

}  // namespace
}  // namespace game
