#pragma once
// Units that stroll about the home base in small squads. The squad's first
// member leads: it walks to the farthest of three random free cells of the
// base, and on arrival picks the next. Each follower waits until the member
// before it has moved off by a cell, then walks to that member's
// destination, and on every arrival takes that member's newest destination.
// All of them walk through their battle unit's path agent.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class BattleUnit;

class BaseSquadWalker : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kCandidates = 3;
  // How far the member ahead moves off before a waiting follower sets out.
  static constexpr float kStartDistance = 1.0f;

  // ---- set by the base scene's squad spawner ----
  int32_t id = 0;
  int32_t squadSize = 0;
  int32_t indexInSquad = 0;
  bool leader = false;
  engine::Ref<engine::GameObject> leaderObject;
  // The member just before this one; none for the leader.
  engine::Ref<engine::GameObject> followedObject;

  // ---- state ----
  engine::Ref<BattleUnit> unit;
  // A follower that has not set out yet.
  bool waiting = true;
  // A waiting follower was asked to move.
  bool pending = false;
  engine::Vector3 destination;
  engine::Ref<BaseSquadWalker> followedWalker;

  // Leader: the next destination. Follower: the followed member's, or, not
  // yet set out, the note to follow once that member has moved off.
  void PickDestination();

  // ---- engine messages ----
  void Start() override;
  void Update() override;

 private:
  BaseSquadWalker* FollowedWalker();
  bool WalkTo(const engine::Vector3& point);
};

}  // namespace game
