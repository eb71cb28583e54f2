/*
 * Keeps the units stationed in garrison buildings, both the player's own and those of a viewed or
 * fought base. At home, units move between the army and the current garrison, the moves are
 * tallied, and SyncCurrentEntry sends their net result. For a battle, compositions are filled from
 * a viewed base or from a text, and DeployFromBuilding takes units out of them one at a time.
 * Deployed units report back through event handlers, so that in attack mode the viewed garrisons
 * shrink as their units fall. The manager is a part of the client session, which is given
 * ResetToStart for it.
 */
#include "game/models/CurrentEntryManager.h"

#include <algorithm>
#include <string>

#include "engine/text/NumberText.h"
#include "game/models/BaseLink.h"
#include "game/models/PlacedBuilding.h"
#include "game/models/BuildingLevels.h"
#include "game/core/ClientSession.h"
#include "game/data/rows/CombatLevelRow.h"
#include "game/models/FlowLink.h"
#include "game/models/UnitLevelIndex.h"
#include "game/net/messages/base/EntryListModeRequest.h"

#include "engine/text/OrderedMap.h"
#include "game/models/ModelRequests.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/DebugLog.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/models/BattleState.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/units/MapStructure.h"
#include "game/models/InventoryCounts.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/SceneFlags.h"

namespace game {
namespace {

// The army space of one unit of the type; none without a troop row.
std::optional<int32_t> UnitSpace(TroopType unitId) {
  const auto row = GameDataRegistry::Instance().GetTroopRow(unitId);
  // A missing row stays distinct from a space of 0: the reserve and release checks let such a unit
  // pass, while the recount adds nothing for it.
  if (!row) return std::nullopt;
  return row->armySpace;
}

// The pointer leads into the list itself, so it is good only until the list grows or loses an
// element.
UnitEntry* FindUnit(std::vector<UnitEntry>& list, TroopType unitId) {
  for (UnitEntry& entry : list) {
    if (entry.unitId == unitId) return &entry;
  }
  return nullptr;
}

}  // namespace

CurrentEntryManager& CurrentEntryManager::Instance() { return InstanceOf<CurrentEntryManager>(); }

// Leaves opponentId and bonusPercent alone; ResetToStart clears those as well.
void CurrentEntryManager::Reset() {
  ownEntries.clear();
  viewedEntries.clear();
  battleCompositions.clear();
  battleStartEntries.clear();
  deployedFrom.clear();
  currentEntryId = 0;
}

void CurrentEntryManager::ResetToStart() {
  CurrentEntryManager& manager = Instance();
  manager.Reset();
  manager.opponentId = 0;
  manager.bonusPercent = 0;
}

GarrisonEntry* CurrentEntryManager::GetCurrentEntry() {
  // Null when currentEntryId names no own garrison, as after Reset() sets it to 0 and empties the
  // list. Every caller here has to handle that.
  GarrisonEntry* entry = ownEntries.find(currentEntryId);
  if (entry == nullptr) DebugLog::Log("CurrentEntryManager: no garrison for building " + std::to_string(currentEntryId));
  return entry;
}

int32_t CurrentEntryManager::GetCurrentUsedSpace() {
  const GarrisonEntry* entry = GetCurrentEntry();
  return entry ? entry->usedSpace : 0;
}

int32_t CurrentEntryManager::GetCurrentCapacity() {
  const GarrisonEntry* entry = GetCurrentEntry();
  return entry ? entry->capacity : 0;
}

int32_t CurrentEntryManager::CountCurrentUnits() {
  const GarrisonEntry* entry = GetCurrentEntry();
  if (entry == nullptr) return 0;
  int32_t count = 0;
  for (const UnitEntry& unit : entry->composition) count += unit.count;
  return count;
}

// Rebuilds usedSpace from the composition instead of adjusting it as the reserve and release calls
// do. Three units of space 2 and one of space 5 give 11.
int32_t CurrentEntryManager::RecalcCurrentUsedSpace() {
  GarrisonEntry* entry = GetCurrentEntry();
  if (entry == nullptr) return 0;
  int32_t used = 0;
  for (const UnitEntry& unit : entry->composition) used += unit.count * UnitSpace(unit.unitId).value_or(0);
  entry->usedSpace = used;
  return used;
}

// Books the space only; MoveUnit moves the unit and does not touch usedSpace, so the two belong
// together. An exact fit passes: 18 used plus 2 in a capacity of 20. A type without a troop row
// passes with nothing booked.
bool CurrentEntryManager::TryReserveSpace(TroopType unitId) {
  GarrisonEntry* entry = GetCurrentEntry();
  const std::optional<int32_t> space = UnitSpace(unitId);
  if (!space) return true;
  if (entry == nullptr || entry->usedSpace + *space > entry->capacity) return false;
  entry->usedSpace += *space;
  return true;
}

// The mirror of TryReserveSpace, but the limit is the army's: the unit needs room there, counting
// what is still queued. On success only the garrison's usedSpace drops.
bool CurrentEntryManager::TryReleaseSpace(TroopType unitId) {
  const std::optional<int32_t> space = UnitSpace(unitId);
  if (!space) return true;
  GarrisonEntry* entry = GetCurrentEntry();
  const UnitStatsModel& army = UnitStatsModel::Instance();
  if (entry == nullptr || army.GetArmySizeWithQueued() + *space > army.GetArmyCapacity()) return false;
  entry->usedSpace -= *space;
  return true;
}

// Direction 1 takes a unit from the army into the garrison, 2 gives it back, and other values do
// nothing. Each move is also tallied on the garrison, which is what SyncCurrentEntry later sends.
void CurrentEntryManager::MoveUnit(int32_t direction, TroopType unitId) {
  if (direction != 1 && direction != 2) return;
  GarrisonEntry* entry = GetCurrentEntry();
  if (entry == nullptr) return;
  std::vector<UnitEntry>& units = entry->composition;
  if (direction == 1) {
    UnitStatsModel::Instance().RemoveOne(unitId);
    AddToTally(entry->addedTally, unitId);
    if (UnitEntry* unit = FindUnit(units, unitId)) {
      ++unit->count;
    } else {
      // The first unit of a type starts a record with the level it has now; later ones only raise
      // the count and leave that level as it is.
      units.push_back({unitId, 1, UnitLevelIndex::Instance().GetLevel(unitId)});
    }
    return;
  }
  UnitStatsModel::Instance().AddOne(unitId);
  AddToTally(entry->removedTally, unitId);
  const auto unit = std::find_if(units.begin(), units.end(), [&](const UnitEntry& u) { return u.unitId == unitId; });
  if (unit == units.end()) return;
  // The last unit takes its record with it, so the composition keeps no record at 0.
  if (unit->count <= 1) {
    units.erase(unit);
  } else {
    --unit->count;
  }
}

void CurrentEntryManager::AddToTally(std::vector<UnitEntry>& tally, TroopType unitId) {
  for (UnitEntry& entry : tally) {
    if (entry.unitId == unitId) {
      ++entry.count;
      return;
    }
  }
  // The level is left at 0 because the sync compares and sends tallies by type and count.
  tally.push_back({unitId, 1, 0});
}

// Sends the net of the two tallies, so moves that undo each other cost no request. For one type, 3
// added and 1 removed goes out as 1 type with 2 added; 2 and 2 cancel out.
void CurrentEntryManager::SyncCurrentEntry() {
  GarrisonEntry* entry = GetCurrentEntry();
  if (entry == nullptr) return;
  std::vector<UnitEntry> added;
  std::vector<UnitEntry> removed;
  for (const UnitEntry& a : entry->addedTally) {
    const UnitEntry* r = FindUnit(entry->removedTally, a.unitId);
    if (r == nullptr) {
      added.push_back({a.unitId, a.count, 0});
    } else if (a.count > r->count) {
      added.push_back({a.unitId, a.count - r->count, 0});
    } else if (a.count < r->count) {
      removed.push_back({a.unitId, r->count - a.count, 0});
    }
  }
  // The first loop settled every type found in addedTally, so only types that were removed and
  // never added are left.
  for (const UnitEntry& r : entry->removedTally) {
    if (FindUnit(entry->addedTally, r.unitId) == nullptr) removed.push_back({r.unitId, r.count, 0});
  }
  // Cleared even when nothing is sent. From here on the garrison has no unsent moves, and
  // ApplyOwnEntries takes the server's version of it again.
  entry->addedTally.clear();
  entry->removedTally.clear();
  if (added.empty() && removed.empty()) return;
  ModelRequests::Get().SendEntryChange(currentEntryId, std::move(added), std::move(removed));
}

// Does nothing unless the building stands and is a garrison with a row for this level. Only level
// 1 creates a missing garrison; at a higher level an unknown one is left out.
void CurrentEntryManager::SetCapacity(int32_t buildingId, int32_t level) {
  const PlacedBuilding* building = BaseLink::Get().FindBuildingById(buildingId);
  if (building == nullptr || building->GetTypeId() != kGarrisonType) return;
  const auto row = BuildingLevels::GetLevelRowOf<CombatLevelRow>(kGarrisonType, level);
  if (row == nullptr) return;
  if (level == 1 && ownEntries.find(buildingId) == nullptr) {
    // The garrison knows its building: the save sends that id.
    GarrisonEntry created;
    created.buildingId = buildingId;
    ownEntries.insert_or_assign(buildingId, std::move(created));
  }
  // The garrison capacity in army space is the layout's column 25.
  if (GarrisonEntry* entry = ownEntries.find(buildingId)) entry->capacity = row->int25;
}

// Reads three groups of three numbers: unit id, a value that only has to be non-zero, and count.
// "5,1,10,0,0,0,7,1,3" gives 10 units of type 5 and 3 of type 7. Nullopt means the text did not
// read, whereas an empty list means that it read and holds no units; the callers replace a
// composition only in the second case.
std::optional<std::vector<UnitEntry>> CurrentEntryManager::ReadCompositionText(
    std::string_view text, const std::function<int32_t(int32_t)>& levelOf) {
  std::vector<int32_t> values;
  size_t start = 0;
  // The bound includes text.size() so that a trailing comma still yields its empty last piece
  // instead of being dropped unnoticed.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string_view piece =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    int32_t value = 0;
    if (!engine::TryParseInt32(piece, value)) {
      DebugLog::Warning("CurrentEntryManager: the composition \"" + std::string(text) + "\" does not read");
      return std::nullopt;
    }
    values.push_back(value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Values after the ninth are ignored, though each of them still has to read as a number.
  if (values.size() < 9) {
    DebugLog::Warning("CurrentEntryManager: the composition \"" + std::string(text) + "\" has fewer than nine values");
    return std::nullopt;
  }
  std::vector<UnitEntry> units;
  for (size_t at : {size_t{0}, size_t{3}, size_t{6}}) {
    const int32_t unitId = values[at];
    const int32_t count = values[at + 2];
    // A zero in any of the three places marks an unused group.
    if (unitId == 0 || values[at + 1] == 0 || count == 0) continue;
    units.push_back({TroopTypeOf(unitId), count, levelOf ? levelOf(unitId) : 0});
  }
  return units;
}

void CurrentEntryManager::SetLobbyComposition(int32_t buildingId, std::string_view text) {
  std::optional<std::vector<UnitEntry>> units = ReadCompositionText(text, &FeatureLobbyModel::GetScaledValueC);
  // A text that does not read leaves the building's earlier composition in place.
  if (units) battleCompositions.insert_or_assign(buildingId, std::move(*units));
}

void CurrentEntryManager::SetBoardComposition(int32_t buildingId, std::string_view text) {
  const PlayerStateModel& board = PlayerStateModel::Instance();
  // The lambda holds board by reference, which is enough because ReadCompositionText calls it
  // before returning and does not keep it.
  std::optional<std::vector<UnitEntry>> units = ReadCompositionText(text, [&board](int32_t unitId) {
    return board.GetGradeValue(board.currentEntryId, unitId, kBoardLevelColumn);
  });
  if (units) battleCompositions.insert_or_assign(buildingId, std::move(*units));
}

// Gives the battle its own copy to deploy from. viewedEntries then loses units as they fall, and
// battleStartEntries keeps the garrisons as they stood at this moment.
void CurrentEntryManager::CopyOpponentCompositions() {
  ClearBattleData();
  for (const auto& [id, entry] : viewedEntries) battleCompositions.insert_or_assign(entry.buildingId, entry.composition);
  battleStartEntries = viewedEntries;
}

namespace {

engine::OrderedMap<int32_t, GarrisonEntry> EntriesOf(const engine::OrderedMap<int32_t, GarrisonRecord>& records) {
  engine::OrderedMap<int32_t, GarrisonEntry> entries;
  for (const auto& [id, record] : records) {
    // The tallies are not given here, so a garrison built from a record starts without unsent
    // moves.
    entries.insert_or_assign(id, GarrisonEntry{record.buildingId, record.usedSpace, record.capacity,
                                               CurrentEntryManager::UnitsOf(record.units)});
  }
  return entries;
}

}  // namespace

void CurrentEntryManager::ApplyOwnEntries(const EntryListRequest& reply) {
  if (!reply.entries) return;
  engine::OrderedMap<int32_t, GarrisonEntry> entries = EntriesOf(*reply.entries);
  // A garrison with moves not yet sent keeps its own state: the server's
  // list does not hold those moves, and taking it would drop them while
  // the army already counts them.
  for (auto& [id, entry] : entries) {
    const GarrisonEntry* local = ownEntries.find(id);
    // The whole local garrison is kept, its used space and capacity too, so that they go on
    // matching its composition.
    if (local != nullptr && (!local->addedTally.empty() || !local->removedTally.empty())) entry = *local;
  }
  // The reply's list decides which garrisons exist: one that it does not name is gone afterwards.
  ownEntries = std::move(entries);
}

void CurrentEntryManager::ApplyViewedEntries(const EntryListModeRequest& reply) {
  if (!reply.entries) return;
  viewedEntries = EntriesOf(*reply.entries);
  // An owner id marks the garrisons as an opponent's. Without one, opponentId falls to 0 and the
  // battle compositions stay untouched. The copy reads viewedEntries, so it has to come after the
  // assignment above.
  opponentId = reply.ownerId.value_or(0);
  if (reply.ownerId) CopyOpponentCompositions();
}

std::vector<GarrisonRecord> CurrentEntryManager::GetOwnRecords() const {
  std::vector<GarrisonRecord> records;
  records.reserve(ownEntries.size());
  // The id comes from the map key, and the composition already contains moves that are not yet
  // sent.
  for (const auto& [id, entry] : ownEntries) records.push_back({id, entry.usedSpace, entry.capacity, RecordsOf(entry.composition)});
  return records;
}

std::vector<UnitCountRecord> CurrentEntryManager::RecordsOf(const std::vector<UnitEntry>& units) {
  std::vector<UnitCountRecord> records;
  records.reserve(units.size());
  for (const UnitEntry& unit : units) records.push_back({TroopIndex(unit.unitId), unit.count, unit.level});
  return records;
}

// The inverse of RecordsOf: the record's plain number becomes a troop type again, while count and
// level pass through unchanged.
std::vector<UnitEntry> CurrentEntryManager::UnitsOf(const std::vector<UnitCountRecord>& records) {
  std::vector<UnitEntry> units;
  units.reserve(records.size());
  for (const UnitCountRecord& record : records) units.push_back({TroopTypeOf(record.unitId), record.count, record.level});
  return units;
}

void CurrentEntryManager::ReportOpponent() { ModelRequests::Get().SaveEntries(); }

// Runs as the event handler that DeployFromBuilding attaches. It looks up the unit's building in
// deployedFrom and takes one unit of its type out of the viewed garrison. battleCompositions is
// not touched here, since the unit left it when it was deployed.
void CurrentEntryManager::OnDeployedUnitDown(CombatEntity& entity) {
  if (!FlowLink::Get().IsAttackMode()) return;
  const int32_t* buildingId = deployedFrom.find(entity.GetId());
  if (buildingId == nullptr) {
    DebugLog::Log("CurrentEntryManager: unit " + std::to_string(entity.GetId()) + " came from no garrison");
    return;
  }
  GarrisonEntry* entry = viewedEntries.find(*buildingId);
  if (entry == nullptr) {
    DebugLog::Log("CurrentEntryManager: no garrison of building " + std::to_string(*buildingId));
    return;
  }
  std::vector<UnitEntry>& units = entry->composition;
  const auto unit = std::find_if(units.begin(), units.end(),
                                 [&](const UnitEntry& u) { return u.unitId == entity.GetTroopType(); });
  if (unit == units.end()) return;
  if (unit->count <= 1) {
    units.erase(unit);
  } else {
    --unit->count;
  }
}

void CurrentEntryManager::OnGarrisonBuildingDown(CombatEntity& entity) {
  if (!FlowLink::Get().IsAttackMode()) return;
  // The entity's id serves as the building id here. Both copies are emptied: the viewed garrison
  // loses its units, and DeployFromBuilding finds none left to take.
  const int32_t id = entity.GetId();
  if (GarrisonEntry* entry = viewedEntries.find(id)) entry->composition.clear();
  if (std::vector<UnitEntry>* units = battleCompositions.find(id)) units->clear();
}

// Takes one unit out of a building's garrison and puts it on the map at x, z. With takeFirst it is
// the first unit available, whatever unitId says; otherwise it has to be of that type. Calling it
// with takeFirst until it gives nullptr works through the garrison record by record.
engine::GameObject* CurrentEntryManager::DeployFromBuilding(Fixed x, Fixed z, bool takeFirst, TroopType unitId,
                                                            int32_t buildingId) {
  const FlowLink& flow = FlowLink::Get();
  std::vector<UnitEntry>* units = nullptr;
  // These four modes fight with the copies in battleCompositions. Any other battle uses the
  // player's own garrisons, so those shrink directly.
  if (flow.IsAttackMode() || flow.IsClanWarMode() || flow.IsLobbyBattleMode() || flow.IsBoardBattleMode()) {
    units = battleCompositions.find(buildingId);
    if (units == nullptr) {
      DebugLog::Log("CurrentEntryManager: no battle garrison of building " + std::to_string(buildingId));
      return nullptr;
    }
  } else {
    if (!BattleState::IsInBattle()) return nullptr;
    GarrisonEntry* own = ownEntries.find(buildingId);
    if (own == nullptr) {
      DebugLog::Log("CurrentEntryManager: no garrison of building " + std::to_string(buildingId));
      return nullptr;
    }
    units = &own->composition;
  }
  // A record left at 0 is passed over: taking it would never use it up.
  const auto taken = std::find_if(units->begin(), units->end(), [&](const UnitEntry& u) {
    return u.count > 0 && (takeFirst || u.unitId == unitId);
  });
  if (taken == units->end()) return nullptr;
  // Copied because the erase on the next line can invalidate the iterator, while type, level and
  // prefab are still needed below.
  const UnitEntry entry = *taken;
  if (--taken->count == 0) units->erase(taken);
  const auto row = GameDataRegistry::Instance().GetTroopRow(entry.unitId);
  if (!row) return nullptr;
  const int32_t level = entry.GetLevel();
  const std::string prefabName = entry.GetPrefabName();
  UnitStatsModel& stats = UnitStatsModel::Instance();
  BattleCommandLog& log = BattleCommandLog::Instance();
  // A replayed wave-defence stage gives its garrisons up as it did (see
  // BattleCommandLog::TakeOwnReplaySpawn).
  const bool replayedStage = log.IsReplaying() && BattleState::Instance().IsReplayingStage();
  // Only read here. The counter moves on once a spawned object proves to have a BattleUnit, so an
  // attempt that fails before that uses up no id.
  const int32_t nextId = stats.GetNextUnitId();
  CombatEntity* recorded = replayedStage ? log.TakeOwnReplaySpawn(nextId) : nullptr;
  engine::GameObject* spawned =
      recorded != nullptr ? recorded->gameObject() : BattleUnit::SpawnEffectWithValue(prefabName, level);
  if (spawned == nullptr) return nullptr;
  BattleUnit* unit = spawned->GetComponent<BattleUnit>();
  if (unit == nullptr) return spawned;
  const int32_t battleId = nextId;
  stats.SetNextUnitId(battleId + 1);
  const FixedVector point{x, z};
  // A garrison released whole (takeFirst) fights for the base it stands in.
  const uint8_t side = takeFirst ? 1 : 0;
  // A unit handed over by the replay log skips this setup and goes straight to the steps that both
  // kinds share.
  if (recorded == nullptr) stats.SetupBattleUnit(*unit, *row, row->id, point, battleId, side, 1, level, false, false);
  BattleState::TakeForPlayer(*unit);
  BattleCommandLog::Instance().RecordDeploy(battleId, entry.unitId, point, level, takeFirst, true, false, Fixed::Zero,
                                            -1, 0);
  unit->deployedFromSlot = true;
  unit->AddEventHandler(3, [](CombatEntity& e) { FlowLink::Get().OnUnitTargetChanged(e); });
  unit->AddEventHandler(1, [](CombatEntity& e) { FlowLink::Get().OnUnitLost(e); });
  // Goes through Instance() instead of capturing this, so the handler holds no pointer to the
  // manager. It is the second handler on event 1, beside the flow's own.
  unit->AddEventHandler(1, [](CombatEntity& e) { CurrentEntryManager::Instance().OnDeployedUnitDown(e); });
  if (BattleState::IsInBattle()) {
    const engine::Vector3 local = spawned->transform()->localPosition();
    // Health, shield and damage are read from the unit after its setup, and the position is the
    // transform's local one rather than the x and z passed in.
    BattleState::Instance().AddPendingSpawn(battleId, TroopIndex(entry.unitId), prefabName, Fixed::Zero, false, -1, level,
                                            unit->GetMaxHealth().ToFloat(), unit->GetMaxShield().ToFloat(),
                                            unit->GetAttackDamage().ToFloat(), local.x, local.y, local.z);
  }
  // This is the link that OnDeployedUnitDown follows back to the building. That handler works only
  // in attack mode, so other modes need no entry.
  if (flow.IsAttackMode()) deployedFrom.insert_or_assign(battleId, buildingId);
  return spawned;
}

void CurrentEntryManager::ApplyBuildingBonus() {
  const bool inBattle = SceneFlags::IsBattleLayout;
  const int32_t percent = InventoryCounts::Instance().GetValue(!inBattle, kBonusCountId);
  // In a battle bonusPercent keeps its old value, so a change noticed there is still seen as one
  // by the first call outside it.
  if (percent == bonusPercent || inBattle) return;
  bonusPercent = percent;
  for (const auto& [id, garrison] : ownEntries) {
    const PlacedBuilding* building = BaseLink::Get().FindBuildingById(id);
    if (building == nullptr) continue;
    // Gives null for a building without a battle entity and for an entity of another kind; both
    // are passed over.
    auto* trigger = dynamic_cast<MapStructure*>(building->GetBattleEntity());
    if (trigger == nullptr) continue;
    const auto row = BuildingLevels::GetLevelRowOf<CombatLevelRow>(building->GetTypeId(),
                                                                               std::max(building->GetLevel(), 1));
    if (row == nullptr) continue;
    // The level's integer beside the capacity is the bonus base.
    const float base = static_cast<float>(row->int22);
    // Always computed from the row's base, not from the present range, so repeated changes do not
    // pile up: a base of 10 at 20 percent gives 12, and a later 50 percent gives 15.
    trigger->range = base + base * (static_cast<float>(percent) / 100.0f);
    // A shown ring takes the new radius (it draws 0.8 of it).
    engine::GameObject* ringObject = trigger->GetRangeRing();
    if (RangeRing* ring = ringObject != nullptr ? ringObject->GetComponent<RangeRing>() : nullptr) {
      ring->SetRadius(trigger->range);
    }
  }
}

// Enters the client session.
namespace {
// An object at namespace scope, so its constructor runs during static initialisation. It is given
// ResetToStart rather than Reset, so that opponentId and bonusPercent go back to 0 too.
const ClientSession::Part kSessionPart(SessionPart::CurrentEntryManager, &CurrentEntryManager::ResetToStart);
}  // namespace

}  // namespace game
