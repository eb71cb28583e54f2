// Placements added, moved and removed on a laid-out base: the cell grid, the
// half-cell grid, the footprint counts, the records and the wall registry
// change together.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/base/Building.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/units/Wall.h"
#include "game/battle/units/WallGrid.h"
#include "game/base/presentation/GridOverlay.h"
#include "game/models/SceneRefs.h"
#include "game/models/BaseLayout.h"
#include "testing/RuntimeFixture.h"
#include "game/core/ClientSession.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {
namespace {

// Drives a laid-out base through adding, moving and removing buildings and checks after each step
// that its views agree. A building is made with a record and a cell, and AddPlacement then gives
// it an id and writes it into the placements, the cell grid, the navigation grid and the footprint
// counts, which feed the overlay. Moves and removals find the placement by the id in the
// building's record, so a building that was not added is refused. Walls additionally hold a cell
// in the wall registry. The state is shared and global, so it is reset before and after each test.
class BaseLayoutPlacementTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Reset();
    WallGrid::Instance().SetSize(BaseLayout::GridRows, BaseLayout::GridColumns);
    BaseLayout& layout = BaseLayout::Instance();
    // Open ground has to read as walkable from the start, because the tests compare cleared places
    // with that value.
    layout.navGrid->Fill(BaseLayout::NavWalkable);
    // The layout works on the loader's own map and does not own it, so additions show up in the
    // player's placements.
    layout.placements = &PlayerDataLoader::Instance().ownPlacements;
    // The tests name ids directly: the first building added gets 10 and the second 11.
    PlayerDataLoader::Instance().nextOwnPlacementId = 10;
    engine::GameObject* overlayObject = engine::GameObject::Create("Overlay");
    SceneRefs::gridOverlay = overlayObject->AddComponent<GridOverlay>();
  }
  void TearDown() override {
    Reset();
    RuntimeTest::TearDown();
  }
  static void Reset() {
    ClientSession::Restart();
    ResetBattleState();
  }

  // A building standing at the cell, not yet placed on the layout.
  static Building* Make(BuildingKind kind, GridPoint cell, GridPoint size, bool wall = false) {
    // The building has its record and cell but no id from the layout yet; that comes with
    // AddPlacement. Until then nothing is written to the grids.
    engine::GameObject* object = engine::GameObject::Create("Building");
    Building* building = object->AddComponent<Building>();
    if (wall) object->AddComponent<Wall>();
    auto record = std::make_shared<MapObjectData>();
    record->kind = kind;
    record->footprint = size;
    record->state = Building::kStateIdle;
    record->level = 1;
    building->AttachRecord(record);
    building->SetCell(cell.x, cell.y);
    return building;
  }
  static Building* MakeWall(GridPoint cell) { return Make(BuildingKind::Wall, cell, {1, 1}, true); }
  static Wall* WallOn(Building* building) { return building->gameObject()->GetComponent<Wall>(); }
  static BaseLayout& Layout() { return BaseLayout::Instance(); }
  static int Cell(int32_t x, int32_t y) { return Layout().GetCell(x, y); }
  static int Count(int32_t x, int32_t y) { return Layout().footprintCounts(x, y); }
  static int Nav(int32_t x, int32_t y) { return (*Layout().navGrid)(x, y); }
  static bool OverlayShows(int32_t x, int32_t y) {
    const auto& cells = SceneRefs::gridOverlay->Cells;
    // Before the first update the overlay has no cells at all, which reads here as not shown.
    return cells.has_value() && cells->at(static_cast<size_t>(x)).at(static_cast<size_t>(y));
  }
};

TEST_F(BaseLayoutPlacementTest, AddingWritesTheThreeGridsUnderTheNextIdAndRemovingClearsThem) {
  BaseLayout& layout = Layout();
  Building* building = Make(BuildingKind::Resource, {10, 10}, {3, 3});
  auto record = layout.AddPlacement(building);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->id, 10);
  EXPECT_EQ(PlayerDataLoader::Instance().nextOwnPlacementId, 11);
  EXPECT_EQ(layout.GetPlacement(10), record);
  EXPECT_EQ(Cell(12, 12), 10);
  // Cell 10 begins at half-cell 20, the walkable ring, so 21 is the first blocked one.
  EXPECT_EQ(Nav(21, 21), BaseLayout::NavBlocked);
  EXPECT_EQ(Count(9, 9), 1);
  EXPECT_TRUE(OverlayShows(9, 9)) << "the overlay gets the counts";
  EXPECT_FALSE(OverlayShows(14, 14));

  // A refresh adds a mark without taking the old one away, so the count rises from 1 to 2. The
  // unmark below brings it back to 1; otherwise the removal would leave 1 behind, not 0.
  layout.RefreshFootprint(building);
  EXPECT_EQ(Count(9, 9), 2) << "marked again";
  layout.RefreshFootprint(nullptr);
  layout.UnmarkFootprint(*record);

  EXPECT_TRUE(layout.RemovePlacement(building));
  EXPECT_EQ(Cell(12, 12), BaseLayout::EmptyCellValue);
  EXPECT_EQ(Nav(21, 21), BaseLayout::NavWalkable);
  EXPECT_EQ(Count(9, 9), 0);
  EXPECT_FALSE(OverlayShows(9, 9));
  EXPECT_EQ(layout.GetPlacement(10), nullptr);
  // The building still carries its old record, but the id in it no longer leads to a placement.
  EXPECT_FALSE(layout.RemovePlacement(building)) << "no placement any more";
  EXPECT_FALSE(layout.RemovePlacement(nullptr));
}

TEST_F(BaseLayoutPlacementTest, RefusedAdditionsChangeNothing) {
  BaseLayout& layout = Layout();
  // Columns 46 to 48 would be needed, and 48 is not playable.
  Building* outside = Make(BuildingKind::Resource, {46, 10}, {3, 3});
  auto record = layout.AddPlacement(outside);
  ASSERT_NE(record, nullptr);
  // A refused addition still returns a record, with the outside value as its id, so testing the
  // pointer for null does not tell success from refusal. No id is used up.
  EXPECT_EQ(record->id, BaseLayout::OutsideCellValue);
  EXPECT_EQ(PlayerDataLoader::Instance().nextOwnPlacementId, 10);
  EXPECT_TRUE(layout.placements->empty());
  // Even the cells of the footprint that are playable stay empty; nothing is written halfway.
  EXPECT_EQ(Cell(47, 11), BaseLayout::EmptyCellValue);
  EXPECT_FALSE(SceneRefs::gridOverlay->Cells.has_value());

  EXPECT_EQ(layout.AddPlacement(nullptr), nullptr);

  // A building without a record gets an empty one (no size, at (0, 0): refused).
  engine::GameObject* object = engine::GameObject::Create("Bare");
  Building* bare = object->AddComponent<Building>();
  auto bareRecord = layout.AddPlacement(bare);
  ASSERT_NE(bareRecord, nullptr);
  EXPECT_EQ(bare->record(), bareRecord);
  EXPECT_EQ(bareRecord->id, BaseLayout::OutsideCellValue);

  // With no base laid out there is nowhere to add.
  layout.placements = nullptr;
  // Here the result is null, unlike the refusal for a bad position, which returns a record.
  EXPECT_EQ(layout.AddPlacement(Make(BuildingKind::Resource, {10, 10}, {2, 2})), nullptr);
  EXPECT_EQ(Cell(10, 10), BaseLayout::EmptyCellValue);
}

TEST_F(BaseLayoutPlacementTest, MovingWritesTheNewPlaceUnlessNothingChanges) {
  BaseLayout& layout = Layout();
  Building* building = Make(BuildingKind::Resource, {10, 10}, {2, 2});
  layout.AddPlacement(building);
  // The grid's change counter shows that a move to the same place writes nothing, which comparing
  // cell values could not tell from a rewrite.
  const uint64_t changes = layout.cellGrid->changes();
  EXPECT_FALSE(layout.MoveBuilding(building, 10, 10, 2, 2)) << "same cell and size";
  EXPECT_EQ(layout.cellGrid->changes(), changes) << "nothing written";

  EXPECT_TRUE(layout.MoveBuilding(building, 20, 30, 2, 2));
  EXPECT_EQ(Cell(10, 10), BaseLayout::EmptyCellValue);
  EXPECT_EQ(Count(10, 10), 0);
  // The far corners are checked: the 2 x 2 at (20, 30) ends at (21, 31), and its grown footprint
  // at (22, 32).
  EXPECT_EQ(Cell(21, 31), 10);
  EXPECT_EQ(Count(22, 32), 1);
  EXPECT_EQ(Nav(41, 61), BaseLayout::NavBlocked);
  EXPECT_EQ(layout.GetPosition(10), (GridPoint{20, 30}));

  EXPECT_FALSE(layout.MoveBuilding(nullptr, 5, 5, 2, 2));
  EXPECT_FALSE(layout.MoveBuilding(Make(BuildingKind::Resource, {5, 5}, {2, 2}), 5, 5, 2, 2)) << "not placed";
  // A record that reports -1 is no placement.
  auto broken = std::make_shared<MapObjectData>();
  broken->id = 40;
  broken->cell = {-1, 5};
  broken->footprint = {1, 1};
  layout.placements->insert_or_assign(40, broken);
  Building* holder = Make(BuildingKind::Resource, {5, 5}, {1, 1});
  // The holder's own record is in order; its id leads to the broken one stored under 40, whose x
  // of -1 reads as no position. Move, removal and group move all refuse it.
  holder->record()->id = 40;
  EXPECT_FALSE(layout.MoveBuilding(holder, 6, 6, 1, 1));
  EXPECT_FALSE(layout.RemovePlacement(holder));
  EXPECT_FALSE(layout.MoveGroup({holder}));
}

TEST_F(BaseLayoutPlacementTest, EqualBuildingsSwapThroughAGroupMove) {
  BaseLayout& layout = Layout();
  Building* a = Make(BuildingKind::Resource, {10, 10}, {2, 2});
  Building* b = Make(BuildingKind::Resource, {12, 10}, {2, 2});
  layout.AddPlacement(a);
  layout.AddPlacement(b);
  // A group move takes its targets from the buildings' current cells, while the layout still holds
  // the old ones.
  a->SetCell(12, 10);
  b->SetCell(10, 10);
  // Each building's new place is the other's old one, so all old places must be cleared before a
  // new one is written. Done one by one, clearing 12 to 13 for b would erase the ids just written
  // for a.
  ASSERT_TRUE(layout.MoveGroup({a, b}));
  for (int32_t y = 10; y < 12; ++y) {
    EXPECT_EQ(Cell(10, y), 11);
    EXPECT_EQ(Cell(11, y), 11);
    EXPECT_EQ(Cell(12, y), 10);
    EXPECT_EQ(Cell(13, y), 10);
  }
  EXPECT_EQ(layout.GetPosition(10), (GridPoint{12, 10}));
  EXPECT_EQ(layout.GetPosition(11), (GridPoint{10, 10}));
  // The grown footprints span columns 9 to 12 and 11 to 14, so they overlap at 11 and 12.
  EXPECT_EQ(Count(11, 11), 2) << "both grown footprints, each once";
  EXPECT_EQ(Nav(21, 21), BaseLayout::NavBlocked);

  EXPECT_FALSE(layout.MoveGroup({a, nullptr}));
}

TEST_F(BaseLayoutPlacementTest, WallsFollowTheirPlacementsInTheRegistry) {
  BaseLayout& layout = Layout();
  WallGrid& walls = WallGrid::Instance();
  Building* first = MakeWall({20, 20});
  // Registered once already (as a laid-out base registers its walls).
  BaseLayout::RegisterWall(*first, *first->record());
  layout.AddPlacement(first);
  EXPECT_EQ(walls.wallCount(), 1u) << "registered once";
  Building* second = MakeWall({21, 20});
  layout.AddPlacement(second);
  ASSERT_EQ(walls.wallCount(), 2u);
  // A wall fills its half-cells right to the edge, so already the first one, 40, has the wall
  // value.
  EXPECT_EQ(Nav(40, 40), BaseLayout::NavWall);

  // Two walls swap cells in a group: both hold their new cells.
  first->SetCell(21, 20);
  second->SetCell(20, 20);
  // The registry has the same ordering need as the grids: freeing a wall's old cell after the
  // other has claimed it would lose that claim.
  ASSERT_TRUE(layout.MoveGroup({first, second}));
  EXPECT_TRUE(WallOn(first)->onGrid);
  EXPECT_TRUE(WallOn(second)->onGrid);
  EXPECT_EQ(WallOn(first)->cellX, 21);
  EXPECT_EQ(WallOn(second)->cellX, 20);
  EXPECT_EQ(walls.CellAt(20, 20), WallGrid::kClaimed);
  EXPECT_EQ(walls.CellAt(21, 20), WallGrid::kClaimed);

  EXPECT_TRUE(layout.MoveBuilding(first, 30, 30, 1, 1));
  EXPECT_EQ(WallOn(first)->cellX, 30);
  EXPECT_EQ(walls.CellAt(30, 30), WallGrid::kClaimed);

  EXPECT_TRUE(layout.RemovePlacement(first));
  EXPECT_FALSE(walls.Contains(WallOn(first))) << "unregistered on removal";
  // The removed wall's cell is marked as freed and the registry as dirty, while the second wall
  // stays registered.
  EXPECT_EQ(walls.CellAt(30, 30), WallGrid::kFreed);
  EXPECT_TRUE(walls.IsDirty());
  EXPECT_EQ(walls.wallCount(), 1u);
}

}  // namespace
}  // namespace game
