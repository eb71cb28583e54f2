#pragma once
// Keeps an army figure of the home base alive at its camp. A trained unit
// first walks in on its path agent; then the figure picks a random spot
// within 2 units of the camp centre, walks there in a straight line at a
// slow pace, stands idle for a while and picks the next spot. Path type 18
// sinks below the ground on arrival and stays hidden; path type 16 keeps
// its own look (it is never sent the walk or idle state).
//
// The draws come from the engine's generator: the figures are presentation.

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class BattleUnit;
class Building;

class CampUnitBehaviour : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kPhaseWalkingIn = 1;
  static constexpr int32_t kPhaseSinking = 2;
  static constexpr int32_t kPhasePicking = 3;
  static constexpr int32_t kPhaseWalking = 4;
  static constexpr int32_t kPhaseIdle = 5;
  // Slack around the camp's footprint within which a walk-in has arrived.
  static constexpr float kArrivalMargin = 5.0f;
  static constexpr float kSpotRadius = 2.0f;
  static constexpr float kSinkPerFrame = 0.05f;
  static constexpr float kSunkDepth = -3.5f;
  static constexpr int32_t kSinkingType = 18;
  static constexpr int32_t kOwnLookType = 16;
  static constexpr int32_t kStateWalk = 14;
  static constexpr int32_t kStateOwnLook = 18;

  // Idle pauses in seconds; entries 1 to 10 are drawn.
  static constexpr std::array<int32_t, 12> kIdleTimes = {0, 4, 6, 8, 10, 12, 14, 16, 18, 20, 25, 0};
  float walkSpeed = 0.8f;
  engine::Vector3 targetSpot;
  engine::Vector3 startPosition;
  int32_t phase = 0;
  float walkDuration = 0.0f;
  float timer = 0.0f;
  int32_t idleTime = 20;

  // The camp id is kept to find the camp again once its object was replaced
  // (0 when the camp was already gone).
  void SetCamp(Building* camp);
  Building* GetCamp() const;
  int32_t campId() const { return campId_; }
  // A random spot around the camp centre, its coordinates rounded to two
  // decimals, at the start position's height.
  engine::Vector3 PickSpot() const;
  void FaceSpot(const engine::Vector3& spot);

  void Awake() override;
  void Update() override;

 private:
  void WalkIn();
  void Pick();
  void Walk();
  void Idle();
  bool OwnLook() const;

  engine::Ref<Building> camp_;
  int32_t campId_ = 0;
  engine::Ref<BattleUnit> unit_;
};

}  // namespace game
