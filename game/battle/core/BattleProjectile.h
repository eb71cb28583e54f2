#pragma once
// The battle entity (world category 5) that carries one attack from its
// shooter to its target: arrows, shells, bolts, beams and thrown objects of
// units and structures, the deploy marker, the camera strike's shell. The
// projectile factory keeps them pooled by prefab name and fires them through
// one of the launch operations below.
//
// States: 0 in flight, 4 arrived (its timeline plays, e.g. an explosion),
// 14 finished and free in the pool (hidden). A new projectile keeps the
// entity's initial state until its first launch.
//
// Flight (BattleProjectileFlight.cpp) runs in state 0 while launched, by
// motion kind: 1 arc shot, 2 beam, 3 streak, 4 rolling hazard, 5 rising
// launch; any other kind does not move (the factory applies such shots at
// once). Timing and arrival use Fixed times, ground distances and the battle
// clock; drawn positions are floats and feed nothing back.
//
// Arrival (BattleProjectileHits.cpp) either hands combat data to the combat
// data registry, or settles hits with a hit roll and a critical roll drawn
// from BattleRandom, in a fixed list order, and sends each struck entity a
// DamageMessage.
//
// Every field keeps its value from the previous shot unless the launch sets
// it; the launches end by clearing `elapsed` and `impactApplied` and setting
// `launched`.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/battle/core/DamageMessage.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/core/StateScript.h"
#include "game/battle/units/CombatEntity.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

class ArmedStructure;
class BattleUnit;
class CommanderUnit;
class HiddenTrap;

class BattleProjectile : public CombatEntity {
 public:
  static constexpr int32_t kCategory = kCategoryProjectile;
  static constexpr int32_t kStateFlying = 0;
  static constexpr int32_t kStateArrived = 4;
  static constexpr int32_t kStateFree = 14;

  // Motion kinds.
  static constexpr int32_t kMotionArc = 1;
  static constexpr int32_t kMotionBeam = 2;
  static constexpr int32_t kMotionStreak = 3;
  static constexpr int32_t kMotionRolling = 4;
  static constexpr int32_t kMotionRise = 5;
  // Hit modes.
  static constexpr int32_t kHitSingle = 0;
  static constexpr int32_t kHitAreaAtTarget = 1;
  static constexpr int32_t kHitAreaAtPoint = 2;
  static constexpr int32_t kHitCone = 3;
  static constexpr int32_t kHitLingeringCone = 4;
  // Shooter kinds.
  static constexpr int32_t kShooterStructure = 2;
  static constexpr int32_t kShooterUnit = 3;
  static constexpr int32_t kShooterPoint = 4;
  static constexpr int32_t kShooterCameraStrike = 5;
  static constexpr int32_t kShooterTrap = 7;

  // Combat data entries the projectile knows by id.
  static constexpr int32_t kCameraStrikeData = 154;
  static constexpr int32_t kRollingHazardData = 113;
  static constexpr int32_t kPlantedMarkData = 146;

  // Seconds a rolling hazard lives: 20.0 s.
  static constexpr Fixed kRollingLifetime = Fixed::FromRaw(40960);
  // The shortest flight: raw 20 (about 0.01 s).
  static constexpr Fixed kMinimumFlightTime = Fixed::FromRaw(20);
  // Height a rising launch climbs before it turns into an arc shot.
  static constexpr float kRiseHeight = 5.0f;

  // Fixed names of the projectile's own choosing.
  static constexpr const char* kHitAnchorName = "hitpoint";
  static constexpr const char* kPlantedMarkChild = "plantedmark";
  static constexpr const char* kPlantedMarkEffect = "plantedmark";
  static constexpr const char* kGroundBurstEffect = "groundburst";
  // Where a camera strike's shell starts, in the battle view's space.
  static constexpr float kCameraStrikeStart[3] = {-10.0f, 0.0f, -15.0f};

  // ---- prefab fields ----
  std::string hitEffectName;
  // Used as a signed 16-bit value.
  int32_t hitEffectPriority = 100;
  // Area shots (hit modes 1 and 2) show the hit effect on their target at
  // impact; the area's messages then carry priority 0.
  bool showHitEffectOnImpact = false;
  // The hit effect stays where it was spawned.
  bool detachHitEffect = false;
  // A priority of at least 1 is used one lower.
  bool lowerHitPriority = false;

  // ---- shot fields, written by the launches ----
  Fixed damage;  // 0: no damage
  Fixed areaRadius;
  engine::Ref<CombatEntity> shooter;
  engine::Ref<CombatEntity> target;  // none for a shot at a point
  engine::Ref<engine::Transform> targetAnchor;
  engine::Vector3 aimOffset;
  // The aim point before the scatter drawn from the engine's random
  // numbers (none when no scatter was drawn): flight times are measured to
  // it, so they never depend on that scatter.
  std::optional<engine::Vector3> undrawnAimPoint;
  engine::Vector3 targetPoint;     // drawn aim point, world space
  FixedVector targetGroundPoint;   // simulated aim point
  int32_t motionKind = 0;
  // While below 2 the aim point follows the live target during flight.
  int32_t hitMode = 0;
  int32_t damageKind = 0;
  int32_t bonusKind = 0;
  Fixed bonusFactor;
  Fixed accuracy;
  Fixed criticalChance;
  int32_t curve = 0;
  bool targetIsAir = false;
  bool targetIsSeeker = false;
  int32_t targetCategory = 0;
  engine::Vector3 startPoint;
  FixedVector startGroundPoint;
  Fixed speed;  // ground units per second
  float arcAngle = 0.0f;  // degrees; 0 for a flat flight
  float arcPeakHeight = 0.0f;
  Fixed flightTime;
  Fixed elapsed;
  Fixed beamHoldTime;
  float beamWidth = 0.0f;
  Fixed streakLength;  // delay of a streak's tail behind its head
  bool launched = false;
  int32_t shooterKind = 0;
  bool impactApplied = false;
  engine::Ref<CombatEntity> effectSource;
  engine::Ref<CombatEntity> effectTarget;
  int32_t combatDataId = 0;
  int32_t combatDataLevel = 0;
  bool appliesCombatData = false;
  bool combatDataOnTarget = false;
  // A structure's area hit also covers the air list of the side it hits.
  bool includeAirList = false;
  FixedVector velocity;  // rolling hazard
  int32_t reaimCount = 0;  // steps in which a streak recomputes its flight time
  std::array<float, 3> launchValues{};

  // Set by a ground shot, cleared by an aimed shot and by the first area
  // pass that uses it: that pass takes the wide area on meeting an entity of
  // type 13, 6 or 8.
  static inline thread_local bool wideAreaOnce = false;
  // The battle view object; a camera strike's start and aim points are
  // taken through its inverse transform (as they are without one).
  static inline thread_local engine::Ref<engine::Transform> battleView;

  // ---- entity overrides ----
  // Category 5, update group -1.
  void Init() override;
  void Step() override;
  // Back in the pool, it waits for its next launch.
  bool StepIsIdle() const override { return GetState() == kStateFree && ScriptAtRest(); }
  // Entering state 14 hides the object.
  void EnterState() override;
  // Script action code 3 swaps the model.
  void OnCustomAction(const ScriptAction& action) override { SetModel(action); }

  // Shows the object and changes to state 0.
  void Activate();
  // Ends the projectile's life now: particles cleared and stopped, the line
  // hidden, state 14, references dropped.
  void Recycle();
  using CombatEntity::SetModel;
  // The model named under ScriptKeys::Name ('#' separates variants).
  void SetModel(const ScriptAction& action);

  // ---- launches (the factory positions the projectile first) ----
  void LaunchFromStructure(ArmedStructure* shooter, const ScriptAction& action, int32_t targetCategory,
                           bool targetIsAir, bool targetIsSeeker, bool withDamage);
  void LaunchFromUnit(BattleUnit* shooter, const ScriptAction& action, int32_t targetCategory, bool targetIsAir,
                      bool targetIsSeeker, bool withDamage);
  void LaunchFromCategory7(HiddenTrap* shooter, bool targetIsAir, bool targetIsSeeker, bool withDamage);
  // A tapped world point.
  void LaunchMarker(int32_t combatDataId, int32_t level, float x, float y, float z);
  void LaunchCameraStrike(int32_t level, float x, float y, float z);
  // A commander's skill shot at its skill target (a point without a live
  // one); applies the combat data on arrival. The commander's event-7
  // handlers are copied onto the shot, so it hears of the landing.
  void LaunchUnitAction(CommanderUnit* shooter, const ScriptAction& action, int32_t combatDataId, int32_t level);
  // The values a structure's shot takes from the structure (shooter, its
  // target, damage, area, motion and hit modes, damage and bonus kinds).
  void TakeStructureShot(ArmedStructure* from, bool withDamage);
  // The bonus kind of a shooter's sensor preference: 3 gives 9, 2 gives 8.
  static int32_t BonusKindFor(int32_t targetLayers);
  void LaunchGroundShot(ArmedStructure* shooter, const ScriptAction& action, FixedVector targetGround,
                        FixedVector startGround, Fixed startHeight, std::array<float, 3> launchValues);
  // (x, y, z): the world start point.
  void LaunchAimedShot(BattleUnit* shooter, CombatEntity* target, FixedVector targetGround, bool targetIsSeeker,
                       float x, float y, float z, std::array<float, 3> launchValues);

  // ---- flight ----
  // The timing of the current motion kind from the three motion values.
  void SetupMotion(float x, float y, float z);
  void Move();
  void StepArc();
  void StepBeam();
  void StepStreak();
  void StepRolling();
  void StepRise();
  // The drawn-flight curve of `curve` from a (t = 0) to b (t = 1).
  float EvaluateCurve(float a, float b, float t) const;
  engine::Vector3 EvaluateCurve(const engine::Vector3& a, const engine::Vector3& b, float t) const;
  // Arrival effects, then state 4.
  void ArriveNow();

  // ---- arrival ----
  void Impact();
  void HitSingle();
  void HitArea();
  // One area pass with the projectile's values over world list `list` (2 to
  // 9), then the follow-up of every entity hit.
  void HitList(int32_t list, const DamageMessage& message);
  // The area pass proper: the list from its last entry to its first; each
  // struck entity is appended to `hits`.
  static void AreaPass(Fixed centreX, Fixed centreY, Fixed radius, Fixed accuracy, Fixed criticalChance,
                       CombatEntity* shooter, int32_t list, const DamageMessage& message,
                       std::vector<engine::Ref<CombatEntity>>& hits);
  void HitStructuresWithBonus(int32_t list, int16_t priority);
  void HitCategory6WithBonus(int32_t list, const DamageMessage& full, const DamageMessage& half);
  // The struck unit turns on the unit that hit it when its sensor can see
  // the shooter's layer and they are on opposite sides.
  static void NotifyStruck(BattleUnit* shooter, BattleUnit* struck);
  static void SpawnEffectAt(const std::string& name, float x, float y, float z);
  // Hit roll of one struck entity: lands when roll <= clamp(accuracy -
  // evasion, bounds).
  static bool RollHit(CombatEntity& entity, Fixed accuracy);
  // Critical roll after a landed hit: critical when roll < chance.
  static bool RollCritical(Fixed criticalChance);
  // The hit-effect priority messages carry: one lower when asked and >= 1.
  int16_t EffectivePriority() const;

  // ---- cones and the trap field ----
  // The fixed effects of the lingering cone (light troops and every entity
  // other than a unit show the first) and of the trap field.
  static constexpr const char* kLingeringHitEffect = "lingeringhit";
  static constexpr const char* kLingeringHitEffectHeavy = "lingeringhitheavy";
  static constexpr const char* kFieldEffectName = "fieldstun";
  static constexpr const char* kFieldMarkEffect = "fieldmark";
  // The combat data entry the trap field is built as.
  static constexpr int32_t kFieldEffectData = 105;
  // Hit mode 3 of a structure's shot: every ground target in the cone in
  // front of the structure (its range, the record's angle) whose hit roll
  // lands takes the shot's damage and the record's damage modifier.
  void HitCone();
  // Hit mode 4: the entities struck in the cone hold the record's periodic
  // damage effect (it hits the structure's target) and show a hit effect.
  void HitLingeringCone();
  // Whether the offset (dx, dy) lies within the range and the cone about the
  // unit axis dir whose half-angle has the cosine given, without a square
  // root. The apex is inside only a cone wider than 180 degrees.
  static bool InSector(Fixed dx, Fixed dy, Fixed dirX, Fixed dirY, Fixed rangeSquared, Fixed cosHalfAngle);
  static bool InSectorFloat(float dx, float dy, float dirX, float dirY, float rangeSquared, float cosHalfAngle);
  // After the instant shot of a field trap: every live entity inside the
  // area (on the ground only those of armour class 1 and 2, in the air any)
  // is held still for the trap's effect time.
  void ApplyFieldEffect();

  static void ResetToStart();

 private:
  // The structure of a cone shot; none unless a structure's shot has a
  // live structure and target.
  ArmedStructure* ConeShooter() const;
  // The cone walk of both cone hits: ground target lists 3 and 5, joined
  // and walked from the last entry, each entity in the cone and the
  // structure's range whose hit roll lands handed to `strike`.
  template <class Strike>
  void WalkCone(ArmedStructure& structure, float angle, Strike&& strike);
  // Anchor, aim offset and aim points from a live target.
  void Aim();
  // The live effect target as a single target, else the point: the
  // combat-data shots (marker, unit action).
  void AimAtEffectTarget(FixedVector ground, const engine::Vector3& world);
  // Ends every launch.
  void FinishLaunch();
  // Reads the curve and motion values of a shooter's action.
  void ReadAction(const ScriptAction& action, engine::Vector3& motion);
  // The streak timing the ground and aimed shots set directly.
  void SetupStreakDirect(const engine::Vector3& motion);
  engine::LineRenderer* GetLine() const;
  Fixed GroundDistance() const;
  float ArcHeight(float f, float start, float end) const;
};

// The map root's transform of a ground point at a height, and back (the
// identity without a map root).
engine::Vector3 MapToWorld(FixedVector ground, float height);
engine::Vector3 WorldToMap(const engine::Vector3& world);

}  // namespace game
