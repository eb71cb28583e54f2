#pragma once
// One route between two cells of a navigation grid, searched at once when it
// is computed: the cells from start to goal, and the first cell on it that
// is not open ground, which units treat as the obstacle on their way.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/battle/core/Grid2D.h"
#include "game/battle/units/PathFinder.h"

namespace engine {
class GameObject;
}

namespace game {

class PathRequest {
 public:
  static constexpr int32_t kStatusFree = 0;     // route found, no obstacle on it
  static constexpr int32_t kStatusBlocked = 1;  // route found, it crosses an obstacle cell
  static constexpr int32_t kStatusNoRoute = 2;

  // Stand-in for the game configuration's path-line build switch (off in
  // the shipped build): computed routes are drawn only while it is on.
  static bool showPathLines;

  // The grid is not owned and must outlive the request's Compute.
  PathRequest(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, const Grid2D<uint8_t>* grid);

  // Takes the route from PathRequestManager::FindRoute (diagonals charged,
  // heuristic 1 of weight 3, at most 10000 closed nodes); false when there
  // is none. Without
  // uniform cost the first cell that is not open ground is the blocked
  // point; uniform-cost routes report no obstacle.
  bool Compute(bool uniformCost, engine::GameObject* key);
  // Cuts the route so that it ends `backOff` cells before the blocked point
  // (at least the start stays), then redraws it.
  void TruncateBeforeBlock(int32_t backOff, engine::GameObject* key);
  // Shows the first `count` points as the key's route line (the marker cell
  // raised), or clears every line while lines are not to be shown.
  static void DrawPath(int32_t count, const std::vector<NavPoint>& points, std::optional<NavPoint> marker,
                       engine::GameObject* key);

  const std::vector<NavPoint>& GetPath() const { return path_; }
  NavPoint GetStart() const { return start_; }
  NavPoint GetGoal() const { return goal_; }
  int32_t GetStatus() const { return status_; }
  const std::optional<NavPoint>& GetBlockedPoint() const { return blockedPoint_; }
  // The index of the route cell before the blocked point; -1 when the start
  // itself is the blocked point.
  int32_t GetBlockedIndex() const { return blockedIndex_; }

 private:
  std::vector<NavPoint> path_;
  NavPoint start_;
  NavPoint goal_;
  const Grid2D<uint8_t>* grid_;
  std::optional<NavPoint> blockedPoint_;
  int32_t blockedIndex_ = -1;
  int32_t status_ = kStatusFree;
};

}  // namespace game
