#pragma once
// The craft that visits the base in the reward flow: it flies in from a fixed
// point to the base's building of type 13 (its pad), lands, waits, takes off
// and flies out to another fixed point, where it removes itself. Six phases
// on a state machine: 0 appear, 1 fly in, 2 land, 3 on the pad, 4 take off,
// 5 fly out. It reports landing, in-flight state and pad height to the
// reward flow, which makes it appear on the pad at once when it restores a
// visit, sends it away and asks whether it is on the pad. A craft with no
// pad to fly to removes itself.

#include <cstdint>
#include <map>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/GenericStateMachine.h"

namespace game {

class Building;
class CombatEntity;

class VisitorCraft : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kPadType = 13;
  // The phase in which the craft stands on the pad and can be tapped.
  static constexpr int32_t kPhaseOnPad = 3;
  static constexpr float kFlightHeight = 4.0f;
  static constexpr float kPadYaw = 315.0f;
  static constexpr float kTurnSeconds = 2.0f;
  static constexpr float kSoundSwitchSeconds = 1.0f;
  static constexpr float kFlyOutSeconds = 6.0f;
  static constexpr float kPadMoveTolerance = 0.1f;
  static constexpr engine::Vector3 kStartPoint{60.0f, 0.0f, -50.0f};

  VisitorCraft();

  void Start() override;
  void Update() override;

  // Restoring a visit: on the pad at once (also before the craft's first
  // frame, which then keeps it there).
  void PlaceOnPad();
  void Depart();
  int32_t GetPhase() const;
  void SetLanded(bool flag);
  void SetSoundVolume(float volume);
  engine::Vector3 GetPadPoint() const;

  engine::Ref<CombatEntity> entity;
  engine::Ref<Building> pad;
  float elapsed = 0.0f;
  float legLength = 0.0f;
  float speed = 20.0f;
  float padHeight = 0.0f;
  bool landed = false;
  engine::Vector3 legStart{};
  engine::Vector3 legEnd{};
  engine::Vector3 exitPoint{-50.0f, 0.0f, -50.0f};
  std::map<int32_t, float> padHeights;
  engine::Quaternion fromRotation = engine::Quaternion::identity;
  engine::Quaternion toRotation = engine::Quaternion::identity;

 private:
  void BuildMachine();
  void FillPadHeights();
  void EnterAppear();
  void UpdateAppear();
  void EnterFlyIn();
  void UpdateFlyIn();
  void EnterLand();
  void UpdateLand();
  void EnterOnPad();
  void EnterTakeOff();
  void UpdateTakeOff();
  void EnterFlyOut();
  void UpdateFlyOut();

  void StartLeg(const engine::Vector3& to);
  // x and z along the leg at elapsed over the leg's time; true once there.
  bool FlightStep(bool easeOut);
  void SetModelHeight(float y);
  void LookUpPadHeight();
  void RemoveSelf();

  GenericStateMachine<int32_t> machine_;
  bool removed_ = false;
};

}  // namespace game
