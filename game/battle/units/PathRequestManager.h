#pragma once
// The battle's register of path requests (Battle): a path agent asks for a
// route between two cells, receives an id, reads the request through it and
// removes it when it no longer needs the route. Requests are searched
// synchronously when they are created. Ids grow from 0 and are never
// reused within a battle.
//
// A search depends only on the grid's cells, the two endpoints and the cost
// rule, so the register keeps what each search found under the grid's
// identity, with the change count it was last known good at and the box of
// cells the search read (on the battle grid, the very cells: those next to
// a cell it expanded): the same request gets the same route without
// searching again while no change of the grid has touched them (units
// that cannot reach their target ask every tick, and most changes, a wall
// or a building falling, are far from most routes).

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/battle/core/Grid2D.h"
#include "game/battle/units/PathFinder.h"
#include "game/battle/units/PathRequest.h"

namespace engine {
class GameObject;
}

namespace game {

class PathRequestManager {
 public:
  static PathRequestManager& Instance();
  static void ResetForTesting();

  // The id of the new, already computed request, or -1 when an endpoint is
  // impassable or outside the grid, the grid cannot be searched, or there
  // is no route (then nothing is kept).
  int32_t CreateRequest(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, bool uniformCost,
                        const Grid2D<uint8_t>* grid, engine::GameObject* key);
  // Null for an id that is not registered.
  PathRequest* GetRequest(int32_t id) const;
  // Nothing for an id that is not registered.
  void RemoveRequest(int32_t id);
  // Registers the request under the next id and returns that id.
  int32_t AddRequest(std::unique_ptr<PathRequest> request);

  // The route of a path request's search (diagonals charged, heuristic 1 of
  // weight 3, at most 10000 closed nodes) from start to goal, start first;
  // null when there is none. Kept from an earlier search when the grid has
  // not changed since, else searched now. Valid until the next call. Throws
  // std::invalid_argument as PathFinder does for a grid it cannot search.
  const std::vector<NavPoint>* FindRoute(NavPoint start, NavPoint goal, bool uniformCost, const Grid2D<uint8_t>* grid);
  // Searches run by FindRoute so far (routes it kept do not count).
  int64_t GetSearchCount() const { return searches_; }

  int32_t TakeNextId() { return nextId_++; }
  int32_t GetNextId() const { return nextId_; }
  void SetNextId(int32_t id) { nextId_ = id; }
  int32_t Count() const { return static_cast<int32_t>(liveRequests_ + otherRequests_.size()); }

 private:
  friend class Battle;
  PathRequestManager() = default;

  struct RouteKey {
    uint64_t grid = 0;  // the grid's identity
    int32_t startX = 0, startY = 0, goalX = 0, goalY = 0;
    bool uniformCost = false;
    auto operator<=>(const RouteKey&) const = default;
  };
  struct KeptRoute {
    uint64_t goodAt = 0;  // the grid's change count when last known good
    PathFinder::ReadArea read;
    // The cells the search expanded (PathFinder::GetLastExpanded), when the
    // finder gave them: then a change counts only next to one of them.
    std::vector<uint64_t> expanded;
    bool found = false;
    std::vector<NavPoint> cells;
  };
  // Whether a cell the kept route's search read may have changed since it
  // was last known good.
  static bool ReadCellsChanged(const KeptRoute& route, const Grid2D<uint8_t>& grid);
  // More than this many kept routes and all are let go.
  static constexpr size_t kMaxKeptRoutes = 4096;

  int32_t nextId_ = 0;
  // Every agent reads its request by id each tick: ids from 0 up (all a
  // battle hands out) index a vector; any other id (SetNextId) a map.
  static constexpr int32_t kMaxIndexedId = 1 << 24;
  std::vector<std::unique_ptr<PathRequest>> requests_;
  size_t liveRequests_ = 0;
  std::map<int32_t, std::unique_ptr<PathRequest>> otherRequests_;
  // Looked up by key only; the order never reaches the battle.
  std::map<RouteKey, KeptRoute> routes_;
  // The finder of the last grid searched, kept with its per-cell status.
  std::unique_ptr<PathFinder> finder_;
  uint64_t finderGrid_ = 0;
  int64_t searches_ = 0;
};

}  // namespace game
