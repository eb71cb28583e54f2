#pragma once
// The circling barrage (ability type 117; 140 to 142 in the wave-defence
// mode, one type per weapon). The player looks at the map through the
// ability's own camera, which rides on a rig circling the map centre,
// steers it by dragging and fires shells of one of three weapons at the
// ground point in the middle of the view. Each shell lands after its
// weapon's flight time of battle time and strikes every entity within the
// weapon's radius; weapon 2 weakens towards its edge. The start and every
// impact are recorded (commands 16 and 17) and a replay applies the
// impacts on the type's prefab (command 8 is not replayed for this type).
// While it runs the scene is shown in its view mode (see SetViewMode); the
// view mode never touches the battle.
//
// Weapon i of type t at level L reads the combat data entry t + i at L; in
// the wave-defence mode only the selected weapon's slot is filled, from the
// preview type's entry.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/FixedVector.h"
#include "game/core/Fixed.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

struct AbilityPrefabRow;

class CirclingBarrageAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 117;
  // The wave-defence types of weapons 0, 1 and 2.
  static constexpr int32_t kPreviewTypeBase = 140;
  static constexpr int32_t kWeaponCount = 3;
  // The weapon whose damage falls off towards the edge of its radius.
  static constexpr int32_t kFalloffWeapon = 2;
  // The base map the camera circles: its width in cells and border.
  static constexpr int32_t kMapWidth = 50;
  static constexpr int32_t kMapBorder = 2;
  // The aim never leaves this distance from the map centre (40.5).
  static constexpr float kAimLimit = static_cast<float>(kMapBorder + kMapWidth / 2) * 1.5f;
  static constexpr const char* kPanelPrefab = "circlingbarrage";

  // A fired shell, in firing order; landed shells stay in the list.
  struct BarrageShell {
    bool fired = false;  // landed
    int32_t kind = 0;    // the weapon that fired it
    Fixed timer;         // battle seconds until it lands
    FixedVector landingPoint;
  };

  // ---- prefab settings (per weapon) ----
  std::array<float, 3> aimSensitivity = {20.0f, 12.0f, 8.0f};
  std::array<std::string, 3> impactEffectNames = {"barrageimpact0", "barrageimpact1", "barrageimpact2"};
  engine::Ref<engine::Transform> rig;
  float orbitSpeed = 2.0f;
  std::array<float, 3> rigHeight = {40.0f, 55.0f, 70.0f};
  std::array<float, 3> rigRadius = {45.0f, 50.0f, 55.0f};
  // Seconds from firing to impact.
  std::array<Fixed, 3> flightTime = {Fixed::FromRaw(1024), Fixed::FromRaw(2048), Fixed::FromRaw(4096)};
  std::array<float, 3> fieldOfView = {40.0f, 30.0f, 20.0f};

  // ---- weapon data (from combat data; none until loaded) ----
  std::optional<std::array<Fixed, 3>> damage;
  std::optional<std::array<Fixed, 3>> strikeRadius;
  std::array<int32_t, 3> ammo{};
  std::array<int32_t, 3> startingAmmo{};
  bool weaponDataLoaded = false;

  // ---- state ----
  std::vector<BarrageShell> shells;
  float orbitAngle = 0.0f;
  // Handed over by the panel as it opens: weapons 1 and 2.
  std::array<std::string, 2> impactSounds;
  bool finished = false;
  int32_t weapon = 1;
  // The scene's look saved while the view mode runs.
  WeaponViewState weaponView;

  // ---- ability hooks ----
  void Begin() override;
  // Counts the shells down on the battle clock, lands those due, ends the
  // ability once it is finished with no shell in flight, turns the rig.
  void Step() override;
  void OnDestroy() override;
  // Each rendered frame: the view follows the touch input's drag.
  void LateUpdate() override;

  // ---- operations ----
  // Turns the camera by a frame's drag and keeps the aim on the map.
  void SteerCamera(float dragX, float dragY, float frameSeconds);
  // Switches weapon, keeping the aim point.
  void SelectWeapon(int32_t index);
  // One shell of the current weapon at the aim's ground point; nothing
  // without ammunition.
  void Fire();
  // Records one impact (command 17) and strikes around its point; also the
  // replay's entry (on the prefab's component).
  void ApplyImpact(int32_t type, int32_t kind, Fixed x, Fixed y, int32_t impactLevel);
  void SpawnImpactEffect(int32_t kind, const engine::Vector3& worldPoint);
  void ApplyPreviewVariant();
  void LoadWeaponData(int32_t type, int32_t dataLevel);
  // The view mode: the scene's effects and quality lowered, the map told,
  // the hidden child off and the thermal look on for as long as it runs.
  void SetViewMode(bool on);
  void SetThermalView(bool on);
  void ShowThermalLook(bool on, const ShaderFinder& find) override;
  // The damage of a kind at an entity's position (weapon 2's falloff).
  Fixed DamageAt(int32_t kind, Fixed x, Fixed y, const FixedVector& at) const;

  // ---- the view ----
  engine::Vector3 MapCentre() const;
  // Where the camera's forward ray meets the ground (y = 0).
  engine::Vector3 AimGroundPoint() const;
  void PlaceRig(int32_t index, float angle);
  void AimAt(const engine::Vector3& point);
  void ClampAim();

  // ---- accessors of the panel ----
  int32_t GetWeapon() const { return weapon; }
  int32_t GetAmmo();
  int32_t GetMaxAmmo() const;
  int32_t GetTotalAmmo() const;
  float GetAimSensitivity() const;
  bool IsFinished() const { return finished; }
  void SetFinished(bool value) { finished = value; }

  // The replay of one record [tick, 17, kind, x raw, y raw, level] on the
  // component of the type's prefab (loaded once, kept). A record of another
  // shape or a kind outside the weapons is refused with an error line.
  static bool ReplayRecord(const CommandRecord& record);

  // The prefab's ability: the row's first mount is the rig its camera
  // rides on; the panel's firing sounds play on the camera.
  static BattleAbility* BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row);

 private:
  engine::Transform* CameraTransform() const;
};

}  // namespace game
