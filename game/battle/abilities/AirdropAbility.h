#pragma once
// Reinforcements by air: a carrier flies in a straight line from the start
// offset to the caster with the ability's own camera on it; up to ten drop
// points on that line (1.5 apart from near the caster on, none on a
// building's footprint, at most the level's maximum) each get a crate when
// the flight time is over. Crate i falls for 1.0 + 0.1 i s of battle time
// and is replaced by a unit of type 302 whose troop row the level names,
// under an id of the ability registry's second counter. The view goes back
// 0.5 s after the flight time; the ability ends when every crate has
// landed.
//
// It records nothing of its own: the replay of its activation flies it
// again, and the units it drops are registered with the command log under
// their ids, so replayed commands naming them find them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/core/Fixed.h"
#include "game/data/rows/TroopType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

struct AbilityPrefabRow;

class AirdropAbility : public TapAimedAbility {
 public:
  static constexpr int32_t kTypeId = 144;
  static constexpr TroopType kDropUnitType = TroopType::Type302;
  // The dropped unit's prefab, in the abilities' unit folder.
  static constexpr const char* kUnitFolder = "Abilities/Units/";
  static constexpr const char* kDropUnitPrefab = "airdrop_unit";
  static constexpr const char* kFlightSoundName = "airdrop_flight";
  // The crate's child its rider sits in.
  static constexpr const char* kCrateSeatChild = "seat";
  static constexpr int32_t kMaxCandidates = 10;
  static constexpr int32_t kMaxSamples = 150;
  static constexpr float kSampleSpacing = 1.5f;
  // Samples past this on either axis end the sampling.
  static constexpr float kSampleLimit = 55.0f;
  // Battle seconds a crate falls: the first, then this much more per index.
  static constexpr float kFallSeconds = 1.0f;
  static constexpr float kFallStepSeconds = 0.1f;
  // Battle seconds after the flight time at which the view goes back.
  static constexpr float kViewReturnSeconds = 0.5f;
  // The own camera's place on the carrier.
  static constexpr engine::Vector3 kCameraMount{0.0f, 51.5f, 3.1f};
  static constexpr engine::Vector3 kCameraAngles{96.0f, 0.0f, 0.0f};

  // ---- prefab settings ----
  std::string carrierPrefabName;
  std::string cratePrefabName;
  engine::Vector3 startOffset{0.0f, 0.0f, -15.0f};

  // ---- state ----
  float flightTime = 10.0f;
  // The level's values as the last landing read them; only the troop id
  // (the first) is used.
  Fixed troopId;
  Fixed levelDuration;
  Fixed levelRadius;
  Fixed levelParam;
  Fixed elapsed;
  std::vector<engine::Ref<engine::GameObject>> crates;
  engine::Ref<engine::GameObject> carrier;
  int32_t busy = 0;
  engine::Vector3 carrierStep;
  engine::Vector3 endPoint{1.0f, 1.0f, 1.0f};
  engine::Vector3 endPointWorld{1.0f, 1.0f, 1.0f};
  // x and z in map space, y the drop index.
  std::vector<engine::Vector3> dropPoints;
  int32_t landedCount = 0;
  // The battle time the crates appeared at, and which drops have landed.
  bool cratesSpawned = false;
  Fixed cratesAppearedAt;
  std::vector<bool> landed;

  void Begin() override;
  void Step() override;
  void OnDestroy() override;

  // The flight time by the path's length and the drop points along it.
  void ComputeDropPoints();
  // The unit of the level's troop row at the map point; nothing without a
  // level row or a troop id.
  void SpawnDroppedUnit(float x, float z);
  static void PlayFlightSound();
  // The prefab's ability: the row's effect names its crate.
  static BattleAbility* BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row);
  // A copy of the drop unit riding in the crate, in its seat: a battle
  // entity of the drop type that leaves the world at once and goes with its
  // crate. Null without the drop unit's prefab.
  engine::GameObject* SeatRider(engine::GameObject& crate, const engine::Vector3& point);

 private:
  void SpawnCrates();
  void MoveCarrier();
  // The crates whose fall is over turn into units, in drop order.
  void LandCrates();
};

}  // namespace game
