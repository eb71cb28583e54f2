/*
 * Lets the player move army units into one building's garrison and back, and shows the space,
 * health and boost that go with it. Opening only builds empty rows and hides the content; Update
 * then waits until the presets are loaded and a building is set, and fills the window once. From
 * then on the buttons drive everything: each carries its unit type as a tag, a tap changes the row
 * and the SquadPresets singleton, and ShowSlots redraws slots, space and health from that model.
 * The fill must select the building first, because later preset calls work on the selected one,
 * down to the save made on closing.
 */
#include "game/screens/upgrade/GarrisonWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BattleSetup.h"
#include "game/base/SquadPresets.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/core/DurationFormatter.h"
#include "game/core/Fixed.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/CombatLevelRow.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/InventoryCounts.h"
#include "game/models/TimedBoostList.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/upgrade/BuildingBoostWindow.h"
#include "game/screens/upgrade/UnitStatTooltip.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 96;
constexpr const char* kRowPrefabPath = "UI/Windows/GarrisonRow";
constexpr std::string_view kTypeKey = "unit_type";
constexpr engine::Vector2 kRowSize{560.0f, 64.0f};
constexpr float kBackgroundColliderDepth = 0.5f;  // behind what lies on it
// The highest level whose slot count is looked at for a slot's opening.
constexpr int32_t kHighestLevel = 8;
// The badge icons of the unit types that carry one.
struct Badge {
  int32_t unitType;
  std::string_view icon;
};
// Unit types not listed here get a null texture from LoadUnitBadge, and ShowRow then leaves the
// badge hidden.
constexpr Badge kBadges[] = {{2, "badge_unit_2"}, {4, "badge_unit_4"}, {5, "badge_unit_5"}};

// The parts of a row cell, in the cell's part order.
enum RowPart : size_t { kAddPart, kInfoPart, kLevelPart, kCountPart, kIconPart, kBadgePart };

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Takes a null reference quietly, so a prefab that lacks a part costs that part's display and not
// the whole window.
template <class T>
void Shown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

void SetText(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Joins the level caption and the level with nothing between them, so the space has to be part of
// the caption: "Lv " and 1 give "Lv 1".
std::string LevelText(int32_t unitType) {
  return Text(GarrisonWindow::kLevelText) + std::to_string(UnitLevelIndex::Instance().GetLevel(TroopTypeOf(unitType)));
}

engine::GameObject* BuildRow(engine::Transform* parent) {
  PrefabBuilder b("GarrisonRow", parent);
  auto* cell = b.ListCell<ListItem2D>(kRowSize);
  auto add = b.Button("Add", {470, -32}, {120, 56}).Text("+");
  auto info = b.Button("Info", {380, -32}, {48, 48}).Text("i");
  auto level = b.Label("Level", {180, -16}, {120, 24});
  // The units of the type still in the army, beside the unit's mark.
  Label2D* count = b.LeadingIcon(b.Label("Count", {180, -44}, {120, 24}), Icon::Unit);
  auto icon = b.Image("Icon", {50, -32}, {56, 56});
  auto badge = b.Image("Badge", {90, -12}, {24, 24});
  // The order must be that of RowPart, because Part finds a child by index alone. Add and Info are
  // both Button2D, so swapping them would pass the component lookup and bind each handler to the
  // wrong button.
  cell->parts = {add->gameObject(),   info->gameObject(), level->gameObject(),
                 count->gameObject(),  icon->gameObject(), badge->gameObject()};
  return b.root();
}

// Gives null for a cell of another class, an index past the parts, an empty part or a missing
// component. CreateUnitRows stores that null in the row, and the code that uses the row tests for
// it.
template <class T>
T* Part(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

// The side of the garrison's health bonus table: the own base's, or the
// visited base's while another base is shown.
bool OwnTable() { return !MainSceneController::baseView; }

}  // namespace

engine::GameObject* GarrisonWindow::BuildPrefab(engine::Transform* parent) {
  // BuildPrefab can run for more than one window, while the row prefab is shared, so it is
  // registered only on the first run.
  if (!engine::Prefabs::Contains(kRowPrefabPath)) engine::Prefabs::Register(kRowPrefabPath, &BuildRow);
  PrefabBuilder b("Garrison", parent);
  auto* w = b.Window<GarrisonWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  // Behind the panels: a press anywhere hides the unit's panel.
  b.Button("Background", {0, 0}, {1400, 900}).Bind(w->backgroundArea);
  // Its area stands behind the window's buttons, which lie on it.
  w->backgroundArea->colliderDepth = kBackgroundColliderDepth;
  // Everything up to the second Out call below is built inside this group, so Refresh can hide it
  // all with one switch until Fill has real values. The close buttons are built after it and stay
  // outside.
  b.Image("Content", {0, 0}, {1100, 640}).Bind(w->contentGroup);
  b.Into(w->contentGroup.Get());
  // Six rows of 64 make a view 384 high, so all rows fit at once. The 6 equals kRowCount but is
  // written out, so a change to one needs the other changed too.
  b.List("Units", {-520, 260}, {kRowSize.x, kRowSize.y * 6},
         {.viewSize = {kRowSize.x, kRowSize.y * 6}, .cellSize = kRowSize, .cellPrefab = kRowPrefabPath})
      .Bind(w->unitList);
  b.Label("NoUnits", {-240, 80}, {520, 60}).TextKey("garrison_no_units").Bind(w->noUnitsHint);
  for (size_t i = 0; i < kSlotCount; ++i) {
    const float x = 110.0f + 105.0f * static_cast<float>(i % 4);
    const float y = 180.0f - 120.0f * static_cast<float>(i / 4);
    const std::string n = std::to_string(i + 1);
    GarrisonSlot& slot = w->slots[i];
    b.Button("Slot" + n, {x, y}, {96, 96}).Bind(slot.button);
    b.Image("SlotIcon" + n, {x, y}, {80, 80}).Bind(slot.unitIcon);
    b.Image("SlotLock" + n, {x, y}, {96, 96}).Bind(slot.lockCover);
    b.Label("SlotLockLevel" + n, {x, y - 30}, {90, 24}).Bind(slot.lockLevelLabel);
  }
  // The army space the garrison holds, and its health.
  b.LeadingIcon(b.Label("Space", {270, -70}, {300, 30}).Bind(w->spaceLabel), Icon::Unit);
  b.LeadingIcon(b.Label("Health", {230, -110}, {200, 30}).Bind(w->healthLabel), Icon::UnitSupport);
  b.Image("HealthMark", {120, -110}, {24, 24}).Bind(w->healthMark);
  b.Label("HealthBonus", {380, -110}, {120, 30}).Bind(w->healthBonusLabel);
  b.Button("Boost", {270, -200}, {240, 60}).Bind(w->boostButton);
  b.Image("UnitInfo", {-210, kInfoPanelY}, {380, 360}).Bind(w->infoPanel);
  b.Into(w->infoPanel.Get());
  b.Label("Stat", {0, 140}, {340, 30}).Bind(w->infoStatLabel);
  b.Label("StatBoost", {120, 140}, {120, 30}).Bind(w->infoBoostLabel);
  b.Label("StatBonus", {120, 100}, {120, 30}).Bind(w->infoBonusLabel);
  b.Label("Reach", {0, 60}, {340, 30}).Bind(w->infoReachLabel);
  b.Label("ReachBonus", {120, 60}, {120, 30}).Bind(w->infoReachBonusLabel);
  b.Label("Combined", {0, 20}, {340, 30}).Bind(w->infoCombinedLabel);
  b.Label("Kind", {0, -20}, {340, 30}).Bind(w->infoKindLabel);
  b.Out();
  b.Out();
  b.Button("Close", {540, 310}, {56, 56}).Text("X").Bind(w->closeButton);
  b.Button("Done", {400, -290}, {180, 56}).TextKey("garrison_done").Bind(w->closeButtonB);
  return b.root();
}

void GarrisonWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<GarrisonWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &GarrisonWindow::BuildPrefab);
}

// Only stores the values; the drawing waits for Update. Call it before the first fill, since
// filled is never reset and a later call would not redraw the window.
void GarrisonWindow::SetBuilding(int32_t id, int32_t level) {
  buildingId = id;
  buildingLevel = level;
  pending = true;
}

// The listener holds a bare pointer to this window, so it must be gone before the window is. Zero
// means none is registered.
void GarrisonWindow::OnDestroy() {
  if (boostListener_ != 0) TimedBoostList::RemoveListener(boostListener_);
  boostListener_ = 0;
  Screen2DHandler::OnDestroy();
}

void GarrisonWindow::Show() {
  Screen2DHandler::Show();
  // Show may run more than once in a window's life; the stored id keeps a second run from adding a
  // second listener.
  if (boostListener_ == 0) {
    boostListener_ = TimedBoostList::AddListener([this](TimedBoostList::Change change) {
      // The listener stays registered after closing until the window is destroyed, hence the test
      // for an open window.
      if (change == TimedBoostList::Change::Refreshed && IsOpen()) UpdateBoostButton();
    });
  }
  if (backgroundArea) {
    const UiEventHandler press = UiEventHandler::Bind(this, &GarrisonWindow::OnBackgroundPress);
    BindEvent(backgroundArea, UiEventKind::Press, press);
  }
  const UiEventHandler slotClick = UiEventHandler::Bind(this, &GarrisonWindow::OnSlotClick);
  // One handler serves all slots. It learns the unit type from the tag of the button that was
  // tapped, not from the slot's index.
  for (GarrisonSlot& slot : slots) {
    if (!slot.button) continue;
    BindClick(slot.button, slotClick);
  }
  if (boostButton) {
    const UiEventHandler boost = UiEventHandler::Bind(this, &GarrisonWindow::OnBoostClick);
    BindClick(boostButton, boost);
  }
  UpdateBoostButton();
}

void GarrisonWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

// Puts the window in its empty state: rows built, bound and hidden, and the content out of sight.
// Binding is done here because CreateUnitRows has just made new buttons.
void GarrisonWindow::Refresh() {
  Shown(contentGroup, false);
  CreateUnitRows();
  const UiEventHandler add = UiEventHandler::Bind(this, &GarrisonWindow::OnAddClick);
  const UiEventHandler info = UiEventHandler::Bind(this, &GarrisonWindow::OnInfoClick);
  for (UnitRow& row : rows) {
    if (row.addButton) {
      BindClick(row.addButton, add);
    }
    if (row.infoButton) {
      BindClick(row.infoButton, info);
    }
    HideRow(row);
  }
  Shown(infoPanel, false);
  Shown(noUnitsHint, false);
}

void GarrisonWindow::CreateUnitRows() {
  ListView2D* list = unitList.Get();
  if (list == nullptr) return;
  // A fresh window per opening: a second refresh builds the rows anew.
  list->Clear();
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(kRowCount));
  for (size_t i = 0; i < kRowCount; ++i) {
    UnitRow& row = rows[i];
    // Starts from a blank row, so one whose cell was not created holds null references and not
    // those of an earlier cell.
    row = UnitRow{};
    if (i >= cells.size()) continue;
    Element2D* cell = cells[i];
    row.root = cell;
    row.addButton = Part<Button2D>(cell, kAddPart);
    row.infoButton = Part<Button2D>(cell, kInfoPart);
    row.levelLabel = Part<Label2D>(cell, kLevelPart);
    row.countLabel = Part<Label2D>(cell, kCountPart);
    row.unitIcon = Part<Label2D>(cell, kIconPart);
    row.badgeIcon = Part<Label2D>(cell, kBadgePart);
    // The buttons of a cell only carry their type: the list keeps no selection.
    if (row.addButton) row.addButton->SetSelectable(false);
    if (row.infoButton) row.infoButton->SetSelectable(false);
  }
}

void GarrisonWindow::Update() {
  // Tested every frame because the presets may finish loading after the window opens. All three
  // conditions are needed: data loaded, building set, not yet filled.
  if (SquadPresets::Instance().loaded && !filled && pending) Fill();
  UpdateBoostButton();
}

void GarrisonWindow::Close() { Close(false); }

// Both forms of Close end here, and the flag is ignored. The closing_ guard makes a call that
// arrives while closing is under way return at once, so the garrison is not saved twice.
void GarrisonWindow::Close(bool) {
  if (closing_) return;
  closing_ = true;
  // Read before the base class closes the window, as the answer is different afterwards. Closing a
  // window that is not open therefore saves nothing.
  const bool wasOpen = IsOpen();
  Screen2DHandler::Close(false);
  if (wasOpen && changed) SquadPresets::Instance().SaveSelected();
  closing_ = false;
}

// The one-time fill, whose steps depend on each other: the rows and slotList first, then the
// selected building and its limits, then the slots drawn from them, and the content shown last.
void GarrisonWindow::Fill() {
  // Leaves filled false when the id or level is below 1, so Update tries again on the next frame.
  if (buildingId < 1 || buildingLevel < 1) return;
  filled = true;
  FillUnitRows();
  SquadPresets& presets = SquadPresets::Instance();
  // Has to come before ShowSlots: GetCurrentComposition and RecountSpace take no building id and
  // work on the selection, as SaveSelected does later.
  presets.SelectBuilding(buildingId);
  slotCount = SquadPresets::GetMaxUnits(buildingLevel);
  capacity = SquadPresets::GetCapacity(buildingLevel);
  ShowSlots();
  for (int32_t k = 1; k <= static_cast<int32_t>(kSlotCount); ++k) {
    GarrisonSlot* slot = GetSlot(k);
    if (slot == nullptr) continue;
    // Slot numbers start at 1. With a slotCount of 3, slots 1 to 3 lose the cover that
    // FillUnitRows put on and slot 4 keeps it.
    const bool locked = slotCount < k;
    Shown(slot->lockCover, locked);
    const int32_t opensAt = locked ? GetSlotUnlockLevel(k) : -1;
    Shown(slot->lockLevelLabel, opensAt > 0);
    if (opensAt > 0) SetText(slot->lockLevelLabel, Text(kLevelText) + std::to_string(opensAt));
  }
  Shown(contentGroup, true);
  const UiEventHandler close = UiEventHandler::Bind(this, &GarrisonWindow::OnCloseClick);
  for (const engine::Ref<Button2D>& button : {closeButton, closeButtonB}) {
    if (!button) continue;
    BindClick(button, close);
  }
}

// Finds the lowest level that allows this many units. If level 1 allows 3 and level 2 allows 5,
// slot 4 gives 2; if no level up to kHighestLevel allows 6, slot 6 gives -1 and its label stays
// hidden.
int32_t GarrisonWindow::GetSlotUnlockLevel(int32_t slot) {
  for (int32_t level = 1; level <= kHighestLevel; ++level) {
    if (SquadPresets::GetMaxUnits(level) >= slot) return level;
  }
  return -1;
}

// Expects a row that HideRow has cleared: a type without a badge does not touch badgeIcon, so a
// badge left visible by an earlier type would remain.
void GarrisonWindow::ShowRow(UnitRow& row, int32_t unitType, int32_t count) {
  row.count = count;
  if (row.unitIcon) {
    IconSheet::ShowOr(row.unitIcon.Get(), UnitCountEntry{TroopTypeOf(unitType)}.LoadIcon(),
                      IconSheet::ForTroop(GameDataRegistry::Instance().GetTroopRow(TroopTypeOf(unitType)).get()));
    row.unitIcon->SetVisible(true);
  }
  for (const engine::Ref<Button2D>& button : {row.addButton, row.infoButton}) {
    if (!button) continue;
    // The add and info handlers are shared by all rows, and this tag is how they know which type
    // was tapped.
    SetTag(*button, unitType);
    button->SetVisible(true);
  }
  SetText(row.countLabel, std::to_string(count));
  Shown(row.countLabel, true);
  SetText(row.levelLabel, LevelText(unitType));
  Shown(row.levelLabel, true);
  if (std::shared_ptr<engine::Texture> badge = LoadUnitBadge(unitType)) {
    if (row.badgeIcon) {
      row.badgeIcon->SetTexture(badge);
      row.badgeIcon->SetVisible(true);
    }
  }
  // Points into the window's own rows array, whose elements do not move, so the pointer lasts as
  // long as the window.
  rowByType.insert_or_assign(unitType, &row);
}

// A hidden add button is also what FindFreeRow takes as the mark of a free row. The entry in
// rowByType is not touched here.
void GarrisonWindow::HideRow(UnitRow& row) {
  row.count = 0;
  Shown(row.addButton, false);
  Shown(row.infoButton, false);
  Shown(row.levelLabel, false);
  Shown(row.countLabel, false);
  Shown(row.unitIcon, false);
  Shown(row.badgeIcon, false);
}

// Owned types are packed from the first row down, in the order of kOfferedTypes, with no gap for a
// type the army lacks. It also resets the slots and collects the usable ones in slotList, which
// ShowSlots needs.
void GarrisonWindow::FillUnitRows() {
  for (UnitRow& row : rows) HideRow(row);
  size_t r = 0;
  const UnitStatsModel& units = UnitStatsModel::Instance();
  for (const int32_t type : kOfferedTypes) {
    if (r >= kRowCount) break;
    const UnitCountEntry* entry = units.FindEntry(TroopTypeOf(type));
    if (entry == nullptr || entry->count == 0) continue;
    ShowRow(rows[r], type, entry->count);
    ++r;
  }
  slotList.clear();
  for (GarrisonSlot& slot : slots) {
    if (!slot.button) continue;
    slot.button->SetVisible(false);
    // Every slot starts covered; Fill afterwards lifts the cover from those the building's level
    // opens.
    Shown(slot.lockCover, true);
    Shown(slot.unitIcon, false);
    slotList.push_back(&slot);
  }
  Shown(infoPanel, false);
  Shown(noUnitsHint, r == 0);
  Shown(unitList, r > 0);
}

std::shared_ptr<engine::Texture> GarrisonWindow::LoadUnitBadge(int32_t unitType) {
  for (const Badge& badge : kBadges) {
    if (badge.unitType == unitType) return ResourceLoader::Instance().LoadCategory27Icon(badge.icon);
  }
  return nullptr;
}

// Redraws all slots from the composition, unit k in slot k. After a removal the remaining units
// therefore fill the slots from the first again, with no hole where the tapped one was.
void GarrisonWindow::ShowSlots() {
  const std::shared_ptr<UnitComposition> current = SquadPresets::Instance().GetCurrentComposition();
  const size_t n = current ? current->units.size() : 0;
  for (size_t k = 0; k < slotList.size(); ++k) {
    GarrisonSlot& slot = *slotList[k];
    const bool filledSlot = k < n;
    if (filledSlot) {
      const int32_t type = TroopIndex(current->units[k].unitId);
      if (slot.unitIcon) {
        IconSheet::ShowOr(slot.unitIcon.Get(), current->units[k].LoadIcon(),
                          IconSheet::ForTroop(GameDataRegistry::Instance().GetTroopRow(current->units[k].unitId).get()));
      }
      // Renewed on each redraw, because a slot may now hold another unit than before and the tag
      // decides which type a tap sends back.
      SetTag(*slot.button, type);
    }
    Shown(slot.unitIcon, filledSlot);
    slot.button->SetVisible(filledSlot);
  }
  // Counts the units in the composition, not the slots drawn. AddUnit compares it with slotCount
  // to see whether a slot is free.
  entryCount = static_cast<int32_t>(n);
  ShowSpace();
  RefreshRangeView();
  ShowHealth();
}

// Shows used space over the limit, such as "5/10". A garrison that already exceeds its limit has
// the limit bracketed: 12 used of 10 reads "12/[10]".
void GarrisonWindow::ShowSpace() {
  const int32_t used = SquadPresets::Instance().RecountSpace();
  std::string limit = std::to_string(capacity);
  if (capacity < used) limit = std::string(kOverPrefix) + limit + std::string(kOverSuffix);
  SetText(spaceLabel, std::to_string(used) + std::string(kSpaceSeparator) + limit);
}

// The building may have no battle object, in which case there is no selection to redraw.
void GarrisonWindow::RefreshRangeView() {
  ArmedStructure* structure = SquadPresets::Instance().GetGarrisonEntity(buildingId);
  if (BattleEntity::Present(structure)) structure->RedrawSelection();
}

// Prefers the health of the building's battle object to the level's table value, and adds the
// bonus label only when that object exists and the bonus is at least 1 percent.
void GarrisonWindow::ShowHealth() {
  Shown(healthMark, false);
  ArmedStructure* entity = SquadPresets::Instance().GetGarrisonEntity(buildingId);
  const std::shared_ptr<const CombatLevelRow> row = BattleSetup::GetGarrisonRow(buildingLevel);
  const int32_t baseHealth = row ? row->GarrisonMaxHealth() : 0;
  if (!BattleEntity::Present(entity)) {
    // No battle object: the level's health and no bonus.
    SetText(healthLabel, std::to_string(baseHealth));
    Shown(healthBonusLabel, false);
    return;
  }
  const Fixed health = entity->GetHealth();
  // Multiplied in 64 bits, so a large health does not overflow when scaled to the raw form of
  // Fixed.
  const Fixed base = Fixed::FromRaw(int64_t{baseHealth} * Fixed::kOneRaw);
  // Health equal to the level's value is printed from the integer; only a differing value goes
  // through the text form of Fixed.
  SetText(healthLabel, health != base ? health.ToString() : std::to_string(baseHealth));
  const int32_t percent = InventoryCounts::Instance().GetValue(OwnTable(), kHealthBonusGroup);
  if (percent < 1) {
    Shown(healthBonusLabel, false);
    return;
  }
  // Rounded up, so a fraction of a point shows as a whole one: 15 percent of 1001 is 150.15 and
  // reads "+151".
  const float bonus = std::ceil(static_cast<float>(percent) / 100.0f * health.ToFloat());
  SetText(healthBonusLabel, std::string(kGainPrefix) + std::to_string(static_cast<int64_t>(bonus)));
  Shown(healthBonusLabel, true);
}

// Moves one unit of the button's type into the garrison. With all open slots taken nothing moves
// and no message appears; with too little space a notice does. The row and models change only
// after both checks pass.
void GarrisonWindow::AddUnit(Button2D& button) {
  const int32_t key = TagOf(button);
  const TroopType type = TroopTypeOf(key);
  // Set ahead of the checks, so even a refused tap makes Close save the garrison.
  changed = true;
  if (entryCount < slotCount) {
    SquadPresets& presets = SquadPresets::Instance();
    // Tested before the row is touched, so a refusal leaves the count as it was. With 10 spaces
    // held by two units of 5, a unit of 2 is turned away.
    if (!presets.TryReserveSpace(type, buildingLevel)) {
      PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kNoSpaceText));
      return;
    }
    UnitRow** found = rowByType.find(key);
    if (found != nullptr && *found != nullptr) {
      UnitRow& row = **found;
      const int32_t left = row.count - 1;
      if (left < 1) {
        HideRow(row);
        // The entry goes together with the row. Otherwise a unit coming back would raise the count
        // of a hidden row instead of taking a free one.
        rowByType.erase(key);
      } else {
        row.count = left;
        SetText(row.countLabel, std::to_string(left));
      }
    }
    // The unit is added before range, health and slots are refreshed, since all three follow from
    // the composition.
    presets.AddUnit(type);
    presets.RefreshGarrisonRange(buildingId);
    presets.RefreshGarrisonHealth(buildingId);
    ShowSlots();
  }
  UpdateListVisibility();
}

GarrisonWindow::UnitRow* GarrisonWindow::FindFreeRow() {
  for (UnitRow& row : rows) {
    if (row.addButton && !row.addButton->IsVisible()) return &row;
  }
  return nullptr;
}

// Sends the slot's unit back to the army. Its type gains one in its row, or takes a free row with
// a count of 1 if its last unit had left the list.
void GarrisonWindow::RemoveUnit(Button2D& button) {
  // Read before anything changes, because ShowSlots may give this same button the tag of another
  // unit.
  const int32_t key = TagOf(button);
  const TroopType type = TroopTypeOf(key);
  changed = true;
  // Asked before any change, so with a full army the unit stays in its slot and the row keeps its
  // count.
  if (!SquadPresets::CanReturnToArmy(type)) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kArmyFullText));
    return;
  }
  UnitRow** found = rowByType.find(key);
  if (found != nullptr && *found != nullptr) {
    UnitRow& row = **found;
    row.count += 1;
    SetText(row.countLabel, std::to_string(row.count));
  } else if (UnitRow* row = FindFreeRow()) {
    ShowRow(*row, key, 1);
    if (row->unitIcon) {
      IconSheet::ShowOr(row->unitIcon.Get(), SquadPresets::GetTroopIcon(type),
                        IconSheet::ForTroop(GameDataRegistry::Instance().GetTroopRow(type).get()));
    }
  }
  // With every row showing another type the unit still goes back to the
  // army, shown in no row.
  button.SetVisible(false);
  for (GarrisonSlot& slot : slots) {
    if (slot.button.Get() == &button) Shown(slot.unitIcon, false);
  }
  SquadPresets& presets = SquadPresets::Instance();
  // The model is told the type and not the slot, so which of several equal units leaves makes no
  // difference to the window.
  presets.RemoveUnit(type);
  presets.RefreshGarrisonRange(buildingId);
  presets.RefreshGarrisonHealth(buildingId);
  ShowSlots();
  UpdateListVisibility();
}

// Decides from the army model and not from the visible rows, so it has to run after the models
// have changed. Without a first row it counts as nothing owned, and the hint is shown.
void GarrisonWindow::UpdateListVisibility() {
  bool owned = false;
  if (rows[0].root) {
    const UnitStatsModel& units = UnitStatsModel::Instance();
    for (const int32_t type : kOfferedTypes) {
      const UnitCountEntry* entry = units.FindEntry(TroopTypeOf(type));
      owned = owned || (entry != nullptr && entry->count != 0);
    }
  }
  Shown(noUnitsHint, !owned);
  Shown(unitList, owned);
}

// Places the panel by the row the button sits in. The left shift of 740 is capped at -210: a row
// at x 300 puts the panel at -440, and one at 600 would give -140 and so gets -210.
void GarrisonWindow::ShowUnitInfo(Button2D& button) {
  const int32_t type = TagOf(button);
  const engine::Transform* row = button.transform()->parent();
  const float rowX = row != nullptr ? row->localPosition().x : 0.0f;
  const UnitStatTooltip tooltip{infoPanel.Get(),     infoStatLabel.Get(),  infoBoostLabel.Get(), infoBonusLabel.Get(),
                                infoReachLabel.Get(), infoCombinedLabel.Get(), infoKindLabel.Get()};
  if (!tooltip.Show(type, rowX, kInfoPanelOffset, kInfoPanelMaxX, kInfoPanelY)) return;
  // The garrison adds its reach bonus to the shared panel.
  float reachBonus = 0.0f;
  if (const std::shared_ptr<const CombatLevelRow> level = BattleSetup::GetGarrisonRow(buildingLevel)) {
    // The row keeps its reach plus 1.5.
    reachBonus = Fixed::FromFloat(level->GarrisonRangeBonus() - 1.5f).ToFloat();
  }
  char reach[32];
  std::snprintf(reach, sizeof reach, "%.1f", static_cast<double>(reachBonus));
  SetText(infoReachBonusLabel, std::string(kGainPrefix) + reach);
}

void GarrisonWindow::HideUnitInfo() { Shown(infoPanel, false); }

// Runs every frame and also on a boost list refresh, so the countdown keeps moving. A pending
// purchase is tested first and hides any remaining time behind the plain caption.
void GarrisonWindow::UpdateBoostButton() {
  if (!boostButton) return;
  // Only the look changes: a tap is tested again by its handler.
  if (TimedBoostList::PurchasePending) {
    boostButton->SetDisabledLook(true);
    boostButton->SetText(Text(kBoostText));
    return;
  }
  const int64_t remaining = TimedBoostList::Instance().GetRemainingSeconds(buildingId);
  if (remaining > 0) {
    boostButton->SetDisabledLook(true);
    boostButton->SetText(DurationFormatter::Format(static_cast<int32_t>(remaining)));
    return;
  }
  boostButton->SetDisabledLook(false);
  boostButton->SetText(Text(kBoostText));
}

GarrisonWindow::UnitRow* GarrisonWindow::GetRow(int32_t n) {
  return n >= 1 && n <= static_cast<int32_t>(kRowCount) ? &rows[static_cast<size_t>(n - 1)] : nullptr;
}

// Also null for a slot whose button was never bound, so callers that get a slot may use its button
// directly.
GarrisonWindow::GarrisonSlot* GarrisonWindow::GetSlot(int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(kSlotCount)) return nullptr;
  GarrisonSlot& slot = slots[static_cast<size_t>(n - 1)];
  return slot.button ? &slot : nullptr;
}

// A button that was never tagged gives 0, which is not among the offered types.
int32_t GarrisonWindow::TagOf(const Button2D& button) {
  return button.HasData(kTypeKey) ? button.GetData<int32_t>(kTypeKey) : 0;
}

void GarrisonWindow::SetTag(Button2D& button, int32_t unitType) { button.SetData(kTypeKey, unitType); }

void GarrisonWindow::OnAddClick(const UiEvent& event) {
  HideUnitInfo();
  if (auto* button = event.GetSenderAs<Button2D>()) AddUnit(*button);
}

void GarrisonWindow::OnInfoClick(const UiEvent& event) {
  // Hidden first because ShowUnitInfo can return without showing anything; the previous unit's
  // values must not stay on screen then.
  HideUnitInfo();
  if (auto* button = event.GetSenderAs<Button2D>()) ShowUnitInfo(*button);
}

void GarrisonWindow::OnSlotClick(const UiEvent& event) {
  HideUnitInfo();
  if (auto* button = event.GetSenderAs<Button2D>()) RemoveUnit(*button);
}

void GarrisonWindow::OnCloseClick(const UiEvent&) { Close(); }

void GarrisonWindow::OnBackgroundPress(const UiEvent&) { HideUnitInfo(); }

void GarrisonWindow::OnBoostClick(const UiEvent&) {
  // Repeats the two tests behind the button's disabled look, since that look does not stop the tap
  // from arriving here.
  if (TimedBoostList::PurchasePending || TimedBoostList::Instance().GetRemainingSeconds(buildingId) > 0) return;
  if (auto* boost = WindowManager::Instance().GetOrCreate<BuildingBoostWindow>()) boost->Open();
}

}  // namespace game
