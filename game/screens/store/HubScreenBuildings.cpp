// The catalogue's list content: the rebuild of the shown tab, the building
// tabs 1 to 3, the special buildings of tab 4 (the 750 and 700 series at
// once, the sorted 800 series one row per 0.2 s), the detail panel and the
// per-frame step with the store's waits.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/runtime/Time.h"
#include "game/base/BaseView.h"
#include "game/base/PlayerProfile.h"
#include "game/core/CultureTextOrder.h"
#include "game/core/DebugLog.h"
#include "game/core/DeviceUtil.h"
#include "engine/math/Convert.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/api/ServerApiStore.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/BuildingStatRow.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/BuildingLevelRow.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/data/rows/CatalogueObjectRow.h"
#include "game/data/rows/PlacedObjectRow.h"
#include "game/data/rows/SceneObjectRow.h"
#include "game/data/rows/TimedEffectRow.h"
#include "game/data/rows/TimedPackRow.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

constexpr int32_t kKindTagText = 4765;
constexpr int32_t kLevelLockText = 1458;
constexpr int32_t kMainBuilding = 1;  // PlayerProfile value: the main building's level
constexpr int32_t kNoTabBuildingType = 8;  // left out of tab 1 once the base has one

// The table columns the tab-4 rows read, among a row's integer parameters
// (column 2 is parameter 0).
constexpr size_t kRequiredLevelParam = 4;  // column 6
constexpr size_t kPriceParam = 6;          // column 8
constexpr size_t kRecordParam = 8;         // column 10 of the 700 series

// Read afresh on each call, so a cell built after the main building has gained a level is judged
// by the new level.
int32_t MainLevel() { return PlayerProfile::Instance().GetValue(kMainBuilding); }

void ShowAll(ItemCell2D& cell, std::initializer_list<size_t> indices, bool visible) {
  for (size_t i : indices) cell.SetElementVisible(i, visible);
}

// Gives null both when the cell has no element at the index and when that element is no label. The
// text helpers below test for this, so a cell lacking a part is filled without it.
Label2D* LabelAt(const ItemCell2D& cell, size_t index) { return dynamic_cast<Label2D*>(cell.GetElement(index)); }

// Leaves visibility alone. Where an earlier step may have hidden the element, as with 11 and 23,
// ShowText is the one to use.
void SetText(const ItemCell2D& cell, size_t index, const std::string& text) {
  if (Label2D* label = LabelAt(cell, index)) label->SetText(text);
}

void ShowText(const ItemCell2D& cell, size_t index, const std::string& text) {
  if (Label2D* label = LabelAt(cell, index)) {
    label->SetVisible(true);
    label->SetText(text);
  }
}

void HideMarkerChild(const ItemCell2D& cell) {
  if (auto* marker = cell.GetChildComponent<Element2D>(HubScreen::kCellMarkerChild)) marker->SetVisible(false);
}

void SetIcon(const ItemCell2D& cell, const std::string& iconName) {
  // A building without a picture of its own shows the buildings' pictogram.
  if (Label2D* icon = LabelAt(cell, 18)) {
    IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory2Icon(iconName), Icon::Building);
  }
}

std::string CountText(int32_t placed, int32_t allowed) {
  return std::to_string(placed) + std::string(HubScreen::kCountSeparator) + std::to_string(allowed);
}

std::string LevelLockText(int32_t level) {
  return SafeFormat::Format(LocalizedStringTable::Instance().GetText(kLevelLockText), level);
}

// A type id without a type row counts as not left out, so tab 4 still lists it, though without the
// icon that comes from that row.
bool IsLeftOut(const BuildingTypeRow* type) {
  return type != nullptr && type->displayCode == static_cast<int32_t>(HubScreen::CatalogueMark::LeftOut);
}

// The limit rule every building cell shares: below the limit the cell stays
// available; otherwise it is disabled and greyed, and marked unless the
// type is not allowed at all yet.
void ApplyLimit(ItemCell2D& cell, bool available, int32_t allowed) {
  // Example: 2 placed of 3 allowed stays available; 3 of 3 is disabled and shows element 27; 0 of
  // 0 is disabled with 27 hidden. This branch doesn't enable the cell again, so a cell that may
  // have been disabled before needs Enable() first.
  if (available) {
    cell.SetElementVisible(27, false);
    return;
  }
  cell.Disable();
  if (Label2D* time = LabelAt(cell, 4)) time->SetStyleFlag(true);
  cell.SetElementVisible(27, allowed != 0);
}

void ShowKindTag(const ItemCell2D& cell, const BuildingTypeRow* type) {
  if (type != nullptr && type->displayCode == static_cast<int32_t>(HubScreen::CatalogueMark::Tagged)) {
    ShowText(cell, 11, LocalizedStringTable::Instance().GetText(kKindTagText));
  } else {
    cell.SetElementVisible(11, false);
  }
}

}  // namespace

// The bounds are inclusive and leave no gap from 701 to 999: 750 is in the 700 series, 751 and 800
// are in the 750 series, 801 starts the 800 series. 700, 1000 and the 0 that ShowDetail uses for
// an unknown cell give None.
HubScreen::SpecialFamily HubScreen::FamilyOf(int32_t typeId) {
  if (typeId >= 801 && typeId <= 999) return SpecialFamily::Series800;
  if (typeId >= 701 && typeId <= 750) return SpecialFamily::Series700;
  if (typeId >= 751 && typeId <= 800) return SpecialFamily::Series750;
  return SpecialFamily::None;
}

// ---- the rebuild ----

Element2D* HubScreen::TimerHolder(const engine::Ref<Label2D>& timer) {
  // The label's parent is what gets shown and hidden, so whatever else hangs under it goes along.
  // Null when the timer, its parent or the parent's Element2D is missing; callers then skip that
  // timer.
  if (!timer) return nullptr;
  engine::Transform* parent = timer->transform()->parent();
  return parent != nullptr ? parent->GetComponent<Element2D>() : nullptr;
}

// Runs in two modes. With rebuilt true it may show a holder that RefreshTabContent has just
// hidden; with false, the per-frame call, it updates holders that are already visible.
void HubScreen::StepLockCountdowns(bool rebuilt) {
  const int64_t now = GameClock::NowSeconds();
  // The pairs point at the timer members but copy the lock times, so a lock changed in PlayerData
  // is picked up at the next call. With now at 100 and a lock until 160, the text is the format of
  // 60 seconds.
  const std::pair<const engine::Ref<Label2D>*, int64_t> locks[] = {
      {&tab5TimerA, PlayerData::effectOfferLockUntil}, {&tab5TimerB, PlayerData::rankedEffectOfferLockUntil}};
  for (const auto& [timer, lockUntil] : locks) {
    Element2D* holder = TimerHolder(*timer);
    // The frame counts on only what the rebuild put up; a lock that has
    // passed keeps its last text until the tab is built again.
    if (holder == nullptr || (!rebuilt && !holder->IsVisible()) || now >= lockUntil) continue;
    holder->SetVisible(true);
    (*timer)->SetText(DurationFormatter::Format(engine::SaturateToInt32(static_cast<double>(lockUntil - now))));
  }
}

void HubScreen::RefreshTabContent() {
  ++contentBuilds;
  // Both holders are hidden whatever the new tab is, so a countdown from tab 5 doesn't stay up on
  // another tab. Tab 5 shows them again through StepLockCountdowns(true).
  for (const engine::Ref<Label2D>* timer : {&tab5TimerA, &tab5TimerB}) {
    if (Element2D* holder = TimerHolder(*timer)) holder->SetVisible(false);
  }
  if (!itemList) {
    ShowDetail(0);
    FocusTutorialEntry();
    return;
  }
  // The offset has to be read before Clear(), while the old rows still make up the list.
  savedScrollOffset = itemList->GetScrollOffset();
  itemList->Clear();
  switch (currentTab) {
    case 4:
      lastRowDetailShown = false;
      rowsBuilt = 0;
      rowsTotal = 0;
      rowIndexOffset = 0;
      // Starts at -1 because AppendSpecialRows counts up before handling an id: after the first
      // id, shown or left out, the value is 0.
      rowsAdded = -1;
      skipped700 = 0;
      skipped750 = 0;
      // The order of these three calls matters. The 750 build empties cellTypeIds, the 700 build
      // numbers its cells on from there, and the 800 preparation needs the skipped counts of both.
      // The counters above must be reset first, or a second opening would number on from the last
      // one.
      BuildSpecialBuildingList750();
      BuildSpecialBuildingList700();
      PrepareSpecialBuildingList800();
      return;
    case 5: {
      StepLockCountdowns(true);
      // The two effect offer groups in the order of tab5Order; the second
      // numbers its entries on from the first's.
      tab5FirstCount = 0;
      // Any value but 1 puts group A first. ShowDetail is stricter and shows no description unless
      // the order is 0 or 1.
      const bool rankedFirst = tab5Order == 1;
      if (rankedFirst) {
        BuildEffectOfferListB();
      } else {
        BuildEffectOfferListA();
      }
      // Taken between the two builds, when the list holds just the first group. With 3 entries
      // there, the second group's numbering starts at 3.
      tab5FirstCount = itemList ? itemList->GetItemCount() : 0;
      if (rankedFirst) {
        BuildEffectOfferListA();
      } else {
        BuildEffectOfferListB();
      }
      return;
    }
    case kStoreTab:
      // A product list that timed out is asked for again with this opening,
      // so the store gets its platform products once the store answers.
      OnStoreTabOpened();
      // The store timers' reply builds the store list.
      ServerApi::RequestStoreTimers();
      return;
    default:
      break;
  }
  LoadTabEntries();
  // Without entries there is no first cell to describe, so the panel is hidden directly and the
  // tutorial step is not reached.
  if (tabEntries.empty()) {
    HideRef(detailPanel);
    return;
  }
  const std::vector<Element2D*> cells = itemList->AddItems(static_cast<int32_t>(tabEntries.size()));
  // A cell's position in the list equals its position in tabEntries. The entry button and
  // ShowDetail rely on this, so tabEntries must not be reordered or filtered once the cells exist.
  for (size_t i = 0; i < cells.size() && i < tabEntries.size(); ++i) {
    if (auto* cell = dynamic_cast<ItemCell2D*>(cells[i])) BuildCatalogueCell(*cell, *tabEntries[i], static_cast<int32_t>(i));
  }
  ShowDetail(0);
  FocusTutorialEntry();
}

void HubScreen::LoadTabEntries() {
  // The tab number itself is the category key, so tab 2 lists category 2.
  const auto& category = GameDataRegistry::Instance().GetBuildingTypesOfCategory(currentTab);
  // The base is checked when the tab is built, so the entry drops out at the next rebuild after
  // such a building is found. Other tabs skip the filter and take their category whole.
  if (currentTab == 1 && BaseView::Instance().FindBuildingOfType(kNoTabBuildingType) != nullptr) {
    tabEntries.clear();
    for (const auto& row : category) {
      if (row->id != kNoTabBuildingType) tabEntries.push_back(row);
    }
    return;
  }
  tabEntries.assign(category.begin(), category.end());
}

void HubScreen::WireEntryButton(ItemCell2D& cell, int32_t index) {
  auto* button = dynamic_cast<Button2D*>(cell.GetElement(16));
  if (button == nullptr) return;
  // The index travels on the button: OnEntryButtonClicked reads it back from the sender and passes
  // it to ShowDetail. It must therefore be the cell's position in the list, not a type id.
  button->index = index;
  button->SetSelectable(false);
  button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &HubScreen::OnEntryButtonClicked));
}

void HubScreen::BuildCatalogueCell(ItemCell2D& cell, const BuildingTypeRow& type, int32_t index) {
  const auto level1 = GameDataRegistry::Instance().GetBuildingLevelRow(type.id, 1);
  // A type without a level 1 row has no cost or duration to show. Its cell stays in the list as
  // AddItems made it, with no button wired, so the positions of the cells after it still match
  // tabEntries.
  if (!level1) return;
  const BaseView& base = BaseView::Instance();
  const int32_t placed = base.CountBuildingsOfType(type.id);
  const int32_t allowed = base.GetTypeLimitForLevel(type.id);
  const int32_t c2 = level1->cost.GetResource2();
  const int32_t c3 = level1->cost.GetResource3();
  cell.EnableTouch();
  ShowAll(cell, {36, 38}, false);
  cell.SetElementVisible(37, true);
  HideMarkerChild(cell);
  ShowAll(cell, {0, 34, 2}, false);
  // The type's second build duration, when above 0, is the one shown.
  const auto stats = GameDataRegistry::Instance().GetBuildingStatRow(type.id, 1);
  const int32_t second = stats ? stats->secondDurationSeconds : 0;
  SetText(cell, 4, DurationFormatter::Format(second > 0 ? second : level1->durationSeconds));
  ShowAll(cell, {5, 6}, false);
  SetText(cell, 9, DeviceUtil::FormatCount(level1->cost.GetResource1()));
  cell.SetElementVisible(10, false);
  ShowKindTag(cell, &type);
  ShowAll(cell, {12, 14}, false);
  WireEntryButton(cell, index);
  cell.SetElementVisible(17, false);
  SetIcon(cell, type.modelName);
  SetText(cell, 19, type.GetName());
  SetText(cell, 20, CountText(placed, allowed));
  // The second cost: resource 3 where the type costs no resource 2.
  Element2D* secondCost = cell.GetElement(22);
  Element2D* resource2 = secondCost ? secondCost->GetChildComponent<Element2D>("Resource2") : nullptr;
  Element2D* resource3 = secondCost ? secondCost->GetChildComponent<Element2D>(kResource3PartChild) : nullptr;
  // Example: costs of 0 and 50 show the resource 3 part with 50; costs of 10 and 50 show just the
  // 10; costs of 0 and 0 show the resource 2 part with 0.
  const bool thirdOnly = c2 < 1 && c3 >= 1;
  if (resource2 != nullptr) resource2->SetVisible(!thirdOnly);
  if (resource3 != nullptr) resource3->SetVisible(thirdOnly);
  if (thirdOnly) {
    if (auto* amount = resource3 ? resource3->GetChildComponent<Label2D>(kInnerLabelChild) : nullptr) {
      amount->SetText(DeviceUtil::FormatCount(c3));
    }
  } else {
    SetText(cell, 22, DeviceUtil::FormatCount(c2));
  }
  // A main building exactly at unlockLevel is enough: with an unlock level of 5, level 4 is locked
  // and level 5 is open.
  if (MainLevel() < type.unlockLevel) {
    ShowText(cell, 23, LevelLockText(type.unlockLevel));
    ShowAll(cell, {20, 3, 8, 21}, false);
    cell.SetElementVisible(24, true);
    // Has to come after the cost choice above, which may have made this part visible.
    if (resource3 != nullptr) resource3->SetVisible(false);
    cell.SetElementVisible(27, false);
  } else {
    ShowAll(cell, {23, 24}, false);
  }
  ShowAll(cell, {25, 26, 35}, false);
  // Runs after the level lock because both write element 27 and the limit rule has the last word
  // on it. A level-locked type with an allowance of 0 keeps the mark hidden.
  ApplyLimit(cell, placed < allowed, allowed);
  cell.SetElementVisible(28, false);
}

// ---- tab 4 ----

HubScreen::SpecialRow HubScreen::RowOf750(int32_t typeId) {
  SpecialRow row;
  row.typeId = typeId;
  // Without a table row the result holds the type id and the defaults of SpecialRow, and the cell
  // is still built from it.
  if (const auto data = GameDataRegistry::Instance().GetSceneObjectRow(typeId)) {
    row.nameText = LocalizedStringTable::Instance().GetTextByKey(data->column1);
    row.requiredLevel = data->parameters[kRequiredLevelParam];
    row.price = data->parameters[kPriceParam];
  }
  return row;
}

HubScreen::SpecialRow HubScreen::RowOf700(int32_t typeId) {
  SpecialRow row;
  row.typeId = typeId;
  if (const auto data = GameDataRegistry::Instance().GetPlacedObjectRow(typeId)) {
    // The 700 and 800 series look their name up under column1 plus a suffix, while the 750 series
    // uses column1 as it stands.
    row.nameText = LocalizedStringTable::Instance().GetTextByKey(data->column1 + std::string(kNameKeySuffix));
    row.requiredLevel = data->parameters[kRequiredLevelParam];
    row.price = data->parameters[kPriceParam];
    // Any result other than 0 marks the record as missing. FillSpecialCell then disables the cell
    // even if the building limit leaves room.
    row.recordMissing = BaseView::CheckCommanderAvailable(data->parameters[kRecordParam]) != 0;
  }
  return row;
}

HubScreen::SpecialRow HubScreen::RowOf800(const CatalogueObjectRow& data) {
  SpecialRow row;
  row.typeId = data.id;
  row.nameText = LocalizedStringTable::Instance().GetTextByKey(data.column1 + std::string(kNameKeySuffix));
  row.requiredLevel = data.parameters[kRequiredLevelParam];
  row.price = data.parameters[kPriceParam];
  return row;
}

// Shared by the three series, whose differences are already settled in the SpecialRow. The index
// must be the key under which the caller stores the type id in cellTypeIds; otherwise the button
// opens another building's detail.
void HubScreen::FillSpecialCell(ItemCell2D& cell, const SpecialRow& row, int32_t index) {
  const BaseView& base = BaseView::Instance();
  const int32_t placed = base.CountBuildingsOfType(row.typeId);
  const int32_t allowed = base.GetTypeLimitForLevel(row.typeId);
  const auto type = GameDataRegistry::Instance().GetBuildingTypeRow(row.typeId);
  cell.EnableTouch();
  ShowAll(cell, {36, 38}, false);
  cell.SetElementVisible(37, true);
  HideMarkerChild(cell);
  ShowAll(cell, {0, 34, 2, 3, 5, 6, 8, 21, 10}, false);
  ShowKindTag(cell, type.get());
  cell.SetElementVisible(12, true);
  ShowAll(cell, {35, 14, 26, 25}, false);
  SetText(cell, 13, DeviceUtil::FormatCount(row.price));
  cell.SetElementVisible(17, false);
  WireEntryButton(cell, index);
  if (type) SetIcon(cell, type->modelName);
  SetText(cell, 19, row.nameText);
  SetText(cell, 20, CountText(placed, allowed));
  if (MainLevel() < row.requiredLevel) {
    ShowText(cell, 23, LevelLockText(row.requiredLevel));
    // Element 12 was shown unconditionally above, so this must stay after that line to take
    // effect.
    if (row.hidePriceWhenLocked) cell.SetElementVisible(12, false);
    ShowAll(cell, {20, 3, 8, 21}, false);
    cell.SetElementVisible(24, true);
    cell.SetElementVisible(27, false);
  } else {
    ShowAll(cell, {23, 24}, false);
  }
  ShowAll(cell, {35, 25, 26}, false);
  // Example: 0 placed of 1 allowed with the record missing is disabled and, as the allowance is
  // not 0, shows element 27.
  ApplyLimit(cell, placed < allowed && !row.recordMissing, allowed);
  cell.SetElementVisible(28, false);
}

void HubScreen::BuildSpecialBuildingList750() {
  // Cleared before the table check, so an empty 750 table still discards the ids of the previous
  // build and the 700 rows start at key 0.
  cellTypeIds.clear();
  const auto table = GameDataRegistry::Instance().GetSceneObjectTable();
  if (!table || table->rows().empty()) return;
  std::vector<int32_t> ids;
  for (const auto& [id, data] : table->rows()) ids.push_back(id);
  AppendSpecialRows(ids, skipped750, &HubScreen::RowOf750);
}

void HubScreen::BuildSpecialBuildingList700() {
  const auto table = GameDataRegistry::Instance().GetPlacedObjectTable();
  if (!table || table->rows().empty()) return;
  std::vector<int32_t> ids;
  for (const auto& [id, data] : table->rows()) ids.push_back(id);
  AppendSpecialRows(ids, skipped700, &HubScreen::RowOf700);
}

// One cell per listed type at the end of the list, those left out of tab 4
// counted in `skipped`; then the detail of the first cell.
void HubScreen::AppendSpecialRows(const std::vector<int32_t>& typeIds, int32_t& skipped, SpecialRow (*rowOf)(int32_t)) {
  for (int32_t id : typeIds) {
    // Counts ids, whereas rowsBuilt counts cells. From -1 and 0, three ids with one left out end
    // at rowsAdded 2, rowsBuilt 2 and skipped 1.
    ++rowsAdded;
    if (IsLeftOut(GameDataRegistry::Instance().GetBuildingTypeRow(id).get())) {
      ++skipped;
      continue;
    }
    // Needs itemList to be set. RefreshTabContent ensures this by returning early when there is no
    // list.
    const std::vector<Element2D*> added = itemList->AddItems(1);
    if (auto* cell = added.empty() ? nullptr : dynamic_cast<ItemCell2D*>(added.front())) {
      FillSpecialCell(*cell, rowOf(id), rowsBuilt);
    }
    // Stored even if no cell could be filled, which keeps rowsBuilt and the keys in step.
    cellTypeIds[rowsBuilt] = id;
    ++rowsBuilt;
  }
  ShowDetail(0);
}

// Creates no cells. It sorts the 800 rows and sets the totals from which Update adds them one at a
// time, so the 750 and 700 builds must be finished by then.
void HubScreen::PrepareSpecialBuildingList800() {
  catalogueTypes.clear();
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const auto table800 = registry.GetCatalogueObjectTable();
  const auto table700 = registry.GetPlacedObjectTable();
  const auto table750 = registry.GetSceneObjectTable();
  const auto count = [](const auto& table) { return table ? static_cast<int32_t>(table->rows().size()) : 0; };
  if (count(table800) == 0 && count(table700) == 0 && count(table750) == 0) {
    DebugLog::Log("catalogue: no special buildings");
    return;
  }
  if (table800) {
    for (const auto& [id, data] : table800->rows()) {
      if (!IsLeftOut(registry.GetBuildingTypeRow(id).get())) catalogueTypes.push_back(data);
    }
  }
  // Equal sort texts keep the table's order.
  std::stable_sort(catalogueTypes.begin(), catalogueTypes.end(),
                   [](const auto& a, const auto& b) { return CompareByText(*a, *b) < 0; });
  // Example: 10 rows in the 700 table with 2 skipped, 5 in the 750 table with 1 skipped and 20
  // sorted 800 rows give a total of 32 and an offset of 12. The offset matches rowsBuilt after the
  // first two builds, so the first 800 row lands right behind them. Left-out 800 types are already
  // absent from catalogueTypes and need no subtraction.
  rowsTotal = count(table700) + static_cast<int32_t>(catalogueTypes.size()) + count(table750) - skipped700 - skipped750;
  rowIndexOffset = count(table750) + count(table700) - skipped700 - skipped750;
}

int32_t HubScreen::CompareByText(const CatalogueObjectRow& a, const CatalogueObjectRow& b) {
  return CultureTextOrder::Compare(a.name, b.name);
}

void HubScreen::AddCatalogueRow() {
  if (!itemList) return;
  const int32_t i = rowsBuilt;
  // With an offset of 12, row 12 takes sorted entry 0 and row 13 entry 1. The clamp keeps a row
  // number below the offset from turning into a huge unsigned index.
  const size_t e = static_cast<size_t>(std::max(0, i - rowIndexOffset));
  if (e >= catalogueTypes.size()) return;
  const CatalogueObjectRow& data = *catalogueTypes[e];
  const std::vector<Element2D*> inserted = itemList->InsertItems(i, 1);
  if (auto* cell = inserted.empty() ? nullptr : dynamic_cast<ItemCell2D*>(inserted.front())) {
    FillSpecialCell(*cell, RowOf800(data), i);
  }
  // The key is the row number before it is raised below, the same number the cell's button got.
  cellTypeIds[i] = data.id;
  ++rowsAdded;
  ++rowsBuilt;
}

// The 800- and 700-series rows in one go, each table in its own order.
void HubScreen::FillSpecialBuildingRows() {
  if (!itemList) return;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const auto table800 = registry.GetCatalogueObjectTable();
  const auto table700 = registry.GetPlacedObjectTable();
  const size_t n800 = table800 ? table800->rows().size() : 0;
  const size_t n700 = table700 ? table700->rows().size() : 0;
  if (n800 + n700 == 0) return;
  const std::vector<Element2D*> cells = itemList->AddItems(static_cast<int32_t>(n800 + n700));
  int32_t position = 0;
  // The position moves on even when no cell exists for it, so later rows keep their places. With
  // 20 rows in the 800 table and 10 in the 700 table, the 800 series takes keys 0 to 19 and the
  // 700 series 20 to 29.
  const auto fill = [&](const SpecialRow& row) {
    if (auto* cell = static_cast<size_t>(position) < cells.size() ? dynamic_cast<ItemCell2D*>(cells[position]) : nullptr) {
      // FillSpecialCell can disable a cell but doesn't enable one, so the cell is put into the
      // enabled state first.
      cell->Enable();
      FillSpecialCell(*cell, row, position);
    }
    cellTypeIds[position] = row.typeId;
    ++position;
  };
  if (table800) {
    for (const auto& [id, data] : table800->rows()) fill(RowOf800(*data));
  }
  if (table700) {
    for (const auto& [id, data] : table700->rows()) {
      SpecialRow row = RowOf700(id);
      // The 700 series keeps its price area under the level lock here.
      row.hidePriceWhenLocked = false;
      fill(row);
    }
  }
  ShowDetail(0);
}

// ---- the detail panel ----

void HubScreen::ShowDetail(int32_t index) {
  // Everything is reset before the lookup, so each early return below leaves the panel and its
  // timer hidden and detailIndex at -1.
  detailIndex = -1;
  HideRef(detailPanel);
  HideRef(detailTimer);
  std::string text;
  // Tab 5's group lock, counted down under the description.
  int64_t lockUntil = 0;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  if (currentTab == 4) {
    // Uses find because operator[] would add an entry for an unknown index. An unknown index
    // becomes type 0, which belongs to no family and ends the call.
    const auto found = cellTypeIds.find(index);
    const int32_t typeId = found != cellTypeIds.end() ? found->second : 0;
    bool listed = false;
    switch (FamilyOf(typeId)) {
      case SpecialFamily::Series800: listed = registry.GetCatalogueObjectRow(typeId) != nullptr; break;
      case SpecialFamily::Series700: listed = registry.GetPlacedObjectRow(typeId) != nullptr; break;
      case SpecialFamily::Series750: listed = registry.GetSceneObjectRow(typeId) != nullptr; break;
      case SpecialFamily::None: return;
    }
    const auto type = registry.GetBuildingTypeRow(typeId);
    // Both rows are needed: the series table must list the type, and the type row supplies the
    // description key.
    if (!listed || !type) return;
    text = LocalizedStringTable::Instance().GetTextByKey(type->descriptionKey);
  } else if (currentTab == 5) {
    bool secondGroup = false;
    int32_t k = 0;
    // Turns the list position into a group and a position k inside that group's table, which
    // covers either group order. Below, k is used as a table position, not as a row id.
    if ((tab5Order != 0 && tab5Order != 1) || !FindEffectOffer(index, secondGroup, k)) return;
    if (secondGroup) {
      const TimedPackRow& row = *registry.GetTimedPackTable()->rows().entry_at(static_cast<size_t>(k)).second;
      text = SafeFormat::Format(row.GetText(), row.column4);
      lockUntil = PlayerData::rankedEffectOfferLockUntil;
    } else {
      const TimedEffectRow& row = *registry.GetTimedEffectTable()->rows().entry_at(static_cast<size_t>(k)).second;
      // For the row shown in hours, a column4 of 0.5 becomes 12; the cast drops any fraction of an
      // hour. Other rows pass column4 to the text unchanged.
      const std::string& description = row.GetText();
      // That row's effect reads in whole hours.
      text = row.id == kHoursOfferId
                 ? SafeFormat::Format(description, static_cast<int32_t>(row.column4 * 24.0f))
                 : SafeFormat::Format(description, row.column4);
      lockUntil = PlayerData::effectOfferLockUntil;
    }
  } else if (currentTab == kStoreTab) {
    if (index < 0 || static_cast<size_t>(index) >= storeEntries.size()) return;
    const std::string* description = GetStoreEntryDescription(storeEntries[static_cast<size_t>(index)]);
    if (description == nullptr) return;
    text = *description;
  } else {
    if (index < 0 || static_cast<size_t>(index) >= tabEntries.size()) return;
    text = tabEntries[static_cast<size_t>(index)]->GetDescription();
  }
  if (detailPanel) {
    detailPanel->SetVisible(true);
    detailPanel->SetText(text);
    // Set only once the panel really shows the entry, so detailIndex stays -1 when there is no
    // panel.
    detailIndex = index;
  }
  if (detailAnimationHolder) {
    if (auto* animation = detailAnimationHolder->gameObject()->GetComponent<TimescaleIndependentAnimation>()) {
      animation->Play(std::string(kDetailClip));
    }
  }
  const int64_t now = GameClock::NowSeconds();
  if (currentTab == 5 && detailTimer && now < lockUntil) {
    detailTimer->SetVisible(true);
    detailTimer->SetText(SafeFormat::Format(LocalizedStringTable::Instance().GetText(kLockCountdownText),
                                            DurationFormatter::Format(static_cast<int32_t>(lockUntil - now))));
  }
}

void HubScreen::OnEntryButtonClicked(const UiEvent& event) {
  if (const auto* button = event.GetSenderAs<Element2D>()) ShowDetail(button->index);
}

// A tap on the cell and a click on its button lead to the same detail, since the selected index
// and the button's index follow the same numbering.
void HubScreen::OnItemTapped(const UiEvent&) {
  if (itemList) ShowDetail(itemList->GetSelectedIndex());
}

// ---- per frame ----

void HubScreen::Update() {
  // Runs on in every tab, so after a stay on another tab the first 800 row can appear without a
  // further wait.
  rowTimer += engine::Time::deltaTime();
  if (currentTab == 4 && rowTimer > kRowSeconds && rowsBuilt < rowsTotal) {
    // Reset to 0 rather than reduced by the interval: a long frame adds one row, not several to
    // catch up.
    rowTimer = 0.0f;
    AddCatalogueRow();
  }
  // Checked after the row step, so it fires in the same frame that adds the last row. The flag
  // limits it to once per build, as repeating it would keep throwing the player's chosen detail
  // back to the first cell. Without 800 rows the counts already match and it fires at the next
  // update.
  if (rowsBuilt == rowsTotal && currentTab == 4 && !lastRowDetailShown) {
    lastRowDetailShown = true;
    ShowDetail(0);
  }
  if (currentTab == 5) StepLockCountdowns(false);
  UpdateStoreWaits();
}


}  // namespace game
