#pragma once
// The rotating shop over ConfirmationRequestModel: the offers the server
// replaces on a timer, paid in the shop currency, with a paid refresh of
// the list for premium. The window is kept for the process; its opener sets
// the opening state first (keepClosedOnBack, openedFromTimedStore, the
// model's OpenedFromCommanderWindow), and the back buttons return to the
// opener unless keepClosedOnBack, which one Back clears.
//
// The replies of family 431 redraw it: the state and the paid refresh
// (RefreshAfterReply), a wheel draw (OnDrawResult), a list purchase
// (OnOfferBought), the featured offer (OnFeaturedBought). Any element the
// prefab leaves empty is skipped.
//
// Rows, the featured panel and the draw panel share one offer view: the
// children named in kView*. A purchase checks the shop currency, asks in
// the window's own dialog and sends on its confirm; the dialog turns into
// the result when the reply comes. The wheel lights its twelve positions
// round by round, slowing down, and stops on the prize in the eighth.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Texture;
class Transform;
}

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ListView2D;
class UiEvent;

class RotatingShopWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/RotatingShop";
  static constexpr int32_t kFirstResultSound = 2001;
  static constexpr int32_t kRefreshCountdownText = 2555;
  static constexpr int32_t kPaidRefreshTitle = 3;
  static constexpr int32_t kPaidRefreshText = 2558;
  // Below this many seconds the list countdown shows 5 more, so it never
  // reads zero before the replaced list can have arrived.
  static constexpr int32_t kMarginBelow = 600;
  static constexpr int32_t kMargin = 5;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  // Every opening: the main camera off, the panels hidden, the lists and
  // the header drawn.
  void Open(bool flag) override;
  void Update() override;
  using Screen2DHandler::Close;
  void Close() override { Close(false); }
  // The main camera on again, the frame guard engaged, and after a back
  // button the opener reopened (see above).
  void Close(bool flag) override;

  // The lists again from the model (the replies of 431001 and 431002).
  void RefreshAfterReply();
  // The draw's reply: the prize's position on the wheel, the price
  // charged and the spin started. A slot that no wheel entry carries
  // charges nothing, re-arms spin and close and says so.
  void OnDrawResult(int32_t slotId, const ConfirmationRecord& prize);
  // The list offer bought (431003 of result 1): sold, charged, the result.
  void OnOfferBought();
  // The featured offer bought (431004 with 2 of result 1): charged its full
  // price, the result shows the prize.
  void OnFeaturedBought(const ConfirmationRecord& prize);
  void RefreshShopCurrency();
  // The list countdown; at zero the state is asked again (431001, once
  // while pending).
  void UpdateRefreshCountdown();
  void UpdateSecondaryCountdown();

  // ---- offers ----
  static constexpr int32_t kPanelDiscountText = 2132;
  static constexpr int32_t kRowDiscountText = 4492;
  static constexpr int32_t kHiddenAttributeText = 2629;
  static constexpr int32_t kFeaturedTimeText = 2560;
  static constexpr int32_t kSecondaryCountdownText = 2562;
  // The draw panel's time left, on the panel and on its status line.
  static constexpr int32_t kDrawTimeText = 2562;
  static constexpr std::string_view kPlaceholder = " ?";
  static constexpr std::string_view kViewPrice = "Price", kViewExtraMark = "ExtraMark", kViewCount = "Count",
                                    kViewAttributeBlock = "Attributes", kViewAvatarIcon = "AvatarIcon",
                                    kViewPlainIcon = "PlainIcon", kViewItemIcon = "ItemIcon",
                                    kViewDiscount = "Discount", kViewDiscountMark = "DiscountMark",
                                    kViewDiscountedPrice = "DiscountedPrice", kViewItemCount = "ItemCount",
                                    kViewName = "Name", kViewItemValue = "ItemValue", kViewSoldA = "SoldA",
                                    kViewSoldB = "SoldB", kViewBuy = "Buy", kViewTime = "Time",
                                    kViewHiddenMark = "HiddenMark";
  static constexpr std::array<std::string_view, 6> kViewAttributes = {"Attribute1", "Attribute2", "Attribute3",
                                                                      "Attribute4", "Attribute5", "Attribute6"};
  static constexpr std::string_view kSlotKey = "offerSlot";

  // The price after a whole-percent discount, in 64 bits so that no price
  // wraps before the division.
  static int32_t Discounted(int32_t price, int32_t discount);
  // One descriptor "id:value:field:type" as its line: type 1 a fraction shown
  // as a percentage with one decimal. Empty for a descriptor that lacks a
  // field or whose numbers do not read.
  static std::string FormatAttribute(std::string_view descriptor, bool withValue);
  static std::vector<std::string> BuildCommanderLines(int32_t commanderId, int32_t combatDataId);
  static std::string FormatDiscount(int32_t percent, bool panelStyle);
  // The name an offer shows, by kind.
  static std::string OfferName(const ShopOffer& offer);
  // The icon of an avatar item: its avatar's, or null for an unknown item.
  static std::shared_ptr<engine::Texture> AvatarItemIcon(int32_t id);
  // The picture of an offer by its kind; null when its row is missing.
  static std::shared_ptr<engine::Texture> OfferIcon(const ShopOffer& offer);
  // The draw's own icon, on its panel and in its confirmation.
  static std::shared_ptr<engine::Texture> DrawIcon();
  // The picture of a prize: an item with attributes or else a keyed item.
  static std::shared_ptr<engine::Texture> PrizeIcon(int32_t kind, int32_t id);
  void RefreshOffers();
  void RefreshFeaturedPanel();

  // ---- purchases ----
  static constexpr int32_t kDialogText = 2556;
  static constexpr int32_t kDrawDialogText = 2557;
  static constexpr int32_t kDrawName = 2561;
  static constexpr int32_t kShortOfCurrencyText = 2564;
  static constexpr int32_t kBoughtSound = 2003;
  static constexpr int32_t kSpecialSound = 2002;
  static constexpr int32_t kSpecialOfferId = 45501;
  enum class DialogMode : int32_t { None = 0, Draw = 1, Featured = 2, ListOffer = 3 };

  // True when the player holds the price; otherwise the notice 2564.
  static bool HasShopCurrency(int32_t price);
  void ShowConfirmDialog(int32_t price, const std::string& name, int32_t amount, bool resultStyle,
                         const std::string& attributes, int32_t slot, const std::optional<ShopOffer>& offer);
  void ShowPurchaseResult();
  void OnBuyOffer(const UiEvent& event);
  void OnBuyFeatured(const UiEvent&);
  void OnDialogConfirm(const UiEvent&);
  void OnDialogCancel(const UiEvent&);
  void OnDialogOk(const UiEvent&);

  // ---- the draw and the wheel ----
  static constexpr int32_t kWheelPositions = 12;
  // Each wheel position's picture holds its amount under this name.
  static constexpr std::string_view kSlotCountText = "SlotCount";
  static constexpr int32_t kRevealSound = 2000;
  static constexpr int32_t kNoDrawLimit = ConfirmationRequestModel::kNoCountdown;
  // The notice of a draw reply that names no position of the wheel.
  static constexpr int32_t kUnknownPrizeText = 5215;
  static constexpr int32_t kWheelClosedText = 5216;
  void RefreshDrawPanel();
  void OpenWheel();
  void DriveSpin();
  void StopSpin();
  void ShowDrawResult(int32_t amount);
  void OnDrawPanel(const UiEvent&);
  void OnSpin(const UiEvent&);
  void OnWheelClose(const UiEvent&);

  // ---- the resource bar ----
  static constexpr int32_t kBlockedTutorialStep = 140;
  void FillResourceLabels();
  void OnResource1Info(const UiEvent&) { infoPanel.ShowResourceInfo(1); }
  void OnResource2Info(const UiEvent&) { infoPanel.ShowResourceInfo(2); }
  void OnResource3Info(const UiEvent&) { infoPanel.ShowResourceInfo(3); }
  void OnCappedPointsInfo(const UiEvent&) { infoPanel.ShowCappedPointsInfo(); }
  void OnCounterPointsInfo(const UiEvent&) { infoPanel.ShowCounterPointsInfo(); }
  void CloseInfoPanel(const UiEvent&) { infoPanel.CloseResourceInfo(); }
  void OnInfoPanelAction(const UiEvent&);
  bool infoIsCounterPoints() const { return infoPanel.counterViewShown; }

  void OnBack(const UiEvent&);
  // The list's selection: its index is read and nothing follows (a row's
  // buy button buys).
  void OnOfferListSelected(const UiEvent&);
  void OnPaidRefresh(const UiEvent&);
  void OnPaidRefreshConfirmed(const UiEvent&);
  void OnPaidRefreshCancelled(const UiEvent&) {}
  void OnCatalogueTab6(const UiEvent&);
  void OnOpenCatalogue(const UiEvent&);
  void OnOpenTimedStore(const UiEvent&);

  engine::Ref<Label2D> resource1Label, resource2Label, resource3Label, cappedPointsLabel, counterPointsLabel,
      premiumLabel;
  engine::Ref<Element2D> battleToggleMark;
  std::array<engine::Ref<Button2D>, 5> infoButtons;
  // Counter points against the game constants' maximum; the action leads
  // to the ladder or the catalogue's store tab.
  ResourceInfoPanel infoPanel{ResourceInfoPanel::CounterLimit::Configured,
                              [this] { OpenCounterFeature(); }, [this] { OpenStoreFromInfo(); }};

  engine::Ref<ListView2D> offerList;
  engine::Ref<Element2D> featuredPanel, drawPanel;
  // Where the featured panel puts its plain icon: home, and aside for a
  // plain kind, clear of the count at its right.
  static constexpr engine::Vector3 kFeaturedPlainIconHome{-20.0f, 5.0f, 0.0f};
  static constexpr engine::Vector3 kFeaturedPlainIconAside{-30.0f, 5.0f, 0.0f};
  engine::Ref<Label2D> drawPriceLabel, drawStatusLabel;
  engine::Ref<Element2D> rewardEffect;
  engine::Ref<Label2D> secondaryCountdownLabel;
  engine::Ref<Element2D> secondaryCountdownMark;

  engine::Ref<Button2D> dialogConfirmButton, dialogCancelButton, dialogOkButton;
  std::array<engine::Ref<Label2D>, 6> dialogAttributeLabels;
  engine::Ref<Label2D> dialogTextLabel, dialogItemIcon, dialogItemCountLabel, dialogIcon, dialogCountLabel,
      dialogAvatarIcon, dialogItemValueLabel;
  DialogMode dialogMode = DialogMode::None;
  int32_t dialogSlot = -1;
  std::string dialogAttributes;
  std::optional<ShopOffer> dialogOffer;
  engine::Ref<Element2D> selectedRow;
  std::optional<ShopOffer> selectedOffer;

  engine::Ref<Button2D> spinButton, wheelCloseButton;
  std::array<engine::Ref<Element2D>, kWheelPositions> wheelMarkers;
  std::array<engine::Ref<Label2D>, kWheelPositions> wheelSlotViews;
  int32_t spinState = 0;
  int32_t spinTarget = 0;
  ShopOffer prize;
  std::array<float, 4> spinDelays = {0.01f, 0.03f, 0.06f, 0.12f};
  int32_t lastSpinState = -1;
  // The wheel is opening: the buy buttons are inert.
  bool busy = false;

  engine::Ref<Button2D> backButton, backButton2, premiumStoreButton, paidRefreshButton;
  engine::Ref<Button2D> timedStoreButton, catalogueButton;
  engine::Ref<Element2D> extraPanel, dialogPanel, wheelPanel;
  engine::Ref<Label2D> refreshCountdownLabel, shopCurrencyLabel, paidRefreshPriceLabel, statusLabel;
  // Shown one at a time by openedFromTimedStore.
  engine::Ref<Element2D> defaultHeader, timedStoreHeader;

  // Set by an opener; a Back then only clears it.
  bool keepClosedOnBack = false;
  // Set by the timed store window.
  bool openedFromTimedStore = false;
  // Set by the back buttons just before closing.
  bool returnOnClose = false;

 private:
  template <class W>
  void CloseAndOpen();
  void FillOfferView(Element2D& view, ShopOffer& offer, bool panel);
  void FillAttributeLines(const std::array<Label2D*, 6>& lines, const ShopOffer& offer, bool withValues,
                          bool featured);
  void StartRevolution(bool stop, float delay);
  void PlayPurchaseSound(const ShopOffer& offer);
  void ReplayRewardEffect();
  void OpenCounterFeature();
  void OpenStoreFromInfo();
};

}  // namespace game
