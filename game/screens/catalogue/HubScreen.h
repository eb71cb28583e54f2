#pragma once
// The tabbed catalogue window of the home base: three building tabs, the
// special buildings (tab 4), the effect offers (tab 5) and the store (tab 6),
// with the wallet header, the tabs' count badges, the detail panel of the
// picked entry and the buy button. It is kept for the process: closing it
// forgets its lists, and every open rebuilds the tab it shows. Elements the
// prefab may leave empty are tested before use.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class Button2D;
struct CatalogueObjectRow;
class Element2D;
class ItemCell2D;
class Label2D;
class ListView2D;
class UiEvent;
struct BuildingTypeRow;

class HubScreen : public Screen2DHandler {
 public:
  // The store list's entry kind of the timed offer.
  static constexpr int32_t kTimedOfferKind = 7777;
  // The premium store's tab.
  static constexpr int32_t kStoreTab = 6;

  struct StoreEntry {
    int32_t kind = 0;
    int32_t id = 0;
  };

  // Opens the window on the tab, unless a waiting tutorial step forces
  // another one, and rebuilds it.
  using Screen2DHandler::Open;
  void Open(int32_t tab);
  // The tab shown, 1 to 6.
  int32_t GetTab() const { return currentTab; }
  // Rebuilds the store tab from its list.
  void BuildStoreTab() { ++storeTabBuilds; }
  // Hides the offer element, drops the store list's leading entry when it
  // is the timed offer, and rebuilds the store tab.
  void RemoveTimedOffer();

  // The video reward was watched: the video panel shows its reward part
  // with the reward amount, and music and sound come back.
  void OnVideoRewardReady();
  static constexpr int32_t kVideoRewardTitleText = 4748;

  int32_t currentTab = 1;
  std::vector<StoreEntry> storeEntries;
  engine::Ref<Element2D> timedOfferElement;
  // The video reward panel, its offer and reward parts and the reward
  // part's title and amount.
  engine::Ref<Element2D> videoPanel;
  engine::Ref<Element2D> videoOfferPart;
  engine::Ref<Element2D> videoRewardPart;
  engine::Ref<Label2D> videoRewardTitle;
  engine::Ref<Label2D> videoRewardAmount;
  int32_t storeTabBuilds = 0;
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
  void LoadTabEntries();
  void FocusTutorialEntry();
  void MarkTutorialRows(int32_t targetType);
  void ShowDetail(int32_t index);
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
  int32_t pendingPackSizeCode = 0;
  // Every rebuild of the tab's content.
  int32_t contentBuilds = 0;

 private:
  void ShowWalletInfo(int32_t resource);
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
  void StepProductWait(float dt);
  void StepPurchaseWait(float dt);
  uint32_t tabLockRun_ = 0;
};

}  // namespace game
