#include "game/battle/units/PathFinder.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <tuple>
#include <stdexcept>
#include <type_traits>

#include "engine/math/Convert.h"

namespace game {

namespace {

// One per thread: two battles search side by side.
struct ThreadTable {
  std::vector<PathNodeTable::Entry> entries;
  std::vector<PathNodeTable::Trail> trails;
  uint32_t lastMarker = 0;
  // The grid (identity, change count) whose impassable cells hold the
  // blocked cost in `entries`; identity 0: none does.
  uint64_t blockedGrid = 0;
  uint64_t blockedAt = 0;
  // The least cost an earlier battle grid search left in `entries` since
  // the last marking of every cell (see BattleGridBase).
  int64_t leftFloor = PathNodeTable::Entry::kUnreached;
};
ThreadTable& State() {
  thread_local ThreadTable table;
  return table;
}
std::vector<PathNodeTable::Entry>& Table() { return State().entries; }

// Straight steps first, then diagonals; this order settles routes of equal
// cost and must stay as it is.
constexpr int8_t kDirections[16] = {0, -1, 1, 0, 0, 1, -1, 0, 1, -1, 1, 1, -1, 1, -1, -1};

// The original's int arithmetic wrapped; keep that without overflow.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The battle's navigation grid is 128 cells a side.
constexpr int32_t kBattleGridShift = 7;
constexpr int32_t kMostClosedForOneCompare = 1 << 20;
constexpr uint32_t kMostShiftForOneCompare = 8;

bool IsPowerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

int32_t Log2(int32_t v) {
  int32_t s = 0;
  while ((1 << (s + 1)) <= v) ++s;
  return s;
}

}  // namespace

void PathNodeTable::Ensure(size_t count) {
  ThreadTable& t = State();
  if (t.entries.size() == count) return;
  t.entries = std::vector<Entry>(count);
  t.trails = std::vector<Trail>(count);
  t.blockedGrid = 0;
}

void PathNodeTable::Mark(const Grid2D<uint8_t>& grid, bool everyCell) {
  ThreadTable& t = State();
  const uint64_t changes = grid.changes();
  Entry* const entries = t.entries.data();
  const uint8_t* const cells = grid.data();
  // Only the cells changed since the last marking of this grid, where its
  // log reaches back; else every cell.
  const auto mark = [&](size_t i) {
    entries[i].g = cells[i] == PathFinder::BlockedCell ? Entry::kBlocked : Entry::kUnreached;
  };
  const bool caughtUp = !everyCell && t.blockedGrid == grid.identity() && t.blockedAt <= changes &&
                        grid.VisitChangesSince(t.blockedAt, [&](int32_t x, int32_t y) {
                          mark(static_cast<size_t>(x) * static_cast<size_t>(grid.height()) + static_cast<size_t>(y));
                        });
  if (!caughtUp) {
    for (size_t i = 0; i < t.entries.size(); ++i) mark(i);
    t.leftFloor = Entry::kUnreached;
  }
  t.blockedGrid = grid.identity();
  t.blockedAt = changes;
}

int32_t PathNodeTable::BattleGridBase(const Grid2D<uint8_t>& grid, int64_t span) {
  Mark(grid, false);
  ThreadTable& t = State();
  // Below what earlier searches left, with room for the new one's costs
  // and estimates; where the values run out, every cell starts afresh.
  constexpr int64_t kLeast = std::numeric_limits<int32_t>::min() + int64_t{kMostStepCost} + 1;
  int64_t base = t.leftFloor - span;
  if (base < kLeast) {
    Mark(grid, true);
    base = t.leftFloor - span;
  }
  t.leftFloor = base - kMostStepCost;
  return static_cast<int32_t>(base);
}

bool PathNodeTable::HoldsBlocked(const Grid2D<uint8_t>& grid) { return State().blockedGrid == grid.identity(); }

void PathNodeTable::ForgetBlocked() { State().blockedGrid = 0; }

std::vector<PathNodeTable::Entry>& PathNodeTable::Entries() { return Table(); }
std::vector<PathNodeTable::Trail>& PathNodeTable::Trails() { return State().trails; }

std::pair<uint32_t, uint32_t> PathNodeTable::NextMarkers() {
  ThreadTable& t = State();
  // Past the last value the markers would wrap to those of cells no search
  // has touched, and later bring back markers of old searches: start the
  // markers afresh instead.
  if (t.lastMarker > std::numeric_limits<uint32_t>::max() - 2) {
    for (Entry& e : t.entries) e.marker = 0;
    t.lastMarker = 0;
  }
  t.lastMarker += 2;
  return {t.lastMarker - 1, t.lastMarker};
}

void PathNodeTable::ResetForTesting() { State() = {}; }

bool PathFinder::IsSearchable(const Grid2D<uint8_t>* grid) {
  return grid != nullptr && grid->width() == grid->height() && IsPowerOfTwo(grid->width()) &&
         grid->width() <= kMaxSide;
}

PathFinder::PathFinder(const Grid2D<uint8_t>* grid) : grid_(grid) {
  if (grid == nullptr) throw std::invalid_argument("PathFinder needs a navigation grid");
  if (!IsSearchable(grid)) {
    throw std::invalid_argument("PathFinder needs a square navigation grid whose side is a power of two");
  }
  width_ = grid->width();
  height_ = grid->height();
  widthMask_ = width_ - 1;
  shift_ = Log2(height_);
  cells_ = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (shift_ == kBattleGridShift) expanded_.assign(cells_ / 64, 0);
  PathNodeTable::Ensure(cells_);
  SetAllowDiagonals(true);
}

void PathFinder::SetAllowDiagonals(bool allow) {
  allowDiagonals_ = allow;
  directions_.assign(kDirections, kDirections + (allow ? 16 : 8));
}

int32_t PathFinder::Heuristic(int32_t nx, int32_t ny, int32_t x, int32_t y) const {
  const int32_t dx = std::abs(nx - goalX_);
  const int32_t dy = std::abs(ny - goalY_);
  const int32_t w = heuristicWeight_;
  int32_t h = 0;
  switch (heuristicMode_) {
    case 2:
      h = WrapMul(w, dx > dy ? dx : dy);
      break;
    case 3:
      h = WrapMul(w, dx + dy);
      break;
    case 4:
      h = engine::SaturateToInt32(static_cast<double>(w) * std::sqrt(static_cast<double>(dx * dx + dy * dy)));
      break;
    case 5:
      h = engine::SaturateToInt32(static_cast<double>(w) * static_cast<double>(dx * dx + dy * dy));
      break;
    case 6: {
      const int32_t o = std::abs(dx - dy);
      const int32_t d = std::abs(((dx + dy) - o) / 2);
      h = WrapMul(w, d + o + dx + dy);
      break;
    }
    default:  // 1 and anything outside 1 to 6: a shift by the weight, not a product
      h = static_cast<int32_t>(static_cast<uint32_t>(dx + dy) << (static_cast<uint32_t>(w) & 31u));
      break;
  }
  if (crossTieBreak_) {
    const int64_t dx1 = x - goalX_;
    const int64_t dy1 = y - goalY_;
    const int64_t dx2 = startX_ - goalX_;
    const int64_t dy2 = startY_ - goalY_;
    const int64_t cross = std::llabs(dx1 * dy2 - dx2 * dy1);
    h = engine::SaturateToInt32(static_cast<double>(h) + static_cast<double>(cross) * 0.001);
  }
  return h;
}

void PathFinder::Finish() { isIdle_ = true; }

bool PathFinder::BeginSearch(NavPoint start, NavPoint goal) {
  ForgetExpanded();  // before the read area it covers goes
  found_ = false;
  cancel_.store(false, std::memory_order_relaxed);
  isIdle_ = false;
  result_.clear();
  readArea_ = ReadArea{};
  // Endpoints outside the grid would index past the tables.
  if (!grid_->Contains(start.x, start.y) || !grid_->Contains(goal.x, goal.y)) return false;
  // The table may have been replaced by a finder of another grid size.
  PathNodeTable::Ensure(cells_);
  std::tie(openMarker_, closedMarker_) = PathNodeTable::NextMarkers();

  startX_ = start.x;
  startY_ = start.y;
  goalX_ = goal.x;
  goalY_ = goal.y;
  // The start opens the search: the open list's only cell.
  const int32_t startIndex = Pack(start.x, start.y);
  PathNodeTable::Entry& entry = Table()[static_cast<size_t>(startIndex)];
  entry.g = 0;
  entry.marker = openMarker_;
  PathNodeTable::Trails()[static_cast<size_t>(startIndex)] = {heuristicWeight_, static_cast<uint32_t>(startIndex)};
  if (open_.size() < 64) open_.resize(64);
  open_[0] = static_cast<uint32_t>(startIndex);
  // The shift heuristic in two halves: (a + b) << w is (a << w) + (b << w)
  // in 32 bits, so each half is worked out once per column and row.
  const uint32_t shift = static_cast<uint32_t>(heuristicWeight_) & 31u;
  const TowardGoalKey key{goalX_, goalY_, shift};
  for (const TowardGoal& kept : towardGoals_) {
    if (kept.key == key) {
      toward_ = kept.halves.data();
      return true;
    }
  }
  TowardGoal* slot = nullptr;
  if (towardGoals_.size() < kKeptGoals) {
    slot = &towardGoals_.emplace_back();
  } else {
    slot = &towardGoals_[oldestGoal_];
    oldestGoal_ = (oldestGoal_ + 1) % kKeptGoals;
  }
  TowardGoal& fresh = *slot;
  fresh.key = key;
  fresh.halves.resize(static_cast<size_t>(width_) + static_cast<size_t>(height_));
  toward_ = fresh.halves.data();
  uint32_t* column = fresh.halves.data();
  uint32_t* row = column + width_;
  for (int32_t x = 0; x < width_; ++x) column[x] = static_cast<uint32_t>(std::abs(x - goalX_)) << shift;
  for (int32_t y = 0; y < height_; ++y) row[y] = static_cast<uint32_t>(std::abs(y - goalY_)) << shift;
  return true;
}

// The loop, made once for each combination of the switches that change its
// shape (kPlain: no turn penalty and the shift heuristic, as the path
// requests search; kUniformCost: every step costs open ground), so that the
// one the path requests use carries no tests of the others. Everything it
// reads goes through locals, so that the compiler keeps them in registers
// across the table writes. kShift, when not 0, is the grid's side as a
// shift (the battle's 128-cell grid), so that every neighbour lies at a
// constant distance in the tables. False when it gave up at the closed-node
// limit.
template <bool kDiagonals, bool kPlain, bool kUniformCost, int32_t kShift>
bool PathFinder::RunSearch() {
  PathNodeTable::Entry* const entries = Table().data();
  PathNodeTable::Trail* const trails = PathNodeTable::Trails().data();
  // The grid's cells in the packed order of the tables (its side is 1 << s).
  const uint8_t* const cells = grid_->data();
  // Cells this search reached carry its open or closed marker, the highest
  // values in the table; older searches left lower ones.
  const uint32_t openMarker = openMarker_;
  const uint32_t closedMarker = closedMarker_;
  const int32_t shift = kShift != 0 ? kShift : shift_;
  const uint32_t mask = (1u << shift) - 1u;
  // Uncharged diagonals add nothing, which leaves every sum as it was.
  const int32_t diagonalCharge = chargeDiagonals_ ? static_cast<int32_t>(DiagonalSurcharge) : 0;
  const bool turnPenaltyOn = !kPlain && turnPenalty_;
  // Heuristic 1 (and any mode outside 2 to 6) without the cross tie-break
  // comes from the goal's two halves.
  const bool shiftHeuristicOn = kPlain || ((heuristicMode_ < 2 || heuristicMode_ > 6) && !crossTieBreak_);
  const uint32_t* const toward = toward_;  // columns, then rows from `width`
  const int32_t openGroundCost = OpenGroundCell;
  const auto stepCost = [&](uint8_t cell) __attribute__((always_inline)) {
    return kUniformCost ? openGroundCost : static_cast<int32_t>(cell);
  };
  const int32_t goalX = goalX_;
  const int32_t goalY = goalY_;
  const uint32_t goalIndex = static_cast<uint32_t>(Pack(goalX, goalY));
  // Unsigned: x - 1 wraps above the bound at x = 0, as does a side under 2.
  const int32_t width = 1 << shift;
  const int32_t height = width;
  const uint32_t innerWidth = static_cast<uint32_t>(width - 2);
  const uint32_t innerHeight = innerWidth;
  // Expansions left before the closed-node limit gives up: the limit less
  // the cells this search has closed, below 0 once past it. Counted as
  // reserve + chunk, the chunk at most kCancelCheck - 1: when it runs out
  // the search either gives up or looks at the cancel flag and takes the
  // next chunk, so that the flag costs nothing at each step.
  int64_t reserve = maxClosedNodes_;
  int64_t chunk = 0;
  const auto takeChunk = [&] {
    const int64_t left = reserve + chunk;
    chunk = std::min<int64_t>(left, kCancelCheck - 1);
    reserve = left - chunk;
  };
  takeChunk();
  // The expanded cells' bounds, widened by one into the read area.
  // The packed index orders cells by column first, so the least and greatest
  // index hold the least and greatest column.
  // On a grid of a fixed side each expanded cell's bit is set instead, and
  // the bounds read from the bits after the loop.
  uint32_t minIndex = std::numeric_limits<uint32_t>::max(), maxIndex = 0;
  uint32_t minY = minIndex, maxY = 0;
  uint64_t* const expandedBits = kShift != 0 ? expanded_.data() : nullptr;

  // PriorityHeap's Push and Pop: the new cell is sifted up while its f is
  // below its parent's; Pop takes the front and leaves the rest in place
  // (the front moves on), the heap order not restored.
  size_t openHead = 0;
  size_t openSize = 1;  // the start
  uint32_t* openData = open_.data();
  size_t openRoom = open_.size() - 8;  // room left for one expansion's pushes
  const auto push = [&](uint32_t cell, int32_t f) __attribute__((always_inline)) {
    uint32_t* heap = openData + openHead;
    size_t i = openSize++ - openHead;
    while (i != 0) {
      const size_t parent = (i - 1) / 2;
      const uint32_t above = heap[parent];
      if (f >= trails[above].f) break;
      heap[i] = above;
      i = parent;
    }
    heap[i] = cell;
  };

  bool completed = true;
  while (openHead < openSize) {
    const uint32_t index = openData[openHead++];
    PathNodeTable::Entry& current = entries[index];
    if (current.marker == closedMarker) continue;

    if (index == goalIndex) {
      current.marker = closedMarker;
      found_ = true;
      break;
    }
    if (chunk < 0) [[unlikely]] {
      if (reserve + chunk < 0) {
        completed = false;
        break;
      }
      if (cancel_.load(std::memory_order_relaxed)) break;
      takeChunk();
    }

    const int32_t x = static_cast<int32_t>(index >> shift);
    const int32_t y = static_cast<int32_t>(index & mask);
    if constexpr (kShift != 0) {
      expandedBits[index >> 6] |= uint64_t{1} << (index & 63u);
    } else {
      minIndex = std::min(minIndex, index);
      maxIndex = std::max(maxIndex, index);
      minY = std::min(minY, index & mask);
      maxY = std::max(maxY, index & mask);
    }
    // The neighbours lie at fixed distances from the cell in both tables.
    const uint8_t* const cellHere = cells + index;
    PathNodeTable::Entry* const entryHere = entries + index;
    // On the battle grid the table holds a reached cell's g less the cost of
    // the step onto it (see StepCost), so that a neighbour is tested with
    // one compare of what it holds against the current g (plus the charge
    // of a diagonal step), without reading its cell.
    const int32_t currentG = kShift != 0 ? current.g + stepCost(cellHere[0]) : current.g;
    const int32_t diagonalG = currentG + diagonalCharge;
    const int32_t horizontal = turnPenaltyOn ? x - static_cast<int32_t>(trails[index].parent >> shift) : 0;

    // One direction of the table; written out for each so that its steps
    // are constants. Only a cell on the grid's edge has neighbours outside
    // it (kEdge: test them).
    const auto expand = [&](int32_t i, auto edge) __attribute__((always_inline)) {
      const int32_t dx = kDirections[2 * i];
      const int32_t dy = kDirections[2 * i + 1];
      // On the edge a step left of 0 wraps in 16 bits to outside the grid;
      // inside, the plain sum is the same cell.
      const int32_t nx = decltype(edge)::value ? static_cast<uint16_t>(x + dx) : x + dx;
      const int32_t ny = decltype(edge)::value ? static_cast<uint16_t>(y + dy) : y + dy;
      if constexpr (decltype(edge)::value) {
        if (nx >= width || ny >= height) return;
      }
      const int32_t step = dx * (1 << shift) + dy;
      const uint32_t neighbour = static_cast<uint32_t>(static_cast<int32_t>(index) + step);
      const auto pushWith = [&](int32_t newG) __attribute__((always_inline)) {
        const int32_t h =
            shiftHeuristicOn ? static_cast<int32_t>(toward[nx] + toward[width + ny]) : Heuristic(nx, ny, x, y);
        const int32_t f = WrapAdd(newG, h);
        trails[neighbour] = {f, index};
        push(neighbour, f);
      };
      if constexpr (kShift != 0) {
        // An impassable cell holds the blocked cost, below any g; a cell
        // this search has not reached the unreached one, above any.
        const int32_t reachedFrom = i >= 4 ? diagonalG : currentG;
        PathNodeTable::Entry& entry = entryHere[step];
        if (entry.g <= reachedFrom) return;
        entry.g = reachedFrom;
        entry.marker = openMarker;
        pushWith(reachedFrom + stepCost(cellHere[step]));
        return;
      }
      const uint8_t cell = cellHere[step];
      if (cell == BlockedCell) return;
      int32_t newG = WrapAdd(currentG, kUniformCost ? openGroundCost : cell);
      if (i >= 4) newG = WrapAdd(newG, diagonalCharge);
      if (turnPenaltyOn && ((nx != x && horizontal == 0) || (ny != y && horizontal != 0))) {
        newG = WrapAdd(newG, std::abs(nx - goalX) + std::abs(ny - goalY));
      }

      PathNodeTable::Entry& entry = entryHere[step];
      if (entry.marker >= openMarker && entry.g <= newG) return;
      entry.g = newG;
      entry.marker = openMarker;
      pushWith(newG);
    };
    const auto expandAll = [&](auto edge) __attribute__((always_inline)) {
      expand(0, edge);
      expand(1, edge);
      expand(2, edge);
      expand(3, edge);
      if (kDiagonals) {
        expand(4, edge);
        expand(5, edge);
        expand(6, edge);
        expand(7, edge);
      }
    };
    if (openSize > openRoom) [[unlikely]] {
      open_.resize(open_.size() * 2);
      openData = open_.data();
      openRoom = open_.size() - 8;
    }
    if (static_cast<uint32_t>(x - 1) < innerWidth && static_cast<uint32_t>(y - 1) < innerHeight) [[likely]] {
      expandAll(std::false_type{});
    } else {
      expandAll(std::true_type{});
    }

    --chunk;
    current.marker = closedMarker;
  }
  pushed_ = openSize;
  const int64_t budget = reserve + chunk;
  if constexpr (kShift != 0) {
    static_assert(kExpandedWordsPerColumn == 2, "a column of the battle grid is two words of bits");
    if (budget < maxClosedNodes_) {
      constexpr int32_t kWords = (1 << kShift) * kExpandedWordsPerColumn;
      int32_t first = 0;
      while (expandedBits[first] == 0) ++first;
      int32_t last = kWords - 1;
      while (expandedBits[last] == 0) --last;
      first &= ~1;
      last |= 1;
      uint64_t low = 0, high = 0;  // rows 0-63 and 64-127 of every expanded column
      for (int32_t w = first; w <= last; w += 2) {
        low |= expandedBits[w];
        high |= expandedBits[w + 1];
      }
      const int32_t y0 = low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(high);
      const int32_t y1 = high != 0 ? 127 - std::countl_zero(high) : 63 - std::countl_zero(low);
      readArea_ = ReadArea{first / 2 - 1, y0 - 1, last / 2 + 1, y1 + 1};
      expandedKept_ = true;
    }
  } else if (budget < maxClosedNodes_) {
    readArea_ = ReadArea{static_cast<int32_t>(minIndex >> shift) - 1, static_cast<int32_t>(minY) - 1,
                         static_cast<int32_t>(maxIndex >> shift) + 1, static_cast<int32_t>(maxY) + 1};
  }
  return completed;
}

int32_t PathFinder::StepCost(uint8_t cell, bool uniformCost) {
  return uniformCost ? static_cast<int32_t>(OpenGroundCell) : static_cast<int32_t>(cell);
}

const std::vector<PathNode>* PathFinder::TraceRoute(int32_t goalIndex, bool stepKeyed, bool uniformCost) {
  result_.clear();
  const auto& table = Table();
  const auto& trails = PathNodeTable::Trails();
  // Parents form a tree (g falls along every parent link); the bound only
  // guards against a table corrupted by a concurrent search.
  const size_t bound = cells_;
  int32_t nodeIndex = goalIndex;
  for (;;) {
    const auto at = static_cast<size_t>(nodeIndex);
    PathNode node;
    node.f = trails[at].f;
    node.g = table[at].g;
    if (stepKeyed) {
      node.f -= tableBase_;
      node.g += StepCost(grid_->data()[at], uniformCost) - tableBase_;
    }
    node.x = nodeIndex >> shift_;
    node.y = nodeIndex & widthMask_;
    node.parentX = static_cast<int32_t>(trails[at].parent >> shift_);
    node.parentY = static_cast<int32_t>(trails[at].parent & static_cast<uint32_t>(widthMask_));
    result_.push_back(node);
    if ((node.x == node.parentX && node.y == node.parentY) || result_.size() > bound) break;
    nodeIndex = Pack(node.parentX, node.parentY);
  }
  return &result_;
}

std::span<const uint64_t> PathFinder::GetLastExpanded() const {
  if (!expandedKept_ || readArea_.x0 > readArea_.x1) return {};
  const auto from = static_cast<size_t>(readArea_.x0 + 1) * kExpandedWordsPerColumn;
  const auto to = static_cast<size_t>(readArea_.x1) * kExpandedWordsPerColumn;
  return std::span<const uint64_t>(expanded_).subspan(from, to - from);
}

void PathFinder::ForgetExpanded() {
  if (expandedKept_ && readArea_.x0 <= readArea_.x1) {
    const auto from = static_cast<size_t>(readArea_.x0 + 1) * kExpandedWordsPerColumn;
    const auto to = static_cast<size_t>(readArea_.x1) * kExpandedWordsPerColumn;
    std::fill(expanded_.begin() + static_cast<std::ptrdiff_t>(from), expanded_.begin() + static_cast<std::ptrdiff_t>(to),
              0);
  }
  expandedKept_ = false;
}

void PathFinder::ForgetReached() {
  // The costs the search left stay: a battle grid search takes them for
  // unreached (its base lies below them), any other reads only the cells
  // it marked. Only the start can be an impassable cell the search reached.
  if (pushed_ > 0 && PathNodeTable::HoldsBlocked(*grid_) && (*grid_)(startX_, startY_) == BlockedCell) {
    Table()[open_[0]].g = PathNodeTable::Entry::kBlocked;
  }
  pushed_ = 0;
}

const std::vector<PathNode>* PathFinder::FindPath(NavPoint start, NavPoint goal, bool uniformCost) {
  std::lock_guard<std::mutex> guard(lock_);
  const auto began = std::chrono::steady_clock::now();
  auto noteTime = [&] {
    lastSearchMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  };
  const bool plain =
      directions_.size() == 16 && !turnPenalty_ && (heuristicMode_ < 2 || heuristicMode_ > 6) && !crossTieBreak_;
  // The one-compare step test needs every sum of g and estimate inside
  // the costs' range: at most the limit's closed cells, each stepped from
  // at a cost of at most kMostStepCost, and an estimate of a small shift.
  const uint32_t heuristicShift = static_cast<uint32_t>(heuristicWeight_) & 31u;
  const bool oneCompare = plain && shift_ == kBattleGridShift && maxClosedNodes_ <= kMostClosedForOneCompare &&
                          heuristicShift <= kMostShiftForOneCompare;
  // Marked before the search writes the start's cost.
  PathNodeTable::Ensure(cells_);
  tableBase_ = 0;
  if (oneCompare) {
    const int64_t mostG = int64_t{PathNodeTable::kMostStepCost} * (int64_t{maxClosedNodes_} + 2);
    const int64_t mostH = int64_t{2 * (width_ - 1)} << heuristicShift;
    tableBase_ = PathNodeTable::BattleGridBase(*grid_, mostG + mostH + 2 * PathNodeTable::kMostStepCost);
  } else {
    PathNodeTable::ForgetBlocked();
  }
  if (!BeginSearch(start, goal)) {
    noteTime();
    Finish();
    return nullptr;
  }
  if (oneCompare) {
    // The battle grid's table holds base + g less the cost of the step onto
    // a cell.
    const auto startIndex = static_cast<size_t>(Pack(start.x, start.y));
    Table()[startIndex].g = tableBase_ - StepCost(grid_->data()[startIndex], uniformCost);
    PathNodeTable::Trails()[startIndex].f = WrapAdd(heuristicWeight_, tableBase_);
  }

  bool completed = true;
  if (plain) {
    if (oneCompare) {
      completed = uniformCost ? RunSearch<true, true, true, kBattleGridShift>()
                              : RunSearch<true, true, false, kBattleGridShift>();
    } else {
      completed = uniformCost ? RunSearch<true, true, true, 0>() : RunSearch<true, true, false, 0>();
    }
  } else if (directions_.size() == 16) {
    completed = uniformCost ? RunSearch<true, false, true, 0>() : RunSearch<true, false, false, 0>();
  } else {
    completed = uniformCost ? RunSearch<false, false, true, 0>() : RunSearch<false, false, false, 0>();
  }
  noteTime();
  const std::vector<PathNode>* route = nullptr;
  if (!completed) {
    // Given up: the goal alone.
    result_.clear();
    PathNode node;
    node.x = goal.x;
    node.y = goal.y;
    result_.push_back(node);
    route = &result_;
  } else if (found_) {
    route = TraceRoute(Pack(goal.x, goal.y), oneCompare, uniformCost);
  }
  ForgetReached();
  Finish();
  return route;
}

}  // namespace game
