/*
 * Walks a unit from its station to a damaged building, restores health there corner by corner and
 * brings it back. SetMode does what a mode needs on entry, such as starting a walk, and Step
 * watches for the event that ends it. SetTarget opens a round by claiming the building, Work
 * alternates between standing and walking at the target, and DropTarget gives up the claim once
 * the station has no target left. Setup has to run first, because it fills the unit and station
 * references the rest relies on.
 */
#include "game/battle/units/RepairWorker.h"

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/RepairStation.h"

namespace game {

namespace {
// Scales a whole number to raw fixed-point units, so footprint sizes enter the arithmetic without
// passing through floats.
constexpr Fixed Whole(int64_t n) { return Fixed::FromRaw(n * Fixed::kOneRaw); }
}  // namespace

void RepairWorker::Setup(RepairStation* station, Fixed amount, bool atRoot) {
  station_ = station;
  unit_ = GetComponent<BattleUnit>();
  BattleUnit* unit = unit_.Get();
  if (unit == nullptr) return;
  unit->moveSpeed = kWalkSpeed;
  unit->SetTroopType(kUnitType);
  unit->HideSideMarker();
  if (atRoot && station != nullptr) {
    const engine::Vector3 p = station->transform()->localPosition();
    transform()->SetLocalPosition(p);
    // The engine's x and z are the map's x and y; the height is dropped.
    unit->SetPosition(FixedVector::FromFloats(p.x, p.z));
    repairAmount_ = amount;
    unit->ChangeState(BattleUnit::kStateThinking);
  } else {
    transform()->SetLocalPosition(engine::Vector3::zero);
    unit->ChangeState(BattleUnit::kStateUnregistered);
  }
}

void RepairWorker::SetTarget(CombatEntity* target) {
  BattleWorld& world = BattleWorld::Instance();
  // Has to precede the assignment below, while target_ still names the old target whose claim is
  // given up.
  world.Unclaim(target_.Get());
  world.Claim(target);
  target_ = target;
  targetWidth_ = target != nullptr ? target->GetFootprintWidth() : 0;
  targetDepth_ = target != nullptr ? target->GetFootprintDepth() : 0;
  working_ = true;
  repairPending_ = true;
  cornerIndex_ = 0;
  timer_ = Fixed::Zero;
  gameObject()->SetActive(true);
  // Last, because entering this mode calls NextCorner at once, which reads the target, the
  // footprint and the corner index set above.
  SetMode(kModeToTarget);
}

void RepairWorker::Release() {
  // Before the state change and the resets: entering kModeHome puts the unit into its thinking
  // state, which the dead state must then replace. With the references cleared, later steps in
  // kModeHome do nothing.
  SetMode(kModeHome);
  if (BattleUnit* unit = unit_.Get()) unit->ChangeState(CombatEntity::kStateDead);
  target_.Reset();
  station_.Reset();
  unit_.Reset();
}

// A missing unit or path agent counts as not arrived, so the mode simply stays as it is.
bool RepairWorker::Arrived() const {
  const BattleUnit* unit = unit_.Get();
  const PathAgent* agent = unit != nullptr ? unit->GetPathAgent() : nullptr;
  return agent != nullptr && agent->GetMoveState() == PathAgent::kStateArrived;
}

void RepairWorker::WalkTo(FixedVector point, Fixed speed) {
  BattleUnit* unit = unit_.Get();
  if (unit == nullptr) return;
  unit->moveSpeed = speed;
  unit->CreatePathAgent();
  // An agent made earlier keeps its speed unless told.
  if (PathAgent* agent = unit->GetPathAgent()) agent->SetSpeed(unit->GetMoveSpeed(speed));
  unit->RequestPath(point);
}

void RepairWorker::FaceTarget() {
  BattleUnit* unit = unit_.Get();
  const CombatEntity* target = target_.Get();
  if (unit == nullptr || !BattleEntity::Present(target)) return;
  // Turns the model only, not the unit's transform; SetMode undoes this rotation when the worker
  // is home.
  if (engine::GameObject* model = unit->GetModel()) model->transform()->LookAt(GetFacingPoint(*unit, *target));
}

void RepairWorker::SetMode(int32_t mode) {
  mode_ = mode;
  BattleUnit* unit = unit_.Get();
  switch (mode) {
    case kModeHome:
      transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, kHomeYaw, 0.0f));
      if (unit == nullptr) return;
      if (engine::GameObject* model = unit->GetModel()) model->transform()->SetLocalRotation(engine::Quaternion::identity);
      unit->ChangeState(BattleUnit::kStateThinking);
      break;
    case kModeToTarget:
      transform()->SetLocalRotation(engine::Quaternion::identity);
      WalkTo(NextCorner(), kWalkSpeed);
      break;
    case kModeAtTarget:
      FaceTarget();
      if (unit != nullptr) unit->ChangeState(kStateRepairing);
      // The target may have been repaired or lost during the walk. DropTarget calls SetMode again,
      // so mode_ is already kModeGoingHome when this returns, and nothing after it may set the
      // mode.
      if (RepairStation* station = station_.Get(); station != nullptr && !station->HasTarget()) DropTarget();
      break;
    case kModeGoingHome:
      if (RepairStation* station = station_.Get()) WalkTo(station->GetPosition(), kWalkSpeed);
      break;
    default:
      break;
  }
}

void RepairWorker::Update() {
  if (!BattleEntity::simulationRunning) Step();
}

void RepairWorker::Step() {
  switch (mode_) {
    case kModeToTarget:
      if (Arrived()) SetMode(kModeAtTarget);
      break;
    case kModeAtTarget:
      Work();
      break;
    case kModeGoingHome:
      if (Arrived()) SetMode(kModeHome);
      break;
    case kModeHome: {
      BattleUnit* unit = unit_.Get();
      RepairStation* station = station_.Get();
      if (unit == nullptr || station == nullptr) break;
      // Entered only on a change, so the waiting script is not restarted
      // every step.
      const int32_t wanted = station->IsStunned() ? 0 : 7;
      if (unit->GetState() != wanted) unit->ChangeState(wanted);
      break;
    }
    default:
      break;
  }
}

// One cycle at the target: stand for kWorkPeriod with a single repair at its start, then walk to
// the next corner and stand again. working_ is true while standing and false while walking.
void RepairWorker::Work() {
  BattleUnit* unit = unit_.Get();
  RepairStation* station = station_.Get();
  // Returning before the timer advances makes a stun pause the period rather than use it up.
  if (unit == nullptr || station == nullptr || unit->IsDisabled() || station->IsStunned()) return;
  timer_ = timer_ + BattleClock::GetDeltaTime();
  if (working_) {
    if (timer_ <= kWorkPeriod) {
      // The repair falls on the first step of the standing phase; the flag keeps the remaining
      // steps of the period from repeating it.
      if (repairPending_) {
        Repair();
        repairPending_ = false;
      }
      return;
    }
    // Asked only when a period is over, so the worker stands out its time even if its last repair
    // filled the target.
    if (!station->HasTarget()) {
      DropTarget();
      return;
    }
    working_ = false;
    timer_ = Fixed::Zero;
    const FixedVector corner = NextCorner();
    const Fixed distance = FixedVector::Distance(unit->GetPosition(), corner);
    // The speed follows from the distance, so that short and long legs take about equally long. On
    // a 2 x 2 footprint a side gives speed 2, the diagonal from the second corner to the third
    // about 2.83.
    WalkTo(corner, Fixed::Divide(distance, kCornerWalkTime));
    return;
  }
  if (unit->GetState() == 7 && Arrived()) {
    // The timer ran on during the walk. Left as it is, it would shorten this phase, and past
    // kWorkPeriod the pending repair would be skipped.
    timer_ = Fixed::Zero;
    working_ = true;
    repairPending_ = true;
    FaceTarget();
    unit->ChangeState(kStateRepairing);
  }
}

void RepairWorker::Repair() {
  CombatEntity* target = target_.Get();
  if (!BattleEntity::Present(target) || target->GetState() == CombatEntity::kStateDead) return;
  // Capped at the maximum: 95 + 10 gives 100 when the maximum is 100.
  const Fixed health = Fixed::Min(target->GetHealth() + repairAmount_, target->GetMaxHealth());
  target->SetHealth(health);
  target->RefreshHealthBar();
  target->SpawnOverheadEffect();
}

// Each call with a present target moves the index on, so call it once per walk. For a 2 x 2 target
// at (11, 5) the calls give (10, 4), (10, 6), (12, 4), (12, 6), then (10, 4) again.
FixedVector RepairWorker::NextCorner() {
  // Integer division keeps the halves whole: a width of 3 gives 1.
  const FixedVector half{Whole(targetWidth_ / 2), Whole(targetDepth_ / 2)};
  const CombatEntity* target = target_.Get();
  if (!BattleEntity::Present(target)) return FixedVector::Subtract(FixedVector::Zero, half);
  if (cornerIndex_ > 3) cornerIndex_ = 0;
  const Fixed w = Whole(targetWidth_);
  const Fixed h = Whole(targetDepth_);
  FixedVector offset;
  switch (cornerIndex_) {
    case 1:
      offset = {Fixed::Zero, h};
      break;
    case 2:
      offset = {w, Fixed::Zero};
      break;
    case 3:
      offset = {w, h};
      break;
    default:
      break;
  }
  ++cornerIndex_;
  return FixedVector::Subtract(FixedVector::Add(target->GetPosition(), offset), half);
}

engine::Vector3 RepairWorker::GetFacingPoint(const BattleUnit& unit, const CombatEntity& target) {
  const engine::Vector3 t = target.transform()->position();
  const engine::GameObject* model = unit.GetModel();
  // Looking at a point at the model's own height turns it sideways only, without tilting it
  // towards a taller or lower target.
  const float height = model != nullptr ? model->transform()->position().y : unit.transform()->position().y;
  return {t.x, height, t.z};
}

void RepairWorker::DropTarget() {
  // The claim is given up through target_, so this comes before the reset.
  BattleWorld::Instance().Unclaim(target_.Get());
  target_.Reset();
  SetMode(kModeGoingHome);
}

}  // namespace game
