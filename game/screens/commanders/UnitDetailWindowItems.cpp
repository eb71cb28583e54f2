// The item page of the unit detail window: the owned items of one grade,
// the commander's worn items in their slots, the worn items' effects and
// the capacity they take, and the equip, remove and dismantle actions. The
// page keeps no item data: every redraw reads the item model.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCommander.h"
#include "game/base/PlayerProfile.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/OwnedItem.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/ItemRow.h"
#include "game/models/ItemCollectionModel.h"
#include "game/core/ItemStatType.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/PlayerData.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/screens/commanders/UnitDetailWindowParts.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using namespace unit_detail;

// Draws the item page in one pass and turns clicks on it into server requests. RefreshItemPage
// fills the list, then the slots, then the effects and the gauge; the slot fill sums the worn
// weight into UsedItemCapacity, which the gauge, the capacity panel and the equip test read
// afterwards. List cells, slot buttons and dismantle buttons carry their OwnedItem as element
// data, so a click handler takes the item from the element instead of looking it up by position.
// Equipping, removing and dismantling end in a ServerApi call, and a dismantled item leaves the
// model and the list in OnItemDismantled.
constexpr int32_t kMainBuildingValue = 1;
// The PageMode value GoToRankPage sets before it redraws the window.
constexpr int32_t kRankPage = 2;
constexpr std::string_view kGainPrefix = "+";
constexpr std::string_view kEquipEvent = "commander_item_equip";
constexpr std::string_view kDismantleEvent = "commander_item_dismantle";
constexpr std::string_view kItemAnalyticsKey = "item";
constexpr std::string_view kCommanderAnalyticsKey = "commander";
constexpr std::string_view kCountAnalyticsKey = "count";

// Parts of an item list cell.
constexpr size_t kWornMarker = 0;
constexpr size_t kItemIcon = 1;
constexpr size_t kItemWeight = 2;
constexpr size_t kFirstStatLine = 3;
// Six lines from part 3 take parts 3 to 8, directly before kHolderLabel at 9. A higher count would
// make the stat loops hide and overwrite the holder label and the name.
constexpr size_t kStatLineCount = 6;
constexpr size_t kHolderLabel = 9;
constexpr size_t kItemName = 10;
constexpr size_t kNewMarker = 11;
// Parts of an item slot cell.
constexpr size_t kSlotIcon = 0;
constexpr size_t kSlotWeight = 1;
constexpr size_t kSlotMarker = 3;
// Both the slot cell and this button carry the worn item. The click handler is bound to the
// button, so the button's copy is the one OnItemSlotClick reads.
constexpr size_t kSlotButton = 4;

// The item table's columns under the names this page gives them: an item
// takes its weight of the commander's capacity and dismantles for its yield.
int32_t Weight(const ItemRow& row) { return row.minimumValue; }
// The amount shown in the dismantle question and, with a plus sign, in the notice.
int32_t Yield(const ItemRow& row) { return row.column10; }


// Finds a named child's component. The result is null for a null cell, a missing child or a child
// without that component, so callers test it before use.
template <class T>
T* Child(Element2D* cell, std::string_view name) {
  if (cell == nullptr) return nullptr;
  engine::Transform* child = cell->transform()->Find(std::string(name));
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}


// The item's name; an item bound to one commander names that commander.
std::string ItemName(const ItemRow& row) {
  // For a bound item the table text is a format string that takes the commander's name. A reserved
  // id of 0 means the item is bound to nobody, and the text is returned as it stands.
  const std::string& text = LocalizedStringTable::Instance().GetTextByKey(row.nameKey);
  if (row.reservedCommanderId == 0) return text;
  return SafeFormat::Format(text, ProgressRecordManager::GetUnitName(row.reservedCommanderId));
}

// While that window is open the page hides its store shortcuts.
bool EntryBoardOpen() { return WindowManager::Instance().Get<EntryBoardWindow>() != nullptr; }

// The item an element carries under the key, when it carries one.
std::optional<OwnedItem> CarriedItem(const Element2D* element, std::string_view key) {
  // The key is tested first, so GetData is asked only for data the element holds. The caller gets
  // a copy: a change to it reaches the element only through another SetData.
  if (element == nullptr || !element->HasData(key)) return std::nullopt;
  return element->GetData<OwnedItem>(key);
}

// The list cell an element sits in, and its index in the list.
int32_t CellIndexOf(const ListView2D& list, const Element2D* element) {
  // The sender of a click is usually a button deep inside a cell, so the search climbs from the
  // element through its parents until it meets a cell's own transform.
  const std::vector<engine::Ref<Element2D>>& cells = list.GetItemList();
  for (size_t i = 0; i < cells.size(); ++i) {
    const Element2D* cell = cells[i].Get();
    if (cell == nullptr) continue;
    // A null element gives a null start, so the climb ends at once and the result is -1.
    for (const engine::Transform* at = element ? element->transform() : nullptr; at != nullptr; at = at->parent()) {
      if (at == cell->transform()) return static_cast<int32_t>(i);
    }
  }
  // Tells OnItemCellClick that the element belongs to no current cell; a valid index starts at 0.
  return -1;
}

}  // namespace

// Looks the capacity up anew from the record's two counters on each call. Without a record,
// constants or a matching row it is 0, which makes EquipOrRemoveItem turn down an item of any
// positive weight.
int32_t UnitDetailWindow::CurrentItemCapacity() const {
  if (!SelectedRecord) return 0;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const GameConstants* constants = registry.GetGameConstants();
  if (constants == nullptr) return 0;
  const auto row =
      registry.FindLevelStatsRow(SelectedRecord->GetCounterA(), SelectedRecord->GetCounterB(), constants->LevelStatsId);
  // The level statistics row's fourth column holds the item capacity.
  return row ? row->column3 : 0;
}

// The slots must be filled before the capacity is shown, because FillItemSlots recomputes
// UsedItemCapacity and ShowItemCapacity reads it. In the other order the gauge would show the sum
// of the previous draw.
void UnitDetailWindow::RefreshItemPage() {
  FillItemList();
  FillItemSlots();
  ShowItemEffects();
  ShowItemCapacity(CurrentItemCapacity());
}

void UnitDetailWindow::FillItemList() {
  ListView2D* list = itemList.Get();
  // Cleared before the record test, so a window without a record shows no cells of an earlier
  // commander.
  if (list != nullptr) list->Clear();
  if (!SelectedRecord) return;
  // Without the tabs the page falls back to grade 0.
  const int32_t grade = gradeTabs ? gradeTabs->GetSelectedIndex() : 0;
  const std::vector<OwnedItem> items = ItemCollectionModel::Instance().GetItemsOfGrade(SelectedRecord->commanderId, grade);
  if (items.empty()) {
    ShowEmptyItemList();
    return;
  }
  Shown(storeShortcuts[1], !EntryBoardOpen());
  Shown(storeShortcuts[0], false);
  Shown(itemList, true);
  Shown(itemListFurther, false);
  SetText(itemCountLabel, std::string(kItemCountPrefix) + std::to_string(items.size()));
  Shown(itemCountLabel, true);
  if (list == nullptr) return;
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(items.size()));
  GameDataRegistry& registry = GameDataRegistry::Instance();
  // May be null when nothing is worn, hence the test before the twin search.
  const std::vector<OwnedItem>* worn = ItemCollectionModel::Instance().GetEquippedItems(SelectedRecord->commanderId);
  // Cell i shows items[i]; the double bound covers a list that returns fewer cells than were asked
  // for.
  for (size_t i = 0; i < cells.size() && i < items.size(); ++i) {
    Element2D* cell = cells[i];
    if (cell == nullptr) continue;
    const OwnedItem& item = items[i];
    const std::shared_ptr<const ItemRow> row = registry.GetItemRow(item.typeValue);
    unit_detail::SetEnabled(cell, item.usable);
    // This copy is what a click on the cell and the search in OnItemDismantled work with.
    cell->SetData(kItemKey, item);
    const bool isWorn = item.state == OwnedItem::kStateEquipped;
    ShowPart(cell, kWornMarker, isWorn);
    if (isWorn) {
      SetPartText(cell, kHolderLabel,
                  SafeFormat::Format(Text(kWornByText), ProgressRecordManager::GetUnitName(item.commanderId)));
    }
    // All six lines are hidden first and shown again one by one as they get text. An item with two
    // lines thus leaves four hidden, and an item without a table row shows none.
    for (size_t j = 0; j < kStatLineCount; ++j) ShowPart(cell, kFirstStatLine + j, false);
    ShowPart(cell, kNewMarker, item.flag);
    if (auto* marker = Child<Element2D>(cell, kSameItemChild)) marker->SetVisible(false);
    if (row) {
      if (Label2D* icon = Part<Label2D>(cell, kItemIcon)) {
        icon->SetTexture(ResourceLoader::Instance().LoadCategory29Icon(row->iconName));
      }
      SetPartText(cell, kItemWeight, std::to_string(Weight(*row)));
      // The marker concerns items bound to this commander, the same group for which
      // EquipOrRemoveItem refuses a second piece.
      if (row->reservedCommanderId == SelectedRecord->commanderId && worn != nullptr) {
        // The item's own id is left out, otherwise a worn item would count as its own twin.
        const bool twin = std::any_of(worn->begin(), worn->end(), [&](const OwnedItem& other) {
          return other.itemId != item.itemId && other.typeValue == item.typeValue;
        });
        if (auto* marker = Child<Element2D>(cell, kSameItemChild)) marker->SetVisible(twin);
      }
      SetPartText(cell, kItemName, ItemName(*row));
      const std::vector<std::string> lines = ItemCollectionModel::GetDescriptionLines(item.text, *row);
      // A cell has room for six lines; further ones are dropped.
      for (size_t j = 0; j < lines.size() && j < kStatLineCount; ++j) {
        SetPartText(cell, kFirstStatLine + j, lines[j]);
        ShowPart(cell, kFirstStatLine + j, true);
      }
    }
    ListenClick(Child<Element2D>(cell, kItemMainButtonChild), UiEventHandler::Bind(this, &UnitDetailWindow::OnItemCellClick));
    if (auto* equip = Child<Element2D>(cell, kEquipIndicatorChild)) {
      // A worn item offers no equip mark, and clicking its cell equips nothing. It is taken off
      // through its slot.
      equip->SetVisible(!isWorn);
      if (!isWorn) equip->Enable();
    }
    if (auto* dismantle = Child<Element2D>(cell, kDismantleButtonChild)) {
      // The button holds its own copy under its own key, so OnDismantleClick needs neither the
      // cell nor its index.
      dismantle->SetData(kDismantleKey, item);
      ListenClick(dismantle, UiEventHandler::Bind(this, &UnitDetailWindow::OnDismantleClick));
    }
  }
  // Index 0 is where a fresh list starts anyway.
  if (SelectedItemIndex >= 1 && SelectedItemIndex < list->GetItemCount()) {
    // SelectedItemIndex outlives a redraw, which brings the player back to the same position. An
    // index beyond the end of a list that has become shorter is skipped.
    list->SelectItem(SelectedItemIndex);
    list->ScrollToItem(SelectedItemIndex, false);
  }
}

// Swaps the list and its count for a store shortcut. The shortcut needs both a high enough main
// building and a closed entry board.
void UnitDetailWindow::ShowEmptyItemList() {
  Shown(storeShortcuts[1], false);
  const bool shortcut = PlayerProfile::Instance().GetValue(kMainBuildingValue) >= kItemShortcutMainLevel;
  Shown(storeShortcuts[0], shortcut && !EntryBoardOpen());
  Shown(wornPart, false);
  Shown(itemCountLabel, false);
  Shown(itemList, false);
}

void UnitDetailWindow::FillItemSlots() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // Without the constants this is 0 and the loop below clears no slot.
  const int32_t highestRank = constants != nullptr ? constants->HighestRank : 0;
  ResourceLoader& loader = ResourceLoader::Instance();
  for (size_t i = 0; i < itemSlotCells.size() && static_cast<int32_t>(i) < highestRank; ++i) {
    Element2D* cell = itemSlotCells[i].Get();
    if (cell == nullptr) continue;
    // Empties the slots before filling, so a slot whose item was taken off shows the empty icon
    // and carries no item that a click could still act on.
    if (Label2D* icon = Part<Label2D>(cell, kSlotIcon)) icon->SetTexture(loader.LoadCategory29Icon(kEmptySlotIcon));
    ShowPart(cell, kSlotWeight, false);
    ShowPart(cell, kSlotButton, false);
    cell->RemoveData(kItemKey);
    if (auto* button = Part<Element2D>(cell, kSlotButton)) button->RemoveData(kItemKey);
  }
  // Reset before the early returns: with no record or nothing worn the used capacity has to read
  // 0, not the sum of the commander shown before.
  UsedItemCapacity = 0;
  if (!SelectedRecord) return;
  const std::vector<OwnedItem>* worn = ItemCollectionModel::Instance().GetEquippedItems(SelectedRecord->commanderId);
  if (worn == nullptr || worn->empty()) {
    Shown(nothingWornPart, true);
    Shown(wornPart, false);
    return;
  }
  Shown(nothingWornPart, false);
  Shown(wornPart, true);
  GameDataRegistry& registry = GameDataRegistry::Instance();
  for (size_t j = 0; j < worn->size(); ++j) {
    const OwnedItem& item = (*worn)[j];
    const std::shared_ptr<const ItemRow> row = registry.GetItemRow(item.typeValue);
    // An item without a table row adds no weight and leaves its slot empty; the items after it
    // keep their own positions.
    if (!row) continue;
    // Added before the slot tests, so an item that has no cell still counts. Worn weights of 2, 3
    // and 4 with two slot cells fill two slots and give 9.
    UsedItemCapacity += Weight(*row);
    if (j >= itemSlotCells.size()) continue;
    Element2D* cell = itemSlotCells[j].Get();
    if (cell == nullptr) continue;
    ShowPart(cell, kSlotIcon, true);
    if (Label2D* icon = Part<Label2D>(cell, kSlotIcon)) icon->SetTexture(loader.LoadCategory29Icon(row->iconName));
    SetPartText(cell, kSlotWeight, std::to_string(Weight(*row)));
    ShowPart(cell, kSlotWeight, true);
    ShowPart(cell, kSlotButton, true);
    if (auto* button = Part<Element2D>(cell, kSlotButton)) {
      button->SetData(kItemKey, item);
      ListenClick(button, UiEventHandler::Bind(this, &UnitDetailWindow::OnItemSlotClick));
    }
    cell->SetData(kItemKey, item);
  }
}

// Splits the stat lines in two: the names of granted skills go into one label, the other kinds
// into the effect cells.
void UnitDetailWindow::ShowItemEffects() {
  Shown(grantedSkillsLabel, false);
  // Hides all cells first, so a commander with fewer effects than the last one leaves no old rows
  // behind.
  for (const EffectCell& cell : effectCells) Shown(cell.root, false);
  if (!SelectedRecord) return;
  std::string grantedA;
  std::string grantedB;
  size_t next = 0;
  for (const auto& [kind, line] : ItemCollectionModel::Instance().GetStatLines(*SelectedRecord)) {
    if (kind == ItemStatType::Skill1) {
      grantedA = line.skillName;
      continue;
    }
    if (kind == ItemStatType::Skill2) {
      grantedB = line.skillName;
      continue;
    }
    // Continues instead of stopping when the cells run out, because a skill line may still follow
    // and belongs in the label.
    if (kind == ItemStatType::Skill3 || next >= effectCells.size()) continue;
    // Cells have their own counter, so skipped kinds leave no gap: a stat, a skill and another
    // stat fill cells 0 and 1.
    const EffectCell& cell = effectCells[next++];
    Shown(cell.root, true);
    SetText(cell.name, ItemCollectionModel::GetStatName(kind));
    SetText(cell.baseValue, engine::FloatToString(line.baseValue));
    // A bonus of zero or less shows as empty text, not as "+0".
    SetText(cell.bonus, line.bonusValue > 0.0f ? std::string(kGainPrefix) + engine::FloatToString(line.bonusValue)
                                               : std::string());
    if (cell.bar) cell.bar->SetValue(line.reference);
    Shown(cell.spare, false);
  }
  // One name is enough to show the label; the other place in the text is then filled with an empty
  // string.
  if (grantedA.empty() && grantedB.empty()) return;
  Shown(grantedSkillsLabel, true);
  SetText(grantedSkillsLabel, SafeFormat::Format3(Text(kGrantedSkillsText),
                                                  ProgressRecordManager::GetUnitName(SelectedRecord->commanderId),
                                                  grantedA, grantedB));
}

// Relies on UsedItemCapacity from the last FillItemSlots; the total comes from the caller.
void UnitDetailWindow::ShowItemCapacity(int32_t capacity) {
  SetText(capacityLabel,
          std::to_string(UsedItemCapacity) + std::string(kCapacitySeparator) + std::to_string(capacity));
  SetText(itemRankCurrencyLabel, std::to_string(PlayerData::GetKind23Amount()));
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  const int32_t highestRank = constants != nullptr ? constants->HighestRank : 0;
  for (size_t i = 0; i < capacityGauge.size(); ++i) {
    Label2D* segment = capacityGauge[i].Get();
    if (segment == nullptr) continue;
    // Segment i stands for capacity point i + 1. With 3 used, a capacity of 5 and a highest rank
    // of 8, segments 0 to 2 are lit, 3 and 4 dimmed, 5 to 7 locked, and later ones hidden.
    const int32_t at = static_cast<int32_t>(i) + 1;
    // The worn weight's segments lit, the rest dimmed.
    const float shade = UsedItemCapacity >= at ? 1.0f : kGaugeDimShade;
    segment->SetColor(shade, shade, shade, 1.0f);
    if (static_cast<int32_t>(i) >= highestRank) {
      segment->SetVisible(false);
      continue;
    }
    segment->SetVisible(true);
    const bool locked = capacity < at;
    // A locked segment stays visible with alpha 0, so that its lock child can be shown in its
    // place.
    segment->SetAlpha(locked ? 0.0f : 1.0f);
    if (auto* lock = Child<Element2D>(segment, kGaugeLockChild)) lock->SetVisible(locked);
  }
  UpdateSlotMarkers(capacity, UsedItemCapacity);
}

void UnitDetailWindow::UpdateSlotMarkers(int32_t, int32_t) {
  // Whether a free slot is to be marked is left open: every marker stays hidden.
  for (const engine::Ref<Element2D>& cell : itemSlotCells) ShowPart(cell.Get(), kSlotMarker, false);
}

void UnitDetailWindow::OnGradeTabChanged(const UiEvent&) {
  // The index is a position in the old grade's list and would select an unrelated item in the new
  // one.
  SelectedItemIndex = -1;
  FillItemList();
}

void UnitDetailWindow::OnItemCellClick(const UiEvent& event) {
  if (!SelectedRecord || SelectedRecord->UpdateState() != ProgressRecord::kStateAvailable) return;
  ListView2D* list = itemList.Get();
  if (list == nullptr) return;
  auto* sender = event.GetSenderAs<Element2D>();
  const int32_t s = CellIndexOf(*list, sender);
  // During the guide a click may not change the choice: the earlier selection is put back and
  // nothing is equipped.
  if (IsGuideActive()) {
    if (SelectedItemIndex >= 0) list->SelectItem(SelectedItemIndex);
    return;
  }
  if (s < 0) return;
  SelectedItemIndex = s;
  Element2D* cell = list->GetItem(s);
  // The cell's own item: the list may have been rebuilt since it was drawn.
  std::optional<OwnedItem> item = CarriedItem(cell, kItemKey);
  if (!item) return;
  ShowPart(cell, kNewMarker, false);
  // Reported once: server, model and the cell's copy are all updated. Without the last SetData the
  // next click on this cell would report the item again.
  if (item->flag) {
    ServerApi::MarkItemSeen(item->itemId);
    ItemCollectionModel::Instance().ClearNewFlag(item->itemId);
    item->flag = false;
    cell->SetData(kItemKey, *item);
  }
  if (item->state == OwnedItem::kStateEquipped) return;
  if (item->usable) EquipOrRemoveItem(*item);
}

// Slots hold worn items, so the shared method normally takes its remove branch here.
void UnitDetailWindow::OnItemSlotClick(const UiEvent& event) {
  if (IsGuideActive()) return;
  if (const std::optional<OwnedItem> item = CarriedItem(event.GetSenderAs<Element2D>(), kItemKey)) {
    EquipOrRemoveItem(*item);
  }
}

// One entry for both directions, decided by the item's state. The tests for state, binding,
// capacity and twins apply to equipping alone. It only sends the request and leaves model and page
// as they are.
void UnitDetailWindow::EquipOrRemoveItem(const OwnedItem& item) {
  if (!SelectedRecord) return;
  if (item.state == OwnedItem::kStateEquipped) {
    // The item names its wearer, so the removal goes to that commander. The last argument is 2 for
    // removing and 1 for equipping.
    ServerApi::UseItemOnTarget(item.commanderId, item.itemId, 2);
    return;
  }
  const std::shared_ptr<const ItemRow> row = GameDataRegistry::Instance().GetItemRow(item.typeValue);
  if (!row) return;
  const int32_t capacity = CurrentItemCapacity();
  if (SelectedRecord->UpdateState() != ProgressRecord::kStateAvailable) return;
  const int32_t commanderId = SelectedRecord->commanderId;
  if (row->reservedCommanderId != 0 && row->reservedCommanderId != commanderId) {
    Notice(SafeFormat::Format(Text(kItemOfOtherCommanderText), ProgressRecordManager::GetUnitName(row->reservedCommanderId)));
    return;
  }
  // An exact fit is allowed. With a capacity of 10 and 7 used, a weight of 3 passes and a weight
  // of 4 is refused.
  if (capacity < UsedItemCapacity + Weight(*row)) {
    Notice(kCapacityShortText);
    return;
  }
  const std::vector<OwnedItem>* worn = ItemCollectionModel::Instance().GetEquippedItems(commanderId);
  // The number of worn items including this one, sent with the analytics event.
  const size_t count = (worn != nullptr ? worn->size() : 0) + 1;
  if (row->reservedCommanderId == commanderId && worn != nullptr) {
    GameDataRegistry& registry = GameDataRegistry::Instance();
    // Only an item bound to this commander is limited to one worn piece of its row; unbound items
    // may be worn several times.
    const bool twin = std::any_of(worn->begin(), worn->end(), [&](const OwnedItem& other) {
      const std::shared_ptr<const ItemRow> otherRow = registry.GetItemRow(other.typeValue);
      return otherRow && otherRow->reservedCommanderId == commanderId && otherRow->id == row->id;
    });
    if (twin) {
      Notice(kSameItemWornText);
      return;
    }
  }
  AnalyticsBridge::TrackCustomEvent(kEquipEvent, {{std::string(kItemAnalyticsKey), std::to_string(item.itemId)},
                                                  {std::string(kCommanderAnalyticsKey), SelectedRecord->GetName()},
                                                  {std::string(kCountAnalyticsKey), std::to_string(count)}});
  ServerApi::UseItemOnTarget(commanderId, item.itemId, 1);
}

// Asks before dismantling. The item id is kept in a member because the box's callback runs later,
// when the clicked cell may be gone.
void UnitDetailWindow::OnDismantleClick(const UiEvent& event) {
  const std::optional<OwnedItem> item = CarriedItem(event.GetSenderAs<Element2D>(), kDismantleKey);
  if (!item || item->state == OwnedItem::kStateEquipped) return;
  PendingDismantleItem = item->itemId;
  const std::shared_ptr<const ItemRow> row = GameDataRegistry::Instance().GetItemRow(item->typeValue);
  std::string first;
  PendingDismantleYield = 0;
  if (row) {
    const int32_t grade = gradeTabs ? gradeTabs->GetSelectedIndex() : 0;
    // A tab index outside the prefix table leaves the name in the question empty instead of
    // reading past the table.
    if (grade >= 0 && static_cast<size_t>(grade) < kItemGradePrefixes.size()) {
      first = std::string(kItemGradePrefixes[static_cast<size_t>(grade)]) + ItemName(*row) + std::string(kItemGradeSuffix);
    }
    PendingDismantleYield = Yield(*row);
  }
  // The notice gets its amount while hidden; OnItemDismantled shows it once the item is gone.
  Shown(dismantleNotice, false);
  if (auto* label = Child<Label2D>(dismantleNotice.Get(), kDismantleNoticeChild)) {
    label->SetText(std::string(kGainPrefix) + std::to_string(PendingDismantleYield));
  }
  engine::Ref<UnitDetailWindow> self(this);
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kDismantleTitleText),
                                          SafeFormat::FormatArgs(Text(kDismantleQuestionText), {first, PendingDismantleYield}),
                                          [self](const UiEvent&) {
                                            if (self) self->DismantleItem();
                                          });
}

void UnitDetailWindow::DismantleItem() {
  // The selected record may have been cleared while the box was open, so its name falls back to an
  // empty string.
  AnalyticsBridge::TrackCustomEvent(
      kDismantleEvent, {{std::string(kItemAnalyticsKey), std::to_string(PendingDismantleItem)},
                        {std::string(kCommanderAnalyticsKey), SelectedRecord ? SelectedRecord->GetName() : std::string()}});
  ServerApi::UseItem(PendingDismantleItem);
}

// Takes out the one cell that carries the item instead of refilling the list. If the list shows no
// such item, just the model changes.
void UnitDetailWindow::OnItemDismantled(int32_t itemId) {
  Shown(dismantleNotice, true);
  ItemCollectionModel::Instance().RemoveItem(itemId);
  ListView2D* list = itemList.Get();
  if (list == nullptr) return;
  const std::vector<engine::Ref<Element2D>>& cells = list->GetItemList();
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::optional<OwnedItem> item = CarriedItem(cells[i].Get(), kItemKey);
    if (item && item->itemId == itemId) {
      list->RemoveItemAt(static_cast<int32_t>(i));
      // Ends the walk at once, since a removal shifts the positions behind it.
      return;
    }
  }
}

void UnitDetailWindow::ShowRankCurrencyPanel(const UiEvent&) {
  if (IsGuideActive()) return;
  Shown(rankCurrencyPanel, true);
  SetText(rankCurrencyLabel, std::to_string(PlayerData::GetKind23Amount()));
  if (EntryBoardOpen()) Shown(storeShortcuts[2], false);
}

void UnitDetailWindow::HideRankCurrencyPanel(const UiEvent&) { Shown(rankCurrencyPanel, false); }

void UnitDetailWindow::ShowCapacityPanel(const UiEvent&) {
  if (IsGuideActive()) return;
  Shown(capacityPanel, true);
  // The used part is the sum of the last slot fill, while the total is computed anew.
  SetText(capacityUsedLabel, std::to_string(UsedItemCapacity));
  SetText(capacityTotalLabel, std::to_string(CurrentItemCapacity()));
}

void UnitDetailWindow::HideCapacityPanel(const UiEvent&) { Shown(capacityPanel, false); }

void UnitDetailWindow::GoToRankPage(const UiEvent& event) {
  HideCapacityPanel(event);
  // Set before the redraw, because ShowDetailPage is not told the page as an argument.
  PageMode = kRankPage;
  ShowDetailPage();
}

}  // namespace game
