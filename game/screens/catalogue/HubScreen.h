#pragma once
// The tabbed catalogue window: three building tabs, special buildings,
// effect offers (tab 5) and the premium store (tab 6). Every element the
// prefab may leave empty is tested before use.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/platform/Purchasing.h"
#include "engine/text/OrderedMap.h"
#include "game/data/rows/PackageRow.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class Button2D;
class Element2D;
class ItemCell2D;
class Label2D;
class ListView2D;
class PrefabBuilder;
class UiEvent;

class HubScreen : public Screen2DHandler {
 public:
  // The premium store's tab.
  static constexpr int32_t kStoreTab = 6;

  // Opens the window on the tab (1 to 6; another number keeps the tab
  // shown) and rebuilds that tab's content.
  using Screen2DHandler::Open;
  void Open(int32_t tab);
  // The tab shown, 1 to 6.
  int32_t GetTab() const { return currentTab; }
  // Rebuilds the current tab's content.
  void RefreshContent() { ++contentBuilds; }

  int32_t currentTab = 1;
  int32_t contentBuilds = 0;
  // Set by the timed store before it opens this window.
  bool storeFlag = false;

  // ---- the wallet value info panel (no action of its own) ----
  // Against the game constants' counter maximum. While the entry board is
  // open every view hides the companion element.
  void ShowResource1Info(const UiEvent&) { ShowWalletInfo(1); }
  void ShowResource2Info(const UiEvent&) { ShowWalletInfo(2); }
  void ShowResource3Info(const UiEvent&) { ShowWalletInfo(3); }
  void ShowCappedPointsInfo(const UiEvent&);
  void ShowCounterPointsInfo(const UiEvent&);
  void CloseInfoPanel(const UiEvent&) { infoPanel.CloseResourceInfo(); }
  // While the counter points show; the back handling reads it.
  bool IsInfoPanelOpen() const { return infoPanel.counterViewShown; }

  ResourceInfoPanel infoPanel{ResourceInfoPanel::CounterLimit::Configured, nullptr, nullptr};
  engine::Ref<Element2D> companionElement;

  // ---- the store tab, its purchases and premium confirmations ----
  // The store list's entry kind of the timed offer.
  static constexpr int32_t kTimedOfferKind = 7777;
  // Entry kinds of the store (a package row's kind).
  enum class StoreKind : int32_t {
    PremiumPack = 1,
    Resource1Pack = 2,
    Resource2Pack = 3,
    CounterPoints = 6,
    Resource3Pack = 7,
    CappedPointsPack = 8,
    VideoReward = 10,
    SpecialPurchase = 11,
    TimedOffer = kTimedOfferKind,
  };
  // A resource pack of this size fills the storage up.
  static constexpr int32_t kFillUpPercent = 100;
  static constexpr float kProductWaitSeconds = 120.0f;
  static constexpr float kPurchaseWaitSeconds = 300.0f;
  static constexpr int32_t kTutorialDoneStep = 140;
  // Texts of the store tab and its waits.
  static constexpr int32_t kPurchaseTimedOutText = 4021;
  static constexpr int32_t kPurchaseFailedTitle = 1304;
  static constexpr int32_t kPurchaseFailedText = 3908;
  static constexpr int32_t kPremiumSaleText = 3919;
  static constexpr int32_t kPurchasesLeftText = 4940;
  static constexpr int32_t kSaleText = 4492;
  static constexpr int32_t kNoPriceText = 4741;
  // The server's tag kinds of a premium pack and their texts.
  static constexpr int32_t kTagKindFirst = 1;
  static constexpr int32_t kTagKindSecond = 2;
  static constexpr int32_t kTagTextKind2 = 2410;
  static constexpr int32_t kTagTextKind1 = 2411;
  static constexpr int32_t kTagFlagText = 2412;
  static constexpr int32_t kBonusLineText = 2430;
  static constexpr int32_t kTimedOfferTitleText = 3397;
  static constexpr int32_t kTimedOfferPercentText = 2132;
  static constexpr int32_t kTimedOfferCountdownText = 3403;
  // The fixed texts of the timed offer's entry and the premium pack's bonus line.
  static constexpr std::string_view kTimedOfferTextKey = "store_timed_offer";
  static constexpr std::string_view kTimedOfferIcon = "store_timed_offer";
  static constexpr std::string_view kBonusLinePrefix = "+";
  static constexpr std::string_view kNamedLabelChild = "Label";
  static constexpr std::string_view kMarkerChild = "Marker";

  // One store entry: a copy of its package row with what the store tab
  // works out for it and what the server's package state says.
  struct StoreEntry : PackageRow {
    StoreEntry() = default;
    explicit StoreEntry(const PackageRow& row);
    int32_t amount = 0;  // starts as the row's value; resource packs recompute it
    int32_t price = 0;   // premium; starts as the row's column 12
    int32_t salePrice = 0;
    std::string salePriceText;
    bool enabled = false;  // starts as column 13
    bool badge = false;    // starts as column 10
    int32_t tagKind = 0;
    int32_t purchasesLeft = 0;
    int32_t tagFlag = 0;
    bool buyable = false;
  };

  // Decides which package rows the store lists; without the platform's
  // products it asks for them first and the product wait builds the tab.
  void LoadStoreEntries();
  // The store timers' sale state; the percents are in the reply's order:
  // kinds 2, 3, 7, packs of 550, 1200, 2600, 7000, 15000, and kind 8.
  void SetSaleState(int32_t value, int32_t endTime, const std::array<float, 9>& percents);
  // The sale key is the entry's kind, or its amount for a premium pack.
  bool HasSale(const StoreEntry& entry) const;
  float GetSalePercent(const StoreEntry& entry) const;
  // Applies the server's package states to the store list and keeps the
  // enabled entries.
  void MergeStoreStates();
  // Fills the list with one cell per store entry (tab 6 only).
  void BuildStoreList();
  // The detail panel's description of a package row (its text key, or for
  // a clan member's premium pack its second one); null for none.
  const std::string* GetStoreEntryDescription(const PackageRow& row) const;
  // A product list that did not come in time is asked for again: the store
  // made without it is made anew.
  void OnStoreTabOpened();
  // The store's steps of the window's frame: the timed offer's countdown,
  // the waits for the platform store with their time-outs, and the special
  // purchase's watcher, panel and cool-down cell. Called from
  // pending(HubScreen::Update).
  void UpdateStoreWaits();

  // A premium pack chosen for buying: through the unlinked-account popup
  // when the account has no platform link.
  void OnStoreProductChosen(const PackageRow& offer);
  void BuyStoreProduct(const PackageRow& offer);
  // The video reward panel.
  void OpenVideoPanel();
  void OnWatchVideoClicked(const UiEvent&);
  // The video reward was watched: the panel shows its reward part with the
  // reward amount, and music and sound come back.
  void OnVideoRewardReady();
  void OnClaimVideoRewardClicked(const UiEvent&);
  void OnCloseVideoPanelClicked(const UiEvent&);
  // The timed list, bought for premium.
  void OnTimedListBuyClicked(const UiEvent&);
  void OnTimedListBuyConfirmed(const UiEvent&);
  void BuyTimedList();
  void OnCloseTimedListPanelClicked(const UiEvent&);
  // The special timed offer (the store's first entry while it runs).
  void OnPremiumOfferClicked(const UiEvent&);
  void OnPremiumOfferConfirmed(const UiEvent&);
  void OnClosePremiumOfferClicked(const UiEvent&);
  // After its purchase: the panel hides, the offer leaves the store list and
  // the list is built again.
  void OnPremiumOfferBought();
  // The confirmations of the premium purchases the buy button prepared.
  void OnResourcePackConfirmed(const UiEvent&);
  void OnCounterPointsConfirmed(const UiEvent&);

  // ---- the special purchase and timed-offer panels ----
  // The special purchase with its cool-down; its buy button acts once it
  // has run out.
  void ShowSpecialPurchasePanel();
  // The timed offer's items (one to three), countdown and prices.
  void ShowTimedListPanel();
  void OnSpecialPurchaseClicked(const UiEvent&);
  void OnSpecialPurchaseConfirmed(const UiEvent&);
  // Item kinds whose description takes the count.
  static bool IsCountedItemKind(int32_t kind);
  static constexpr std::string_view kSpecialTimeLabelChild = "Time";
  static constexpr int32_t kSpecialValueTextA = 2177;
  static constexpr int32_t kSpecialHoursTextA = 2178;
  static constexpr int32_t kSpecialHoursTextB = 2179;
  static constexpr int32_t kSpecialValueTextB = 2182;
  struct TimedOfferItem {
    engine::Ref<Label2D> icon;
    engine::Ref<Label2D> count;
    engine::Ref<Label2D> name;
    engine::Ref<Label2D> text;
  };
  engine::Ref<Element2D> specialPurchasePanel;
  engine::Ref<Label2D> specialValueLabelA;
  engine::Ref<Label2D> specialHoursLabelA;
  engine::Ref<Label2D> specialHoursLabelB;
  engine::Ref<Label2D> specialValueLabelB;
  engine::Ref<Label2D> specialPriceLabel;
  engine::Ref<Button2D> specialBuyButton;
  engine::Ref<Element2D> timedOfferPanel;
  engine::Ref<Label2D> timedOfferTitle;
  // The layouts for one, two and three items, and their items' parts.
  std::array<engine::Ref<Element2D>, 3> timedOfferLayouts;
  std::array<std::array<TimedOfferItem, 3>, 3> timedOfferItems;
  engine::Ref<Label2D> timedOfferCountdown;
  engine::Ref<Label2D> timedOfferRegularPriceLabel;
  engine::Ref<Label2D> timedOfferPriceLabel;
  engine::Ref<Label2D> timedOfferNoteLabel;
  engine::Ref<Element2D> timedOfferChangeMark;

  // ---- the effect offers (tab 5): two groups in one list ----
  // Each appends its group's cells after the list's cells; tab5FirstCount
  // is the index of the first cell of the group built second.
  void BuildEffectOfferListA();
  void BuildEffectOfferListB();
  // Boosts bought from tab 5: pays, extends the boost and starts its lock.
  void OnBoostAConfirmed(const UiEvent&);
  void OnBoostBConfirmed(const UiEvent&);
  int32_t tab5FirstCount = 0;
  static constexpr int32_t kDurationText = 1345;
  static constexpr std::string_view kDurationSeparator = " ";
  // The first group's row that counts its lock in hours.
  static constexpr int32_t kHoursOfferId = 8;
  static constexpr int32_t kRankedMinRankPoints = 5;
  static constexpr int32_t kBoostSound = 94;
  static constexpr std::string_view kBoostEvent = "store_boost";
  static constexpr int32_t kMainBuildingValue = 1;

  // The store's panels of the window's prefab, built from
  // pending(HubScreen::BuildPrefab), and their buttons' listeners, wired
  // from pending(HubScreen::Show).
  static void BuildStoreElements(PrefabBuilder& builder, HubScreen* window);
  void WireStoreListeners();

  static constexpr int32_t kVideoTitleText = 4742;
  static constexpr int32_t kVideoUsesText = 4744;
  static constexpr int32_t kVideoRewardTitleText = 4748;
  static constexpr int32_t kVideoClaimSound = 88;
  static constexpr std::string_view kVideoScope = "store_video";
  // The linked platform id of an account that was never linked.
  static constexpr std::string_view kUnlinkedPlatformId = "none";
  static constexpr int32_t kConfirmTitleText = 1304;
  static constexpr int32_t kTimedListText = 2183;
  static constexpr std::string_view kTimedListIcon = "store_timed_list";
  static constexpr int32_t kPremiumOfferText = 3398;
  static constexpr int32_t kPremiumOfferSource = 1;
  static constexpr std::string_view kAnalyticsCategory = "store";
  static constexpr std::string_view kAnalyticsLabelPrefix = "offer_";
  static constexpr std::string_view kPackEvent = "store_pack";
  static constexpr std::string_view kPackPriceEvent = "store_pack_price";
  static constexpr std::string_view kTimedListEvent = "store_timed_list";
  static constexpr int32_t kCounterPointsSound = 37;
  // The pack sounds by what it gave: resources 1, 2, 3, capped points.
  static constexpr std::array<int32_t, 4> kPackSounds = {86, 87, 117, 91};

  engine::Ref<ListView2D> itemList;
  engine::Ref<Element2D> detailPanel;
  std::vector<StoreEntry> storeEntries;
  // The store list is made once per window; an empty made list shows nothing.
  bool storeEntriesLoaded = false;
  std::vector<engine::Product> storeProducts;
  bool storeLoadPending = false;
  // The product list did not come in time: this store lists no platform
  // products until the next opening of tab 6 asks again.
  bool storeLoadTimedOut = false;
  bool purchasePending = false;
  int32_t purchaseCounter = 0;
  float pendingSeconds = 0.0f;
  engine::OrderedMap<int32_t, float> salePercents;
  int32_t saleValue = 0;
  int32_t saleEndTime = 0;
  bool storeStatesMerged = false;
  bool timedOfferInserted = false;
  engine::Ref<ItemCell2D> specialPurchaseCell;
  engine::Ref<ItemCell2D> timedOfferCell;
  int32_t storeListBuilds = 0;
  int32_t specialPurchaseCountSnapshot = 0;
  // The video reward panel, its offer and reward parts, their labels and
  // the watch button.
  engine::Ref<Element2D> videoPanel;
  engine::Ref<Element2D> videoOfferPart;
  engine::Ref<Element2D> videoRewardPart;
  engine::Ref<Label2D> videoTitle;
  engine::Ref<Label2D> videoUsesLabel;
  engine::Ref<Label2D> videoAmountLabel;
  engine::Ref<Label2D> videoRewardTitle;
  engine::Ref<Label2D> videoRewardAmount;
  engine::Ref<Button2D> videoWatchButton;
  engine::Ref<Button2D> videoClaimButton;
  engine::Ref<Button2D> videoCloseButton;
  engine::Ref<Element2D> timedListPanel;
  engine::Ref<Button2D> timedListBuyButton;
  engine::Ref<Button2D> timedListCloseButton;
  engine::Ref<Element2D> specialOfferPanel;
  engine::Ref<Button2D> specialOfferBuyButton;
  engine::Ref<Button2D> specialOfferCloseButton;
  int32_t timedListPrice = 0;
  // What the buy button leaves for the confirmation it opens.
  struct PurchaseScratch {
    int32_t premiumPrice = 0;
    int32_t amount1 = 0;
    int32_t amount2 = 0;
    int32_t amount3 = 0;
    int32_t cappedPoints = 0;
    int32_t packSizeCode = 0;
    int32_t resourceKind = 0;
    int32_t amount = 0;
    float bonusFactor = 0.0f;
    std::string productId{};
    int32_t offerId = 0;
    int32_t counterPointPrice = 0;
    int32_t counterPointAmount = 0;
    std::string counterPointProductId{};
    int32_t boostKey = 0;
    int32_t boostPrice = 0;
  };
  PurchaseScratch purchase;
  // The list's scroll offset before the last rebuild; 0 for none.
  float savedScrollOffset = 0.0f;

 private:
  void ShowWalletInfo(int32_t resource);
  void HideCompanionUnderEntryBoard();
  // Pays the premium price; false (the wallet check's box shown) when the
  // wallet lacks it.
  bool PayPremium(int32_t price);
  // Rebuilds the tab and puts the list back where the player was.
  void RebuildAfterPurchase();
  void RestoreScroll();
  // The choice dialog of the timed list and the special purchase (title
  // 1304, text 2183) at the price, confirmed by the handler.
  void ShowTimedPurchaseDialog(int32_t price, void (HubScreen::*confirm)(const UiEvent&));
  void FillStoreCell(ItemCell2D& cell, StoreEntry& entry, int32_t index);
};

}  // namespace game
