/*
 * Holds the garrison compositions by building id and pushes the range and health they imply into
 * the live battle structures. A composition enters through SetComposition, which also queues the
 * building id for PopNextBuildingId. SelectBuilding makes that same shared object the current one,
 * so AddUnit and RemoveUnit edit the stored garrison in place while the army in UnitStatsModel
 * changes the other way, and SaveSelected sends the result. The space taken is tracked apart from
 * those edits, by RecountSpace and TryReserveSpace. While a stage is replayed, Reload and
 * SetComposition work on the copy kept in BattleState instead.
 */
#include "game/base/SquadPresets.h"

#include <cmath>

#include "engine/object/Ref.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/BaseView.h"
#include "game/base/BattleSetup.h"
#include "game/base/Building.h"
#include "game/base/BuildingCalls.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/BattleState.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/CombatLevelRow.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitStatsModel.h"

namespace game {

namespace {

// Army space of one unit of the type; none for a type without a row.
std::optional<int32_t> TroopSpace(TroopType troopType) {
  auto row = GameDataRegistry::Instance().GetTroopRow(troopType);
  if (!row) return std::nullopt;
  return row->armySpace;
}

// An entry counts as one unit whatever its other fields hold, and a type without a row adds 0. Two
// entries whose types take 2 and 5 come to 7.
int32_t SpaceOf(const UnitComposition& composition) {
  int32_t space = 0;
  for (const UnitEntry& entry : composition.units) space += TroopSpace(entry.unitId).value_or(0);
  return space;
}

}  // namespace

void SquadPresets::Reset() {
  loaded = false;
  usedSpace = 0;
  currentComposition.reset();
  compositions.clear();
  garrisonEntities.clear();
  selectedBuildingId = -1;
  queuedBuildingIds.reset();
  unitListCopies.clear();
}

namespace {

// While a wave-defence stage is replayed its garrisons are the ones the
// stage began with: what the player's own garrisons do meanwhile (the
// replay's base asks for them again, and their reply comes when it comes)
// goes to the player's copy that the replay's end puts back.
BattleState::KeptPresets* PlayersPresetsDuringAReplay() {
  BattleState& state = BattleState::Instance();
  // The pointer reaches into the optional held by the BattleState singleton, so it is good only
  // until keptPresets is cleared; callers use it at once. Null sends them down the normal path.
  return state.IsReplayingStage() && state.keptPresets ? &*state.keptPresets : nullptr;
}

}  // namespace

void SquadPresets::Reload() {
  if (BattleState::KeptPresets* kept = PlayersPresetsDuringAReplay()) {
    kept->compositions.clear();
    kept->copies.clear();
    kept->queued.reset();
    ServerApi::RequestSquadPresets();
    return;
  }
  usedSpace = 0;
  currentComposition = std::make_shared<UnitComposition>();
  compositions.clear();
  garrisonEntities.clear();
  queuedBuildingIds.reset();
  selectedBuildingId = -1;
  ServerApi::RequestSquadPresets();
}

void SquadPresets::SetComposition(int32_t buildingId, std::shared_ptr<UnitComposition> composition) {
  // Null is stored as an empty composition, because FindStructure and SelectBuilding read null as
  // nothing stored. The copy has to be taken before the pointer is moved into a map below.
  if (!composition) composition = std::make_shared<UnitComposition>();
  std::vector<UnitEntry> copy = composition->CopyEntries();
  if (BattleState::KeptPresets* kept = PlayersPresetsDuringAReplay()) {
    kept->compositions.insert_or_assign(buildingId, std::move(composition));
    kept->copies.insert_or_assign(buildingId, std::move(copy));
    if (!kept->queued) kept->queued.emplace();
    kept->queued->push_back(buildingId);
    return;
  }
  compositions.insert_or_assign(buildingId, std::move(composition));
  if (!queuedBuildingIds) queuedBuildingIds.emplace();
  queuedBuildingIds->push_back(buildingId);
  // Both refreshes look the composition up again by id, so they must follow the store above;
  // earlier they would use the previous garrison, or do nothing if there was none.
  RefreshGarrisonRange(buildingId);
  RefreshGarrisonHealth(buildingId);
  unitListCopies.insert_or_assign(buildingId, std::move(copy));
  loaded = true;
}

void SquadPresets::SelectBuilding(int32_t buildingId) {
  selectedBuildingId = buildingId;
  if (std::shared_ptr<UnitComposition> stored = GetComposition(buildingId)) currentComposition = std::move(stored);
}

void SquadPresets::SaveSelected() {
  ServerApi::SaveSquadPreset(selectedBuildingId,
                             currentComposition ? currentComposition->units : std::vector<UnitEntry>{});
}

std::shared_ptr<UnitComposition> SquadPresets::GetComposition(int32_t buildingId) const {
  const std::shared_ptr<UnitComposition>* found = compositions.find(buildingId);
  return found != nullptr ? *found : nullptr;
}

ArmedStructure* SquadPresets::GetGarrisonEntity(int32_t buildingId) const {
  const engine::Ref<ArmedStructure>* found = garrisonEntities.find(buildingId);
  return found != nullptr ? found->Get() : nullptr;
}

int32_t SquadPresets::PopNextBuildingId() {
  // A queue not yet created and a drained one both give -1. Ids leave in arrival order, repeats
  // included.
  if (!queuedBuildingIds || queuedBuildingIds->empty()) return -1;
  const int32_t id = queuedBuildingIds->front();
  queuedBuildingIds->erase(queuedBuildingIds->begin());
  return id;
}

int32_t SquadPresets::GetCapacity(int32_t level) {
  const auto row = BattleSetup::GetGarrisonRow(level);
  return row ? row->GarrisonCapacity() : -1;
}

int32_t SquadPresets::GetMaxUnits(int32_t level) {
  const auto row = BattleSetup::GetGarrisonRow(level);
  return row ? row->GarrisonMaxUnits() : -1;
}

int32_t SquadPresets::GetUsedSpace(int32_t buildingId) const {
  const std::shared_ptr<UnitComposition> composition = GetComposition(buildingId);
  return composition ? SpaceOf(*composition) : 0;
}

int32_t SquadPresets::RecountSpace() {
  usedSpace = currentComposition ? SpaceOf(*currentComposition) : 0;
  return usedSpace;
}

bool SquadPresets::TryReserveSpace(TroopType troopType, int32_t level) {
  const int32_t capacity = GetCapacity(level);
  const std::optional<int32_t> space = TroopSpace(troopType);
  // Tested before the capacity, so a type without a row passes even at a level without one. For
  // other types such a level has capacity -1, which even an empty garrison exceeds. At capacity 10
  // with 9 used, a space of 1 fits and a space of 2 does not.
  if (!space) return true;
  if (usedSpace + *space > capacity) return false;
  usedSpace += *space;
  return true;
}

bool SquadPresets::CanReturnToArmy(TroopType troopType) {
  const std::optional<int32_t> space = TroopSpace(troopType);
  if (!space) return true;
  const UnitStatsModel& units = UnitStatsModel::Instance();
  return units.GetArmyCapacity() >= units.GetArmySizeWithQueued() + *space;
}

void SquadPresets::AddUnit(TroopType troopType) {
  UnitStatsModel::Instance().RemoveOne(troopType);
  if (!currentComposition) currentComposition = std::make_shared<UnitComposition>();
  currentComposition->units.push_back(UnitEntry{troopType, 1, 0});
}

void SquadPresets::RemoveUnit(TroopType troopType) {
  UnitStatsModel::Instance().AddOne(troopType);
  if (!currentComposition) return;
  std::vector<UnitEntry>& units = currentComposition->units;
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i].unitId == troopType) {
      // One entry is one unit, so only the first match goes; returning at once also keeps the loop
      // from indexing on after the erase.
      units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

ArmedStructure* SquadPresets::FindStructure(int32_t buildingId) const {
  if (!GetComposition(buildingId)) return nullptr;
  Building* building = BaseView::Instance().FindBuildingById(buildingId);
  if (building == nullptr) return nullptr;
  return dynamic_cast<ArmedStructure*>(building->GetBattleEntity());
}

void SquadPresets::RefreshGarrisonRange(int32_t buildingId) {
  ArmedStructure* structure = FindStructure(buildingId);
  if (structure == nullptr) return;
  Fixed range = Fixed::Zero;
  for (const UnitEntry& entry : GetComposition(buildingId)->units) {
    const Fixed troopRange = Fixed::FromFloat(entry.GetRange());
    if (range < troopRange) range = troopRange;
  }
  // The bonus only extends a range the troops already have: 3.0 and 6.5 with a bonus of 2.0 give
  // 8.5, while a garrison without ranged troops stays at 0. A missing placement gives level -1 and
  // so no bonus.
  if (range > Fixed::Zero) {
    const std::shared_ptr<MapObjectData>* placement = PlayerDataLoader::Instance().ownPlacements.find(buildingId);
    const int32_t level = placement != nullptr && *placement ? (*placement)->level : -1;
    if (level > 0) {
      if (const auto row = BattleSetup::GetGarrisonRow(level)) {
        range = Fixed::Add(range, Fixed::FromFloat(row->GarrisonRangeBonus()));
      }
    }
  }
  structure->SetRange(range);
  garrisonEntities.insert_or_assign(buildingId, engine::Ref<ArmedStructure>(structure));
}

void SquadPresets::RefreshGarrisonHealth(int32_t buildingId) {
  ArmedStructure* structure = FindStructure(buildingId);
  if (structure == nullptr) return;
  // FindStructure has just found this building and its composition, which is why neither lookup is
  // checked for null again. A level without a row leaves the structure's health as it was.
  const auto row = BattleSetup::GetGarrisonRow(BaseView::Instance().FindBuildingById(buildingId)->GetLevel());
  if (!row) return;
  const int32_t health = BattleSetup::GarrisonHealth(*row, *GetComposition(buildingId), true);
  // Widened to 64 bits before scaling, so that a large health does not overflow a 32-bit product.
  structure->SetHealth(Fixed::FromRaw(int64_t{health} * Fixed::kOneRaw));
}

std::shared_ptr<engine::Texture> SquadPresets::GetTroopIcon(TroopType troopType) {
  return UnitCountEntry{troopType}.LoadIcon();
}

}  // namespace game
