#pragma once
// The process-wide register of path requests: a path agent asks for a route
// between two cells, receives an id, reads the request through it and
// removes it when it no longer needs the route. Requests are searched
// synchronously when they are created. Ids grow from 0 and are never
// reused within a process.

#include <cstdint>
#include <map>
#include <memory>

#include "game/battle/core/Grid2D.h"
#include "game/battle/units/PathFinder.h"
#include "game/battle/units/PathRequest.h"

namespace engine {
class GameObject;
}

namespace game {

class PathRequestManager {
 public:
  // The shared navigation cell values (the search's own codes).
  static constexpr uint8_t OpenGroundCell = PathFinder::OpenGroundCell;
  static constexpr uint8_t WallCell = PathFinder::WallCell;
  static constexpr uint8_t OpenedWallCell = PathFinder::OpenedWallCell;
  static constexpr uint8_t DiagonalSurcharge = PathFinder::DiagonalSurcharge;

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

  int32_t TakeNextId() { return nextId_++; }
  int32_t GetNextId() const { return nextId_; }
  void SetNextId(int32_t id) { nextId_ = id; }
  int32_t Count() const { return static_cast<int32_t>(requests_.size()); }

 private:
  PathRequestManager() = default;

  int32_t nextId_ = 0;
  std::map<int32_t, std::unique_ptr<PathRequest>> requests_;
};

}  // namespace game
