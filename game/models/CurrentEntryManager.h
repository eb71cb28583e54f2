#pragma once
// The garrisons of the player's own base: one entry per building that holds
// units, in the order the server listed them (the save command sends them in
// that order), and the garrison the garrison window edits; the other
// player's garrisons when an attack is prepared, and the per-battle copies of
// their contents.

#include <cstdint>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/base/ModelBase.h"
#include "game/models/UnitEntry.h"

namespace game {

class CombatEntity;

struct GarrisonEntry {
  int32_t buildingId = 0;
  int32_t usedSpace = 0;               // army space taken by the units inside
  int32_t capacity = 0;                // army space the building can hold
  std::vector<UnitEntry> composition;  // at most one record per unit id
  // Units moved in and out since the last synchronisation, one record per
  // unit id with its count.
  std::vector<UnitEntry> addedTally = {};
  std::vector<UnitEntry> removedTally = {};
};

class CurrentEntryManager : public ModelBase {
 public:
  static CurrentEntryManager& Instance();

  // Empties every garrison list and clears the current one; the opponent id
  // and the bonus percent stay.
  void Reset() override;
  // Reset, and the opponent id back to 0.
  static void ResetForTesting();

  // The garrison the window edits; none (logged) when it is not listed.
  GarrisonEntry* GetCurrentEntry();
  GarrisonEntry* FindEntry(int32_t buildingId) { return ownEntries.find(buildingId); }
  GarrisonEntry* FindOpponentEntry(int32_t buildingId) { return viewedEntries.find(buildingId); }
  // 0 without a current garrison.
  int32_t GetCurrentUsedSpace();
  int32_t GetCurrentCapacity();
  int32_t CountCurrentUnits();
  // The current garrison's used space from its units' army space; 0 without one.
  int32_t RecalcCurrentUsedSpace();
  // Room for one more unit of the type in the current garrison: true, and the
  // space taken; a unit type without a row takes none.
  bool TryReserveSpace(int32_t unitId);
  // One more of the unit in the tally.
  static void AddToTally(std::vector<UnitEntry>& tally, int32_t unitId);
  // Sends the current garrison's net changes since the last call (nothing when
  // they cancel out) and empties its tallies.
  void SyncCurrentEntry();
  // The other player's garrisons become the battle's copies to deploy from.
  void CopyOpponentCompositions();
  void ClearBattleData() {
    deployedFrom.clear();
    battleCompositions.clear();
  }
  // Handler of a garrison building's fall (event 1 of its battle entity):
  // the garrison under the entity's battle id has nothing left to deploy.
  void OnGarrisonBuildingDown(CombatEntity& entity);
  // Saves the garrison list under the opponent id.
  static void ReportOpponent();

  engine::OrderedMap<int32_t, GarrisonEntry> ownEntries;
  // The garrisons of the player last looked at (opponentId), by building id.
  engine::OrderedMap<int32_t, GarrisonEntry> viewedEntries;
  engine::OrderedMap<int32_t, std::vector<UnitEntry>> battleCompositions;
  // Battle entity id to the building a deployed unit came from.
  engine::OrderedMap<int32_t, int32_t> deployedFrom;
  int32_t opponentId = 0;      // the player whose garrisons were last loaded
  int32_t currentEntryId = 0;  // building id of the garrison being edited
  int32_t bonusPercent = 0;    // the garrison bonus last applied

 private:
  friend class ModelBase;
  CurrentEntryManager() = default;
};

}  // namespace game
