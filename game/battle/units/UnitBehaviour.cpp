/*
 * Decides what a battle unit does in one step: a short-lived Step object branches on the unit's
 * state and either carries on or picks something new. Walking, item and attack states advance the
 * path agent or recheck the target, and usually drop back to the thinking state when their goal is
 * reached or lost, so the next choice falls to a later call. Think narrows the choice by agent
 * mode, target list, move order, guard target and free search, and its hunting branches mostly end
 * in Acquire, which turns the sensor's state into an attack, a path or a return to the anchor.
 * What lasts between calls lives in the unit, its agent and its sensors. Order therefore matters:
 * the sensor is searched or given a target before its state is read, and a path is requested
 * before its result is.
 */
#include "game/battle/units/UnitBehaviour.h"

#include <optional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/battle/core/BattleItemRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/core/BattleLog.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"

namespace game {

namespace {

using Result = std::pair<bool, int32_t>;

constexpr Result kNo{false, 0};
constexpr Result kYes{true, 0};
// 0.75 of an anchor's size is close enough to it.
constexpr float kLeashCloseness = 0.75f;

// State 2 counts as thinking for a commander alone; another unit in state 2 falls through Run and
// gets kNo.
bool IsThinking(const BattleUnit& u) {
  const int32_t s = u.GetState();
  return s == BattleUnit::kStateThinking || s == BattleUnit::kStateThinkingAlt || (s == 2 && u.GetCategory() == kCategoryCommander);
}

// One step of the decision, with the unit's sensor and agent at hand.
class Step {
 public:
  // The sensors are looked up once per step. Either pointer can be null, so a path that uses one
  // has to test it first; Think does this for the hunting and item modes before it reaches
  // Acquire.
  Step(BattleUnit& unit, PathAgent& agent)
      : u_(unit), agent_(agent), r_(unit.GetOwnSensor()), hunting_(unit.GetOwnHuntingSensor()) {}

  Result Run();
  bool Think();
  bool FollowList(TargetSensor* sensor);

 private:
  void ChangeToThinking() { u_.ChangeState(BattleUnit::kStateThinking); }
  void Raise(int32_t key) { u_.RaiseEvent(key); }
  void Move() { agent_.Step(u_.GetStepFactor()); }
  bool Arrived() const { return agent_.GetMoveState() == PathAgent::kStateArrived; }
  // A target in range does not count while the unit stands on a wall cell: HuntingWalk then goes
  // on moving instead of starting the attack there.
  bool Reachable() { return r_ != nullptr && r_->SightedInRange() && !u_.IsOnWallCell(); }
  // A commander follows a move order only when the order is forced; other units follow any active
  // one.
  bool OrderApplies() const { return u_.moveOrderActive != 0 && (u_.GetCategory() != kCategoryCommander || u_.moveOrderForced); }
  // A blocked path is good enough only for an agent that accepts partial paths. The result belongs
  // to the agent's last request, so ask this right after requesting a path.
  bool PartialCounts() const {
    const int32_t result = agent_.GetPathResult();
    return result == PathAgent::kResultComplete || (result == PathAgent::kResultBlocked && agent_.acceptPartialPath);
  }
  void Notify();
  Result Walk();
  Result HuntingWalk();
  Result ItemWalk();
  Result Collect();
  Result StartForItem();
  // ---- map items ----
  bool ItemMode() const { return agent_.GetMode() == PathAgent::kModeItems; }
  // itemCount below the game constants' limit.
  bool ItemsAllowed() const;
  // The current item's claim let go.
  void ResetItem() {
    if (u_.currentItem) u_.currentItem->claimed = false;
  }
  // The item search switched to ItemsAllowed, and a search run when it is on.
  void SearchForItems();
  // The sensor's item, when its object is still there.
  BattleMapItem* LiveSensorItem() const {
    BattleMapItem* item = hunting_ != nullptr ? hunting_->GetMapItem().get() : nullptr;
    return item != nullptr && item->Alive() ? item : nullptr;
  }
  bool Acquire();
  bool ReturnToAnchor();
  bool HandlePointOrderResult();
  std::optional<bool> HandleBlocker(bool fromChase);
  // A collector that chases walks in state 17.
  void StartMovingFrom(bool fromChase) {
    if (fromChase && ItemMode()) {
      u_.StartMovingToItem();
    } else {
      u_.StartMoving();
    }
  }
  void LogNoPath() const { BattleLog::Debug("unit " + u_.name() + " found no usable path"); }
  // The unit is within 0.75 x the anchor's size of it.
  bool CloseTo(const CombatEntity* anchor) const;

  BattleUnit& u_;
  PathAgent& agent_;
  TargetSensor* r_;
  UnitSensor* hunting_;
};

// Does nothing unless notifyFirstTarget is set and a target is sighted, so callers need not test
// either.
void Step::Notify() {
  if (!u_.notifyFirstTarget || r_ == nullptr) return;
  CombatEntity* chase = r_->GetSightedTarget();
  if (BattleEntity::Present(chase)) u_.NotifyTarget(chase->transform());
}

bool Step::ItemsAllowed() const {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // Without loaded constants the limit is the default member value of a fresh GameConstants.
  // Collect picks its heal amount the same way.
  const int32_t limit = constants != nullptr ? constants->MapItemLimit : GameConstants().MapItemLimit;
  return u_.itemCount < limit;
}

void Step::SearchForItems() {
  if (hunting_ == nullptr) return;
  const bool allowed = ItemsAllowed();
  // The flag is set in both cases, so a unit that has reached its limit also has its item search
  // turned off. In that case no search runs here and the sensor keeps its previous finding.
  hunting_->SetItemSearch(allowed);
  if (allowed) r_->Search();
}

bool Step::CloseTo(const CombatEntity* anchor) const {
  // The radius follows the anchor's width: a footprint 4 wide gives 4 x 0.75 = 3.0 around the
  // anchor's position.
  const Fixed d = Fixed::FromFloat(static_cast<float>(anchor->GetFootprintWidth()) * kLeashCloseness);
  return FixedMath::Instance().InCircle(u_.position.x, u_.position.y, anchor->position.x, anchor->position.y, d);
}

// Dispatches on the state read at entry. A change to thinking made further down takes effect on
// the next call, because Think is run only from here.
Result Step::Run() {
  const int32_t s = u_.GetState();
  if (IsThinking(u_)) return {Think(), 0};
  if (s == BattleUnit::kStateAttacking || s == BattleUnit::kStateAltAttack) {
    // An attack goes on only while the unit is able, the target is still valid and it is in range.
    // If one of these fails, the unit thinks again.
    if (!u_.IsDisabled() && r_ != nullptr && r_->ValidateTarget() && r_->TargetInRange()) {
      // A collector breaks off its attack for an item in sight.
      if (!ItemMode()) return kNo;
      // The old claim is let go before the search, so the search runs with that item unclaimed.
      ResetItem();
      SearchForItems();
      if (LiveSensorItem() == nullptr) return kNo;
    }
    ChangeToThinking();
    return kYes;
  }
  if (s == BattleUnit::kStateCollecting) return Collect();
  if (s == BattleUnit::kStateToItem) return StartForItem();
  if (s == BattleUnit::kStateWalking || s == BattleUnit::kStateHoldWalk || s == BattleUnit::kStateWalkingAlt) {
    return Walk();
  }
  if (s == BattleUnit::kStateRegenerating) {
    // Healing is the rate times the battle clock's delta. On reaching the maximum the health is
    // cut back to it and event 6 is raised. With 98 of 100 and a gain of 5, the sum 103 is stored
    // first and then replaced by 100.
    const Fixed health = u_.GetHealth() + Fixed::Multiply(u_.regenRate, BattleClock::GetDeltaTime());
    u_.SetHealth(health);
    if (health >= u_.GetMaxHealth()) {
      u_.SetHealth(u_.GetMaxHealth());
      Raise(6);
    }
    return kNo;
  }
  return kNo;
}

Result Step::Walk() {
  // An idle agent has no route to advance, so the unit goes back to thinking instead of standing
  // in a walking state.
  if (u_.IsDisabled() || agent_.GetMoveState() == PathAgent::kStateIdle) {
    ChangeToThinking();
    return kYes;
  }
  switch (agent_.GetMode()) {
    case PathAgent::kModeWalk:
    case PathAgent::kModeWander:
    case PathAgent::kModeOrdered:
      // These three modes follow their route to its end without asking the sensor, so a target met
      // on the way does not stop them.
      Move();
      if (!Arrived()) return kNo;
      ChangeToThinking();
      return kYes;
    case PathAgent::kModeHunt:
      return r_ == nullptr ? kNo : HuntingWalk();
    case PathAgent::kModeItems:
      return r_ == nullptr ? kNo : ItemWalk();
    default:
      return kNo;
  }
}

// A pickup takes two passes. The first heals, removes the object and stays in this state; the
// second finds the item no longer alive, clears itemJustCollected and returns to thinking.
Result Step::Collect() {
  if (u_.IsDisabled()) {
    ChangeToThinking();
    return kYes;
  }
  BattleMapItem* item = u_.currentItem.get();
  if (r_ != nullptr && item != nullptr && item->Alive()) {
    const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
    const int32_t heal = constants != nullptr ? constants->MapItemHeal : GameConstants().MapItemHeal;
    const Fixed health = Fixed::AddFloat(u_.GetHealth(), static_cast<float>(heal));
    // The heal never lifts health above the maximum: 80 of 100 with a heal of 50 ends at 100.
    u_.SetHealth(health < u_.GetMaxHealth() ? health : u_.GetMaxHealth());
    // Gone at once: no other unit may find it later in this tick.
    if (engine::GameObject* object = item->object.Get()) engine::Object::DestroyImmediate(object);
    item->object.Reset();
    u_.ShowPickupEffect();
    ++u_.itemCount;
    u_.itemJustCollected = true;
    u_.itemTime = engine::Time::time();
    return kNo;
  }
  u_.itemJustCollected = false;
  ChangeToThinking();
  return kYes;
}

// On the way to a chase the unit looks for an item again at each step. A live one sends it back to
// thinking, where Acquire can claim it; otherwise it walks on as a hunter.
Result Step::StartForItem() {
  if (u_.IsDisabled()) {
    ChangeToThinking();
    return kYes;
  }
  if (!ItemMode() || r_ == nullptr) return kNo;
  ResetItem();
  SearchForItems();
  if (LiveSensorItem() != nullptr) {
    ChangeToThinking();
    return kYes;
  }
  return HuntingWalk();
}

Result Step::ItemWalk() {
  SearchForItems();
  // The copied shared_ptr keeps this item alive to the end of the method, whatever happens to
  // currentItem meanwhile.
  const std::shared_ptr<BattleMapItem> item = u_.currentItem;
  if (!item) return kNo;
  BattleMapItem* offered = hunting_ != nullptr ? hunting_->GetMapItem().get() : nullptr;
  // A switch needs a live current item, a different offer at a different position, and
  // IsItemBetter to agree. Only the old claim is dropped here; the new item is claimed in Acquire,
  // once a path to it was found.
  if (item->Alive() && offered != nullptr && offered != item.get() && offered->position != item->position &&
      UnitSensor::IsItemBetter(u_.position, *item, *offered)) {
    item->claimed = false;
    ChangeToThinking();
    return kYes;
  }
  if (!BattleItemRegistry::Holds(item.get())) {
    ChangeToThinking();
    return kYes;
  }
  if (item->Alive()) {
    // Straight at the item's own pace: no buff changes it.
    agent_.Step(u_.stepFactor);
    if (!Arrived()) return kNo;
    u_.ChangeState(BattleUnit::kStateCollecting);
    return kYes;
  }
  // The registry still holds the item but it is no longer alive. A unit that has arrived still
  // enters collecting, where Collect finds nothing to heal from and sends it back to thinking.
  u_.waitingAtObstacle = false;
  if (Arrived()) {
    u_.ChangeState(BattleUnit::kStateCollecting);
  } else {
    ChangeToThinking();
  }
  return kYes;
}

Result Step::HuntingWalk() {
  // Defending units keep to their leash anchor.
  CombatEntity* anchor = hunting_ != nullptr && u_.seeker ? hunting_->GetGuardEntity() : nullptr;
  if (BattleEntity::Present(anchor)) {
    if (agent_.IsWalkingTo(anchor)) {
      // The walk home ends when the unit is close enough or the anchor has died, whichever comes
      // first.
      if (!CloseTo(anchor) && anchor->GetState() != CombatEntity::kStateDead) {
        Move();
        return kNo;
      }
      ChangeToThinking();
      return kYes;
    }
    // A target that leaves the guarded area is given up, unless a forced move order overrides the
    // leash.
    if (!hunting_->IsSightedWithinGuard() && !u_.moveOrderForced) {
      u_.waitingAtObstacle = false;
      ChangeToThinking();
      return kYes;
    }
  }
  // Set by HandleBlocker when the route was cut one cell short of a wall. Each way out of the wait
  // clears the flag, so that the next walk is not taken for a wait.
  if (u_.waitingAtObstacle) {
    if (!r_->ValidateSighted()) {
      ChangeToThinking();
      u_.waitingAtObstacle = false;
      return kYes;
    }
    // Reach is tested before the step and again on arrival, since the step itself may bring the
    // target into range.
    if (Reachable()) {
      Raise(3);
      u_.waitingAtObstacle = false;
      return {u_.BeginAttack(), 0};
    }
    Move();
    if (!Arrived()) return kNo;
    if (Reachable()) {
      Raise(3);
      u_.waitingAtObstacle = false;
      return {u_.BeginAttack(), 0};
    }
    // The route is used up and the target is still out of reach. The unit attacks only if the
    // sensor switches to its pending target and the unit is off the wall cells; otherwise it
    // thinks again.
    if (hunting_ == nullptr || !hunting_->SwitchToPending() || u_.IsOnWallCell()) {
      ChangeToThinking();
      u_.waitingAtObstacle = false;
      return kYes;
    }
    u_.SetLookTargetEntity(r_->GetSightedTarget());
    Raise(3);
    u_.waitingAtObstacle = false;
    return {u_.BeginAttack(), 0};
  }
  if (r_->ValidateSighted()) {
    if (Reachable()) return {u_.BeginAttack(), 0};
    Move();
    if (!Arrived()) return kNo;
    if (Reachable()) return {u_.BeginAttack(), 0};
  }
  ChangeToThinking();
  return kYes;
}

bool Step::Think() {
  // 1. A stunned unit stands idle.
  if (u_.IsDisabled()) {
    if (r_ != nullptr) r_->Reset();
    u_.SetLookTargetEntity(nullptr);
    return false;
  }
  // 2. Arrival of a move order.
  if (OrderApplies()) {
    if (u_.moveOrderKind == 2) {
      FixedVector p = agent_.GetTargetPoint();
      // A zero target point is read as the agent having none, and the order's own point takes its
      // place.
      if (p == FixedVector::Zero) p = u_.moveOrderPoint;
      // Each axis is compared alone, so the arrival area is a square around the point, not a
      // circle.
      if (Fixed::Abs(p.x - u_.position.x) < BattleUnit::kOrderArrival &&
          Fixed::Abs(p.y - u_.position.y) < BattleUnit::kOrderArrival) {
        u_.ClearMoveTarget();
      }
    } else if (u_.moveOrderKind == 1 && !BattleEntity::Present(u_.moveOrderTarget.Get())) {
      u_.ClearMoveTarget();
    }
  }
  // 3. By agent mode.
  switch (agent_.GetMode()) {
    case PathAgent::kModeWander:
      agent_.Restart();
      u_.StartMoving();
      return true;
    case PathAgent::kModeWalk:
      if (agent_.GetMoveState() != PathAgent::kStateFollowing) return false;
      u_.StartMoving();
      return true;
    case PathAgent::kModeOrdered: {
      if (r_ == nullptr) return false;
      if (agent_.GetMoveState() == PathAgent::kStateFollowing) {
        u_.StartMoving();
        return true;
      }
      CombatEntity* chase = r_->GetSightedTarget();
      if (BattleEntity::Present(chase)) u_.SetLookTargetEntity(chase);
      // BeginAttack is called only when the state is in range; with a target merely sighted, the
      // unit just looks at it and stays.
      return r_->GetState() == TargetSensor::kStateInRange && u_.BeginAttack();
    }
    case PathAgent::kModeHunt:
    case PathAgent::kModeItems:
      if (r_ == nullptr) return false;
      break;
    default:
      return false;
  }
  // 4. The list-following mode.
  if (u_.followingList) return FollowList(r_);
  // 5. An active move order.
  if (OrderApplies()) {
    CombatEntity* target = u_.moveOrderTarget.Get();
    if (ItemMode() && hunting_ != nullptr) {
      ResetItem();
      // Below the item limit, items come before the order: the search result goes to Acquire and
      // the order's target is not looked at in this step.
      if (ItemsAllowed()) {
        hunting_->SetItemSearch(true);
        r_->Search();
        return Acquire();
      }
      hunting_->SetItemSearch(false);
      if (BattleEntity::Present(target) && Arrived() && target->GetCategory() == kCategoryWall) {
        agent_.Restart();
        r_->Search();
        return Acquire();
      }
    }
    if (BattleEntity::Present(target)) {
      // A living target entity wins over the order's point; the point is tried only when there is
      // none.
      u_.RetargetTo(target);
    } else if (u_.RequestPath(u_.moveOrderPoint)) {
      return HandlePointOrderResult();
    }
    return Acquire();
  }
  // 6. Without an order: the guard target first, else a search.
  CombatEntity* guard = u_.guardTarget.Get();
  // The sensor's type is asked only when there is a guard target: the cast
  // costs more than the test.
  auto* primary = BattleEntity::Present(guard) && !ItemMode() ? HuntingSensorOf(u_.primarySensor.get()) : nullptr;
  if (ItemMode() && hunting_ != nullptr) {
    if (BattleEntity::Present(guard)) {
      if (LiveSensorItem() != nullptr) {
        const int32_t status = agent_.GetMoveState();
        if (status == PathAgent::kStateFollowing) {
          ResetItem();
          SearchForItems();
          return Acquire();
        }
        if (status == PathAgent::kStateArrived) {
          // Entering the state here first means that Acquire, on finding the item in range, does
          // not change to collecting a second time.
          u_.ChangeState(BattleUnit::kStateCollecting);
          return Acquire();
        }
      } else {
        r_->Reset();
      }
    } else {
      agent_.Restart();
    }
    ResetItem();
    hunting_->SetItemSearch(ItemsAllowed());
    r_->Search();
    return Acquire();
  }
  if (primary != nullptr) {
    // The guard target is assigned directly and no search runs, so nothing else can displace it in
    // this step. UnitBehaviour puts the attack mode back once the guard target is gone or dead.
    u_.attackMode = 2;
    primary->SetTarget(guard);
    u_.SetLookTargetEntity(guard);
    return Acquire();
  }
  if (!BattleEntity::Present(guard)) agent_.Restart();
  r_->Search();
  return Acquire();
}

// Needs a sensor, and one that was already searched or given its target; it acts on the sensor's
// present state. The answer is true when an action was started.
bool Step::Acquire() {
  // 7. Target acquisition.
  CombatEntity* chase = r_->GetSightedTarget();
  // While the sensor offers a map item, the unit does not turn its look to the sighted target.
  if (BattleEntity::Present(chase) && (hunting_ == nullptr || !hunting_->GetMapItem())) u_.SetLookTargetEntity(chase);
  u_.waitingAtObstacle = false;
  switch (r_->GetState()) {
    case TargetSensor::kStateMapObjectOutOfRange: {
      const std::shared_ptr<BattleMapItem> item = hunting_ != nullptr ? hunting_->GetMapItem() : nullptr;
      // The order of the tests matters: PartialCounts reads the result of the path that was just
      // requested. The item is claimed only when both succeed, so an item without a usable path is
      // not blocked for others.
      if (item && item->Alive() && agent_.RequestPathToItem(*item) && PartialCounts()) {
        Raise(3);
        u_.itemPickedFlag = true;
        u_.currentItem = item;
        item->claimed = true;
        u_.StartMoving();
        return true;
      }
      return ReturnToAnchor();
    }
    case TargetSensor::kStateMapObjectInRange:
      Raise(3);
      u_.currentItem = hunting_ != nullptr ? hunting_->GetMapItem() : nullptr;
      if (u_.GetState() != BattleUnit::kStateCollecting) u_.ChangeState(BattleUnit::kStateCollecting);
      return true;
    case TargetSensor::kStateInRange:
      Raise(3);
      if (!u_.seeker) Notify();
      return u_.BeginAttack();
    case TargetSensor::kStateSighted: {
      if (!BattleEntity::Present(chase)) return false;
      if (!u_.RequestPathToEntity(chase)) return false;
      if (PartialCounts()) {
        Raise(3);
        // A unit that reports its first target does so instead of setting off: it answers true
        // without starting to walk.
        if (u_.notifyFirstTarget && !u_.seeker) {
          Notify();
          return true;
        }
        if (ItemMode()) {
          u_.StartMovingToItem();
        } else {
          u_.StartMoving();
        }
        return true;
      }
      if (agent_.GetPathResult() == PathAgent::kResultBlocked) {
        // A seeker does not take on walls in its way. Other units let HandleBlocker pick what to
        // do, and an undecided answer counts as false here.
        if (u_.seeker) {
          LogNoPath();
          return false;
        }
        return HandleBlocker(true).value_or(false);
      }
      LogNoPath();
      return false;
    }
    default:
      return ReturnToAnchor();
  }
}

// Answers false even when the unit is sent back, so the caller cannot tell the two apart. An
// anchor that is gone or dead leaves the unit where it is.
bool Step::ReturnToAnchor() {
  // Nothing found: back to the leash anchor.
  CombatEntity* anchor = hunting_ != nullptr ? hunting_->GetGuardEntity() : nullptr;
  if (BattleEntity::Present(anchor) && anchor->GetState() != CombatEntity::kStateDead) {
    if (CloseTo(anchor)) {
      Raise(5);
    } else {
      u_.ReturnToLeashAnchor();
    }
  }
  return false;
}

bool Step::HandlePointOrderResult() {
  if (PartialCounts()) {
    // The former mode is saved before the switch to plain walking, in which Walk ignores targets
    // until arrival.
    u_.savedAgentMode = agent_.GetMode();
    agent_.SetMode(PathAgent::kModeWalk);
    u_.StartMoving();
    return true;
  }
  if (agent_.GetPathResult() == PathAgent::kResultBlocked) {
    if (u_.seeker) {
      LogNoPath();
      return true;
    }
    return HandleBlocker(false).value_or(true);
  }
  LogNoPath();
  return true;
}

// Holds a value only when an attack was tried. An empty answer leaves the result to the caller:
// false after a chase, true after a point order.
std::optional<bool> Step::HandleBlocker(bool fromChase) {
  const GridCell end = agent_.GetPathEndCell();
  CombatEntity* blocker = BattleWorld::Instance().EntityAtNavCell(end.x, end.y);
  engine::GameObject* key = u_.gameObject();
  if (u_.IsInHoldMode()) {
    Notify();
    u_.RetargetTo(blocker);
    StartMovingFrom(fromChase);
    return std::nullopt;
  }
  if (!BattleEntity::Present(blocker) || blocker->GetCategory() != kCategoryWall) {
    agent_.TruncateAtBlock(0, key);
    LogNoPath();
    return std::nullopt;
  }
  if (hunting_ != nullptr && hunting_->OfferBlockingTarget(blocker)) {
    // Short range: the wall becomes the target, the route ends before it.
    agent_.TruncateAtBlock(0, key);
    u_.SetLookTargetEntity(fromChase ? r_->GetSightedTarget() : blocker);
    Notify();
    if (r_->GetState() == TargetSensor::kStateInRange) {
      Raise(3);
      return u_.BeginAttack();
    }
    if (r_->GetState() == TargetSensor::kStateSighted) {
      Raise(3);
      StartMovingFrom(fromChase);
    }
    return std::nullopt;
  }
  // Long range: stop one cell earlier and wait there for the wall.
  agent_.TruncateAtBlock(1, key);
  u_.waitingAtObstacle = true;
  if (!BattleEntity::Present(r_->GetSightedTarget())) {
    Raise(3);
    u_.RetargetTo(blocker);
  }
  Notify();
  StartMovingFrom(fromChase);
  return std::nullopt;
}

// Tries the current entry and, if that gives no target, one more. The index stays advanced after a
// failure, so a run of lost entries is worked off over several calls.
bool Step::FollowList(TargetSensor* sensor) {
  auto* hunting = HuntingSensorOf(sensor);
  if (hunting == nullptr) return false;
  const std::vector<int32_t>& list = u_.targetList;
  if (!hunting->TakeRecordedTargets(&list, u_.targetListIndex)) return false;
  auto engaged = [&] {
    return BattleEntity::Present(hunting->GetSightedTarget()) && hunting->GetState() >= TargetSensor::kStateSighted;
  };
  if (!engaged()) {
    // A marked entry takes three slots and a plain one takes one: from index 4 the next entry is
    // at 7 after a marker, otherwise at 5.
    const int32_t step = list[static_cast<size_t>(u_.targetListIndex)] == UnitSensor::kPairMarker ? 3 : 1;
    u_.targetListIndex += step;
    if (static_cast<size_t>(u_.targetListIndex) >= list.size()) return false;
    if (!hunting->TakeRecordedTargets(&list, u_.targetListIndex) || !engaged()) return false;
  }
  CombatEntity* chase = hunting->GetSightedTarget();
  u_.SetLookTargetEntity(chase);
  if (!u_.seeker) Notify();
  if (hunting->GetState() == TargetSensor::kStateInRange) return u_.BeginAttack();
  if (hunting->GetState() == TargetSensor::kStateSighted) {
    if (!u_.RequestPathToEntity(chase)) return false;
    u_.StartMoving();
    return true;
  }
  return false;
}

}  // namespace

std::pair<bool, int32_t> UnitBehaviour(BattleUnit& unit) {
  // 1. The attack mode comes back once the guard target is gone. One that
  // fell is gone too: its object stays on the map, and held it would be
  // forced on the sensor again after every check that drops it.
  if (const CombatEntity* guard = unit.guardTarget.Get();
      BattleEntity::Present(guard) && guard->GetState() == CombatEntity::kStateDead) {
    unit.guardTarget.Reset();
  }
  // Runs on each call, so without a guard target an attack mode set elsewhere lasts only until the
  // next step.
  if (!BattleEntity::Present(unit.guardTarget.Get())) unit.attackMode = unit.startAttackMode;
  // 2. Nothing to do without an agent (a dead unit has none).
  PathAgent* agent = unit.GetPathAgent();
  if (agent == nullptr) return kNo;
  return Step(unit, *agent).Run();
}

// The list is locked through the sensor passed in, while notifications still go by the unit's own
// sensor.
bool FollowTargetList(BattleUnit& unit, TargetSensor* sensor) {
  PathAgent* agent = unit.GetPathAgent();
  if (agent == nullptr) return false;
  return Step(unit, *agent).FollowList(sensor);
}

}  // namespace game
