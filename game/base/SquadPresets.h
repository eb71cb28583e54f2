#pragma once
// The garrisons of the own base: the unit composition stationed in each
// garrison building (type 19) as the server last sent it, the composition
// the garrison window edits, the army space it takes, and the range and
// health each garrison gives its building's battle structure.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/models/UnitEntry.h"

namespace engine {
class Texture;
}  // namespace engine

namespace game {

class ArmedStructure;

class SquadPresets : public ModelBase {
 public:
  static SquadPresets& Instance() { return InstanceOf<SquadPresets>(); }

  // Everything dropped, no current composition, no selection.
  void Reset() override;
  // As Reset, then the garrisons asked for again.
  void Reload();

  // Stores (or replaces) the building's composition, queues its id (twice
  // for two replies), refreshes the building's range and health and keeps a
  // copy of its units for the blast.
  void SetComposition(int32_t buildingId, std::shared_ptr<UnitComposition> composition);
  // The stored composition of the building becomes the current one; without
  // one the current composition stays.
  void SelectBuilding(int32_t buildingId);
  std::shared_ptr<UnitComposition> GetCurrentComposition() const { return currentComposition; }
  // Sends the selected building's current composition.
  void SaveSelected();
  std::shared_ptr<UnitComposition> GetComposition(int32_t buildingId) const;
  ArmedStructure* GetGarrisonEntity(int32_t buildingId) const;
  // The first queued id, removed; -1 when none.
  int32_t PopNextBuildingId();

  // The garrison level row's capacity in army space and its unit limit; -1
  // without a row.
  static int32_t GetCapacity(int32_t level);
  static int32_t GetMaxUnits(int32_t level);
  // Army space of the stored composition's units; 0 without one.
  int32_t GetUsedSpace(int32_t buildingId) const;
  // Army space of the current composition's units, kept and returned.
  int32_t RecountSpace();
  // Room for one more unit of the type at the garrison's level: true, and
  // the space taken. A type without a row always fits and takes none.
  bool TryReserveSpace(TroopType troopType, int32_t level);
  // Whether a unit of the type fits back into the army (true without a row).
  static bool CanReturnToArmy(TroopType troopType);
  // A unit leaves the army into the current composition, or goes back.
  void AddUnit(TroopType troopType);
  void RemoveUnit(TroopType troopType);
  // The largest range among the garrison's units (plus the level's bonus)
  // and the level's health plus the share of the type-2 units', into the
  // building's battle structure.
  void RefreshGarrisonRange(int32_t buildingId);
  void RefreshGarrisonHealth(int32_t buildingId);
  static std::shared_ptr<engine::Texture> GetTroopIcon(TroopType troopType);

  bool loaded = false;
  int32_t usedSpace = 0;
  std::shared_ptr<UnitComposition> currentComposition;
  engine::OrderedMap<int32_t, std::shared_ptr<UnitComposition>> compositions;
  engine::OrderedMap<int32_t, engine::Ref<ArmedStructure>> garrisonEntities;
  int32_t selectedBuildingId = -1;
  // Created with the first stored composition.
  std::optional<std::vector<int32_t>> queuedBuildingIds;
  engine::OrderedMap<int32_t, std::vector<UnitEntry>> unitListCopies;

 private:
  friend class ModelBase;
  SquadPresets() = default;
  // The building's structure when the building is live and has one, and a
  // composition is stored for it.
  ArmedStructure* FindStructure(int32_t buildingId) const;
};

}  // namespace game
