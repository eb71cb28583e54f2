// The battle's grid path search on the 128x128 navigation grid, as units
// request it: corner to corner over open ground, through a maze of walls
// (wall cells are passable at cost 100, so the search weighs breaking
// through against walking round), and towards a goal sealed off by blocked
// cells, which runs until the closed-node limit gives up. Each case reports
// the length of the route it found as a counter, so a change of speed can be
// told apart from a change of route.

#include <benchmark/benchmark.h>

#include <cstdint>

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

}  // namespace

BENCHMARK_MAIN();
