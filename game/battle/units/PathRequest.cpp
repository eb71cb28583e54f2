/*
 * Turns a kept or fresh route from PathRequestManager into this request's own path, marks the
 * first obstacle on it, and can cut the path short of that obstacle. Compute comes first, since
 * the cut relies on the blocked point it records. Both steps end by redrawing through DrawPath.
 */
#include "game/battle/units/PathRequest.h"

#include <algorithm>

#include "engine/math/Vector3.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/units/PathLineRenderer.h"
#include "game/battle/units/PathRequestManager.h"

namespace game {

bool PathRequest::showPathLines = false;

PathRequest::PathRequest(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, const Grid2D<uint8_t>* grid)
    : start_(startX, startY), goal_(goalX, goalY), grid_(grid) {}

bool PathRequest::Compute(bool uniformCost, engine::GameObject* key) {
  const std::vector<NavPoint>* route = PathRequestManager::Instance().FindRoute(start_, goal_, uniformCost, grid_);
  if (route == nullptr) {
    status_ = kStatusNoRoute;
    return false;
  }
  // Copied because the returned route is only valid until the next FindRoute call.
  path_ = *route;
  status_ = kStatusFree;
  blockedPoint_.reset();
  blockedIndex_ = -1;

  if (!uniformCost) {
    for (size_t i = 0; i < path_.size(); ++i) {
      if ((*grid_)(path_[i].x, path_[i].y) != PathFinder::OpenGroundCell) {
        status_ = kStatusBlocked;
        blockedPoint_ = path_[i];
        // With the first obstacle at path index 3 this stores 2, the last open cell before it.
        blockedIndex_ = static_cast<int32_t>(i) - 1;
        break;
      }
    }
  }
  DrawPath(static_cast<int32_t>(path_.size()), path_, std::nullopt, key);
  return true;
}

void PathRequest::TruncateBeforeBlock(int32_t backOff, engine::GameObject* key) {
  const int64_t size = static_cast<int64_t>(path_.size());
  // Once the blocked cell has been cut off, a repeated call shortens nothing further.
  if (blockedPoint_ && blockedIndex_ < size - 1) {
    // A negative back-off never lengthens the route.
    const int64_t keep = std::min(size, std::max<int64_t>(1, int64_t{blockedIndex_} + 1 - backOff));
    path_.resize(static_cast<size_t>(keep));
  }
  DrawPath(static_cast<int32_t>(path_.size()), path_, std::nullopt, key);
}

void PathRequest::DrawPath(int32_t count, const std::vector<NavPoint>& points, std::optional<NavPoint> marker,
                           engine::GameObject* key) {
  // The main heads-up window's check waits for that window to exist.
  if (!showPathLines || BattleHost::Current().GameMode() == GameMode::None) {
    PathLineRenderer::Instance().ClearAll();
    return;
  }
  const size_t n = std::min(points.size(), static_cast<size_t>(std::max(count, 0)));
  std::vector<engine::Vector3> positions;
  positions.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const float height = (marker && points[i] == *marker) ? 3.0f : 1.5f;
    // A cell is half a unit wide and grid y runs along world z, so an unmarked cell (4, 6) lands
    // at (2, 1.5, 3).
    positions.emplace_back(static_cast<float>(points[i].x) * 0.5f, height, static_cast<float>(points[i].y) * 0.5f);
  }
  PathLineRenderer::Instance().SetLine(key, positions);
}

}  // namespace game
