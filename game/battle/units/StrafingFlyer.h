#pragma once
// An aircraft-like unit: it flies straight legs across the map toward a
// target point, fires bursts of up to four shots from two alternating
// muzzles when a target lies ahead, and turns by flying a full circle
// before it crosses the map again. It keeps the unit's sensors, agent,
// buffs and stats, and replaces the unit's behaviour with two machines: the
// motion (1 pick the target point, 2 fly the leg, 3 loop around, 4 choose
// the next point) and the attack phase (1 cruising, 2 strafing, 3 a heavy
// target).
//
// The loop and the bursts run on the battle clock in the simulation's
// ground plane (Fixed), so that a replay flies and fires alike: the loop
// goes through eighteen points 20 degrees apart in flightSpeed x 0.75
// seconds, a burst waits one attack interval after each shot. Only the
// strafing shots' drawn spread comes from the engine's generator.

#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/core/FixedVector.h"
#include "game/battle/units/BattleUnit.h"

namespace game {

class StrafingFlyer : public BattleUnit {
 public:
  static constexpr int32_t kMotionNone = 0;
  static constexpr int32_t kMotionPickTarget = 1;
  static constexpr int32_t kMotionLeg = 2;
  static constexpr int32_t kMotionLoop = 3;
  static constexpr int32_t kMotionNextPoint = 4;
  static constexpr int32_t kPhaseCruising = 1;
  static constexpr int32_t kPhaseStrafing = 2;
  static constexpr int32_t kPhaseHeavy = 3;
  static constexpr int32_t kMaxBurstShots = 4;
  // The two muzzles, their flash child, the pooled flash and the burst clip.
  static constexpr const char* kMuzzles[2] = {"muzzle_left", "muzzle_right"};
  static constexpr const char* kFlashChild = "muzzle_flash";
  static constexpr const char* kFlashPrefab = "Effects/muzzle_flash";
  static constexpr const char* kBurstClip = "flyer_burst";
  // The loop's first radius and the factor it shrinks by while the target
  // point lies inside its circle.
  static constexpr float kLoopRadius = 1.5f;
  static constexpr float kLoopShrink = 0.7f;
  static constexpr int32_t kLoopPoints = 18;

  // ---- unit overrides ----
  // State 7, the side's sensor whatever the layer (a defender's home is
  // where it stands), the flight speed, a walking agent, then motion 1.
  void RegisterInWorld() override;
  // The flyer's own step in place of the unit behaviour.
  std::pair<bool, int32_t> Behave() override;
  void OnRemoved() override;
  // Ignores the rotation: the flyer chooses its next point (motion 4).
  void SetOrientation(const engine::Quaternion& rotation) override;
  // Runs the loop set-up at once.
  void StartLoop() { SetMotion(kMotionLoop); }

  // ---- its machines ----
  void SetMotion(int32_t motion);
  void SetAttackPhase(int32_t phase);
  // The direction to the entity is within 60 degrees of the heading.
  bool IsFacing(const CombatEntity* entity) const;
  bool HasHeavyTarget() const;
  // On the loop: the cosine toward the target point fell after rising.
  bool IsPastTarget(FixedVector forward);
  // Alive, a category-3 battle unit of a heavy type.
  static bool IsHeavyUnit(const CombatEntity* entity);
  // The muzzle's flash turned toward the point (a pooled one the first time).
  static void ShowMuzzleFlash(engine::Transform* muzzle, const engine::Vector3& point);

  // ---- state ----
  float flightSpeed = 0.0f;
  FixedVector targetPoint;
  engine::Vector3 targetPointWorld;
  // The leg's direction on the ground plane, normalised.
  FixedVector heading;
  FixedVector loopCentre;
  FixedVector homePoint = kNoHome;
  float loopRadius = 0.0f;
  Fixed lastDot = Fixed::FromRaw(-Fixed::kOneRaw);
  bool approaching = false;
  int32_t attackPhase = kPhaseCruising;
  int32_t motion = kMotionNone;
  // The loop: its start, its eighteen points, the time flown and its length.
  std::vector<FixedVector> loopPath;
  Fixed loopElapsed;
  Fixed loopDuration;
  // The burst: its kind (0 none, else the phase that started it), the shots
  // fired and the battle time left until the next one.
  int32_t burstKind = 0;
  int32_t burstShots = 0;
  Fixed burstWait;

  static constexpr FixedVector kNoHome{Fixed::FromRaw(-100 * Fixed::kOneRaw), Fixed::FromRaw(-100 * Fixed::kOneRaw)};

 private:
  TargetSensor* OwnSensor() const { return GetOwnSensor(); }
  // The own sensor's chase target, else (attackers only) the target of a
  // live decoy or the base map's centre; false for a defender without one.
  bool PickTargetPoint();
  void ChooseTarget();
  void SetUpLeg();
  void SetUpLoop();
  void ChooseNextPoint();
  void StepLoop();
  void StepBurst();
  void FireShot(int32_t muzzleIndex);
  // The defender's forced order: the sensor reaches everywhere and holds
  // the order's entity. False without such an order.
  bool ForceOrderTarget();
  // Where the leg leaves the map's ground, seen from far ahead; false when
  // the line misses the ground.
  bool FindLegEnd(FixedVector& end) const;
};

}  // namespace game
