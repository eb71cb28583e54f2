#pragma once
// A scripted battle's map (campaign stage, board entry, lobby battle): what
// MapLoader reads from a map document, and the builder that turns it into a
// battlefield.
//
// Build resets the battle world, reads the map, spawns the defending troops,
// the defending commanders and the trigger zones under the map root, spreads
// the battle's three loot totals over the structures by their percentage
// shares and sums the structures' health. It returns the placement records
// of the structures and obstacles: the base layout places and spawns those,
// then SetActive(true) registers every structure with the battle world.
// Defenders stay inactive until a trigger zone linked to them fires.
//
// The records are walked in dictionary order, which is document order: the
// loot distribution depends on it.
//
// Kinds of a map record: 0 structure of the first type table, 1 of the
// second (subtype 0 is a special building kept out of the health total),
// 2 defending troop (troop type subtype + 1), 3 defending commander
// (commander subtype + 1), 4 obstacle (building type subtype + 100),
// 5 trigger zone (subtype 0; other subtypes spawn nothing).
//
// A trigger zone's parameter text is its radius, kParamSeparator and the ids
// of the defenders it wakes joined by kIdSeparator: "6;7,3".

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/battle/core/Grid2D.h"
#include "game/battle/units/MapFileKeys.h"
#include "game/battle/units/MapLoader.h"
#include "game/data/rows/BuildingKind.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BattleUnit;
class CombatEntity;
struct MapObjectData;

// One integer kept and readable, not used by the battle.
struct MapValueHolder {
  int32_t value = 0;
};

class BattleMap {
 public:
  using Placements = engine::OrderedMap<int32_t, std::shared_ptr<MapObjectData>>;
  using OccupancyGrid = Grid2D<int32_t>;
  using NavigationGrid = Grid2D<uint8_t>;

  static constexpr int32_t kGridSize = 48;
  static constexpr int32_t kNavSize = 128;
  // Navigation cells [0, 96) on both axes are open ground after a reset.
  static constexpr int32_t kNavOpenSize = 96;
  static constexpr int32_t kKindStructure = 0;
  static constexpr int32_t kKindStructure2 = 1;
  static constexpr int32_t kKindTroop = 2;
  static constexpr int32_t kKindCommander = 3;
  static constexpr int32_t kKindObstacle = 4;
  static constexpr int32_t kKindTrigger = 5;
  static constexpr int32_t kObstacleTypeBase = 100;
  // Event key the trigger zone's sensor raises.
  static constexpr int32_t kTriggerEvent = 2;
  // Separates a trigger zone's radius from its unit ids.
  static constexpr std::string_view kParamSeparator = ";";
  // Separates the unit ids (the vector texts' separator).
  static constexpr std::string_view kIdSeparator = MapFileKeys::kVectorSeparator;
  // The layer spawned commanders are put on.
  static constexpr std::string_view kMapLayerName = "map_objects";
  // The prefab of a trigger zone (effect bundle).
  static constexpr std::string_view kTriggerPrefab = "map_trigger";
  // The two type tables of kinds 0 and 1 (our own demo data).
  static const std::array<int32_t, 15> kFirstTypeTable;
  static const std::array<int32_t, 16> kSecondTypeTable;

  // A map without a root or view: what the loader tests read into.
  BattleMap();
  BattleMap(engine::Transform* mapRoot, engine::Ref<engine::AudioSource> view);

  // ---- what the loader fills (public: MapLoader writes them) ----
  // Kept and readable, not used by the battle; none until a map sets it.
  std::optional<std::string> title;
  // Seconds; the campaign stages take it as the battle's time limit.
  int32_t timeLimit = 0;
  MapValueHolder firstValue;
  MapValueHolder secondValue;
  // By id, in document order.
  engine::OrderedMap<int32_t, MapRecord> records;

  // ---- building ----
  // Totals, grids and the world back to the start; the spawned objects of
  // the map's lists destroyed; records and selections forgotten.
  void Reset();
  // The map read and spawned; the placement records by id. A failed read
  // comes back in `failure` (when given) with what was spawned before it.
  Placements Build(std::string_view mapName, int32_t total1, int32_t total2, int32_t total3,
                   MapLoadResult* failure = nullptr);
  // The object of a record's kind, subtype and level from its prefab, in
  // its spawned-object list; none for a kind that spawns nothing or a
  // missing row or prefab.
  engine::GameObject* SpawnObject(int32_t kind, int32_t subtype, int32_t level);
  void SetupTroop(BattleUnit& unit, const MapRecord& record);
  void SetupCommander(BattleUnit& unit, const MapRecord& record);
  // Health, and the armed or trap values, from the type's level row at the
  // entity's level; option flags by type and category.
  void SetupStructure(CombatEntity& structure, int32_t typeId);
  // The after-spawn world set-up of one entity, by its class: a unit
  // registers its sensors and agent, an armed structure starts scanning, a
  // map structure registers as a building (and trigger), a wall as a
  // target, a trap with its trigger sensor; other entities have none.
  static void SetUpInWorld(CombatEntity& entity);
  // True: every structure of lists 1, 2, 5 and 7 registers with the world;
  // false: those and the defenders of lists 3 and 4 leave it.
  void SetActive(bool active);
  // Wakes the defenders a trigger zone names.
  void OnTriggerFired(CombatEntity& trigger);
  // Forgets the map root and the view.
  void Release();

  // ---- parameter texts ----
  // The unit ids after kParamSeparator, split at kIdSeparator; none when
  // the text has no kParamSeparator.
  static std::optional<std::vector<std::string>> GetLinkedUnitIds(std::string_view params);
  // The radius before kParamSeparator; none when it does not parse.
  static std::optional<float> ParseRadius(std::string_view params);

  // ---- type tests ----
  static int32_t GetTypeId(int32_t kind, int32_t subtype);
  // The type row's category (its kind column); 0 without a row.
  static BuildingKind GetCategory(int32_t typeId);
  static bool IsArmedType(int32_t typeId);
  static bool IsTrapType(int32_t typeId);
  static bool IsCategory3Or4Type(int32_t typeId);
  static bool IsType60Or61(int32_t typeId) { return typeId == 60 || typeId == 61; }
  static bool IsArmedType(int32_t kind, int32_t subtype) { return IsArmedType(GetTypeId(kind, subtype)); }
  static bool IsTrapType(int32_t kind, int32_t subtype) { return IsTrapType(GetTypeId(kind, subtype)); }
  static bool IsCategory3Or4Type(int32_t kind, int32_t subtype) { return IsCategory3Or4Type(GetTypeId(kind, subtype)); }
  static bool IsType60Or61(int32_t kind, int32_t subtype) { return IsType60Or61(GetTypeId(kind, subtype)); }
  static bool IsPlainSlot(int32_t kind, int32_t subtype);
  static bool IsKind1Flag(int32_t kind, bool flag) { return !flag && kind == kKindStructure2; }

  // ---- end of battle ----
  // Every list-1 object skipped by the world or destroyed, every list-2
  // object destroyed.
  static bool AllStructuresDown();
  static bool NoDefenderFlags();
  static bool AllDefenderFlags();
  static bool IsCleared() { return AllStructuresDown() && NoDefenderFlags(); }

  // ---- loot ----
  // The running share of one resource over the structures in file order:
  // the share that reaches exactly 100 takes what is left of the total;
  // one that passes 100 gets nothing, nor does any after it.
  struct LootShare {
    int32_t sum = 0;
    int32_t distributed = 0;
    int32_t Take(int32_t share, int32_t total, int32_t recordId);
  };

  // ---- accessors ----
  const std::optional<std::string>& GetTitle() const { return title; }
  int32_t GetTimeLimit() const { return timeLimit; }
  void SetTimeLimit(int32_t seconds) { timeLimit = seconds; }
  int32_t GetHealthTotal() const { return healthTotal_; }
  float GetArmedTotal() const { return armedTotal_; }
  const std::array<int32_t, 3>& GetShareTotals() const { return shareTotals_; }
  void SetShareTotals(const std::array<int32_t, 3>& totals) { shareTotals_ = totals; }
  const std::shared_ptr<OccupancyGrid>& GetOccupancyGrid() const { return occupancy_; }
  void SetOccupancyGrid(std::shared_ptr<OccupancyGrid> grid) { occupancy_ = std::move(grid); }
  const std::shared_ptr<NavigationGrid>& GetNavigationGrid() const { return navigation_; }
  void SetNavigationGrid(std::shared_ptr<NavigationGrid> grid) { navigation_ = std::move(grid); }
  const engine::OrderedMap<int32_t, MapRecord>& GetRecords() const { return records; }
  void SetRecords(engine::OrderedMap<int32_t, MapRecord> r) { records = std::move(r); }
  const MapValueHolder& GetFirstValue() const { return firstValue; }
  void SetFirstValue(MapValueHolder holder) { firstValue = holder; }
  const MapValueHolder& GetSecondValue() const { return secondValue; }
  void SetSecondValue(MapValueHolder holder) { secondValue = holder; }
  engine::Transform* GetMapRoot() const;
  int32_t GetMapLayer() const { return mapLayer_; }
  struct SelectionSlot {
    int32_t id = -1;
    engine::Ref<engine::GameObject> object;
  };
  const std::array<SelectionSlot, 3>& GetSelectionSlots() const { return selections_; }
  int32_t GetSelectedTriggerId() const { return selectedTriggerId_; }

  // ---- editing: what a placed object's record says, and changes to it ----
  // An object's record is the one of its combat entity's id; none for an
  // object that is gone or has no entity or record.
  MapRecord* RecordOf(const engine::GameObject* object);
  bool IsKind0Object(const engine::GameObject* object);
  // Kinds 2 and 3.
  bool IsDefenderObject(const engine::GameObject* object);
  // Kind 5, subtype 0.
  bool IsTriggerObject(const engine::GameObject* object);
  // Of building type 18, 19 or 29.
  bool IsType18Object(const engine::GameObject* object) { return HasTypeId(object, kParamsType); }
  bool IsType19Object(const engine::GameObject* object) { return HasTypeId(object, kType19); }
  bool IsType29Object(const engine::GameObject* object) { return HasTypeId(object, kExtrasType); }
  // 0 (and nothing set) without a record.
  int32_t GetLevel(const engine::GameObject* object);
  int32_t GetShareA(const engine::GameObject* object);
  int32_t GetShareB(const engine::GameObject* object);
  int32_t GetShareC(const engine::GameObject* object);
  void SetShareA(const engine::GameObject* object, int32_t share);
  void SetShareB(const engine::GameObject* object, int32_t share);
  void SetShareC(const engine::GameObject* object, int32_t share);
  std::string GetParams(const engine::GameObject* object);
  // Only on type 18.
  void SetParams(const engine::GameObject* object, std::string params);
  // Only on type 29.
  void SetExtras(const engine::GameObject* object, int32_t a, int32_t b);
  int32_t GetExtraA(const engine::GameObject* object);
  int32_t GetExtraB(const engine::GameObject* object);
  // A troop's attack level, through its battle unit.
  int32_t GetTroopExtraA(const BattleUnit* troop);
  // Through the commander's battle unit; 0 when it is gone.
  int32_t GetCommanderLevel(const BattleUnit* commander);
  int32_t GetCommanderVariant(const BattleUnit* commander);
  // The record's level, then the commander's set-up again.
  void SetCommanderLevel(BattleUnit* commander, int32_t level);
  // Structures: their type's building limit; troops: their upgrade track's
  // top; commanders (flag 0): their top level; obstacles 1; else 0.
  int32_t GetMaxLevel(const engine::GameObject* object, int32_t flag);
  // The zone's radius from its parameters; 0 without a record or radius.
  float GetTriggerRadius(const engine::GameObject* object);
  // The object standing for the structure at the new level: the new one is
  // spawned first, so a level whose prefab is missing keeps the old object,
  // its record's level and the map's totals. Defenders, obstacles and the
  // current level return the object as it is.
  engine::GameObject* SetStructureLevel(engine::GameObject* object, int32_t level);
  // Every record's object spawned where the file puts it, for editing (the
  // records already loaded; nothing is reset): structures on their
  // footprints and in the totals, defenders set up from their rows, trigger
  // zones kept by id.
  void BuildForEditing();
  // The commander of another variant in the object's place; none when it
  // already is that variant.
  engine::GameObject* SetCommanderVariant(engine::GameObject* object, int32_t variant);
  // A map troop's attack, health and shield from its record's stat levels.
  void ApplyTroopLevels(engine::GameObject* object);
  // The three share totals summed again over the structures (kind 0).
  void RecomputeShareTotals();
  // A trigger zone's radius: its parameters keep their unit list, the zone
  // senses at the new radius and its range shows.
  void SetTriggerRadius(const engine::GameObject* object, float radius);
  // The map's range ring on the object at the radius of its parameters
  // (made first when the map has none; none while a battle is fought).
  void ShowTriggerRange(const engine::GameObject* object);
  // Selecting a trigger zone (flag set) shows its range and toggles it
  // selected, red, the one before it turning white; clearing the flag hides
  // and forgets the range ring.
  void SelectTrigger(const engine::GameObject* object, bool flag);
  // The selected trigger zone wakes the unit too.
  void LinkUnit(int32_t unitId);
  // The trigger zone no longer wakes the unit.
  void UnlinkUnit(int32_t triggerId, int32_t unitId);
  // The object back where and as its record places it.
  void ResetTransform(engine::GameObject* object);
  // The range rings of the armed structures of kind 1 (not subtype 0).
  void ShowArmedRanges(bool shown);
  static constexpr engine::Color kSelectedTriggerColour{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr engine::Color kTriggerColour{1.0f, 1.0f, 1.0f, 1.0f};
  engine::GameObject* GetRangeRing() const { return rangeRing_.Get(); }
  static constexpr int32_t kParamsType = 18;
  static constexpr int32_t kType19 = 19;
  static constexpr int32_t kExtrasType = 29;

 private:
  bool HasTypeId(const engine::GameObject* object, int32_t typeId);
  // What a structure adds to the totals: its health and, for an armed
  // type, its armed value at its level.
  void AddToTotals(const MapRecord& record, CombatEntity& entity, int32_t sign);
  // Parent, positions, rotation and view of a spawned object.
  void Place(engine::GameObject& object, const MapRecord& record);
  void SpawnTrigger(const MapRecord& record);
  // The commander row's part of SetupCommander.
  void SetupCommanderRow(BattleUnit& unit, const MapRecord& record);
  // A structure's set-up on the map: level, values, footprint.
  void PlaceStructure(CombatEntity& entity, const MapRecord& record);
  void SpawnDefender(const MapRecord& record);
  std::shared_ptr<MapObjectData> MakePlacement(const MapRecord& record, std::array<LootShare, 3>& shares,
                                               const std::array<int32_t, 3>& totals);

  engine::Ref<engine::Transform> mapRoot_;
  engine::Ref<engine::AudioSource> view_;
  int32_t mapLayer_ = -1;
  std::array<int32_t, 3> shareTotals_{};
  int32_t healthTotal_ = 0;
  float armedTotal_ = 0.0f;
  std::shared_ptr<OccupancyGrid> occupancy_;
  std::shared_ptr<NavigationGrid> navigation_;
  engine::OrderedMap<int32_t, engine::Ref<engine::GameObject>> triggerObjects_;
  int32_t highestId_ = 0;
  std::array<SelectionSlot, 3> selections_{};
  int32_t selectionCounter_ = 0;
  int32_t selectedTriggerId_ = 0;
  engine::Ref<engine::GameObject> rangeRing_;
  void ColourTrigger(int32_t id, const engine::Color& colour);
};

}  // namespace game
