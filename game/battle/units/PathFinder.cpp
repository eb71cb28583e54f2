#include "game/battle/units/PathFinder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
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
  uint32_t lastMarker = 0;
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

bool IsPowerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

int32_t Log2(int32_t v) {
  int32_t s = 0;
  while ((1 << (s + 1)) <= v) ++s;
  return s;
}

}  // namespace

void PathNodeTable::Ensure(size_t count) {
  if (Table().size() != count) Table() = std::vector<Entry>(count);
}

std::vector<PathNodeTable::Entry>& PathNodeTable::Entries() { return Table(); }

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
  found_ = false;
  cancel_ = false;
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
  entry.f = heuristicWeight_;
  entry.parentX = static_cast<uint16_t>(start.x);
  entry.parentY = static_cast<uint16_t>(start.y);
  entry.marker = openMarker_;
  if (open_.size() < 64) open_.resize(64);
  open_[0] = startIndex;
  return true;
}

// The loop, made once for each combination of the switches that change its
// shape (kPlain: no turn penalty and the shift heuristic, as the path
// requests search; kUniformCost: every step costs open ground), so that the
// one the path requests use carries no tests of the others. Everything it
// reads goes through locals, so that the compiler keeps them in registers
// across the table writes. False when it gave up at the closed-node limit.
template <bool kDiagonals, bool kPlain, bool kUniformCost>
bool PathFinder::RunSearch() {
  PathNodeTable::Entry* entries = Table().data();
  // The grid's cells in the packed order of the tables (its side is 1 << s).
  const uint8_t* cells = grid_->data();
  // Cells this search reached carry its open or closed marker, the highest
  // values in the table; older searches left lower ones.
  const uint32_t openMarker = openMarker_;
  const uint32_t closedMarker = closedMarker_;
  const int32_t width = width_;
  const int32_t height = height_;
  const int32_t shift = shift_;
  const int32_t mask = widthMask_;
  const int32_t maxClosedNodes = maxClosedNodes_;
  // Uncharged diagonals add nothing, which leaves every sum as it was.
  const int32_t diagonalCharge = chargeDiagonals_ ? static_cast<int32_t>(DiagonalSurcharge) : 0;
  const bool turnPenaltyOn = !kPlain && turnPenalty_;
  // Heuristic 1 (and any mode outside 2 to 6) without the cross tie-break
  // is worked out in the loop itself.
  const bool shiftHeuristicOn = kPlain || ((heuristicMode_ < 2 || heuristicMode_ > 6) && !crossTieBreak_);
  const uint32_t heuristicShift = static_cast<uint32_t>(heuristicWeight_) & 31u;
  const int32_t openGroundCost = OpenGroundCell;
  const int32_t goalX = goalX_;
  const int32_t goalY = goalY_;
  const int32_t goalIndex = Pack(goalX, goalY);
  int32_t closedCount = 0;
  // The expanded cells' bounds, widened by one into the read area.
  // The packed index orders cells by column first, so the least and greatest
  // index hold the least and greatest column.
  int32_t minIndex = std::numeric_limits<int32_t>::max(), minY = minIndex;
  int32_t maxIndex = -1, maxY = std::numeric_limits<int32_t>::min();

  // PriorityHeap's Push and Pop: the new cell is sifted up while its f is
  // below its parent's; Pop takes the front and leaves the rest in place
  // (the front moves on), the heap order not restored.
  size_t openHead = 0;
  size_t openSize = 1;  // the start
  int32_t* openData = open_.data();
  size_t openCapacity = open_.size();
  // Room for the pushes of one expansion, made before it.
  const auto reserve = [&] {
    if (openSize + 8 > openCapacity) {
      open_.resize(openCapacity * 2);
      openData = open_.data();
      openCapacity = open_.size();
    }
  };
  const auto push = [&](int32_t cell) __attribute__((always_inline)) {
    int32_t* heap = openData + openHead;
    size_t i = openSize++ - openHead;
    const int32_t f = entries[cell].f;
    while (i != 0) {
      const size_t parent = (i - 1) / 2;
      if (f >= entries[heap[parent]].f) break;
      heap[i] = heap[parent];
      i = parent;
    }
    heap[i] = cell;
  };

  bool completed = true;
  while (openHead < openSize && !cancel_) {
    const int32_t index = openData[openHead++];
    PathNodeTable::Entry& current = entries[index];
    if (current.marker == closedMarker) continue;

    const int32_t x = index >> shift;
    const int32_t y = index & mask;
    if (index == goalIndex) {
      current.marker = closedMarker;
      found_ = true;
      break;
    }
    if (closedCount > maxClosedNodes) {
      completed = false;
      break;
    }

    minIndex = std::min(minIndex, index);
    maxIndex = std::max(maxIndex, index);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    const int32_t currentG = current.g;
    const int32_t horizontal = turnPenaltyOn ? x - static_cast<int32_t>(current.parentX) : 0;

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
      const int32_t neighbour = index + dx * (1 << shift) + dy;
      const uint8_t cell = cells[neighbour];
      if (cell == BlockedCell) return;

      int32_t newG = WrapAdd(currentG, kUniformCost ? openGroundCost : cell);
      if (i >= 4) newG = WrapAdd(newG, diagonalCharge);
      if (turnPenaltyOn && ((nx != x && horizontal == 0) || (ny != y && horizontal != 0))) {
        newG = WrapAdd(newG, std::abs(nx - goalX) + std::abs(ny - goalY));
      }

      PathNodeTable::Entry& entry = entries[neighbour];
      if (entry.marker >= openMarker && entry.g <= newG) return;

      entry.parentX = static_cast<uint16_t>(x);
      entry.parentY = static_cast<uint16_t>(y);
      entry.g = newG;
      const int32_t h = shiftHeuristicOn ? static_cast<int32_t>(
                                             static_cast<uint32_t>(std::abs(nx - goalX) + std::abs(ny - goalY))
                                             << heuristicShift)
                                       : Heuristic(nx, ny, x, y);
      entry.f = WrapAdd(newG, h);
      push(neighbour);
      entry.marker = openMarker;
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
    reserve();
    // Unsigned: x - 1 wraps above the bound at x = 0, as does a side under 2.
    if (static_cast<uint32_t>(x - 1) < static_cast<uint32_t>(width - 2) &&
        static_cast<uint32_t>(y - 1) < static_cast<uint32_t>(height - 2)) {
      expandAll(std::false_type{});
    } else {
      expandAll(std::true_type{});
    }

    ++closedCount;
    current.marker = closedMarker;
  }
  if (maxIndex >= 0) readArea_ = ReadArea{(minIndex >> shift) - 1, minY - 1, (maxIndex >> shift) + 1, maxY + 1};
  return completed;
}

const std::vector<PathNode>* PathFinder::TraceRoute(int32_t goalIndex) {
  result_.clear();
  const auto& table = Table();
  // Parents form a tree (g falls along every parent link); the bound only
  // guards against a table corrupted by a concurrent search.
  const size_t bound = cells_;
  int32_t nodeIndex = goalIndex;
  for (;;) {
    const auto& entry = table[static_cast<size_t>(nodeIndex)];
    PathNode node;
    node.f = entry.f;
    node.g = entry.g;
    node.x = nodeIndex >> shift_;
    node.y = nodeIndex & widthMask_;
    node.parentX = entry.parentX;
    node.parentY = entry.parentY;
    result_.push_back(node);
    if ((node.x == node.parentX && node.y == node.parentY) || result_.size() > bound) break;
    nodeIndex = Pack(node.parentX, node.parentY);
  }
  return &result_;
}

const std::vector<PathNode>* PathFinder::FindPath(NavPoint start, NavPoint goal, bool uniformCost) {
  std::lock_guard<std::mutex> guard(lock_);
  const auto began = std::chrono::steady_clock::now();
  auto noteTime = [&] {
    lastSearchMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  };
  if (!BeginSearch(start, goal)) {
    noteTime();
    Finish();
    return nullptr;
  }

  bool completed = true;
  if (directions_.size() == 16 && !turnPenalty_ && (heuristicMode_ < 2 || heuristicMode_ > 6) && !crossTieBreak_) {
    completed = uniformCost ? RunSearch<true, true, true>() : RunSearch<true, true, false>();
  } else if (directions_.size() == 16) {
    completed = uniformCost ? RunSearch<true, false, true>() : RunSearch<true, false, false>();
  } else {
    completed = uniformCost ? RunSearch<false, false, true>() : RunSearch<false, false, false>();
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
    route = TraceRoute(Pack(goal.x, goal.y));
  }
  Finish();
  return route;
}

}  // namespace game
