// The lists of the unit detail window: the commander list (its rows, the
// selection, how one row is drawn and kept current) and the rank list.

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/models/Squad.h"
#include "game/models/SquadSet.h"
#include "game/core/DurationFormatter.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/CommanderRow.h"
#include "game/flow/TutorialManager.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/BootstrapService.h"
#include "game/models/FeaturedCommanderOffer.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/screens/commanders/UnitDetailWindowParts.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

using namespace unit_detail;


// Builds and updates the rows of the commander and rank lists and turns a clicked row into the
// window's selection. ListRecords follows the row order, so a row's index is also its record's
// index, and the one row past its end is the teaser. FillCommanderList sets up the player's own
// rows, and InsertSquadRows then puts busy squad members in front of them. Binding draws a cell in
// full and wires its skip button, while refreshing rewrites just the parts that change over time.
// Both rely on the Draw helpers above the window's methods, and both also write to the status area
// when the row's record matches SelectedRecord.
struct Colour {
  float r, g, b, a;
};
constexpr Colour kPlainName{1.0f, 1.0f, 1.0f, 1.0f};

// Accepts a missing label, so a caller can pass the result of Part straight in.
void Paint(Label2D* label, const Colour& c) {
  if (label != nullptr) label->SetColor(c.r, c.g, c.b, c.a);
}

constexpr int32_t kLevelText = 1302;
constexpr int32_t kTeaserText = 4491;
constexpr std::string_view kTeaserIcon = "Icons/commander_teaser";
constexpr int32_t kMainBuildingValue = 1;

// The parts of a commander cell, by position.
enum CellPart : size_t {
  kName = 0,
  kLevel = 1,
  kPortrait = 2,
  kUnlock = 3,
  kSpareA = 4,
  kSpareB = 5,
  kSpareC = 6,
  kUpgradeGroup = 7,
  kSkipButton = 8,
  // Holds the price of skipping the rest of the upgrade, worked out anew from the seconds left at
  // each draw.
  kSkipCost = 9,
  kUpgradeTime = 10,
  kGradeReady = 11,
  kGradeCostPart = 12,
  kGradeCost = 13,
  kGrade2Mark = 14,
  kTeaserA = 15,
  kGrade3Mark = 16,
  kTeaserB = 17,
  kSquadMarkA = 19,
  // Shows the member's text2, and is visible for squad members alone.
  kHolder = 20,
  kSquadMarkB = 21,
  kSpareD = 22,
  kBusyMark = 23,
  kBusyTime = 24,
  kLockMarkA = 25,
  kUnlockedFrame = 26,
  kLockMarkB = 27,
  kTeaserC = 28,
  kSpareE = 31,
  kOfferMarker = 32,
  // One past the highest part index. BindTeaserCell hides every position below it, including 18,
  // 29 and 30, which have no name here, so a part added at the end must raise this number.
  kCellPartCount = 33,
};

// Writes the text whatever the state is; DrawLockParts decides whether the part can be seen.
void DrawLevel(Element2D* cell, const ProgressRecord& record) {
  SetPartText(cell, kLevel, Text(kLevelText) + std::to_string(record.level));
}

// How dark a chosen portrait's picture draws.
constexpr float kChosenShade = 0.6f;

// The portrait's normal look for a record that can be used now.
void DrawPortrait(Element2D* cell, ProgressRecord& record, int32_t state) {
  Button2D* portrait = Part<Button2D>(cell, kPortrait);
  if (portrait == nullptr) return;
  // Without a portrait in the content the commanders' mark stands in the
  // face, and darker in its chosen look.
  IconSheet::ShowOr(portrait, record.LoadPortrait(), Icon::Commanders);
  // This has to follow ShowOr, so that the pressed look is copied from the picture just chosen and
  // not from the one before it.
  if (portrait->imageQuad && portrait->pressedImage) {
    portrait->pressedImage->CopyFrom(*portrait->imageQuad);
    portrait->pressedImage->SetColor(kChosenShade, kChosenShade, kChosenShade, 1.0f);
  }
  // Three things must hold: the record is not locked, no upgrade time is left, and it is not busy
  // unless it is a squad member. An available record with 30 seconds of upgrade left draws
  // disabled, while a busy squad member with none left draws normally.
  const bool usable = state != ProgressRecord::kStateLocked && record.GetRemainingSeconds() < 1 &&
                      (state != ProgressRecord::kStateBusy || record.IsSquadMember());
  portrait->SetDisabledLook(!usable);
}

// The lock marks and the unlocked frame with its level exclude each other. Each call sets all four
// parts, so a cell drawn as locked earlier changes over completely.
void DrawLockParts(Element2D* cell, int32_t state) {
  const bool locked = state == ProgressRecord::kStateLocked;
  ShowPart(cell, kLockMarkA, locked);
  ShowPart(cell, kLockMarkB, locked);
  ShowPart(cell, kUnlockedFrame, !locked);
  ShowPart(cell, kLevel, !locked);
}

// The full flag is true when a cell is bound and false when it is refreshed. A full draw also
// looks at the busy time and sets up the cost button; a refresh updates the looks and the points
// alone.
void DrawGrade(Element2D* cell, ProgressRecord& record, int32_t state, bool full) {
  const bool ready = !record.IsSquadMember() && (!full || record.GetBusyRemainingSeconds() < 1) && record.CanRankUp() &&
                     state == ProgressRecord::kStateAvailable;
  ShowPart(cell, kGradeReady, ready);
  const int32_t mainLevel = PlayerProfile::Instance().GetValue(kMainBuildingValue);
  // Dimming needs both conditions. With a main building at 5 and a next rank asking for 8, the
  // part is dimmed only while HasRankUpPoints is false; at building level 8 it is never dimmed.
  const bool dimmed = mainLevel < record.GetNextRankBuildingLevel() && !record.HasRankUpPoints();
  if (Button2D* part = Part<Button2D>(cell, kGradeCostPart)) {
    part->SetDisabledLook(dimmed);
    if (full) {
      part->SetData("commander", record.commanderId);
      part->SetSelectable(false);
    }
  }
  if (Label2D* label = Part<Label2D>(cell, kGradeCost)) {
    label->SetStyleFlag(dimmed);
    label->SetText(std::to_string(record.GetRankUpPoints()));
  }
  // The marks add up: rank 1 shows neither, rank 2 the first, and rank 3 or more both.
  ShowPart(cell, kGrade2Mark, record.rank >= 2);
  ShowPart(cell, kGrade3Mark, record.rank >= 3);
}

void DrawBusy(Element2D* cell, ProgressRecord& record, int32_t state) {
  const std::string busyText = DurationFormatter::Format(record.GetBusyRemainingSeconds());
  // The record's real type decides here, not its state, so a squad member shows its holder and
  // busy time even before the state is looked at. Both branches set the same six parts, which
  // keeps a redrawn cell from holding on to marks of its previous look.
  if (const auto* member = dynamic_cast<const SquadCommander*>(&record)) {
    ShowPart(cell, kSquadMarkA, true);
    ShowPart(cell, kSquadMarkB, true);
    ShowPart(cell, kHolder, true);
    SetPartText(cell, kHolder, member->text2);
    ShowPart(cell, kSpareD, false);
    ShowPart(cell, kBusyMark, false);
    ShowPart(cell, kBusyTime, true);
    SetPartText(cell, kBusyTime, busyText);
    return;
  }
  ShowPart(cell, kSquadMarkA, false);
  ShowPart(cell, kHolder, false);
  ShowPart(cell, kSquadMarkB, false);
  ShowPart(cell, kSpareD, false);
  const bool busy = state == ProgressRecord::kStateBusy;
  ShowPart(cell, kBusyMark, busy);
  ShowPart(cell, kBusyTime, busy);
  // The time is written only while its part is visible; an idle record leaves the old text behind
  // in the hidden part.
  if (busy) SetPartText(cell, kBusyTime, busyText);
}

// The offer marker: shown and playing for a variant on offer the record
// does not own yet.
void DrawOfferMarker(Element2D* cell, const ProgressRecord& record, int32_t state) {
  engine::GameObject* marker = PartObject(cell, kOfferMarker);
  if (marker == nullptr) return;
  // The marker starts switched off, so each early return below leaves it hidden.
  marker->SetActive(false);
  if (state == ProgressRecord::kStateLocked && record.IsSquadMember()) return;
  const auto variants = GameDataRegistry::Instance().GetCommanderVariants(record.commanderId);
  if (!variants) return;
  const ProgressRecordManager& roster = ProgressRecordManager::Instance();
  for (const auto& [variantId, row] : *variants) {
    (void)row;
    // A variant counts as on offer when the roster's variantValues has an entry for it.
    if (!roster.variantValues.contains(variantId)) continue;
    if (std::find(record.ownedVariants.begin(), record.ownedVariants.end(), variantId) != record.ownedVariants.end()) {
      continue;
    }
    if (!record.IsSquadMember()) {
      marker->SetActive(true);
      if (auto* animation = marker->GetComponent<TimescaleIndependentAnimation>()) animation->PlayDefault();
    }
    // The first offered variant that is not owned settles the matter, so the rest are not
    // searched. A squad member gets this far too but keeps the marker off.
    return;
  }
}

// The same marker for a locked commander of the store whose unlock is on
// offer; the featured offer's commander keeps its own while that is open.
void DrawCommanderOffer(Element2D* cell, const ProgressRecord& record, int32_t state) {
  engine::GameObject* marker = PartObject(cell, kOfferMarker);
  // Leaving here does not touch the marker, so it stays as DrawOfferMarker set it. That is why
  // DrawOfferMarker, which begins by switching the marker off, has to run first.
  if (marker == nullptr || FeaturedCommanderOffer::Features(record.commanderId)) return;
  if (state != ProgressRecord::kStateLocked || record.GetUnlockKind() != CommanderUnlockKind::Offered ||
      !ProgressRecordManager::Instance().unlockDiscounts.contains(record.commanderId)) {
    return;
  }
  marker->SetActive(!record.IsSquadMember());
  if (auto* animation = marker->GetComponent<TimescaleIndependentAnimation>(); animation && !record.IsSquadMember()) {
    animation->PlayDefault();
  }
}

// Returns the seconds of upgrade time left when the group shows.
int32_t DrawUpgradeParts(Element2D* cell, const ProgressRecord& record) {
  // A squad member counts as having no upgrade: its group is hidden and 0 is returned even when
  // its record has seconds left, so callers do not wire a skip button for it.
  const int32_t seconds = record.GetRemainingSeconds();
  ShowPart(cell, kSpareE, false);
  if (seconds >= 1 && !record.IsSquadMember()) {
    ShowPart(cell, kUpgradeGroup, true);
    ShowPart(cell, kUpgradeTime, true);
    SetPartText(cell, kUpgradeTime, DurationFormatter::Format(seconds));
    SetPartText(cell, kSkipCost, std::to_string(BootstrapService::Instance().GetTimeSkipCost(seconds)));
    return seconds;
  }
  ShowPart(cell, kUpgradeGroup, false);
  ShowPart(cell, kUpgradeTime, false);
  return 0;
}

}  // namespace

void UnitDetailWindow::FillRankList() {
  ListView2D* list = rankList.Get();
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // Checked before the list is cleared, so missing constants leave the existing rows in place. A
  // highest rank of 0 or less, by contrast, ends with an empty list.
  if (list == nullptr || constants == nullptr) return;
  list->Clear();
  const int32_t highestRank = constants->HighestRank;
  if (highestRank <= 0) return;
  const std::vector<Element2D*> cells = list->AddItems(highestRank);
  for (size_t i = 0; i < cells.size(); ++i) {
    Element2D* cell = cells[i];
    if (cell == nullptr) continue;
    // Ranks count from 1 and rows from 0, so the first row is rank 1 and the last one equals
    // HighestRank.
    const int32_t rank = static_cast<int32_t>(i) + 1;
    cell->SetData("rank", rank);
    if (Label2D* icon = Part<Label2D>(cell, 0)) icon->SetTexture(ResourceLoader::Instance().LoadNumberedIcon(rank));
    if (Label2D* name = Part<Label2D>(cell, 1)) name->SetText(SafeFormat::Format(Text(kRankCellText), rank));
    if (Label2D* level = Part<Label2D>(cell, 2)) level->SetText(Text(kRankCellLevelText) + std::string(kRankCellSeparator));
    if (Element2D* look = Part<Element2D>(cell, 3)) look->SetSelected(false);
  }
}

// Takes a new display list, which drops squad entries from ListRecords until InsertSquadRows adds
// them again. The view is not cleared here, so this expects one without rows.
void UnitDetailWindow::FillCommanderList() {
  ListRecords = ProgressRecordManager::Instance().GetDisplayList();
  ListView2D* list = CommanderList.Get();
  if (list == nullptr) return;
  // The extra row is the teaser. With 12 records there are 13 rows: 0 to 11 are commanders and row
  // 12 is bound as the teaser, and it is the only row when there are no records.
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(ListRecords.size()) + 1);
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] == nullptr) continue;
    if (i < ListRecords.size()) {
      BindCommanderCell(cells[i], *ListRecords[i]);
    } else {
      BindTeaserCell(cells[i]);
    }
  }
}

std::shared_ptr<ProgressRecord> UnitDetailWindow::SquadRecordOfRow(int32_t row) const {
  // Insertion at the front reverses the order, and this undoes it. With three members inserted,
  // row 0 gives index 2 and row 2 gives index 0; row 3 gives -1, and so null.
  const int32_t index = static_cast<int32_t>(SquadBusyRecords.size()) - 1 - row;
  return index >= 0 ? SquadBusyRecords[static_cast<size_t>(index)] : nullptr;
}

void UnitDetailWindow::InsertSquadRows(bool redraw) {
  ListView2D* list = CommanderList.Get();
  // The list lives as long as the window while the squad changes between
  // openings: the rows of an earlier insertion go before the current ones come.
  while (!ListRecords.empty() && ListRecords.front() && ListRecords.front()->IsSquadMember()) {
    // The record and its row go together, or every later index would point at the wrong commander.
    // The loop can stop at the first record that is no squad member because squad rows sit at the
    // front.
    ListRecords.erase(ListRecords.begin());
    if (list != nullptr && list->GetItemCount() > 0) list->RemoveItemAt(0);
  }
  SquadBusyRecords.clear();
  for (const SquadCommander& member : SquadSet::Instance().ownSquad.CollectBusyMembers()) {
    // The window holds its own shared copy of each member, so the row and the selection can keep
    // it after this loop ends.
    SquadBusyRecords.push_back(std::make_shared<SquadCommander>(member));
  }
  for (const std::shared_ptr<ProgressRecord>& member : SquadBusyRecords) {
    const auto* entry = dynamic_cast<const SquadCommander*>(member.get());
    // A member gets a row only while it is still busy after its state is updated and has at least
    // one deploy left.
    if (entry == nullptr || member->UpdateState() != ProgressRecord::kStateBusy || entry->deploysLeft < 1) continue;
    // Each insertion pushes the earlier ones down: members A, B and C end up in the rows as C, B,
    // A.
    ListRecords.insert(ListRecords.begin(), member);
    if (redraw && list != nullptr) {
      const std::vector<Element2D*> cells = list->InsertItems(0, 1);
      if (!cells.empty() && cells.front() != nullptr) BindCommanderCell(cells.front(), *member);
    }
  }
  if (list == nullptr) return;
  // SelectCommander sets KeepSelection, so a commander chosen by id is not replaced by the first
  // row here.
  if (!KeepSelection) list->SelectItem(0);
  const int32_t selected = list->GetSelectedIndex();
  // With nothing selected, or with the teaser row selected, the index falls outside the records
  // and SelectedRecord keeps its former value.
  if (selected >= 0 && static_cast<size_t>(selected) < ListRecords.size()) {
    SelectedRecord = ListRecords[static_cast<size_t>(selected)];
  }
  ShowCommanderModel();
  RedrawCommander();
}

void UnitDetailWindow::OnCommanderSelected(const UiEvent&) {
  if (listPointer && listPointer->IsVisible()) listPointer->SetVisible(false);
  ListView2D* list = CommanderList.Get();
  if (list == nullptr) return;
  const int32_t a = list->GetSelectedIndex();
  if (a < 0) return;
  if (static_cast<size_t>(a) >= ListRecords.size()) {
    // The teaser row: the commander parts give way to the teaser panel.
    HideStatusMarkers();
    if (teaserPanel) teaserPanel->SetVisible(true);
    // SelectedRecord still holds the commander chosen before the teaser, so code that acts on the
    // selected row has to check the list's index again.
    return;
  }
  SelectedRecord = ListRecords[static_cast<size_t>(a)];
  TrainingPanelMode = -1;
  if (SelectedRecord->IsSquadMember()) SelectedSquadRecord = SquadRecordOfRow(a);
  // This also undoes the teaser view: RedrawCommander shows the commander parts again and hides
  // the teaser panel.
  RedrawCommander();
  ShowCommanderModel();
  if (SelectedRecord->UpdateState() == ProgressRecord::kStateLocked && openDetailsButton) {
    openDetailsButton->SetVisible(false);
  }
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->PlayUnitVoice(SelectedRecord->commanderId, kSelectVoice);
  TutorialManager& tutorial = TutorialManager::Instance();
  // Commander 1 is the one the tutorial waits for at this step. Choosing it reports the action and
  // moves the pointer from the list to the detail view.
  if (!tutorial.IsDone() && tutorial.GetStep() == kTutorialListStep && SelectedRecord->commanderId == 1) {
    tutorial.ReportAction(kTutorialGateAction);
    if (detailPointer) detailPointer->SetVisible(true);
    if (listPointer) listPointer->SetVisible(false);
  }
}

// Hides every commander part at once; RedrawCommander is the counterpart that shows them again.
void UnitDetailWindow::HideStatusMarkers() {
  for (const engine::Ref<Element2D>& part : commanderParts) {
    if (part) part->SetVisible(false);
  }
}

void UnitDetailWindow::OpenSelectedCommander(const UiEvent&) {
  ListView2D* list = CommanderList.Get();
  if (list == nullptr) return;
  // The row is read from the list again because SelectedRecord may be left over from before the
  // teaser was chosen. The teaser row, or no row, opens nothing.
  const int32_t a = list->GetSelectedIndex();
  if (a < 0 || static_cast<size_t>(a) >= ListRecords.size()) return;
  SelectedRecord = ListRecords[static_cast<size_t>(a)];
  if (SelectedRecord->IsSquadMember()) SelectedSquadRecord = SquadRecordOfRow(a);
  ShowDetailView();
  TutorialManager& tutorial = TutorialManager::Instance();
  if (!tutorial.IsDone() && tutorial.GetStep() == kTutorialListStep && SelectedRecord->commanderId == 1) {
    if (listPointer) listPointer->SetVisible(false);
    tutorial.ReportAction(kTutorialGateAction);
    if (detailPointer) detailPointer->SetVisible(true);
  }
}

// Looks for the player's own record and passes over squad members, since a borrowed commander can
// have the same id in a row further up. An id that is not in the list changes nothing.
void UnitDetailWindow::SelectCommander(int32_t commanderId) {
  for (size_t i = 0; i < ListRecords.size(); ++i) {
    const std::shared_ptr<ProgressRecord>& record = ListRecords[i];
    if (!record || record->commanderId != commanderId || record->IsSquadMember()) continue;
    SelectedRecord = record;
    KeepSelection = true;
    RedrawCommander();
    ShowCommanderModel();
    // The record's index serves as the row number, which holds only as long as ListRecords and the
    // rows are in the same order.
    if (CommanderList) CommanderList->SelectItem(static_cast<int32_t>(i));
    return;
  }
}

// Redraws the changing parts of each commander row. The loop ends with ListRecords, so the teaser
// row is left alone.
void UnitDetailWindow::RefreshCommanderCells() {
  ListView2D* list = CommanderList.Get();
  if (list == nullptr) return;
  const ProgressRecordManager& roster = ProgressRecordManager::Instance();
  for (size_t i = 0; i < ListRecords.size(); ++i) {
    Element2D* cell = list->GetItem(static_cast<int32_t>(i));
    if (cell == nullptr || !ListRecords[i]) continue;
    if (ListRecords[i]->IsSquadMember()) {
      RefreshCommanderCell(cell, *ListRecords[i]);
    } else if (const std::shared_ptr<ProgressRecord> record = roster.FindRecord(ListRecords[i]->commanderId)) {
      RefreshCommanderCell(cell, *record);
    }
  }
}

// Binds in full every row with the selected commander's id, which can be the player's own row as
// well as a squad member's.
void UnitDetailWindow::RefreshSelectedCells() {
  ListView2D* list = CommanderList.Get();
  if (list == nullptr || !SelectedRecord) return;
  const ProgressRecordManager& roster = ProgressRecordManager::Instance();
  for (size_t i = 0; i < ListRecords.size(); ++i) {
    const std::shared_ptr<ProgressRecord>& entry = ListRecords[i];
    if (!entry || entry->commanderId != SelectedRecord->commanderId) continue;
    Element2D* cell = list->GetItem(static_cast<int32_t>(i));
    if (cell == nullptr) continue;
    if (entry->IsSquadMember()) {
      BindCommanderCell(cell, *entry);
    } else if (const std::shared_ptr<ProgressRecord> record = roster.FindRecord(entry->commanderId)) {
      BindCommanderCell(cell, *record);
    }
  }
}

void UnitDetailWindow::BindCommanderCell(Element2D* cell, ProgressRecord& record) {
  // The state is updated once, first, and handed to the helpers, so all parts of the cell are
  // drawn from the same value.
  const int32_t state = record.UpdateState();
  const int32_t upgradeSeconds = record.GetRemainingSeconds();
  if (Label2D* name = Part<Label2D>(cell, kName)) {
    name->SetText(record.IsSquadMember() ? record.GetName() + Text(kSquadNameText) : record.GetName());
    PaintCommanderName(name, record, upgradeSeconds);
  }
  DrawLevel(cell, record);
  DrawPortrait(cell, record, state);
  if (Label2D* unlock = Part<Label2D>(cell, kUnlock)) {
    const bool locked = state == ProgressRecord::kStateLocked;
    unlock->SetVisible(locked);
    if (locked) unlock->SetText(UnitDetailWindow::UnlockConditionText(record));
  }
  for (size_t part : {kSpareA, kSpareB, kSpareC}) ShowPart(cell, part, false);
  if (const int32_t seconds = DrawUpgradeParts(cell, record); seconds > 0) {
    // The running upgrade of the selected commander is also shown in the status area, so its time
    // label is written along with the cell.
    if (SelectedRecord && SelectedRecord->GetName() == record.GetName() && upgradeTimeLabel) {
      upgradeTimeLabel->SetText(DurationFormatter::Format(seconds));
    }
    if (Button2D* skip = Part<Button2D>(cell, kSkipButton)) {
      skip->SetData("commander", record.commanderId);
      skip->SetSelectable(false);
      const UiEventHandler handler = UiEventHandler::Bind(this, &UnitDetailWindow::OnSkipUpgradeClick);
      BindClick(skip, handler);
    }
  }
  DrawGrade(cell, record, state, true);
  // Only commander 1's row sets the list pointer, so binding other rows cannot switch it off. It
  // shows while the tutorial is unfinished and expects the gate action.
  if (record.commanderId == 1 && listPointer) {
    const TutorialManager& tutorial = TutorialManager::Instance();
    listPointer->SetVisible(!tutorial.IsDone() && tutorial.GetExpectedCode() == kTutorialGateAction);
  }
  DrawBusy(cell, record, state);
  ShowCellBusyInStatus(record, state, false);
  DrawLockParts(cell, state);
  ShowPart(cell, kTeaserC, false);
  // The order of these two calls matters: the first resets the marker, and the second may switch
  // it on for an unlock on offer.
  DrawOfferMarker(cell, record, state);
  DrawCommanderOffer(cell, record, state);
}

// Leaves out what binding has already set and time does not change, such as the name's text, the
// unlock text and the click handlers.
void UnitDetailWindow::RefreshCommanderCell(Element2D* cell, ProgressRecord& record) {
  const int32_t state = record.UpdateState();
  DrawLevel(cell, record);
  DrawPortrait(cell, record, state);
  DrawOfferMarker(cell, record, state);
  DrawCommanderOffer(cell, record, state);
  // DrawUpgradeParts stands first in the condition so that it runs for every cell, even with
  // nothing selected. The branch below it is then taken only for a selected record without upgrade
  // time.
  if (DrawUpgradeParts(cell, record) == 0 && SelectedRecord && SelectedRecord->GetName() == record.GetName()) {
    HideUpgradeRow();
    // The upgrade is over: the name goes white in the cell and above the
    // preview. A squad member keeps its gold name.
    if (!record.IsSquadMember()) {
      Paint(Part<Label2D>(cell, kName), kPlainName);
      if (!SelectedRecord->IsSquadMember()) Paint(nameLabel.Get(), kPlainName);
    }
  } else if (SelectedRecord && SelectedRecord->commanderId == record.commanderId && !record.IsSquadMember()) {
    ShowUpgradeRow();
  }
  DrawGrade(cell, record, state, false);
  DrawBusy(cell, record, state);
  ShowCellBusyInStatus(record, state, true);
  DrawLockParts(cell, state);
}

void UnitDetailWindow::ShowCellBusyInStatus(const ProgressRecord& record, int32_t state, bool refresh) {
  const std::string busyText = DurationFormatter::Format(record.GetBusyRemainingSeconds());
  if (const auto* member = dynamic_cast<const SquadCommander*>(&record)) {
    // Only the selected member's holder speaks for the status area (the
    // number too: another member's would stand beside the selected one).
    const auto* selected = dynamic_cast<const SquadCommander*>(SelectedRecord.get());
    // Members are told apart by text2, so a row of another holder leaves the status area as it is.
    if (selected == nullptr || selected->text2 != member->text2) return;
    if (squadHolderLabel) squadHolderLabel->SetText(SafeFormat::Format(Text(kSquadHolderText), member->text2));
    if (busyTimeLabel) busyTimeLabel->SetText(busyText);
    if (refresh && squadNumberLabel) {
      squadNumberLabel->SetText(Text(kSquadNumberText) + std::string(kSquadNumberSeparator) +
                                std::to_string(member->deploysLeft));
    }
    return;
  }
  if (state != ProgressRecord::kStateBusy || !SelectedRecord || !busyTimeLabel) return;
  // The refresh writes only the selected record's own time; the bind any
  // record of the selected commander's name.
  const bool shown = refresh ? SelectedRecord.get() == &record : SelectedRecord->GetName() == record.GetName();
  if (shown) busyTimeLabel->SetText(busyText);
}

void UnitDetailWindow::BindTeaserCell(Element2D* cell) {
  // Everything is hidden first, so the cell shows just the few parts switched on below.
  for (size_t i = 0; i < kCellPartCount; ++i) ShowPart(cell, i, false);
  if (Button2D* portrait = Part<Button2D>(cell, kPortrait)) {
    portrait->SetVisible(true);
    IconSheet::ShowOr(portrait, ResourceLoader::Instance().LoadIconByPath(kTeaserIcon), Icon::Commanders);
  }
  for (size_t part : {kTeaserC, kLockMarkB, kTeaserA, kTeaserB}) ShowPart(cell, part, true);
  if (Label2D* name = Part<Label2D>(cell, kName)) {
    name->SetVisible(true);
    name->SetText(Text(kTeaserText));
  }
}

}  // namespace game
