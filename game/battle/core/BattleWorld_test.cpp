/*
 * Exercises the battle world through its public operations and reads the results back from its
 * grids, lists and timer. Entities are spawned by the fixture's helpers; map cases call MakeMap
 * first, then place, move or remove footprints and compare occupancy cells with the navigation
 * cells at twice their coordinates. Cases on lists either register through the world or push
 * entries straight into a list, which picks the list under test without the filing rules. Time
 * moves by Step, and Tick then lets the world act on it.
 */
#include "game/battle/core/BattleWorld.h"

#include <gtest/gtest.h>

#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/PathFinder.h"
#include "game/battle/units/Wall.h"
#include "game/battle/units/WallGrid.h"

namespace game {
namespace {

// A bare registration that a test can push into whichever sensor list it needs, bypassing the
// sorting by category and layer that RegisterTarget and RegisterSeeker do.
class PlainSensor : public TargetSensor {
 public:
  explicit PlainSensor(CombatEntity* owner, Fixed range = F(1.0)) : TargetSensor(owner, range) {}
};

class BattleWorldTest : public BattleTest {
 protected:
  // The category is set in the callback handed to Spawn. Despite the name, passing 3 gives a unit.
  CombatEntity* Building(const std::string& name, int32_t category = kCategoryBuilding) {
    return Spawn<CombatEntity>(name, [category](CombatEntity& e) { e.category = category; });
  }
  Wall* MakeWall(const std::string& name) { return Spawn<Wall>(name); }
  BattleWorld& world() { return BattleWorld::Instance(); }
  // Nav1 and Nav2 take navigation coordinates, Cell takes occupancy coordinates: cell (2, 2)
  // covers navigation cells 4 to 5 on both axes. All three dereference the grid, so MakeMap must
  // come first.
  uint8_t Nav1(int x, int y) { return (*world().GetNavigationGrid1())(x, y); }
  uint8_t Nav2(int x, int y) { return (*world().GetNavigationGrid2())(x, y); }
  int32_t Cell(int x, int y) { return (*world().GetGrid())(x, y); }
};

TEST_F(BattleWorldTest, PlacingABuildingBlocksItsInsideAndLeavesItsRingWalkable) {
  MakeMap(40, 40);
  CombatEntity* b = Building("b");
  world().PlaceFootprint(b, 7, 4, 5, 3, 2);
  EXPECT_EQ(b->GetId(), 7);
  // The whole map is compared, not just the footprint, so a stray write outside it would show too.
  for (int x = 0; x < 40; ++x) {
    for (int y = 0; y < 40; ++y) {
      const bool inside = x >= 4 && x < 7 && y >= 5 && y < 7;
      ASSERT_EQ(Cell(x, y), inside ? 7 : 0) << x << "," << y;
    }
  }
  for (int x = 0; x < 80; ++x) {
    for (int y = 0; y < 80; ++y) {
      uint8_t want = 10;
      // Origin (4, 5) and size 3 by 2 double to x 8 to 13 and y 10 to 13. The outermost cells stay
      // walkable at 10, which leaves x 9 to 12 and y 11 to 12 blocked with 0.
      if (x >= 8 && x < 14 && y >= 10 && y < 14) {
        const bool ring = x == 8 || x == 13 || y == 10 || y == 13;
        want = ring ? 10 : 0;
      }
      ASSERT_EQ(Nav1(x, y), want) << x << "," << y;
      ASSERT_EQ(Nav2(x, y), want) << x << "," << y;
    }
  }
  EXPECT_EQ(world().EntityAtCell(6, 6), b);
  // Column 7 is 4 + 3, the first one past the footprint.
  EXPECT_EQ(world().EntityAtCell(7, 6), nullptr);
  // Navigation cell (13, 13) halves to (6, 6), the footprint's last cell.
  EXPECT_EQ(world().EntityAtNavCell(13, 13), b);
  EXPECT_EQ(world().EntityAtNavCell(-1, 0), nullptr);
  EXPECT_EQ(world().EntityAtCell(40, 0), nullptr);
  EXPECT_EQ(world().EntityById(7), b);
  ASSERT_TRUE(world().GetFootprintOrigin(b).has_value());
  EXPECT_EQ(*world().GetFootprintOrigin(b), GridCell(4, 5));

  // The same id again, or a footprint past the grid: nothing changes.
  CombatEntity* other = Building("other");
  // Id 7 is taken; next, 39 + 2 = 41 runs past the 40 cells; last, the origin is negative.
  world().PlaceFootprint(other, 7, 20, 20, 2, 2);
  world().PlaceFootprint(other, 8, 39, 39, 2, 2);
  world().PlaceFootprint(other, 9, -1, 3, 2, 2);
  EXPECT_EQ(world().GetPlacements().size(), 1u);
  EXPECT_EQ(Cell(20, 20), 0);
  EXPECT_EQ(Cell(39, 39), 0);
  // The id is handed over only once a placement is accepted, so a refused entity keeps its 0.
  EXPECT_EQ(other->GetId(), 0);
}

TEST_F(BattleWorldTest, WallsMarkOnlyTheFirstNavigationGridAndJoinTheWallGrid) {
  MakeMap(10, 10);
  Wall* w = MakeWall("w");
  EXPECT_EQ(w->GetCategory(), 6);
  // A 1 by 1 footprint covers four navigation cells, all of them ring. The rule for other entities
  // would leave them all walkable, so it is the wall rule that marks them here.
  world().PlaceFootprint(w, 3, 2, 2, 1, 1);
  for (int x = 4; x < 6; ++x) {
    for (int y = 4; y < 6; ++y) {
      EXPECT_EQ(Nav1(x, y), PathFinder::WallCell);
      EXPECT_EQ(Nav2(x, y), PathFinder::OpenGroundCell);
    }
  }
  EXPECT_TRUE(WallGrid::Instance().Contains(w));
  // Read before any tick has refreshed the wall grid, so the cell still shows the state that
  // placing gave it.
  EXPECT_EQ(WallGrid::Instance().CellAt(2, 2), WallGrid::kClaimed);

  world().OpenTargetCells(w);
  EXPECT_EQ(Nav1(4, 4), PathFinder::OpenedWallCell);
  EXPECT_EQ(Nav1(5, 5), PathFinder::OpenedWallCell);

  // The cells are opened-wall cells by now; removal must bring them back to open ground just as it
  // would unopened ones.
  world().RemoveFootprint(w);
  EXPECT_FALSE(WallGrid::Instance().Contains(w));
  EXPECT_EQ(WallGrid::Instance().CellAt(2, 2), WallGrid::kFreed);
  EXPECT_EQ(Cell(2, 2), 0);
  for (int x = 4; x < 6; ++x) {
    for (int y = 4; y < 6; ++y) {
      EXPECT_EQ(Nav1(x, y), PathFinder::OpenGroundCell);
      EXPECT_EQ(Nav2(x, y), PathFinder::OpenGroundCell);
    }
  }
}

TEST_F(BattleWorldTest, RemovingAndMovingFootprintsFreeTheirCells) {
  MakeMap(20, 20);
  CombatEntity* b = Building("b");
  world().PlaceFootprint(b, 5, 2, 2, 2, 2);
  world().RemoveFootprint(b);
  EXPECT_TRUE(world().GetPlacements().empty());
  // The footprint covered navigation cells 4 to 7, with 5 and 6 blocked inside; the loop takes in
  // both ring and inside.
  for (int x = 4; x < 8; ++x) {
    for (int y = 4; y < 8; ++y) {
      EXPECT_EQ(Nav1(x, y), 10);  // walkable, not blocked
      EXPECT_EQ(Nav2(x, y), 10);
    }
  }

  CombatEntity* m = Building("m");
  world().PlaceFootprint(m, 6, 2, 2, 2, 2);
  // The inside moves from navigation cells 5 to 6 to cells 21 to 22 on both axes.
  world().MoveFootprint(m, 10, 10);
  EXPECT_EQ(Cell(2, 2), 0);
  EXPECT_EQ(Cell(11, 11), 6);
  EXPECT_EQ(Nav1(5, 5), 10);   // old inside freed in grid 1
  EXPECT_EQ(Nav2(5, 5), 0);    // grid 2 keeps its codes
  EXPECT_EQ(Nav1(21, 21), 0);  // new inside blocked in grid 1 only
  EXPECT_EQ(Nav2(21, 21), 10);
  EXPECT_EQ(*world().GetFootprintOrigin(m), GridCell(10, 10));
  // A move past the grid's edge is refused whole.
  world().MoveFootprint(m, 19, 19);
  // 19 + 2 = 21 exceeds the 20 cells. The refusal has to come before the old cells are freed, or
  // the entity would lose its place without gaining another.
  EXPECT_EQ(Cell(11, 11), 6);
  EXPECT_EQ(*world().GetFootprintOrigin(m), GridCell(10, 10));
}

// An entity of the last battle that goes after the next battle placed
// another entity under its id leaves that placement alone.
TEST_F(BattleWorldTest, RemovingAFootprintLeavesAnotherLiveEntitysPlacementOfTheId) {
  MakeMap(20, 20);
  CombatEntity* old = Building("old");
  old->SetId(5);
  CombatEntity* placed = Building("placed");
  placed->SetId(5);
  world().PlaceFootprint(placed, 5, 2, 2, 2, 2);
  // Both entities carry id 5, so a lookup by id alone would find the other one's placement; the
  // entity has to be compared as well.
  world().RemoveFootprint(old);
  ASSERT_EQ(world().GetPlacements().size(), 1u);
  EXPECT_EQ(Cell(2, 2), 5);
  world().RemoveFootprint(placed);
  EXPECT_TRUE(world().GetPlacements().empty());
  EXPECT_EQ(Cell(2, 2), 0);
}

TEST_F(BattleWorldTest, BorderAndFreeSpots) {
  MakeMap(40, 40);
  // With a border of 2, cells 2 to 37 are usable: 2 + 36 = 38 just fits, while 2 + 37 = 39 does
  // not.
  EXPECT_FALSE(world().IsOutsideBorder(2, 2, 36, 36));
  EXPECT_TRUE(world().IsOutsideBorder(1, 2, 36, 36));
  EXPECT_TRUE(world().IsOutsideBorder(2, 2, 37, 36));
  // A negative size counts as outside, though 2 - 1 = 1 would pass a check of the far edge alone.
  EXPECT_TRUE(world().IsOutsideBorder(2, 2, -1, 3));

  CombatEntity* b = Building("b");
  world().PlaceFootprint(b, 9, 10, 10, 4, 4);
  // A free start is returned itself.
  EXPECT_EQ(*world().FindFreeSpot(20, 20, 2, 2), GridCell(20, 20));
  // Overlapping only the entity's own cells counts as free.
  EXPECT_EQ(*world().FindFreeSpot(11, 11, 2, 2, b), GridCell(11, 11));
  // Without it the spiral steps by half the footprint along legs of 1, 1,
  // 2, 2, 3, ... in the directions +x, +y, -x, -y; the first free spot on it
  // is (14, 9), tested first on the tenth leg.
  EXPECT_EQ(*world().FindFreeSpot(11, 11, 2, 2), GridCell(14, 9));
  // No cell holds -1, so the cells with id 9 count as taken.
  EXPECT_FALSE(world().IsFootprintFree(11, 11, 2, 2, -1));
  ResetBattle();  // a new battle's world has no grid yet
  EXPECT_FALSE(world().FindFreeSpot(1, 1, 1, 1).has_value());
}

TEST_F(BattleWorldTest, StealthPassRunsOnBattleTimeOnlyWhileHiddenTargetsExist) {
  MakeMap(10, 10);
  CombatEntity* hidden = Building("hidden", 3);
  world().Tick();
  EXPECT_EQ(world().periodicTimer.Raw(), 0);

  // No detector is registered, so nothing reveals the entity again after a pass hides it.
  world().GetHiddenTargets().push_back(std::make_shared<PlainSensor>(hidden));
  // Frames of raw 256 (0.125 s): the pass runs when raw 675 has gathered,
  // that is on the third tick.
  Step(0.125f);
  world().Tick();
  EXPECT_EQ(world().periodicTimer.Raw(), 256);
  EXPECT_TRUE(hidden->IsTargetable());
  Step(0.125f);
  world().Tick();
  Step(0.125f);
  world().Tick();
  // The gathered time runs 256, 512, 768; the third value reaches 675 and the timer restarts at 0,
  // without carrying over the 93 left.
  EXPECT_EQ(world().periodicTimer.Raw(), 0);
  EXPECT_FALSE(hidden->IsTargetable());

  // While stopped, neither the timer nor the entities advance.
  world().stopped = true;
  Step(0.125f);
  world().Tick();
  // The timer stood at 0 already, so a tick that still gathered time would show 256 here.
  EXPECT_EQ(world().periodicTimer.Raw(), 0);

  world().stopped = false;
  // With the list empty again the timer must stay at 0 even though the world runs.
  world().GetHiddenTargets().clear();
  Step(0.125f);
  world().Tick();
  EXPECT_EQ(world().periodicTimer.Raw(), 0);
}

TEST_F(BattleWorldTest, ClearLeavesTheSeekerListsOfUnits) {
  MakeMap(10, 10);
  CombatEntity* e = Building("e", 3);
  // One entry goes into each of the eleven sensor lists; the records, engaged entry and claim
  // below fill lists 8, 9, 10 and 16.
  for (auto* list : {&world().GetCategory2Sensors(), &world().GetSide2Targets(), &world().GetSide3Targets(),
                     &world().GetWithdrawnTargets(), &world().GetSide2Sensors(), &world().GetSide3Sensors(),
                     &world().GetFlagged(), &world().GetCategory7Sensors(), &world().GetHiddenTargets(),
                     &world().GetHiddenSeekers(), &world().GetFirstInRangeSensors()}) {
    list->push_back(std::make_shared<PlainSensor>(e));
  }
  world().GetCategory1Records().push_back(std::make_shared<EntityRecord>(e));
  world().GetCategory6Records().push_back(std::make_shared<EntityRecord>(e));
  world().AddEngaged(world().GetCategory1Records()[0]);
  // The same registration a second time is dropped, as is the second claim below.
  world().AddEngaged(world().GetCategory1Records()[0]);
  EXPECT_EQ(world().GetEngaged().size(), 1u);
  world().Claim(e);
  world().Claim(e);
  EXPECT_EQ(world().GetClaimed().size(), 1u);
  world().PlaceFootprint(e, 1, 1, 1, 1, 1);

  world().Clear();
  EXPECT_EQ(world().GetGrid(), nullptr);
  EXPECT_EQ(world().GetNavigationGrid1(), nullptr);
  EXPECT_TRUE(world().GetPlacements().empty());
  // The entries of lists 6 and 7 outlast the clear, because those seekers take themselves out when
  // destroyed.
  EXPECT_EQ(world().GetSide2Sensors().size(), 1u);
  EXPECT_EQ(world().GetSide3Sensors().size(), 1u);
  EXPECT_TRUE(world().GetCategory2Sensors().empty());
  EXPECT_TRUE(world().GetSide2Targets().empty());
  EXPECT_TRUE(world().GetFlagged().empty());
  EXPECT_TRUE(world().GetFirstInRangeSensors().empty());
  EXPECT_TRUE(world().GetCategory6Records().empty());
  EXPECT_TRUE(world().GetEngaged().empty());
  EXPECT_FALSE(world().IsClaimed(e));
}

TEST_F(BattleWorldTest, RecordsAreFiledByCategory) {
  CombatEntity* building = Building("b", 1);
  Wall* wall = MakeWall("w");
  CombatEntity* unit = Building("u", 3);
  auto rb = world().RegisterRecord(building);
  auto rw = world().RegisterRecord(wall);
  // A unit still gets a record back, but it is filed in neither list.
  auto ru = world().RegisterRecord(unit);
  EXPECT_EQ(rb->code, 5);
  EXPECT_EQ(rw->code, 6);
  EXPECT_EQ(world().GetCategory1Records().size(), 1u);
  EXPECT_EQ(world().GetCategory6Records().size(), 1u);
  world().AddEngaged(rb);
  // This must take the record out of the engaged list as well as the building list, or list 10
  // would keep an entry for a record no longer registered.
  world().UnregisterRecord(rb);
  world().UnregisterRecord(ru);  // never listed: ignored
  world().UnregisterRecord(nullptr);
  EXPECT_TRUE(world().GetCategory1Records().empty());
  EXPECT_TRUE(world().GetEngaged().empty());
  // None of the three was placed, so ids are still 0 and the category alone tells them apart.
  EXPECT_EQ(world().FindCombatEntity(kCategoryUnit, 0), unit);
  unit->SetId(12);
  EXPECT_EQ(world().FindCombatEntity(kCategoryUnit, 12), unit);
  EXPECT_EQ(world().FindCombatEntity(kCategoryBuilding, 12), nullptr);
}

TEST_F(BattleWorldTest, RecordOfGivesTheFirstRecordOfTheWallListThenOfTheBuildingList) {
  Wall* wall = MakeWall("w");
  CombatEntity* building = Building("b");
  // The wall twice in list 9 and once in list 8.
  auto first = std::make_shared<EntityRecord>(wall);
  first->code = WorldRegistration::kCodeWall;
  world().GetCategory6Records().push_back(first);
  auto second = world().RegisterRecord(wall);
  auto inBuildings = std::make_shared<EntityRecord>(wall);
  world().GetCategory1Records().push_back(inBuildings);
  // Three records fit the wall; list 9 goes before list 8, and within list 9 the earlier entry
  // wins.
  EXPECT_EQ(world().RecordOf(wall), first.get());
  EXPECT_EQ(world().RecordOf(building), nullptr);
  EXPECT_EQ(world().RecordOf(nullptr), nullptr);
  // Each change of the lists shows at once.
  auto own = world().RegisterRecord(building);
  // RecordOf answers from an index built for noted list versions. The lookups above have already
  // built it, so a change that failed to renew the version would give the old answer here.
  EXPECT_EQ(world().RecordOf(building), own.get());
  world().UnregisterRecord(first);
  EXPECT_EQ(world().RecordOf(wall), second.get());
  world().UnregisterRecord(second);
  EXPECT_EQ(world().RecordOf(wall), inBuildings.get());
  // Clearing the list directly, without UnregisterRecord, has to count as a change too; otherwise
  // the index would still point at dropped records.
  world().GetCategory1Records().clear();
  EXPECT_EQ(world().RecordOf(wall), nullptr);
  EXPECT_EQ(world().RecordOf(building), nullptr);
}

TEST_F(BattleWorldTest, TickStepsEntitiesThenRebuildsWallsThenUpdatesEffects) {
  MakeMap(10, 10);
  Wall* a = MakeWall("a");
  Wall* b = MakeWall("b");
  Wall* c = MakeWall("c");
  // The walls form an L: a at (3, 3), b to its right at (4, 3), c at (4, 4). The shape bits are 1
  // for x - 1, 2 for x + 1, 4 for y - 1 and 8 for y + 1, so b gets 1 | 8 = 9.
  world().PlaceFootprint(a, 1, 3, 3, 1, 1);
  world().PlaceFootprint(b, 2, 4, 3, 1, 1);
  world().PlaceFootprint(c, 3, 4, 4, 1, 1);
  int effects = 0;
  world().SetEffectsUpdate([&] { ++effects; });
  BattleEntity::simulationRunning = true;
  world().Tick();
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(a->GetShapeCode(), Wall::ShapeCodeOf(2));      // neighbour at x + 1
  EXPECT_EQ(b->GetShapeCode(), Wall::ShapeCodeOf(1 | 8));  // x - 1 and y + 1
  EXPECT_EQ(c->GetShapeCode(), Wall::ShapeCodeOf(4));
  // The tick's refresh of the wall grid turns the claimed cell into a settled one.
  EXPECT_EQ(WallGrid::Instance().CellAt(3, 3), WallGrid::kSettled);
  EXPECT_TRUE(a->IsStarted());
}

}  // namespace
}  // namespace game
