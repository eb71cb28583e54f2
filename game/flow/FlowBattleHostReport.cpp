// The values a battle report carries for the client's models: the loot on
// offer, the two players' names, the defending base (commanders in their
// slots, garrisons, entries, buildings), the two count tables and the
// battlefield's marks; a loaded report also puts back the game flow's
// battle figures. A report is written from those owners and read back into
// them, so a replay starts from the state the battle was recorded in.

#include <iterator>
#include <memory>
#include <utility>

#include "game/base/BattleSetup.h"
#include "game/base/PlayerDataLoader.h"
#include "game/data/MapObjectData.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/core/BattleSettings.h"
#include "game/core/PlayerSummary.h"
#include "game/flow/FlowBattleHost.h"
#include "game/flow/FlowBattleView.h"
#include "game/flow/GameFlowController.h"
#include "game/models/CommanderSlotModel.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/FriendListService.h"
#include "game/models/InventoryCounts.h"
#include "game/models/UnitPlacementModel.h"
#include "game/platform/AccountSession.h"

namespace game {

namespace {

constexpr size_t kStatCount = std::size(kCommanderStatTypes);  // a report slot's commander stats

// Counts and levels travel as 16-bit values.
int16_t Narrow(int32_t value) { return static_cast<int16_t>(value); }

}  // namespace

std::vector<PlacedUnitSnapshot> FlowBattleHost::PlacementMarks() const {
  FlowBattleView::ShowPending();
  std::vector<PlacedUnitSnapshot> marks;
  for (const PlacedUnitRecord& r : UnitPlacementModel::Instance().visitedRecords) {
    marks.push_back({r.unitType, r.battleId, r.x, r.y});
  }
  return marks;
}

void FlowBattleHost::CollectReport(BattleReport& report) const {
  FlowBattleView::ShowPending();
  const GameFlowController& flow = GameFlowController::Instance();
  for (size_t i = 0; i < report.opponentAmounts.size(); ++i) report.opponentAmounts[i] = flow.GetLootAvailable(i);

  const AccountSession& account = AccountSession::Instance();
  report.playerName = account.GetNickname();
  report.playerUserId = account.GetUserId();
  if (const PlayerSummary* opponent = FriendListService::Instance().GetSelectedPlayer()) {
    report.opponentName = opponent->nickname;
    report.opponentUserId = opponent->userId;
  }

  for (const auto& [slot, record] : CommanderSlotModel::Instance().GetVisitedTable()) {
    if (!record) continue;
    ReportCommanderSlot entry{slot, record->commanderId, record->level, record->variant, {}};
    if (record->ItemValues) {
      for (size_t k = 0; k < kStatCount; ++k) {
        if (const Fixed* v = record->ItemValues->find(kCommanderStatTypes[k])) entry.stats[k] = *v;
      }
    }
    report.commanderSlots.push_back(entry);
  }

  // The garrisons as the battle began: their compositions shrink as units
  // come out, the copies do not.
  for (const auto& [key, units] : BattleSetup::Instance().GetReportUnits()) {
    ReportComposition composition{key, {}};
    for (const UnitEntry& u : units) composition.units.push_back({TroopIndex(u.unitId), 1, Narrow(u.GetLevel())});
    report.army.push_back(std::move(composition));
  }
  // The garrisons as the battle began, as the replay must find them.
  for (const auto& [key, entry] : CurrentEntryManager::Instance().battleStartEntries) {
    ReportComposition composition{key, {}};
    for (const UnitEntry& u : entry.composition) {
      composition.units.push_back({TroopIndex(u.unitId), Narrow(u.count), Narrow(u.GetLevel())});
    }
    report.entries.push_back(std::move(composition));
  }

  for (const auto& [id, data] : PlayerDataLoader::Instance().targetPlacements) {
    if (data) report.buildings.push_back(ReportBuildingOf(*data));
  }
}

void FlowBattleHost::ApplyReport(const BattleReport& report) {
  FlowBattleView::ShowPending();
  // The replayed battlefield shows the marks it had when it was recorded.
  std::vector<PlacedUnitRecord>& marks = UnitPlacementModel::Instance().visitedRecords;
  marks.clear();
  for (const PlacedUnitSnapshot& p : report.placedUnits) marks.push_back({p.type, p.id, p.cellX, p.cellY});

  GameFlowController& flow = GameFlowController::Instance();
  flow.AdoptRecordedFigures(report.battleKind, report.battleSeconds);
  for (size_t i = 0; i < report.opponentAmounts.size(); ++i) flow.SetLootAvailable(i, report.opponentAmounts[i]);
  flow.SetEnvironmentIndex(report.environmentPreset);

  auto table = [](const std::array<int32_t, 10>& values) {
    InventoryCounts::Table t;
    for (size_t k = 0; k < values.size(); ++k) t.insert_or_assign(BattleReport::kCountKeys[k], values[k]);
    return t;
  };
  InventoryCounts& counts = InventoryCounts::Instance();
  counts.SetOwnTable(table(report.firstCounts));
  counts.SetOpponentTable(table(report.secondCounts));
  BattleSettings::FirstCountTable = table(report.firstCounts);
  BattleSettings::SecondCountTable = table(report.secondCounts);

  CommanderSlotModel& slots = CommanderSlotModel::Instance();
  slots.ClearTable(false);
  for (const ReportCommanderSlot& s : report.commanderSlots) {
    CommanderSlotModel::ItemValues stats;
    for (size_t k = 0; k < kStatCount; ++k) stats.insert_or_assign(kCommanderStatTypes[k], s.stats[k]);
    slots.Assign(s.slot, s.commanderId, s.level, s.variant, false, false, stats);
  }

  BattleSetup& setup = BattleSetup::Instance();
  setup.Reset();
  for (const ReportComposition& c : report.army) {
    auto composition = std::make_shared<UnitComposition>();
    for (const ReportUnitEntry& u : c.units) composition->units.push_back(UnitEntry{TroopTypeOf(u.unitId), 1, u.level});
    setup.SetComposition(c.key, std::move(composition));
  }

  CurrentEntryManager& entries = CurrentEntryManager::Instance();
  entries.Reset();
  for (const ReportComposition& c : report.entries) {
    GarrisonEntry entry{c.key, 1, 1, {}};
    for (const ReportUnitEntry& u : c.units) entry.composition.push_back(UnitEntry{TroopTypeOf(u.unitId), u.count, u.level});
    entries.viewedEntries.insert_or_assign(c.key, std::move(entry));
  }
  entries.CopyOpponentCompositions();

  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.targetPlacements = {};
  for (const ReportBuilding& b : report.buildings) loader.targetPlacements.insert_or_assign(b.id, MapObjectDataOf(b));
}

}  // namespace game
