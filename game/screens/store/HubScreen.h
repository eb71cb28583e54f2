#pragma once
// The tabbed catalogue window of the home base: three building tabs, the
// special buildings (tab 4), the effect offers (tab 5) and the store (tab 6),
// with the wallet header, the tabs' count badges, the detail panel of the
// picked entry and the buy button. It is kept for the process: closing it
// forgets its lists, and every open rebuilds the tab it shows. Elements the
// prefab may leave empty are tested before use.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/Purchasing.h"
#include "engine/text/OrderedMap.h"
#include "game/core/AnalyticsBridge.h"
#include "game/data/rows/ItemType.h"
#include "game/data/rows/PackageRow.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class Button2D;
struct CatalogueObjectRow;
class Element2D;
class ItemCell2D;
class Label2D;
class ListView2D;
class PrefabBuilder;
class UiEvent;
class UiEventHandler;
struct BuildingTypeRow;

class HubScreen : public Screen2DHandler {
 public:
  // The premium store's tab.
  static constexpr int32_t kStoreTab = 6;
  // The milestone the store tab records while its marker shows.
  static constexpr std::string_view kStoreMarkerScope = "store_marker";

  // Opens the window on the tab, unless a waiting tutorial step forces
  // another one, and rebuilds it.
  using Screen2DHandler::Open;
  void Open(int32_t tab);
  // The tab shown, 1 to 6.
  int32_t GetTab() const { return currentTab; }
  int32_t currentTab = 1;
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
  // The panel's button: to the store tab, or after the counter points to
  // the ladder (or the notice of the level it needs). Idle while the
  // tutorial stands at its last step.
  void OnInfoPanelAction(const UiEvent&);
  // While the counter points show; the back handling reads it.
  bool IsInfoPanelOpen() const { return infoPanel.counterViewShown; }

  ResourceInfoPanel infoPanel{ResourceInfoPanel::CounterLimit::Configured, [this] { OpenLadderFromInfo(); },
                              [this] { SelectTab(kStoreTab); }};
  engine::Ref<Element2D> companionElement;

  // ---- the window, its tabs, the building tabs and the buy button ----
  static constexpr std::string_view kPrefabPath = "UI/Windows/Hub";
  static constexpr std::string_view kCellPrefabPath = "UI/Windows/HubCell";
  // Child names the window and its cells find their parts by.
  static constexpr std::string_view kTab6MarkerChild = "Tab6Marker";
  static constexpr std::string_view kClanLabelChild = "ClanTitle";
  static constexpr std::string_view kCellMarkerChild = "Marker";
  static constexpr std::string_view kResource3PartChild = "Resource3";
  static constexpr std::string_view kInnerLabelChild = "Amount";
  // Put after a 700-series row's name key to make its name's key.
  static constexpr std::string_view kNameKeySuffix = "_name";
  static constexpr std::string_view kCountSeparator = "/";
  static constexpr std::string_view kDetailClip = "detail";
  // The statistics counter without which the tab-4 badge stays hidden.
  static constexpr std::string_view kTab4BadgeStatKey = "special_built";
  static constexpr int32_t kTabCount = 6;
  // What tab 1 to kTabCount wears (its pictogram and caption key): tabs 1
  // to 3 list the building categories of that number (defences, army,
  // economy), 4 the special buildings and objects, 5 the boosts, 6 the
  // store. A shortcut elsewhere that opens a tab wears the same.
  struct TabLook {
    Icon icon;
    const char* captionKey;
  };
  static TabLook TabLookOf(int32_t tab);
  static constexpr int32_t kCellElementCount = 39;
  static constexpr float kTabLockSeconds = 0.5f;
  static constexpr float kRowSeconds = 0.2f;
  static constexpr float kProductWaitSeconds = 120.0f;
  static constexpr float kPurchaseWaitSeconds = 300.0f;
  static constexpr int32_t kOpenSound = 44;
  // The catalogue mark of a building type row (its display code): kind 1
  // shows the kind tag, kind 10 is never listed nor counted on tab 4.
  enum class CatalogueMark : int32_t { Tagged = 1, LeftOut = 10 };
  // The family of a tab-4 building type, by its id.
  enum class SpecialFamily : int32_t { None = 0, Series750 = 1, Series700 = 2, Series800 = 3 };
  static SpecialFamily FamilyOf(int32_t typeId);
  // The pack size code of a store offer's base amount.
  static int32_t PackSizeCode(int32_t baseAmount);

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildCellPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // What the main scene does to this window, given when it registers
  // and when it shows.
  static void GiveSceneSteps();
  static void GiveTimedCallSteps();

  HubScreen();
  void Show() override;
  // The parameterless open: the last tab kept in the client settings.
  void Open(bool flag) override;
  void OnOpen();
  void Close(bool flag) override;
  using Screen2DHandler::Close;
  void Update() override;
  int32_t GetCurrentTab() const { return currentTab; }

  void SelectTab(int32_t tab);
  void UpdateTabButtons(int32_t tab);
  void LockTabButtons();
  void HighlightTab(int32_t tab);
  void RefreshCounters();
  void RefreshTabBadges();
  // The tab a waiting tutorial step points at, with its pointer shown; 0
  // for none.
  int32_t GetTutorialTab();
  void RefreshTabContent();
  // Tab 5's two lock countdowns (the effect offers' and the ranked ones'):
  // a rebuild puts up each whose lock still runs; a frame counts down those
  // it put up.
  void StepLockCountdowns(bool rebuilt);
  static Element2D* TimerHolder(const engine::Ref<Label2D>& timer);
  void LoadTabEntries();
  void FocusTutorialEntry();
  void MarkTutorialRows(int32_t targetType);
  void ShowDetail(int32_t index);
  // The entry whose description the detail panel shows, -1 for none.
  int32_t detailIndex = -1;
  void AddCatalogueRow();
  void BuildSpecialBuildingList750();
  void BuildSpecialBuildingList700();
  void PrepareSpecialBuildingList800();
  // The 800- and 700-series rows in one fill, from the start of the list.
  void FillSpecialBuildingRows();
  static int32_t CompareByText(const CatalogueObjectRow& a, const CatalogueObjectRow& b);

  void OnTabClicked(const UiEvent& event);
  void OnEntryButtonClicked(const UiEvent& event);
  void OnItemTapped(const UiEvent& event);
  void OnCloseClicked(const UiEvent& event);
  void OnTimedListClicked(const UiEvent& event);
  void OnConfirmationsClicked(const UiEvent& event);
  void OpenStoreTab(const UiEvent& event);
  void OnBuyClicked(const UiEvent& event);

  // The list cell at the position, or null.
  ItemCell2D* CellAt(int32_t index) const;
  // The tab button of the tab (1 to 6), or null.
  Button2D* TabButton(int32_t tab) const;

  // Header.
  engine::Ref<Label2D> resource1Label, resource2Label, resource3Label;
  engine::Ref<Element2D> battleToggleMark;
  engine::Ref<Button2D> headerButton1, headerButton2, headerButton3, headerButton4, headerButton5;
  engine::Ref<Label2D> cappedPointsLabel, counterPointsLabel, premiumLabel;
  engine::Ref<Button2D> tutorialGatedButton, topButtonA, topButtonB, topButtonC;
  engine::Ref<Button2D> buyButton;
  // Tabs, in the prefab's field order.
  engine::Ref<Button2D> tab3Button, tab1Button, tab2Button, tab5Button, tab6Button, tab4Button;
  engine::Ref<Label2D> tabBadgeA, tab3Badge, tab1Badge, tab2Badge, tabBadgeB, tab4Badge;
  engine::Ref<Element2D> tab3Pointer, tab1Pointer, tab2Pointer;
  engine::Ref<Label2D> detailPanel, detailTimer;
  engine::Ref<ListView2D> itemList;
  engine::Ref<Element2D> detailAnimationHolder;
  engine::Ref<Element2D> dailyPanel, specialPurchasePanel, timedOfferPanel;
  engine::Ref<Element2D> featureObjectA, featureObjectB, entryBoardObject;
  engine::Ref<Label2D> tab5TimerA, tab5TimerB;
  engine::Ref<Element2D> tab6Marker;
  engine::Ref<Label2D> timerPanel;
  engine::Ref<Label2D> clanLabel;

  std::vector<std::shared_ptr<const BuildingTypeRow>> tabEntries;
  bool storeLoadPending = false;
  bool purchasePending = false;
  bool storeLoadTimedOut = false;
  float pendingSeconds = 0.0f;
  engine::Ref<ItemCell2D> specialPurchaseCell;
  float savedScrollOffset = 0.0f;
  int32_t tab5FirstCount = 0;
  // Tab 4's progress: cells made, cells in all, the first 800-series cell,
  // rows visited (-1 before the first) and rows left out per table.
  int32_t rowsBuilt = 0;
  int32_t rowsTotal = 0;
  int32_t rowIndexOffset = 0;
  int32_t rowsAdded = -1;
  int32_t skipped700 = 0;
  int32_t skipped750 = 0;
  std::map<int32_t, int32_t> cellTypeIds;
  float rowTimer = 0.0f;
  bool lastRowDetailShown = false;
  std::vector<std::shared_ptr<const CatalogueObjectRow>> catalogueTypes;
  int32_t specialPurchaseCountSnapshot = 0;
  // 1: tab 5 lists its second group first.
  int32_t tab5Order = 0;
  // What the buy button last took: the placement it started.
  int32_t specialBuildingPrice = 0;
  int32_t pendingOfferId = 0;
  // Every rebuild of the tab's content.
  int32_t contentBuilds = 0;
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
  // The entries with one per id: the first of each, in list order.
  static std::vector<StoreEntry> DistinctById(const std::vector<StoreEntry>& entries);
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
  // purchase's watcher, panel and cool-down cell. Called from Update.
  void UpdateStoreWaits();
  // The store timer's panel under the store tab, counting down the player
  // data's store timer until the window closes.
  void ShowTimerPanel();
  void RefreshTimerPanel();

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
  // The special purchase (the timed list), bought for premium from its panel.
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
  // Item kinds whose description takes the count.
  static bool IsCountedItemKind(ItemType kind);
  static constexpr std::string_view kSpecialTimeLabelChild = "Time";
  // How far in front the store's panels stand, past the list's cells.
  static constexpr float kPanelInFrontZ = -25.0f;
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
  engine::Ref<Label2D> specialValueLabelA;
  engine::Ref<Label2D> specialHoursLabelA;
  engine::Ref<Label2D> specialHoursLabelB;
  engine::Ref<Label2D> specialValueLabelB;
  engine::Ref<Label2D> specialPriceLabel;
  engine::Ref<Button2D> specialBuyButton;
  engine::Ref<Button2D> specialPanelButtonB;  // closes the panel
  engine::Ref<Label2D> timedOfferTitle;
  // The layouts for one, two and three items, and their items' parts.
  std::array<engine::Ref<Element2D>, 3> timedOfferLayouts;
  std::array<std::array<TimedOfferItem, 3>, 3> timedOfferItems;
  engine::Ref<Label2D> timedOfferCountdown;
  engine::Ref<Label2D> timedOfferRegularPriceLabel;
  engine::Ref<Label2D> timedOfferPriceLabel;
  engine::Ref<Label2D> timedOfferNoteLabel;
  engine::Ref<Element2D> timedOfferChangeMark;
  // The timed-offer panel's buy and close buttons.
  engine::Ref<Button2D> timedOfferButtonA, timedOfferButtonB;

  // ---- the effect offers (tab 5): two groups in one list ----
  // Each appends its group's cells after the list's cells; tab5FirstCount
  // is the index of the first cell of the group built second.
  void BuildEffectOfferListA();
  void BuildEffectOfferListB();
  // Boosts bought from tab 5: pays, extends the boost and starts its lock.
  void OnBoostAConfirmed(const UiEvent&);
  void OnBoostBConfirmed(const UiEvent&);
  static constexpr int32_t kDurationText = 1345;
  static constexpr std::string_view kDurationSeparator = " ";
  // The first group's row that counts its lock in hours.
  static constexpr int32_t kHoursOfferId = 8;
  static constexpr int32_t kRankedMinRankPoints = 5;
  static constexpr int32_t kBoostSound = 94;
  static constexpr std::string_view kBoostEvent = "store_boost";
  static constexpr int32_t kMainBuildingValue = 1;
  // The detail panel's countdown of a group's lock.
  static constexpr int32_t kLockCountdownText = 4057;

  // The store's panels of the window's prefab, built from BuildPrefab, and
  // their buttons' listeners, wired from Show.
  static void BuildStoreElements(PrefabBuilder& builder, HubScreen* window);
  void WireStoreListeners();

  static constexpr int32_t kVideoTitleText = 4742;
  static constexpr int32_t kVideoUsesText = 4744;
  static constexpr int32_t kVideoRewardTitleText = 4748;
  static constexpr int32_t kVideoClaimSound = 88;
  // The marketing scope whose reward the daily-usage model takes for the
  // store's video: its reward opens the panel's reward part.
  static constexpr std::string_view kVideoScope = AnalyticsBridge::kMarketingScopes[0];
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

  std::vector<StoreEntry> storeEntries;
  // The store list is made once per window; an empty made list shows nothing.
  bool storeEntriesLoaded = false;
  std::vector<engine::Product> storeProducts;
  // The product list did not come in time: this store lists no platform
  // products until the next opening of tab 6 asks again.
  int32_t purchaseCounter = 0;
  engine::OrderedMap<int32_t, float> salePercents;
  int32_t saleValue = 0;
  int32_t saleEndTime = 0;
  bool storeStatesMerged = false;
  bool timedOfferInserted = false;
  engine::Ref<ItemCell2D> timedOfferCell;
  int32_t storeListBuilds = 0;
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

 private:
  // The gift's video reward shows on the open hub.
  void OnDestroy() override;
  int64_t dailyUsageListener_ = 0;
  void ShowWalletInfo(int32_t resource);
  // The counter points' action: the ladder in place of this window, or the
  // notice of the main building's level it needs.
  void OpenLadderFromInfo();
  void HideCompanionUnderEntryBoard();
  template <class T>
  static void HideRef(const engine::Ref<T>& element) {
    if (element) element->SetVisible(false);
  }
  // The steps Open and OnOpen share around choosing the tab.
  void PrepareOpen();
  void ChooseTab(int32_t tab);
  void RefreshCatalogueBadge();
  void FindNamedParts();
  void ApplyOpenGates();
  void BuildCatalogueCell(ItemCell2D& cell, const BuildingTypeRow& type, int32_t index);
  // One tab-4 cell of a special building: the shared part of every series.
  struct SpecialRow {
    int32_t typeId = 0;
    std::string nameText;
    int32_t requiredLevel = 0;
    int32_t price = 0;
    bool recordMissing = false;  // a 700-series row whose roster record is not available
    bool hidePriceWhenLocked = true;
  };
  void FillSpecialCell(ItemCell2D& cell, const SpecialRow& row, int32_t index);
  static SpecialRow RowOf750(int32_t typeId);
  static SpecialRow RowOf700(int32_t typeId);
  static SpecialRow RowOf800(const CatalogueObjectRow& row);
  void AppendSpecialRows(const std::vector<int32_t>& typeIds, int32_t& skipped, SpecialRow (*rowOf)(int32_t));
  void WireEntryButton(ItemCell2D& cell, int32_t index);
  uint32_t tabLockRun_ = 0;
  // Pays the premium price; false (the wallet check's box shown) when the
  // wallet lacks it.
  bool PayPremium(int32_t price);
  // Rebuilds the tab and puts the list back where the player was.
  void RebuildAfterPurchase();
  void RestoreScroll();
  // The choice dialog of a purchase for premium (title 1304) with the
  // store icon, confirmed by the handler.
  void ShowBuyDialog(int32_t price, const std::string& text, const std::string& iconName,
                     const UiEventHandler& confirm);
  // The tab-5 entry at a list position: whether it is of the second group
  // and its index in that group's table; false past both groups.
  bool FindEffectOffer(int32_t position, bool& secondGroup, int32_t& index) const;
  // The one of the timed list and the special purchase (text 2183).
  void ShowTimedPurchaseDialog(int32_t price, void (HubScreen::*confirm)(const UiEvent&));
  void FillStoreCell(ItemCell2D& cell, StoreEntry& entry, int32_t index);
  // The buy button by tab: a special object, a timed effect offer, a store
  // entry, a building to place.
  void BuySpecialObject(int32_t position);
  void BuyEffectOffer(int32_t position);
  void BuyStoreEntry(int32_t position, const UiEvent& event);
  void BuyBuilding(int32_t position);
  // FillStoreCell's steps: the entry's amount and prices (false when it
  // cannot be bought), the sale and badge marks, and the parts of each kind.
  bool PriceStoreEntry(StoreEntry& e, bool sale);
  void ShowStoreCellMarks(ItemCell2D& cell, const StoreEntry& e, bool sale, bool premiumPack, int64_t now);
  void ShowSpecialPurchaseCell(ItemCell2D& cell, const StoreEntry& e);
  void ShowPremiumPackCell(ItemCell2D& cell, const StoreEntry& e, bool sale);
  void ShowTimedOfferCell(ItemCell2D& cell);
  void ShowResourcePackCell(ItemCell2D& cell, const StoreEntry& e, bool sale);
};

}  // namespace game
