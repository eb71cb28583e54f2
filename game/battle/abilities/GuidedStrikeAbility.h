#pragma once
// The guided strike (ability type 104). The ability's own camera is flown
// like a guided missile: while the panel is open the player turns it by
// dragging, the fire button launches it, and in flight it speeds up along
// its view while the player steers it by tilting the device. On the step
// whose next camera position would be below height 1.0 the strike lands
// under the camera: the level's damage to every entity within the level's
// radius. The launch and the strike are recorded (commands 9 and 10); a
// replay strikes at the recorded point on the type's prefab (command 8 is
// not replayed for it).
//
// The flight runs on the battle clock, one move per simulation step, so the
// strike falls on the same step whatever the frame rate; steering follows
// the frame's input and only turns the view, whose landing point is the one
// recorded.
//
// In the tutorial's step 10 the camera looks at the base's main building,
// the strike does a hundred times the damage and starts the stopped battle
// world again, and the end of the ability lets the tutorial go on.

#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/Fixed.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

struct AbilityPrefabRow;

class GuidedStrikeAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 104;
  static constexpr const char* kPanelPrefab = "guidedstrike";
  // The strike effects: the default pair, and the pair of the later
  // tutorial and after for casters in another variant.
  static constexpr const char* kBlastEffect = "guidedstrikeblast";
  static constexpr const char* kSmokeEffect = "guidedstrikesmoke";
  static constexpr const char* kLateBlastEffect = "guidedstrikeblast2";
  static constexpr const char* kLateSmokeEffect = "guidedstrikesmoke2";
  // Sent to the map root in the wave-defence mode as the strike is aimed
  // and as it ends.
  static constexpr const char* kAimStartMessage = "OnGuidedStrikeAim";
  static constexpr const char* kAimEndMessage = "OnGuidedStrikeEnd";
  static constexpr const char* kLaunchClip = "guidedstrikeengine";
  static constexpr int32_t kTutorialStep = 10;
  static constexpr int32_t kLastEarlyTutorialStep = 14;
  static constexpr float kTutorialDamageFactor = 100.0f;
  static constexpr float kLandingHeight = 1.0f;
  static constexpr int32_t kMainBuildingType = 1;
  // The commander whose default variant wears the default effects.
  static constexpr int32_t kEffectsCommander = 3;

  enum class Phase : int32_t {
    Aiming = 0,
    Flying = 1,
    Landed = 2,
  };

  // ---- settings ----
  float initialSpeed = 10.0f;
  float acceleration = 20.0f;
  float tiltRate = 10.0f;
  float tiltPitchLimit = 15.0f;
  float tiltYawLimit = 15.0f;
  float dragFactor = 1.0f;
  float dragPitchLimit = 20.0f;
  float dragYawLimit = 20.0f;
  std::string launchSound;
  std::string flightSound;
  std::string strikeSound;

  // The camera's parent, which the flight moves: the camera's shakes stay
  // out of the flight's path.
  engine::Ref<engine::Transform> flight;

  // ---- state ----
  engine::Vector3 forward;
  float speed = 0.0f;
  engine::Vector3 referenceTilt;
  float pitch = 0.0f;
  float yaw = 0.0f;
  engine::Quaternion baseRotation = engine::Quaternion::identity;
  Phase state = Phase::Aiming;
  bool flightSoundPending = false;

  // ---- ability hooks ----
  void Begin() override;
  // One flight step while flying: the landing, or the camera moved on.
  void Step() override;
  // In the tutorial's step the strike flies over its stopped battle.
  bool StepsWhileWorldStopped() const override;
  // Aiming: the drag turns the camera; flying: the device tilt does.
  void HandleTouch() override;
  void OnDestroy() override;
  // The strike at the camera's ground point.
  void ApplyPathStep() override;
  void PlayPathStepEffect() override;

  // From the panel's fire buttons; only while aiming.
  void Launch();
  // One frame's drag while aiming and one tilt sample while flying; an axis
  // whose offset would leave its open interval keeps its value.
  void Steer(float dragX, float dragY, float frameSeconds);
  void Tilt(const engine::Vector3& tilt, float frameSeconds);
  // Command 10 and the damage around (x, y); uses no field of the ability,
  // so the replay calls it on the prefab's component.
  void ApplyStrike(int32_t type, int32_t strikeLevel, Fixed x, Fixed y, int32_t casterVariant);
  // The effects at a world point; a camera given is shaken.
  void ShowStrikeEffect(engine::Camera* camera, int32_t casterVariant, const engine::Vector3& position);
  static engine::Vector3 GetMapCentre();

  // The replay of one record [tick, 10, level, x raw, y raw, variant] on the
  // component of the type's prefab; a record of another shape is refused.
  static bool ReplayRecord(const CommandRecord& record);

  // The prefab's ability, its flight holder and camera made in code (their
  // start poses are the class's).
  static BattleAbility* BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row);

 private:
  engine::Transform* CameraTransform() const;
  // The flight's transform; the camera's own without one.
  engine::Transform* FlightTransform() const;
  void Turn(float cameraYaw);
};

}  // namespace game
