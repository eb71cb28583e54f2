// The clan window's donation page (page 8): the members' squads that take
// donations, the chosen target squad, the player's own unit slots, one
// donation per reply, and what the reply books and rewards.

#include <algorithm>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/DurationFormatter.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/DataIcon.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitSlotTable.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/platform/AchievementService.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitStatsModel.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowBackdrop.h"

namespace game {
namespace {

// Builds and runs the page on which the player gives units and commanders to a clan member's
// squad. Choosing a row copies that squad into the clan model's donationTarget, and the target
// display, the space checks and the requests read it from there. A slot click or commander tap
// passes local checks, records what is being given and sends one request. OnDonationResult then
// books that record in the models before it repaints the page. One in-flight flag covers both
// kinds of donation, so the recorded item still matches the reply when it comes.
constexpr engine::Vector2 kRowSize = {200, 64};

// The donation reply's outcomes: booked, or refused for unit space or for
// commander places.
enum class DonationOutcome : int32_t { Booked = 1, UnitSpaceFull = 2, CommanderPlacesFull = 3 };

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Lets callers show or hide a part without first testing whether the ref is bound.
void ShowRef(const engine::Ref<Label2D>& label, bool shown) {
  if (label) label->SetVisible(shown);
}

// Finds a piece of a list cell by its position in the parts vector. The result is null for a cell
// of another type, an index past the end, an empty entry or a missing component, so callers test
// it before use.
template <class T>
T* Part(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

// The casts keep this from being integer division: 3 of 12 gives 0.25, not 0. A capacity of zero
// gives an empty bar instead of a division by zero. The result is not clamped, so a part above the
// whole gives more than 1.
float Fraction(int32_t part, int32_t whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

// The used figure is capped for display: 12 used of 10 is written as 10, the separator, 10.
std::string Fill(int32_t used, int32_t capacity) {
  return std::to_string(std::min(used, capacity)) + std::string(ClanWindow::kFillSeparator) + std::to_string(capacity);
}

// The fill code reaches the bars, name and picture by their position in parts, so the order of the
// emplace_back calls must stay in step with the kRequest index constants. The markers are not in
// parts and are found by child name.
engine::GameObject* BuildDonationRow(engine::Transform* parent) {
  PrefabBuilder b("DonationRow", parent);
  auto* cell = b.ListCell<ListItem2D>(kRowSize);
  // The owner's picture at the left, the name over the two fill bars, the
  // markers at the top right.
  LayoutArea rest = LayoutArea::Of(kRowSize, {kRowSize.x / 2.0f, -kRowSize.y / 2.0f}).Inset(4);
  const LayoutArea picture = rest.TakeLeft(48, 6).Anchored({48, 48}, 0, 0);
  LayoutArea name = rest.TakeTop(24, 4);
  // Two marker cells are cut here and later indexed without a check, so kRequestRowMarkers may not
  // hold more than two names.
  const std::vector<LayoutArea> markers = name.TakeRight(44, 4).Row(2, 4);
  const std::vector<LayoutArea> bars = rest.Column(2, 4);
  cell->parts.emplace_back(b.Bar("CommanderBar", bars[0].centre, {bars[0].size.x, 10})->gameObject());
  cell->parts.emplace_back(b.Bar("UnitBar", bars[1].centre, {bars[1].size.x, 10})->gameObject());
  cell->parts.emplace_back(b.Label("Name", name.centre, name.size).Fit()->gameObject());
  cell->parts.emplace_back(b.Image("Picture", picture.centre, picture.size)->gameObject());
  for (size_t k = 0; k < ClanWindow::kRequestRowMarkers.size(); ++k) {
    b.Image(std::string(ClanWindow::kRequestRowMarkers[k]), markers[k].centre, {18, 18});
  }
  return b.root();
}

// Shared by the prefab and the list in BuildDonationPage, which must agree on the size of a cell.
constexpr engine::Vector2 kCommanderCellSize = {100, 90};
// Statistics of the player's donations (ours to choose).
constexpr std::string_view kUnitDonationStat = "clan_donated_units";
constexpr std::string_view kCommanderDonationStat = "clan_donated_commanders";
// A commander's reward value: its level times this.
constexpr int32_t kCommanderRewardPerLevel = 10;

// As in the donation row, parts is read by position through the kCommander index constants, so a
// new piece belongs at the end or the constants must move with it. The pieces built hidden are
// shown later by the list fill or the timer update.
engine::GameObject* BuildCommanderCell(engine::Transform* parent) {
  PrefabBuilder b("CommanderCell", parent);
  auto* cell = b.ListCell<ListItem2D>(kCommanderCellSize);
  // The portrait with the name under it; the timer and bar over the
  // portrait's foot while the commander is busy.
  const float cx = kCommanderCellSize.x / 2.0f;
  // Offsets run down from the cell's top edge, hence the negative y. The 56 high portrait centred
  // at -34 covers -6 to -62, which leaves the name, from -66 to -86, clear below it in the 90 high
  // cell.
  cell->parts.emplace_back(b.Image("Portrait", {cx, -34}, {56, 56})->gameObject());
  cell->parts.emplace_back(b.Label("Name", {cx, -76}, {92, 20}).Fit()->gameObject());
  cell->parts.emplace_back(b.Label("Part2", {14, -12}, {24, 18}).Fit().Hidden()->gameObject());
  cell->parts.emplace_back(b.Label("Part3", {86, -12}, {24, 18}).Fit().Hidden()->gameObject());
  cell->parts.emplace_back(b.Label("Timer", {cx, -54}, {92, 18}).Fit().Hidden()->gameObject());
  cell->parts.emplace_back(b.Image("Bar", {cx, -64}, {80, 6}).Hidden()->gameObject());
  cell->parts.emplace_back(b.Label("Part6", {cx, -12}, {24, 18}).Fit().Hidden()->gameObject());
  cell->parts.emplace_back(b.Image("Badge", {86, -44}, {24, 24}).Hidden()->gameObject());
  // Kept out of parts: FillCommanderList looks this child up by name.
  b.Image(std::string(ClanWindow::kCommanderCellChild), {14, -44}, {20, 20}).Hidden();
  return b.root();
}

// A slot of kSlotSize: the portrait filling it, the count in its top left
// corner, the markers along its foot.
void BuildSlotParts(PrefabBuilder& b, ClanWindow::SlotParts& slot) {
  // Positions are measured from the slot's centre, so the slot must be the builder's current
  // parent when this runs. Both callers step into it first.
  const float half = ClanWindow::kSlotSize / 2.0f;
  b.Image("Portrait", {0, 0}, {ClanWindow::kSlotSize - 6, ClanWindow::kSlotSize - 6}).Bind(slot.portrait);
  // On a dark well: it stands over the portrait's corner.
  WindowBackdrop::SinkUnder(*b.Label("Count", {-half + 16, half - 10}, {28, 18}).Fit().Bind(slot.count).get());
  for (size_t k = 0; k < slot.markers.size(); ++k) {
    // Markers stand 18 apart from the left edge: their centres lie 10, 28 and 46 in from it for k
    // of 0, 1 and 2. At 16 wide, neighbours keep a gap of 2.
    b.Label("Marker" + std::to_string(k + 1), {-half + 10.0f + 18.0f * static_cast<float>(k), -half + 9}, {16, 16})
        .Hidden()
        .Bind(slot.markers[k]);
  }
}

}  // namespace

// ---- prefab ----

void ClanWindow::BuildDonationPage(PrefabBuilder& b, ClanWindow* w, const LayoutArea& room) {
  // Along the top the interval and the squad board's button; the members'
  // squads down the left; at the right the fills, the target squad's
  // commander and slots; along the foot the two tabs over the panel of
  // the player's own units or commanders.
  LayoutArea rest = room;
  LayoutArea top = rest.TakeTop(36, 6);
  const LayoutArea board = top.TakeRight(140, 8);
  // The panel is cut from the foot before the tabs, which puts the tabs above it. What is left
  // after the top and the foot goes to the member list and the target squad.
  const LayoutArea panel = rest.TakeBottom(96, 4);
  LayoutArea tabsBand = rest.TakeBottom(40, 4);
  const LayoutArea unitTab = tabsBand.TakeLeft(140, 8), commanderTab = tabsBand.TakeLeft(160, 8);
  const LayoutArea requests = rest.TakeLeft(kRowSize.x, 8);
  LayoutArea target = rest;
  LayoutArea fills = target.TakeTop(24, 4);
  // The declarators run left to right: commanderFill takes its half out of fills first, and
  // unitFill then copies what remains. Swapping them would give unitFill the whole band.
  const LayoutArea commanderFill = fills.TakeLeft(fills.size.x / 2.0f, 6), unitFill = fills;
  LayoutArea commander = target.TakeLeft(90, 6);
  const LayoutArea commanderName = commander.TakeBottom(22, 2);
  const LayoutArea portrait = commander.TakeTop(80).Anchored({76, 76}, 0, 0);
  const LayoutArea icons = commander.Anchored({80, 24}, 0, 0);
  const std::vector<LayoutArea> iconCells = icons.Row(2, 8);
  std::vector<LayoutArea> slotCells;
  // Two lines of four give eight cells, in reading order. The slot loop below indexes them without
  // a check, so targetSlots may not grow past eight without more cells here.
  for (const LayoutArea& line : target.Column(2, 4)) {
    for (const LayoutArea& cell : line.Row(4, 4)) slotCells.push_back(cell.Anchored({kSlotSize, kSlotSize}, 0, 0));
  }
  b.Label("Interval", top.centre, top.size).Fit().Bind(w->intervalLabel);
  b.Element<Element2D>("Second", room.centre, room.size).Bind(w->donationSecond);
  b.Element<Element2D>("Overlay", room.centre, room.size).Hidden().Bind(w->donationOverlay);
  // The row prefab is registered under its path once; building the page again finds it there and
  // skips this.
  if (!engine::Prefabs::Contains(std::string(kDonationRowPath))) {
    engine::Prefabs::Register(std::string(kDonationRowPath), &BuildDonationRow);
  }
  b.List("Requests", {requests.Left(), requests.Top()}, requests.size,
         {.viewSize = requests.size, .cellSize = kRowSize, .cellPrefab = std::string(kDonationRowPath),
          .hitsInView = true}).Bind(w->donationRequestList);

  b.LeadingIcon(b.Label("CommanderFill", commanderFill.centre, commanderFill.size).Fit().Bind(w->commanderFillLabel),
                Icon::Commanders);
  b.LeadingIcon(b.Label("UnitFill", unitFill.centre, unitFill.size).Fit().Bind(w->unitFillLabel), Icon::Unit);
  b.Element<Element2D>("CommanderFrame", portrait.centre, portrait.size).Hidden().Bind(w->commanderFrame);
  b.Image("CommanderPortrait", portrait.centre, portrait.size).Hidden().Bind(w->commanderPortrait);
  b.Label("CommanderName", commanderName.centre, commanderName.size).Fit().Hidden().Bind(w->commanderNameLabel);
  b.Image("SquadCommanderIcon", iconCells[0].centre, {24, 24}).Hidden().Bind(w->squadCommanderIcon);
  b.Image("SquadDataIcon", iconCells[1].centre, {24, 24}).Hidden().Bind(w->squadDataIcon);
  for (size_t i = 0; i < w->targetSlots.size(); ++i) {
    // The ref is needed just long enough to step into the new slot. The page keeps the slot's
    // inner parts in targetSlots, not the slot element itself.
    engine::Ref<Element2D> slot;
    b.Element<Element2D>("TargetSlot" + std::to_string(i + 1), slotCells[i].centre, slotCells[i].size).Bind(slot);
    b.Into(slot.Get());
    BuildSlotParts(b, w->targetSlots[i]);
    b.Out();
  }
  b.Button("UnitTab", unitTab.centre, unitTab.size).TextKey("clan_donate_units").Fit().Bind(w->unitTabButton);
  b.Button("CommanderTab", commanderTab.centre, commanderTab.size)
      .TextKey("clan_donate_commanders")
      .Fit()
      .Bind(w->commanderTabButton);
  b.Button("Board", board.centre, board.size).TextKey("clan_board").Fit().Bind(w->squadBoardButton);
  b.Element<Element2D>("CommanderPanel", panel.centre, panel.size).Hidden().Bind(w->commanderPanel);
  // What is built until the matching Out becomes a child of the panel, so showing or hiding the
  // panel takes the list along. The list's position is therefore relative to the panel's centre,
  // with its start at the top left corner.
  b.Into(w->commanderPanel.Get());
  if (!engine::Prefabs::Contains(kCommanderCellPath)) {
    engine::Prefabs::Register(std::string(kCommanderCellPath), &BuildCommanderCell);
  }
  // The cells run across the panel; the list's own size stays one cell.
  b.List("Commanders", {-panel.size.x / 2.0f, panel.size.y / 2.0f}, kCommanderCellSize,
         {.viewSize = {panel.size.x, kCommanderCellSize.y}, .cellSize = kCommanderCellSize,
          .cellPrefab = std::string(kCommanderCellPath), .direction = ListView2D::kHorizontal})
      .Bind(w->commanderList);
  b.Out();
  b.Element<Element2D>("UnitPanel", panel.centre, panel.size).Bind(w->unitPanel);
  b.Into(w->unitPanel.Get());
  b.Element<Element2D>("UnitSlotRow", {0, 0}, panel.size).Bind(w->unitSlotRow);
  // Two levels are open from here, the panel and the slot row, and the two Out calls after the
  // loop close them. A slot opened inside the loop is closed within the same pass.
  b.Into(w->unitSlotRow.Get());
  for (size_t i = 0; i < w->unitSlots.size(); ++i) {
    // All slots start at the row's centre; their places come from LayoutUnitSlots, which runs at
    // the end of FillOwnUnitSlots.
    b.Button("UnitSlot" + std::to_string(i + 1), {0, 0}, {kSlotSize, kSlotSize}).Bind(w->unitSlots[i]);
    // The slot's caption holds its unit type for the handlers; the player
    // reads the type from the portrait, so the caption is never drawn.
    if (engine::Transform* caption = w->unitSlots[i]->transform()->Find(std::string(Label2D::kTextChildName))) {
      caption->gameObject()->SetActive(false);
    }
    b.Into(w->unitSlots[i].Get());
    BuildSlotParts(b, w->ownSlots[i]);
    // A second reference to the same portrait, not another picture: a change through either one
    // shows on the slot.
    w->unitSlotIcons[i] = w->ownSlots[i].portrait;
    b.Out();
  }
  b.Out();
  b.Out();
}

// Binds the parts that BuildDonationPage stored in the window's refs, so the page has to be built
// first. Run adapts the handlers that take no event. A slot has three bindings because a long
// press changes what its next click means.
void ClanWindow::WireDonationHandlers() {
  for (auto& slot : unitSlots) {
    BindEvent(slot, UiEventKind::Click, this, &ClanWindow::OnUnitSlotClick);
    BindEvent(slot, UiEventKind::Press, this, &ClanWindow::OnUnitSlotPress);
    BindEvent(slot, UiEventKind::LongPress, this, &ClanWindow::OnUnitSlotLongPress);
  }
  BindEvent(donationRequestList, UiEventKind::Changed, this, &ClanWindow::OnDonationRowTapped);
  BindEvent(commanderList, UiEventKind::ItemClicked, this, &ClanWindow::OnCommanderTapped);
  BindEvent(squadBoardButton, UiEventKind::Click, this, &ClanWindow::Run<&ClanWindow::OnOpenSquadBoard>);
  BindEvent(unitTabButton, UiEventKind::Click, this, &ClanWindow::Run<&ClanWindow::ShowUnitDonationPanel>);
  BindEvent(commanderTabButton, UiEventKind::Click, this, &ClanWindow::Run<&ClanWindow::ShowCommanderDonationPanel>);
}

// ---- the members' squads ----

void ClanWindow::FillSquadList() {
  ListView2D* list = donationRequestList.Get();
  if (list == nullptr) return;
  ClanModel& clan = ClanModel::Instance();
  list->Clear();
  if (!clan.memberSquads.empty()) list->AddItems(static_cast<int32_t>(clan.memberSquads.size()));
  int32_t i = 0;
  for (const auto& [owner, squad] : clan.memberSquads) {
    Element2D* cell = list->GetItem(i);
    const ClanMember* member = clan.FindMember(owner);
    if (cell == nullptr || member == nullptr) break;
    if (auto* bar = Part<ProgressBar2D>(cell, kRequestCommanderBar)) bar->SetValue(Fraction(squad.commandersUsed, squad.commanderCapacity));
    if (auto* bar = Part<ProgressBar2D>(cell, kRequestUnitBar)) bar->SetValue(Fraction(squad.unitSpaceUsed, squad.unitSpaceCapacity));
    // Nicknames are text chosen by players, so colour tags in them are escaped and show as plain
    // characters.
    if (auto* name = Part<Label2D>(cell, kRequestOwnerName)) name->SetText(EscapeColourTags(member->nickname));
    if (auto* picture = Part<Label2D>(cell, kRequestOwnerPicture)) ProfilePictureCache::Instance().ShowPicture(picture, member->avatarId);
    // Clear has dropped the old rows, so the row of the selected member is selected again once it
    // is rebuilt.
    if (hasSelectedMember && member->userId == selectedMember.userId) list->SelectItem(i);
    // The markers start hidden on a freshly filled row. They are found by name, as they are not
    // among the cell's parts.
    for (std::string_view marker : kRequestRowMarkers) {
      if (engine::Transform* child = cell->transform()->Find(std::string(marker))) {
        if (auto* element = child->GetComponent<Element2D>()) element->SetVisible(false);
      }
    }
    ++i;
  }
}

// Rewrites the bar values in place without clearing the list, so a booked donation does not
// rebuild the rows.
void ClanWindow::UpdateSquadBars() {
  ListView2D* list = donationRequestList.Get();
  if (list == nullptr) return;
  ClanModel& clan = ClanModel::Instance();
  int32_t i = 0;
  for (const auto& [owner, squad] : clan.memberSquads) {
    Element2D* cell = list->GetItem(i++);
    if (cell == nullptr || clan.FindMember(owner) == nullptr) break;
    // The target squad is the reply's latest word on the squad it names.
    const Squad& shown = owner == clan.donationTarget.ownerUserId ? clan.donationTarget : squad;
    if (auto* bar = Part<ProgressBar2D>(cell, kRequestCommanderBar)) bar->SetValue(Fraction(shown.commandersUsed, shown.commanderCapacity));
    if (auto* bar = Part<ProgressBar2D>(cell, kRequestUnitBar)) bar->SetValue(Fraction(shown.unitSpaceUsed, shown.unitSpaceCapacity));
  }
}

void ClanWindow::OnDonationRowTapped(const UiEvent& event) {
  const auto* list = event.GetSenderAs<ListView2D>();
  if (list != nullptr) OnDonationRequestSelected(list->GetSelectedIndex());
}

// Turns a row index back into a squad by counting through memberSquads. An index that matches no
// row, such as -1 for no selection, leaves the current target and its display as they are.
void ClanWindow::OnDonationRequestSelected(int32_t index) {
  ClanModel& clan = ClanModel::Instance();
  int32_t i = 0;
  for (const auto& [owner, squad] : clan.memberSquads) {
    if (i++ != index) continue;
    // The target is a copy. Later changes to it do not reach the entry in memberSquads, which is
    // why UpdateSquadBars prefers the target for its owner's row.
    clan.donationTarget = squad;
    FillTargetSquad();
    ShowSquadIcons();
    return;
  }
}

// ---- the target squad ----

void ClanWindow::FillTargetSquad() {
  const Squad& target = ClanModel::Instance().donationTarget;
  // Hidden first and shown again at the end of the commander branch, so a squad without commanders
  // ends up with no frame.
  SetShown(commanderFrame.Get(), false);
  if (target.commanders.empty()) {
    ShowRef(commanderPortrait, false);
    ShowRef(commanderNameLabel, false);
  } else {
    // The page has room for one commander, so just the first is shown; the fill label still counts
    // them all.
    const SquadCommander& first = target.commanders.front();
    if (Label2D* portrait = commanderPortrait.Get()) {
      portrait->SetTexture(first.LoadVariantImage());
      portrait->SetVisible(true);
    }
    if (Label2D* name = commanderNameLabel.Get()) {
      name->SetText(first.GetName());
      name->SetVisible(true);
    }
    SetShown(commanderFrame.Get(), true);
  }
  const std::string& levelText = Text(kSlotLevelText);
  for (size_t i = 0; i < targetSlots.size(); ++i) {
    SlotParts& slot = targetSlots[i];
    ShowRef(slot.markers[0], false);
    ShowRef(slot.markers[1], false);
    // Slots past the squad's last unit entry are blanked, or they would keep the units of the
    // squad shown before. Entries beyond the last slot are not drawn.
    if (i >= target.units.size()) {
      ShowRef(slot.count, false);
      ShowRef(slot.portrait, false);
      continue;
    }
    const SquadUnitEntry& entry = target.units[i];
    if (Label2D* count = slot.count.Get()) {
      count->SetVisible(true);
      count->SetText(std::to_string(entry.count));
    }
    if (Label2D* portrait = slot.portrait.Get()) {
      portrait->SetVisible(true);
      IconSheet::ShowOr(portrait, entry.LoadPortrait(), IconSheet::ForTroop(GameDataRegistry::Instance().GetTroopRow(entry.unitId).get()));
    }
    // An entry with a count of zero keeps its portrait and shows 0, but gets neither the first
    // marker nor the level caption.
    if (entry.count > 0) {
      ShowRef(slot.markers[0], true);
      if (Label2D* caption = slot.markers[1].Get()) {
        caption->SetVisible(true);
        caption->SetText(levelText + std::to_string(entry.GetLevel()));
      }
    }
  }
  if (Label2D* label = commanderFillLabel.Get()) label->SetText(Fill(target.commandersUsed, target.commanderCapacity));
  if (Label2D* label = unitFillLabel.Get()) label->SetText(Fill(target.unitSpaceUsed, target.unitSpaceCapacity));
}

// An id of zero or less means the squad has no such mark: the icon is hidden and no texture is
// loaded for it.
void ClanWindow::ShowSquadIcons() {
  // A squad's two further ints mark it: a commander id, then a data id.
  const Squad& target = ClanModel::Instance().donationTarget;
  if (Label2D* icon = squadCommanderIcon.Get()) {
    icon->SetVisible(target.extraInt1 > 0);
    if (target.extraInt1 > 0) icon->SetTexture(DataIcon::LoadCommanderIcon(target.extraInt1));
  }
  if (Label2D* icon = squadDataIcon.Get()) {
    icon->SetVisible(target.extraInt2 > 0);
    if (target.extraInt2 > 0) icon->SetTexture(DataIcon::Load(target.extraInt2));
  }
}

void ClanWindow::HideSquadSlotMarkers() {
  for (SlotParts& slot : targetSlots) ShowRef(slot.markers[2], false);
}

// Unlike FillTargetSquad, this hides the portrait and count of an entry whose count is zero. Slots
// beyond the squad's entries are left untouched.
void ClanWindow::UpdateSquadSlotMarkers() {
  const Squad& target = ClanModel::Instance().donationTarget;
  for (size_t i = 0; i < target.units.size() && i < targetSlots.size(); ++i) {
    SlotParts& slot = targetSlots[i];
    const bool shown = target.units[i].count > 0;
    ShowRef(slot.markers[2], false);
    ShowRef(slot.markers[1], shown);
    ShowRef(slot.portrait, shown);
    ShowRef(slot.count, shown);
  }
}

// The two tab functions mirror each other: each sets both panels and both tab looks, so whichever
// ran last leaves exactly one panel showing and its tab pressed.
void ClanWindow::ShowUnitDonationPanel() {
  SetShown(commanderPanel.Get(), false);
  SetShown(unitPanel.Get(), true);
  if (Button2D* tab = commanderTabButton.Get()) tab->SetPressedLook(false);
  if (Button2D* tab = unitTabButton.Get()) tab->SetPressedLook(true);
}

void ClanWindow::ShowCommanderDonationPanel() {
  SetShown(unitPanel.Get(), false);
  SetShown(commanderPanel.Get(), true);
  if (Button2D* tab = unitTabButton.Get()) tab->SetPressedLook(false);
  if (Button2D* tab = commanderTabButton.Get()) tab->SetPressedLook(true);
}

// ---- the own unit slots ----

void ClanWindow::FillOwnUnitSlots() {
  if (!unitPanel) return;
  UnitStatsModel& units = UnitStatsModel::Instance();
  size_t next = 0;
  for (int32_t type = 1; type <= kUnitSlotCount && next < unitSlots.size(); ++type) {
    const UnitCountEntry* entry = units.FindEntry(TroopTypeOf(type));
    if (entry == nullptr || entry->count == 0) continue;
    const size_t i = next++;
    if (Button2D* slot = unitSlots[i].Get()) {
      slot->SetVisible(true);
      slot->SetText(std::to_string(type));
    }
    if (Label2D* count = ownSlots[i].count.Get()) {
      count->SetVisible(true);
      count->SetText(std::to_string(entry->count));
    }
    if (Label2D* portrait = ownSlots[i].portrait.Get()) {
      portrait->SetVisible(true);
      IconSheet::ShowOr(portrait, entry->LoadPortrait(), IconSheet::ForTroop(GameDataRegistry::Instance().GetTroopRow(entry->unitId).get()));
    }
    for (auto& marker : ownSlots[i].markers) ShowRef(marker, false);
  }
  // The unused slots lose their caption as well as their looks. A type number left behind would
  // make SlotUnitType and UpdateOwnUnitSlot take a hidden slot for that unit.
  for (size_t i = next; i < unitSlots.size(); ++i) {
    if (Button2D* slot = unitSlots[i].Get()) {
      slot->SetVisible(false);
      slot->SetText("");
    }
    ShowRef(ownSlots[i].count, false);
    ShowRef(ownSlots[i].portrait, false);
    for (auto& marker : ownSlots[i].markers) ShowRef(marker, false);
  }
  // Runs last, when it is settled which slots are visible.
  LayoutUnitSlots();
}

// A slot number out of range or an unbound slot gives the default TroopType. A caption that does
// not parse as a number counts as type 0, which FillOwnUnitSlots never writes, as its types start
// at 1.
TroopType ClanWindow::SlotUnitType(int32_t slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= unitSlots.size() || !unitSlots[static_cast<size_t>(slot)]) {
    return TroopType{};
  }
  // The slot shows its unit's type as its text.
  int32_t type = 0;
  return TroopTypeOf(engine::TryParseInt32(unitSlots[static_cast<size_t>(slot)]->GetText(), type) ? type : 0);
}

// Updates the one slot that shows this type and stops there. A count that falls to zero hides the
// slot but keeps its caption, and the other slots do not close up until the next FillOwnUnitSlots.
void ClanWindow::UpdateOwnUnitSlot(TroopType unitType) {
  const UnitCountEntry* entry = UnitStatsModel::Instance().FindEntry(unitType);
  const int32_t count = entry != nullptr ? entry->count : 0;
  for (size_t i = 0; i < unitSlots.size(); ++i) {
    if (SlotUnitType(static_cast<int32_t>(i)) != unitType) continue;
    if (Label2D* label = ownSlots[i].count.Get()) label->SetText(std::to_string(count));
    unitSlots[i]->SetVisible(count != 0);
    return;
  }
}

// ---- donating ----

namespace {
// An event from anything but a button gives -1, which SlotUnitType accepts and which also reads as
// no held slot in heldDonationSlot.
int32_t SlotOf(const UiEvent& event) {
  const auto* slot = event.GetSenderAs<Button2D>();
  return slot != nullptr ? slot->index : -1;
}
}  // namespace

// Takes the pressed look off at touch down, so the look is left for DonateUnit to give to the slot
// whose unit is being sent.
void ClanWindow::OnUnitSlotPress(const UiEvent& event) {
  if (auto* slot = event.GetSenderAs<Button2D>()) slot->SetPressedLook(false);
}

// Marks a hold. While heldDonationSlot is zero or more, the next slot click ends the hold instead
// of donating.
void ClanWindow::OnUnitSlotLongPress(const UiEvent& event) {
  const int32_t slot = SlotOf(event);
  heldDonationSlot = slot;
  heldDonationUnit = SlotUnitType(slot);
}

void ClanWindow::OnUnitSlotClick(const UiEvent& event) { OnUnitSlotClicked(SlotOf(event)); }

void ClanWindow::OnUnitSlotClicked(int32_t slot) {
  // This click ends a long press: it resets the hold and returns before the click time is stored,
  // so it does not delay a real donation click after it.
  if (heldDonationSlot >= 0) {
    heldDonationSlot = -1;
    if (slot >= 0 && static_cast<size_t>(slot) < unitSlots.size() && unitSlots[static_cast<size_t>(slot)]) {
      unitSlots[static_cast<size_t>(slot)]->SetPressedLook(false);
    }
    return;
  }
  const float now = engine::Time::time();
  // A negative time means no click has been accepted yet. Clicks that come too soon return without
  // storing their time, so the wait runs from the last accepted click and steady fast tapping
  // cannot keep extending it.
  if (lastSlotClickTime >= 0.0f && now - lastSlotClickTime <= kDonationClickSeconds) return;
  lastSlotClickTime = now;
  const TroopType type = SlotUnitType(slot);
  const UnitCountEntry* unit = UnitStatsModel::Instance().FindEntry(type);
  if (unit == nullptr) return;
  const Squad& target = ClanModel::Instance().donationTarget;
  // The unit must fit whole into the free space. With 28 of 30 used, 2 are free: a unit that takes
  // 2 is sent, one that takes 3 gets the notice.
  if (target.unitSpaceCapacity - target.unitSpaceUsed >= unit->GetSpace()) {
    DonateUnit(slot, type);
    return;
  }
  unitSlots[static_cast<size_t>(slot)]->SetPressedLook(false);
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                          SafeFormat::Format(Text(kUnitTooBigText), unit->GetSpace()));
  // The refusal rested on the local copy of the squad, so the squads are requested again.
  ServerApi::RequestClanSquads(false);
}

// Returns true just when a request was sent. The slot and unit type are stored here because the
// reply handler takes them from the window, not from the reply.
bool ClanWindow::DonateUnit(int32_t slot, TroopType unitType) {
  // Each booking answers one server donation: the next waits for the reply.
  if (donationInFlight) return false;
  // Moves the pressed look from the slot donated from last to the new one. Both indexes are
  // checked, as either can be -1.
  if (selectedUnitSlot >= 0 && static_cast<size_t>(selectedUnitSlot) < unitSlots.size() &&
      unitSlots[static_cast<size_t>(selectedUnitSlot)]) {
    unitSlots[static_cast<size_t>(selectedUnitSlot)]->SetPressedLook(false);
  }
  if (slot >= 0 && static_cast<size_t>(slot) < unitSlots.size() && unitSlots[static_cast<size_t>(slot)]) {
    unitSlots[static_cast<size_t>(slot)]->SetPressedLook(true);
  }
  selectedUnitSlot = slot;
  donatedUnitType = unitType;
  commanderDonation = false;
  ClanModel& clan = ClanModel::Instance();
  ServerApi::DonateToSquad(clan.donationTarget.ownerUserId, false, TroopIndex(unitType));
  // Set before the callbacks are handed over: a callback that ran at once would clear the flag,
  // and setting it afterwards would block further donations.
  donationInFlight = true;
  clan.BeginRequestQuiet([this] { OnDonationResult(); },
                         [this](int64_t code) {
                           // A failure must clear the flag too, or no unit or commander could be
                           // donated again from this window.
                           donationInFlight = false;
                           OnClanRequestFailed(code);
                         });
  donationMade = true;
  return true;
}

void ClanWindow::ShowDonationRewardNotice(int32_t amount) {
  PopupManager::Instance().ShowNotice(Text(kRewardText) + std::string(kFillSeparator) + std::to_string(amount));
}

// Handles the reply for both kinds of donation; commanderDonation, set when the request went out,
// tells which one to book. The flag is cleared first, so every outcome allows the next donation.
// An outcome outside the three known ones books nothing and shows nothing.
void ClanWindow::OnDonationResult() {
  donationInFlight = false;
  ClanModel& clan = ClanModel::Instance();
  // The enum has a fixed int32_t base, so casting a number it does not name is well defined and
  // simply matches none of the branches.
  const auto outcome = static_cast<DonationOutcome>(clan.donationResult[0]);
  if (outcome == DonationOutcome::Booked) {
    AchievementService::Instance().ReportEvent(kDonationEvent, 0, 1);
    BattleStatsModel& stats = BattleStatsModel::Instance();
    int32_t reward = 0;
    if (commanderDonation) {
      ProgressRecordManager& records = ProgressRecordManager::Instance();
      // The models change before the page is repainted, since the refills read them: the record is
      // made busy before the list is refilled, and the commander is added to the squad before
      // FillTargetSquad draws it.
      records.StartBusy(donatedCommanderId, 0);
      RefreshCommanderList(donatedCommanderId);
      clan.AddDonatedCommander(donatedCommanderId);
      FillTargetSquad();
      // A commander whose record is not found gives a reward of 0 and so no notice. At level 3 the
      // value is 30.
      const auto record = records.FindRecord(donatedCommanderId);
      reward = record ? kCommanderRewardPerLevel * record->level : 0;
      if (stats.loaded) stats.Add(kCommanderDonationStat, 1);
    } else {
      // The same order as for commanders: the unit leaves the player's count before its slot is
      // redrawn, and joins the squad before the target is redrawn.
      UnitStatsModel::Instance().RemoveOne(donatedUnitType);
      UpdateOwnUnitSlot(donatedUnitType);
      clan.AddDonatedUnit(donatedUnitType);
      FillTargetSquad();
      // The unit's donation value is a troop column not yet read:
      // pending(TroopRow::donationValue). The reply's own gain decides.
      reward = clan.donationResult[2];
      if (stats.loaded) stats.Add(kUnitDonationStat, 1);
    }
    // Both kinds meet here. A reward of zero or less skips the notice and the gain, while the bars
    // below are still updated.
    if (reward > 0) {
      ShowDonationRewardNotice(clan.donationResult[2]);
      clan.ApplyDonationGain();
    }
    UpdateSquadBars();
  } else if (outcome == DonationOutcome::UnitSpaceFull || outcome == DonationOutcome::CommanderPlacesFull) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, kFailTitleText, kSlotsFullText);
    // Comes after the message box call and changes the label alone, so the page agrees with the
    // server's refusal even if the local figures still show room.
    ShowDonationLimitText(static_cast<int32_t>(outcome));
  }
}

// Writes the capacity on both sides of the separator: a squad held locally at 27 of 30 reads 30
// and 30. The model keeps its own figure, so the next FillTargetSquad writes that one again. Other
// kinds change nothing.
void ClanWindow::ShowDonationLimitText(int32_t kind) {
  const Squad& target = ClanModel::Instance().donationTarget;
  if (kind == static_cast<int32_t>(DonationOutcome::CommanderPlacesFull)) {
    if (Label2D* label = commanderFillLabel.Get()) label->SetText(Fill(target.commanderCapacity, target.commanderCapacity));
  } else if (kind == static_cast<int32_t>(DonationOutcome::UnitSpaceFull)) {
    if (Label2D* label = unitFillLabel.Get()) label->SetText(Fill(target.unitSpaceCapacity, target.unitSpaceCapacity));
  }
}

// ---- the own commanders ----

void ClanWindow::FillCommanderList() {
  // Fetched before the list is tested, so the records are fresh even when there is no list to
  // fill.
  availableCommanders = ProgressRecordManager::Instance().GetAvailableRecords();
  ListView2D* list = commanderList.Get();
  if (list == nullptr) return;
  list->Clear();
  if (!availableCommanders.empty()) list->AddItems(static_cast<int32_t>(availableCommanders.size()));
  for (size_t i = 0; i < availableCommanders.size(); ++i) {
    const ProgressRecord& record = *availableCommanders[i];
    Element2D* cell = list->GetItem(static_cast<int32_t>(i));
    if (cell == nullptr) continue;
    if (auto* name = Part<Label2D>(cell, kCommanderName)) name->SetText(record.GetName());
    if (auto* portrait = Part<Label2D>(cell, kCommanderPortrait)) portrait->SetTexture(record.LoadVariantImage());
    for (size_t part : {kCommanderHidden1, kCommanderHidden2, kCommanderHidden3}) {
      if (auto* element = Part<Element2D>(cell, part)) element->SetVisible(false);
    }
    if (auto* badge = Part<Label2D>(cell, kCommanderBadge)) {
      // Hidden first, then shown again if the table has an icon for this commander and level.
      badge->SetVisible(false);
      if (auto icon = UnitSlotTable::GetKindIcon(record.commanderId, record.level, true)) {
        badge->SetTexture(icon);
        badge->SetVisible(true);
      }
    }
    if (engine::Transform* child = cell->transform()->Find(std::string(kCommanderCellChild))) {
      if (auto* element = child->GetComponent<Element2D>()) element->SetVisible(false);
    }
    if (i < ownSlots.size()) ShowRef(ownSlots[i].markers[2], false);
  }
  // The cells are new, so their timers, bars and portrait states are set at once.
  UpdateCommanderTimers();
}

void ClanWindow::RefreshCommanderList(int32_t commanderId) {
  FillCommanderList();
  ListView2D* list = commanderList.Get();
  if (list == nullptr) return;
  for (size_t i = 0; i < availableCommanders.size(); ++i) {
    if (availableCommanders[i]->commanderId != commanderId) continue;
    list->RemoveItemAt(static_cast<int32_t>(i));
    return;
  }
}

// Brings the cells in line with the time each commander still needs. It changes existing cells
// without rebuilding the list, and can be run repeatedly.
void ClanWindow::UpdateCommanderTimers() {
  ListView2D* list = commanderList.Get();
  if (list == nullptr) return;
  const auto& cells = list->GetItemList();
  // Bounded by both sizes, as cells and records are separate containers and are read here by the
  // same index.
  for (size_t i = 0; i < cells.size() && i < availableCommanders.size(); ++i) {
    Element2D* cell = cells[i].Get();
    if (cell == nullptr) continue;
    for (size_t part : {kCommanderExtra1, kCommanderExtra2, kCommanderHidden1, kCommanderHidden2, kCommanderHidden3}) {
      if (auto* element = Part<Element2D>(cell, part)) element->SetVisible(false);
    }
    const ProgressRecord& record = *availableCommanders[i];
    const int32_t remaining = record.GetRemainingSeconds();
    auto* timer = Part<Label2D>(cell, kCommanderTimer);
    auto* bar = Part<Element2D>(cell, kCommanderBar);
    auto* portrait = Part<Element2D>(cell, kCommanderPortrait);
    // A commander that is ready loses the timer and bar, and its portrait is enabled again;
    // without this branch a cell would keep its busy look after the wait ended.
    if (remaining <= 0) {
      if (timer != nullptr) timer->SetVisible(false);
      if (bar != nullptr) bar->SetVisible(false);
      if (portrait != nullptr) portrait->Enable();
      continue;
    }
    if (timer != nullptr) {
      timer->SetVisible(true);
      timer->SetText(DurationFormatter::Format(remaining));
    }
    if (bar != nullptr) {
      bar->SetVisible(true);
      // The bar's height shrinks as recovery goes on: a progress of 0.25 leaves it at 0.75 of its
      // height, and full recovery at 0.
      bar->SetLocalScale(1.0f, 1.0f - record.GetRecoveryProgress(), 1.0f);
    }
    if (portrait != nullptr) portrait->Disable();
  }
}

void ClanWindow::OnCommanderTapped(const UiEvent& event) {
  const auto* list = event.GetSenderAs<ListView2D>();
  if (list != nullptr) OnCommanderSelected(list->GetSelectedIndex());
}

// Checks run from cheap to final: a valid index, a commander who is not busy, then a free place in
// the target. A busy commander is ignored without a message, while a full squad gets the notice
// and a new request for the squads.
void ClanWindow::OnCommanderSelected(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= availableCommanders.size()) return;
  if (availableCommanders[static_cast<size_t>(index)]->GetRemainingSeconds() > 0) return;
  const Squad& target = ClanModel::Instance().donationTarget;
  // A commander takes one place whatever its level, so a plain comparison is enough: 2 used of 3
  // lets one more in, 3 of 3 does not.
  if (target.commandersUsed < target.commanderCapacity) {
    DonateCommander(index);
    return;
  }
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kSlotsFullText));
  ServerApi::RequestClanSquads(false);
}

bool ClanWindow::DonateCommander(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= availableCommanders.size()) return false;
  // As for units: the next donation waits for the previous reply.
  if (donationInFlight) return false;
  // The id is stored instead of the index, since the list may be refilled before the reply arrives
  // and the index could then mean another commander.
  donatedCommanderId = availableCommanders[static_cast<size_t>(index)]->commanderId;
  commanderDonation = true;
  ClanModel& clan = ClanModel::Instance();
  ServerApi::DonateToSquad(clan.donationTarget.ownerUserId, true, donatedCommanderId);
  donationInFlight = true;
  clan.BeginRequest([this] { OnDonationResult(); },
                    [this](int64_t code) {
                      donationInFlight = false;
                      OnClanRequestFailed(code);
                    });
  donationMade = true;
  return true;
}

}  // namespace game
