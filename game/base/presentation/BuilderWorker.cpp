/*
 * Runs a builder as a state machine: it leaves its home, walks to a building, works at its corners
 * in turn and goes back in once released. AssignTo, PlaceAtTarget, Hold and Release set the state
 * from outside; Step, called by Update while input is not locked, carries it on. Walks are left to
 * the unit's path agent and end when AgentArrived says so, while the doorway is crossed by moving
 * the transform directly. SetHome supplies the home position, the door and the rotation that walks
 * start from.
 */
#include "game/base/presentation/BuilderWorker.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/Building.h"
#include "game/base/SoundPlayer.h"
#include "game/base/presentation/MotionManager.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/platform/ClientSettings.h"
#include "game/models/SceneRefs.h"

namespace game {

namespace {

// The quaternion (0, 0, 0, 1) is no rotation. It goes with each LookAt, so that the model adds no
// turn of its own to the transform's.
void SetModelIdentity(BattleUnit* unit) {
  if (unit != nullptr) unit->SetModelRotation(0.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace

void BuilderWorker::Awake() {
  unit_ = GetComponent<BattleUnit>();
  if (!unit_) {
    SetEnabled(false);
    return;
  }
  if (!unit_->GetView()) unit_->SetView(SceneRefs::audioSource);
}

// Zeroing the timer on each change lets the entering and leaving states read it as progress from 0
// to 1.
void BuilderWorker::SetState(int32_t s) {
  state = s;
  timer = 0.0f;
}

void BuilderWorker::UnitState(int32_t s) {
  if (BattleUnit* u = unit_.Get()) u->ChangeState(s);
}

// Comes before each path request in this class, so that the unit is registered and has an agent to
// walk with.
void BuilderWorker::PrepareUnit() {
  BattleUnit* u = unit_.Get();
  if (u == nullptr) return;
  u->RegisterInWorld();
  // A worker prefab that names no agent mode still walks.
  if (u->GetPathAgent() == nullptr) u->CreatePathAgent();
}

void BuilderWorker::RequestPathTo(float x, float z) {
  if (BattleUnit* u = unit_.Get()) u->RequestPath(FixedVector::FromFloats(x, z));
}

// Both the unit and its agent must agree that the walk is over. A missing unit or agent counts as
// not arrived, so the worker keeps waiting in its state.
bool BuilderWorker::AgentArrived() const {
  const BattleUnit* u = unit_.Get();
  if (u == nullptr || u->GetState() != BattleUnit::kStateThinking) return false;
  const PathAgent* agent = u->GetPathAgent();
  return agent != nullptr && agent->GetMoveState() == PathAgent::kStateArrived;
}

void BuilderWorker::SetHome(Building* home) {
  home_ = home;
  if (home == nullptr) return;
  const engine::Vector3 p = home->transform()->localPosition();
  transform()->SetLocalPosition(p);
  if (BattleUnit* u = unit_.Get()) u->SetPosition(FixedVector::FromVector3(p));
  // Saved before the quarter turn below, so homeRotation is the unturned rotation that walks go
  // back to.
  homeRotation = transform()->rotation();
  transform()->RotateAround(transform()->position(), engine::Vector3::up, -90.0f);
}

void BuilderWorker::AssignTo(Building* building) {
  if (building == nullptr) return;
  target_ = building;
  targetId = building->GetDataId();
  // A worker already outside sets off at once. One still inside goes through kStateLeaving first,
  // and Step requests its path when that ends.
  if (state != kStateInside) {
    transform()->SetRotation(homeRotation);
    PrepareUnit();
    const GridPoint cell = building->GetCell();
    RequestPathTo(static_cast<float>(cell.x), static_cast<float>(cell.y));
    targetPosition = building->transform()->position();
    SetState(kStateWalkingToSite);
    return;
  }
  SetState(kStateLeaving);
  Building* home = home_.Get();
  // Only an idle home has its door opened; the worker leaves in either case.
  if (home != nullptr && home->GetState() == Building::kStateIdle) {
    if (CombatEntity* door = home->GetBattleEntity()) door->ChangeState(kDoorOpenState);
  }
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->Play(kLeaveSound);
}

void BuilderWorker::PlaceAtTarget(Building* building) {
  if (building == nullptr) return;
  target_ = building;
  targetId = building->GetDataId();
  const GridPoint cell = building->GetCell();
  const engine::Vector3 p{static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y)};
  transform()->SetLocalPosition(p);
  // The unit keeps its own fixed-point position, so it has to be moved along with the transform.
  if (BattleUnit* u = unit_.Get()) u->SetPosition(FixedVector::FromVector3(p));
  SetState(kStateWorking);
  EnterWorkPose();
}

void BuilderWorker::Hold() {
  SetState(kStateStopped);
  UnitState(kUnitIdle);
}

void BuilderWorker::Release() {
  // Hold stops in the same state; this flag is what makes Step go on from there to the walk home.
  returning = true;
  SetState(kStateStopped);
  UnitState(kUnitIdle);
  targetId = -1;
}

void BuilderWorker::EnterWorkPose() {
  spotIndex = 0;
  moving = false;
  timer = 0.0f;
  if (Building* t = target_.Get()) targetPosition = t->transform()->position();
  // Raising or lowering the target to the worker's own height keeps LookAt from tilting it up or
  // down.
  targetPosition.y = transform()->position().y;
  transform()->LookAt(targetPosition);
  SetModelIdentity(unit_.Get());
  UnitState(kUnitWorking);
}

// The index moves on before it is used, so the first spot is not the cell the worker came to. For
// cell (10, 20) and a 3 x 3 footprint, calls give (10, 23), (13, 20), (13, 23), (10, 20) and so
// on. Without a target the result is zero.
engine::Vector3 BuilderWorker::NextWorkSpot() {
  Building* t = target_.Get();
  if (t == nullptr) return engine::Vector3::zero;
  spotIndex = static_cast<int16_t>(spotIndex + 1);
  if (spotIndex > 3) spotIndex = 0;
  const GridPoint c = t->GetCell();
  const GridPoint s = t->GetFootprintSize();
  int32_t x = c.x;
  int32_t y = c.y;
  if (spotIndex == 1) y += s.y;
  if (spotIndex == 2) x += s.x;
  if (spotIndex == 3) {
    x += s.x;
    y += s.y;
  }
  return {static_cast<float>(x), 0.0f, static_cast<float>(y)};
}

// Moves the worker between the home's low-x edge at t = 0 and a point 0.15 of its width further in
// at t = 1. A home at x 10 with width 4 gives x 8 to 8.6.
void BuilderWorker::DoorWalk(float t) {
  Building* home = home_.Get();
  if (home == nullptr) return;
  const engine::Vector3 h = home->transform()->localPosition();
  const float w = static_cast<float>(home->GetFootprintSize().x);
  const engine::Vector3 a{h.x - 0.5f * w, h.y, h.z};
  const engine::Vector3 b{h.x - 0.35f * w, h.y, h.z};
  const engine::Vector3 p = engine::Vector3::Lerp(a, b, t);
  transform()->SetLocalPosition(p);
  BattleUnit* u = unit_.Get();
  if (u == nullptr) return;
  u->SetPosition(FixedVector::FromVector3(p));
  if (engine::GameObject* model = u->GetModel()) {
    engine::Vector3 m = model->transform()->localPosition();
    model->transform()->SetLocalPosition({m.x, 0.0f, m.z});
  }
}

void BuilderWorker::Remove() { MotionManager::Instance().RemoveWorker(workerId); }

void BuilderWorker::Update() {
  if (ClientSettings::Instance().IsInputLocked()) return;
  Step();
}

void BuilderWorker::Step() {
  switch (state) {
    case kStateWalkingToSite:
      if (AgentArrived()) SetState(kStateArrived);
      break;
    case kStateArrived:
      SetState(kStateWorking);
      EnterWorkPose();
      break;
    case kStateWorking:
      // The timer measures the stay at one corner; it starts again from zero when the worker sets
      // off and when it arrives.
      timer += engine::Time::deltaTime();
      if (moving) {
        if (AgentArrived()) {
          timer = 0.0f;
          moving = false;
          transform()->LookAt(targetPosition);
          SetModelIdentity(unit_.Get());
          UnitState(kUnitWorking);
        }
      } else if (timer > kSecondsPerCorner) {
        UnitState(kUnitIdle);
        moving = true;
        timer = 0.0f;
        if (unit_) {
          PrepareUnit();
          transform()->SetRotation(homeRotation);
          const engine::Vector3 spot = NextWorkSpot();
          RequestPathTo(spot.x, spot.z);
        }
      }
      break;
    case kStateStopped: {
      if (!returning) break;
      SetState(kStateWalkingHome);
      PrepareUnit();
      Building* home = home_.Get();
      if (home == nullptr) {
        Remove();
        break;
      }
      transform()->SetRotation(homeRotation);
      const engine::Vector3 h = home->transform()->localPosition();
      // This is the edge point where DoorWalk begins, so the worker does not jump when it starts
      // to enter: x 10 and width 4 give 8 in both.
      RequestPathTo(h.x - static_cast<float>(home->GetFootprintSize().x) / 2.0f, h.z);
      break;
    }
    case kStateWalkingHome: {
      if (!AgentArrived()) break;
      Building* home = home_.Get();
      // Only an idle home takes the worker in through its door; otherwise, or with the home gone,
      // it is removed where it stands.
      if (home != nullptr && home->GetState() == Building::kStateIdle) {
        SetModelIdentity(unit_.Get());
        transform()->LookAt(home->transform()->position());
        SetState(kStateEntering);
        if (CombatEntity* door = home->GetBattleEntity()) door->ChangeState(kDoorOpenState);
      } else {
        Remove();
      }
      break;
    }
    case kStateEntering:
      timer += engine::Time::deltaTime();
      // The walk in lasts one second, with the seconds passed serving directly as its progress.
      if (timer <= 1.0f && home_) {
        DoorWalk(timer);
      } else {
        Remove();
      }
      break;
    case kStateLeaving:
      timer += engine::Time::deltaTime();
      if (timer <= 1.0f) {
        if (home_) {
          // Counting down from 1 plays the same walk backwards, from inside to the edge.
          DoorWalk(1.0f - timer);
        } else {
          Remove();
        }
        break;
      }
      // The path was not requested in AssignTo, and the building's cell is read now, after the
      // walk out, so a move in between is followed.
      if (Building* t = target_.Get()) {
        PrepareUnit();
        const GridPoint cell = t->GetCell();
        RequestPathTo(static_cast<float>(cell.x), static_cast<float>(cell.y));
        targetPosition = t->transform()->position();
      }
      transform()->SetRotation(homeRotation);
      SetState(kStateWalkingToSite);
      break;
    default:
      break;
  }
}

}  // namespace game
