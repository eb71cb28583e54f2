// The battle screen's unit list and squad list, and their cells.
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/models/Squad.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/models/SquadSet.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/TroopRow.h"
#include "game/core/DurationFormatter.h"
#include "game/flow/GameFlowController.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/scene/BootstrapService.h"
#include "game/models/UnitStatsModel.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/models/UnitSlotTable.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

using battle_screen::kIdKey;

// Unit types the unit list offers.
constexpr int32_t kFirstListedUnitType = 1;
// The loop over the types includes both ends. An owned type outside this range gets no row.
constexpr int32_t kLastListedUnitType = 19;

// Cell part positions of the unit list.
constexpr size_t kUnitPicture = 0;
// These positions must follow the order in which BuildUnitCell fills cell->parts. A swapped pair
// still compiles, but the number then appears on the wrong label or Part returns null.
constexpr size_t kUnitCount = 1;
constexpr size_t kUnitSelect = 2;
constexpr size_t kUnitLevel = 3;
constexpr size_t kUnitSpace = 4;
// ... and of the squad list.
constexpr size_t kSquadText = 0;
// Position 2 is the frame, which is never changed after the cell is built and so has no constant.
// That is why the slot image is at 3.
constexpr size_t kSquadPicture = 1;
constexpr size_t kSquadSlotImage = 3;

// A troop icon's small variant in the icon folder.
constexpr const char* kLobbyIconSuffix = "_s";

// ... and of the commander list.
constexpr size_t kCommanderPicture = 0;
// These follow the order of the parts in BuildCommanderCell. The hint label is not one of them and
// is found by its name instead.
constexpr size_t kCommanderLevel = 1;
constexpr size_t kCommanderBonus = 2;
constexpr size_t kCommanderHealth = 3;
constexpr size_t kCommanderTimer = 4;
constexpr size_t kCommanderSkip = 5;
constexpr size_t kCommanderReady = 6;
constexpr size_t kCommanderSlotImage = 7;
constexpr size_t kCommanderSkipCost = 8;
constexpr size_t kCommanderPremium = 9;
// The commander cell's child label hidden at every fill.
constexpr const char* kCommanderHintChild = "Hint";
// The level's text id, before the level.
constexpr int32_t kLevelPrefixText = 1302;

constexpr engine::Vector2 kCellSize = HomeHubWindow::kListCellSize;
constexpr float kUnitRowClipSeconds = 0.4f;

// The result is null for a null cell, a cell that is not a ListItem2D, an index past the parts, an
// empty part or a part without the wanted component. Callers therefore test it before use, and a
// cell that lacks a part is simply drawn without it.
template <class T>
T* Part(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

// A missing part is passed over silently, so callers need no check of their own.
void SetPartShown(Element2D* cell, size_t index, bool shown) {
  if (auto* part = Part<Element2D>(cell, index)) part->SetVisible(shown);
}

// The three cell builders start from this root, so their rows have one size. The parts are still
// empty here, and the builder has to fill them before Part finds anything.
ListItem2D* CellRoot(PrefabBuilder& b) {
  auto* cell = b.ListCell<ListItem2D>(kCellSize);
  return cell;
}

engine::GameObject* BuildUnitCell(engine::Transform* parent) {
  PrefabBuilder b("UnitCell", parent);
  ListItem2D* cell = CellRoot(b);
  auto picture = b.Image("Picture", {50, -30}, {56, 56});
  auto count = b.Label("Count", {70, -55}, {40, 20});
  auto select = b.Button("Select", {50, -35}, {96, 66});
  battle_screen::SetDepth(select.get(), -2.0f);
  auto level = b.Label("Level", {30, -10}, {50, 20});
  auto space = b.Label("Space", {80, -10}, {30, 20});
  // The card's face is the button, raised to take the touch: the picture
  // and the numbers stand in front of it, or they are drawn under it.
  for (Element2D* part : {picture.get(), count.get(), level.get(), space.get()}) battle_screen::SetDepth(part, -3.0f);
  // The row's bounce while it is the selected one.
  TimescaleIndependentAnimation::AttachOneShot(b.root(), HomeHubWindow::kUnitRowClip, kUnitRowClipSeconds);
  // Over the field the numbers stand on chips of their own.
  for (Element2D* label : {count.get(), level.get(), space.get()}) WindowBackdrop::FillUnder(*label);
  cell->parts = {picture->gameObject(), count->gameObject(), select->gameObject(), level->gameObject(),
                 space->gameObject()};
  return b.root();
}

// Unlike the unit cell this one has no button: a squad row is chosen through the list's own
// selection, and FillSquadList adds no listener.
engine::GameObject* BuildSquadCell(engine::Transform* parent) {
  PrefabBuilder b("SquadCell", parent);
  ListItem2D* cell = CellRoot(b);
  auto text = b.Label("Text", {50, -55}, {90, 20});
  WindowBackdrop::FillUnder(*text.get());
  auto picture = b.Image("Picture", {50, -30}, {56, 56});
  auto frame = b.Image("Frame", {50, -35}, {96, 66});
  auto slot = b.Image("SlotImage", {85, -10}, {24, 24});
  cell->parts = {text->gameObject(), picture->gameObject(), frame->gameObject(), slot->gameObject()};
  return b.root();
}

engine::GameObject* BuildCommanderCell(engine::Transform* parent) {
  PrefabBuilder b("CommanderCell", parent);
  ListItem2D* cell = CellRoot(b);
  auto picture = b.Image("Picture", {50, -30}, {56, 56});
  auto level = b.Label("Level", {30, -8}, {50, 16});
  auto bonus = b.Label("Bonus", {75, -8}, {40, 16});
  auto health = b.Bar("Health", {50, -62}, {90, 6});
  auto timer = b.Label("Timer", {50, -50}, {90, 16});
  auto skip = b.Button("Skip", {50, -35}, {60, 24});
  battle_screen::SetDepth(skip.get(), -2.0f);
  auto ready = b.Image("Ready", {85, -50}, {16, 16});
  auto slot = b.Image("SlotImage", {15, -8}, {20, 20});
  auto cost = b.Label("SkipCost", {45, -20}, {40, 16});
  auto premium = b.Image("Premium", {75, -20}, {16, 16});
  // This label is left out of the parts, so it can be reached only by its name; DrawCommanderRow
  // looks it up there.
  b.Label(kCommanderHintChild, {50, -35}, {90, 16});
  for (Element2D* label : {level.get(), bonus.get(), timer.get(), cost.get()}) WindowBackdrop::FillUnder(*label);
  cell->parts = {picture->gameObject(), level->gameObject(),  bonus->gameObject(), health->gameObject(),
                 timer->gameObject(),   skip->gameObject(),   ready->gameObject(), slot->gameObject(),
                 cost->gameObject(),    premium->gameObject()};
  return b.root();
}

// The list does not read the commander's health. The bar is set to the full share of 1 for a
// commander that is ready.
void SetBarFull(Element2D* cell) {
  if (auto* bar = Part<ProgressBar2D>(cell, kCommanderHealth)) {
    bar->SetVisible(true);
    bar->SetValue(1.0f);
  }
}

// Showing is not enough to make the button usable, so it is enabled too, whatever state it was
// left in.
void ShowSkip(Element2D* cell) {
  if (auto* skip = Part<Button2D>(cell, kCommanderSkip)) {
    skip->SetVisible(true);
    skip->Enable();
  }
}

// A ready row: the bonus, the ready mark and a full health bar.
void DrawReady(Element2D* cell, const ProgressRecord& record) {
  // The label at the bonus position carries the deploy cost. Timer and skip button are hidden
  // further down because the same cell may have shown a rest until now. The skip price and the
  // premium mark are not touched here and stay the caller's concern.
  if (auto* bonus = Part<Label2D>(cell, kCommanderBonus)) {
    bonus->SetVisible(true);
    bonus->SetText(std::to_string(record.GetDeployCost()));
  }
  SetPartShown(cell, kCommanderReady, true);
  SetBarFull(cell);
  SetPartShown(cell, kCommanderTimer, false);
  SetPartShown(cell, kCommanderSkip, false);
}

void ShowTimer(Element2D* cell, int32_t seconds) {
  if (auto* timer = Part<Label2D>(cell, kCommanderTimer)) {
    timer->SetVisible(true);
    timer->SetText(DurationFormatter::Format(seconds));
  }
}

// What every commander row shows: its picture and level.
void DrawCommanderRow(Element2D* cell, const ProgressRecord& record) {
  if (engine::Transform* hint = cell->transform()->Find(kCommanderHintChild)) {
    if (auto* label = hint->GetComponent<Label2D>()) label->SetVisible(false);
  }
  if (auto* picture = Part<Label2D>(cell, kCommanderPicture)) picture->SetTexture(record.LoadVariantImage());
  if (auto* slot = Part<Label2D>(cell, kCommanderSlotImage)) {
    slot->SetVisible(true);
    slot->SetTexture(UnitSlotTable::GetKindIcon(record.commanderId, record.level, true));
  }
  if (auto* level = Part<Label2D>(cell, kCommanderLevel)) {
    level->SetText(battle_screen::Text(kLevelPrefixText) + std::to_string(record.level));
  }
}

}  // namespace

// The check before each registration makes a repeated call harmless: a path that already has a
// builder keeps it.
void HomeHubWindow::RegisterCellPrefabs() {
  if (!engine::Prefabs::Contains(kCommanderCellPrefabPath)) {
    engine::Prefabs::Register(kCommanderCellPrefabPath, &BuildCommanderCell);
  }
  if (!engine::Prefabs::Contains(kUnitCellPrefabPath)) engine::Prefabs::Register(kUnitCellPrefabPath, &BuildUnitCell);
  if (!engine::Prefabs::Contains(kSquadCellPrefabPath)) {
    engine::Prefabs::Register(kSquadCellPrefabPath, &BuildSquadCell);
  }
}

// The owned units are copied from the model first, then each gets a cell, a key and a place in the
// map. The map is emptied at the start because its references lead to the cells of the previous
// fill.
void HomeHubWindow::FillUnitList() {
  unitButtonsByType = {};
  ownedUnitEntries.clear();
  const UnitStatsModel& units = UnitStatsModel::Instance();
  // The types are visited in rising order and those with a count of 0 are left out. Owning two of
  // type 3 and one of type 5 gives two rows, with type 3 first.
  for (int32_t type = kFirstListedUnitType; type <= kLastListedUnitType; ++type) {
    const UnitCountEntry* entry = units.FindEntry(TroopTypeOf(type));
    if (entry != nullptr && entry->count > 0) ownedUnitEntries.push_back(*entry);
  }
  ListView2D* list = unitList.Get();
  // ownedUnitEntries is already up to date here, so it holds the owned units even when there is no
  // list to draw them in.
  if (list == nullptr) return;
  list->Clear();
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(ownedUnitEntries.size()));
  for (size_t i = 0; i < cells.size() && i < ownedUnitEntries.size(); ++i) {
    const UnitCountEntry& entry = ownedUnitEntries[i];
    if (auto* picture = Part<Label2D>(cells[i], kUnitPicture)) {
      IconSheet::ShowOr(picture, entry.LoadPortrait(), IconSheet::ForTroop(GameDataRegistry::Instance().GetTroopRow(entry.unitId).get()));
    }
    if (auto* count = Part<Label2D>(cells[i], kUnitCount)) count->SetText(std::to_string(entry.count));
    if (auto* select = Part<Button2D>(cells[i], kUnitSelect)) {
      // The rows are keyed by the number the deploy touch carries.
      const int32_t key = TroopIndex(entry.unitId);
      select->SetData(kIdKey, key);
      select->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &HomeHubWindow::OnUnitRowClicked));
      unitButtonsByType.insert_or_assign(key, engine::Ref<Element2D>(select));
      // A filled list arms its first row.
      if (i == 0) {
        // The order matters: SelectUnitType ignores a type without a row, so the button has to be
        // in the map before this. A skill's aim is ended first, so that it does not stay on beside
        // an armed unit.
        CancelSkillTargeting();
        SelectUnitType(key);
      }
    }
    // These two labels have no value in this list. The lobby's list uses the same cell and fills
    // them.
    SetPartShown(cells[i], kUnitLevel, false);
    SetPartShown(cells[i], kUnitSpace, false);
  }
}

// This works on the lobby model's own entries by reference, so filling the list also resets their
// battle counts. Without a list it returns early and the counts stay as they were. A troop with a
// count of 0 still gets a row, unlike in FillUnitList.
void HomeHubWindow::FillLobbyUnitList() {
  unitButtonsByType = {};
  ListView2D* list = unitList.Get();
  if (list == nullptr) return;
  list->Clear();
  std::vector<LobbyTroopEntry>& troops = FeatureLobbyModel::Instance().troopList;
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(troops.size()));
  GameDataRegistry& registry = GameDataRegistry::Instance();
  for (size_t i = 0; i < cells.size() && i < troops.size(); ++i) {
    LobbyTroopEntry& entry = troops[i];
    // The count is cleared before the row can be armed further down, so the selection meets an
    // entry with nothing deployed.
    entry.deployedCount = 0;
    const auto row = registry.GetTroopRow(entry.troopTypeId);
    // A troop without a data row keeps the cell's picture as built and shows a space of 0, but it
    // can still be chosen.
    if (auto* picture = Part<Label2D>(cells[i], kUnitPicture); picture != nullptr && row) {
      IconSheet::ShowOr(picture, ResourceLoader::Instance().LoadCategory3Icon(row->iconName + kLobbyIconSuffix), IconSheet::ForTroop(row.get()));
    }
    if (auto* count = Part<Label2D>(cells[i], kUnitCount)) count->SetText(std::to_string(entry.count));
    if (auto* select = Part<Button2D>(cells[i], kUnitSelect)) {
      // The rows are keyed by the entry's own unitKey here, not by the troop index as in
      // FillUnitList. The map uses the same key, so a click and a lookup agree.
      select->SetData(kIdKey, entry.unitKey);
      select->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &HomeHubWindow::OnUnitRowClicked));
      unitButtonsByType.insert_or_assign(entry.unitKey, engine::Ref<Element2D>(select));
      if (i == 0) {
        CancelSkillTargeting();
        SelectUnitType(entry.unitKey);
      }
    }
    if (auto* level = Part<Label2D>(cells[i], kUnitLevel)) {
      level->SetText(battle_screen::Text(kLevelPrefixText) + std::to_string(entry.level));
    }
    entry.deployedCount = 0;
    entry.lostCount = 0;
    if (auto* space = Part<Label2D>(cells[i], kUnitSpace)) space->SetText(std::to_string(row ? row->armySpace : 0));
  }
}

// The result says whether there are commanders to deploy, not whether rows were drawn, so it is
// also right without a list.
bool HomeHubWindow::FillCommanderList() {
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  commanderIds = roster.GetDeployableIds();
  ListView2D* list = commanderList.Get();
  if (list == nullptr) return !commanderIds.empty();
  list->Clear();
  const bool board = GameFlowController::Instance().IsBoardBattleMode();
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(commanderIds.size()));
  for (size_t i = 0; i < cells.size() && i < commanderIds.size(); ++i) {
    const ProgressRecordManager::RecordPtr record = roster.FindRecord(commanderIds[i]);
    // The cell is left undrawn but not removed, because row i has to go on standing for
    // commanderIds[i].
    if (!record) continue;
    DrawCommanderRow(cells[i], *record);
    const int32_t state = record->UpdateState();
    // A busy commander shows its time left only in board-entry battles.
    if (state != ProgressRecord::kStateAvailable && !(state == ProgressRecord::kStateBusy && board)) continue;
    const int32_t seconds = record->GetRemainingSeconds();
    if (seconds <= 0) {
      DrawReady(cells[i], *record);
    } else {
      // A resting row gives its place to the timer and the skip button. The skip's price is not
      // set here: UpdateCommanderRowTimers writes it while the commander deployment is armed.
      SetPartShown(cells[i], kCommanderBonus, false);
      SetPartShown(cells[i], kCommanderHealth, false);
      ShowTimer(cells[i], seconds);
      ShowSkip(cells[i]);
    }
  }
  return !commanderIds.empty();
}

bool HomeHubWindow::FillLobbyCommanderList() {
  commanderIds = ProgressRecordManager::GetLobbyCommanderIds();
  ListView2D* list = commanderList.Get();
  if (list == nullptr) return !commanderIds.empty();
  list->Clear();
  const bool lobby = GameFlowController::Instance().IsLobbyBattleMode();
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(commanderIds.size()));
  for (size_t i = 0; i < cells.size() && i < commanderIds.size(); ++i) {
    const ProgressRecordManager::RecordPtr record = ProgressRecordManager::Instance().FindRecord(commanderIds[i]);
    if (!record) continue;
    DrawCommanderRow(cells[i], *record);
    // Lobby commanders are drawn as ready without a look at their state or rest.
    DrawReady(cells[i], *record);
    if (!lobby) continue;
    // This has to come after DrawReady, which has just shown the cost and the ready mark. In a
    // lobby battle the picture, the level, the slot image and the full bar remain.
    for (size_t part : {kCommanderBonus, kCommanderReady, kCommanderSkipCost, kCommanderPremium}) {
      SetPartShown(cells[i], part, false);
    }
  }
  return !commanderIds.empty();
}

// The rows are brought up to date in place, without a new fill, so selection and scrolling are not
// disturbed. Nothing happens unless the commander deployment is armed.
void HomeHubWindow::UpdateCommanderRowTimers() {
  ListView2D* list = commanderList.Get();
  if (list == nullptr || !Bar().commanderDeployArmed) return;
  const std::vector<engine::Ref<Element2D>>& cells = list->GetItemList();
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  for (size_t i = 0; i < cells.size() && i < commanderIds.size(); ++i) {
    Element2D* cell = cells[i].Get();
    const ProgressRecordManager::RecordPtr record = roster.FindRecord(commanderIds[i]);
    if (cell == nullptr || !record) continue;
    // Price and premium mark are hidden first for every row with a record, so the early exits
    // below leave no old price behind. Only a row that is still resting shows them again.
    SetPartShown(cell, kCommanderSkipCost, false);
    SetPartShown(cell, kCommanderPremium, false);
    // A commander in another state keeps whatever the last fill drew, apart from the price and the
    // mark hidden above.
    if (record->UpdateState() != ProgressRecord::kStateAvailable) continue;
    const int32_t seconds = record->GetRemainingSeconds();
    // This is where a rest that runs out while the list is open turns into a ready row: DrawReady
    // hides the timer and the skip button.
    if (seconds <= 0) {
      DrawReady(cell, *record);
      continue;
    }
    SetPartShown(cell, kCommanderBonus, false);
    SetPartShown(cell, kCommanderReady, false);
    ShowTimer(cell, seconds);
    if (auto* cost = Part<Label2D>(cell, kCommanderSkipCost)) {
      cost->SetVisible(true);
      // The price is worked out again from the seconds left at each call, so it follows the timer
      // shown beside it.
      cost->SetText(std::to_string(BootstrapService::Instance().GetTimeSkipCost(seconds)));
    }
    SetPartShown(cell, kCommanderPremium, true);
    ShowSkip(cell);
  }
}

// Both snapshots are taken before the check for the list, so busySquadMembers and squadUnits are
// current even when nothing is drawn.
void HomeHubWindow::FillSquadList() {
  Squad& squad = SquadSet::Instance().ownSquad;
  busySquadMembers = squad.CollectBusyMembers();
  squadUnits = squad.BuildUnitCounts();
  ListView2D* list = squadList.Get();
  if (list == nullptr) return;
  list->Clear();
  // One row for the first busy commander, then one per unit entry: the list
  // never has a row without an entry behind it.
  const bool commanderRow = !busySquadMembers.empty();
  // One busy commander and two unit entries give three rows; without a busy commander there are
  // two.
  const size_t rows = squadUnits.size() + (commanderRow ? 1 : 0);
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(rows));
  for (size_t i = 0; i < cells.size(); ++i) {
    Element2D* cell = cells[i];
    // The slot image belongs to the commander's row, which shows it again below; unit rows stay
    // without it.
    SetPartShown(cell, kSquadSlotImage, false);
    auto* text = Part<Label2D>(cell, kSquadText);
    auto* picture = Part<Label2D>(cell, kSquadPicture);
    if (commanderRow && i == 0) {
      const SquadCommander& commander = busySquadMembers.front();
      if (picture != nullptr) picture->SetTexture(commander.LoadVariantImage());
      if (text != nullptr) text->SetText(commander.GetName());
      // Drawing the row also records which commander the squad would send. With no busy member
      // this line is not reached and the earlier id stays.
      SquadSet::Instance().squadCommanderId = commander.commanderId;
      if (auto* slot = Part<Label2D>(cell, kSquadSlotImage)) {
        slot->SetVisible(true);
        slot->SetTexture(UnitSlotTable::GetKindIcon(commander.commanderId, commander.level, true));
      }
      continue;
    }
    // With a commander in row 0, row 2 stands for unit entry 1; without one, row and entry number
    // are the same.
    const size_t unit = commanderRow ? i - 1 : i;
    // This guards the access below in case the list returns more cells than were asked for.
    if (unit >= squadUnits.size()) break;
    const SquadUnitEntry& entry = squadUnits[unit];
    if (picture != nullptr) {
      IconSheet::ShowOr(picture, entry.LoadPortrait(), IconSheet::ForTroop(GameDataRegistry::Instance().GetTroopRow(entry.unitId).get()));
    }
    if (text != nullptr) text->SetText(std::to_string(entry.count));
  }
}

}  // namespace game
