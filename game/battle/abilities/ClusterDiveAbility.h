#pragma once
// The cluster dive (ability type 161). From its start the ability's own
// camera dives towards the map; while it dives the player turns it by
// dragging and the ground point in the middle of its view is the aim.
// Every category-2 entity within the level's radius of the aim carries a
// marker. When the camera comes below height 85.0 one drop is released for
// each such entity still standing; each drop falls onto its entity's ground
// point and there strikes everything within 2.0 with the level's damage.
// One second after the last landing the ability ends; with nothing to drop
// on it ends at once.
//
// The start and every landing's strike are recorded (commands 44 and 45);
// a replay strikes at the recorded points on the type's prefab (command 8
// is not replayed for it). The dive and the falls move once per simulation
// step on the battle clock, and the drops' fall heights come from a
// generator of their own seeded from the battle generator's state without
// drawing from it, so the landings fall on the same steps whenever the
// battle is the same.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/Fixed.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

struct AbilityPrefabRow;

class ClusterDiveAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 161;
  static constexpr const char* kPanelPrefab = "clusterdive";
  static constexpr const char* kMarkerEffect = "clusterdivemarker";
  static constexpr const char* kDropObject = "clusterdivedrop";
  static constexpr const char* kImpactEffect = "clusterdiveimpact";
  static constexpr float kReleaseHeight = 85.0f;
  static constexpr float kLowestHeight = 1.0f;
  static constexpr float kDiveAcceleration = 20.0f;
  static constexpr float kGlideAcceleration = 0.1f;
  static constexpr float kGlideSpeed = 2.0f;
  static constexpr float kFallPerStep = 3.0f;
  // A drop lands once it is this far down its container.
  static constexpr float kLandedDepth = 55.0f;
  static constexpr float kMarkerHeight = 4.0f;
  static constexpr float kEndSeconds = 1.0f;
  // Every landing strikes this far around its point, whatever the level.
  static constexpr Fixed kStrikeRadius = Fixed::FromRaw(2 * Fixed::kOneRaw);

  enum class Phase : int32_t {
    Diving = 0,
    Dropping = 2,
  };

  struct Drop {
    engine::Ref<engine::GameObject> object;
    engine::Vector3 ground;  // (x, 0, y) on the battle ground
  };

  // ---- settings ----
  float initialSpeed = 10.0f;
  float dragFactor = 1.0f;
  float dragPitchLimit = 20.0f;
  float dragYawLimit = 20.0f;
  std::string startSound;
  std::string dropSound;
  std::string impactSound;
  engine::Ref<engine::Transform> dropContainer;

  // The camera's parent, which the flight moves: the camera's shakes stay
  // out of the flight's path.
  engine::Ref<engine::Transform> flight;

  // ---- state ----
  engine::Vector3 forward;
  float speed = 0.0f;
  float pitch = 0.0f;
  float yaw = 0.0f;
  engine::Quaternion baseRotation = engine::Quaternion::identity;
  // By the marked entity's battle id: names of scene objects need not be
  // unique.
  std::map<int32_t, engine::Ref<engine::GameObject>> markers;
  Phase state = Phase::Diving;
  // In release order; empty until the drops are released.
  std::vector<Drop> drops;
  bool dropsReleased = false;
  int32_t pendingDrops = 0;
  engine::Vector3 aimPoint;
  bool ending = false;

  // ---- ability hooks ----
  void Begin() override;
  // The dive, the markers, the release and the falls.
  void Step() override;
  // A drag turns the camera while it dives; the aim follows its view.
  void HandleTouch() override;
  void OnDestroy() override;
  // The strike at the camera's ground point.
  void ApplyPathStep() override;
  void PlayPathStepEffect() override;

  static engine::Vector3 GetMapCentre();
  void CreateMarkers();
  void UpdateMarkers();
  void ClearMarkers();
  void ReleaseDrops();
  // A drop landed on its ground point (x, y).
  void Impact(float x, float y);
  // Command 45 and the damage around (x, y); uses no field of the ability,
  // so the replay calls it on the prefab's component. While the client's
  // battle state runs its wave-defence phases the strike hits nothing.
  void ApplyStrike(int32_t type, int32_t strikeLevel, Fixed x, Fixed y, int32_t casterVariant);
  void ShowStrikeEffect(engine::Camera* camera, const engine::Vector3& position);
  // The panel's fire button: the dive needs no launch.
  void Launch() {}
  void DiscardLater();

  // The replay of one record [tick, 45, level, x raw, y raw, variant] on the
  // component of the type's prefab; a record of another shape is refused.
  static bool ReplayRecord(const CommandRecord& record);

  // The prefab's ability, its flight holder and camera made in code (their
  // start poses are the class's).
  static BattleAbility* BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row);

 private:
  engine::Transform* CameraTransform() const;
  // The flight's transform; the camera's own without one.
  engine::Transform* FlightTransform() const;
  engine::IEnumerator DiscardAfter(float seconds);
};

}  // namespace game
