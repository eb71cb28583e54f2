// The reinforcement window's unit sends: a tap sends one unit of a type, a
// long press one every 0.8 s of game time until it ends, the space runs out
// or the type is used up; the 320009 reply books the unit into the viewed
// war base or shows why not.

#include <string>

#include "engine/runtime/Time.h"
#include "game/api/ServerApiBoard.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitCountEntry.h"
#include "game/platform/AchievementService.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/screens/clanwar/UnitSelectWindow.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// The achievement event of a unit sent into a war base.
constexpr int32_t kReinforcementEvent = 31;

// Gives null for a cell that is no ListItem2D, an index past its parts or an empty part, so
// callers test the result instead of the cell's layout.
template <class T>
T* Part(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

}  // namespace

void UnitSelectWindow::ShowNoSpaceMessage() {
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, texts.GetText(kNoSpaceTitleText),
                                          texts.GetText(kNoSpaceText));
}

void UnitSelectWindow::ShowRefusedMessage() {
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, kRefusedTitleText, kRefusedText);
}

// Row i shows unit type i + 1 through its row binder; the row of a type the
// player does not own stays hidden.
void UnitSelectWindow::FillOwnUnits() {
  // Toggles and rows are dropped even when there is no list, so none stays behind from an earlier
  // filling.
  unitToggles.clear();
  ownUnitRows.clear();
  if (!ownUnitList) return;
  ownUnitList->Clear();
  const UnitStatsModel& units = UnitStatsModel::Instance();
  const std::vector<Element2D*> cells = ownUnitList->AddItems(kOwnUnitTypes);
  for (size_t i = 0; i < cells.size(); ++i) {
    const int32_t type = static_cast<int32_t>(i) + 1;
    const UnitCountEntry* owned = units.FindEntry(TroopTypeOf(type));
    auto& row = ownUnitRows.emplace_back(std::make_unique<UnitCountRowBinder>());
    row->Bind(cells[i]);
    // The binder is already in ownUnitRows, so the place still counts for an unowned type:
    // ownUnitRows[2] is type 3 whether or not types 1 and 2 are owned.
    if (owned == nullptr || owned->count <= 0) {
      row->FillItem(nullptr);
      continue;
    }
    const UnitCountEntry& entry = *owned;
    RowEntry item;
    item.id = type;
    item.name = entry.GetDisplayName();
    item.count = entry.count;
    item.index = static_cast<int32_t>(i);
    item.picture = entry.LoadPortrait();
    row->FillItem(&item);
    // Only the look follows the wait; OnUnitClick itself drops the taps made during one.
    row->SetButtonLook(waitCounter <= 0);
    if (auto* toggle = Part<Toggle2D>(cells[i], 2)) {
      // The handlers get just the toggle from their event and read the unit type back from this
      // index.
      toggle->index = TroopIndex(entry.unitId);
      unitToggles.insert_or_assign(entry.unitId, engine::Ref<Toggle2D>(toggle));
      BindClick(toggle, this, &UnitSelectWindow::OnUnitClick);
      BindEvent(toggle, UiEventKind::LongPress, this, &UnitSelectWindow::OnUnitLongPress);
      BindEvent(toggle, UiEventKind::LongPressEnd, this, &UnitSelectWindow::OnUnitLongPressEnd);
    }
    for (size_t hidden : {3, 4}) {
      if (auto* part = Part<Element2D>(cells[i], hidden)) part->SetVisible(false);
    }
  }
}

// Updates the counts in the existing cells, so toggles and their bindings stay as they are, unlike
// in FillOwnUnits.
void UnitSelectWindow::RefreshOwnUnitCounts() {
  if (!ownUnitList) return;
  const UnitStatsModel& units = UnitStatsModel::Instance();
  for (const engine::Ref<Element2D>& cell : ownUnitList->GetItemList()) {
    auto* toggle = Part<Toggle2D>(cell.Get(), 2);
    if (toggle == nullptr) continue;
    const UnitCountEntry* entry = units.FindEntry(TroopTypeOf(toggle->index));
    const int32_t count = entry != nullptr ? entry->count : 0;
    if (auto* label = Part<Label2D>(cell.Get(), 1)) label->SetText(std::to_string(count));
    if (count == 0) {
      toggle->SetOn(false);
      toggle->Disable();
      if (auto* picture = Part<Label2D>(cell.Get(), 0)) picture->Disable();
    }
  }
}

namespace {

// The checks of a unit send: room for one more of the type.
bool HasRoom(const UnitSelectWindow& w, const UnitCountEntry& entry) {
  // With 18 of 20 used, 2 are free: a unit taking 2 fits, one taking 5 does not. The test for at
  // least 1 keeps a full base closed whatever the unit's space.
  const int32_t free = w.unitsMax - w.unitsUsed;
  return free >= 1 && free >= entry.GetSpace();
}

}  // namespace

void UnitSelectWindow::OnUnitClick(const UiEvent& event) {
  auto* toggle = event.GetSenderAs<Toggle2D>();
  if (toggle == nullptr) return;
  const float now = engine::Time::time();
  // A gap of exactly 0.8 s is still too short. The start value of -10 lets a first tap through
  // even at game time 0.
  if (now - lastTapTime <= kSendInterval) return;
  lastTapTime = now;
  // A tap during a hold only ends the hold; it sends nothing itself.
  if (heldUnit >= 0) {
    heldUnit = -1;
    holdStopped = true;
    toggle->SetOn(false);
    return;
  }
  if (now - lastSendTime <= kSendInterval) return;
  lastSendTime = now;
  const UnitCountEntry* entry = UnitStatsModel::Instance().FindEntry(TroopTypeOf(toggle->index));
  if (entry == nullptr || !selectedParticipant) return;
  // A used-up type and a full base share one message, and both are tested before the wait.
  if (entry->count <= 0 || !HasRoom(*this, *entry)) {
    ShowNoSpaceMessage();
    return;
  }
  if (waitCounter > 0) return;
  lastSendTime = now;
  ServerApi::SetWarLineupEntry(selectedParticipant->userId, 0, std::to_string(TroopIndex(entry->unitId)));
  // Kept for OnReinforceResult, since the reply does not name the unit type. No wait begins here,
  // unlike for a commander, so a hold can send again while a reply is still on its way.
  pendingUnit = TroopIndex(entry->unitId);
}

// Only notes the type; Update does the sending, so the first unit leaves on a later frame, once
// the interval since the last tap has passed.
void UnitSelectWindow::OnUnitLongPress(const UiEvent& event) {
  auto* toggle = event.GetSenderAs<Toggle2D>();
  if (toggle == nullptr) return;
  heldUnit = toggle->index;
  holdStopped = false;
}

void UnitSelectWindow::OnUnitLongPressEnd(const UiEvent& event) {
  // A hold that a tap or the last unit has already ended leaves nothing to do at the release.
  if (heldUnit < 0) return;
  holdStopped = true;
  heldUnit = -1;
  if (auto* toggle = event.GetSenderAs<Toggle2D>()) toggle->SetOn(false);
}

void UnitSelectWindow::Update() {
  // Comes before the hold's early returns, so the timers run without a hold too.
  if (commanderTabToggle && commanderTabToggle->IsOn()) RefreshCommanderTimers();
  if (heldUnit < 0 || holdStopped) return;
  const float now = engine::Time::time();
  // With frames of 0.25 s after a tap at 10.0, the frame at 10.75 is too early and the one at 11.0
  // sends; the next send is at 12.0.
  if (now - lastTapTime <= kSendInterval) return;
  // Set before the attempt, so one that is turned down also uses up its interval; otherwise the
  // no-space message would come again on every frame. Taps share this time and are held off by a
  // held send as well.
  lastTapTime = now;
  SendHeldUnit();
}

void UnitSelectWindow::SendHeldUnit() {
  const UnitCountEntry* entry = UnitStatsModel::Instance().FindEntry(TroopTypeOf(heldUnit));
  if (entry == nullptr || !selectedParticipant) return;
  // Tested before the room, so a hold that used up its type ends without a message even when the
  // base is full too.
  if (entry->count == 0) {
    holdStopped = true;
    heldUnit = -1;
    return;
  }
  if (!HasRoom(*this, *entry)) {
    ShowNoSpaceMessage();
    return;
  }
  if (waitCounter > 0) return;
  ServerApi::SetWarLineupEntry(selectedParticipant->userId, 0, std::to_string(TroopIndex(entry->unitId)));
  pendingUnit = TroopIndex(entry->unitId);
}

// Applies the reply's capacities and then books the send by its kind. A result outside the four
// known ones changes nothing, so the capacities shown before stay.
void UnitSelectWindow::OnReinforceResult(int32_t a, int32_t b, int32_t c, int32_t d, int32_t result, int32_t busyUntil,
                                         const std::string& donationId, bool commanderSend) {
  switch (result) {
    case kSendTaken:
      SetCapacity(a, b, c, d);
      // A unit send booked into its group.
      if (pendingUnit >= 0 && !commanderSend) {
        // The reply carries no level, so the player's present level of the type picks the group:
        // type 3 at level 1 goes to "3_1".
        const int32_t level = UnitLevelIndex::Instance().GetLevel(TroopTypeOf(pendingUnit));
        const std::string key = MakeGroupKey(pendingUnit, level);
        if (!unitGroups.contains(key)) unitGroups.insert_or_assign(key, engine::OrderedMap<std::string, ReinforcementItem>());
        engine::OrderedMap<std::string, ReinforcementItem>& group = unitGroups.at(key);
        // A new item starts at count 0 and is raised below, so its first unit makes 1; a second
        // reply with the same donation id makes it 2 instead of adding an item.
        if (!group.contains(donationId)) {
          ReinforcementItem item;
          item.unitType = pendingUnit;
          item.level = level;
          item.donationId = donationId;
          group.insert_or_assign(donationId, item);
        }
        ++group.at(donationId).count;
        // The reply brings no army count, so the unit is taken off here, and only for a taken
        // send; the other results cost the player nothing.
        UnitStatsModel::Instance().RemoveOne(TroopTypeOf(pendingUnit));
        FillUnitGroupRows(BuildUnitGroups());
        AchievementService::Instance().ReportEvent(kReinforcementEvent, 0, 1);
      }
      // A commander send: the commander shows as donated and busy.
      if (pendingCommander && commanderSend) {
        ProgressRecordManager::Instance().StartBusy(pendingCommander->commanderId, busyUntil);
        ShowDonatedCommander({CommanderEntry(*pendingCommander, 0)});
        // Must follow StartBusy, so that the rebuilt rows already show the commander's busy time.
        FillCommanderRows();
      }
      if (!ownMode) {
        for (const auto& row : memberRows) row->FillParticipant(row->GetParticipant());
      }
      break;
    case kUnitsFull:
      // The used units are set to the maximum, not to the reply's figure: a reply of 7 of 20 shows
      // 20/20. HasRoom then turns down further sends without asking the server.
      SetCapacity(b, b, c, d);
      ShowNoSpaceMessage();
      break;
    case kCommandersFull:
      // The same for commanders: 0 of 1 becomes 1/1, and OnCommanderClick stops at its capacity
      // test from then on.
      SetCapacity(a, b, d, d);
      ShowNoSpaceMessage();
      break;
    case kSendRefused:
      SetCapacity(a, b, c, d);
      ShowRefusedMessage();
      break;
    default:
      break;
  }
}

}  // namespace game
