#pragma once
// The builder figure of one building under construction or upgrade: it
// leaves the main building (a one-second walk out, sound 83), walks to the
// site on its battle unit's path agent, works five seconds at each corner of
// the footprint in turn, and once released walks back and into the main
// building, where MotionManager removes it.
//
// States: 0 inside the main building, 1 walking to the site, 2 arrived,
// 3 working, 4 stopped, 5 walking home, 6 entering, 7 leaving. The timer
// counts seconds in the current state and starts at 0 with every change.

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class BattleUnit;
class Building;

class BuilderWorker : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kStateInside = 0;
  static constexpr int32_t kStateWalkingToSite = 1;
  static constexpr int32_t kStateArrived = 2;
  static constexpr int32_t kStateWorking = 3;
  static constexpr int32_t kStateStopped = 4;
  static constexpr int32_t kStateWalkingHome = 5;
  static constexpr int32_t kStateEntering = 6;
  static constexpr int32_t kStateLeaving = 7;
  static constexpr float kSecondsPerCorner = 5.0f;
  static constexpr int32_t kLeaveSound = 83;
  // Unit states the figure shows.
  static constexpr int32_t kUnitIdle = 0;
  static constexpr int32_t kUnitWorking = 6;
  // The main building's entity state while a worker walks through its door.
  static constexpr int32_t kDoorOpenState = 6;

  int32_t workerId = 0;
  int32_t targetId = -1;
  int32_t state = kStateInside;
  float timer = 0.0f;
  engine::Vector3 targetPosition;
  int16_t spotIndex = 0;
  bool moving = false;
  engine::Quaternion homeRotation = engine::Quaternion::identity;
  bool returning = false;

  BattleUnit* unit() const { return unit_.Get(); }
  Building* home() const { return home_.Get(); }
  Building* target() const { return target_.Get(); }

  // At the main building, a quarter turn about the vertical axis.
  void SetHome(Building* home);
  // Sends the worker to the building: on foot from outside, else out of
  // the main building first.
  void AssignTo(Building* building);
  // At the building at once, working (the base was loaded with its work running).
  void PlaceAtTarget(Building* building);
  void Hold();
  void Release();
  // The next corner of the target's footprint in local ground coordinates;
  // zero without a live target.
  engine::Vector3 NextWorkSpot();

  void Awake() override;
  void Update() override;

 private:
  void SetState(int32_t s);
  void EnterWorkPose();
  void Step();
  // The unit's after-spawn set-up, run before each new path request.
  void PrepareUnit();
  void RequestPathTo(float x, float z);
  void UnitState(int32_t s);
  bool AgentArrived() const;
  // The main building's door walk: from A (t = 0) to B (t = 1).
  void DoorWalk(float t);
  void Remove();

  engine::Ref<BattleUnit> unit_;
  engine::Ref<Building> home_;
  engine::Ref<Building> target_;
};

}  // namespace game
