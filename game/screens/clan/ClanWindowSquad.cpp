// The clan window's own squad panel: what the player's clan squad holds
// (one row per unit type, the army space against its capacity, the
// commander slot), and the share of a row to the clan chat.

#include <string>

#include "engine/runtime/Time.h"
#include "game/models/SquadSet.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

// Builds, fills and answers taps on the squad panel, with the own squad in SquadSet as the source
// for drawing and sending alike. BuildSquadPanel creates the widgets and binds them to the
// window's fields, so it has to run before FillSquadPanel has anything to draw into. A fill reads
// the squad afresh and tags the buttons with a row index or the commander slot's tag. A tap comes
// back through that tag, is looked up in the squad as it stands at that moment, and goes out
// through ClanModel.
const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

void ShowText(Label2D* label, std::string_view text) {
  if (label == nullptr) return;
  // Made visible here because an earlier fill with fewer unit types may have hidden the label.
  label->SetVisible(true);
  label->SetText(text);
}

// The row button and the slot button share one action, told apart by tag.
void WireRowAction(ClanWindow* w, Button2D* button, int32_t tag) {
  // The tag lives on the button itself: OnSquadRowClick reads index back from the event's sender
  // to learn what was tapped.
  button->index = tag;
  const UiEventHandler handler = UiEventHandler::Bind(w, &ClanWindow::OnSquadRowClick);
  BindClick(button, handler);
}

}  // namespace

void ClanWindow::BuildSquadPanel(PrefabBuilder& b, ClanWindow* w) {
  for (size_t i = 0; i < w->squadRows.size(); ++i) {
    SquadRow& row = w->squadRows[i];
    // Rows run downwards 60 apart: 150 for the first, 90 for the second, 30 for the third.
    const float y = 150.0f - 60.0f * static_cast<float>(i);
    b.Image("RowPortrait" + std::to_string(i + 1), {-460, y}, {50, 50}).Bind(row.portrait);
    b.Label("RowCount" + std::to_string(i + 1), {-380, y}, {80, 30}).Bind(row.count);
    b.Label("RowValue" + std::to_string(i + 1), {-300, y}, {80, 30}).Bind(row.value);
    b.Label("RowNote" + std::to_string(i + 1), {-200, y}, {120, 30}).Hidden().Bind(row.note);
    b.Button("RowShare" + std::to_string(i + 1), {-80, y}, {100, 44}).TextKey("clan_squad_share").Bind(row.button);
  }
  b.Element<Element2D>("RowState", {-300, -220}, {300, 20}).Hidden().Bind(w->squadRowState);
  b.Label("Space", {200, 150}, {200, 36}).Bind(w->squadSpaceLabel);
  b.Element<Element2D>("Occupied", {250, 0}, {300, 200}).Hidden().Bind(w->squadOccupiedGroup);
  b.Element<Element2D>("Empty", {250, 0}, {300, 200}).Bind(w->squadEmptyGroup);
  b.Label("SlotStatus", {250, -120}, {240, 30}).Bind(w->squadSlotStatus);
  b.Element<Element2D>("Slot", {250, 0}, {300, 200}).Bind(w->squadSlot);
  // The parts up to Out are built inside the slot, so they belong to it and not to the panel.
  b.Into(w->squadSlot.Get());
  b.Image("Image", {-80, 20}, {90, 90}).Hidden().Bind(w->squadSlotImage);
  b.Label("Name", {60, 40}, {160, 30}).Hidden().Bind(w->squadSlotName);
  b.Label("Level", {60, 0}, {160, 30}).Hidden().Bind(w->squadSlotLevel);
  b.Image("Marker", {-120, 60}, {30, 30}).Hidden().Bind(w->squadSlotMarker);
  b.Button("Share", {60, -50}, {120, 44}).TextKey("clan_squad_share").Hidden().Bind(w->squadSlotButton);
  b.Out();
}

void ClanWindow::FillSquadPanel() {
  Squad& squad = SquadSet::Instance().ownSquad;
  const std::vector<SquadUnitEntry> totals = squad.BuildUnitCounts();
  for (size_t i = 0; i < squadRows.size(); ++i) {
    SquadRow& row = squadRows[i];
    // Hidden before anything else, so a note from an earlier fill does not stay on a row that is
    // now unused or has a zero count.
    SetShown(row.note.Get(), false);
    // More rows than unit types: the remaining rows hide their parts. With two types, rows 0 and 1
    // are filled and row 2 onwards is blanked.
    if (i >= totals.size()) {
      for (Element2D* part : {static_cast<Element2D*>(row.count.Get()), static_cast<Element2D*>(row.portrait.Get()),
                              static_cast<Element2D*>(row.value.Get()), static_cast<Element2D*>(row.button.Get())}) {
        SetShown(part, false);
      }
      SetShown(squadRowState.Get(), false);
      continue;
    }
    const SquadUnitEntry& entry = totals[i];
    SetShown(squadRowState.Get(), true);
    ShowText(row.count.Get(), std::to_string(entry.count));
    if (Label2D* portrait = row.portrait.Get()) {
      portrait->SetVisible(true);
      portrait->SetTexture(entry.LoadPortrait());
    }
    ShowText(row.value.Get(), std::to_string(entry.GetLevel()));
    if (Button2D* button = row.button.Get()) {
      button->SetVisible(true);
      // The tag is the position in the list from BuildUnitCounts, which OnSquadRowClicked builds
      // again to find the entry.
      WireRowAction(this, button, static_cast<int32_t>(i));
    }
    // A type listed with a count of zero keeps its portrait, count and level but gets no note.
    if (entry.count != 0) {
      SetShown(row.value.Get(), true);
      ShowText(row.note.Get(), Text(kSlotLevelText) + std::to_string(entry.GetLevel()));
    }
  }
  // The capacity the server gives the own squad: it follows the base's squad
  // building, whose level row carries no column read here.
  if (Label2D* space = squadSpaceLabel.Get()) {
    space->SetText(std::to_string(Squad::GetOwnUnitSpaceUsed()) + std::string(kCountSeparator) +
                   std::to_string(squad.unitSpaceCapacity));
  }
  const std::vector<SquadCommander>& busy = squad.CollectBusyMembers();
  // No busy commander: the slot's parts are hidden one by one, since an earlier fill may have
  // shown them, and the fill ends here because no record exists to read.
  if (busy.empty()) {
    SetShown(squadOccupiedGroup.Get(), false);
    SetShown(squadEmptyGroup.Get(), true);
    if (Label2D* status = squadSlotStatus.Get()) status->SetText(kSlotFreeStatus);
    for (Element2D* part : {static_cast<Element2D*>(squadSlotImage.Get()), static_cast<Element2D*>(squadSlotButton.Get()),
                            static_cast<Element2D*>(squadSlotName.Get()), static_cast<Element2D*>(squadSlotLevel.Get()),
                            squadSlotMarker.Get()}) {
      SetShown(part, false);
    }
    return;
  }
  // The slot has room for one commander, so the first of the list is shown. A tap on the slot also
  // sends front(), which keeps the two in step.
  const SquadCommander& record = busy.front();
  SetShown(squadOccupiedGroup.Get(), true);
  SetShown(squadEmptyGroup.Get(), false);
  if (squadSlot) {
    if (Label2D* image = squadSlotImage.Get()) {
      image->SetVisible(true);
      image->SetTexture(record.LoadVariantImage());
    }
    ShowText(squadSlotName.Get(), record.GetName());
    ShowText(squadSlotLevel.Get(), SafeFormat::Format(Text(kLevelFormatText), record.level));
    SetShown(squadSlotMarker.Get(), true);
    if (Button2D* button = squadSlotButton.Get()) {
      button->SetVisible(true);
      WireRowAction(this, button, kCommanderSlotTag);
    }
  }
  if (Label2D* status = squadSlotStatus.Get()) status->SetText(kSlotTakenStatus);
}

void ClanWindow::OnSquadRowClick(const UiEvent& event) {
  if (const auto* button = event.GetSenderAs<Button2D>()) OnSquadRowClicked(button->index);
}

void ClanWindow::OnSquadRowClicked(int32_t row) {
  const float now = engine::Time::time();
  // A negative time means no tap has been taken yet. A tap refused here does not move
  // lastSquadTapTime, so quick tapping cannot push the wait further out.
  if (lastSquadTapTime >= 0.0f && now - lastSquadTapTime <= kDonationClickSeconds) return;
  // Set before the lookup, so a tap that finds nothing to send still starts the wait. Rows and the
  // commander slot share this one timer.
  lastSquadTapTime = now;
  Squad& squad = SquadSet::Instance().ownSquad;
  // Tested before the range check below, because the slot's tag is no row index.
  if (row == kCommanderSlotTag) {
    const std::vector<SquadCommander>& busy = squad.CollectBusyMembers();
    // The commander may have left the slot since the panel was drawn.
    if (busy.empty()) return;
    ClanModel::SendSquadItemAction(busy.front().serverKey, std::string(ProtocolKeys::kLobbyCommanderKind));
    return;
  }
  const std::vector<SquadUnitEntry> totals = squad.BuildUnitCounts();
  // The list may be shorter now than when the row was drawn; an index past its end sends nothing.
  if (row < 0 || static_cast<size_t>(row) >= totals.size()) return;
  ClanModel::SendSquadItemAction(totals[static_cast<size_t>(row)].itemKey, std::string(ProtocolKeys::kLobbyUnitKind));
}

}  // namespace game
