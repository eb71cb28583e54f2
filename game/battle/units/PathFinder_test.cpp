#include "game/battle/units/PathFinder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <queue>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

using NavGrid = Grid2D<uint8_t>;

// Rows are y (the first row is y = 0), characters x: '.' open ground,
// '#' impassable, 'W' wall, 'o' opened wall. Rows shorter than the side
// are padded with impassable cells.
NavGrid MakeGrid(int32_t side, const std::vector<std::string>& rows) {
  NavGrid grid(side, side, PathFinder::BlockedCell);
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      uint8_t v = PathFinder::BlockedCell;
      switch (rows[y][x]) {
        case '.': v = PathFinder::OpenGroundCell; break;
        case 'W': v = PathFinder::WallCell; break;
        case 'o': v = PathFinder::OpenedWallCell; break;
        default: break;
      }
      grid(static_cast<int32_t>(x), static_cast<int32_t>(y)) = v;
    }
  }
  return grid;
}

std::vector<NavPoint> Cells(const std::vector<PathNode>& route) {
  std::vector<NavPoint> cells;
  for (const auto& n : route) cells.emplace_back(n.x, n.y);
  return cells;
}

// A route runs goal first, start last, by single steps over passable cells,
// each node naming the next as its parent.
void ExpectWellFormed(const NavGrid& grid, const std::vector<PathNode>& route, NavPoint start, NavPoint goal,
                      bool diagonals = true) {
  ASSERT_FALSE(route.empty());
  EXPECT_EQ(NavPoint(route.front().x, route.front().y), goal);
  EXPECT_EQ(NavPoint(route.back().x, route.back().y), start);
  EXPECT_EQ(NavPoint(route.back().parentX, route.back().parentY), start);
  for (size_t i = 0; i < route.size(); ++i) {
    EXPECT_EQ(route[i].h, 0);
    EXPECT_NE(grid(route[i].x, route[i].y), PathFinder::BlockedCell) << "cell " << i;
    if (i + 1 < route.size()) {
      EXPECT_EQ(route[i].parentX, route[i + 1].x);
      EXPECT_EQ(route[i].parentY, route[i + 1].y);
      const int dx = std::abs(route[i].x - route[i + 1].x);
      const int dy = std::abs(route[i].y - route[i + 1].y);
      EXPECT_TRUE(dx <= 1 && dy <= 1 && dx + dy >= 1) << "step " << i;
      if (!diagonals) {
        EXPECT_EQ(dx + dy, 1) << "step " << i;
      }
    }
  }
}

// Least route cost by Dijkstra with the finder's step costs (no turn
// penalty); -1 when unreachable.
int32_t DijkstraCost(const NavGrid& grid, NavPoint start, NavPoint goal, bool uniform, bool chargeDiagonals) {
  const int32_t n = grid.width();
  std::vector<int32_t> best(static_cast<size_t>(n * n), INT32_MAX);
  using Item = std::pair<int32_t, int32_t>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  best[static_cast<size_t>(start.x * n + start.y)] = 0;
  queue.emplace(0, start.x * n + start.y);
  while (!queue.empty()) {
    auto [g, at] = queue.top();
    queue.pop();
    if (g != best[static_cast<size_t>(at)]) continue;
    const int32_t x = at / n, y = at % n;
    if (x == goal.x && y == goal.y) return g;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        if (dx == 0 && dy == 0) continue;
        const int32_t nx = x + dx, ny = y + dy;
        if (!grid.Contains(nx, ny) || grid(nx, ny) == 0) continue;
        int32_t cost = uniform ? 10 : grid(nx, ny);
        if (chargeDiagonals && dx != 0 && dy != 0) cost += 4;
        const size_t to = static_cast<size_t>(nx * n + ny);
        if (g + cost < best[to]) {
          best[to] = g + cost;
          queue.emplace(g + cost, static_cast<int32_t>(to));
        }
      }
    }
  }
  return -1;
}

const std::vector<std::string> kOpen8(8, "........");

// The thread's node table stays as earlier searches left it: no search
// reads an entry it did not mark itself.
using PathFinderTest = ::testing::Test;

TEST_F(PathFinderTest, RefusesMissingOrUnsuitableGrids) {
  EXPECT_THROW(PathFinder(nullptr), std::invalid_argument);
  for (auto [w, h] : {std::pair{8, 4}, {6, 6}, {0, 0}, {65536, 1}}) {
    NavGrid grid(w, h == 1 ? 0 : h, PathFinder::OpenGroundCell);
    EXPECT_THROW(PathFinder{&grid}, std::invalid_argument) << w << "x" << h;
  }
  NavGrid one(1, 1, PathFinder::OpenGroundCell);
  PathFinder finder(&one);
  const auto* route = finder.FindPath({0, 0}, {0, 0}, false);
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(route->size(), 1u);
}

TEST_F(PathFinderTest, DefaultsAndDiagonalSwitch) {
  NavGrid grid = MakeGrid(8, kOpen8);
  PathFinder finder(&grid);
  EXPECT_EQ(finder.GetHeuristicMode(), 1);
  EXPECT_TRUE(finder.GetAllowDiagonals());
  EXPECT_FALSE(finder.GetChargeDiagonals());
  EXPECT_EQ(finder.GetHeuristicWeight(), 3);
  EXPECT_FALSE(finder.GetTurnPenalty());
  EXPECT_FALSE(finder.GetCrossTieBreak());
  EXPECT_EQ(finder.GetMaxClosedNodes(), 2000);
  EXPECT_TRUE(finder.GetIsIdle());

  finder.SetAllowDiagonals(false);
  const auto* route = finder.FindPath({0, 0}, {5, 3}, true);
  ASSERT_NE(route, nullptr);
  ExpectWellFormed(grid, *route, {0, 0}, {5, 3}, false);
  EXPECT_EQ(route->front().g, 80);
  EXPECT_TRUE(finder.GetIsIdle());
}

TEST_F(PathFinderTest, StartEqualsGoalGivesTheStartAlone) {
  NavGrid grid = MakeGrid(8, kOpen8);
  PathFinder finder(&grid);
  const auto* route = finder.FindPath({3, 4}, {3, 4}, false);
  ASSERT_NE(route, nullptr);
  ASSERT_EQ(route->size(), 1u);
  EXPECT_EQ(NavPoint(route->front().x, route->front().y), NavPoint(3, 4));
  EXPECT_EQ(route->front().g, 0);
  EXPECT_EQ(route->front().f, 3);  // the start's f is the heuristic weight
}

// One step from (1, 1) onto a neighbour, in every cost mode: the goal
// cell's value is paid, the start cell's never.
TEST_F(PathFinderTest, StepCosts) {
  struct Case {
    const char* name;
    char startCell, goalCell;
    NavPoint goal;
    bool uniform, charge;
    int32_t g;
  };
  const Case cases[] = {
      {"straight open", '.', '.', {2, 1}, false, true, 10},
      {"straight onto wall", '.', 'W', {2, 1}, false, true, 100},
      {"diagonal onto wall, charged", '.', 'W', {2, 2}, false, true, 104},
      {"diagonal onto wall, uncharged", '.', 'W', {2, 2}, false, false, 100},
      {"straight onto opened wall", '.', 'o', {1, 2}, false, false, 11},
      {"uniform onto wall", '.', 'W', {2, 1}, true, true, 10},
      {"uniform diagonal, charged", '.', 'W', {0, 0}, true, true, 14},
      {"uniform diagonal, uncharged", '.', '.', {0, 2}, true, false, 10},
      {"start on a wall is free", 'W', '.', {1, 0}, false, true, 10},
  };
  for (const auto& c : cases) {
    NavGrid grid = MakeGrid(4, {"....", "....", "....", "...."});
    grid(1, 1) = c.startCell == 'W' ? PathFinder::WallCell : PathFinder::OpenGroundCell;
    grid(c.goal.x, c.goal.y) = c.goalCell == 'W'   ? PathFinder::WallCell
                               : c.goalCell == 'o' ? PathFinder::OpenedWallCell
                                                   : PathFinder::OpenGroundCell;
    PathFinder finder(&grid);
    finder.SetChargeDiagonals(c.charge);
    const auto* route = finder.FindPath({1, 1}, c.goal, c.uniform);
    ASSERT_NE(route, nullptr) << c.name;
    ASSERT_EQ(route->size(), 2u) << c.name;
    EXPECT_EQ(route->front().g, c.g) << c.name;
  }
}

TEST_F(PathFinderTest, WallWithAGapAndRoutesAroundWalls) {
  // Column 3 blocks everything but row 6; column 5 is a wall line.
  NavGrid grid = MakeGrid(8, {"...#.W..", "...#.W..", "...#.W..", "...#.W..", "...#.W..", "...#.W..",
                              "........", "...#.W.."});
  PathFinder finder(&grid);
  finder.SetChargeDiagonals(true);

  const auto* route = finder.FindPath({0, 0}, {7, 0}, true);
  ASSERT_NE(route, nullptr);
  ExpectWellFormed(grid, *route, {0, 0}, {7, 0});
  bool throughGap = false;
  for (const auto& n : *route) throughGap |= (n.x == 3 && n.y == 6);
  EXPECT_TRUE(throughGap);

  // Weighted: from behind the blocked column, crossing the wall line (100)
  // is cheaper than no crossing at all, but the gap at row 6 is used.
  route = finder.FindPath({4, 0}, {7, 0}, false);
  ASSERT_NE(route, nullptr);
  ExpectWellFormed(grid, *route, {4, 0}, {7, 0});
  int32_t wallCells = 0;
  for (const auto& n : *route) wallCells += grid(n.x, n.y) == PathFinder::WallCell;
  EXPECT_EQ(wallCells, 1);
}

TEST_F(PathFinderTest, EnclosedGoal) {
  NavGrid grid = MakeGrid(16, std::vector<std::string>(16, "................"));
  for (int32_t x = 9; x <= 11; ++x) {
    for (int32_t y = 9; y <= 11; ++y) grid(x, y) = (x == 10 && y == 10) ? 10 : 0;
  }
  PathFinder finder(&grid);
  EXPECT_EQ(finder.FindPath({0, 0}, {10, 10}, false), nullptr);
  EXPECT_TRUE(finder.GetIsIdle());

  // Past the node limit the finder gives up and names the goal alone.
  finder.SetMaxClosedNodes(20);
  const auto* route = finder.FindPath({0, 0}, {10, 10}, false);
  ASSERT_NE(route, nullptr);
  ASSERT_EQ(route->size(), 1u);
  const PathNode& only = route->front();
  EXPECT_EQ(NavPoint(only.x, only.y), NavPoint(10, 10));
  EXPECT_EQ(only.f + only.g + only.h + only.parentX + only.parentY, 0);
  EXPECT_TRUE(finder.GetIsIdle());
}

TEST_F(PathFinderTest, EndpointsOutsideTheGridGiveNoRoute) {
  NavGrid grid = MakeGrid(8, kOpen8);
  PathFinder finder(&grid);
  EXPECT_EQ(finder.FindPath({-1, 0}, {3, 3}, false), nullptr);
  EXPECT_EQ(finder.FindPath({0, 0}, {3, 8}, false), nullptr);
  // Corner to corner: steps off every edge are rejected, none read outside.
  const auto* route = finder.FindPath({7, 7}, {0, 0}, false);
  ASSERT_NE(route, nullptr);
  ExpectWellFormed(grid, *route, {7, 7}, {0, 0});
}

TEST_F(PathFinderTest, ResultListIsReusedAndManySearchesStayCorrect) {
  NavGrid grid = MakeGrid(8, {"........", ".######.", "........", "........"});
  PathFinder finder(&grid);
  const auto* first = finder.FindPath({0, 0}, {7, 3}, false);
  ASSERT_NE(first, nullptr);
  const std::vector<NavPoint> expected = Cells(*first);
  EXPECT_EQ(finder.FindPath({2, 2}, {2, 2}, false), first);  // the same list, overwritten
  EXPECT_EQ(first->size(), 1u);
  // The status markers grow by 2 per search and wrap; hundreds of searches
  // on one finder keep giving the same route.
  for (int i = 0; i < 300; ++i) {
    const auto* route = finder.FindPath({0, 0}, {7, 3}, false);
    ASSERT_NE(route, nullptr) << "search " << i;
    ASSERT_EQ(Cells(*route), expected) << "search " << i;
  }
}

TEST_F(PathFinderTest, TableIsReplacedForAnotherGridSize) {
  NavGrid big = MakeGrid(16, std::vector<std::string>(16, "................"));
  NavGrid small = MakeGrid(4, {"....", "....", "....", "...."});
  PathFinder bigFinder(&big);
  EXPECT_EQ(PathNodeTable::Entries().size(), 256u);
  PathFinder smallFinder(&small);
  EXPECT_EQ(PathNodeTable::Entries().size(), 16u);
  const auto* route = bigFinder.FindPath({0, 0}, {15, 15}, false);
  ASSERT_NE(route, nullptr);
  ExpectWellFormed(big, *route, {0, 0}, {15, 15});
}

// Between routes of equal cost the open list's own mechanics decide: its Pop
// takes the element at position 1 as the next front without re-sorting.
// These two routes are what that heap gives; a textbook heap (sift-down
// after each pop) gives (3, 0) in place of (3, 2) in the first case and
// (4, 5), (3, 4), (2, 4), (1, 3) in the second, at the same cost.
TEST_F(PathFinderTest, EqualCostRoutesFollowTheHeapsPopOrder) {
  struct Case {
    std::vector<std::string> rows;
    int32_t mode;
    NavPoint start, goal;
    std::vector<NavPoint> route;
    int32_t cost;
  };
  const Case cases[] = {
      {{"###.###.", "#..#...#", "#.#.##.#", ".#.#.#..", "...####.", "####..#.", ".##...#.", "###..#.."},
       3,
       {4, 1},
       {1, 1},
       {{1, 1}, {2, 1}, {3, 2}, {4, 1}},
       38},
      {{"..##....", "........", ".#......", "..#.....", ".....#..", ".#.#....", ".#......", "...#...."},
       1,
       {0, 2},
       {4, 6},
       {{4, 6}, {3, 6}, {2, 5}, {1, 4}, {0, 3}, {0, 2}},
       62},
  };
  for (const auto& c : cases) {
    NavGrid grid = MakeGrid(8, c.rows);
    PathFinder finder(&grid);
    finder.SetChargeDiagonals(true);
    finder.SetHeuristicWeight(0);
    finder.SetHeuristicMode(c.mode);
    const auto* route = finder.FindPath(c.start, c.goal, true);
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(Cells(*route), c.route) << "mode " << c.mode;
    EXPECT_EQ(route->front().g, c.cost);
  }
}

// The read area is the box of the cells the search expanded, widened by one
// (past the grid's edge too): in a corridor, every cell from the start up to
// the one before the goal.
TEST_F(PathFinderTest, TheReadAreaIsTheBoxOfTheExpandedCellsWidenedByOne) {
  struct Case {
    std::vector<std::string> rows;
    NavPoint start, goal;
    PathFinder::ReadArea area;
  };
  const std::vector<std::string> across = {"########", "########", "########", "........"};
  const std::vector<std::string> down(8, "###.####");
  const Case cases[] = {
      {across, {1, 3}, {5, 3}, {0, 2, 5, 4}},
      {across, {0, 3}, {3, 3}, {-1, 2, 3, 4}},
      {across, {6, 3}, {7, 3}, {5, 2, 7, 4}},
      {down, {3, 1}, {3, 5}, {2, 0, 4, 5}},
      {down, {3, 7}, {3, 4}, {2, 4, 4, 8}},
  };
  for (const Case& c : cases) {
    NavGrid grid = MakeGrid(8, c.rows);
    PathFinder finder(&grid);
    ASSERT_NE(finder.FindPath(c.start, c.goal, false), nullptr);
    const PathFinder::ReadArea a = finder.GetLastReadArea();
    EXPECT_EQ((std::vector<int32_t>{a.x0, a.y0, a.x1, a.y1}),
              (std::vector<int32_t>{c.area.x0, c.area.y0, c.area.x1, c.area.y1}))
        << c.start.x << "," << c.start.y << " to " << c.goal.x << "," << c.goal.y;
  }
}

// With heuristic weight 0 the estimate never exceeds the true cost, and the
// finder's routes cost what the least-cost search finds.
TEST_F(PathFinderTest, WeightZeroMatchesDijkstraOnRandomGrids) {
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  int32_t compared = 0;
  for (int round = 0; round < 60; ++round) {
    NavGrid grid(16, 16, PathFinder::OpenGroundCell);
    for (int32_t x = 0; x < 16; ++x) {
      for (int32_t y = 0; y < 16; ++y) {
        const uint32_t r = next() % 10;
        grid(x, y) = r < 2 ? 0 : (r < 4 ? 100 : (r < 5 ? 11 : 10));
      }
    }
    const NavPoint start(static_cast<int32_t>(next() % 16), static_cast<int32_t>(next() % 16));
    const NavPoint goal(static_cast<int32_t>(next() % 16), static_cast<int32_t>(next() % 16));
    grid(start.x, start.y) = 10;
    grid(goal.x, goal.y) = 10;
    for (const bool uniform : {false, true}) {
      PathFinder finder(&grid);
      finder.SetHeuristicWeight(0);
      finder.SetChargeDiagonals(true);
      const auto* route = finder.FindPath(start, goal, uniform);
      const int32_t best = DijkstraCost(grid, start, goal, uniform, true);
      if (best < 0) {
        EXPECT_EQ(route, nullptr) << "round " << round;
        continue;
      }
      ASSERT_NE(route, nullptr) << "round " << round;
      ExpectWellFormed(grid, *route, start, goal);
      EXPECT_EQ(route->front().g, best) << "round " << round << (uniform ? " uniform" : " weighted");
      ++compared;
    }
  }
  EXPECT_GT(compared, 60);
}

// Every route, its costs and the read area, over a table of seeded maps and
// the finder's settings, folded into one hash per case: the search's cells,
// their order and its tie-breaks stay exactly as they are, whatever makes
// the search cheaper.
TEST_F(PathFinderTest, RoutesOnATableOfMapsKeepTheirCellsCostsAndReadAreas) {
  struct Case {
    const char* name;
    int32_t side;
    uint32_t blockedPercent, wallPercent;
    int32_t mode, weight;
    bool diagonals, charge, turn, cross, uniform;
    int32_t maxClosed;
    uint64_t hash;
  };
  const Case cases[] = {
      {"unit request, open", 128, 5, 5, 1, 3, true, true, false, false, false, 10000, 0x3dec5d245c7bde6ull},
      {"unit request, dense", 128, 20, 10, 1, 3, true, true, false, false, false, 10000, 0xfa24d33d31407261ull},
      {"unit request, uniform", 128, 20, 10, 1, 3, true, true, false, false, true, 10000, 0x5a058b040904d332ull},
      {"walls and rooms", 64, 10, 35, 1, 3, true, true, false, false, false, 10000, 0x90180e765032dc7ull},
      {"small, gives up", 64, 25, 10, 1, 3, true, true, false, false, false, 40, 0xd362f85ff7e62256ull},
      {"straight steps", 32, 20, 10, 1, 2, false, false, false, false, false, 2000, 0x5c4b562a2293286cull},
      {"turn penalty", 32, 15, 10, 1, 3, true, true, true, false, false, 2000, 0x716a952358c79db5ull},
      {"cross tie-break", 32, 15, 10, 2, 3, true, false, false, true, false, 2000, 0xc57a5a46f6834460ull},
      {"euclidean", 32, 15, 10, 4, 3, true, true, false, false, false, 2000, 0xbbf9b828b6bbbdc0ull},
      {"weight zero", 16, 20, 20, 1, 0, true, true, false, false, true, 2000, 0xfbdb253619a59d29ull},
  };
  for (const Case& c : cases) {
    uint32_t seed = 4464u + static_cast<uint32_t>(c.side) * 7u + c.blockedPercent;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 8) & 0xffffffu;
    };
    NavGrid grid(c.side, c.side, PathFinder::OpenGroundCell);
    for (int32_t x = 0; x < c.side; ++x) {
      for (int32_t y = 0; y < c.side; ++y) {
        const uint32_t r = next() % 100;
        grid(x, y) = r < c.blockedPercent ? PathFinder::BlockedCell
                     : r < c.blockedPercent + c.wallPercent ? PathFinder::WallCell
                                                            : PathFinder::OpenGroundCell;
      }
    }
    PathFinder finder(&grid);
    finder.SetHeuristicMode(c.mode);
    finder.SetHeuristicWeight(c.weight);
    finder.SetAllowDiagonals(c.diagonals);
    finder.SetChargeDiagonals(c.charge);
    finder.SetTurnPenalty(c.turn);
    finder.SetCrossTieBreak(c.cross);
    finder.SetMaxClosedNodes(c.maxClosed);
    uint64_t hash = 14695981039346656037ull;
    const auto fold = [&hash](int64_t v) {
      for (int i = 0; i < 8; ++i) {
        hash = (hash ^ static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i))) * 1099511628211ull;
      }
    };
    int32_t found = 0;  // routes, a given-up search's goal alone included
    for (int pair = 0; pair < 24; ++pair) {
      const NavPoint start(static_cast<int32_t>(next() % static_cast<uint32_t>(c.side)),
                           static_cast<int32_t>(next() % static_cast<uint32_t>(c.side)));
      const NavPoint goal(static_cast<int32_t>(next() % static_cast<uint32_t>(c.side)),
                          static_cast<int32_t>(next() % static_cast<uint32_t>(c.side)));
      const auto* route = finder.FindPath(start, goal, c.uniform);
      fold(route == nullptr ? -1 : static_cast<int64_t>(route->size()));
      if (route != nullptr) {
        ++found;
        for (const PathNode& n : *route) {
          for (const int32_t v : {n.f, n.g, n.h, n.x, n.y, n.parentX, n.parentY}) fold(v);
        }
      }
      const PathFinder::ReadArea a = finder.GetLastReadArea();
      for (const int32_t v : {a.x0, a.y0, a.x1, a.y1}) fold(v);
    }
    EXPECT_GT(found, 3) << c.name;
    EXPECT_EQ(hash, c.hash) << c.name << ": 0x" << std::hex << hash;
  }
}

// The battle grid's search keeps the impassable cells marked in its node
// table between searches: every change of the grid between two searches,
// logged or not, on one grid or two in turn, must reach the next search.
// Weight 0 makes each route's cost the least one, so Dijkstra checks it.
TEST_F(PathFinderTest, TheBattleGridsSearchSeesEveryChangeOfItsGridBetweenSearches) {
  constexpr int32_t kSide = 128;
  // A wall down column 64 with gaps at the given rows.
  const auto walled = [](std::initializer_list<int32_t> gaps) {
    NavGrid grid(kSide, kSide, PathFinder::OpenGroundCell);
    for (int32_t y = 0; y < kSide; ++y) grid(64, y) = PathFinder::BlockedCell;
    for (const int32_t y : gaps) grid(64, y) = PathFinder::OpenGroundCell;
    return grid;
  };
  NavGrid a = walled({100});
  NavGrid b = walled({5});
  PathFinder onA(&a);
  PathFinder onB(&b);
  for (PathFinder* finder : {&onA, &onB}) {
    finder->SetHeuristicWeight(0);
    finder->SetChargeDiagonals(true);
    finder->SetMaxClosedNodes(kSide * kSide);
  }
  const auto expectLeast = [](const NavGrid& grid, PathFinder& finder, NavPoint start, NavPoint goal,
                              const std::string& step) {
    const auto* route = finder.FindPath(start, goal, false);
    ASSERT_NE(route, nullptr) << step;
    ExpectWellFormed(grid, *route, start, goal);
    EXPECT_EQ(route->front().g, DijkstraCost(grid, start, goal, false, true)) << step;
  };
  const NavPoint west(60, 30), east(68, 30);
  expectLeast(a, onA, west, east, "first search");
  struct Step {
    const char* name;
    bool keepLog;
    int32_t row;
    uint8_t value;
  };
  const Step steps[] = {
      {"a gap opened, the grid not logging", false, 30, PathFinder::OpenGroundCell},
      {"the gap closed again", false, 30, PathFinder::BlockedCell},
      {"a gap opened, the grid logging", true, 35, PathFinder::OpenGroundCell},
      {"the logged gap closed again", true, 35, PathFinder::BlockedCell},
  };
  for (const Step& s : steps) {
    if (s.keepLog) a.KeepChangeLog();
    a(64, s.row) = s.value;
    expectLeast(a, onA, west, east, s.name);
    // The other grid in between: its own walls, then this grid's again.
    expectLeast(b, onB, west, east, std::string(s.name) + ", the other grid");
    expectLeast(a, onA, west, east, std::string(s.name) + ", this grid again");
  }
  // A search may start on an impassable cell; later searches still never
  // step onto it.
  ASSERT_NE(onA.FindPath({64, 30}, {70, 30}, false), nullptr);
  expectLeast(a, onA, {63, 30}, {65, 30}, "past a start that was impassable");
  // At the largest limit a search takes so wide a range of costs that the
  // table runs out of them every few searches and starts afresh; each
  // search still takes the cells earlier ones reached for unreached.
  onA.SetMaxClosedNodes(1 << 20);
  for (int32_t i = 0; i < 24; ++i) {
    expectLeast(a, onA, {60 - i % 5, 30 + i}, {68 + i % 7, 90 - i}, "search " + std::to_string(i) + " at the largest limit");
  }
}

}  // namespace
}  // namespace game
