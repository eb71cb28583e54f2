/*
 * Checks how BaseLayout turns the player's own placements into three maps: the id held by each
 * cell, the walkability of each half-cell, and the number of grown footprints over a cell. The
 * layout tests put records into the data loader, call Load, then read the maps back; the last one
 * calls Build alone. Since all of this lives in singletons and static flags, the fixture clears
 * that state on both sides of a test.
 */
#include "game/models/BaseLayout.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/base/BaseView.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/models/SceneFlags.h"
#include "testing/RuntimeFixture.h"
#include "game/core/ClientSession.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {
namespace {

class BaseLayoutTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    RuntimeTest::TearDown();
  }
  static void Reset() {
    ClientSession::Restart();
    ResetBattleState();
    BaseView::Instance().Reset();
    SceneFlags::visitView = false;
    SceneFlags::ownBaseBattle = false;
  }
  // Stores the record under its id, so a repeated id replaces the earlier placement. Load reads
  // these records, so placing must come first.
  static void Place(int32_t id, BuildingKind kind, GridPoint cell, GridPoint size, int32_t state = 2,
                    int32_t level = 1) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = 100 + id;
    record->kind = kind;
    record->cell = cell;
    record->footprint = size;
    record->state = state;
    record->level = level;
    PlayerDataLoader::Instance().ownPlacements.insert_or_assign(id, record);
  }
  static int Count(int32_t x, int32_t y) { return BaseLayout::Instance().footprintCounts(x, y); }
  // Takes half-cell coordinates, two per cell: cell (10, 10) starts at half-cell (20, 20).
  static int Nav(int32_t x, int32_t y) { return (*BaseLayout::Instance().navGrid)(x, y); }
};

TEST_F(BaseLayoutTest, OwnBaseAtHomeIsLaidOutByTheLayoutsOwnMarks) {
  Place(1, BuildingKind::Resource, {10, 10}, {3, 3});
  Place(2, BuildingKind::Wall, {5, 20}, {2, 2});
  Place(3, BuildingKind::Kind9, {30, 30}, {2, 2});  // no footprint mark for kind 9
  BaseLayout& layout = BaseLayout::Instance();
  layout.Load(true);

  EXPECT_TRUE(layout.entities.empty());
  EXPECT_EQ(BaseView::Instance().FindBuildingById(1) != nullptr, true);
  EXPECT_EQ(BattleWorld::Instance().GetGrid(), layout.cellGrid) << "the battle world shares the cell grid";
  EXPECT_EQ(BattleWorld::Instance().GetNavigationGrid1(), layout.navGrid);
  // Three cells from 10 end at 12, so (12, 12) still holds id 1 and (13, 13) is already outside.
  EXPECT_EQ(layout.GetCell(12, 12), 1);
  EXPECT_EQ(layout.GetCell(13, 13), BaseLayout::EmptyCellValue);
  // The 3x3 building: its half-cell ring walkable, its inside blocked.
  EXPECT_EQ(Nav(20, 20), BaseLayout::NavWalkable);
  // Three cells make six half-cells, 20 to 25. The outer ones, 20 and 25, form the walkable ring,
  // and 21 to 24 are blocked.
  EXPECT_EQ(Nav(21, 21), BaseLayout::NavBlocked);
  EXPECT_EQ(Nav(25, 24), BaseLayout::NavWalkable);
  // The wall: every half-cell costly.
  EXPECT_EQ(Nav(10, 40), BaseLayout::NavWall);
  // The opposite corner: the wall's two cells from (5, 20) cover half-cells 10 to 13 by 40 to 43,
  // with no walkable ring.
  EXPECT_EQ(Nav(13, 43), BaseLayout::NavWall);
  // Grown footprints: rows and columns 9 to 13 for the 3x3 building.
  EXPECT_EQ(Count(9, 9), 1);
  EXPECT_EQ(Count(13, 13), 1);
  EXPECT_EQ(Count(14, 14), 0);
  EXPECT_EQ(Count(30, 30), 0) << "kind 9";

  layout.ClearLayout();
  EXPECT_EQ(layout.placements, nullptr);
}

TEST_F(BaseLayoutTest, UnfinishedBuildingGetsCellsButNoFootprintMarks) {
  Place(4, BuildingKind::Clan, {10, 10}, {2, 2}, /*state=*/2, /*level=*/0);
  Place(5, BuildingKind::Clan, {20, 20}, {2, 2}, /*state=*/2, /*level=*/1);
  BaseLayout& layout = BaseLayout::Instance();
  layout.Load(true);
  EXPECT_EQ(layout.GetCell(10, 10), 4);
  EXPECT_EQ(Count(10, 10), 0) << "unfinished";
  EXPECT_EQ(Count(20, 20), 1) << "begun";

  // Laid out for a battle on it, the cells are left to the entities.
  SceneFlags::ownBaseBattle = true;
  // Loads again without clearing in between: the empty cell shows that the id from the first load
  // is gone, and a count of 1 rather than 2 shows that footprints are counted afresh.
  layout.Load(true);
  EXPECT_EQ(layout.GetCell(20, 20), BaseLayout::EmptyCellValue);
  EXPECT_EQ(Count(20, 20), 1);
}

TEST_F(BaseLayoutTest, BuildResetsOnlyTheHalfCellsTheMapUses) {
  BaseLayout& layout = BaseLayout::Instance();
  (*layout.navGrid)(99, 99) = 0;
  (*layout.navGrid)(100, 5) = 0;
  (*layout.navGrid)(110, 110) = 0;
  // The used half-cells run from 0 to 99 on both axes. The 0 at (100, 5) survives, so one index
  // past the edge is enough to leave a half-cell alone.
  layout.Build(true, false);
  EXPECT_EQ(Nav(99, 99), BaseLayout::NavWalkable);
  EXPECT_EQ(Nav(100, 5), 0);
  EXPECT_EQ(Nav(110, 110), 0);
}

}  // namespace
}  // namespace game
