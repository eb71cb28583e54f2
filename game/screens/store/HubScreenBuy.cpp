// The catalogue's buy button: a building of tabs 1 to 3 is placed at once, a
// special building of tab 4 after the premium check (its price is taken when
// it is placed), the boosts of tab 5 and the store offers of tab 6 go to
// their purchase dialogs: the buy button leaves the purchase's values in
// `purchase`, which the dialog's confirmation reads.
#include <string>

#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/base/PlayerProfile.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/TimedEffectRow.h"
#include "game/data/rows/TimedPackRow.h"
#include "game/models/RankModel.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/data/rows/CatalogueObjectRow.h"
#include "game/data/rows/PlacedObjectRow.h"
#include "game/data/rows/SceneObjectRow.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// Building types the buy button checks before their placement.
constexpr int32_t kWorkshopType = 60;
// Type 6 is placed only when the base has a type 3 building that is not in its working state.
constexpr int32_t kFarmType = 3;
constexpr int32_t kFarmNeedingType = 6;
// Waits for the battle toggle, with the same notice as type 60.
constexpr int32_t kSwitchedType = 62;
// Needs at least one building of kind Kind62, counted by kind and not by type id.
constexpr int32_t kKind62NeedingType = 63;
constexpr int32_t kSwitchOffText = 4366;
constexpr int32_t kFarmMissingText = 4426;
constexpr int32_t kKind62MissingText = 4427;
// A placement starts at level 1.
constexpr int32_t kNewLevel = 1;

// Texts of the purchase dialogs: the boosts, the half-day boost while the
// first group leads, and the store's packs.
constexpr int32_t kBoostAText = 99;
// Used only while the first group is listed first; after the other group the same boost is worded
// in days with the general text.
constexpr int32_t kHalfDayBoostText = 100;
constexpr int32_t kBoostBText = 4679;
constexpr int32_t kRankTooLowText = 4655;
constexpr int32_t kResource1PackText = 97;
constexpr int32_t kResource2PackText = 98;
constexpr int32_t kResource3PackText = 4199;
constexpr int32_t kCappedPointsPackText = 4344;
constexpr int32_t kCounterPointsText = 4132;
// Compared with == against a row's days. That works because 0.5 has an exact binary form, which a
// value such as 0.1 has not.
constexpr float kHalfDay = 0.5f;
// The half day of the text above, in hours.
constexpr std::string_view kHalfDayWording = "12";

// Columns of the special buildings' price rows, among their integer
// parameters (column 2 is parameter 0).
constexpr size_t kPriceParam = 6;   // column 8
// Read for the 700 series alone; the other two families have no commander check.
constexpr size_t kRecordParam = 8;  // column 10 of the 701-750 rows: the commander to unlock

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Returns nothing, so a void handler can show the notice and leave in one statement, as in return
// Refuse(id).
void Refuse(int32_t textId) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(textId));
}

// Both callers close the window first, so without a selection controller the window is gone and no
// building is held.
void BeginPlacement(int32_t typeId) {
  if (SceneRefs::selection) SceneRefs::selection->PlaceNewBuilding(typeId, kNewLevel, false);
}

}  // namespace

// Only asks: nothing is paid or sent here. The callers must have written their values to purchase
// before this call, because the confirm handler gets no values of its own from it.
void HubScreen::ShowBuyDialog(int32_t price, const std::string& text, const std::string& iconName,
                              const UiEventHandler& confirm) {
  PopupManager::Instance().ShowChoiceDialog(price, Text(kConfirmTitleText), text,
                                            ResourceLoader::Instance().LoadCategory7Icon(iconName), false, confirm, {},
                                            true);
}

// Three amounts have codes of their own, and everything else shares code 1, zero included: 30
// gives 4, while 10 gives 1.
int32_t HubScreen::PackSizeCode(int32_t baseAmount) {
  switch (baseAmount) {
    case 50: return 2;
    case 100: return 3;
    case 30: return 4;
    default: return 1;
  }
}

// Looks up the row's type, collects its price and a possible block by family, then asks for the
// premium and starts the placement. A blocked or unknown row ends silently; the premium check is
// the last step that can stop it.
void HubScreen::BuySpecialObject(int32_t position) {
  BaseView& base = BaseView::Instance();
  const auto found = cellTypeIds.find(position);
  // A position without an entry gives type 0 instead of reading past the map's end.
  const int32_t typeId = found != cellTypeIds.end() ? found->second : 0;
  const SpecialFamily family = FamilyOf(typeId);
  if (family == SpecialFamily::None) return;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  // 0 means the building may be built; another value is the reason it may not. It is asked before
  // the family is handled so that later checks can only add to it.
  int32_t block = base.CheckCanBuild(typeId);
  int32_t price = 0;
  switch (family) {
    case SpecialFamily::Series800: {
      const auto row = registry.GetCatalogueObjectRow(typeId);
      if (!row) return;
      price = row->parameters[kPriceParam];
      break;
    }
    case SpecialFamily::Series700: {
      const auto row = registry.GetPlacedObjectRow(typeId);
      if (!row) return;
      // The commander is checked only if nothing blocks the building yet, so an earlier reason is
      // kept and not overwritten.
      if (block == 0) block = BaseView::CheckCommanderAvailable(row->parameters[kRecordParam]);
      price = row->parameters[kPriceParam];
      break;
    }
    case SpecialFamily::Series750: {
      const auto row = registry.GetSceneObjectRow(typeId);
      if (!row) return;
      price = row->parameters[kPriceParam];
      break;
    }
    case SpecialFamily::None:
      return;
  }
  if (block != 0) return;
  // Price and type are stored before the premium is checked, so they are set even if the check
  // fails: with 20 premium and a price of 50 the window stays open and specialBuildingPrice is
  // still 50.
  specialBuildingPrice = price;
  pendingOfferId = typeId;
  if (!SceneRefs::sceneController || !SceneRefs::sceneController->CheckPremiumAmount(price, this)) return;
  // The window closes only after the checks have passed, so a refused purchase leaves the player
  // in the catalogue.
  Close(false);
  BeginPlacement(typeId);
}

// Serves two groups with different gates. The first has only its lock time; the second has a lock
// time, a main building level and, while it is listed second, a rank. Both store their row in
// purchase and open the dialog.
void HubScreen::BuyEffectOffer(int32_t position) {
  bool secondGroup = false;
  int32_t k = 0;
  // Turns the list position into a group and a row index k within that group's table. With two
  // boosts leading, position 2 is the second group's row 0; with one pass leading, position 1 is
  // the first group's row 0. Positions past both groups stop here.
  if (!FindEffectOffer(position, secondGroup, k)) return;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const bool secondListedFirst = tab5Order == 1;
  const int64_t now = GameClock::NowSeconds();
  if (!secondGroup) {
    // The entry is dereferenced without a further check, so k must be a valid index of this table
    // whenever FindEffectOffer returns true.
    const TimedEffectRow& row = *registry.GetTimedEffectTable()->rows().entry_at(static_cast<size_t>(k)).second;
    // The lock ends at its stored second: a click at exactly that time goes through, an earlier
    // one does nothing and shows no notice.
    if (now < PlayerData::effectOfferLockUntil) return;
    purchase.boostPrice = row.amount;
    purchase.offerId = row.id;
    purchase.boostKey = row.id;
    // For a half-day row at 30 this gives "12" hours while the boosts lead, and 0.5 days once the
    // other group leads.
    const std::string text = !secondListedFirst && row.column4 == kHalfDay
                                 ? SafeFormat::Format2(Text(kHalfDayBoostText), kHalfDayWording, row.amount)
                                 : SafeFormat::Format2(Text(kBoostAText), row.column4, row.amount);
    ShowBuyDialog(row.amount, text, row.iconName, UiEventHandler::Bind(this, &HubScreen::OnBoostAConfirmed));
    return;
  }
  const TimedPackRow& row = *registry.GetTimedPackTable()->rows().entry_at(static_cast<size_t>(k)).second;
  if (now < PlayerData::rankedEffectOfferLockUntil) return;
  const GameConstants* constants = registry.GetGameConstants();
  // Without loaded constants the gate falls back to the value a default GameConstants carries, so
  // a missing table does not open the offer to every level.
  const int32_t minLevel = constants != nullptr ? constants->RankGate : GameConstants().RankGate;
  if (PlayerProfile::Instance().GetValue(kMainBuildingValue) < minLevel) return;
  // The level gate above is silent, but this one tells the player why. It is skipped entirely when
  // the second group leads the list.
  if (!secondListedFirst && RankModel::Instance().Points < kRankedMinRankPoints) return Refuse(kRankTooLowText);
  purchase.boostPrice = row.amount;
  purchase.offerId = row.id;
  purchase.boostKey = row.id;
  ShowBuyDialog(row.amount, SafeFormat::Format2(Text(kBoostBText), row.column4, row.amount), row.iconName,
                UiEventHandler::Bind(this, &HubScreen::OnBoostBConfirmed));
}

// Sends each kind of offer to its own path: packs and counter points fill purchase and ask first,
// while the other kinds hand over to their own panel or handler.
void HubScreen::BuyStoreEntry(int32_t position, const UiEvent& event) {
  // The cast turns a negative position into a huge one, so this one comparison rejects both ends
  // of the range.
  if (static_cast<size_t>(position) >= storeEntries.size()) return;
  const StoreEntry& entry = storeEntries[static_cast<size_t>(position)];
  // There is no default: an entry whose kind is not listed does nothing.
  switch (static_cast<StoreKind>(entry.kind)) {
    case StoreKind::PremiumPack:
      OnStoreProductChosen(entry);
      return;
    case StoreKind::Resource1Pack:
    case StoreKind::Resource2Pack:
    case StoreKind::Resource3Pack:
    case StoreKind::CappedPointsPack: {
      // A pack that holds nothing or costs nothing is not sold.
      if (!entry.buyable || entry.price <= 0) return;
      const StoreKind kind = static_cast<StoreKind>(entry.kind);
      // Built from scratch and assigned as a whole below, so amounts of a pack picked earlier
      // cannot stay in purchase beside the new ones.
      PurchaseScratch pack;
      pack.premiumPrice = entry.price;
      int32_t textId = kResource1PackText;
      switch (kind) {
        case StoreKind::Resource1Pack: pack.amount1 = entry.amount; pack.resourceKind = 1; break;
        case StoreKind::Resource2Pack:
          pack.amount2 = entry.amount;
          pack.resourceKind = 2;
          textId = kResource2PackText;
          break;
        case StoreKind::Resource3Pack:
          pack.amount3 = entry.amount;
          pack.resourceKind = 3;
          textId = kResource3PackText;
          break;
        // Can only be the capped points pack, since the outer cases let just four kinds in.
        default:
          pack.cappedPoints = entry.amount;
          pack.resourceKind = 4;
          textId = kCappedPointsPackText;
          break;
      }
      // Taken from the entry's base value and not from the amount: a value of 50 gives code 2
      // however many units the pack holds.
      pack.packSizeCode = PackSizeCode(entry.value);
      pack.amount = entry.amount;
      pack.bonusFactor = GetSalePercent(entry);
      pack.productId = entry.productId;
      pack.offerId = entry.id;
      // The sale price counts only when it is above zero and the sale holds, so an empty sale
      // price never makes the pack free. It must be settled before the dialog, which shows it
      // twice, as its cost and in its text.
      if (entry.salePrice > 0 && HasSale(entry)) pack.premiumPrice = entry.salePrice;
      purchase = pack;
      ShowBuyDialog(pack.premiumPrice, SafeFormat::Format2(Text(textId), pack.amount, pack.premiumPrice),
                    entry.column5, UiEventHandler::Bind(this, &HubScreen::OnResourcePackConfirmed));
      return;
    }
    case StoreKind::CounterPoints:
      // An offer without a price opens no dialog and leaves purchase as it was.
      if (entry.price <= 0) return;
      purchase.counterPointProductId = entry.productId;
      purchase.counterPointPrice = entry.price;
      purchase.counterPointAmount = entry.amount;
      purchase.offerId = entry.id;
      ShowBuyDialog(entry.price, SafeFormat::Format(Text(kCounterPointsText), entry.price), entry.column5,
                    UiEventHandler::Bind(this, &HubScreen::OnCounterPointsConfirmed));
      return;
    case StoreKind::VideoReward:
      OpenVideoPanel();
      return;
    case StoreKind::SpecialPurchase:
      ShowSpecialPurchasePanel();
      return;
    case StoreKind::TimedOffer:
      OnPremiumOfferClicked(event);
      return;
  }
}

// First the general build check, which ends silently, then the conditions of single types, each
// with its notice. The window closes only when all of them hold, so the notices appear over the
// open catalogue.
void HubScreen::BuyBuilding(int32_t position) {
  BaseView& base = BaseView::Instance();
  if (static_cast<size_t>(position) >= tabEntries.size()) return;
  const int32_t typeId = tabEntries[static_cast<size_t>(position)]->id;
  if (base.CheckCanBuild(typeId) != 0) return;
  const bool switchOn = PlayerData::GetBattleToggle();
  if (typeId == kWorkshopType && !switchOn) return Refuse(kSwitchOffText);
  if (typeId == kFarmNeedingType) {
    const Building* farm = base.FindBuildingOfType(kFarmType);
    // A type 3 building that is still working counts as missing and gives the same text as none at
    // all.
    if (farm == nullptr || farm->GetState() == Building::kStateWorking) return Refuse(kFarmMissingText);
  }
  if (typeId == kSwitchedType && !switchOn) return Refuse(kSwitchOffText);
  if (typeId == kKind62NeedingType && base.CountBuildingsOfKind(BuildingKind::Kind62) < 1) {
    return Refuse(kKind62MissingText);
  }
  Close(false);
  BeginPlacement(typeId);
}

// Sends the click to the path of the current tab. Tabs not named here end in BuyBuilding, which
// reads the building tabs' own entries.
void HubScreen::OnBuyClicked(const UiEvent& event) {
  if (!itemList) return;
  const int32_t position = itemList->GetSelectedIndex();
  // A negative index means that no row is selected.
  if (position < 0) return;
  // Comes before any check, so a row that cannot be bought still shows its detail.
  ShowDetail(position);
  if (currentTab == 4) {
    BuySpecialObject(position);
    return;
  }
  if (currentTab == 5) {
    BuyEffectOffer(position);
    return;
  }
  if (currentTab == kStoreTab) {
    BuyStoreEntry(position, event);
    return;
  }
  BuyBuilding(position);
}

}  // namespace game
