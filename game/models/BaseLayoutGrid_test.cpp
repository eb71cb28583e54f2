// The layout's grid queries, marks and searches, on grids written directly.

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include "game/models/BaseLayout.h"
#include "game/scene/MapIndexTables.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/ClientSession.h"
#include "game/core/EnumCode.h"

namespace game {
namespace {

// Checks the layout's grid rules by writing ids into the shared layout's cell grid and reading
// them back through its queries. The 50 x 50 cell grid has a border two cells deep around playable
// cells 2 to 47. A second grid counts footprint marks, and a third holds navigation values at two
// half-cells per cell. The search tests fill the playable cells and then open holes, so the hole
// that is found reveals the search order. The tests rely on starting with empty grids and no
// placements.
constexpr int32_t kFull = 99;  // an id that fills cells

class BaseLayoutGridTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for every test, so each test body runs with a session
  // object of its own.
  ClientSession session_;

  static BaseLayout& Layout() { return BaseLayout::Instance(); }
  // Every playable cell holds an id, but for the given rectangles.
  static void FillExcept(const std::vector<std::vector<int32_t>>& holes) {
    // Rewrites the whole playable area on each call, so holes from an earlier case do not carry
    // over. A hole is given as x, y, width, height: {3, 3, 4, 4} empties cells 3 to 6 on both
    // axes. The border keeps what it held.
    Grid2D<int32_t>& grid = *Layout().cellGrid;
    for (int32_t x = 2; x < 48; ++x) {
      for (int32_t y = 2; y < 48; ++y) grid(x, y) = kFull;
    }
    for (const auto& h : holes) {
      for (int32_t x = h[0]; x < h[0] + h[2]; ++x) {
        for (int32_t y = h[1]; y < h[1] + h[3]; ++y) grid(x, y) = BaseLayout::EmptyCellValue;
      }
    }
  }
  // The default class gets footprint marks, unlike kClassObstacle, so a case that wants no marks
  // has to pass that class or one of the unmarked kinds.
  static MapObjectData Record(int32_t id, GridPoint cell, GridPoint size, BuildingKind kind = BuildingKind::Resource,
                              int32_t cls = 1) {
    MapObjectData record;
    record.id = id;
    record.cell = cell;
    record.footprint = size;
    record.kind = kind;
    record.objectClass = cls;
    return record;
  }
  static int Nav(int32_t x, int32_t y) { return (*Layout().navGrid)(x, y); }
};

TEST_F(BaseLayoutGridTest, BoundsOfCellsAndAreas) {
  struct Case {
    int32_t x, y, w, h;
    bool areaOutside;
  };
  // An area's end is exclusive: 2 + 46 = 48 still fits, 2 + 47 = 49 does not. An empty area is
  // judged by its start cell, so 0 x 0 is inside at (10, 10) but outside at (48, 10). A width of
  // 2147483647 would overflow when added to 10 and must still count as outside.
  const Case areas[] = {
      {2, 2, 46, 46, false}, {2, 2, 47, 46, true}, {2, 2, 46, 47, true}, {47, 47, 1, 1, false},
      {48, 10, 0, 0, true},  {1, 10, 1, 1, true},  {10, 10, -1, 1, true}, {10, 10, 1, -1, true},
      {10, 10, 0, 0, false}, {10, 1, 1, 1, true},  {10, 10, 2147483647, 1, true},
  };
  for (const Case& c : areas) {
    EXPECT_EQ(BaseLayout::IsAreaOutside(c.x, c.y, c.w, c.h), c.areaOutside)
        << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
  const struct {
    int32_t x, y;
    bool outside;
  } cells[] = {{1, 10, true}, {2, 10, false}, {47, 10, false}, {48, 10, true}, {10, 1, true}, {10, 48, true}};
  for (const auto& c : cells) EXPECT_EQ(BaseLayout::IsOutside(c.x, c.y), c.outside) << c.x << "," << c.y;

  BaseLayout& layout = Layout();
  (*layout.cellGrid)(1, 10) = 7;
  EXPECT_EQ(layout.GetCell(1, 10), BaseLayout::OutsideCellValue) << "whatever the cell holds";
  EXPECT_EQ(layout.GetCell(10, 10), BaseLayout::EmptyCellValue);
  EXPECT_EQ(layout.GetCell(-5, 500), BaseLayout::OutsideCellValue);
  // A cell outside the playable area is neither occupied nor empty: (1, 10) holds 7 yet is not
  // occupied, while (-1, 10) is not empty. One query therefore cannot stand in for the negation of
  // the other.
  EXPECT_FALSE(layout.IsOccupied(1, 10)) << "the border counts as free";
  EXPECT_TRUE(layout.IsCellEmpty(10, 10));
  EXPECT_FALSE(layout.IsCellEmpty(-1, 10));
  (*layout.cellGrid)(10, 11) = 7;
  EXPECT_TRUE(layout.IsOccupied(10, 11));
  // The id at (10, 11) lies one row above this area, which covers rows 12 to 14. The next area
  // covers 9 to 11 on both axes and so includes it. The third ends at column 48, past the last
  // playable one.
  EXPECT_TRUE(layout.IsAreaFree(10, 12, 3, 3));
  EXPECT_FALSE(layout.IsAreaFree(9, 9, 3, 3));
  EXPECT_FALSE(layout.IsAreaFree(46, 10, 3, 3)) << "not playable";
}

TEST_F(BaseLayoutGridTest, FootprintMarksAndBuildStates) {
  BaseLayout& layout = Layout();
  const MapObjectData building = Record(1, {10, 10}, {3, 3});
  // The mark covers the footprint grown by one cell on each side: 3 x 3 at (10, 10) occupies 10 to
  // 12, so 9 to 13 is raised, 5 x 5 = 25 cells.
  layout.MarkFootprint(building);
  int raised = 0;
  for (int32_t x = 0; x < 50; ++x) {
    for (int32_t y = 0; y < 50; ++y) raised += layout.footprintCounts(x, y);
  }
  EXPECT_EQ(raised, 25) << "rows and columns 9 to 13";
  EXPECT_EQ(layout.footprintCounts(9, 9), 1);
  // State 1 is a marked cell, 2 an unmarked cell on the grid, and 0 a position off the 50 x 50
  // grid.
  const struct {
    int32_t x, y, state;
  } states[] = {{13, 13, 1}, {14, 14, 2}, {9, 13, 1}, {-1, 5, 0}, {50, 5, 0}, {5, 50, 0}};
  for (const auto& s : states) EXPECT_EQ(layout.GetBuildState(s.x, s.y), s.state) << s.x << "," << s.y;

  layout.UnmarkFootprint(building);
  EXPECT_EQ(layout.footprintCounts(9, 9), 0);
  EXPECT_EQ(layout.footprintCounts(13, 13), 0) << "mark and unmark restore the counts";

  // No mark for kinds 9 and 11, obstacles, or a grown footprint off the map.
  const MapObjectData skipped[] = {Record(2, {20, 20}, {2, 2}, BuildingKind::Kind9),
                                   Record(3, {20, 20}, {2, 2}, BuildingKind::PaidLine),
                                   Record(4, {20, 20}, {2, 2}, BuildingKind::Resource, MapObjectData::kClassObstacle),
                                   Record(5, {0, 20}, {2, 2}), Record(6, {48, 20}, {2, 2}),
                                   Record(7, {2147483647, 20}, {2, 2})};
  // The second unmark has no mark to match it, so a record skipped by marking has to be skipped by
  // unmarking too, or the counts would not stay at 0. The record at (48, 20) covers 48 and 49, and
  // growing it reaches 50, off the grid.
  for (const MapObjectData& r : skipped) {
    layout.MarkFootprint(r);
    layout.UnmarkFootprint(r);
    layout.UnmarkFootprint(r);
  }
  for (int32_t x = 0; x < 50; ++x) {
    for (int32_t y = 0; y < 50; ++y) ASSERT_EQ(layout.footprintCounts(x, y), 0) << x << "," << y;
  }
}

TEST_F(BaseLayoutGridTest, NavigationRingWallClearAndMove) {
  BaseLayout& layout = Layout();
  layout.navGrid->Fill(BaseLayout::NavWalkable);
  const MapObjectData building = Record(1, {5, 5}, {2, 2});
  layout.DrawNavigation(building);
  // Cell 5 with size 2 spans half-cells 10 to 13. A building blocks just the inner 11 and 12 and
  // leaves a walkable ring one half-cell wide, so units can pass between adjacent buildings.
  for (int32_t i = 10; i <= 13; ++i) {
    for (int32_t j = 10; j <= 13; ++j) {
      const bool inside = (i == 11 || i == 12) && (j == 11 || j == 12);
      EXPECT_EQ(Nav(i, j), inside ? BaseLayout::NavBlocked : BaseLayout::NavWalkable) << i << "," << j;
    }
  }
  EXPECT_FALSE(layout.IsNavWalkable(11, 11));
  EXPECT_TRUE(layout.IsNavWalkable(10, 10));
  EXPECT_FALSE(layout.IsNavWalkable(100, 10)) << "beyond the map's half-cells";

  const MapObjectData wall = Record(2, {5, 5}, {2, 2}, BuildingKind::Wall);
  // A wall has no walkable ring: all 16 half-cells take the wall value, including those the
  // building had blocked. Adjacent walls therefore leave no gap.
  layout.DrawNavigation(wall);
  for (int32_t i = 10; i <= 13; ++i) {
    for (int32_t j = 10; j <= 13; ++j) EXPECT_EQ(Nav(i, j), BaseLayout::NavWall) << i << "," << j;
  }
  layout.ClearNavigation(wall);
  for (int32_t i = 10; i <= 13; ++i) {
    for (int32_t j = 10; j <= 13; ++j) EXPECT_EQ(Nav(i, j), BaseLayout::NavWalkable);
  }

  // A move clears the old place and its marks, then draws and marks the new one.
  layout.DrawNavigation(building);
  // The move unmarks the old place, so the mark has to exist beforehand for the count at (5, 5) to
  // come back to 0.
  layout.MarkFootprint(building);
  layout.MoveNavigation(building, Record(1, {20, 20}, {2, 2}));
  EXPECT_EQ(Nav(11, 11), BaseLayout::NavWalkable);
  EXPECT_EQ(layout.footprintCounts(5, 5), 0);
  // Cell 20 starts at half-cell 40, which is the ring, so 41 is the first blocked one.
  EXPECT_EQ(Nav(41, 41), BaseLayout::NavBlocked);
  EXPECT_EQ(layout.footprintCounts(20, 20), 1);

  // A footprint that leaves the half-cell grid is not drawn, nor are huge values.
  layout.DrawNavigation(Record(3, {63, 5}, {1, 1}));
  // Doubling 1073741824 gives 2147483648, one more than an int32_t can hold. No expectation
  // follows these calls; the check is that they return without touching memory outside the grid.
  layout.DrawNavigation(Record(4, {1073741824, 5}, {1, 1}));
  layout.ClearNavigation(Record(4, {-1, 5}, {1, 1}));
}

TEST_F(BaseLayoutGridTest, CopyAreaFlagsTheOutsideAndFillsIt) {
  BaseLayout& layout = Layout();
  (*layout.cellGrid)(46, 47) = 5;
  (*layout.cellGrid)(48, 48) = 6;  // unplayable: never copied
  // The copy covers cells 46 to 48, so local index 2 is the border. The 5 at (46, 47) lands at
  // local (0, 1), while the 6 at (48, 48) is replaced by the outside value.
  const GridAreaBuffer& edge = layout.CopyArea(46, 46, 3, 3);
  EXPECT_TRUE(edge.touchesOutside);
  EXPECT_TRUE(edge.hasOccupied);
  for (int32_t i = 0; i < 3; ++i) {
    for (int32_t j = 0; j < 3; ++j) {
      const int32_t expected = (i == 2 || j == 2) ? BaseLayout::SnapshotOutsideValue : (i == 0 && j == 1 ? 5 : 0);
      EXPECT_EQ(edge.cells(i, j), expected) << i << "," << j;
    }
  }

  // This call overwrites the buffer that edge refers to, so everything about the first copy has to
  // be checked before it. Callers that need two copies at once must save the first.
  const GridAreaBuffer& inside = layout.CopyArea(45, 46, 2, 2);
  EXPECT_EQ(&inside, &edge) << "one reusable buffer";
  EXPECT_FALSE(inside.touchesOutside);
  EXPECT_TRUE(inside.hasOccupied);
  EXPECT_EQ(inside.cells.width(), 2);
  EXPECT_EQ(inside.cells(1, 1), 5);
  EXPECT_EQ(inside.cells(0, 0), BaseLayout::SnapshotClearValue);

  EXPECT_FALSE(layout.CopyArea(10, 10, 3, 3).hasOccupied);
  // A negative size is reported as touching the outside, with nothing occupied.
  const GridAreaBuffer& negative = layout.CopyArea(10, 10, -2, 3);
  EXPECT_TRUE(negative.touchesOutside);
  EXPECT_FALSE(negative.hasOccupied);
}

TEST_F(BaseLayoutGridTest, FineSpiralVisitsLegsOfOneOneTwoTwo) {
  // From (20, 20) the spiral tests (20, 20), (21, 20), (21, 21), (20, 21),
  // (19, 21), (19, 20), (19, 19), (20, 19), (21, 19), (22, 19), ...: the
  // free cell met first wins, whatever its distance.
  struct Case {
    std::vector<std::vector<int32_t>> holes;
    GridPoint found;
  };
  // Each case opens holes that compete, and the one tested earlier must win. With (19, 20) and
  // (19, 21) open, (19, 21) is tested fifth and (19, 20) sixth, so the farther cell is returned.
  const Case cases[] = {
      {{{21, 20, 1, 1}, {20, 21, 1, 1}}, {21, 20}},
      {{{22, 19, 1, 1}, {19, 19, 1, 1}}, {19, 19}},
      {{{22, 22, 1, 1}, {21, 19, 1, 1}}, {21, 19}},
      {{{19, 20, 1, 1}, {19, 21, 1, 1}}, {19, 21}},
      {{{22, 20, 1, 1}, {22, 19, 1, 1}}, {22, 19}},
      {{{20, 20, 1, 1}}, {20, 20}},
  };
  for (const Case& c : cases) {
    FillExcept(c.holes);
    const GridPoint found = Layout().FindFreeSpot({20, 20}, 1, 1);
    EXPECT_EQ(found, c.found) << c.found.x << "," << c.found.y;
  }
}

TEST_F(BaseLayoutGridTest, FineSpiralEndsAfter999LegsThenSearchesCoarselyFrom2020) {
  struct Case {
    const char* name;
    std::vector<std::vector<int32_t>> holes;
    GridPoint start;
    int32_t size;
    GridPoint found;
  };
  // Four legs move the spiral one cell diagonally back, so 249 cells take 996 legs and fit in the
  // 999, while 250 cells would take 1000. Starting at (252, 252) thus reaches (3, 3), and (253,
  // 253) does not.
  const Case cases[] = {
      // (3, 3) lies 249 cells back on both axes: the start of the last full leg.
      {"last reach of the fine spiral", {{3, 3, 4, 4}}, {252, 252}, 4, {3, 3}},
      // One cell further the fine search fails; the coarse one steps by 2
      // from (20, 20) and never meets an odd cell, so it keeps its start.
      {"beyond the fine spiral", {{3, 3, 4, 4}}, {253, 253}, 4, {20, 20}},
      {"coarse steps of half the size", {{22, 20, 4, 4}}, {1000, 1000}, 4, {22, 20}},
      {"full map", {}, {10, 10}, 3, {20, 20}},
  };
  for (const Case& c : cases) {
    FillExcept(c.holes);
    // On a full map the answer is (20, 20) although that place is occupied. The returned point
    // alone does not prove that the spot is free.
    EXPECT_EQ(Layout().FindFreeSpot(c.start, c.size, c.size), c.found) << c.name;
  }
}

TEST_F(BaseLayoutGridTest, NearSearchesClampIntoTheMapFirst) {
  BaseLayout& layout = Layout();
  struct Case {
    int32_t x, y, w, h;
    GridPoint found;
  };
  // On an empty map the clamped start is the answer.
  const Case cases[] = {
      {46, 10, 3, 3, {44, 10}},  // 50 - 3 - 1 - 2
      {10, 46, 3, 3, {10, 44}},
      {-7, 0, 2, 2, {2, 2}},
      {46, 46, 2, 2, {46, 46}},  // inside already: not moved
      {47, 46, 2, 2, {45, 46}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout.FindFreePositionNear(c.x, c.y, c.w, c.h), c.found) << c.x << "," << c.y;
    EXPECT_EQ(layout.FindFreeSpotNear(c.x, c.y, c.w, c.h), c.found) << c.x << "," << c.y;
  }
  // The near search is coarse only: a 4 x 4 steps by 2 from (44, 10) and so
  // misses the hole at an odd offset the fine search finds.
  FillExcept({{41, 9, 4, 4}});
  // Width 4 clamps x to 50 - 4 - 1 - 2 = 43, so both searches begin at (43, 10). The hole is 2
  // columns and 1 row away, which single steps reach and steps of 2 do not; the coarse search then
  // returns its occupied start.
  EXPECT_EQ(layout.FindFreePositionNear(46, 10, 4, 4), (GridPoint{41, 9}));
  EXPECT_EQ(layout.FindFreeSpotNear(46, 10, 4, 4), (GridPoint{43, 10}));
  // Sizes and starts at the ends of the range find nothing and keep the start.
  EXPECT_EQ(layout.FindFreeSpotNear(46, 10, 2147483647, 2147483647), (GridPoint{-2147483600, -2147483600}));
  // The start sits at opposite ends of the int32_t range, far beyond the fine spiral's reach. The
  // 4 x 4 hole from above is still open and has room for a 3 x 3.
  const GridPoint far = layout.FindFreeSpot({2147483647, -2147483647 - 1}, 3, 3);
  EXPECT_TRUE(layout.IsAreaFree(far.x, far.y, 3, 3)) << "found from (20, 20)";
}

TEST_F(BaseLayoutGridTest, RandomFreeCellTriesFiftyTimesThenTakesTheCentre) {
  BaseLayout& layout = Layout();
  int draws = 0;
  // The random source is replaced with one that yields 10 each time, so each try lands on (10,
  // 10), which is filled below.
  layout.randomRange = [&draws](int32_t, int32_t) {
    ++draws;
    return 10;
  };
  FillExcept({});
  EXPECT_EQ(layout.RandomFreeCell(), (GridPoint{25, 25}));
  EXPECT_EQ(draws, 100) << "50 tries of two draws";

  // Reading with at() makes a draw beyond the four scripted numbers throw, so the test also limits
  // how many tries are made.
  std::vector<int32_t> script = {10, 10, 1, 30};  // an occupied cell, then a border cell
  draws = 0;
  layout.randomRange = [&](int32_t min, int32_t max) {
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 50);
    return script.at(static_cast<size_t>(draws++));
  };
  // The border cell (1, 30) is accepted because the border counts as free; a caller can receive a
  // cell that is not playable.
  EXPECT_EQ(layout.RandomFreeCell(), (GridPoint{1, 30}));
  // Moves the script back to its third number, so the same cell (1, 30) is drawn again and comes
  // out doubled as half-cell (2, 60).
  draws = 2;
  EXPECT_EQ(layout.RandomFreeHalfCell(), (GridPoint{2, 60}));
}

TEST_F(BaseLayoutGridTest, ReservedMarksAndStaticHelpers) {
  BaseLayout& layout = Layout();
  (*layout.cellGrid)(10, 10) = 4;
  layout.ReserveCell({11, 10});
  layout.ReserveCell({30, 30});
  layout.ReserveCell({-1, 30});  // off the grid: nothing
  EXPECT_EQ(layout.GetCell(11, 10), BaseLayout::ReservedCellValue);
  // Clearing goes by the reserved value, so it resets both reserved cells without being told where
  // they are.
  layout.ClearReservedCells();
  EXPECT_EQ(layout.GetCell(11, 10), 0);
  EXPECT_EQ(layout.GetCell(30, 30), 0);
  EXPECT_EQ(layout.GetCell(10, 10), 4) << "record ids stay";

  // Halving rounds down, not towards zero as integer division in C++ does: -3 gives -2 and -1
  // gives -1. Half-cells left of the origin thus keep belonging to the right cell.
  EXPECT_EQ(BaseLayout::FromHalfCell({-1, -3}), (GridPoint{-1, -2}));
  EXPECT_EQ(BaseLayout::FromHalfCell({7, 8}), (GridPoint{3, 4}));
  EXPECT_EQ(BaseLayout::ToHalfCell({3, -4}), (GridPoint{6, -8}));
  EXPECT_EQ(BaseLayout::GetHalfCellSize(Record(1, {0, 0}, {3, 2})), (GridPoint{6, 4}));
  // Distance is the sum of both axis differences: 3 + 4 = 7.
  EXPECT_EQ(BaseLayout::Distance({1, 5}, {4, 1}), 7);
  EXPECT_EQ(BaseLayout::DistanceXY(-2, 0, 2, -3), 7);
}

TEST_F(BaseLayoutGridTest, QueriesByIdGiveNeutralValuesWithoutARecord) {
  BaseLayout& layout = Layout();
  BaseLayout::Placements placements;
  auto record = std::make_shared<MapObjectData>(Record(3, {10, 12}, {2, 3}));
  record->state = 5;
  placements.insert_or_assign(3, record);
  auto flagged = std::make_shared<MapObjectData>(Record(4, {20, 20}, {1, 1}, BuildingKind::PaidLine));
  flagged->pending = true;
  placements.insert_or_assign(4, flagged);
  placements.insert_or_assign(5, std::make_shared<MapObjectData>(Record(5, {30, 20}, {1, 1}, BuildingKind::PaidLine)));

  EXPECT_EQ(layout.GetPosition(3), (GridPoint{-1, -1})) << "no layout loaded";
  layout.placements = &placements;
  // Queries by position go through the id in the cell grid, so the record's cells must be written
  // first. It covers columns 10 and 11 and rows 12 to 14, which makes (11, 14) its last cell.
  layout.WriteCells(*record);
  EXPECT_EQ(layout.GetPosition(3), (GridPoint{10, 12}));
  EXPECT_EQ(layout.GetSize(3), (GridPoint{2, 3}));
  EXPECT_EQ(layout.GetState(3), 5);
  EXPECT_EQ(layout.GetStateAt(11, 14), 5);
  EXPECT_EQ(layout.GetPlacement(3), record);
  EXPECT_EQ(layout.GetPosition(42), (GridPoint{-1, -1}));
  EXPECT_EQ(layout.GetSize(42), (GridPoint{-1, -1}));
  EXPECT_EQ(layout.GetState(42), 0);
  EXPECT_EQ(layout.GetPlacement(42), nullptr);
  EXPECT_EQ(layout.GetStateAt(12, 12), 0) << "empty";
  EXPECT_EQ(layout.GetStateAt(1, 12), 0) << "border";
  (*layout.cellGrid)(20, 30) = 42;
  EXPECT_EQ(layout.GetStateAt(20, 30), 0) << "an id without a record";
  // Records 4 and 5 share the kind, but 5 is not pending and is left out.
  const auto kind11 = layout.GetFlaggedKind11Records();
  ASSERT_EQ(kind11.size(), 1u);
  EXPECT_EQ(kind11[0], flagged);
  EXPECT_EQ(layout.FindEntity(3), nullptr);
  // The map is local to this test while the layout outlives it, so the pointer is cleared before
  // the map is destroyed.
  layout.placements = nullptr;
}

TEST_F(BaseLayoutGridTest, MapIndicesOutsideTheTablesGiveNoId) {
  const struct {
    int32_t index, troop, building;
  } cases[] = {{0, 21, 1}, {14, 35, 15}, {15, 0, 16}, {16, 0, 0}, {-1, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(MapIndexTables::TroopIdAt(c.index), c.troop) << c.index;
    EXPECT_EQ(MapIndexTables::BuildingTypeIdAt(c.index), c.building) << c.index;
  }
}

}  // namespace
}  // namespace game
