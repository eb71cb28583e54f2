// The reinforcement window's commander tab: the player's available
// commanders, each sent alone into the viewed war base (320009) behind the
// window's wait; one the war used already answers with a message, a busy one
// not at all, and the rows show each commander's busy time while the tab is on.

#include <string>

#include "game/api/ServerApiBoard.h"
#include "game/models/ClanModel.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitSlotTable.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/screens/clanwar/UnitSelectWindow.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

// Builds the record for a row of the commander tab and for the donated commander shown after a
// taken send. The index is the commander's place in the available list, which OnCommanderClick
// uses to find the record again; the donated row passes 0.
RowEntry UnitSelectWindow::CommanderEntry(const ProgressRecord& record, int32_t index) {
  RowEntry entry;
  entry.name = record.GetName();
  entry.id = record.commanderId;
  entry.level = record.level;
  entry.picture = record.LoadVariantImage();
  entry.kindFlag = 1;
  entry.index = index;
  entry.badge = UnitSlotTable::GetKindIcon(record.commanderId, record.level, true);
  return entry;
}

// Toggles and panels all follow the one value, so either tab value leaves one panel visible and
// the other hidden.
void UnitSelectWindow::SetTab(int32_t value) {
  tab = value;
  if (commanderTabToggle) commanderTabToggle->SetOn(value == kCommanderTab);
  if (unitTabToggle) unitTabToggle->SetOn(value == kUnitTab);
  if (commanderTabPanel) commanderTabPanel->SetVisible(value == kCommanderTab);
  if (unitTabPanel) unitTabPanel->SetVisible(value == kUnitTab);
}

void UnitSelectWindow::OnCommanderTabClick(const UiEvent& /*event*/) {
  SetTab(kCommanderTab);
  // Rebuilt on each tap of the tab, so the rows follow the present list of available commanders
  // and those the war used.
  FillCommanderRows();
}

void UnitSelectWindow::OnUnitTabClick(const UiEvent& /*event*/) { SetTab(kUnitTab); }

void UnitSelectWindow::FillCommanderRows() {
  if (!commanderList) return;
  // The binders go before the list is cleared, as they are bound to its cells.
  commanderRows.clear();
  const std::vector<ProgressRecordManager::RecordPtr> records = ProgressRecordManager::Instance().GetAvailableRecords();
  commanderList->Clear();
  const std::vector<Element2D*> cells = commanderList->AddItems(static_cast<int32_t>(records.size()));
  const ClanModel& clan = ClanModel::Instance();
  for (size_t i = 0; i < cells.size() && i < records.size(); ++i) {
    // An empty record leaves its cell unbound, so commanderRows can be shorter than the list; the
    // entry's index counts list places, not binders.
    if (!records[i]) continue;
    auto row = std::make_unique<CommanderRowBinder>();
    row->Bind(cells[i]);
    row->Fill(CommanderEntry(*records[i], static_cast<int32_t>(i)));
    if (clan.IsWarUsedCommander(records[i]->commanderId)) {
      row->SetClickCallback([this](MatchFlowRowBinder& r) { OnUsedCommanderClick(r); });
    } else {
      row->SetClickCallback([this](MatchFlowRowBinder& r) { OnCommanderClick(r); });
    }
    // Rows built during a wait must be told of it, as they missed the change that started it.
    row->SetWaiting(waitCounter > 0);
    commanderRows.push_back(std::move(row));
  }
}

// Looks the record up in a freshly fetched list, so the row's index is checked against that list's
// size first. A busy commander is ignored, then a full base gets its message, and only then does a
// running wait swallow the tap: at 1/1 the message shows even while waiting.
void UnitSelectWindow::OnCommanderClick(MatchFlowRowBinder& row) {
  const std::vector<ProgressRecordManager::RecordPtr> records = ProgressRecordManager::Instance().GetAvailableRecords();
  const int32_t index = row.GetEntry().index;
  if (index < 0 || static_cast<size_t>(index) >= records.size() || !records[static_cast<size_t>(index)]) return;
  const ProgressRecordManager::RecordPtr& record = records[static_cast<size_t>(index)];
  if (!selectedParticipant || record->GetRemainingSeconds() > 0) return;
  if (commandersUsed >= commandersMax) {
    ShowNoSpaceMessage();
    return;
  }
  if (waitCounter > 0) return;
  ServerApi::SetWarLineupEntry(selectedParticipant->userId, 1, std::to_string(record->commanderId));
  BeginWait();
  // The reply names no commander, so OnReinforceResult takes the one to mark busy and show from
  // here.
  pendingCommander = record;
}

void UnitSelectWindow::OnUsedCommanderClick(MatchFlowRowBinder& /*row*/) {
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::Notice, kUsedCommanderTitleText, kUsedCommanderText);
}

void UnitSelectWindow::RefreshCommanderTimers() {
  for (const auto& row : commanderRows) row->RefreshTimer();
}

}  // namespace game
