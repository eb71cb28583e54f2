/*
 * Carries a battle entity along a straight segment or a grid route. An order turns its destination
 * into cells, moves the ends off blocked ground, and then stores a segment or takes a request id
 * from PathRequestManager, leaving the segment pending. The next Step sets up direction and speed
 * through BeginSegment, Move advances the owner, and for a side agent Step may then order a new
 * path to the entity followed. The route stays with the manager and is looked up by id at each
 * use, so an old id must be given back before a new one replaces it.
 */
#include "game/battle/core/PathAgent.h"

#include <algorithm>

#include "engine/math/Convert.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/PathFinder.h"
#include "game/battle/units/PathRequest.h"
#include "game/battle/units/PathRequestManager.h"
#include "game/data/rows/TroopType.h"

namespace game {

namespace {

// Half the width of a navigation cell: the distance between the samples CheckStraightLine takes
// along a line.
constexpr Fixed kQuarter = Fixed::FromRaw(Fixed::kOneRaw / 4);
// A map object is walked to from 2.5 in front of it.
constexpr FixedVector kObjectApproach{Fixed::Zero, Fixed::FromRaw(-5 * Fixed::kOneRaw / 2)};

int32_t Sign(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Takes its two bounds in either order, since a walk toward smaller coordinates has its end below
// its start.
Fixed ClampBetween(Fixed v, Fixed a, Fixed b) { return Fixed::Clamp(v, Fixed::Min(a, b), Fixed::Max(a, b)); }

// Types that keep walking after losing the entity they followed.
bool KeepsWalkingWithoutTarget(TroopType ownerType) {
  return ownerType == TroopType::Heavy18 || ownerType == TroopType::RepairWorker;
}

}  // namespace

// The side flag becomes chases_, which decides whether a target is followed, how blocked waypoints
// are passed and what the route search is told. The agent stays idle until its first order.
PathAgent::PathAgent(CombatEntity* owner, int32_t mode, Fixed speed, bool straightMover, bool sideFlag,
                     TroopType ownerType)
    : owner_(owner), mode_(mode), speed_(speed), straightMover_(straightMover), chases_(sideFlag),
      ownerType_(ownerType) {}

// The request id belongs to this agent alone, as copying is deleted, so it has to be given back
// here.
PathAgent::~PathAgent() { DropRequest(); }

// ---- cells ----

int32_t PathAgent::CellCoordinate(Fixed v) {
  // Twice the raw value in single precision, truncated, then scaled back and
  // truncated again: the exact steps of the cell rule.
  const int64_t doubled = static_cast<int64_t>(static_cast<uint64_t>(v.Raw()) * 2u);
  // A float holds 24 significant bits, so large doubled values are rounded at this point; doing it
  // in a wider type could put a point near a border in another cell. For example, 1.3 doubles to
  // 2.6 and lands in cell 2, whose centre is 1.25.
  const int32_t whole = engine::SaturateToInt32(static_cast<float>(doubled));
  return engine::SaturateToInt32(static_cast<float>(whole) * (1.0f / 2048.0f));
}

FixedVector PathAgent::CellCentre(GridCell c) {
  return FixedVector::FromFloats((static_cast<float>(c.x) + 0.5f) * 0.5f, (static_cast<float>(c.y) + 0.5f) * 0.5f);
}

const Grid2D<uint8_t>* PathAgent::NavigationGrid() const {
  BattleWorld& world = BattleWorld::Instance();
  // Chosen anew at each call, so a change of useSecondGrid counts from the next lookup on. The
  // result can be null.
  return (useSecondGrid ? world.GetNavigationGrid2() : world.GetNavigationGrid1()).get();
}

uint8_t PathAgent::CodeAt(GridCell c) const {
  const Grid2D<uint8_t>* grid = NavigationGrid();
  if (grid == nullptr || !grid->Contains(c.x, c.y)) return PathFinder::BlockedCell;
  return (*grid)(c.x, c.y);
}

bool PathAgent::ClampCell(GridCell& c) const {
  // This type's cells are not limited to the grid, yet they are reported as changed, which makes
  // RequestPathToPoint end the order on a cell centre.
  if (ownerType_ == TroopType::StrikePath) return true;
  const int32_t n = 2 * BattleWorld::Instance().GetGridHeight();
  const GridCell before = c;
  c.x = std::clamp(c.x, 0, n);
  c.y = std::clamp(c.y, 0, n);
  return !(before == c);
}

void PathAgent::AdjustEndpoints() {
  if (CodeAt(startCell_) != 0 && CodeAt(goalCell_) != 0) return;
  // Walks from one end toward the other, both axes at once, and returns the
  // first cell with ground; `from` stays when there is none.
  auto firstGround = [this](GridCell from, GridCell to) {
    // Moves diagonally until one axis matches, then straight: from (0, 0) to (3, 1) it tries (1,
    // 1), (2, 1) and (3, 1). The cell `to` is tested as well, and each step comes closer to it, so
    // the loop ends.
    GridCell c = from;
    while (!(c == to)) {
      c.x += Sign(to.x - c.x);
      c.y += Sign(to.y - c.y);
      if (CodeAt(c) != 0) return c;
    }
    return from;
  };
  if (CodeAt(startCell_) == 0) startCell_ = firstGround(startCell_, goalCell_);
  // Runs second on purpose: the search heads for the start cell as the line above may have moved
  // it.
  if (CodeAt(goalCell_) == 0) goalCell_ = firstGround(goalCell_, startCell_);
}

void PathAgent::CheckStraightLine(GridCell from, GridCell to) {
  straightLineClear_ = true;
  const FixedVector a = CellCentre(from);
  const FixedVector b = CellCentre(to);
  const Fixed length = FixedVector::Subtract(b, a).Magnitude();
  // Both ends in one cell count as clear, and returning here keeps the divisions below away from a
  // zero count.
  if (length == Fixed::Zero) return;
  const Fixed count = Fixed::Divide(length, kQuarter);
  const Grid2D<uint8_t>* grid = NavigationGrid();
  // From cell (0, 0) to cell (4, 0) the centres are 2.0 apart, so count is 8 and nine samples are
  // read, both ends included.
  for (int64_t k = 0; Fixed::FromRaw(k * Fixed::kOneRaw) <= count; ++k) {
    const Fixed t = Fixed::Divide(Fixed::FromRaw(k * Fixed::kOneRaw), count);
    const GridCell c = CellOf(FixedVector::Lerp(a, b, t));
    // Samples outside the grid do not block the line, and without a grid the line stays clear.
    if (grid == nullptr || !grid->Contains(c.x, c.y)) continue;
    if ((*grid)(c.x, c.y) != PathFinder::OpenGroundCell) {
      straightLineClear_ = false;
      return;
    }
  }
}

GridCell PathAgent::PickFreeCell() const {
  const Grid2D<uint8_t>* grid = NavigationGrid();
  if (grid == nullptr) return GridCell();
  const int32_t w = grid->width(), h = grid->height();
  GridCell result(w / 2, h / 2);
  // Makes at most width + height tries, each drawing x and then y before the test. The order and
  // number of draws are part of the battle's random sequence, so changing them changes later
  // results. When no try succeeds, the middle cell is the answer.
  for (int64_t i = 0; i < int64_t{w} + h; ++i) {
    const int32_t x = BattleRandom::RangeInt(0, w);
    const int32_t y = BattleRandom::RangeInt(0, h);
    // An empty dimension draws 0, which is outside the grid.
    if (grid->Contains(x, y) && (*grid)(x, y) == PathFinder::OpenGroundCell) return GridCell(x, y);
  }
  return result;
}

void PathAgent::DropRequest() {
  // An id of -1 means no request is held, which makes a second call harmless.
  if (requestId_ != -1) PathRequestManager::Instance().RemoveRequest(requestId_);
  requestId_ = -1;
}

const PathRequest* PathAgent::GetRequest() const {
  return requestId_ == -1 ? nullptr : PathRequestManager::Instance().GetRequest(requestId_);
}

const std::vector<GridCell>* PathAgent::Route() const {
  const PathRequest* request = GetRequest();
  // An empty path counts as no route, so callers may take the last index without checking the
  // size.
  return request == nullptr || request->GetPath().empty() ? nullptr : &request->GetPath();
}

GridCell PathAgent::GetPathEndCell() const {
  if (const PathRequest* request = GetRequest()) {
    if (request->GetBlockedPoint()) return *request->GetBlockedPoint();
    if (!request->GetPath().empty()) return request->GetPath().back();
  }
  return goalCell_;
}

bool PathAgent::IsWalkingTo(const BattleEntity* entity) const {
  // Without the null test, an agent that follows nobody would claim to be walking to a null
  // entity.
  return entity != nullptr && chasedEntity_.Get() == entity;
}

bool PathAgent::IsOnReservedCell(Fixed x, Fixed y) const {
  // Reads the first grid whatever useSecondGrid says.
  const Grid2D<uint8_t>* grid = BattleWorld::Instance().GetNavigationGrid1().get();
  const GridCell c = CellOf(FixedVector{x, y});
  if (grid == nullptr || !grid->Contains(c.x, c.y)) return false;
  const uint8_t code = (*grid)(c.x, c.y);
  return code == PathFinder::WallCell || code == PathFinder::OpenedWallCell;
}

// ---- orders ----

bool PathAgent::RequestPathToPoint(Fixed x, Fixed y) {
  CombatEntity* owner = owner_.Get();
  if (owner == nullptr) return false;
  const FixedVector p{x, y};
  // A straight mover makes no request and skips the ground checks; it keeps the exact point unless
  // ClampCell reports a change.
  if (straightMover_) {
    segmentStart_ = owner->position;
    GridCell goal = CellOf(p);
    const bool clamped = ClampCell(goal);
    segmentEnd_ = destination_ = clamped ? CellCentre(goal) : p;
  } else {
    // Given back before anything can return, so no outcome of this order leaves the previous route
    // in place.
    DropRequest();
    startCell_ = CellOf(owner->position);
    goalCell_ = CellOf(p);
    const bool clamped = ClampCell(goalCell_);
    // Copied before AdjustEndpoints can move goalCell_, because Step compares the followed
    // entity's cell with the cell that was ordered, not with the border cell reached instead.
    goalCellCopy_ = goalCell_;
    if (startCell_ == goalCell_) {
      state_ = kStateArrived;
      result_ = kResultComplete;
      return true;
    }
    const GridCell ordered = goalCell_;
    AdjustEndpoints();
    // An order into a footprint ends on its border: the destination is then
    // the border cell's centre, not the point inside.
    const bool moved = clamped || !(goalCell_ == ordered);
    // Tested only after both ends were adjusted; otherwise an end inside a footprint would block
    // the line by itself.
    CheckStraightLine(startCell_, goalCell_);
    if (!straightLineClear_) {
      const Grid2D<uint8_t>* grid = NavigationGrid();
      const int32_t id = PathRequestManager::Instance().CreateRequest(startCell_.x, startCell_.y, goalCell_.x,
                                                                      goalCell_.y, chases_, grid, owner->gameObject());
      // requestId_ is already -1 after DropRequest, so a failed search leaves no route behind.
      if (id == -1) {
        state_ = kStateIdle;
        result_ = kResultNone;
        return false;
      }
      requestId_ = id;
      state_ = kStateFollowing;
      result_ = GetRequest()->GetStatus();
      // The segment is set up by the next Step, not here, so it begins from the state the owner
      // has then.
      segmentPending_ = true;
      destination_ = moved ? CellCentre(goalCell_) : p;
      return true;
    }
    segmentStart_ = owner->position;
    segmentEnd_ = destination_ = moved ? CellCentre(goalCell_) : p;
  }
  // A segment without length has nothing to walk and is complete at once.
  if (segmentStart_ == segmentEnd_) {
    state_ = kStateArrived;
  } else {
    segmentPending_ = true;
    state_ = kStateFollowing;
  }
  result_ = kResultComplete;
  return true;
}

bool PathAgent::RequestPathToEntity(CombatEntity* target) {
  CombatEntity* owner = owner_.Get();
  if (owner == nullptr || !BattleEntity::Present(target)) return false;
  // Gives the new path a full interval before Step compares positions again.
  repathTimer_ = Fixed::Zero;
  chasedEntity_ = chases_ ? target : nullptr;
  // Summed in 64 bits so that two large ids cannot overflow. Ids 12 and 7 give 19 % 8 = 3, the
  // side at -hy.
  const int64_t s = (int64_t{target->GetId()} + owner->GetId()) % 8;
  // A footprint 4 wide gives 4 * 0.5 - 0.5 = 1.5, one that is 1 wide gives 0, and from 7 on the
  // offset stays at 3.0.
  const Fixed hx = Fixed::FromFloat(std::min(static_cast<float>(target->GetFootprintWidth()) * 0.5f - 0.5f, 3.0f));
  const Fixed hy = Fixed::FromFloat(std::min(static_cast<float>(target->GetFootprintDepth()) * 0.5f - 0.5f, 3.0f));
  FixedVector offset;
  switch (s) {
    case 0: offset = {hx, Fixed::Zero}; break;
    case 1: offset = {-hx, Fixed::Zero}; break;
    case 2: offset = {Fixed::Zero, hy}; break;
    case 3: offset = {Fixed::Zero, -hy}; break;
    case 4: offset = {hx, hy}; break;
    case 5: offset = {-hx, hy}; break;
    case 6: offset = {hx, -hy}; break;
    case 7: offset = {-hx, -hy}; break;
    default: break;  // a negative remainder: no offset
  }
  const FixedVector p = FixedVector::Add(target->position, offset);
  return RequestPathToPoint(p.x, p.y);
}

void PathAgent::RequestPathToCell(int32_t cx, int32_t cy) {
  CombatEntity* owner = owner_.Get();
  if (owner == nullptr) return;
  startCell_ = CellOf(owner->position);
  goalCell_ = GridCell(cx, cy);
  goalCellCopy_ = goalCell_;
  DropRequest();
  if (startCell_ == goalCell_) {
    state_ = kStateArrived;
    return;
  }
  AdjustEndpoints();
  const int32_t id = PathRequestManager::Instance().CreateRequest(startCell_.x, startCell_.y, goalCell_.x,
                                                                  goalCell_.y, chases_, NavigationGrid(),
                                                                  owner->gameObject());
  if (id == -1) {
    state_ = kStateIdle;
    result_ = kResultNone;
    return;
  }
  requestId_ = id;
  // A straight line of an earlier order must not make this route a segment.
  straightLineClear_ = false;
  state_ = kStateFollowing;
  result_ = GetRequest()->GetStatus();
  segmentPending_ = true;
}

void PathAgent::Restart() {
  // Set before the new order, since RequestPathToCell can return without touching the state when
  // the owner is gone.
  state_ = kStateIdle;
  if (mode_ == kModeWander) {
    const GridCell c = PickFreeCell();
    RequestPathToCell(c.x, c.y);
  }
}

bool PathAgent::MoveToObject(engine::GameObject* mapObject) {
  if (mapObject == nullptr || !mapObject->alive()) return false;
  chasedObject_ = chases_ ? mapObject : nullptr;
  repathTimer_ = Fixed::Zero;
  const engine::Vector3 local = mapObject->transform()->localPosition();
  // Local x and z become ground x and y: an object at x 10, z 6 is approached at (10, 3.5).
  const FixedVector p = FixedVector::Add(FixedVector::FromFloats(local.x, local.z), kObjectApproach);
  // Must come before the order below, which picks its grid for the line check and the search.
  useSecondGrid = true;
  return RequestPathToPoint(p.x, p.y);
}

bool PathAgent::GetPathFlag() const {
  const PathRequest* request = GetRequest();
  return request != nullptr && request->GetBlockedPoint().has_value();
}

const PathRequest* PathAgent::QueryPath(engine::GameObject* key) const {
  const PathRequest* request = GetRequest();
  if (request == nullptr) return nullptr;
  const std::vector<GridCell>& route = request->GetPath();
  // The index is limited to the route's size, so a route shorter than the index gives an empty
  // line rather than a range past its end.
  const size_t from = std::min(static_cast<size_t>(std::max(waypointIndex_, 0)), route.size());
  const std::vector<GridCell> left(route.begin() + static_cast<std::ptrdiff_t>(from), route.end());
  PathRequest::DrawPath(static_cast<int32_t>(left.size()), left, std::nullopt, key);
  return request;
}

void PathAgent::ReleasePath() {
  // The move state is left as it is: a grid walk turns idle in the next Step, when Move finds no
  // route, while a straight segment needs no request.
  DropRequest();
  chasedEntity_.Reset();
}

void PathAgent::TruncateAtBlock(int32_t backOff, engine::GameObject* key) {
  if (requestId_ == -1) return;
  if (auto* request = PathRequestManager::Instance().GetRequest(requestId_)) request->TruncateBeforeBlock(backOff, key);
}

// ---- movement ----

void PathAgent::Face(FixedVector d) {
  CombatEntity* owner = owner_.Get();
  // A zero direction has no facing, so the model keeps the one it has.
  if (owner == nullptr || (d.x == Fixed::Zero && d.y == Fixed::Zero)) return;
  const engine::Quaternion q = engine::Quaternion::LookRotation(engine::Vector3(d.x.ToFloat(), 0.0f, d.y.ToFloat()));
  owner->SetModelRotation(q.x, q.y, q.z, q.w);
}

void PathAgent::BeginSegment() {
  if (StraightMode()) {
    FixedVector d = FixedVector::Subtract(segmentEnd_, segmentStart_);
    // Only supplies a direction and a length that are not zero; the segment's end point does not
    // change.
    if (d == FixedVector::Zero) d = FixedVector::FromFloats(1.0f, 1.0f);
    const Fixed length = d.Magnitude();
    d.Normalize();
    // Type 18 keeps its facing while the main scene's facing flag is clear.
    if (ownerType_ != TroopType::Heavy18 || BattleHost::Current().FacingFlag()) Face(d);
    segmentElapsed_ = Fixed::Zero;
    // The whole segment is timed here, so a later speed change does not affect it: a length of 6
    // at speed 2 takes 3.0 s. The zero test avoids a division by zero.
    segmentDuration_ = speed_ == Fixed::Zero ? Fixed::Zero : Fixed::Divide(length, speed_);
    return;
  }
  const std::vector<GridCell>* route = Route();
  if (route == nullptr) {
    state_ = kStateIdle;
    return;
  }
  // A longer route is entered at its second cell; a route of one cell has only index 0 to aim at.
  waypointIndex_ = route->size() == 1 ? 0 : 1;
  const GridCell w = (*route)[static_cast<size_t>(waypointIndex_)];
  SetWaypoint(w.x, w.y);
}

void PathAgent::SetWaypoint(int32_t cx, int32_t cy) {
  CombatEntity* owner = owner_.Get();
  if (owner == nullptr) return;
  // Starts from where the owner really stands, not from the previous cell's centre, so the
  // direction corrects any small distance left over.
  segmentStart_ = owner->position;
  segmentEnd_ = CellCentre(GridCell(cx, cy));
  FixedVector d = FixedVector::Subtract(segmentEnd_, segmentStart_);
  if ((ownerType_ == TroopType::Converted || ownerType_ == TroopType::ConvertedOnUnitScreen) &&
      d == FixedVector::Zero) {
    // Standing exactly on the centre gives no direction, so these types aim one cell further along
    // x. That centre is 0.5 away, so the call repeats only once.
    SetWaypoint(cx + 1, cy);
    return;
  }
  d.Normalize();
  velocity_ = FixedVector::Scale(d, speed_);
  Face(d);
}

void PathAgent::Step(Fixed factor) {
  if (state_ != kStateFollowing) return;
  if (segmentPending_) {
    segmentPending_ = false;
    BeginSegment();
    // BeginSegment turns the agent idle when the route is gone, and then there is nothing to move.
    if (state_ != kStateFollowing) return;
  }
  const Fixed dt = BattleClock::GetDeltaTime();
  Move(dt, factor);
  // Following comes after the move, so an agent that has just arrived does not plan again.
  if (!chases_ || state_ != kStateFollowing) return;
  CombatEntity* chased = chasedEntity_.Get();
  if (BattleEntity::Present(chased)) {
    // Counts plain battle time without the factor, so a slowed agent plans as often as others.
    repathTimer_ = repathTimer_ + dt;
    if (repathTimer_ >= kRepathInterval) {
      repathTimer_ = Fixed::Zero;
      // A straight segment is compared by exact position, a grid route by cell, so small moves
      // within the ordered cell cause no new search.
      const bool moved = StraightMode() ? !(chased->position == segmentEnd_) : !(CellOf(chased->position) == goalCellCopy_);
      if (moved) RequestPathToEntity(chased);
    }
  } else if (!BattleHost::Current().WaveDefenceBattle() && !KeepsWalkingWithoutTarget(ownerType_)) {
    // With no entity present to follow, the agent ends its walk where it stands.
    state_ = kStateArrived;
  }
}

void PathAgent::Move(Fixed dt, Fixed factor) {
  CombatEntity* owner = owner_.Get();
  if (owner == nullptr) return;
  const Fixed scaled = Fixed::Multiply(dt, factor);
  if (StraightMode()) {
    segmentElapsed_ = segmentElapsed_ + scaled;
    if (segmentElapsed_ < segmentDuration_) {
      // The position comes from the elapsed share of the segment, not from adding up steps, so
      // rounding does not build up: 1.5 s of 3.0 s is halfway.
      const Fixed t = Fixed::Divide(segmentElapsed_, segmentDuration_);
      owner->SetPosition(Fixed::Lerp(segmentStart_.x, segmentEnd_.x, t), Fixed::Lerp(segmentStart_.y, segmentEnd_.y, t));
    } else {
      // Puts the owner exactly on the end point even when the last step ran past the duration.
      owner->SetPosition(segmentEnd_);
      state_ = kStateArrived;
    }
    return;
  }
  const std::vector<GridCell>* route = Route();
  if (route == nullptr) {
    state_ = kStateIdle;
    return;
  }
  const FixedVector pos = owner->position;
  FixedVector next = FixedVector::Add(pos, FixedVector::Scale(velocity_, scaled));
  // Each axis stops at the waypoint: from 1.0 toward 1.25, a step of 0.4 gives 1.25 and not 1.4.
  next.x = ClampBetween(next.x, pos.x, segmentEnd_.x);
  next.y = ClampBetween(next.y, pos.y, segmentEnd_.y);
  if (FixedVector::Subtract(segmentEnd_, next).SqrMagnitude() >= kArrivalTolerance) {
    owner->SetPosition(next);
    return;
  }
  const int32_t last = static_cast<int32_t>(route->size()) - 1;
  // TruncateAtBlock may have shortened the route since this waypoint was set, so the index is
  // brought back into range before it is used.
  waypointIndex_ = std::clamp(waypointIndex_, 0, last);
  startCell_ = (*route)[static_cast<size_t>(waypointIndex_)];
  if (waypointIndex_ >= last) {
    // Removes the small distance the tolerance still allows, so a finished walk ends on the cell
    // centre.
    owner->SetPosition(segmentEnd_);
    state_ = kStateArrived;
    return;
  }
  owner->SetPosition(next);
  auto codeOf = [&](int32_t i) { return CodeAt((*route)[static_cast<size_t>(i)]); };
  if (chases_) {
    // Side agents skip waypoints on obstacle cells and jump past them.
    bool passed = false;
    while (waypointIndex_ < last) {
      ++waypointIndex_;
      // The index moves on at least once. With waypoint 2 reached, obstacles at 3 and 4 and open
      // ground at 5, it stops at 5 with passed set.
      if (codeOf(waypointIndex_) == PathFinder::OpenGroundCell) break;
      passed = true;
    }
    if (passed) {
      // Having skipped cells up to the end of the route, the agent is placed on the last cell and
      // is done, whether or not that cell is open.
      if (waypointIndex_ >= last) {
        owner->SetPosition(CellCentre((*route)[static_cast<size_t>(last)]));
        state_ = kStateArrived;
      } else {
        // Placed on the last obstacle cell skipped, 4 in the example, from where it walks on to
        // the open one.
        owner->SetPosition(CellCentre((*route)[static_cast<size_t>(waypointIndex_ - 1)]));
      }
    }
  } else {
    // Stays in range, because the last waypoint has already returned above.
    ++waypointIndex_;
    // Stops short of a last waypoint that is not free ground.
    if (waypointIndex_ == last && codeOf(last) != PathFinder::OpenGroundCell) state_ = kStateArrived;
  }
  // An agent that has arrived keeps its position; aiming it at another waypoint would also turn
  // its model.
  if (state_ != kStateArrived) {
    const GridCell w = (*route)[static_cast<size_t>(waypointIndex_)];
    SetWaypoint(w.x, w.y);
  }
}

}  // namespace game
