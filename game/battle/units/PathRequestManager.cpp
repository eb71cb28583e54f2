/*
 * Registers path requests by id and answers their searches from a store of earlier results.
 * CreateRequest validates the input, has the request compute itself, which calls back into
 * FindRoute, and registers it only on success. FindRoute reuses a stored result while
 * ReadCellsChanged finds no relevant grid change, and otherwise runs the shared finder and stores
 * what it found, failures included.
 */
#include "game/battle/units/PathRequestManager.h"

#include <algorithm>
#include <string>

#include "game/battle/core/Battle.h"
#include "game/core/BattleLog.h"

namespace game {

// Without expanded cells the whole read box decides. Otherwise each changed cell inside the box is
// tested against the expanded bits of itself and its eight neighbours.
bool PathRequestManager::ReadCellsChanged(const KeptRoute& route, const Grid2D<uint8_t>& grid) {
  const PathFinder::ReadArea& r = route.read;
  if (route.expanded.empty()) return grid.ChangedSince(route.goodAt, r.x0, r.y0, r.x1, r.y1);
  // A cell was read when it neighbours a cell the search expanded.
  bool changed = false;
  const bool logged = grid.VisitChangesSince(route.goodAt, [&](int32_t x, int32_t y) {
    if (changed || x < r.x0 || x > r.x1 || y < r.y0 || y > r.y1) return;
    // The bits cover only the columns inside the box's outer ring: with x0 = 1, column 4 is at
    // index 2. Row 70 is bit 6 of that column's word 1.
    for (int32_t c = std::max(x - 1, r.x0 + 1); c <= std::min(x + 1, r.x1 - 1); ++c) {
      const uint64_t* column =
          route.expanded.data() + static_cast<size_t>(c - (r.x0 + 1)) * PathFinder::kExpandedWordsPerColumn;
      for (int32_t row = std::max(y - 1, 0); row <= std::min(y + 1, grid.height() - 1); ++row) {
        if (((column[row >> 6] >> (row & 63)) & 1u) != 0) changed = true;
      }
    }
  });
  // If the grid cannot list the changes since goodAt, the route counts as changed, which costs a
  // search but never reuses a stale route.
  return !logged || changed;
}

PathRequestManager& PathRequestManager::Instance() { return Battle::Current().pathRequests(); }

void PathRequestManager::ResetForTesting() { Instance() = PathRequestManager(); }

int32_t PathRequestManager::CreateRequest(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY,
                                          bool uniformCost, const Grid2D<uint8_t>* grid, engine::GameObject* key) {
  // Checked before the grid is dereferenced below, and before FindRoute, which throws for such a
  // grid.
  if (!PathFinder::IsSearchable(grid)) {
    BattleLog::Log("path request on a grid the search cannot use");
    return -1;
  }
  if (!grid->Contains(startX, startY) || !grid->Contains(goalX, goalY) ||
      (*grid)(startX, startY) == PathFinder::BlockedCell || (*grid)(goalX, goalY) == PathFinder::BlockedCell) {
    BattleLog::Log("path request from or to an impassable cell: (" + std::to_string(startX) + ", " +
                   std::to_string(startY) + ") to (" + std::to_string(goalX) + ", " + std::to_string(goalY) + ")");
    return -1;
  }
  auto request = std::make_unique<PathRequest>(startX, startY, goalX, goalY, grid);
  // Computing before registering means that a failed search uses up no id.
  if (!request->Compute(uniformCost, key)) return -1;
  return AddRequest(std::move(request));
}

PathRequest* PathRequestManager::GetRequest(int32_t id) const {
  if (id >= 0 && id < kMaxIndexedId) {
    return static_cast<size_t>(id) < requests_.size() ? requests_[static_cast<size_t>(id)].get() : nullptr;
  }
  auto it = otherRequests_.find(id);
  return it == otherRequests_.end() ? nullptr : it->second.get();
}

void PathRequestManager::RemoveRequest(int32_t id) {
  if (id < 0 || id >= kMaxIndexedId) {
    otherRequests_.erase(id);
    return;
  }
  if (static_cast<size_t>(id) >= requests_.size() || !requests_[static_cast<size_t>(id)]) return;
  // The slot is emptied rather than erased, because the ids after it are vector indexes. A second
  // removal returns above, so the live count drops once per request.
  requests_[static_cast<size_t>(id)].reset();
  --liveRequests_;
}

const std::vector<NavPoint>* PathRequestManager::FindRoute(NavPoint start, NavPoint goal, bool uniformCost,
                                                           const Grid2D<uint8_t>* grid) {
  if (!PathFinder::IsSearchable(grid)) {
    PathFinder refused(grid);  // throws
    return nullptr;
  }
  const RouteKey key{grid->identity(), start.x, start.y, goal.x, goal.y, uniformCost};
  // From the first request on, the grid notes the cells of its changes.
  grid->KeepChangeLog();
  const uint64_t changes = grid->changes();
  if (const auto kept = routes_.find(key); kept != routes_.end()) {
    KeptRoute& route = kept->second;
    if (!ReadCellsChanged(route, *grid)) {
      // Moving the mark forward means that the next check looks only at changes made after this
      // one.
      route.goodAt = changes;
      return route.found ? &route.cells : nullptr;
    }
    routes_.erase(kept);
  }

  // The finder is rebuilt only when the grid's identity differs from that of the last one
  // searched.
  if (finder_ == nullptr || finderGrid_ != key.grid) {
    finder_ = std::make_unique<PathFinder>(grid);
    finderGrid_ = key.grid;
  }
  finder_->SetHeuristicMode(1);
  finder_->SetAllowDiagonals(true);
  finder_->SetChargeDiagonals(true);
  finder_->SetHeuristicWeight(3);
  finder_->SetTurnPenalty(false);
  finder_->SetCrossTieBreak(false);
  finder_->SetMaxClosedNodes(10000);
  ++searches_;
  const std::vector<PathNode>* route = finder_->FindPath(start, goal, uniformCost);

  // Clearing happens before the insertion, so the new entry survives it. Route pointers handed out
  // earlier do not.
  if (routes_.size() >= kMaxKeptRoutes) routes_.clear();
  KeptRoute& kept = routes_[key];
  kept.goodAt = changes;
  kept.read = finder_->GetLastReadArea();
  const std::span<const uint64_t> expanded = finder_->GetLastExpanded();
  kept.expanded.assign(expanded.begin(), expanded.end());
  // A failed search is stored too, so repeated requests for an unreachable goal get null without
  // searching again.
  kept.found = route != nullptr;
  if (route != nullptr) {
    // The search lists the goal first.
    kept.cells.reserve(route->size());
    for (auto it = route->rbegin(); it != route->rend(); ++it) kept.cells.emplace_back(it->x, it->y);
  }
  return kept.found ? &kept.cells : nullptr;
}

int32_t PathRequestManager::AddRequest(std::unique_ptr<PathRequest> request) {
  const int32_t id = TakeNextId();
  if (id < 0 || id >= kMaxIndexedId) {
    otherRequests_[id] = std::move(request);
    return id;
  }
  const auto at = static_cast<size_t>(id);
  // Ids may jump: with 3 slots and next id 10, the vector grows to 11 and slots 3 to 9 stay null.
  if (at >= requests_.size()) requests_.resize(at + 1);
  // Only an empty slot raises the count; if SetNextId went back to an id in use, the old request
  // is replaced and the count stays.
  if (!requests_[at]) ++liveRequests_;
  requests_[at] = std::move(request);
  return id;
}

}  // namespace game
