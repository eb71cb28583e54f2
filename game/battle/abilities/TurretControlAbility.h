#pragma once
// The turret control (ability type 103): the player fires a gun turret by
// hand. The ability places the turret on a mount of its prefab and looks
// through its own camera; dragging turns the gun (strictly within 45
// degrees each way), and while a finger is held the turret fires at the
// ground point in the middle of the view. Lifting the finger stops the fire.
//
// The start, every aim, every stop and the end are recorded (commands 11,
// 13, 14 and 15); command 8 is not replayed for the type. A replay fires a
// turret of its own, kept by the command log far above the map, with the
// recorded aim points and muzzle positions through the same strike
// operation. The strike point's jitter is drawn from BattleRandom in both,
// in the same place of the battle's sequence.

#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/Fixed.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

struct AbilityPrefabRow;

class ArmedStructure;
class VeskerAnimation;

class TurretControlAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 103;
  static constexpr const char* kPanelPrefab = "turretcontrol";
  // Under AbilityRegistry::kStructureFolder.
  static constexpr const char* kDefaultTurretPrefab = "controlturret";
  static constexpr const char* kMuzzleName = "muzzle";
  // The gun's idle model on the prefab, shown until the turret is placed.
  static constexpr const char* kIdleModelName = "idlemodel";
  // The animation library's preset the idle model rises by.
  static constexpr const char* kIdleRisePreset = "turret_rise";
  // The commander whose cast always fires the default turret.
  static constexpr int32_t kDefaultTurretCommander = 1;
  // What the turret is set up with.
  static constexpr int32_t kTargetFilter = 3;
  static constexpr int32_t kUpdateGroup = -2;
  // Early in the tutorial the turret hits this many times harder.
  static constexpr float kEarlyTutorialFactor = 40.0f;
  // The ability's object faces this ground depth from its own height.
  static constexpr float kFacingDepth = 34.0f;
  // The replay turret stands here, out of sight.
  static constexpr float kReplayTurretHeight = 10000.0f;
  // Each axis of the strike point's jitter, before the muzzle turns it.
  static constexpr Fixed kJitter = Fixed::FromRaw(307);  // 0.15
  // In the first tutorial battle touches count from this expected action.
  static constexpr int32_t kFirstTouchAction = 113;
  // Reported at the end while the tutorial is at this step or before.
  static constexpr int32_t kEndAction = 114;
  static constexpr int32_t kLastEndActionStep = 15;
  static constexpr int32_t kEndTutorialUpdates = 6;

  // ---- prefab settings ----
  engine::Ref<VeskerAnimation> animation;
  engine::Ref<engine::Transform> turretPivot;
  engine::Ref<engine::Transform> turretMount;
  engine::Ref<engine::Transform> effectMount;
  std::string turretPrefabName = kDefaultTurretPrefab;
  std::string mountEffectName;
  float pitchLimit = 45.0f;
  float yawLimit = 45.0f;
  std::string fireLoopSound;

  // ---- state ----
  engine::Ref<ArmedStructure> turret;
  float pitch = 0.0f;
  float yaw = 0.0f;
  engine::Quaternion pivotRest = engine::Quaternion::identity;
  bool stopped = false;
  engine::Ref<engine::Transform> muzzle;

  // ---- ability hooks ----
  void SetTargetPoint(FixedVector point) override;
  void Begin() override;
  void HandleTouch() override;
  // The base end, the effects level back, command 15 and the tutorial.
  void OnDestroy() override;

  // Out of the registry without a confirmation, and the view-switch overlay.
  void Stop();
  // The angle in degrees between the camera's rays through the screen
  // centre and through the centre moved by `amount` on the chosen axes,
  // with the amount's sign; 0 without a camera.
  float DragAngle(bool onX, bool onY, bool onZ, float amount) const;

  // ---- the strike operation of the live and the replayed turret ----
  // The area strike at the aim point from the muzzle's ground point and
  // height, the strike point a fresh jitter turned by the muzzle (the
  // turret's own transform without one), and the turret firing.
  static void AimTurret(ArmedStructure& turret, const engine::Transform* muzzle, FixedVector aim,
                        FixedVector muzzleGround, Fixed muzzleHeight);
  // The set-up the live and the replayed turret share, so that both fire
  // alike and keep the same health: the area strike on, update group -2, no
  // inventory health bonus, target filter 3, and the damage and area radius
  // of the type's level entry (without one they stay as built).
  static void SetUpTurret(ArmedStructure& turret, int32_t level);
  // The turret prefab's muzzle child, or null.
  static engine::Transform* FindMuzzle(const ArmedStructure& turret);

  // The replay of commands 11, 13, 14 and 15; a record of another code or
  // shape is refused, and so are aims, stops and ends without a turret.
  static bool ReplayRecord(const CommandRecord& record);

  // The prefab's ability: the row's mounts are the pivot, the turret mount
  // under it and the effect mount; the idle model and the fire sound's
  // audio source come with the class.
  static BattleAbility* BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row);

 private:
  // Command 14, the turret idle and its sound stopped.
  void StopFiring();
  void SpawnTurret();
  static ArmedStructure* InstantiateTurret(const std::string& name, const engine::Vector3& position,
                                           const engine::Quaternion& rotation);
};

}  // namespace game
