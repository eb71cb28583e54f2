// The workshop's inventory page: the item cells, the equip slots and their
// purchases, equipping, taking off and dismantling.

#include <string>
#include <vector>

#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/WorkshopTables.h"
#include "game/models/ExchangeModel.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/workshop/WorkshopWindow.h"
#include "game/screens/workshop/WorkshopWindowShared.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

using namespace workshop;

namespace {

constexpr std::string_view kLevelSeparator = " ";
constexpr std::string_view kCountSeparator = " / ";

std::string LevelText(int32_t level) {
  return Text(WorkshopWindow::kLevelText) + std::string(kLevelSeparator) + std::to_string(level);
}

// A count of 7 with a total of 20 gives "7 / 20".
std::string CountText(int32_t count, int32_t total) {
  return std::to_string(count) + std::string(kCountSeparator) + std::to_string(total);
}

// Gives 0 for a null element, so the handlers can pass a pendingEvent that no longer refers to
// anything.
int32_t ValueOf(const Element2D* element, std::string_view key) {
  return element != nullptr ? element->GetData<int32_t>(key) : 0;
}

// Without a scene controller the answer is false, which stops the purchase before its box opens.
bool HasPremium(int32_t price, Screen2DHandler* window) {
  MainSceneController* scene = SceneRefs::sceneController.Get();
  return scene != nullptr && scene->CheckPremiumAmount(price, window);
}

// Either handler may be left empty. Only the dismantle box passes a second one, because it alone
// has a model state to undo when the player declines.
void Box(MessageBoxStyle style, const std::string& title, const std::string& text, const UiEventHandler& first = {},
         const UiEventHandler& second = {}) {
  PopupManager::Instance().ShowMessageBox(style, title, text, first, second);
}

}  // namespace

// Returns copies ordered by entryKind 1, 2, 3, keeping the order of Entries within a kind. Both
// the cells and the equip slots are filled from this order. Once there are more entries than
// itemLimit, the last added one goes to the very end: with a limit of 20 and 21 entries, it comes
// after all the others.
std::vector<ExchangeEntry> WorkshopWindow::GetSortedItems() const {
  const ExchangeModel& model = ExchangeModel::Instance();
  const bool overLimit = static_cast<int32_t>(model.Entries.size()) > itemLimit;
  const std::optional<ExchangeEntry>& last = model.LastAddedEntry;
  std::vector<ExchangeEntry> groups[3];
  for (const auto& [id, item] : model.Entries) {
    // Left out of its group because it is appended after the groups; otherwise it would be listed
    // twice.
    if (overLimit && last && last->entryId == id) continue;
    if (item.entryKind >= 1 && item.entryKind <= 3) groups[item.entryKind - 1].push_back(item);
  }
  std::vector<ExchangeEntry> sorted;
  for (auto& group : groups) sorted.insert(sorted.end(), group.begin(), group.end());
  if (overLimit && last) sorted.push_back(*last);
  return sorted;
}

void WorkshopWindow::RebuildInventory() {
  SetShown(inventoryGroupB, true);
  SetShown(inventoryGroupC, true);
  SetShown(forgeGroupC, false);
  if (!inventoryList) return;
  const ExchangeModel& model = ExchangeModel::Instance();
  inventoryList->Clear();
  const int32_t capacity = WorkshopTables::GetFreeInventoryCellCount() + model.PurchaseCount;
  // One cell beyond the capacity offers the next purchase while the table still has a row for it.
  // With 10 free cells, 2 bought and 30 rows, the capacity is 12 and 13 cells are made, index 12
  // being the locked one. At a capacity of 30 there is no extra cell.
  const int32_t cells = capacity < WorkshopTables::GetInventoryCellRowCount() ? capacity + 1 : capacity;
  const std::vector<Element2D*> added = inventoryList->AddItems(cells);
  // Null for an index outside the added cells or a cell of another class, so both loops below can
  // skip it.
  const auto cellAt = [&](int32_t i) -> ItemCell2D* {
    return i >= 0 && static_cast<size_t>(i) < added.size() ? dynamic_cast<ItemCell2D*>(added[static_cast<size_t>(i)])
                                                          : nullptr;
  };
  int32_t i = 0;
  for (const ExchangeEntry& item : GetSortedItems()) {
    // More items than cells do not occur with the server's data; the rest
    // are counted but have no cell.
    if (ItemCell2D* cell = cellAt(i)) FillInventoryCell(*cell, &item, i);
    ++i;
  }
  SetLabel(inventoryCountLabel, CountText(i, capacity));
  // Goes on from the index after the last item, so the remaining cells are drawn without an item,
  // as free or locked.
  for (; i < cells; ++i) {
    if (ItemCell2D* cell = cellAt(i)) FillInventoryCell(*cell, nullptr, i);
  }
  RefreshEquipSlots();
  CheckNotice();
  // Restored last, once the new cells are in the list. The handlers that send a request save the
  // offset first, which lets the player return to the same place after the rebuild.
  inventoryList->SetScrollOffset(inventoryScroll);
}

// Draws a cell in one of three forms: locked with a price, holding an item, or free. An item wins
// over the lock, so an entry beyond the capacity is still drawn.
void WorkshopWindow::FillInventoryCell(ItemCell2D& cell, const ExchangeEntry* item, int32_t index) {
  const ExchangeModel& model = ExchangeModel::Instance();
  // The forms share one set of elements, so everything is hidden first and each branch shows only
  // what it needs.
  for (size_t e = 0; e < static_cast<size_t>(kInventoryCellElements); ++e) cell.SetElementVisible(e, false);
  const auto element = [&](int32_t e) { return cell.GetElementAs<Label2D>(e); };
  const auto show = [&](int32_t e) {
    Label2D* shown = element(e);
    SetShown(shown, true);
    return shown;
  };
  auto row = WorkshopTables::GetInventoryCellRow(index);
  const int32_t price = row ? row->premiumPrice : 0;
  // Indices count from 0: with 10 free cells and 2 bought, index 11 is free and index 12 is
  // locked. A cell without a price row has price 0 and is not drawn as locked.
  if (item == nullptr && price >= 1 && index >= model.PurchaseCount + WorkshopTables::GetFreeInventoryCellCount()) {
    show(1);
    if (Label2D* locked = show(12)) {
      Listen(locked, this, &WorkshopWindow::OnLockedCellClicked);
      locked->SetText(std::to_string(price));
      // OnLockedCellClicked reads the price from this data rather than from the label's text.
      locked->SetData(kDataKeyB, price);
    }
    return;
  }
  Label2D* button = show(1);
  if (item != nullptr) {
    auto definition = WorkshopTables::GetCraftItemRow(item->entryValue2);
    // The icon element is shown even without a definition; only its picture then stays unset.
    if (Label2D* icon = show(0); icon != nullptr && definition) SetIcon(icon, definition->iconName);
    SetLabel(show(2), definition ? GetTypeName(definition->type) : std::string());
    SetLabel(show(3), LevelText(item->entryValue4));
    SetLabel(show(4), std::to_string(item->entryId));
    SetLabel(show(5), Description(*item));
    // A flagValue below 1 means not equipped. Such an item can be dismantled or equipped; an
    // equipped one shows element 8 instead and gets no listener here, as it is taken off through
    // its equip slot.
    if (item->flagValue < 1) {
      show(6);
      if (Label2D* dismantle = show(7)) {
        Listen(dismantle, this, &WorkshopWindow::OnDismantleClicked);
        // The dismantle element keeps the entry id under kDataKeyB and the equip button keeps it
        // under kDataKeyA. The handlers read the same keys, so a change must be made on both
        // sides.
        dismantle->SetData(kDataKeyB, item->entryId);
      }
      if (button != nullptr) {
        Listen(button, this, &WorkshopWindow::OnItemClicked);
        button->SetData(kDataKeyA, item->entryId);
      }
    } else {
      show(8);
    }
    return;
  }
  if (button != nullptr) {
    Listen(button, this, &WorkshopWindow::OnFreeCellClicked);
    button->SetData(kDataKeyB, index);
  }
  show(9);
  if (Label2D* free = show(10)) {
    Listen(free, this, &WorkshopWindow::OnFreeCellClicked);
    free->SetData(kDataKeyB, index);
  }
  show(11);
}

// Fills the rows from the top: equipped items, then open empty slots, then at most one slot for
// sale; the rows after that are hidden. At Level 1 the capacity is 5. If the building allows Level
// 2 and 3 items are equipped, indices 0 to 2 hold items, 3 and 4 are empty and 5 is for sale.
void WorkshopWindow::RefreshEquipSlots() {
  const ExchangeModel& model = ExchangeModel::Instance();
  GameDataRegistry& data = GameDataRegistry::Instance();
  const auto hideAll = [](SlotRow& row) {
    for (auto& e : row.elements) SetShown(e, false);
  };
  const auto show = [](SlotRow& row, size_t e) {
    SetShown(row.elements[e], true);
    return row.elements[e].Get();
  };
  size_t i = 0;
  for (const ExchangeEntry& item : GetSortedItems()) {
    if (item.flagValue <= 0) continue;
    // Six rows hold every equipped item the tables allow.
    if (i >= slotRows.size()) break;
    SlotRow& row = slotRows[i];
    hideAll(row);
    show(row, 0);
    if (Label2D* button = show(row, 1)) {
      Listen(button, this, &WorkshopWindow::OnEquippedSlotClicked);
      button->SetData(kDataKeyA, item.entryId);
    }
    auto definition = WorkshopTables::GetCraftItemRow(item.entryValue2);
    if (Label2D* icon = show(row, 2); icon != nullptr && definition) SetIcon(icon, definition->iconName);
    SetLabel(show(row, 3), Description(item));
    SetLabel(show(row, 4), LevelText(item.entryValue4));
    ++i;
  }
  const int32_t capacity = 4 + model.Level;
  // The slot for sale appears only while the value for the main building's level is above the
  // current Level.
  const int32_t top = data.GetExchangeLevelValue2(mainBuildingLevel) > model.Level ? capacity + 1 : capacity;
  SetLabel(slotCountLabel, CountText(static_cast<int32_t>(i), capacity));
  for (int32_t j = static_cast<int32_t>(i); j < top && static_cast<size_t>(j) < slotRows.size(); ++j) {
    SlotRow& row = slotRows[static_cast<size_t>(j)];
    // An earlier refresh may have hidden this holder as surplus.
    SetShown(row.holder, true);
    hideAll(row);
    if (j < capacity) {
      show(row, 9);
      continue;
    }
    // The price is the tier row of the next Level, the same row both purchase handlers look up
    // again. If it is missing, the labels show 0 and those handlers do nothing.
    auto price = data.GetExchangeTierRow(model.Level + 1);
    show(row, 5);
    if (Label2D* premium = show(row, 7)) {
      Listen(premium, this, &WorkshopWindow::OnBuySlotPremiumClicked);
      premium->SetText(std::to_string(price ? price->premiumCost : 0));
    }
    if (Label2D* points = show(row, 6)) {
      Listen(points, this, &WorkshopWindow::OnBuySlotPointsClicked);
      points->SetText(std::to_string(price ? price->counterPointCost : 0));
    }
    SetLabel(show(row, 8), Text(kBuySlotCaptionText));
  }
  // Starting at the larger of i and top keeps a row with an item from being hidden. A negative top
  // is raised to 0 first, since its conversion to size_t would give a huge number and hide
  // nothing.
  for (size_t j = std::max(i, static_cast<size_t>(std::max(top, 0))); j < slotRows.size(); ++j) {
    SetShown(slotRows[j].holder, false);
  }
}

void WorkshopWindow::SaveInventoryScroll() {
  // Without a list the earlier offset is kept.
  if (inventoryList) inventoryScroll = inventoryList->GetScrollOffset();
}

// ---- equip and take off ----

void WorkshopWindow::OnItemClicked(const UiEvent& event) {
  // The box calls the confirm handler with an event of its own, so the pressed element is kept
  // here and its id is read from it later.
  pendingEvent = event.GetSenderAs<Element2D>();
  const int32_t id = ValueOf(pendingEvent.Get(), kDataKeyA);
  // Asked before the equip box, so a clash ends in a one-button message and no request can follow.
  if (ExchangeModel::Instance().HasActiveOfSameGroup(id)) {
    Box(MessageBoxStyle::OneButton, Text(kSameKindTitle), Text(kSameKindText));
    return;
  }
  Box(MessageBoxStyle::TwoButtons, Text(kEquipTitle), Text(kEquipText),
      UiEventHandler::Bind(this, &WorkshopWindow::OnEquipConfirmed));
}

void WorkshopWindow::OnEquipConfirmed(const UiEvent&) {
  const int32_t id = ValueOf(pendingEvent.Get(), kDataKeyA);
  SaveInventoryScroll();
  // Flag 1 equips an entry and flag 0, sent by OnTakeOffConfirmed, takes it off.
  ExchangeModel::Instance().RequestSetEntryFlag(id, 1);
}

void WorkshopWindow::OnEquippedSlotClicked(const UiEvent& event) {
  // RefreshEquipSlots stored the entry id on this element under kDataKeyA.
  pendingEvent = event.GetSenderAs<Element2D>();
  Box(MessageBoxStyle::TwoButtons, Text(kTakeOffTitle), Text(kTakeOffText),
      UiEventHandler::Bind(this, &WorkshopWindow::OnTakeOffConfirmed));
}

void WorkshopWindow::OnTakeOffConfirmed(const UiEvent&) {
  const int32_t id = ValueOf(pendingEvent.Get(), kDataKeyA);
  SaveInventoryScroll();
  ExchangeModel::Instance().RequestSetEntryFlag(id, 0);
}

// ---- dismantle ----

void WorkshopWindow::OnDismantleClicked(const UiEvent& event) {
  ExchangeModel& model = ExchangeModel::Instance();
  // One dismantle at a time: the model is busy until its reply or a cancel.
  if (!model.ExchangeIdle) return;
  Element2D* sender = event.GetSenderAs<Element2D>();
  const int32_t id = ValueOf(sender, kDataKeyB);
  const ExchangeEntry* item = model.Entries.find(id);
  if (item == nullptr) return;
  // Set only after the busy test, so another press on a dismantle button while the box is open
  // cannot change which item is confirmed.
  pendingEvent = sender;
  // Claimed only once the entry is known to exist; returning after this point without a box would
  // leave the model busy.
  model.ExchangeIdle = false;
  auto recipe = GameDataRegistry::Instance().GetExchangeCatalogueRow(item->entryValue3);
  // The entry's recipe names the reward shown in the question: values[4] is the key and values[5]
  // the amount. Without a recipe both are 0.
  const int32_t rewardKey = recipe ? recipe->values[4] : 0;
  const int32_t rewardAmount = recipe ? recipe->values[5] : 0;
  Box(MessageBoxStyle::TwoButtons, Text(kDismantleTitle),
      SafeFormat::FormatArgs(Text(kDismantleText), {std::to_string(rewardAmount), KeyedName(rewardKey)}),
      UiEventHandler::Bind(this, &WorkshopWindow::OnDismantleConfirmed),
      UiEventHandler::Bind(this, &WorkshopWindow::OnDismantleCancelled));
}

void WorkshopWindow::OnDismantleConfirmed(const UiEvent&) {
  Element2D* element = pendingEvent.Get();
  if (element == nullptr) return;
  // The handler has to be bound to the same object and method as in FillInventoryCell to match.
  // Removing it and disabling the button keeps this cell from asking again while the request is
  // under way.
  element->RemoveListener(UiEventKind::Click, UiEventHandler::Bind(this, &WorkshopWindow::OnDismantleClicked));
  if (auto* button = dynamic_cast<InteractiveElement2D*>(element)) button->Disable();
  const int32_t id = ValueOf(element, kDataKeyB);
  SaveInventoryScroll();
  // ExchangeIdle stays false from the click through this request, so no other dismantle can start
  // meanwhile.
  ExchangeModel::Instance().RequestTrade(id);
}

void WorkshopWindow::OnDismantleCancelled(const UiEvent&) { ExchangeModel::Instance().ExchangeIdle = true; }

// ---- purchases ----

void WorkshopWindow::OnLockedCellClicked(const UiEvent& event) {
  pendingEvent = event.GetSenderAs<Element2D>();
  const int32_t price = ValueOf(pendingEvent.Get(), kDataKeyB);
  // The price is checked before the question, so the box appears only to a player who passes the
  // check.
  if (!HasPremium(price, this)) return;
  Box(MessageBoxStyle::TwoButtons, Text(kBuyCellTitle), SafeFormat::Format(Text(kBuyCellText), price),
      UiEventHandler::Bind(this, &WorkshopWindow::OnBuyCellConfirmed));
}

void WorkshopWindow::OnBuyCellConfirmed(const UiEvent&) {
  SaveInventoryScroll();
  // Neither index nor price is sent: the locked cell is the one right after the capacity, so the
  // purchase can only mean that cell.
  ExchangeModel::Instance().RequestPurchase();
}

void WorkshopWindow::OnBuySlotPremiumClicked(const UiEvent&) {
  auto price = GameDataRegistry::Instance().GetExchangeTierRow(ExchangeModel::Instance().Level + 1);
  // The cost comes from the tier row at the time of the press, not from the label.
  if (!price || !HasPremium(price->premiumCost, this)) return;
  Box(MessageBoxStyle::TwoButtons, Text(kBuySlotTitle), SafeFormat::Format(Text(kBuySlotPremiumText), price->premiumCost),
      UiEventHandler::Bind(this, &WorkshopWindow::OnBuySlotPremiumConfirmed));
}

// The argument selects the currency: 2 pays with premium, 1 with counter points.
void WorkshopWindow::OnBuySlotPremiumConfirmed(const UiEvent&) { ExchangeModel::Instance().RequestPaidRefresh(2); }

void WorkshopWindow::OnBuySlotPointsClicked(const UiEvent&) {
  auto price = GameDataRegistry::Instance().GetExchangeTierRow(ExchangeModel::Instance().Level + 1);
  if (!price) return;
  // Having exactly the cost is enough: at a cost of 50, 50 points open the purchase box and 49
  // bring the notice.
  if (PlayerData::GetCounterPoints() < price->counterPointCost) {
    Box(MessageBoxStyle::Notice, std::string(), Text(kPointsShortText));
    return;
  }
  Box(MessageBoxStyle::TwoButtons, Text(kBuySlotTitle),
      SafeFormat::Format(Text(kBuySlotPointsText), price->counterPointCost),
      UiEventHandler::Bind(this, &WorkshopWindow::OnBuySlotPointsConfirmed));
}

void WorkshopWindow::OnBuySlotPointsConfirmed(const UiEvent&) { ExchangeModel::Instance().RequestPaidRefresh(1); }

void WorkshopWindow::OnFreeCellClicked(const UiEvent&) { ShowPage(false); }

}  // namespace game
