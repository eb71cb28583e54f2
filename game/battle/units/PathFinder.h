#pragma once
// The grid path search over the battle's navigation grids: A* over a grid of
// bytes, integer arithmetic throughout, so the same grid and request give
// the same route everywhere. The codes below are the cell values the
// search, its requests and the battle world share: 0 is impassable, any
// other value is passable and, in weighted searches, the cost of stepping
// onto the cell.
//
// Routes depend on exact tie-breaking: the open list keeps the order of the
// shared PriorityHeap, whose Pop does not restore the heap order (written
// out in the search, without the heap's dynamic calls and checks), and the
// order of the direction table decides among equal routes. Neither may
// change.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "game/battle/core/Grid2D.h"
#include "game/battle/units/GridCell.h"
#include "game/data/BattleSettingsValues.h"

namespace game {

// Two int32 cell coordinates; the battle core's footprint cells are the same.
using NavPoint = GridCell;

// One route entry (h is always 0 in results).
struct PathNode {
  int32_t f = 0;
  int32_t g = 0;
  int32_t h = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t parentX = 0;
  int32_t parentY = 0;
};

// Per-cell costs, parents and search markers, one table for each thread,
// shared by every finder of the thread and indexed by packed cell index.
// Never cleared between searches: each search of the thread takes the next
// two marker values, higher than any an earlier one left, and reads only the
// entries of cells it marked itself; the battle grid's search, which tests a
// step by cost alone, takes its costs from a base below every cost an
// earlier one left (BattleGridBase). Kept as two arrays: the step onto a
// cell reads its marker and cost from one place, and the open list's
// ordering reads the estimates beside the parents.
class PathNodeTable {
 public:
  struct Entry {
    // A cell no search reached since the table was last marked whole: a
    // step onto it never looks cheaper.
    static constexpr int32_t kUnreached = 0x7fffffff;
    // An impassable cell of the grid the table was last marked for, below
    // every cost a step can reach (see BattleGridBase).
    static constexpr int32_t kBlocked = -0x7fffffff - 1;
    // The cost from the start; in the battle grid's search, its base plus
    // the cost less that of the step onto the cell.
    int32_t g = kUnreached;
    uint32_t marker = 0;  // 0: no search of the thread reached the cell
  };

  // Replaces the table when it does not hold exactly `count` entries.
  static void Ensure(size_t count);
  static std::vector<Entry>& Entries();
  struct Trail {
    int32_t f = 0;        // the estimate g + h
    uint32_t parent = 0;  // the parent's packed index
  };
  static std::vector<Trail>& Trails();
  // The open and the closed marker of a new search, above every marker in
  // the table (which starts afresh before the values run out).
  static std::pair<uint32_t, uint32_t> NextMarkers();
  // The battle grid's search tests a step with one compare of costs: the
  // impassable cells of its grid hold kBlocked, so that no step onto one
  // ever looks cheaper. BattleGridBase brings the marks up to the grid's
  // cells (only the changed ones when the grid's change log reaches back
  // to the last marking of the same grid; a search of another kind, whose
  // reached cells lose their marks, forgets them) and gives the base of
  // the next battle grid search's costs: its costs are base + g, below
  // every cost an earlier one left by more than `span` (which covers the
  // search's costs and estimates), so that the search needs no clearing of
  // the cells earlier ones reached: those look unreached to it.
  static int32_t BattleGridBase(const Grid2D<uint8_t>& grid, int64_t span);
  // The most a step onto a cell costs: its value and the diagonal charge.
  static constexpr int32_t kMostStepCost = 2 * 255;
  static bool HoldsBlocked(const Grid2D<uint8_t>& grid);
  static void ForgetBlocked();
  static void ResetForTesting();

 private:
  static void Mark(const Grid2D<uint8_t>& grid, bool everyCell);
};

class PathFinder {
 public:
  static constexpr uint8_t BlockedCell = 0;      // inside a building
  // Grid values and the diagonal cost; class-wide settings the battle
  // settings table overwrites on every load (BattleSettingsValues').
  static inline uint8_t& OpenGroundCell = BattleSettingsValues::OpenGroundCell;
  static inline uint8_t& WallCell = BattleSettingsValues::WallCell;
  static inline uint8_t& OpenedWallCell = BattleSettingsValues::OpenedWallCell;
  static inline uint8_t& DiagonalSurcharge = BattleSettingsValues::DiagonalSurcharge;

  // The packed index needs a square grid with a power-of-two side; the side
  // stays at most 2^15 so that a step left of 0, wrapped to 65535 in 16 bits,
  // always falls outside the grid.
  static constexpr int32_t kMaxSide = 1 << 15;
  static bool IsSearchable(const Grid2D<uint8_t>* grid);

  // The grid is not owned and must outlive the finder. Throws
  // std::invalid_argument for a missing grid or one IsSearchable refuses.
  explicit PathFinder(const Grid2D<uint8_t>* grid);
  PathFinder(const PathFinder&) = delete;
  PathFinder& operator=(const PathFinder&) = delete;

  int32_t GetHeuristicMode() const { return heuristicMode_; }
  void SetHeuristicMode(int32_t mode) { heuristicMode_ = mode; }
  bool GetAllowDiagonals() const { return allowDiagonals_; }
  void SetAllowDiagonals(bool allow);
  bool GetChargeDiagonals() const { return chargeDiagonals_; }
  void SetChargeDiagonals(bool charge) { chargeDiagonals_ = charge; }
  int32_t GetHeuristicWeight() const { return heuristicWeight_; }
  void SetHeuristicWeight(int32_t weight) { heuristicWeight_ = weight; }
  bool GetTurnPenalty() const { return turnPenalty_; }
  void SetTurnPenalty(bool on) { turnPenalty_ = on; }
  bool GetCrossTieBreak() const { return crossTieBreak_; }
  void SetCrossTieBreak(bool on) { crossTieBreak_ = on; }
  int32_t GetMaxClosedNodes() const { return maxClosedNodes_; }
  void SetMaxClosedNodes(int32_t limit) { maxClosedNodes_ = limit; }
  // Informational only: how long the last search took. Nothing reads it.
  double GetLastSearchMs() const { return lastSearchMs_; }
  void SetLastSearchMs(double ms) { lastSearchMs_ = ms; }
  bool GetIsIdle() const { return isIdle_; }

  // The route from the goal (first) to the start (last); a one-entry list
  // holding only the goal once more than MaxClosedNodes nodes were closed;
  // null when there is no route, the search was cancelled, or an endpoint
  // lies outside the grid. The list belongs to the finder and is reused by
  // its next search.
  const std::vector<PathNode>* FindPath(NavPoint start, NavPoint goal, bool uniformCost);
  // A running search stops without a route (called from another thread:
  // FindPath clears the flag when it starts). The search looks at the flag
  // before every kCancelCheck-th expansion, not at each step.
  void Cancel() { cancel_.store(true, std::memory_order_relaxed); }
  static constexpr int64_t kCancelCheck = 64;

  // The box of cells whose values the last search read: the neighbours of
  // every cell it expanded. Its result depends on nothing else of the grid.
  // Empty (x0 > x1) when it read none.
  struct ReadArea {
    int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  };
  ReadArea GetLastReadArea() const { return readArea_; }
  // On the battle's grid (128 cells a side), the cells the last search
  // expanded, whose neighbours are the cells it read: a bit for each cell
  // of the columns inside its read area, from column x0 + 1 to x1 - 1, bit
  // y of a column's words for row y. Empty on other grids and when it
  // expanded none. Valid until the finder's next search.
  static constexpr size_t kExpandedWordsPerColumn = 2;
  std::span<const uint64_t> GetLastExpanded() const;

 private:
  int32_t Heuristic(int32_t nx, int32_t ny, int32_t x, int32_t y) const;
  // (x << s) + y, the grid's own order of cells; only called for cells
  // inside the grid.
  int32_t Pack(int32_t x, int32_t y) const {
    return static_cast<int32_t>((static_cast<uint32_t>(x) << shift_) + static_cast<uint32_t>(y));
  }
  void Finish();
  // The steps of FindPath. BeginSearch: fresh markers, the start as the one
  // open cell; false when an endpoint lies outside the grid.
  bool BeginSearch(NavPoint start, NavPoint goal);
  // The A* loop up to the goal, an empty open list or a cancel; notes the
  // read area; false when it gave up at the closed-node limit.
  template <bool kDiagonals, bool kPlain, bool kUniformCost, int32_t kShift>
  bool RunSearch();
  // The route from the goal back along the parents, into result_.
  // stepKeyed: the table holds tableBase_ + g less the step cost and the
  // trails tableBase_ + f (the battle grid's search).
  const std::vector<PathNode>* TraceRoute(int32_t goalIndex, bool stepKeyed, bool uniformCost);
  // The cost of a step onto a cell of the given value.
  static int32_t StepCost(uint8_t cell, bool uniformCost);
  // Gives the cells the last search reached their unreached cost back.
  void ForgetReached();
  // Clears the last search's expanded bits.
  void ForgetExpanded();

  const Grid2D<uint8_t>* grid_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t widthMask_ = 0;
  int32_t shift_ = 0;

  size_t cells_ = 0;
  uint32_t openMarker_ = 1;
  uint32_t closedMarker_ = 2;
  std::vector<int8_t> directions_;  // (dx, dy) pairs: 4 straight, then 4 diagonal
  // The open cells as PriorityHeap<int32_t> would hold them, ordered by
  // their f in the node table (read at each comparison); storage only, its
  // size is its capacity. Its first `pushed_` hold every cell the last
  // search reached (popped ones included), the start first.
  std::vector<uint32_t> open_;
  size_t pushed_ = 0;
  std::vector<PathNode> result_;
  // The shift heuristic's two halves for a goal: |x - goal x| << w for
  // each column, then |y - goal y| << w for each row; a cell's estimate is
  // the sum of its column's and its row's. Kept for the last few goals
  // (units that retarget together search for a few goals in turn), the
  // oldest replaced first; `toward_` points at the running search's.
  struct TowardGoalKey {
    int32_t x = -1, y = -1;
    uint32_t shift = 0;
    bool operator==(const TowardGoalKey&) const = default;
  };
  struct TowardGoal {
    TowardGoalKey key;
    std::vector<uint32_t> halves;
  };
  static constexpr size_t kKeptGoals = 16;
  std::vector<TowardGoal> towardGoals_;
  size_t oldestGoal_ = 0;
  const uint32_t* toward_ = nullptr;
  // The battle grid search's base of its costs (PathNodeTable::BattleGridBase).
  int32_t tableBase_ = 0;

  int32_t heuristicMode_ = 1;
  bool allowDiagonals_ = true;
  bool chargeDiagonals_ = false;
  int32_t heuristicWeight_ = 3;
  bool turnPenalty_ = false;
  bool crossTieBreak_ = false;
  int32_t maxClosedNodes_ = 2000;
  double lastSearchMs_ = 0.0;
  bool isIdle_ = true;
  std::atomic<bool> cancel_{false};
  bool found_ = false;

  ReadArea readArea_;
  // The battle grid's expanded cells, a bit each (cell index order); set
  // only inside the read area of the last search while expandedKept_.
  std::vector<uint64_t> expanded_;
  bool expandedKept_ = false;
  // Scratch values of the running search.
  int32_t startX_ = 0, startY_ = 0, goalX_ = 0, goalY_ = 0;

  std::mutex lock_;
};

}  // namespace game
