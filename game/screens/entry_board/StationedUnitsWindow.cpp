/*
 * Shows the army's units and those stored in the selected building as two lists of rows, and moves
 * units between them. Open first makes the selected building the current entry of
 * CurrentEntryManager, then FillRows rebuilds both lists from the models. A tap reads the unit
 * type stored on the button, asks the manager for space, moves the unit and fills the rows again.
 * Closing an open window syncs the entry. Beside this, the boost button follows TimedBoostList,
 * through a listener and on every Update.
 */
#include "game/screens/entry_board/StationedUnitsWindow.h"

#include <algorithm>
#include <string>

#include "engine/assets/Prefabs.h"
#include "game/base/Building.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/CombatLevelRow.h"
#include "game/models/DataIcon.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/TimedBoostList.h"
#include "game/screens/upgrade/BuildingBoostWindow.h"
#include "game/screens/upgrade/UnitStatTooltip.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 187;
// The army's unit types the window lists, in row order.
constexpr std::array<int32_t, 12> kArmyTypes = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18};
// Stored units are held to this lower bound and not to kArmyTypes, so type 17, absent from that
// list, can still get a row in the building's list.
constexpr int32_t kFirstStationedType = 6;
constexpr std::string_view kCapacitySeparator = "/";
// The capacity of an overfull building stands out.
constexpr std::string_view kOverfullPrefix = "[ff4040]";
// Ends the colour opened by kOverfullPrefix; the two always go round the number together.
constexpr std::string_view kOverfullSuffix = "[-]";

// An empty slot draws nothing, its frame neither: the filled ones stand alone.
void ClearRow(StationedUnitsWindow::Row& row) {
  if (row.row) row.row->SetActive(false);
  // The casts give the buttons and labels one common pointer type for the list. Rows of the
  // building have no info button, so null entries are normal here.
  for (Label2D* element : {static_cast<Label2D*>(row.move.Get()), static_cast<Label2D*>(row.info.Get()), row.level.Get(),
                           row.count.Get(), row.icon.Get()}) {
    if (element != nullptr) element->SetVisible(false);
  }
}

// Undoes ClearRow piece by piece: switching the row object on is not enough, since the elements
// were hidden one by one as well.
void FillRow(StationedUnitsWindow::Row& row, int32_t unitType, int32_t count) {
  const std::string level = LocalizedStringTable::Instance().GetText(StationedUnitsWindow::kLevelText) +
                            std::to_string(UnitLevelIndex::Instance().GetLevel(TroopTypeOf(unitType)));
  if (row.row) row.row->SetActive(true);
  for (Button2D* button : {row.move.Get(), row.info.Get()}) {
    if (button == nullptr) continue;
    button->SetVisible(true);
    // UnitTypeOf reads this back on a tap, so the handlers need not know which row was hit.
    button->SetData(StationedUnitsWindow::kUnitTypeKey, unitType);
  }
  if (row.level) {
    row.level->SetVisible(true);
    row.level->SetText(level);
  }
  if (row.count) {
    row.count->SetVisible(true);
    row.count->SetText(std::to_string(count));
  }
  if (row.icon) {
    row.icon->SetVisible(true);
    // A type the content has no picture for shows its kind's pictogram.
    IconSheet::ShowOr(row.icon.Get(), DataIcon::Load(unitType), IconSheet::ForTroop(GameDataRegistry::Instance().GetTroopRow(unitType).get()));
  }
}

// Gives 0 when the event has no usable sender.
int32_t UnitTypeOf(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<EventDispatcher>();
  return sender != nullptr ? sender->GetData<int32_t>(StationedUnitsWindow::kUnitTypeKey) : 0;
}

// The time belongs to the current entry, so it follows the building that TakeSelectedBuilding
// chose last.
int64_t BoostSecondsLeft() {
  return TimedBoostList::Instance().GetRemainingSeconds(CurrentEntryManager::Instance().currentEntryId);
}

}  // namespace

engine::GameObject* StationedUnitsWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("StationedUnits", parent);
  auto* w = b.Window<StationedUnitsWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {820, 520});
  b.Button("Close", {380, 230}, {48, 48}).Text("X").Bind(w->closeButton);
  // Built without a text: RefreshBoostButton writes either the boost text or the time left.
  b.Button("Boost", {300, -220}, {180, 56}).Bind(w->boostButton);
  // The army space the building holds, after the unit mark.
  b.LeadingIcon(b.Label("Capacity", {-300, 230}, {200, 40}).Bind(w->capacityLabel), Icon::Unit);
  w->emptyArmyElement = engine::GameObject::Create("EmptyArmy", b.root()->transform());
  w->armyListElement = engine::GameObject::Create("ArmyList", b.root()->transform());
  static constexpr engine::Vector2 kRowSize{56.0f, 90.0f};
  // Lays out one list of rows, 60 apart and 56 wide, which leaves gaps of 4. The first is centred
  // at x = -330 and the twelfth at 330. Only the army list asks for info buttons.
  const auto rows = [&b](std::array<Row, kRowCount>& list, const char* prefix, float y, bool info) {
    for (size_t i = 0; i < kRowCount; ++i) {
      Row& row = list[i];
      engine::Ref<Label2D> root;
      b.Image(prefix + std::to_string(i + 1), {-330.0f + 60.0f * static_cast<float>(i), y}, kRowSize).Bind(root);
      row.row = root->gameObject();
      // What follows, up to Out, becomes a child of the row. OnUnitInfo relies on this when it
      // takes the parent of the info button as the row.
      b.Into(root.Get());
      // The level along the top, the move button and the count along the
      // foot, the icon between them with the info button at its corner.
      LayoutArea cell = LayoutArea::Of(kRowSize).Inset(1);
      const LayoutArea level = cell.TakeTop(16, 1);
      // Each Take cuts from what the one before it left, so the order matters: the move button
      // gets the very foot and the count lies above it.
      const LayoutArea move = cell.TakeBottom(24, 1);
      const LayoutArea count = cell.TakeBottom(16, 1);
      // The shorter side keeps the icon square in whatever space remains.
      const float side = std::min(cell.size.x, cell.size.y);
      b.Image("Icon", cell.centre, {side, side}).Bind(row.icon);
      b.Label("Level", level.centre, level.size).Fit().Bind(row.level);
      b.Label("Count", count.centre, count.size).Fit().Bind(row.count);
      b.Button("Move", move.centre, move.size).TextKey("stationed_move").Fit().Bind(row.move);
      if (info) {
        const LayoutArea corner = cell.Anchored({16, 16}, 1, 1);
        b.Button("Info", corner.centre, corner.size).Text("i").Bind(row.info);
      }
      b.Out();
    }
  };
  rows(w->armyRows, "Army", 100, true);
  rows(w->buildingRows, "Stored", -80, false);
  b.Image("UnitInfo", {-210, kInfoPanelY}, {380, 320}).Bind(w->infoPanel);
  // The labels are children of the panel, so they move and hide with it and their positions count
  // from its centre.
  b.Into(w->infoPanel.Get());
  b.Label("Stat", {0, 120}, {340, 30}).Bind(w->infoStatLabel);
  b.Label("StatBoost", {120, 120}, {120, 30}).Bind(w->infoBoostLabel);
  b.Label("StatBonus", {120, 80}, {120, 30}).Bind(w->infoBonusLabel);
  b.Label("Third", {0, 40}, {340, 30}).Bind(w->infoThirdLabel);
  b.Label("Hidden", {120, 40}, {120, 30}).Bind(w->infoHiddenElement);
  b.Label("Sum", {0, 0}, {340, 30}).Bind(w->infoSumLabel);
  b.Label("Kind", {0, -40}, {340, 30}).Bind(w->infoKindLabel);
  b.Out();
  w->infoPanel->SetVisible(false);
  w->infoHiddenElement->SetVisible(false);
  return b.root();
}

void StationedUnitsWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<StationedUnitsWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &StationedUnitsWindow::BuildPrefab);
}

void StationedUnitsWindow::OnDestroy() {
  // The listener holds a bare pointer to this window, so it has to go before the window does;
  // otherwise the next change would call into a destroyed object.
  if (boostListener_ != 0) TimedBoostList::RemoveListener(boostListener_);
  boostListener_ = 0;
  Screen2DHandler::OnDestroy();
}

void StationedUnitsWindow::Show() {
  Screen2DHandler::Show();
  // 0 means not registered. The check keeps a further Show from adding a second listener and
  // losing the id of the first.
  if (boostListener_ == 0) {
    boostListener_ = TimedBoostList::AddListener([this](TimedBoostList::Change change) {
      if (change == TimedBoostList::Change::Refreshed && IsOpen()) RefreshBoostButton();
    });
  }
  if (Button2D* close = closeButton.Get()) {
    close->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &StationedUnitsWindow::OnClose));
  }
  if (Button2D* boost = boostButton.Get()) {
    boost->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &StationedUnitsWindow::OnBoost));
  }
  for (Row& row : armyRows) {
    if (row.move) row.move->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &StationedUnitsWindow::OnMoveToBuilding));
    if (row.info) row.info->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &StationedUnitsWindow::OnUnitInfo));
  }
  for (Row& row : buildingRows) {
    if (row.move) row.move->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &StationedUnitsWindow::OnMoveToArmy));
  }
  RefreshBoostButton();
}

void StationedUnitsWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  // Must come before FillRows, which reads the current entry and its capacity.
  TakeSelectedBuilding();
  FillRows();
}

void StationedUnitsWindow::TakeSelectedBuilding() {
  MapSelectionController* selection = SceneRefs::selection.Get();
  engine::GameObject* selected = selection != nullptr ? selection->GetSelected() : nullptr;
  const Building* building = selected != nullptr ? selected->GetComponent<Building>() : nullptr;
  // With no building selected the entry chosen earlier stays current, and the window shows that
  // one.
  if (building == nullptr) return;
  CurrentEntryManager& entries = CurrentEntryManager::Instance();
  entries.currentEntryId = building->GetDataId();
  // The space the building holds comes with its level.
  const auto* row = dynamic_cast<const CombatLevelRow*>(building->GetCurrentLevelRow().get());
  GarrisonEntry* entry = entries.FindEntry(entries.currentEntryId);
  // Written before the rows are filled, because UpdateCapacity reads the current capacity. If
  // either the row or the entry is not found, the capacity stays as it was.
  if (row != nullptr && entry != nullptr) entry->capacity = row->int25;
}

// Rebuilds everything from the models instead of patching single rows, so a type whose count drops
// to 0 leaves no gap. The two maps give the row index of each type shown.
void StationedUnitsWindow::FillRows() {
  armyRowsByType.clear();
  buildingRowsByType.clear();
  for (Row& row : armyRows) ClearRow(row);
  for (Row& row : buildingRows) ClearRow(row);
  const UnitStatsModel& army = UnitStatsModel::Instance();
  size_t next = 0;
  for (int32_t type : kArmyTypes) {
    const UnitCountEntry* entry = army.FindEntry(TroopTypeOf(type));
    // Types without units take no row: with only types 6 and 8 in the army, they fill rows 0 and
    // 1.
    if (entry == nullptr || entry->count == 0 || next >= kRowCount) continue;
    FillRow(armyRows[next], type, entry->count);
    armyRowsByType[type] = next++;
  }
  CurrentEntryManager& entries = CurrentEntryManager::Instance();
  next = 0;
  if (const GarrisonEntry* stored = entries.GetCurrentEntry()) {
    for (const UnitEntry& unit : stored->composition) {
      const int32_t type = TroopIndex(unit.unitId);
      // Units the army model has no entry for are passed over as well. Two records of one type
      // would take two rows, and the map would keep the later one.
      if (type < kFirstStationedType || army.FindEntry(unit.unitId) == nullptr) continue;
      // Records past the twelfth row are not shown.
      if (next >= kRowCount) break;
      FillRow(buildingRows[next], type, unit.count);
      buildingRowsByType[type] = next++;
    }
  }
  // Needs armyRowsByType filled, since the switch between the army list and its empty notice
  // depends on it.
  UpdateCapacity(entries.RecalcCurrentUsedSpace());
  // The rows may have shifted, so an open info panel could point at another unit's row.
  HideUnitInfo();
}

void StationedUnitsWindow::UpdateCapacity(int32_t used) {
  const int32_t capacity = CurrentEntryManager::Instance().GetCurrentCapacity();
  std::string text = std::to_string(used) + std::string(kCapacitySeparator);
  // A building that is exactly full is not marked: 20 of 20 gives "20/20", while 25 of 20 gives
  // "25/[ff4040]20[-]".
  if (capacity < used) {
    text += std::string(kOverfullPrefix) + std::to_string(capacity) + std::string(kOverfullSuffix);
  } else {
    text += std::to_string(capacity);
  }
  if (capacityLabel) capacityLabel->SetText(text);
  const bool anyArmy = !armyRowsByType.empty();
  if (emptyArmyElement) emptyArmyElement->SetActive(!anyArmy);
  if (armyListElement) armyListElement->SetActive(anyArmy);
}

bool StationedUnitsWindow::MoveToBuilding(int32_t unitType) {
  CurrentEntryManager& entries = CurrentEntryManager::Instance();
  // The space is reserved before the unit moves. On a refusal the player gets a notice, MoveUnit
  // is not called and the rows stay as they are.
  if (!entries.TryReserveSpace(TroopTypeOf(unitType))) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                            LocalizedStringTable::Instance().GetText(kBuildingFullText));
    return false;
  }
  // The first argument is the direction: 1 into the building, 2 back to the army.
  entries.MoveUnit(1, TroopTypeOf(unitType));
  FillRows();
  // FillRows has already written the label from the recalculated figure; this later write is the
  // one that stays on screen.
  UpdateCapacity(entries.GetCurrentUsedSpace());
  return true;
}

// Mirror of MoveToBuilding: here a refusal means the army has no room for the unit.
bool StationedUnitsWindow::MoveToArmy(int32_t unitType) {
  CurrentEntryManager& entries = CurrentEntryManager::Instance();
  if (!entries.TryReleaseSpace(TroopTypeOf(unitType))) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                            LocalizedStringTable::Instance().GetText(kArmyFullText));
    return false;
  }
  entries.MoveUnit(2, TroopTypeOf(unitType));
  FillRows();
  UpdateCapacity(entries.GetCurrentUsedSpace());
  return true;
}

void StationedUnitsWindow::OnMoveToBuilding(const UiEvent& event) {
  // Hidden here as well as in FillRows, because a refused move returns before the rows are filled.
  HideUnitInfo();
  MoveToBuilding(UnitTypeOf(event));
}

void StationedUnitsWindow::OnMoveToArmy(const UiEvent& event) {
  HideUnitInfo();
  MoveToArmy(UnitTypeOf(event));
}

void StationedUnitsWindow::OnUnitInfo(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Element2D>();
  // The button's own position is relative to its row, so the row's x is what places the panel
  // beside the right unit. Without a row it falls back to 0.
  const engine::Transform* row = sender != nullptr ? sender->transform()->parent() : nullptr;
  const float rowX = row != nullptr ? row->localPosition().x : 0.0f;
  const UnitStatTooltip tooltip{infoPanel.Get(),      infoStatLabel.Get(), infoBoostLabel.Get(), infoBonusLabel.Get(),
                                infoThirdLabel.Get(), infoSumLabel.Get(),  infoKindLabel.Get()};
  tooltip.Show(UnitTypeOf(event), rowX, kInfoPanelOffset, kInfoPanelMaxX, kInfoPanelY);
}

void StationedUnitsWindow::HideUnitInfo() { UnitStatTooltip{.panel = infoPanel.Get()}.Hide(); }

// Writes at most two decimals and drops trailing zeros. Digits are cut, not rounded: 1.256 becomes
// "1.25", 1.5 becomes "1.5" and 2 becomes "2".
std::string StationedUnitsWindow::FormatNumber(float value) {
  std::string text = std::to_string(value);
  const size_t dot = text.find('.');
  // Text without a point, such as that of an infinite value, goes back unchanged.
  if (dot == std::string::npos) return text;
  text = text.substr(0, std::min(text.size(), dot + 3));
  if (text.back() == '0') text.pop_back();
  // A second zero means both decimals were zero: "2.00" is "2.0" by now, and cutting at the point
  // leaves "2". Whole numbers such as 100 keep their own zeros.
  if (text.back() == '0' || text.back() == '.') text = text.substr(0, dot);
  return text;
}

void StationedUnitsWindow::Close() {
  // Read before the base class closes the window, as the answer would be different afterwards. A
  // repeated Close therefore does not sync again.
  const bool wasOpen = IsOpen();
  Screen2DHandler::Close(false);
  if (wasOpen) CurrentEntryManager::Instance().SyncCurrentEntry();
}

// Keeps the countdown on the button running between the listener's calls.
void StationedUnitsWindow::Update() { RefreshBoostButton(); }

bool StationedUnitsWindow::BoostBlocked() { return TimedBoostList::RequestPending || BoostSecondsLeft() > 0; }

void StationedUnitsWindow::RefreshBoostButton() {
  Button2D* boost = boostButton.Get();
  if (boost == nullptr) return;
  // While a request is pending the time counts as 0, so the button shows its normal text but looks
  // disabled. With 90 seconds left and no request, it shows the formatted time and looks disabled
  // too.
  const int64_t left = TimedBoostList::RequestPending ? 0 : BoostSecondsLeft();
  boost->SetDisabledLook(BoostBlocked());
  boost->SetText(left > 0 ? DurationFormatter::Format(static_cast<int32_t>(left))
                          : LocalizedStringTable::Instance().GetText(kBoostText));
}

void StationedUnitsWindow::OnBoost(const UiEvent&) {
  // The same test that sets the disabled look decides here whether a tap does anything.
  if (BoostBlocked()) return;
  if (auto* window = WindowManager::Instance().GetOrCreate<BuildingBoostWindow>()) window->Open();
}

}  // namespace game
