#pragma once
// The store's front window: its main page shows the timed offer of
// TimedList (one to three rewards, a regular and a charged price, the time
// left) or, when there is none or it was bought, the seven-day pass of
// PlayerData. A detail panel for either carries its buy button. Around the
// page: the resource bar with its information panel, the countdown of the
// rotating shop's refresh, the store-timer badge, and shortcuts that close
// the window and open the catalogue on a tab or the rotating shop.
//
// Every element the prefab may leave empty is tested before use.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class Button2D;
struct DataItemRow;
class Element2D;
class UiEvent;

class TimedListWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/TimedList";

  // Text ids.
  static constexpr int32_t kEntryCountdownText = 2555;
  static constexpr int32_t kOfferTitleText = 3397;
  static constexpr int32_t kOfferCountdownText = 3403;
  static constexpr int32_t kDiscountText = 2132;
  static constexpr int32_t kPassTitleText = 2162;
  static constexpr int32_t kPassCaptionText = 3323;
  static constexpr int32_t kPassDayText = 2164;
  static constexpr int32_t kPassValueAText = 2177;
  static constexpr int32_t kPassHoursAText = 2178;
  static constexpr int32_t kPassHoursBText = 2179;
  static constexpr int32_t kPassValueBText = 2182;
  static constexpr int32_t kPassConfirmText = 2183;
  static constexpr int32_t kPurchaseTitle = 1304;
  static constexpr int32_t kOfferConfirmText = 3398;
  // Our names: the pass picture of icon folder 7, the children under the
  // pass picture and the pass panel, and the countdown's text at zero.
  static constexpr std::string_view kPassIconName = "timed_pass";
  static constexpr std::string_view kPassCaptionChild = "Caption";
  static constexpr std::string_view kPassDayChild = "Day";
  static constexpr std::string_view kEntryRefreshingText = "...";
  // Below this many seconds the rotating shop's countdown shows 5 more, so
  // it never reads zero before the refreshed list can have arrived.
  static constexpr int32_t kEntryMarginBelow = 600;
  static constexpr int32_t kEntryMargin = 5;
  static constexpr int32_t kPassDays = 7;
  static constexpr int32_t kSecondsPerDay = 86400;
  // The information panel's action waits while the tutorial stands here.
  static constexpr int32_t kInfoTutorialStep = 140;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  // Every opening: the panels hidden, the page drawn from the models, then
  // the offer (250010, flag 0) and the store timers (250008) asked again.
  void Open(bool flag) override;
  void Update() override;
  // The quiet close, then the entry board's view restored or its button
  // rewired when the board is open.
  using Screen2DHandler::Close;
  void Close() override;

  // The main page: the offer while one exists and is not sold out, else the pass.
  void FillMainPage();
  // The rotating shop's refresh countdown; at zero its state is asked again
  // (431001, once while pending).
  void UpdateEntryCountdown();
  void SetStoreBadgeVisible(bool visible);
  // Resources 1 to 3, capped points, counter points (lowered to their
  // maximum first) and premium on the bar.
  void FillResourceLabels();

  // The offer's time left in seconds (single precision, may be negative).
  static float OfferSecondsLeft();
  static bool OfferExists();
  static bool OfferOnSale();
  // The pass day, 1 to 7, from the pass time left when its values arrived.
  static int32_t PassDay(int32_t remainingAtStamp);
  // Rewards whose description takes their amount as its argument.
  static bool IsAmountInDescription(const DataItemRow& row);

  // ---- click handlers ----
  void OnBack(const UiEvent&);
  void OnOpenDetail(const UiEvent&);
  void OnOfferPanelClose(const UiEvent&);
  void OnPassPanelClose(const UiEvent&);
  void OnBuyOffer(const UiEvent&);
  void ConfirmBuyOffer(const UiEvent&);
  void OnBuyPass(const UiEvent&);
  void ConfirmBuyPass(const UiEvent&);
  void OnOpenRotatingShop(const UiEvent&);
  void OnCatalogueTab1(const UiEvent&) { OpenCatalogueTab(1); }
  void OnCatalogueTab2(const UiEvent&) { OpenCatalogueTab(2); }
  void OnCatalogueTab3(const UiEvent&) { OpenCatalogueTab(3); }
  void OnCatalogueTab4(const UiEvent&) { OpenCatalogueTab(4); }
  void OnCatalogueTab5(const UiEvent&) { OpenCatalogueTab(5); }
  void OnCatalogueTab6(const UiEvent&) { OpenCatalogueTab(6); }
  void OnResource1Info(const UiEvent&) { infoPanel.ShowResourceInfo(1); }
  void OnResource2Info(const UiEvent&) { infoPanel.ShowResourceInfo(2); }
  void OnResource3Info(const UiEvent&) { infoPanel.ShowResourceInfo(3); }
  void OnCappedPointsInfo(const UiEvent&) { infoPanel.ShowCappedPointsInfo(); }
  void OnCounterPointsInfo(const UiEvent&) { infoPanel.ShowCounterPointsInfo(); }
  void CloseInfoPanel(const UiEvent&) { infoPanel.CloseResourceInfo(); }
  void OnInfoPanelAction(const UiEvent&);
  bool infoIsCounterPoints() const { return infoPanel.counterViewShown; }

  // One reward's icon and amount on the main page.
  struct RewardSlot {
    engine::Ref<Label2D> icon;
    engine::Ref<Label2D> amount;
  };
  // One reward in the offer panel.
  struct OfferItemSlot {
    engine::Ref<Label2D> icon;
    engine::Ref<Label2D> amount;
    engine::Ref<Label2D> name;
    engine::Ref<Label2D> description;
  };

  // ---- the resource bar ----
  engine::Ref<Label2D> resource1Label, resource2Label, resource3Label;
  engine::Ref<Label2D> cappedPointsLabel, counterPointsLabel, premiumLabel;
  engine::Ref<Label2D> entryCountdownLabel;

  // ---- the main page ----
  engine::Ref<Label2D> titleLabel;
  // The layouts for one, two and three rewards, and their slots.
  std::array<engine::Ref<Element2D>, 3> rewardGroups;
  RewardSlot reward1of1;
  std::array<RewardSlot, 2> rewardsOf2;
  std::array<RewardSlot, 3> rewardsOf3;
  engine::Ref<Label2D> passIcon;
  engine::Ref<Label2D> countdownLabel;
  engine::Ref<Label2D> regularPriceLabel;
  engine::Ref<Element2D> priceGroup;
  engine::Ref<Label2D> discountPriceLabel;
  engine::Ref<Label2D> discountPercentLabel;
  engine::Ref<Element2D> discountMark;
  engine::Ref<Element2D> passBuyGroup;
  engine::Ref<Label2D> passPriceLabel;
  engine::Ref<Element2D> storeBadge;
  engine::Ref<Element2D> offerMarkA;
  engine::Ref<Element2D> offerMarkB;

  // ---- the pass panel ----
  engine::Ref<Element2D> passPanel;
  engine::Ref<Label2D> passValueBLabel, passValueALabel, passHoursALabel, passHoursBLabel;
  engine::Ref<Label2D> passPanelPriceLabel;
  engine::Ref<Button2D> passBuyButton;

  // ---- the offer panel ----
  engine::Ref<Element2D> offerPanel;
  engine::Ref<Label2D> offerTitleLabel;
  std::array<engine::Ref<Element2D>, 3> offerGroups;
  OfferItemSlot offer1of1;
  std::array<OfferItemSlot, 2> offersOf2;
  std::array<OfferItemSlot, 3> offersOf3;
  engine::Ref<Label2D> offerCountdownLabel;
  engine::Ref<Label2D> offerRegularPriceLabel, offerDiscountPriceLabel, offerDiscountPercentLabel;
  engine::Ref<Element2D> offerDiscountGroup;

  // ---- buttons ----
  engine::Ref<Button2D> backButton, backButton2, detailButton, passPanelCloseButton, offerPanelCloseButton;
  engine::Ref<Button2D> offerBuyButton, rotatingShopButton;
  std::array<engine::Ref<Button2D>, 6> catalogueButtons;
  // Resources 1 to 3, capped points, counter points.
  std::array<engine::Ref<Button2D>, 5> infoButtons;

  // The information panel over the resource bar: counter points against
  // the game constants' maximum; its action leads to the catalogue's store
  // tab (the store flag set) or the ladder.
  ResourceInfoPanel infoPanel{ResourceInfoPanel::CounterLimit::Configured,
                              [this] { ResourceInfoPanel::OpenLadderOrExplain(*this); },
                              [this] { OpenCatalogueTab(6); }};

  // The pass price seen when the pass panel opened; the purchase charges it.
  int32_t pendingPassPrice = 0;
  // Set by the back buttons; how the entry board is restored on closing.
  bool returnToBoardView = false;

 private:
  void FillOfferPanel();
  void FillPassPanel();
  void OpenCatalogueTab(int32_t tab);
  std::string OfferCountdownText() const;
};

}  // namespace game
