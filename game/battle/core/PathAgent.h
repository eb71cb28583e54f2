#pragma once
// Moves one mobile battle entity over the battle ground. An order names a
// point, an entity or a navigation cell; the agent goes straight when it is
// a straight mover (flying units) or when the navigation grid is free along
// the line, and otherwise asks PathRequestManager for a grid route and walks
// it waypoint by waypoint. Agents of defending units search with uniform
// cost, follow the entity they were sent to and re-plan every 2.0 s of
// battle time when it moved.
//
// Navigation cells are 0.5 x 0.5 world units: the cell of a ground point is
// (trunc(2x), trunc(2y)), its centre ((x + 0.5) * 0.5, (y + 0.5) * 0.5).
// Every step uses the battle clock's delta, so movement is deterministic.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "game/core/Fixed.h"
#include "game/battle/core/BattleItemRegistry.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/core/Grid2D.h"
#include "game/battle/units/GridCell.h"
#include "game/data/rows/TroopType.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleEntity;
class CombatEntity;
class PathRequest;

class PathAgent {
 public:
  // Move states.
  static constexpr int32_t kStateIdle = 0;  // also after a failed search
  static constexpr int32_t kStateFollowing = 1;
  static constexpr int32_t kStateArrived = 2;
  // Results of the last order.
  static constexpr int32_t kResultComplete = 0;
  static constexpr int32_t kResultBlocked = 1;  // the route crosses an obstacle cell
  static constexpr int32_t kResultNone = 2;
  // Modes.
  static constexpr int32_t kModeWalk = 1;
  static constexpr int32_t kModeWander = 2;
  static constexpr int32_t kModeHunt = 3;
  static constexpr int32_t kModeOrdered = 4;
  static constexpr int32_t kModeItems = 5;

  static constexpr Fixed kRepathInterval = Fixed::FromRaw(2 * Fixed::kOneRaw);
  // A waypoint is reached when the squared distance left is below this.
  static constexpr Fixed kArrivalTolerance = Fixed::FromRaw(2);

  PathAgent(CombatEntity* owner, int32_t mode, Fixed speed, bool straightMover, bool sideFlag, TroopType ownerType);
  ~PathAgent();
  PathAgent(const PathAgent&) = delete;
  PathAgent& operator=(const PathAgent&) = delete;

  // ---- orders ----
  // False only when a grid search found no route (state idle, result none).
  bool RequestPathToPoint(Fixed x, Fixed y);
  // To the entity's position with a side offset chosen by the two battle
  // ids, so that several units spread around one target.
  bool RequestPathToEntity(CombatEntity* target);
  // A route to the map item's position.
  bool RequestPathToItem(const BattleMapItem& item) { return RequestPathToPoint(item.position.x, item.position.y); }
  // A grid route to a cell, without the straight-line check.
  void RequestPathToCell(int32_t cx, int32_t cy);
  // Idle; in wander mode a new route to a random free cell (BattleRandom).
  void Restart();
  // One movement step of factor x the battle delta; only while following.
  void Step(Fixed factor);
  // Cuts the held route before its obstacle (`backOff` cells earlier) and
  // redraws its line; nothing without a route.
  void TruncateAtBlock(int32_t backOff, engine::GameObject* key);
  // Drops the held route and forgets the entity followed.
  void ReleasePath();
  // To a map object: 2.5 short of its scene object's local ground point,
  // on the world's second navigation grid from now on. A chasing agent
  // keeps the object.
  bool MoveToObject(engine::GameObject* mapObject);

  // ---- queries ----
  int32_t GetMoveState() const { return state_; }
  int32_t GetPathResult() const { return result_; }
  int32_t GetMode() const { return mode_; }
  void SetMode(int32_t mode) { mode_ = mode; }
  Fixed GetSpeed() const { return speed_; }
  // Takes effect at the next segment or waypoint.
  void SetSpeed(Fixed speed) { speed_ = speed; }
  bool IsStraightMover() const { return straightMover_; }
  bool IsSideAgent() const { return chases_; }
  // The final destination of the last order; (0, 0) before any.
  FixedVector GetTargetPoint() const { return destination_; }
  FixedVector GetDestination() const { return destination_; }
  void SetDestination(FixedVector destination) { destination_ = destination; }
  // The held route crosses an obstacle; false without a route.
  bool GetPathFlag() const;
  // Draws what is left of the held route (from the current waypoint) as
  // the key's route line and gives the route; null without one.
  const PathRequest* QueryPath(engine::GameObject* key) const;
  // The map object a chasing agent was sent to (none for other agents).
  engine::GameObject* GetChasedObject() const { return chasedObject_.Get(); }
  // Where the route meets its obstacle, else its last cell (the goal cell
  // without a route).
  GridCell GetPathEndCell() const;
  // The entity a side agent follows (none for other agents).
  CombatEntity* GetWalkTarget() const { return chasedEntity_.Get(); }
  bool IsWalkingTo(const BattleEntity* entity) const;
  // The navigation cell under the point holds a wall code (100 or 11).
  bool IsOnReservedCell(Fixed x, Fixed y) const;
  const PathRequest* GetRequest() const;
  int32_t GetWaypointIndex() const { return waypointIndex_; }

  // A route that ends at a blocking entity is walked like a complete one.
  bool acceptPartialPath = false;
  // Searches and reads the world's second navigation grid.
  bool useSecondGrid = false;

  static int32_t CellCoordinate(Fixed v);
  static GridCell CellOf(FixedVector p) { return GridCell(CellCoordinate(p.x), CellCoordinate(p.y)); }
  static FixedVector CellCentre(GridCell c);

 private:
  const Grid2D<uint8_t>* NavigationGrid() const;
  // The code of a cell; 0 outside the grid or without one.
  uint8_t CodeAt(GridCell c) const;
  // Brings the cell inside [0, n]; true when it changed.
  bool ClampCell(GridCell& c) const;
  void AdjustEndpoints();
  void CheckStraightLine(GridCell from, GridCell to);
  GridCell PickFreeCell() const;
  void DropRequest();
  // The held route's cells, or none.
  const std::vector<GridCell>* Route() const;
  void BeginSegment();
  void Move(Fixed dt, Fixed factor);
  void SetWaypoint(int32_t cx, int32_t cy);
  void Face(FixedVector direction);
  bool StraightMode() const { return straightMover_ || straightLineClear_; }

  engine::Ref<CombatEntity> owner_;
  int32_t mode_ = 0;
  Fixed speed_ = Fixed::FromRaw(Fixed::kOneRaw);
  bool straightMover_ = false;
  bool chases_ = false;
  int32_t state_ = kStateIdle;
  int32_t result_ = kResultComplete;
  GridCell startCell_;
  GridCell goalCellCopy_;
  GridCell goalCell_;
  int32_t requestId_ = -1;
  int32_t waypointIndex_ = 0;
  FixedVector segmentStart_;
  FixedVector segmentEnd_;
  FixedVector velocity_;
  FixedVector destination_;
  engine::Ref<CombatEntity> chasedEntity_;
  engine::Ref<engine::GameObject> chasedObject_;
  Fixed repathTimer_;
  TroopType ownerType_{};
  bool segmentPending_ = false;
  Fixed segmentElapsed_;
  Fixed segmentDuration_;
  bool straightLineClear_ = false;
};

}  // namespace game
