// The battle's grid path search on the 128x128 navigation grid, as units
// request it: corner to corner over open ground, through a maze of walls
// (wall cells are passable at cost 100, so the search weighs breaking
// through against walking round), and towards a goal sealed off by blocked
// cells, which runs until the closed-node limit gives up. Each case reports
// the length of the route it found as a counter, so a change of speed can be
// told apart from a change of route. Then searches with the settings of a
// unit's path request between seeded random cells of 128x128 and 256x256
// grids strewn with seeded random obstacles, one search an iteration, so
// the time is the time of one search.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "game/battle/core/Grid2D.h"
#include "game/battle/units/PathFinder.h"

namespace {

using game::Grid2D;
using game::NavPoint;
using game::PathFinder;

constexpr int32_t kSide = 128;

Grid2D<uint8_t> OpenField() { return Grid2D<uint8_t>(kSide, kSide, PathFinder::OpenGroundCell); }

// Vertical wall lines every 8 columns with a gap that alternates between the
// top and the bottom, so the walking route snakes through the whole grid.
Grid2D<uint8_t> WallMaze() {
  Grid2D<uint8_t> grid = OpenField();
  for (int32_t x = 4; x < kSide; x += 8) {
    const bool gapAtTop = (x / 8) % 2 == 0;
    for (int32_t y = 0; y < kSide; ++y) {
      const bool inGap = gapAtTop ? y < 3 : y >= kSide - 3;
      if (!inGap) grid(x, y) = PathFinder::WallCell;
    }
  }
  return grid;
}

// The goal sits inside a ring of blocked cells.
Grid2D<uint8_t> SealedGoal() {
  Grid2D<uint8_t> grid = OpenField();
  for (int32_t x = 100; x <= 110; ++x) {
    grid(x, 100) = PathFinder::BlockedCell;
    grid(x, 110) = PathFinder::BlockedCell;
  }
  for (int32_t y = 100; y <= 110; ++y) {
    grid(100, y) = PathFinder::BlockedCell;
    grid(110, y) = PathFinder::BlockedCell;
  }
  return grid;
}

void RunSearch(benchmark::State& state, const Grid2D<uint8_t>& grid, NavPoint start, NavPoint goal, int32_t limit) {
  PathFinder finder(&grid);
  finder.SetMaxClosedNodes(limit);
  size_t routeLength = 0;
  for (auto _ : state) {
    const auto* route = finder.FindPath(start, goal, false);
    routeLength = route != nullptr ? route->size() : 0;
    benchmark::DoNotOptimize(route);
  }
  state.counters["route_cells"] = static_cast<double>(routeLength);
}

void BM_FindPath_OpenField(benchmark::State& state) {
  const auto grid = OpenField();
  RunSearch(state, grid, NavPoint(1, 1), NavPoint(kSide - 2, kSide - 2), 10000);
}
BENCHMARK(BM_FindPath_OpenField);

void BM_FindPath_WallMaze(benchmark::State& state) {
  const auto grid = WallMaze();
  // No closed-node limit short of the whole grid, so the search finishes its route.
  RunSearch(state, grid, NavPoint(0, kSide / 2), NavPoint(kSide - 1, kSide / 2), kSide * kSide);
}
BENCHMARK(BM_FindPath_WallMaze);

// Ends at the closed-node limit with the one-cell fallback route.
void BM_FindPath_Unreachable(benchmark::State& state) {
  const auto grid = SealedGoal();
  RunSearch(state, grid, NavPoint(1, 1), NavPoint(105, 105), static_cast<int32_t>(state.range(0)));
}
BENCHMARK(BM_FindPath_Unreachable)->Arg(2000)->Arg(10000);

// A fifth of the cells blocked and a tenth walls, in clumps of two by two,
// from a fixed seed; the same grid on every run.
Grid2D<uint8_t> RandomObstacles(int32_t side, uint32_t seed) {
  Grid2D<uint8_t> grid(side, side, PathFinder::OpenGroundCell);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> cell(0, side - 2);
  std::uniform_int_distribution<int32_t> kind(0, 2);
  const int64_t clumps = int64_t{side} * side * 3 / 10 / 4;
  for (int64_t i = 0; i < clumps; ++i) {
    const int32_t x = cell(random), y = cell(random);
    const uint8_t code = kind(random) == 0 ? PathFinder::WallCell : PathFinder::BlockedCell;
    for (int32_t dx = 0; dx < 2; ++dx) {
      for (int32_t dy = 0; dy < 2; ++dy) grid(x + dx, y + dy) = code;
    }
  }
  return grid;
}

// Seeded pairs of passable cells at least a third of the side apart.
std::vector<std::pair<NavPoint, NavPoint>> RandomRequests(const Grid2D<uint8_t>& grid, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> cell(0, grid.width() - 1);
  auto open = [&] {
    for (;;) {
      const NavPoint p(cell(random), cell(random));
      if (grid(p.x, p.y) != PathFinder::BlockedCell) return p;
    }
  };
  std::vector<std::pair<NavPoint, NavPoint>> pairs;
  while (pairs.size() < 32) {
    const NavPoint a = open(), b = open();
    if (std::abs(a.x - b.x) + std::abs(a.y - b.y) >= grid.width() / 3) pairs.emplace_back(a, b);
  }
  return pairs;
}

// The settings of a unit's path request, the pairs taken in turn.
void BM_FindPath_RandomObstacles(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  const auto grid = RandomObstacles(side, 4464);
  const auto pairs = RandomRequests(grid, 17);
  PathFinder finder(&grid);
  finder.SetHeuristicMode(1);
  finder.SetChargeDiagonals(true);
  finder.SetHeuristicWeight(3);
  finder.SetMaxClosedNodes(10000);
  // What the pairs' routes are, so that a change of route shows.
  int64_t routes = 0, cells = 0;
  for (const auto& [start, goal] : pairs) {
    const auto* route = finder.FindPath(start, goal, false);
    if (route != nullptr && route->size() > 1) {
      ++routes;
      cells += static_cast<int64_t>(route->size());
    }
  }
  size_t next = 0;
  for (auto _ : state) {
    const auto& [start, goal] = pairs[next];
    next = (next + 1) % pairs.size();
    benchmark::DoNotOptimize(finder.FindPath(start, goal, false));
  }
  state.counters["routes_found"] = static_cast<double>(routes);
  state.counters["route_cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_FindPath_RandomObstacles)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
