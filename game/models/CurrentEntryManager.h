#pragma once
// The garrisons of the player's own base: one entry per building that holds
// units, in the order the server listed them (the save command sends them in
// that order), and the garrison the garrison window edits; the other
// player's garrisons when an attack is prepared, and the per-battle copies of
// their contents.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/core/Fixed.h"
#include "game/models/UnitEntry.h"
#include "game/net/messages/base/EntryListRequest.h"

namespace engine {
class GameObject;
}

namespace game {

class CombatEntity;
class EntryListModeRequest;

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
  // The building type that holds a garrison.
  static constexpr int32_t kGarrisonType = 19;
  // The inventory count that holds the garrison bonus percent.
  static constexpr int32_t kBonusCountId = 15;
  // The board entry grade column that gives a unit's level.
  static constexpr int32_t kBoardLevelColumn = 3;

  static CurrentEntryManager& Instance();

  // Empties every garrison list and clears the current one; the opponent id
  // and the bonus percent stay.
  void Reset() override;
  // Reset, and the opponent id back to 0.
  static void ResetToStart();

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
  bool TryReserveSpace(TroopType unitId);
  // Room in the army for one unit of the type taken out of the current
  // garrison (queued units count): true, and the space freed; a unit type
  // without a row takes none.
  bool TryReleaseSpace(TroopType unitId);
  // Moves one unit between the army and the current garrison: direction 1
  // into the building, 2 out to the army; any other does nothing, and so
  // does a move without a current garrison. The caller checks the space.
  void MoveUnit(int32_t direction, TroopType unitId);
  // One more of the unit in the tally.
  static void AddToTally(std::vector<UnitEntry>& tally, TroopType unitId);
  // Sends the current garrison's net changes since the last call (nothing when
  // they cancel out) and empties its tallies.
  void SyncCurrentEntry();
  // A garrison building was placed or changed level: a building of the
  // garrison type gets its garrison at level 1 (under its id, which it also
  // records), and the level row's capacity.
  void SetCapacity(int32_t buildingId, int32_t level);
  // The units a battle map of the lobby (game mode 6) or the board (mode 8)
  // names for a garrison building, each at the mode's level for its unit id:
  // nine or more comma-separated decimal values, read as three triples
  // (unit id, unused, count) at 0, 3 and 6; a triple with a 0 is skipped.
  // None, so that nothing is stored, for fewer than nine values or a value
  // that is not a 32-bit decimal.
  static std::optional<std::vector<UnitEntry>> ReadCompositionText(std::string_view text,
                                                                   const std::function<int32_t(int32_t)>& levelOf);
  // A battle map of the lobby (mode 6) or the board (mode 8) names the units
  // of a garrison building: they become the building's battle copy, at the
  // lobby's or the board entry's level for each unit. A text that does not
  // read stores nothing.
  void SetLobbyComposition(int32_t buildingId, std::string_view text);
  void SetBoardComposition(int32_t buildingId, std::string_view text);
  // The other player's garrisons become the battle's copies to deploy from.
  void CopyOpponentCompositions();
  // A read list reply: the own garrisons become its entries.
  void ApplyOwnEntries(const EntryListRequest& reply);
  // A mode list reply: the viewed garrisons become its entries, under their
  // owner, and the battle copies them (it deploys from the copies, so the
  // loaded garrisons stay as sent). A reply refused part-way leaves the
  // entries it read, under no owner (0), and no copies.
  void ApplyViewedEntries(const EntryListModeRequest& reply);
  // The own garrisons as the save command sends them, in order.
  std::vector<GarrisonRecord> GetOwnRecords() const;
  // The unit records as the garrison commands carry them, and back.
  static std::vector<UnitCountRecord> RecordsOf(const std::vector<UnitEntry>& units);
  static std::vector<UnitEntry> UnitsOf(const std::vector<UnitCountRecord>& records);
  void ClearBattleData() {
    deployedFrom.clear();
    battleCompositions.clear();
  }
  // Handler of a garrison building's fall (event 1 of its battle entity):
  // the garrison under the entity's battle id has nothing left to deploy.
  void OnGarrisonBuildingDown(CombatEntity& entity);
  // Handler of a unit deployed from the other player's garrison falling
  // (attacks only): the garrison it came from holds one fewer of its type.
  void OnDeployedUnitDown(CombatEntity& entity);
  // Deploys one unit of a garrison building at (x, z): from the battle copy
  // in attacks, clan wars, lobby and board battles, else from the own
  // garrison while a wave battle runs. The first unit left with takeFirst,
  // else one of the unit id; set up, recorded for the replay, marked as a
  // garrison's and, in a wave battle, added to its pending spawns. Null
  // when the garrison is missing or has no such unit left.
  engine::GameObject* DeployFromBuilding(Fixed x, Fixed z, bool takeFirst, TroopType unitId, int32_t buildingId);
  // The garrison bonus (inventory count 15) raises the trigger radius of
  // every own garrison building: base + base x percent / 100, base the
  // building level's bonus base. Only when the percentage changed, and
  // never while the scene shows a battle.
  void ApplyBuildingBonus();
  // Saves the garrison list under the opponent id.
  static void ReportOpponent();

  engine::OrderedMap<int32_t, GarrisonEntry> ownEntries;
  // The garrisons of the player last looked at (opponentId), by building id.
  engine::OrderedMap<int32_t, GarrisonEntry> viewedEntries;
  engine::OrderedMap<int32_t, std::vector<UnitEntry>> battleCompositions;
  // The viewed garrisons as the battle copied them: the battle report
  // carries these, since the viewed ones lose their fallen units.
  engine::OrderedMap<int32_t, GarrisonEntry> battleStartEntries;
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
