// The store tab (tab 6): which package rows it lists, the server's package
// states and sale percents, and one list cell per entry with its amount,
// price, sale price, tags and countdowns.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string>

#include "engine/runtime/Time.h"
#include "game/api/ServerApiTimed.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/models/ClanModel.h"
#include "game/models/TimedList.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/ItemType.h"
#include "game/flow/TutorialManager.h"
#include "game/models/GameTime.h"
#include "game/platform/ClientSettings.h"
#include "game/platform/PurchaseListener.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {

using Kind = HubScreen::StoreKind;

// Chooses the store tab's entries, prices them and draws them as list cells, then keeps their
// waits and countdowns going. LoadStoreEntries gathers package rows and ends in BuildStoreList,
// which merges the server's states once, puts the timed offer in front and has FillStoreCell price
// and draw each entry. UpdateStoreWaits is the repeated step: it ends the wait for the platform's
// products, loads again and refreshes the running times. The flags storeLoadPending,
// storeLoadTimedOut, storeEntriesLoaded and storeStatesMerged decide which of these steps comes
// next, so they have to change together.
const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

bool IsKind(int32_t kind, Kind k) { return kind == Code(k); }

// Kinds listed whether or not the platform's products are known; the
// third resource's packs only while the player has its storage.
bool IsListedPremiumKind(int32_t kind) {
  switch (static_cast<Kind>(kind)) {
    case Kind::Resource1Pack:
    case Kind::Resource2Pack:
    case Kind::CounterPoints:
    case Kind::CappedPointsPack:
    case Kind::VideoReward:
    case Kind::SpecialPurchase:
      return true;
    case Kind::Resource3Pack:
      return PlayerData::GetBattleToggle();
    // Premium packs and the timed offer fall here too. Store products are taken in by
    // LoadStoreEntries through IsStoreProduct, and BuildStoreList adds the offer itself.
    default:
      return false;
  }
}

// These are the kinds whose amount and price PriceStoreEntry works out from the player's storage.
// Counter points are not among them and keep the price of their row.
bool IsResourcePack(int32_t kind) {
  return IsKind(kind, Kind::Resource1Pack) || IsKind(kind, Kind::Resource2Pack) ||
         IsKind(kind, Kind::Resource3Pack) || IsKind(kind, Kind::CappedPointsPack);
}

bool Listed(const std::vector<HubScreen::StoreEntry>& entries, int32_t id) {
  for (const HubScreen::StoreEntry& e : entries) {
    if (e.id == id) return true;
  }
  return false;
}

// The result points into the vector passed in, so it holds only while that vector lives unchanged.
// Null means the platform does not offer the id.
const engine::Product* ProductWithId(const std::vector<engine::Product>& products, const std::string& id) {
  for (const engine::Product& p : products) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// The timed offer's figures as the 250010 reply leaves them: its count is
// the percent off, then the regular price and the offer price.
int32_t TimedOfferRegularPrice() { return TimedList::Instance().offerValue1; }
int32_t TimedOfferPrice() { return TimedList::Instance().offerValue2; }
int32_t TimedOfferPercent() { return TimedList::Instance().offerCount; }

// Counts down on the device from the moment the reply came: 60 seconds received 12.5 seconds ago
// leave 47.5, shown as 47. It stops at 0, unlike the special purchase's count, which goes below
// zero.
int32_t TimedOfferSecondsLeft() {
  const TimedList& list = TimedList::Instance();
  const float left = static_cast<float>(list.offerSecondsLeft) -
                     (engine::Time::realtimeSinceStartup() - list.offerSecondsLeftReceivedAt);
  return left > 0.0f ? static_cast<int32_t>(left) : 0;
}

// The special purchase's cool-down left, cut toward zero.
int32_t SpecialPurchaseSecondsLeft() { return PlayerData::BoostSecondsLeft(engine::Time::realtimeSinceStartup()); }

// The plain formatting of a text with one value: its "{0}" becomes the
// value. Through SafeFormat, so a text of a wrong language shows its fault
// instead of failing.
std::string FormatOne(int32_t textId, const std::string& value) { return SafeFormat::Format(Text(textId), value); }

Element2D* Part(const ItemCell2D& cell, int32_t index) { return cell.GetElement(index); }

// A cell without the part is passed over, so the fill code can name parts that a layout may lack.
void ShowPart(const ItemCell2D& cell, int32_t index, bool visible) {
  if (Element2D* e = Part(cell, index)) e->SetVisible(visible);
}

Label2D* LabelOf(const ItemCell2D& cell, int32_t index) { return cell.GetElementAs<Label2D>(index); }

void SetText(const ItemCell2D& cell, int32_t index, const std::string& text) {
  if (Label2D* l = LabelOf(cell, index)) l->SetText(text);
}

// Unlike SetText this also makes the label visible, which matters for parts that an earlier step
// of the fill has hidden.
void ShowText(const ItemCell2D& cell, int32_t index, const std::string& text) {
  if (Label2D* l = LabelOf(cell, index)) {
    l->SetVisible(true);
    l->SetText(text);
  }
}

// The special purchase's sub-cell: disabled with its cool-down while it runs.
void ShowSpecialPurchaseCooldown(ItemCell2D& cell) {
  // Runs when the cell is filled and again from UpdateStoreWaits. The countdown disappears at 0,
  // while the panel's buy button waits for a count below zero.
  const int32_t remaining = SpecialPurchaseSecondsLeft();
  if (remaining < 1) {
    ShowPart(cell, 0, false);
  } else {
    cell.Disable();
    ShowText(cell, 0, DurationFormatter::Format(remaining));
  }
}

// The label is a named child inside the part and has a visibility of its own. Showing the part is
// therefore not enough, and callers set both.
Label2D* NamedLabel(const ItemCell2D& cell, int32_t index) {
  Element2D* e = Part(cell, index);
  return e != nullptr ? e->GetChildComponent<Label2D>(HubScreen::kNamedLabelChild) : nullptr;
}

// The number in a price text, for the count format; empty for none.
std::string CountText(const std::string& number) {
  if (number.empty()) return {};
  int32_t value = 0;
  const char* end = number.data() + number.size();
  // Text that is not a whole number to its last character is returned as it stands: \"1200\" gets
  // the count format, while in \"4.99\" the parsing stops at the point.
  if (std::from_chars(number.data(), end, value).ptr != end) return number;
  return DeviceUtil::FormatCount(value);
}

// Rounds up, so a fraction counts as a whole unit: 80 percent of 99 is 79.2 and gives 80. Callers
// pass less than 100 for a reduced price and more than 100 for a raised amount.
int32_t CeilPercentOf(float percent, int32_t value) {
  return static_cast<int32_t>(std::ceil(percent * static_cast<float>(value) / 100.0f));
}

}  // namespace

// Starts the working values from the row's columns. Pricing and merging later overwrite amount,
// price, enabled and badge, while the row's own value stays and remains the percentage that
// PriceStoreEntry reads.
HubScreen::StoreEntry::StoreEntry(const PackageRow& row)
    : PackageRow(row), amount(row.value), price(row.column12), enabled(row.flag13), badge(row.flag10) {}

// ---- which rows the store lists ----

void HubScreen::LoadStoreEntries() {
  // May run twice for one load. The first pass, without products, starts the wait and returns;
  // UpdateStoreWaits calls again when the wait has ended, and that pass fills the list.
  const std::shared_ptr<const PackageTable> table = GameDataRegistry::Instance().GetPackageTable();
  // Stands before the check for products, so the request goes out on the pass that only starts the
  // wait as well.
  ServerApi::RequestStoreEntries(true);
  const std::vector<engine::Product>* products = nullptr;
  // After a timeout, or where payments cannot be made, products stays null. The loop below then
  // leaves out the platform's products and lists just the kinds paid in premium.
  if (!storeLoadTimedOut && PurchaseListener::CanMakePayments()) {
    products = PurchaseListener::GetProducts();
    if (products == nullptr) {
      std::vector<std::string> ids;
      if (table) {
        for (const auto& [rowId, row] : table->rows()) {
          if (row->IsStoreProduct()) ids.push_back(row->productId);
        }
      }
      PopupManager::Instance().ShowWaitIndicator();
      // While this is set BuildStoreList does not call back in here, and UpdateStoreWaits counts
      // pendingSeconds up from 0.
      storeLoadPending = true;
      pendingSeconds = 0.0f;
      PurchaseListener::SetProductIds(ids);
      if (detailPanel) detailPanel->SetVisible(false);
      return;
    }
    // Kept as a copy, because MergeStoreStates looks the price texts up again when it rebuilds
    // entries from the server's states.
    storeProducts = *products;
  }
  storeEntries.clear();
  storeEntriesLoaded = true;
  if (table) {
    for (const auto& [rowId, row] : table->rows()) {
      // The first listed row of an id wins; a later row with the same id is passed over.
      if (Listed(storeEntries, row->id)) continue;
      if (row->IsStoreProduct()) {
        // A store product needs its flag and a match among the platform's products, since its
        // price text comes from there and not from the table.
        if (products == nullptr || !row->flag13) continue;
        const engine::Product* product = ProductWithId(*products, row->productId);
        if (product == nullptr) continue;
        StoreEntry entry(*row);
        entry.priceText = product->metadata.localizedPriceString;
        storeEntries.push_back(std::move(entry));
      } else if (IsListedPremiumKind(row->kind)) {
        storeEntries.emplace_back(*row);
      }
    }
  }
  BuildStoreList();
}

// The percentages are matched to their keys by position, so the caller's order must be that of
// kKeys: percents[4] belongs to key 1200. The list is rebuilt at the end because prices and marks
// depend on them.
void HubScreen::SetSaleState(int32_t value, int32_t endTime, const std::array<float, 9>& percents) {
  saleValue = value;
  saleEndTime = endTime;
  static constexpr std::array<int32_t, 9> kKeys = {2, 3, 7, 550, 1200, 2600, 7000, 15000, 8};
  salePercents = {};
  for (size_t i = 0; i < kKeys.size(); ++i) salePercents.insert_or_assign(kKeys[i], percents[i]);
  BuildStoreList();
}

namespace {
// Premium packs are looked up by amount and the rest by kind: a pack of 1200 uses key 1200,
// whatever its kind number is.
int32_t SaleKey(const HubScreen::StoreEntry& entry) {
  return IsKind(entry.kind, Kind::PremiumPack) ? entry.amount : entry.kind;
}
}  // namespace

// A missing key and 0 percent both mean no sale. The end time plays no part here; the percentages
// hold until SetSaleState replaces them.
bool HubScreen::HasSale(const StoreEntry& entry) const {
  const float* percent = salePercents.find(SaleKey(entry));
  return percent != nullptr && *percent > 0.0f;
}

float HubScreen::GetSalePercent(const StoreEntry& entry) const {
  const float* percent = salePercents.find(SaleKey(entry));
  return percent != nullptr ? *percent : 0.0f;
}

// The set's insert reports whether the id is new, so the first entry of each id is kept and the
// order stays as it was.
std::vector<HubScreen::StoreEntry> HubScreen::DistinctById(const std::vector<StoreEntry>& entries) {
  std::vector<StoreEntry> distinct;
  std::set<int32_t> seen;
  for (const StoreEntry& entry : entries) {
    if (seen.insert(entry.id).second) distinct.push_back(entry);
  }
  return distinct;
}

void HubScreen::MergeStoreStates() {
  const std::vector<TimedListEntry>& states = TimedList::Instance().entries;
  // Here the server's list sets the order: slot k is overwritten with the row of state k, not
  // matched by id. The size check keeps k inside the entries, and entries past the last state stay
  // as they were.
  if (!storeProducts.empty() && storeEntries.size() >= states.size()) {
    GameDataRegistry& data = GameDataRegistry::Instance();
    for (size_t k = 0; k < states.size(); ++k) {
      const TimedListEntry& state = states[k];
      const std::shared_ptr<const PackageRow> row = data.GetPackageRow(state.id);
      // A state whose id has no row leaves the entry already in slot k in place.
      if (row == nullptr) continue;
      StoreEntry entry(*row);
      if (row->IsStoreProduct()) {
        if (const engine::Product* p = ProductWithId(storeProducts, row->productId)) {
          entry.priceText = p->metadata.localizedPriceString;
        }
      }
      entry.enabled = state.firstNumber == 1;
      entry.badge = state.secondNumber == 1;
      entry.tagKind = state.mark;
      entry.purchasesLeft = state.extra1;
      entry.tagFlag = state.extra2;
      storeEntries[k] = std::move(entry);
    }
  } else {
    // Without products, or with more states than entries, entries keep their places and only the
    // enabled flag is taken over, matched by id. An entry that no state names keeps the flag of
    // its row.
    for (StoreEntry& entry : storeEntries) {
      for (const TimedListEntry& state : states) {
        if (state.id == entry.id) entry.enabled = state.firstNumber == 1;
      }
    }
  }
  // Removing entries shifts the slots, so the merge by position must not run again on the same
  // list; the flag below sees to that.
  std::erase_if(storeEntries, [](const StoreEntry& e) { return !e.enabled; });
  storeStatesMerged = true;
}

const std::string* HubScreen::GetStoreEntryDescription(const PackageRow& row) const {
  // A clan member sees a premium pack's second description while the
  // server's feature switch is on.
  const bool alternate =
      ClanModel::Instance().inClan && row.IsStoreProduct() && ClientSettings::Instance().serverFeatureEnabled;
  const std::string& key = alternate ? row.altTextKey : row.textKey;
  // Null tells the caller that the row has no description. Otherwise the pointer refers to the
  // string table's own text and is not the caller's to free.
  if (key.empty()) return nullptr;
  return &LocalizedStringTable::Instance().GetTextByKey(key);
}

// ---- the list ----

void HubScreen::BuildStoreList() {
  // Counts every call, including those that return early below.
  ++storeListBuilds;
  if (currentTab != kStoreTab) return;
  if (!storeEntriesLoaded) {
    // While the platform's products are awaited the wait makes the list;
    // asking again here would send 250010 with every reply to it.
    if (!storeLoadPending) LoadStoreEntries();
    // LoadStoreEntries calls this method itself once the entries are there, so going on here would
    // build the list a second time.
    return;
  }
  if (storeEntries.empty()) return;
  // Has to come before the offer is put in front: the merge goes by position and would overwrite
  // an offer in slot 0.
  if (!storeStatesMerged) MergeStoreStates();

  const TimedList& timed = TimedList::Instance();
  if (!timed.offerPairs.empty() && !timed.offerClaimed && TutorialManager::Instance().IsDone()) {
    StoreEntry offer;
    // The offer has no package row behind it, so its entry is put together by hand, with one
    // constant as both id and kind.
    offer.id = kTimedOfferKind;
    offer.kind = kTimedOfferKind;
    offer.nameKey = timed.offerLabel;
    offer.textKey = std::string(kTimedOfferTextKey);
    offer.altTextKey = timed.offerLabel;
    offer.column5 = std::string(kTimedOfferIcon);
    // A rebuilt offer keeps charging the offer's own premium price.
    offer.price = TimedOfferPrice();
    offer.column12 = offer.price;
    // A rebuild finds the previous offer at the front and replaces it; inserting each time would
    // add one more offer with every build.
    if (!storeEntries.empty() && IsKind(storeEntries.front().kind, Kind::TimedOffer)) {
      storeEntries.front() = std::move(offer);
    } else {
      storeEntries.insert(storeEntries.begin(), std::move(offer));
      // Lets UpdateStoreWaits know that there is an offer cell whose countdown must be kept going.
      timedOfferInserted = true;
    }
  }

  ListView2D* list = itemList.Get();
  if (list == nullptr) return;
  list->Clear();
  // Cells and entries are paired by position, and FillStoreCell gets the entry by reference
  // because it writes the prices and the buyable flag back into it.
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(storeEntries.size()));
  for (size_t i = 0; i < storeEntries.size() && i < cells.size(); ++i) {
    if (auto* cell = dynamic_cast<ItemCell2D*>(cells[i])) FillStoreCell(*cell, storeEntries[i], static_cast<int32_t>(i));
  }
  ShowDetail(0);
}

// Works out amount, price and sale price in the entry itself and returns whether the purchase
// fits. Only resource packs can come back as not buyable. It has to run before the cell is drawn,
// as the cell methods read these fields.
bool HubScreen::PriceStoreEntry(StoreEntry& e, bool sale) {
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  bool buyable = true;

  if (IsResourcePack(e.kind)) {
    int32_t current = 0;
    int32_t cap = 0;
    int32_t (*cost)(int32_t) = nullptr;
    switch (static_cast<Kind>(e.kind)) {
      case Kind::Resource1Pack:
        current = wallet.GetResource1();
        cap = MainSceneController::GetCapacity1();
        cost = &MainSceneController::GetResource1ShortfallCost;
        break;
      case Kind::Resource2Pack:
        current = wallet.GetResource2();
        cap = MainSceneController::GetCapacity2();
        cost = &MainSceneController::GetResource2ShortfallCost;
        break;
      case Kind::Resource3Pack:
        current = wallet.GetResource3();
        cap = MainSceneController::GetCapacity3();
        cost = &MainSceneController::GetResource3ShortfallCost;
        break;
      // IsResourcePack lets four kinds in and three have their case above, so this is the capped
      // points pack.
      default:
        current = MainSceneController::GetCappedPoints();
        cap = MainSceneController::GetCappedPointsLimit();
        cost = &MainSceneController::GetCappedPointsShortfallCost;
        break;
    }
    const int32_t room = cap - current;
    // Fills the storage to the top: with a cap of 1000 and 100 held, the amount is 900, priced for
    // 900. A full storage gives an amount and price of 0 and cannot be bought.
    if (e.value == kFillUpPercent) {
      if (current < cap) {
        e.amount = room;
        e.price = cost(room);
      } else {
        e.amount = 0;
        e.price = 0;
        buyable = false;
      }
    } else {
      // The first two resources divide first, as the store always has.
      const bool divideFirst = IsKind(e.kind, Kind::Resource1Pack) || IsKind(e.kind, Kind::Resource2Pack);
      // The order changes the result. For 10 percent of a cap of 1250, dividing first gives 10 *
      // 12 = 120, while multiplying first gives 125.
      e.amount = divideFirst ? e.value * (cap / 100) : (e.value * cap) / 100;
      e.price = cost(e.amount);
      // The pack must fit whole: at a cap of 1000 with 950 held, a pack of 100 is over the room of
      // 50 and is refused, not cut down.
      buyable = e.amount <= room;
    }
    e.priceText = std::to_string(e.price);
  }
  if (IsKind(e.kind, Kind::SpecialPurchase)) e.priceText = std::to_string(PlayerData::specialPurchasePrice);
  if (IsKind(e.kind, Kind::CounterPoints) || IsKind(e.kind, Kind::TimedOffer)) e.priceText = std::to_string(e.price);
  if (IsResourcePack(e.kind) || IsKind(e.kind, Kind::SpecialPurchase)) {
    // The full price stays in price and priceText, so the cell can show it beside the reduced one.
    // At 20 percent off, 99 becomes 79.2 and is rounded up to 80.
    if (sale) {
      e.salePrice = CeilPercentOf(100.0f - GetSalePercent(e), e.price);
      e.salePriceText = std::to_string(e.salePrice);
    } else {
      e.salePrice = 0;
    }
  }
  return buyable;
}

// Sets the marks that the kinds have in common. It must run before the methods for the single
// kinds, because parts hidden here, such as 34 and 35, are shown again by them.
void HubScreen::ShowStoreCellMarks(ItemCell2D& cell, const StoreEntry& e, bool sale, bool premiumPack, int64_t now) {
  if (premiumPack && GetSalePercent(e) > 0.0f) {
    ShowText(cell, 0, SafeFormat::Format(Text(kPremiumSaleText), GetSalePercent(e)));
  } else {
    ShowPart(cell, 0, false);
  }
  // Shares part 0 with the sale text above and comes after it, so a limited number of purchases
  // takes the place of the percentage.
  if (premiumPack && e.purchasesLeft >= 1) {
    ShowText(cell, 0, SafeFormat::FormatArgs(Text(kPurchasesLeftText), {std::to_string(e.purchasesLeft)}));
  }
  ShowPart(cell, 1, false);
  ShowPart(cell, 3, false);
  // The countdown needs at least one full second left. The difference is taken in 64 bits and
  // narrowed only for the formatter.
  if (sale && saleEndTime - now >= 1) {
    ShowText(cell, 5, DurationFormatter::Format(static_cast<int32_t>(saleEndTime - now)));
  } else {
    ShowPart(cell, 5, false);
  }
  ShowPart(cell, 6, false);
  ShowPart(cell, 8, false);
  ShowPart(cell, 21, false);
  if (sale && !premiumPack) {
    ShowText(cell, 10, SafeFormat::Format(Text(kSaleText), GetSalePercent(e)));
  } else {
    ShowPart(cell, 10, false);
  }
  ShowPart(cell, 11, e.badge);
  ShowPart(cell, 34, false);
  ShowPart(cell, 35, false);
}

// Parts 36, 37 and 38 are the offer, the usual and the special layout, and one of them is shown at
// a time. The sub-cell is remembered so that UpdateStoreWaits can renew its cool-down without
// rebuilding the list.
void HubScreen::ShowSpecialPurchaseCell(ItemCell2D& cell, const StoreEntry& e) {
  ShowPart(cell, 36, false);
  ShowPart(cell, 37, false);
  ShowPart(cell, 38, true);
  specialPurchaseCell = cell.GetElementAs<ItemCell2D>(38);
  if (ItemCell2D* sub = specialPurchaseCell.Get()) {
    SetText(*sub, 1, e.GetName());
    SetText(*sub, 2, e.priceText);
    if (PlayerData::boostValue > 0) {
      if (Label2D* price = LabelOf(*sub, 2)) price->SetTextColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    ShowSpecialPurchaseCooldown(*sub);
  }
}

void HubScreen::ShowPremiumPackCell(ItemCell2D& cell, const StoreEntry& e, bool sale) {
  // All three texts go into part 34 and the last one that applies stays, so tagFlag wins over
  // either tagKind.
  if (e.tagKind == kTagKindSecond) ShowText(cell, 34, Text(kTagTextKind2));
  if (e.tagKind == kTagKindFirst) ShowText(cell, 34, Text(kTagTextKind1));
  if (e.tagFlag > 0) ShowText(cell, 34, Text(kTagFlagText));
  ShowPart(cell, 26, true);
  if (Label2D* named = NamedLabel(cell, 26)) {
    named->SetVisible(true);
    named->SetText(std::string(kBonusLinePrefix) + std::to_string(e.column16) + "\n" +
                   FormatOne(kBonusLineText, std::to_string(e.column17)));
  }
  // Takes back the bonus part shown above when column16 is below 1, which hides its label along
  // with it.
  if (e.column16 < 1) ShowPart(cell, 26, false);
  const float s = GetSalePercent(e);
  // A sale on a premium pack raises the amount and leaves the price alone: at 25 percent, 1200
  // becomes 1500. The plain 1200 then stands in red in part 15.
  SetText(cell, 13, DeviceUtil::FormatCount(CeilPercentOf(s + 100.0f, e.amount)));
  ShowPart(cell, 13, true);
  ShowPart(cell, 14, sale);
  if (Label2D* before = LabelOf(cell, 15)) {
    before->SetText(DeviceUtil::FormatCount(e.amount));
    before->SetVisible(sale);
    before->SetTextColor(1.0f, 0.0f, 0.0f, 1.0f);
  }
  ShowText(cell, 19, e.GetName());
  ShowText(cell, 25, e.priceText);
}

void HubScreen::ShowTimedOfferCell(ItemCell2D& cell) {
  ShowPart(cell, 36, true);
  ShowPart(cell, 37, false);
  ShowPart(cell, 38, false);
  // Remembered for UpdateStoreWaits, which rewrites the countdown in part 10 of this sub-cell.
  timedOfferCell = cell.GetElementAs<ItemCell2D>(36);
  if (ItemCell2D* sub = timedOfferCell.Get()) {
    const TimedList& timed = TimedList::Instance();
    static constexpr int32_t kLayouts[3] = {21, 22, 23};
    // Indexed by the number of items less one, then by item; each pair is the icon part and the
    // count part. The second of two items uses 19 and 20. The -1 pairs are padding and are not
    // reached, as k stays below n.
    static constexpr int32_t kItemParts[3][3][2] = {
        {{15, 16}, {-1, -1}, {-1, -1}}, {{17, 18}, {19, 20}, {-1, -1}}, {{0, 1}, {2, 3}, {4, 5}}};
    const size_t n = timed.offerPairs.size();
    // There are layouts for one to three items. With any other number the layouts and their items
    // are left as they are.
    if (n >= 1 && n <= 3) {
      for (size_t l = 0; l < 3; ++l) ShowPart(*sub, kLayouts[l], l + 1 == n);
      for (size_t k = 0; k < n; ++k) {
        const auto& item = timed.offerPairs[k];
        const auto row = GameDataRegistry::Instance().GetRowByKey(std::to_string(item[0]));
        if (row == nullptr) continue;
        if (Label2D* icon = LabelOf(*sub, kItemParts[n - 1][k][0])) {
          IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory14Icon(row->iconName), Icon::Item);
        }
        SetText(*sub, kItemParts[n - 1][k][1], std::to_string(item[1]));
      }
    }
    SetText(*sub, 9, timed.offerLabel.empty() ? Text(kTimedOfferTitleText) : timed.offerLabel);
    SetText(*sub, 11, std::to_string(TimedOfferRegularPrice()));
    ShowPart(*sub, 12, false);
    ShowPart(*sub, 13, false);
    ShowPart(*sub, 14, false);
    // The offer price, part 13 and the percentage were hidden just above and come back only when
    // the two prices differ, as with 80 and 60.
    if (TimedOfferPrice() != TimedOfferRegularPrice()) {
      ShowText(*sub, 12, std::to_string(TimedOfferPrice()));
      ShowPart(*sub, 13, true);
      ShowText(*sub, 14, FormatOne(kTimedOfferPercentText, std::to_string(TimedOfferPercent())));
    }
    SetText(*sub, 10, FormatOne(kTimedOfferCountdownText, DurationFormatter::Format(TimedOfferSecondsLeft())));
    ShowPart(*sub, 8, false);
  }
}

// Here part 13 holds the price and part 19 the amount, whereas a premium pack has its amount in 13
// and its name in 19. In a sale the reduced price takes part 13 and the full one moves to the
// label inside part 35.
void HubScreen::ShowResourcePackCell(ItemCell2D& cell, const StoreEntry& e, bool sale) {
  ShowPart(cell, 26, false);
  ShowPart(cell, 25, false);
  if (!sale) {
    SetText(cell, 13, CountText(e.priceText));
    ShowPart(cell, 14, false);
  } else {
    ShowPart(cell, 12, true);
    SetText(cell, 13, CountText(e.salePriceText));
    ShowPart(cell, 14, false);
    ShowPart(cell, 35, true);
    if (Label2D* before = NamedLabel(cell, 35)) before->SetText(e.priceText);
  }
  SetText(cell, 19, DeviceUtil::FormatCount(e.amount));
}

// Prices the entry first, then draws the common marks, then the parts of its kind, and disables
// the cell last. The order matters because later steps show, hide or disable what earlier ones
// have set.
void HubScreen::FillStoreCell(ItemCell2D& cell, StoreEntry& e, int32_t index) {
  const bool sale = HasSale(e);
  const int64_t now = GameClock::NowSeconds();
  const bool buyable = PriceStoreEntry(e, sale);

  cell.EnableTouch();
  // Starts from the usual layout; the methods for the special purchase and the timed offer switch
  // to their own sub-cell.
  ShowPart(cell, 36, false);
  ShowPart(cell, 37, true);
  ShowPart(cell, 38, false);
  const bool premiumPack = IsKind(e.kind, Kind::PremiumPack);
  ShowStoreCellMarks(cell, e, sale, premiumPack, now);

  if (IsKind(e.kind, Kind::SpecialPurchase)) {
    ShowSpecialPurchaseCell(cell, e);
  } else if (IsKind(e.kind, Kind::VideoReward)) {
    ShowText(cell, 19, e.GetName());
    ShowPart(cell, 12, false);
    ShowPart(cell, 14, false);
    ShowText(cell, 25, Text(kNoPriceText));
    ShowPart(cell, 26, false);
    if (Label2D* named = NamedLabel(cell, 26)) named->SetVisible(false);
  } else if (premiumPack) {
    ShowPremiumPackCell(cell, e, sale);
  } else if (IsKind(e.kind, Kind::TimedOffer)) {
    ShowTimedOfferCell(cell);
  } else {
    ShowResourcePackCell(cell, e, sale);
  }

  if (!IsKind(e.kind, Kind::VideoReward)) {
    if (auto* marker = cell.GetChildComponent<Element2D>(kMarkerChild)) marker->SetVisible(false);
  }
  ShowPart(cell, 16, false);
  if (Element2D* button = Part(cell, 17)) {
    // The button carries the entry's place in storeEntries to the click handler, so the list and
    // the entries must keep the same order.
    button->index = index;
    button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &HubScreen::OnEntryButtonClicked));
  }
  // An entry without a picture of its own shows the item's pictogram.
  if (Label2D* icon = LabelOf(cell, 18)) IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory7Icon(e.column5), Icon::Item);
  for (int32_t hidden : {20, 23, 24, 27, 28}) ShowPart(cell, hidden, false);
  // A pack that does not fit is disabled but keeps its touch, unlike during the tutorial below,
  // where both are taken away.
  if (!buyable) {
    cell.Disable();
    if (Label2D* price = LabelOf(cell, 13)) price->SetStyleFlag(true);
  }
  e.buyable = buyable;
  const int32_t step = TutorialManager::Instance().GetStep();
  // Blocks the store from step 1 up to the step before the last. At step 0 and once the tutorial
  // is done the cells stay as set above.
  if (step >= 1 && step < kTutorialDoneStep) {
    cell.Disable();
    cell.DisableTouch();
  }
}

// ---- the store's frame steps ----

void HubScreen::OnStoreTabOpened() {
  // Gives a load that timed out a fresh try when the tab is opened again. A load that succeeded is
  // kept, and a running wait is not disturbed. The merge flag goes too, as newly loaded entries
  // have not seen the server's states.
  if (!storeLoadTimedOut || storeLoadPending) return;
  storeLoadTimedOut = false;
  storeEntriesLoaded = false;
  storeStatesMerged = false;
  storeEntries.clear();
}

void HubScreen::ShowTimerPanel() {
  if (!timerPanel) return;
  // Made visible first, because RefreshTimerPanel returns at once for a hidden panel.
  timerPanel->SetVisible(true);
  RefreshTimerPanel();
}

void HubScreen::RefreshTimerPanel() {
  if (!timerPanel || !timerPanel->IsVisible()) return;
  const float elapsed = engine::Time::realtimeSinceStartup() - PlayerData::boostStamp;
  // 90 seconds received 30.4 seconds ago leave 59.6, shown as 59. Once the time has passed it
  // stays at 0.
  const float left = std::max(0.0f, static_cast<float>(PlayerData::boostSeconds) - elapsed);
  timerPanel->SetText(DurationFormatter::Format(static_cast<int32_t>(left)));
}

// Meant to run again and again with the frame time. It renews the visible countdowns, ends the
// waits for products and purchases, and rebuilds the tab when the player's boost has changed.
void HubScreen::UpdateStoreWaits() {
  RefreshTimerPanel();
  if (currentTab == kStoreTab && timedOfferInserted) {
    const TimedList& timed = TimedList::Instance();
    if (!timed.offerPairs.empty() && !timed.offerClaimed) {
      if (ItemCell2D* sub = timedOfferCell.Get()) {
        SetText(*sub, 10, FormatOne(kTimedOfferCountdownText, DurationFormatter::Format(TimedOfferSecondsLeft())));
      }
    }
  }
  const engine::Ref<PurchaseListener> listener = PurchaseListener::Instance();
  // Without a listener there is nothing to wait for, so this counts as answered and a pending load
  // ends at once.
  const int32_t state = listener ? listener->state() : PurchaseListener::kStateAnswered;
  if (storeLoadPending) {
    bool ended = false;
    // Still waiting: neither an answer nor a failed start. The time adds up until
    // kProductWaitSeconds is passed, and then the load goes on without products.
    if (state != PurchaseListener::kStateAnswered && state != PurchaseListener::kStateInitFailed) {
      pendingSeconds += GameTime::DeltaTime();
      if (pendingSeconds > kProductWaitSeconds) {
        storeLoadTimedOut = true;
        ended = true;
      }
    } else {
      // An answer without products is treated as a timeout. Otherwise LoadStoreEntries would find
      // none again and start the same wait over and over.
      if (PurchaseListener::GetProducts() == nullptr) storeLoadTimedOut = true;
      ended = true;
    }
    if (ended) {
      PopupManager::Instance().HideWaitIndicator();
      storeLoadPending = false;
      // This pass gets beyond the waiting branch, since by now either the products are there or
      // storeLoadTimedOut is set.
      LoadStoreEntries();
    }
  }
  PurchaseListener::StepPurchaseWait(purchasePending, pendingSeconds, GameTime::DeltaTime(), kPurchaseWaitSeconds);
  if (currentTab == kStoreTab && PlayerData::boostValue != specialPurchaseCountSnapshot) {
    // Stored before the tab is selected again, so that one change causes one rebuild and not one
    // with every step.
    specialPurchaseCountSnapshot = PlayerData::boostValue;
    SelectTab(kStoreTab);
  }
  // The whole panel is set again while it is visible; that is how its buy button becomes enabled
  // when the cool-down ends.
  if (specialPurchasePanel && specialPurchasePanel->IsVisible()) ShowSpecialPurchasePanel();
  if (ItemCell2D* cell = specialPurchaseCell.Get()) ShowSpecialPurchaseCooldown(*cell);
}

// ---- the special purchase and timed-offer panels ----

bool HubScreen::IsCountedItemKind(ItemType kind) {
  // The reward amounts, and one kind only the server uses.
  return IsRewardItemType(kind) || kind == ItemType::ServerOnly18;
}

// Serves both to open the panel and to refresh it, so it must be possible to call it any number of
// times. Each label is optional and is skipped when the layout lacks it.
void HubScreen::ShowSpecialPurchasePanel() {
  if (Element2D* panel = specialPurchasePanel.Get()) {
    panel->SetVisible(true);
    const int32_t r = SpecialPurchaseSecondsLeft();
    Label2D* time = panel->GetChildComponent<Label2D>(kSpecialTimeLabelChild);
    const UiEventHandler buy = UiEventHandler::Bind(this, &HubScreen::OnTimedListBuyClicked);
    if (Button2D* button = specialBuyButton.Get()) {
      // Removed before it may be added again. Without this each refresh would add a listener, and
      // a single tap would run the handler several times.
      button->RemoveListener(UiEventKind::Click, buy);
      // Cut toward zero: the button acts from one full second after the end.
      if (r < 0) {
        button->Enable();
        button->AddListener(UiEventKind::Click, buy);
      } else {
        button->Disable();
      }
    }
    // Empty once the button works. A count of 0 still shows as a time, in step with the button
    // being disabled then.
    if (time != nullptr) time->SetText(r < 0 ? std::string() : DurationFormatter::Format(r));
  }
  // Dividing as float keeps part hours: 5400 seconds give 1.5.
  const auto hours = [](int32_t seconds) { return static_cast<float>(seconds) / 3600.0f; };
  if (specialValueLabelA) {
    specialValueLabelA->SetText(SafeFormat::Format(Text(kSpecialValueTextA), PlayerData::specialPurchaseValueA));
  }
  if (specialHoursLabelA) {
    specialHoursLabelA->SetText(SafeFormat::Format(Text(kSpecialHoursTextA), hours(PlayerData::specialPurchaseSecondsA)));
  }
  if (specialHoursLabelB) {
    specialHoursLabelB->SetText(SafeFormat::Format(Text(kSpecialHoursTextB), hours(PlayerData::specialPurchaseSecondsB)));
  }
  if (specialValueLabelB) {
    specialValueLabelB->SetText(SafeFormat::Format(Text(kSpecialValueTextB), PlayerData::specialPurchaseValueB));
  }
  if (specialPriceLabel) specialPriceLabel->SetText(std::to_string(PlayerData::specialPurchasePrice));
}

void HubScreen::ShowTimedListPanel() {
  if (!timedOfferPanel) return;
  const TimedList& timed = TimedList::Instance();
  timedOfferPanel->SetVisible(true);
  if (timedOfferTitle) timedOfferTitle->SetText(timed.offerLabel.empty() ? Text(kTimedOfferTitleText) : timed.offerLabel);
  const size_t n = timed.offerPairs.size();
  // As in the list cell, only one to three items have a layout; with four the layouts keep the
  // visibility they had.
  if (n >= 1 && n <= 3) {
    for (size_t l = 0; l < timedOfferLayouts.size(); ++l) {
      if (timedOfferLayouts[l]) timedOfferLayouts[l]->SetVisible(l + 1 == n);
    }
    for (size_t k = 0; k < n; ++k) {
      const auto& [itemId, count] = timed.offerPairs[k];
      const auto row = GameDataRegistry::Instance().GetRowByKey(std::to_string(itemId));
      if (row == nullptr) continue;
      // Each layout has its own set of item parts, chosen by the number of items and then by
      // position, so the second of three items is [2][1].
      const TimedOfferItem& parts = timedOfferItems[n - 1][k];
      IconSheet::ShowOr(parts.icon.Get(), ResourceLoader::Instance().LoadCategory14Icon(row->iconName), Icon::Item);
      if (parts.count) parts.count->SetText(std::to_string(count));
      const LocalizedStringTable& texts = LocalizedStringTable::Instance();
      if (parts.name) parts.name->SetText(texts.GetTextByKey(row->nameKey));
      if (parts.text) {
        // The item's description key sits beside its name key.
        const std::string& description = texts.GetTextByKey(row->column4);
        // Counted kinds have the count put into their description; the others show the description
        // unchanged.
        parts.text->SetText(IsCountedItemKind(row->itemType) ? SafeFormat::Format(description, std::to_string(count))
                                                         : description);
      }
    }
  }
  if (timedOfferCountdown) {
    timedOfferCountdown->SetVisible(true);
    timedOfferCountdown->SetText(FormatOne(kTimedOfferCountdownText, DurationFormatter::Format(TimedOfferSecondsLeft())));
  }
  if (timedOfferRegularPriceLabel) timedOfferRegularPriceLabel->SetText(std::to_string(TimedOfferRegularPrice()));
  // Equal prices mean there is no reduction to show, so the offer price, the note and the mark are
  // hidden together. Their texts are set all the same.
  const bool changed = TimedOfferPrice() != TimedOfferRegularPrice();
  if (timedOfferPriceLabel) {
    timedOfferPriceLabel->SetVisible(changed);
    timedOfferPriceLabel->SetText(std::to_string(TimedOfferPrice()));
  }
  if (timedOfferNoteLabel) {
    timedOfferNoteLabel->SetVisible(changed);
    timedOfferNoteLabel->SetText(FormatOne(kTimedOfferPercentText, std::to_string(TimedOfferPercent())));
  }
  if (timedOfferChangeMark) timedOfferChangeMark->SetVisible(changed);
}

}  // namespace game
