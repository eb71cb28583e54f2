// The entry board window's actions on the board: choosing the commanders
// for the chosen entry (a group) or the own entry (one commander) and
// confirming them, attacking an entry with its refusals and warnings,
// stepping through the entries of the detail view, the camera focus and
// the detail's close and info buttons.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/models/CommanderGrowthModel.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

std::string Text(int32_t textId) { return LocalizedStringTable::Instance().GetText(textId); }

// The slot count comes from the entry's level row and falls back to 0 when there is no row. With
// 0, ToggleGarrison accepts no commander and the free commander check in TryAttackEntry lets the
// attack through.
int32_t SlotCount(int32_t entryId) {
  const std::shared_ptr<const EntryLevelRow> row = PlayerStateModel::Instance().GetEntryRow(entryId);
  return row != nullptr ? row->column15 : 0;
}

// The first value of each defender's record is the commander id. The ids are copied in the entry's
// order, so a held back attack doesn't depend on the entry staying as it is.
std::vector<int32_t> DefenderIds(const BoardEntry& entry) {
  std::vector<int32_t> ids;
  for (const auto& defender : entry.commanders) ids.push_back(defender[0]);
  return ids;
}

bool Chosen(const std::vector<int32_t>& list, int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Locked commanders are never chosen.
bool Choosable(int32_t commanderId) {
  const auto record = ProgressRecordManager::Instance().FindRecord(commanderId);
  return record != nullptr && record->UpdateState() != ProgressRecord::kStateLocked;
}

// The values travel as data on the element that sent the event. An event without such a sender
// yields 0, which OnFocusEntry filters out because real entry ids start at 1.
int32_t IntData(const UiEvent& event, std::string_view key) {
  const auto* sender = event.GetSenderAs<EventDispatcher>();
  return sender != nullptr ? sender->GetData<int32_t>(key) : 0;
}

float FloatData(const UiEvent& event, std::string_view key) {
  const auto* sender = event.GetSenderAs<EventDispatcher>();
  return sender != nullptr ? sender->GetData<float>(key) : 0.0f;
}

}  // namespace

// Two ids in PlayerStateModel mark the choosing modes, commitEntryId for a group and singleEntryId
// for one commander. While either is above 0, OnCloseDetail keeps the detail open.
bool EntryBoardWindow::IsChoosing() {
  const PlayerStateModel& board = PlayerStateModel::Instance();
  return board.commitEntryId > 0 || board.singleEntryId > 0;
}

// Returns true when the choice changed. The list holds at most one id here: with 7 chosen, a tap
// on 9 returns false and leaves 7, while a second tap on 7 empties the list.
bool EntryBoardWindow::ToggleLeader(int32_t commanderId) {
  if (PlayerStateModel::Instance().singleEntryId <= 0 || !Choosable(commanderId)) return false;
  if (Chosen(chosenCommanders, commanderId)) {
    std::erase(chosenCommanders, commanderId);
  } else {
    if (!chosenCommanders.empty()) return false;
    chosenCommanders.push_back(commanderId);
  }
  // An emptied choice passes 0, which ShowCommanderPanel takes as a request for the placeholder.
  ShowCommanderPanel(chosenCommanders.empty() ? 0 : chosenCommanders.front());
  return true;
}

bool EntryBoardWindow::ToggleGarrison(int32_t commanderId) {
  const int32_t entryId = PlayerStateModel::Instance().commitEntryId;
  if (entryId <= 0 || !Choosable(commanderId)) return false;
  // Removal is tested before the capacity, so a commander can still be taken out of a full list.
  if (Chosen(chosenCommanders, commanderId)) {
    std::erase(chosenCommanders, commanderId);
  } else {
    // With 3 slots and 3 ids chosen, a fourth commander is refused and the list stays as it was.
    // Accepted ids are appended, so the slots follow the order of choosing.
    if (static_cast<int32_t>(chosenCommanders.size()) >= SlotCount(entryId)) return false;
    chosenCommanders.push_back(commanderId);
  }
  ShowSlotCommanders(chosenCommanders, entryId);
  return true;
}

void EntryBoardWindow::OnLeaderCommanderRow(const UiEvent& event) { ToggleLeader(IntData(event, kCommanderIdKey)); }

void EntryBoardWindow::OnGarrisonCommanderRow(const UiEvent& event) {
  ToggleGarrison(IntData(event, kCommanderIdKey));
}

void EntryBoardWindow::OnConfirmLeader(const UiEvent&) {
  const int32_t entryId = PlayerStateModel::Instance().singleEntryId;
  if (entryId <= 0) return;
  // The group choice fills the same list, so the test asks for exactly one id and not just for a
  // list that isn't empty.
  if (chosenCommanders.size() != 1) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::Notice, kEnterTitle, kNoLeaderText);
    return;
  }
  PopupManager::Instance().ShowWaitIndicator();
  ServerApi::CommitSingleCommander(entryId, chosenCommanders.front());
}

void EntryBoardWindow::OnConfirmGarrison(const UiEvent&) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  const int32_t entryId = board.commitEntryId;
  if (entryId <= 0) return;
  // The group must fill the entry completely: 2 commanders for 3 slots are refused. The separate
  // test for an empty list matters when SlotCount gives 0, because 0 chosen would then count as a
  // match.
  if (chosenCommanders.empty() || static_cast<int32_t>(chosenCommanders.size()) != SlotCount(entryId)) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::Notice, kEnterTitle, kGarrisonSizeText);
    return;
  }
  // The sent ids are also kept in PlayerStateModel, and they are stored before the request goes
  // out so that they are in place when the reply arrives.
  board.pendingIds = chosenCommanders;
  PopupManager::Instance().ShowWaitIndicator();
  ServerApi::CommitEntryCommanders(chosenCommanders);
}

void EntryBoardWindow::ShowCommanderPanel(int32_t commanderId) {
  const auto record = commanderId >= 1 ? ProgressRecordManager::Instance().FindRecord(commanderId) : nullptr;
  // An id without a record leaves the panel as it stands. Past this line a null record can only
  // mean that no commander is picked, and the placeholder branch below relies on that.
  if (commanderId >= 1 && record == nullptr) return;
  // The picked commander's panel: no offer, no frame; the placeholder only
  // while none is picked.
  const auto show = [](const auto& element, bool shown) {
    if (element) element->SetVisible(shown);
  };
  if (commanderPanel) commanderPanel->SetActive(true);
  if (commanderPanelAlt) commanderPanelAlt->SetActive(false);
  if (commanderEmptyIcon) commanderEmptyIcon->SetActive(false);
  show(commanderFrame, false);
  show(commanderRankFrame, false);
  show(commanderExtra, false);
  show(commanderPlaceholder, record == nullptr);
  if (record == nullptr) {
    if (growthLabelA) growthLabelA->SetText(std::string(kPlaceholderText));
    if (growthLabelB) growthLabelB->SetText(std::string(kPlaceholderText));
    ShowPanelCommander(std::nullopt);
    return;
  }
  ShowPanelCommander(SlotCommander{commanderId, record->variant, record->GetCounterB()});
  // The bonus sums are in hundredths of a percent, so 1250 is shown as 12.5. ShowSlotCommanders
  // divides the same way for the whole group.
  const GrowthBonus bonus = CommanderGrowthModel::Instance().LoadAndSumBonuses(
      {{commanderId, record->GetCounterA(), record->GetCounterB()}});
  if (growthLabelA) growthLabelA->SetText(SafeFormat::Format(Text(kPercentText), bonus.first / 100.0f));
  if (growthLabelB) growthLabelB->SetText(SafeFormat::Format(Text(kPercentText), bonus.second / 100.0f));
}

void EntryBoardWindow::ShowSlotCommanders(const std::vector<int32_t>& commanderIds, int32_t entryId) {
  std::vector<GrowthEntry> entries;
  std::vector<SlotCommander> slots;
  for (int32_t id : commanderIds) {
    // An id without a record is left out of both lists, so the bonus sum and the slots describe
    // the same commanders.
    if (const auto record = ProgressRecordManager::Instance().FindRecord(id)) {
      entries.push_back({id, record->GetCounterA(), record->GetCounterB()});
      slots.push_back({id, record->variant, record->GetCounterB()});
    }
  }
  FillSlots(slots, SlotCount(entryId), false);
  const GrowthBonus total = CommanderGrowthModel::Instance().LoadAndSumBonuses(entries);
  if (bonusLabelA) bonusLabelA->SetText(SafeFormat::Format(Text(kPercentText), total.first / 100.0f));
  if (bonusLabelB) bonusLabelB->SetText(SafeFormat::Format(Text(kPercentText), total.second / 100.0f));
}

void EntryBoardWindow::OnAttackEntry(const UiEvent& event) {
  TryAttackEntry(IntData(event, kEntryIdKey), FloatData(event, kAmountAKey), FloatData(event, kAmountBKey));
}

// The refusals run in a fixed order and the first that applies ends the call, so the player sees
// one message at a time. True means that the request went out at once. False also covers a warning
// box whose confirmation can still send the attack.
bool EntryBoardWindow::TryAttackEntry(int32_t entryId, float amountA, float amountB) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  const BoardEntry* entry = board.FindEntry(entryId);
  if (entry == nullptr) return false;
  PopupManager& popups = PopupManager::Instance();
  const float now = engine::Time::realtimeSinceStartup();
  const bool held = entry->ownerSlot >= 0;
  const auto refuseTimer = [&](float left) {
    const std::string text = SafeFormat::Format(Text(kCooldownText), DurationFormatter::Format(static_cast<int32_t>(left)));
    popups.ShowMessageBox(MessageBoxStyle::OneButton, Text(kEnterTitle), text);
  };
  // The stored seconds are what was left when the timer was received, so the time since then is
  // taken off. With 300 seconds received at 1000 and a clock of 1120, 180 are left.
  const float cooldown = entry->elapsedSeconds - (now - entry->timerReceivedAt);
  // The timer blocks held entries only. An entry with a negative ownerSlot goes on to the next
  // checks even while time is left.
  if (held && cooldown > 0.0f) {
    refuseTimer(cooldown);
    return false;
  }
  // The group bonus has a countdown of its own, worked out from its own stamp. It can refuse a
  // held entry whose first timer has already run out.
  if (const BoardGroupBonus* item = board.FindOwnerGroupBonus(entryId)) {
    const float left = static_cast<float>(item->remainingSeconds) - (now - item->remainingStamp);
    if (held && left > 0.0f) {
      refuseTimer(left);
      return false;
    }
  }
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  const int32_t slots = SlotCount(entryId);
  const int32_t free = roster.CountFreeUnlocked();
  // There must be a free unlocked commander for every slot: 3 slots with 2 free commanders are
  // refused, and both numbers appear in the message.
  if (free < slots) {
    popups.ShowMessageBox(MessageBoxStyle::OneButton, Text(kFewCommandersTitle),
                          SafeFormat::Format2(Text(kFewCommandersText), slots, free));
    return false;
  }
  if (entry->alert) {
    popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kEnterAlertTitle, kEnterAlertText);
    return false;
  }
  // The box's handler receives nothing but an event, so the whole attack is parked in
  // pendingBattle until OnConfirmAttackWarning sends it. Declining leaves it there unsent, and the
  // next warning overwrites it.
  const auto holdBack = [&](int32_t textId) {
    pendingBattle = {entryId, amountA, amountB, DefenderIds(*entry)};
    popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kArmyWarningTitle, textId,
                              UiEventHandler::Bind(this, &EntryBoardWindow::OnConfirmAttackWarning));
  };
  // The missing army is tested before the costs, so a player with neither an army nor an
  // affordable commander gets the army warning alone.
  if (UnitStatsModel::Instance().GetArmySize() <= 0) {
    holdBack(kNoArmyText);
    return false;
  }
  const int32_t wallet = MainSceneController::GetWallet().GetResource2();
  for (const auto& record : roster.GetFreeCommanders()) {
    // One available commander within the wallet is enough. A cost equal to the wallet passes: with
    // 50 in the wallet, a cost of 50 is accepted and 51 is skipped.
    if (record->UpdateState() != ProgressRecord::kStateAvailable || record->GetDeployCost() > wallet) continue;
    SendAttack({entryId, amountA, amountB, DefenderIds(*entry)});
    return true;
  }
  // Reached when no free commander is both available and affordable, which includes an empty list.
  holdBack(kUnaffordableText);
  return false;
}

// The request carries just the entry id. The amounts and the defenders stay behind in
// PlayerStateModel, so they must be written before the request; its reply step in GiveReplySteps
// starts the battle.
void EntryBoardWindow::SendAttack(const PendingBattle& battle) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  board.currentEntryId = battle.entryId;
  board.growthSum = battle.amountA;
  board.growthTotal = battle.amountB;
  board.moreIds = battle.defenders;
  PopupManager::Instance().ShowWaitIndicator();
  ServerApi::RequestEntryGrowth(battle.entryId);
}

void EntryBoardWindow::OnConfirmAttackWarning(const UiEvent&) { SendAttack(pendingBattle); }

// The ids are taken to run from 1 to the number of entries without gaps, and stepping wraps at
// both ends. With 12 entries, a step back from 1 gives 12 and a step forward from 12 gives 1. Only
// the sign of step counts.
int32_t EntryBoardWindow::NeighbourEntry(int32_t entryId, int32_t step) {
  const int32_t size = static_cast<int32_t>(PlayerStateModel::Instance().entries.size());
  if (size < 1) return entryId;
  if (step < 0) return entryId < 2 ? size : entryId - 1;
  return entryId + 1 > size ? 1 : entryId + 1;
}

void EntryBoardWindow::StepEntry(int32_t step) {
  if (shownEntryId < 1) return;
  const int32_t next = NeighbourEntry(shownEntryId, step);
  SelectEntry(next);
  // shownEntryId is set before FillEntryDetail, which gets no id here. RefreshBoard keeps the same
  // order.
  shownEntryId = next;
  FillEntryDetail();
  FocusEntry(next);
}

void EntryBoardWindow::OnPreviousEntry(const UiEvent&) { StepEntry(-1); }

void EntryBoardWindow::OnNextEntry(const UiEvent&) { StepEntry(1); }

void EntryBoardWindow::OnFocusEntry(const UiEvent& event) {
  const int32_t id = IntData(event, kEntryIdKey);
  if (id >= 1) FocusEntry(id);
}

void EntryBoardWindow::OnCloseDetail(const UiEvent&) {
  if (IsChoosing()) return;
  shownEntryId = -1;
  // Clearing detailEntryId as well keeps the next RefreshBoard from filling the closed detail
  // again, since it does so for ids above 0.
  detailEntryId = -1;
  if (detailRoot) detailRoot->SetActive(false);
}

void EntryBoardWindow::OnToggleInfo(const UiEvent&) {
  if (infoPanel) infoPanel->SetActive(!infoPanel->activeSelf());
}

void EntryBoardWindow::ShowAttackRefused() {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kAttackRefusedText));
}

}  // namespace game
