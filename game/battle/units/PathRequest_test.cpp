#include "game/battle/units/PathRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/media/LineRenderer.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/TestBattleHost_test.h"
#include "game/battle/units/PathLineRenderer.h"
#include "game/battle/units/PathRequestManager.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using NavGrid = Grid2D<uint8_t>;

class PathRequestTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    engine::RuntimeTest::SetUp();
    ResetBattleState();
    PathRequest::showPathLines = false;
  }
  void TearDown() override {
    PathRequest::showPathLines = false;
    ResetBattleState();
    engine::RuntimeTest::TearDown();
  }

  PathRequestManager& manager() { return PathRequestManager::Instance(); }
  // The cells of a request from start to goal (none when refused), the
  // request removed again.
  std::vector<NavPoint> RouteOnce(NavPoint start, NavPoint goal, const NavGrid* grid) {
    const int32_t id = manager().CreateRequest(start.x, start.y, goal.x, goal.y, false, grid, nullptr);
    if (id == -1) return {};
    std::vector<NavPoint> path = manager().GetRequest(id)->GetPath();
    manager().RemoveRequest(id);
    return path;
  }

  TestBattleHost host_;

  // Open ground with a wall line across column 3 (one gap of opened wall
  // at row 7 when asked for).
  static NavGrid WallLine(uint8_t gap = PathFinder::WallCell) {
    NavGrid grid(8, 8, PathFinder::OpenGroundCell);
    for (int32_t y = 0; y < 8; ++y) grid(3, y) = PathFinder::WallCell;
    grid(3, 7) = gap;
    return grid;
  }
};

TEST_F(PathRequestTest, IdsAreGivenInOrderAndOnlyToRoutesFound) {
  NavGrid grid(8, 8, PathFinder::OpenGroundCell);
  grid(6, 6) = PathFinder::BlockedCell;
  for (int32_t x = 0; x < 3; ++x) {
    for (int32_t y = 5; y < 8; ++y) grid(x, y) = (x == 1 && y == 6) ? 10 : 0;  // (1, 6) walled in
  }
  EXPECT_EQ(manager().CreateRequest(0, 0, 7, 0, false, &grid, nullptr), 0);
  EXPECT_EQ(manager().CreateRequest(7, 0, 0, 0, true, &grid, nullptr), 1);

  struct Refused {
    const char* name;
    int32_t sx, sy, gx, gy;
    const NavGrid* grid;
  };
  NavGrid odd(6, 6, PathFinder::OpenGroundCell);
  const Refused refused[] = {
      {"impassable goal", 0, 0, 6, 6, &grid}, {"impassable start", 6, 6, 0, 0, &grid},
      {"goal outside", 0, 0, 8, 0, &grid},    {"start outside", -1, 0, 0, 0, &grid},
      {"no route", 0, 0, 1, 6, &grid},        {"no grid", 0, 0, 1, 1, nullptr},
      {"grid side not a power of two", 0, 0, 1, 1, &odd},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(manager().CreateRequest(r.sx, r.sy, r.gx, r.gy, false, r.grid, nullptr), -1) << r.name;
  }
  EXPECT_EQ(manager().GetNextId(), 2);
  EXPECT_EQ(manager().Count(), 2);

  const PathRequest* first = manager().GetRequest(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetPath().front(), NavPoint(0, 0));  // start first
  EXPECT_EQ(first->GetPath().back(), NavPoint(7, 0));
  EXPECT_EQ(first->GetPath().size(), 8u);
  EXPECT_EQ(first->GetStatus(), PathRequest::kStatusFree);

  manager().RemoveRequest(0);
  manager().RemoveRequest(42);
  EXPECT_EQ(manager().GetRequest(0), nullptr);
  EXPECT_NE(manager().GetRequest(1), nullptr);
  // Ids are never reused.
  EXPECT_EQ(manager().CreateRequest(0, 0, 2, 2, false, &grid, nullptr), 2);
  EXPECT_EQ(manager().TakeNextId(), 3);
  manager().SetNextId(10);
  EXPECT_EQ(manager().AddRequest(std::make_unique<PathRequest>(0, 0, 0, 0, &grid)), 10);
  EXPECT_EQ(manager().GetNextId(), 11);
}

// A request on a grid unchanged since an earlier one takes that route
// without searching; a changed cell or a copy of the grid searches afresh
// and sees the cells as they are.
TEST_F(PathRequestTest, RoutesAreKeptWhileTheGridStaysTheSame) {
  NavGrid grid(8, 8, PathFinder::OpenGroundCell);
  auto route = [&](const NavGrid* g) {
    const int32_t id = manager().CreateRequest(0, 3, 7, 3, false, g, nullptr);
    if (id == -1) return std::vector<NavPoint>{};
    const std::vector<NavPoint> path = manager().GetRequest(id)->GetPath();
    manager().RemoveRequest(id);
    return path;
  };
  const std::vector<NavPoint> straight = route(&grid);
  ASSERT_EQ(straight.size(), 8u);
  int64_t searches = manager().GetSearchCount();
  EXPECT_EQ(route(&grid), straight);
  EXPECT_EQ(manager().GetSearchCount(), searches);

  // Column 4 closed but for its top cell: the way round goes through it.
  for (int32_t y = 1; y < 8; ++y) grid(4, y) = PathFinder::BlockedCell;
  const std::vector<NavPoint> around = route(&grid);
  EXPECT_EQ(manager().GetSearchCount(), ++searches);
  EXPECT_NE(std::find(around.begin(), around.end(), NavPoint(4, 0)), around.end());

  NavGrid copy = grid;
  for (int32_t y = 1; y < 8; ++y) copy(4, y) = PathFinder::OpenGroundCell;
  EXPECT_EQ(route(&copy), straight);
  EXPECT_EQ(route(&grid), around);

  // Sealed: no route, and none kept as none.
  grid(4, 0) = PathFinder::BlockedCell;
  EXPECT_TRUE(route(&grid).empty());
  searches = manager().GetSearchCount();
  EXPECT_TRUE(route(&grid).empty());
  EXPECT_EQ(manager().GetSearchCount(), searches);
}

// A kept route outlives changes of cells its search never read, and is
// searched afresh after a change of any cell it did read: one beside the
// route counts, since it might have given a cheaper way.
TEST_F(PathRequestTest, RoutesAreKeptPastChangesFarFromThem) {
  NavGrid grid(32, 32, PathFinder::OpenGroundCell);
  auto route = [&] {
    const int32_t id = manager().CreateRequest(2, 3, 9, 3, false, &grid, nullptr);
    if (id == -1) return std::vector<NavPoint>{};
    const std::vector<NavPoint> path = manager().GetRequest(id)->GetPath();
    manager().RemoveRequest(id);
    return path;
  };
  const std::vector<NavPoint> straight = route();
  ASSERT_EQ(straight.size(), 8u);
  const int64_t searches = manager().GetSearchCount();
  struct Change {
    const char* what;
    int32_t x, y;
    uint8_t value;
    bool searchesAgain;
  };
  const Change changes[] = {
      {"far corner", 30, 30, PathFinder::BlockedCell, false},
      {"the same cell back", 30, 30, PathFinder::OpenGroundCell, false},
      {"two rows below the route", 5, 6, PathFinder::WallCell, false},
      {"beside the route", 5, 4, PathFinder::WallCell, true},
      {"on the route", 5, 3, PathFinder::BlockedCell, true},
  };
  int64_t expected = searches;
  for (const Change& c : changes) {
    grid(c.x, c.y) = c.value;
    const std::vector<NavPoint> now = route();
    if (c.searchesAgain) ++expected;
    EXPECT_EQ(manager().GetSearchCount(), expected) << c.what;
    if (!c.searchesAgain) {
      EXPECT_EQ(now, straight) << c.what;
    }
  }
  // Around the blocked cell now; a fill changes every cell.
  const std::vector<NavPoint> around = route();
  EXPECT_FALSE(around.empty());
  EXPECT_EQ(std::find(around.begin(), around.end(), NavPoint(5, 3)), around.end());
  grid.Fill(PathFinder::OpenGroundCell);
  EXPECT_EQ(route(), straight);
  EXPECT_EQ(manager().GetSearchCount(), expected + 1);
}

// On the battle's grid a kept route outlives a change inside the box its
// search read when the cell lies away from every cell it expanded; on
// another grid the box alone decides. A change beside the route counts on
// both.
TEST_F(PathRequestTest, OnTheBattleGridOnlyChangesBesideTheSearchedCellsCount) {
  struct Case {
    int32_t side;
    bool searchesAgainInTheBox;
  };
  for (const Case c : {Case{32, true}, Case{128, false}}) {
    NavGrid grid(c.side, c.side, PathFinder::OpenGroundCell);
    auto route = [&] { return RouteOnce({2, 3}, {12, 13}, &grid); };
    const std::vector<NavPoint> diagonal = route();
    ASSERT_EQ(diagonal.size(), 11u) << c.side;
    int64_t searches = manager().GetSearchCount();
    // Inside the box, seven cells from the diagonal.
    grid(11, 4) = PathFinder::BlockedCell;
    EXPECT_EQ(route(), diagonal) << c.side;
    if (c.searchesAgainInTheBox) ++searches;
    EXPECT_EQ(manager().GetSearchCount(), searches) << c.side;
    // Beside the route's middle cell.
    const NavPoint middle = diagonal[5];
    grid(middle.x + 1, middle.y) = PathFinder::WallCell;
    route();
    EXPECT_EQ(manager().GetSearchCount(), searches + 1) << c.side;
  }
}

TEST_F(PathRequestTest, ObstaclesOnTheRoute) {
  struct Case {
    const char* name;
    uint8_t gap;
    NavPoint start;
    bool uniform;
    int32_t status;
    int32_t blockedX;  // column of the blocked point; -1 for none
  };
  const Case cases[] = {
      {"weighted across the wall", PathFinder::WallCell, {0, 0}, false, 1, 3},
      {"opened wall is an obstacle too", PathFinder::OpenedWallCell, {0, 6}, false, 1, 3},
      {"uniform never reports one", PathFinder::WallCell, {0, 0}, true, 0, -1},
      {"start on the wall", PathFinder::WallCell, {3, 0}, false, 1, 3},
  };
  for (const auto& c : cases) {
    NavGrid grid = WallLine(c.gap);
    PathRequest request(c.start.x, c.start.y, 6, 0, &grid);
    ASSERT_TRUE(request.Compute(c.uniform, nullptr)) << c.name;
    EXPECT_EQ(request.GetStatus(), c.status) << c.name;
    if (c.blockedX < 0) {
      EXPECT_FALSE(request.GetBlockedPoint()) << c.name;
      continue;
    }
    ASSERT_TRUE(request.GetBlockedPoint()) << c.name;
    const NavPoint blocked = *request.GetBlockedPoint();
    EXPECT_EQ(blocked.x, c.blockedX) << c.name;
    // The blocked index names the cell just before the obstacle.
    const int32_t index = request.GetBlockedIndex();
    ASSERT_LT(index + 1, static_cast<int32_t>(request.GetPath().size()));
    EXPECT_EQ(request.GetPath()[static_cast<size_t>(index + 1)], blocked) << c.name;
    for (int32_t i = 0; i <= index; ++i) {
      EXPECT_EQ(grid(request.GetPath()[static_cast<size_t>(i)].x, request.GetPath()[static_cast<size_t>(i)].y),
                PathFinder::OpenGroundCell)
          << c.name;
    }
  }
  NavGrid grid = WallLine();
  PathRequest onWall(3, 0, 6, 0, &grid);
  ASSERT_TRUE(onWall.Compute(false, nullptr));
  EXPECT_EQ(onWall.GetBlockedIndex(), -1);
  onWall.TruncateBeforeBlock(0, nullptr);
  ASSERT_EQ(onWall.GetPath().size(), 1u);
  EXPECT_EQ(onWall.GetPath().front(), NavPoint(3, 0));
}

TEST_F(PathRequestTest, TruncateBeforeBlock) {
  NavGrid grid = WallLine();
  const int32_t backOffs[] = {0, 1, 2, 99, -5};
  for (int32_t backOff : backOffs) {
    PathRequest request(0, 0, 6, 0, &grid);
    ASSERT_TRUE(request.Compute(false, nullptr));
    const std::vector<NavPoint> full = request.GetPath();
    const int32_t index = request.GetBlockedIndex();
    ASSERT_GE(index, 1);
    request.TruncateBeforeBlock(backOff, nullptr);
    const size_t keep = static_cast<size_t>(std::min<int32_t>(
        static_cast<int32_t>(full.size()), std::max(1, index + 1 - backOff)));
    ASSERT_EQ(request.GetPath().size(), keep) << "back-off " << backOff;
    EXPECT_TRUE(std::equal(request.GetPath().begin(), request.GetPath().end(), full.begin()));
  }
  // A free route stays whole.
  NavGrid open(8, 8, PathFinder::OpenGroundCell);
  PathRequest free(0, 0, 5, 5, &open);
  ASSERT_TRUE(free.Compute(false, nullptr));
  free.TruncateBeforeBlock(1, nullptr);
  EXPECT_EQ(free.GetPath().size(), 6u);
}

TEST_F(PathRequestTest, NodeLimitGivesTheGoalAlone) {
  // The battle's grid size: an enclosed goal on the 128 x 128 grid closes
  // more than 10000 nodes before the search gives up.
  NavGrid grid(128, 128, PathFinder::OpenGroundCell);
  for (int32_t x = 99; x <= 101; ++x) {
    for (int32_t y = 99; y <= 101; ++y) grid(x, y) = (x == 100 && y == 100) ? 10 : 0;
  }
  const int32_t id = manager().CreateRequest(0, 0, 100, 100, false, &grid, nullptr);
  ASSERT_EQ(id, 0);
  const PathRequest* request = manager().GetRequest(id);
  ASSERT_EQ(request->GetPath().size(), 1u);
  EXPECT_EQ(request->GetPath().front(), NavPoint(100, 100));
  EXPECT_EQ(request->GetStatus(), PathRequest::kStatusFree);
}

TEST_F(PathRequestTest, RouteLines) {
  NavGrid grid(8, 8, PathFinder::OpenGroundCell);
  engine::GameObject* unit = engine::GameObject::Create("unit");
  engine::GameObject* parent = engine::GameObject::Create(PathLineRenderer::kParentName);
  auto& lines = PathLineRenderer::Instance();

  // Switch off: every computed request clears all lines.
  lines.SetLine(unit, {engine::Vector3(1, 1, 1)});
  ASSERT_EQ(lines.Count(), 1);
  ASSERT_NE(manager().CreateRequest(0, 0, 3, 0, false, &grid, unit), -1);
  EXPECT_EQ(lines.Count(), 0);

  // Switch on but no game mode: cleared as well.
  PathRequest::showPathLines = true;
  lines.SetLine(unit, {engine::Vector3(1, 1, 1)});
  ASSERT_NE(manager().CreateRequest(0, 0, 3, 0, false, &grid, unit), -1);
  EXPECT_EQ(lines.Count(), 0);

  host_.mode = GameMode::Campaign;
  ASSERT_NE(manager().CreateRequest(0, 0, 3, 0, false, &grid, unit), -1);
  engine::LineRenderer* line = lines.GetLine(unit);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->gameObject()->transform()->parent(), parent->transform());
  EXPECT_FALSE(line->useWorldSpace());
  EXPECT_FLOAT_EQ(line->startWidth(), 0.1f);
  ASSERT_EQ(line->positionCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(line->GetPosition(i), engine::Vector3(static_cast<float>(i) * 0.5f, 1.5f, 0.0f)) << i;
  }
  // A marker cell is raised; the same key keeps its line.
  PathRequest::DrawPath(2, {{0, 0}, {1, 1}, {2, 2}}, NavPoint(1, 1), unit);
  EXPECT_EQ(lines.GetLine(unit), line);
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), engine::Vector3(0.5f, 3.0f, 0.5f));

  lines.RemoveLine(unit);
  EXPECT_EQ(lines.GetLine(unit), nullptr);
  Step();
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

}  // namespace
}  // namespace game
