#pragma once
// Places a temporary armed structure at the target point for the row's
// duration and takes it down again afterwards; the battle screen stays
// visible meanwhile. The structure is built in the live battle and in its
// replay alike, under the registry's fourth id counter.

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/core/Fixed.h"

namespace game {

struct AbilityPrefabRow;
class ArmedStructure;
struct CombatDataLevel;

class TurretAbility : public TapAimedAbility {
 public:
  static constexpr int32_t kTypeId = 107;
  // Resource folder of the structure prefabs.
  static constexpr const char* kStructureFolder = AbilityRegistry::kStructureFolder;
  static constexpr int32_t kStateTakenDown = 8;

  // Seconds added to the duration before the structure is taken down.
  Fixed endDelay = Fixed::FromRaw(Fixed::kOneRaw / 2);
  // Prefab setting; empty: no structure.
  std::string structurePrefabName;
  std::string effectName = "TurretPlacementEffect";
  Fixed duration;
  Fixed elapsed;
  Fixed closeTimer;
  const CombatDataLevel* levelEntry = nullptr;
  engine::Ref<ArmedStructure> structure;
  bool placed = false;
  engine::Vector3 effectPosition;
  bool takenDown = false;
  bool markerHidden = false;

  // The structure's set-up values that are not the row's.
  static constexpr int32_t kDamageKind = 2;
  static constexpr int32_t kTargetLayers = 3;  // ground and air
  static constexpr int32_t kUpdateGroup = -2;
  // Slot of the scene's layers (BattleScene) the structure's object goes on.
  static constexpr size_t kStructureLayerSlot = 2;

  void Begin() override;
  void Step() override;

  // What the type's prefab carries besides the ability: the audio source
  // that plays when the turret is placed, with the row's sound as its clip.
  static BattleAbility* BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row);

 private:
  void SetUpStructure();
};

}  // namespace game
