#pragma once
// The gunship (ability type 122). For the level's duration the player sits
// behind a gun looking down on the map from a fixed point above it,
// through the ability's own camera: dragging turns the gun (within 45
// degrees each way) and, more slowly, the camera; while a finger is held
// the gun fires every 0.05 s of battle time (at most once per step) at the
// ground point in the middle of the view, each shot the artillery strike's
// area damage there. After a warm-up of 1.0 s the firing window opens. The
// start, each shot and the end are recorded (commands 38, 39, 40); a replay
// strikes at the recorded points on the type's prefab.

#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/Fixed.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

struct AbilityPrefabRow;

class GunshipAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 122;
  static constexpr const char* kPanelPrefab = "gunship";
  static constexpr const char* kFireEffectName = "gunshipfire";
  static constexpr const char* kImpactEffectName = "gunshipimpact";
  // The gun's own animation states while it fires and while it rests.
  static constexpr const char* kFiringState = "firing";
  static constexpr const char* kIdleState = "idle";
  // A child of the prefab that the view from the gun hides.
  static constexpr const char* kHiddenChildName = "gunshipcanopy";
  static constexpr int32_t kMapWidth = 50;
  static constexpr int32_t kMapBorder = 2;
  // The camera's centre ray stays within this distance of the centre.
  static constexpr float kViewLimit = static_cast<float>(kMapBorder + kMapWidth / 2) * 1.5f;

  // ---- prefab settings ----
  engine::Ref<engine::Transform> rig;
  engine::Ref<engine::Transform> gunPivot;
  engine::Ref<engine::Transform> gunTip;
  float turnSpeed = 100.0f;
  float pitchLimit = 45.0f;
  float yawLimit = 45.0f;
  std::string startSound;
  std::string fireSound;
  std::string impactSound;
  engine::Ref<engine::Animator> animator;

  // ---- state ----
  float pitch = 0.0f;
  float yaw = 0.0f;
  engine::Quaternion pivotRest = engine::Quaternion::identity;
  bool stopped = false;
  Fixed duration;
  Fixed elapsed;
  Fixed fireTimer;
  engine::Ref<engine::GameObject> fireEffect;
  float orbitAngle = 0.0f;
  Fixed warmUp = Fixed::FromRaw(Fixed::kOneRaw);
  Fixed fireInterval = Fixed::FromRaw(102);  // 0.05 s
  engine::Vector3 aimPoint;
  float cameraTurnFactor = 0.6f;

  // ---- ability hooks ----
  void SetTargetPoint(FixedVector point) override;
  void Begin() override;
  void Step() override;
  void HandleTouch() override;
  void OnDestroy() override;
  // Each rendered frame: the camera follows the drag, kept on the map.
  void LateUpdate() override;

  // One shot at the aim point: the strike, recorded while the window is open.
  void Shoot();
  // Command 40, then out of the registry.
  void Finish();
  void TurnCamera(float dragX, float dragY, float frameSeconds);
  void PlaceRig();
  engine::Vector3 MapCentre() const;
  Fixed TimeLeft() const { return duration + warmUp - elapsed; }

  // The artillery strike's area damage; plays nothing and records nothing.
  static void StrikeAt(int32_t type, int32_t strikeLevel, Fixed x, Fixed y);
  static void ShowImpact(const std::string& sound, float x, float y, float z);
  static void ClearImpactEffect();

  // The replay of commands 39 and 40 on the component of the type's
  // prefab; a record of another code or shape is refused.
  static bool ReplayRecord(const CommandRecord& record);

  // The prefab's ability: the row's mounts are the rig its camera rides
  // on, the gun's pivot and the gun's tip.
  static BattleAbility* BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row);

 private:
  engine::Transform* CameraTransform() const;
  static engine::Ref<engine::GameObject>& SharedImpact();
};

}  // namespace game
