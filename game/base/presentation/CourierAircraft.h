#pragma once
// The courier's aircraft: it flies in from outside the base, descends onto
// the hangar (the building of type 13), stays parked there, lifts off and
// flies away, destroying itself 6 s into the flight out. The prefab carries
// a combat entity whose model child is the part that rises and sinks.
//
// States: 0 idle, 1 flying in, 2 descending, 3 parked, 4 lifting, 5 flying
// away. The phase timer runs on scaled frame time.

#include <cstdint>
#include <map>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class CombatEntity;
class HangarBuilding;

class CourierAircraft : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kStateIdle = 0;
  static constexpr int32_t kStateFlyingIn = 1;
  static constexpr int32_t kStateDescending = 2;
  static constexpr int32_t kStateParked = 3;
  static constexpr int32_t kStateLifting = 4;
  static constexpr int32_t kStateFlyingAway = 5;
  // Battle entity states of the phases.
  static constexpr int32_t kEntityParked = 0;
  static constexpr int32_t kEntityLifting = 8;
  static constexpr int32_t kEntityLanding = 9;
  static constexpr float kFlightHeight = 4.0f;
  // The model passing this height switches the pad marker and the engine volume.
  static constexpr float kMarkerHeight = 2.0f;
  static constexpr float kVerticalSeconds = 2.0f;
  static constexpr float kFlyAwaySeconds = 6.0f;
  static constexpr float kParkedYaw = 315.0f;
  static constexpr float kParkedVolume = 0.5f;
  static constexpr float kFlyingVolume = 1.0f;
  // The hangar counts as moved when it is further than this from the target.
  static constexpr float kMovedDistance = 0.1f;
  static constexpr engine::Vector3 kFlyInStart{100.0f, 0.0f, -50.0f};

  // ---- engine messages ----
  void Awake() override;
  void Update() override;

  // Starts the fly-in from the idle state.
  void Launch() { launchFlag = 1; }
  // Parks the aircraft on the hangar at once (marked parked without one).
  void PlaceAtHangar();
  // Starts the lift-off towards the exit point.
  void TakeOff();

  // The model height of a hangar level; the fallback for a level not in the table.
  float ParkingHeightOf(int32_t level, float fallback) const;

  int32_t GetState() const { return state; }
  float parkingHeight() const { return parkingHeight_; }
  bool padMarkerOn() const { return padMarkerFlag_; }
  HangarBuilding* hangar() const { return hangar_.Get(); }

  float speed = 10.0f;
  engine::Vector3 exitPoint{-50.0f, 0.0f, -50.0f};
  int32_t launchFlag = 0;

 private:
  void FlyIn();
  void SetTarget(const engine::Vector3& point);
  // One step along the current leg; true once it is done.
  bool MoveStep();
  // The model child of the entity, or null.
  engine::Transform* Model() const;
  void SetPadMarker(bool on);
  void SetEngineVolume(float volume);
  void SetModelHeight(float height);

  engine::Ref<CombatEntity> entity_;
  engine::Ref<HangarBuilding> hangar_;
  int32_t state = kStateIdle;
  float timer_ = 0.0f;
  float distance_ = 0.0f;
  float parkingHeight_ = 0.0f;
  bool padMarkerFlag_ = false;
  engine::Vector3 start_ = engine::Vector3::zero;
  engine::Vector3 target_ = engine::Vector3::zero;
  // Model height by hangar level.
  std::map<int32_t, float> parkingHeights_{{1, 0.0f},  {2, 0.16f}, {3, 0.13f}, {4, 0.13f}, {5, 0.23f},
                                           {6, 0.45f}, {7, 0.45f}, {8, 0.45f}, {9, 0.72f}, {10, 0.95f}};
  engine::Quaternion rotationA_ = engine::Quaternion::identity;
  engine::Quaternion rotationB_ = engine::Quaternion::identity;
};

}  // namespace game
