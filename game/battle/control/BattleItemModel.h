#pragma once
// The wave-defence mode's three battle items, each used on one target:
// kind 1 repairs a damaged building, kind 2 rebuilds a destroyed one of type
// category 7, kind 3 heals a damaged commander of the player. The battle
// screen selects a kind; a tap on the map asks CanTarget of the entity
// under the finger and then uses the item on it.
//
// While a kind is selected its possible targets carry an indicator. There
// is no battle item table: a run starts every kind's record at zero uses.

#include <array>
#include <cstdint>
#include <map>

#include "game/core/ModelBase.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BattleEntity;
class CombatEntity;

// One kind's uses left in the run and the two further values of its row.
struct BattleItemRecord {
  int32_t usesLeft = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
};

class BattleItemModel : public ModelBase {
 public:
  static constexpr int32_t kNone = 0;
  static constexpr int32_t kRepair = 1;
  static constexpr int32_t kRebuild = 2;
  static constexpr int32_t kHeal = 3;
  // The ability type a rebuild is paid and ended as.
  static constexpr int32_t kRebuildAbilityType = 137;
  static constexpr int32_t kUseSound = 107;
  // Effect prefabs: buildings narrower than 4 cells take the small one.
  static constexpr const char* kSmallBuildingEffect = "Effects/item_repair_small";
  static constexpr const char* kLargeBuildingEffect = "Effects/item_repair_large";
  static constexpr const char* kHealEffect = "Effects/item_heal";
  static constexpr int32_t kLargeFootprint = 4;

  static BattleItemModel& Instance() { return InstanceOf<BattleItemModel>(); }
  // Nothing selected (the old kind's indicators go), a record for each kind.
  void Reset() override;

  int32_t GetSelectedKind() const { return selectedKind; }
  // A different kind moves the indicators from the old kind's targets to
  // the new kind's.
  void SetSelectedKind(int32_t kind);
  // Indicators on the kind's possible targets among the spawned buildings
  // (lists 1, 2 and 7) and commanders (list 4), and off them again.
  static void ShowKindIndicators(int32_t kind);
  static void HideKindIndicators(int32_t kind);
  // The record of the kind, or null.
  BattleItemRecord* GetRecord(int32_t kind);

  // Whether the selected kind may be used on the entity (false for a null or
  // destroyed one).
  bool CanTarget(BattleEntity* entity) const;
  // Counts one use of the selected kind (no lower bound), applies it and
  // reports it; nothing without a kind selected. A rebuild destroys the
  // entity's building and puts a fresh one with its battle entity in its
  // place.
  void UseOn(BattleEntity* entity);
  void ApplyEffect(BattleEntity* entity);
  // The spawned-object lists whose objects the kinds consider; the two
  // lists a repair marks show no role apart.
  static constexpr int32_t kRepairListA = 1;
  static constexpr int32_t kRepairListB = 2;
  static constexpr int32_t kCommanderList = 4;
  static constexpr int32_t kRebuildList = 7;
  void ReportUse(int32_t entityBattleId);

  // Instantiated effects, or null when the prefab is missing.
  static engine::GameObject* SpawnBuildingEffect(int32_t footprintWidth);
  static engine::GameObject* SpawnUnitEffect();

  int32_t selectedKind = kNone;
  std::map<int32_t, BattleItemRecord> itemRecords;

 private:
  friend class ModelBase;
  BattleItemModel() = default;
};

}  // namespace game
