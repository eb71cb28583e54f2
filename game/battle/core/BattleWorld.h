#pragma once
// The shared state of a running battle that the entities do not hold
// themselves:
//  - the map: an occupancy grid of the battle ids of placed entities, the
//    placement record of each, and two navigation grids of twice the
//    resolution holding the path search's cell codes (walls are marked in
//    grid 1 only; a path agent reads grid 2 while it heads for a map object);
//  - sixteen registration lists through which target sensors find each
//    other (numbered 1 to 16; see the getters);
//  - the tick: every battle entity stepped group by group, the wall grid
//    refreshed, the combat effects updated and, while hidden targets exist,
//    the stealth pass each time raw 675 of battle time has gathered.
// A stopped flag freezes all of it.
//
// Lists are walked by index against their live size wherever the walk can
// change them. The registration operations keep duplicates out of lists 10
// and 16 only: every other entry is added once and removed once.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/core/Fixed.h"
#include "game/battle/core/SensorKind.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/core/Grid2D.h"
#include "game/battle/core/TargetList.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/WorldRegistration.h"
#include "game/battle/units/GridCell.h"
#include "game/data/BattleSettingsValues.h"
#include "game/data/rows/TroopType.h"

namespace game {

class CombatEntity;
class EntityRecord;
class FirstInRangeSensor;
class PassiveSensor;
class PathAgent;

class BattleWorld {
 public:
  using OccupancyGrid = Grid2D<int32_t>;
  using NavigationGrid = Grid2D<uint8_t>;
  using SensorList = TargetList<TargetSensor>;
  using RegistrationList = TargetList<WorldRegistration>;

  struct Placement {
    int32_t id = 0;
    engine::Ref<CombatEntity> entity;
    int16_t x = 0;  // along the grid's first dimension
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
  };

  // Raw 675 (about 0.33 s) of battle time between two stealth passes.
  // Class-wide; the battle settings table overwrites it on every load
  // (BattleSettingsValues').
  static inline Fixed& StealthPassInterval = BattleSettingsValues::StealthPassInterval;

  static BattleWorld& Instance();

  // The entity of every entry of a registration list, from the last entry to
  // the first, by index against the live size: a visit may take entries out
  // (a hit that kills). Entries without an entity are skipped.
  template <class List, class Visit>
  static void ForEachBackwards(List& list, Visit&& visit) {
    for (size_t i = list.size(); i-- > 0;) {
      if (i >= list.size()) continue;
      if (CombatEntity* e = list[i] ? list[i]->Entity() : nullptr) visit(*e);
    }
  }

  // Cells along each map edge that FindFreeSpot keeps clear.
  int32_t borderWidth = 2;
  // Time gathered toward the next stealth pass.
  Fixed periodicTimer;
  // Pause, end of a replay, tutorial interruptions: nothing ticks.
  bool stopped = false;
  // The world's eight one-byte switches: switch 0 is `stopped`, 1 to 7 are
  // for battle code to read. An index outside 0 to 7 is a programming fault
  // (std::out_of_range).
  static constexpr int32_t kSwitchCount = 8;
  bool GetSwitch(int32_t index) const;
  void SetSwitch(int32_t index, bool on);
  // The engine frame of the last world tick (-1: none since the clear): a
  // command given after it acts from the next tick on.
  int32_t tickedFrame = -1;
  // The world ticks begun since the clear: what happened within one tick
  // (live, or as a replay applies its deaths at the tick's end) is told
  // from what a later tick does.
  int64_t ticks = 0;
  // Set while a tick runs (its entities' steps to its replayed deaths).
  bool ticking = false;
  // Called at the end of every world tick, while set: a watcher of the
  // battle (the client's per-tick state hashes). Kept over the resets.
  static inline std::function<void()> tickObserver;
  // Damage and script messages are sent only while this is set.
  bool messagesEnabled = true;
  // Looted buildings are told of each loot increment by a message.
  bool lootMessagesEnabled = false;

  // Drops the grids and placements and empties lists 1 to 5 and 8 to 16.
  // Lists 6 and 7 stay: their seekers remove themselves when destroyed.
  void Clear();

  // ---- map ----
  // Also sizes the wall grid to the occupancy grid.
  void SetGrid(std::shared_ptr<OccupancyGrid> grid);
  // Grid 1 is the given grid itself, grid 2 a copy of it.
  void SetNavigationGrids(std::shared_ptr<NavigationGrid> grid);
  int32_t GetGridWidth() const { return width_; }
  int32_t GetGridHeight() const { return height_; }
  const std::shared_ptr<OccupancyGrid>& GetGrid() const { return grid_; }
  const engine::OrderedMap<int32_t, Placement>& GetPlacements() const { return placements_; }
  const std::shared_ptr<NavigationGrid>& GetNavigationGrid1() const { return navGrid_; }
  const std::shared_ptr<NavigationGrid>& GetNavigationGrid2() const { return wallFreeNavGrid_; }

  // Gives the entity the id, records the placement and writes the id into
  // the footprint's cells. Walls (category 6) join the wall grid and mark
  // their navigation cells in grid 1 as walls; triggers (category 7) leave
  // the navigation grids alone; any other entity blocks the inside of its
  // footprint in both grids and leaves its outer ring walkable. Nothing
  // happens without a grid, for an absent entity, an id already placed or a
  // footprint that leaves the grid.
  void PlaceFootprint(CombatEntity* entity, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
  // Frees the cells (walkable in both navigation grids, whatever the
  // category) and drops the placement; a wall leaves the wall grid. A
  // placement of the id that another live entity holds stays.
  void RemoveFootprint(CombatEntity* entity);
  // Moves a placed footprint; navigation grid 2 keeps its codes. A move
  // whose new footprint would leave the grid is refused.
  void MoveFootprint(CombatEntity* entity, int32_t x, int32_t y);

  CombatEntity* EntityAtCell(int32_t x, int32_t y) const;
  CombatEntity* EntityAtNavCell(int32_t nx, int32_t ny) const;
  CombatEntity* EntityById(int32_t id) const;
  std::optional<GridCell> GetFootprintOrigin(const CombatEntity* entity) const;
  // A wall a unit goes for: its origin cell's navigation cells in grid 1
  // become opened-wall cells.
  void OpenTargetCells(CombatEntity* entity);

  bool IsOutsideBorder(int32_t x, int32_t y, int32_t width, int32_t height) const;
  // Inside the border and every cell empty or holding `id`.
  bool IsFootprintFree(int32_t x, int32_t y, int32_t width, int32_t height, int32_t id) const;
  // A square spiral of legs 1, 1, 2, 2, 3, ... from (x, y), stepping by half
  // the footprint; the entity's own cells count as free. None after 99 legs.
  std::optional<GridCell> FindFreeSpot(int32_t x, int32_t y, int32_t width, int32_t height,
                                       const CombatEntity* entity = nullptr) const;

  // ---- sensor registrations ----
  // An entity hunted by the seekers: armed structures (category 2) into list
  // 3, units (3) and commanders (4) into list 3 (ground) or 4 (air), hidden
  // ones also into list 13. None for other categories or a null entity.
  std::shared_ptr<TargetSensor> RegisterTarget(CombatEntity* entity, int32_t targetLayers, SensorKind kind, Fixed range,
                                               Fixed extra);
  // An entity that hunts the targets: armed structures into list 2, units
  // and commanders into list 6 (ground) or 7 (air), traps (7) into list 12;
  // hidden ones also into 14, detectors into 11.
  std::shared_ptr<TargetSensor> RegisterSeeker(CombatEntity* entity, int32_t targetLayers, SensorKind kind, Fixed range,
                                               Fixed extra);
  // Both take the registration out of every list its code put it in; null
  // is ignored. Sensors holding a removed structure as their target or
  // sighted entity are reset.
  void UnregisterTarget(const std::shared_ptr<TargetSensor>& registration);
  void UnregisterSeeker(const std::shared_ptr<TargetSensor>& registration);
  // Map structures only (else none): a detector of the range in list 11.
  std::shared_ptr<PassiveSensor> RegisterPassive(CombatEntity* entity, float range);
  void UnregisterPassive(const std::shared_ptr<TargetSensor>& registration);
  // A map structure's trap sensor in list 15.
  std::shared_ptr<FirstInRangeSensor> RegisterFirstInRange(CombatEntity* entity, float range);
  void UnregisterFirstInRange(const std::shared_ptr<TargetSensor>& registration);
  // Resets the sensors of lists 2, 11, 7, 14 and 6 (target) or 3, 4 and 5
  // (seeker) whose target or sighted entity is the registration's entity.
  void ResetSensorsOnTarget(const WorldRegistration& registration);
  void ResetSensorsOnSeeker(const WorldRegistration& registration);

  // ---- records and plain list entries ----
  // Category 6: code 6, list 9; category 1: code 5, list 8; others unlisted.
  std::shared_ptr<EntityRecord> RegisterRecord(CombatEntity* entity);
  void UnregisterRecord(const std::shared_ptr<WorldRegistration>& record);
  // The entity's first record of list 9, else of list 8; null when neither
  // holds one.
  WorldRegistration* RecordOf(const CombatEntity* entity);
  // List 10, without duplicates.
  void AddEngaged(const std::shared_ptr<WorldRegistration>& registration);
  // List 16 of claimed entities, without duplicates; absent entities are
  // ignored.
  void Claim(CombatEntity* entity);
  void Unclaim(CombatEntity* entity);
  bool IsClaimed(const CombatEntity* entity) const;

  // ---- the lists (numbers as the world's) ----
  SensorList& GetCategory2Sensors() { return category2Seekers_; }        // 2: seekers of category 2
  SensorList& GetSide2Targets() { return groundTargets_; }               // 3: ground targets
  SensorList& GetSide3Targets() { return airTargets_; }                  // 4: air targets
  SensorList& GetWithdrawnTargets() { return withdrawnTargets_; }        // 5: ground targets withdrawn by abilities
  SensorList& GetSide2Sensors() { return groundSeekers_; }               // 6: ground seekers of categories 3 and 4
  SensorList& GetSide3Sensors() { return airSeekers_; }                  // 7: air seekers of categories 3 and 4
  RegistrationList& GetCategory1Records() { return buildingRecords_; }   // 8: building records
  RegistrationList& GetCategory6Records() { return wallRecords_; }       // 9: wall records
  RegistrationList& GetEngaged() { return engaged_; }                    // 10: engaged registrations
  SensorList& GetFlagged() { return detectors_; }                        // 11: detectors
  SensorList& GetCategory7Sensors() { return triggers_; }                // 12: triggers
  SensorList& GetHiddenTargets() { return hiddenTargets_; }              // 13: hidden targets
  SensorList& GetHiddenSeekers() { return hiddenSeekers_; }              // 14: hidden seekers
  SensorList& GetFirstInRangeSensors() { return firstInRangeSensors_; }  // 15: first-in-range sensors
  // The structures resting while nothing is within their reach.
  ReachWatch& reachWatch() { return reachWatch_; }
  const std::vector<engine::Ref<CombatEntity>>& GetClaimed() const { return claimed_; }  // 16

  // ---- path agents ----
  // A new agent for a moving unit; the unit holds it.
  std::shared_ptr<PathAgent> CreatePathAgent(CombatEntity* owner, int32_t mode, Fixed speed, bool straightLine,
                                             bool sideFlag, TroopType unitType);
  // Drops the agent's route and the entity it followed; null is ignored.
  void ReleasePathAgent(const std::shared_ptr<PathAgent>& agent);

  // ---- entities ----
  // The first combat entity, in creation order, of this category and id.
  CombatEntity* FindCombatEntity(int32_t category, int32_t id) const;

  // ---- tick ----
  void Tick();
  // Hides every hidden target, then lets every detector reveal those near it.
  void PeriodicPass();
  // The combat effects' update, run once per tick after the walls; set by
  // the combat data registry.
  void SetEffectsUpdate(std::function<void()> update) { effectsUpdate_ = std::move(update); }

  static void ResetForTesting();

 private:
  friend class Battle;
  BattleWorld() = default;
  std::shared_ptr<TargetSensor> RegisterStructure(CombatEntity* entity, int32_t targetLayers, SensorKind kind,
                                                  Fixed range, Fixed extra, bool asSeeker);
  // Writes one code into the navigation cells of an occupancy rectangle
  // (ring and inside), clipped to the navigation grid.
  static void MarkNavigation(NavigationGrid* grid, int32_t x, int32_t y, int32_t width, int32_t height,
                             uint8_t ring, uint8_t inside);
  void FillOccupancy(int32_t x, int32_t y, int32_t width, int32_t height, int32_t value);
  const Placement* PlacementOf(const CombatEntity* entity) const;

  std::shared_ptr<OccupancyGrid> grid_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  engine::OrderedMap<int32_t, Placement> placements_;
  // Navigation grids 1 and 2: the second starts as a copy of the first and
  // never has a wall marked on it (nor follows a moved placement).
  std::shared_ptr<NavigationGrid> navGrid_;
  std::shared_ptr<NavigationGrid> wallFreeNavGrid_;

  // Before the lists that tell it of their changes.
  ReachWatch reachWatch_;
  // The lists the armed structures' box searches walk keep a target grid,
  // and wake the structures resting beside them.
  static constexpr SensorList::Indexed kIndexed{};
  SensorList category2Seekers_{kIndexed, &reachWatch_}, groundTargets_{kIndexed, &reachWatch_},
      airTargets_{kIndexed, &reachWatch_}, withdrawnTargets_, groundSeekers_{kIndexed, &reachWatch_},
      airSeekers_{kIndexed, &reachWatch_};
  RegistrationList buildingRecords_{RegistrationList::Indexed{}, &reachWatch_}, wallRecords_, engaged_;
  SensorList detectors_, triggers_, hiddenTargets_, hiddenSeekers_, firstInRangeSensors_{kIndexed, &reachWatch_};
  std::vector<engine::Ref<CombatEntity>> claimed_;
  // RecordOf's index: each live entity's first record, as lists 9 and 8
  // stood at the versions noted (looked up by key only).
  struct RecordIndex {
    uint64_t walls = ~uint64_t{0};
    uint64_t buildings = ~uint64_t{0};
    std::unordered_map<const CombatEntity*, WorldRegistration*> first;
  };
  RecordIndex recordIndex_;

  std::function<void()> effectsUpdate_;
  // Switches 1 to 7 (switch 0 is `stopped`).
  std::array<uint8_t, kSwitchCount - 1> switches_{};
};

// Removes the first entry that is the given registration; false when the
// list does not hold it.
template <class List, class T>
bool RemoveFirst(List& list, const T* item) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == item) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

template <class List, class T>
bool ListHolds(const List& list, const T* item) {
  for (const auto& entry : list) {
    if (entry.get() == item) return true;
  }
  return false;
}

}  // namespace game
