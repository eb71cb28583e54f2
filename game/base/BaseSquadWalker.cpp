/*
 * Moves a unit about the base by turning a chosen ground point into a path request on its
 * BattleUnit. Update drives each frame: it resolves the followed walker, releases a waiting
 * follower, and calls PickDestination once the unit is thinking and its path agent has arrived.
 * Squad members share only the destination field, which a follower copies from the walker ahead.
 */
#include "game/base/BaseSquadWalker.h"

#include <optional>

#include "engine/object/Transform.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/units/BattleUnit.h"
#include "game/models/BaseGrid.h"

namespace game {

namespace {
// Height is zeroed on both points, so (0, 5, 0) and (3, 0, 4) are 5 apart.
float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return engine::Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
}
}  // namespace

void BaseSquadWalker::Start() {
  if (!unit) unit = GetComponent<BattleUnit>();
}

// The lookup is cached, and repeated on each call until the followed object and its walker
// component are both there.
BaseSquadWalker* BaseSquadWalker::FollowedWalker() {
  if (!followedWalker) {
    if (engine::GameObject* followed = followedObject.Get()) followedWalker = followed->GetComponent<BaseSquadWalker>();
  }
  return followedWalker.Get();
}

bool BaseSquadWalker::WalkTo(const engine::Vector3& point) {
  BattleUnit* u = unit.Get();
  return u != nullptr && u->RequestPath(FixedVector::FromFloats(point.x, point.z));
}

void BaseSquadWalker::PickDestination() {
  BattleUnit* u = unit.Get();
  if (!BattleEntity::Present(u)) return;
  if (leader) {
    waiting = false;
    pending = false;
    const engine::Vector3 here = u->transform()->localPosition();
    std::optional<engine::Vector3> best;
    float bestDistance = 0.0f;
    for (int32_t i = 0; i < kCandidates; ++i) {
      // The base layout's random free cell, at its ground position.
      const GridPoint c = BaseGrid::Instance().RandomFreeCell();
      const engine::Vector3 cell{static_cast<float>(c.x), 0.0f, static_cast<float>(c.y)};
      const float d = GroundDistance(cell, here);
      // A later candidate wins a tie.
      if (!best || d >= bestDistance) {
        best = cell;
        bestDistance = d;
      }
    }
    if (!best) return;
    WalkTo(*best);
    destination = {best->x, 0.0f, best->z};
    return;
  }
  // Update does not call this method while waiting is set, so the first request has to come from
  // another caller.
  if (waiting) {
    pending = true;
    return;
  }
  if (BaseSquadWalker* ahead = FollowedWalker()) {
    WalkTo(ahead->destination);
    destination = ahead->destination;
  }
}

void BaseSquadWalker::Update() {
  if (!leader) FollowedWalker();
  BattleUnit* u = unit.Get();
  if (!BattleEntity::Present(u)) return;
  if (waiting && pending) {
    engine::GameObject* followed = followedObject.Get();
    BaseSquadWalker* ahead = followedWalker.Get();
    if (followed != nullptr && ahead != nullptr &&
        engine::Vector3::Distance(followed->transform()->localPosition(), u->transform()->localPosition()) >=
            kStartDistance) {
      WalkTo(ahead->destination);
      destination = ahead->destination;
      // Nothing sets waiting again, so a follower passes through this branch once.
      waiting = false;
    }
  }
  const PathAgent* agent = u->GetPathAgent();
  if (u->GetState() == BattleUnit::kStateThinking && agent != nullptr &&
      agent->GetMoveState() == PathAgent::kStateArrived && !waiting) {
    PickDestination();
  }
}

}  // namespace game
