// The store tab's purchases: platform products, the video reward, the timed
// list and the special timed offer, and the confirmations of the premium
// purchases the buy button prepares. A confirmation pays, applies the
// purchase to the wallet at once, tells the server and rebuilds the tab;
// the server checks what it was sent.

#include <string>

#include "engine/runtime/Time.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/api/ServerApiTimed.h"
#include "game/base/SoundPlayer.h"
#include "game/models/TimedList.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/models/DailyUsageModel.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AnalyticsListener.h"
#include "game/platform/ClientSettings.h"
#include "game/platform/PurchaseListener.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/store/UnlinkedPurchasePopup.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

// Carries the store's purchases from the click to the payment and the server call, and also runs
// the video reward and builds the panels these use. Most premium confirmations go through
// PayPremium, which checks and withdraws in one step, and then update the counters before calling
// the server. Packs and counter points take their values from purchase, and refreshing the tab
// must come before the saved scroll offset is put back. Platform products bypass the wallet: they
// set the pending state and hand over to PurchaseListener. BuildStoreElements has to bind the
// buttons before WireStoreListeners can attach their handlers.
const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Without a sound player in the scene the call does nothing, so purchases do not depend on sound.
void PlaySound(int32_t id) {
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(id);
}

// A panel the store hid stays hidden through the window's next opening,
// which shows the window's elements again: only its own code shows it.
void Hide(const engine::Ref<Element2D>& element) {
  if (!element) return;
  element->SetVisible(false);
  element->HoldHidden();
}

std::string OfferLabel(int32_t offerId) { return std::string(HubScreen::kAnalyticsLabelPrefix) + std::to_string(offerId); }

// The offer id becomes part of the label, while value carries the number being measured, such as a
// price or an amount gained.
void Track(std::string_view name, int32_t offerId, int32_t value) {
  AnalyticsBridge::TrackEvent(name, OfferLabel(offerId), HubScreen::kAnalyticsCategory, value, {});
}

int32_t SpecialOfferSecondsLeft() {
  const TimedList& list = TimedList::Instance();
  // The stored count is as old as its arrival, so the time since then is taken off: 600 seconds
  // received 45.5 seconds ago leave 554. The cast cuts towards zero, so the last part of a second
  // already counts as over. Later the result turns negative, which is why the caller tests for
  // zero or less.
  return static_cast<int32_t>(static_cast<float>(list.offerSecondsLeft) -
                              (engine::Time::realtimeSinceStartup() - list.offerSecondsLeftReceivedAt));
}

// The special offer charges its offer price (see the store list's entry).
int32_t SpecialOfferPrice() { return TimedList::Instance().offerValue2; }

}  // namespace

// ---- platform products ----

void HubScreen::OnStoreProductChosen(const PackageRow& offer) {
  // While another platform purchase is busy the choice is ignored. If there is no listener yet,
  // the check lets the choice through.
  if (const engine::Ref<PurchaseListener> listener = PurchaseListener::Instance();
      listener && listener->state() == PurchaseListener::kStateBusy) {
    return;
  }
  // An account that is not linked gets the popup in place of the purchase; this call then ends
  // without buying, even if the popup could not be created.
  if (UnlinkedPurchasePopup::IsAccountUnlinked()) {
    if (auto* popup = WindowManager::Instance().GetOrCreate<UnlinkedPurchasePopup>()) {
      // The popup receives its own copy of the row, since it stays open after this call has
      // returned and the caller's reference may be gone by then.
      popup->Setup(std::make_shared<const PackageRow>(offer), false);
      popup->Open();
    }
    return;
  }
  BuyStoreProduct(offer);
}

void HubScreen::BuyStoreProduct(const PackageRow& offer) {
  // Checked before the wait indicator goes up, so a device that cannot pay is not left waiting.
  if (!PurchaseListener::CanMakePayments()) return;
  PopupManager::Instance().ShowWaitIndicator();
  // The pending state is reset before the product is requested, so it is in place whenever an
  // answer arrives and no count or time from an earlier purchase remains.
  purchasePending = true;
  purchaseCounter = 0;
  pendingSeconds = 0.0f;
  PurchaseListener::BuyProduct(PurchaseListener::Instance().Get(), offer.productId, 1,
                               AccountSession::Instance().GetUserId());
}

// ---- the video reward ----

void HubScreen::OpenVideoPanel() {
  const DailyUsageModel& usage = DailyUsageModel::Instance();
  if (videoPanel) videoPanel->SetVisible(true);
  if (videoOfferPart) videoOfferPart->SetVisible(true);
  // The offer and the reward share the same spot in the panel, so showing one means hiding the
  // other; OnVideoRewardReady does the reverse.
  Hide(videoRewardPart);
  if (videoTitle) videoTitle->SetText(Text(kVideoTitleText));
  if (videoUsesLabel) videoUsesLabel->SetText(SafeFormat::Format(Text(kVideoUsesText), usage.dailyRemaining));
  if (videoAmountLabel) videoAmountLabel->SetText(std::to_string(usage.dailyExtra));
  if (Button2D* watch = videoWatchButton.Get()) {
    // With no uses left the button both looks and acts disabled. The other branch has to undo
    // both, because the same button serves every opening of the panel.
    if (usage.dailyRemaining < 1) {
      watch->SetDisabledLook(true);
      watch->Disable();
    } else {
      watch->Enable();
      watch->SetDisabledLook(false);
    }
  }
}

// Grants nothing itself; the reward side of the panel comes up in OnVideoRewardReady.
void HubScreen::OnWatchVideoClicked(const UiEvent&) {
  ClientSettings::Instance().MuteAll(false);
  AnalyticsListener::RecordMilestone(kVideoScope);
}

void HubScreen::OnVideoRewardReady() {
  // The same value OpenVideoPanel showed as the amount on offer, so promise and reward agree as
  // long as the model has not changed in between.
  const int32_t amount = DailyUsageModel::Instance().dailyExtra;
  if (videoPanel) videoPanel->SetVisible(true);
  Hide(videoOfferPart);
  if (videoRewardPart) videoRewardPart->SetVisible(true);
  if (videoRewardTitle) videoRewardTitle->SetText(SafeFormat::Format(Text(kVideoRewardTitleText), amount));
  if (videoRewardAmount) videoRewardAmount->SetText(std::to_string(amount));
  ClientSettings::Instance().MuteAll(true);
}

// The reward is not added to the wallet here: the daily use is only reported to the server, and
// the wait indicator is still up when this method returns.
void HubScreen::OnClaimVideoRewardClicked(const UiEvent&) {
  PopupManager::Instance().ShowWaitIndicator();
  ServerApi::UseDailyAction();
  Hide(videoPanel);
  PlaySound(kVideoClaimSound);
}

void HubScreen::OnCloseVideoPanelClicked(const UiEvent&) { Hide(videoPanel); }

// ---- the timed list ----

void HubScreen::ShowTimedPurchaseDialog(int32_t price, void (HubScreen::*confirm)(const UiEvent&)) {
  // The handler arrives as a member pointer and is bound to this screen here, so the dialog can
  // call back without knowing the class.
  ShowBuyDialog(price, Text(kTimedListText), std::string(kTimedListIcon), UiEventHandler::Bind(this, confirm));
}

void HubScreen::OnTimedListBuyClicked(const UiEvent&) {
  ShowTimedPurchaseDialog(PlayerData::specialPurchasePrice, &HubScreen::OnTimedListBuyConfirmed);
}

void HubScreen::OnTimedListBuyConfirmed(const UiEvent&) {
  // BuyTimedList charges and tracks timedListPrice, so the current price has to be copied there
  // first.
  timedListPrice = PlayerData::specialPurchasePrice;
  BuyTimedList();
  Hide(specialPurchasePanel);
}

void HubScreen::BuyTimedList() {
  // A boost that is already active ends the purchase before anything is paid.
  if (PlayerData::boostValue > 0) return;
  if (!PayPremium(timedListPrice)) return;
  RefreshCounters();
  ServerApi::ActivatePremiumBoost();
  // The timed list has no offer id of its own, so the label is built with 0 and the price goes in
  // as the value.
  Track(kTimedListEvent, 0, timedListPrice);
}

void HubScreen::OnCloseTimedListPanelClicked(const UiEvent&) { Hide(specialPurchasePanel); }

// ---- the special timed offer ----

void HubScreen::OnPremiumOfferClicked(const UiEvent&) {
  // An offer that has run out or was already claimed does not react to the click, even if its
  // panel is still open.
  if (SpecialOfferSecondsLeft() <= 0 || TimedList::Instance().offerClaimed) return;
  const int32_t price = SpecialOfferPrice();
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // The scene's check also receives this screen; without a scene the wallet is asked directly, so
  // the answer never depends on a scene being present.
  const bool covered = scene != nullptr ? scene->CheckPremiumAmount(price, this)
                                        : MainSceneController::GetWallet().HasPremium(price);
  if (!covered) return;
  // Nothing is spent at this point; the premium goes only when the message box is confirmed.
  PopupManager::Instance().ShowMessageBoxWithOption(price, Text(kConfirmTitleText),
                                                    SafeFormat::Format(Text(kPremiumOfferText), price),
                                                    UiEventHandler::Bind(this, &HubScreen::OnPremiumOfferConfirmed), {});
}

void HubScreen::OnPremiumOfferConfirmed(const UiEvent&) {
  Hide(timedOfferPanel);
  ResourceOps::SpendPremium(SpecialOfferPrice());
  RefreshCounters();
  ServerApi::ClaimTimedList(true);
}

void HubScreen::OnClosePremiumOfferClicked(const UiEvent&) { Hide(timedOfferPanel); }

void HubScreen::OnPremiumOfferBought() {
  Hide(timedOfferPanel);
  // Only the front entry is examined, and it is removed only if it is the timed offer, so another
  // entry that has moved to the front stays. The list is rebuilt in either case.
  if (!storeEntries.empty() && storeEntries.front().kind == kTimedOfferKind) storeEntries.erase(storeEntries.begin());
  BuildStoreList();
}

// ---- premium confirmations ----

bool HubScreen::PayPremium(int32_t price) {
  MainSceneController* scene = SceneRefs::sceneController.Get();
  const bool covered =
      scene != nullptr ? scene->CheckPremiumAmount(price, this) : MainSceneController::GetWallet().HasPremium(price);
  // False means that nothing was spent, so a caller must stop before it grants anything or tells
  // the server.
  if (!covered) return false;
  // Withdrawn from the local wallet straight away, which is why callers refresh the counters right
  // after a successful payment.
  ResourceOps::SpendPremium(price);
  return true;
}

void HubScreen::RebuildAfterPurchase() {
  // The refresh replaces the list's content, so an offset set before it would not last.
  RefreshTabContent();
  RestoreScroll();
}

void HubScreen::RestoreScroll() {
  // Zero stands for no saved position, which is also where a fresh list begins.
  if (savedScrollOffset == 0.0f) return;
  if (ListView2D* list = itemList.Get()) list->SetScrollOffset(savedScrollOffset);
  // Cleared after use, so a later rebuild does not jump back to an old position.
  savedScrollOffset = 0.0f;
}

void HubScreen::OnResourcePackConfirmed(const UiEvent&) {
  // A pack that gives nothing (a full storage) is refused before anything
  // is paid: the server would not be told of it.
  if (purchase.amount == 0) return;
  if (!PayPremium(purchase.premiumPrice)) return;
  // All gains are applied before the counters are refreshed, so the display changes once, with
  // payment and goods together.
  MainSceneController::AddResources(purchase.amount1, purchase.amount2, purchase.amount3);
  MainSceneController::AddCappedPoints(purchase.cappedPoints);
  RefreshCounters();
  ServerApi::BuyStoreOffer(purchase.resourceKind, purchase.amount, purchase.packSizeCode,
                           static_cast<int32_t>(purchase.bonusFactor), purchase.productId);
  RefreshTabContent();
  // The order must match kPackSounds, because the same index picks both the amount and its sound.
  const std::array<int32_t, 4> gained = {purchase.amount1, purchase.amount2, purchase.amount3, purchase.cappedPoints};
  for (size_t i = 0; i < gained.size(); ++i) {
    // The first positive amount decides the sound and the event, and the loop then stops. With
    // gains of 0, 500, 0 and 0, the second sound plays and 500 is tracked.
    if (gained[i] <= 0) continue;
    PlaySound(kPackSounds[i]);
    Track(kPackEvent, purchase.offerId, gained[i]);
    break;
  }
  RestoreScroll();
  // A second event records what was paid, next to the one above that records what was gained.
  Track(kPackPriceEvent, purchase.offerId, purchase.premiumPrice);
}

void HubScreen::OnCounterPointsConfirmed(const UiEvent&) {
  // Counter points are never given away: an offer without its row's price
  // buys nothing.
  if (purchase.counterPointPrice <= 0) return;
  // Payment comes before the points are added, so a refusal leaves both premium and points
  // unchanged.
  if (!PayPremium(purchase.counterPointPrice)) return;
  MainSceneController::AddCounterPoints(purchase.counterPointAmount);
  RefreshCounters();
  // The server is given the product id alone, not the amount or the price.
  ServerApi::ReportCounterPointsPurchase(purchase.counterPointProductId);
  RebuildAfterPurchase();
  PlaySound(kCounterPointsSound);
}

// ---- the store's panels ----

void HubScreen::BuildStoreElements(PrefabBuilder& b, HubScreen* w) {
  // Each of the store's panels stands over the store's list, whose cells
  // would take the finger on its buttons.
  auto video = b.Element<Element2D>("VideoPanel", {0, 0}).Hidden().Bind(w->videoPanel);
  video->transform()->SetLocalPosition({0, 0, kPanelInFrontZ});
  b.Into(video);
  b.Image("VideoBack", {0, 0}, {520, 360});
  b.Button("VideoClose", {230, 150}, {48, 48}).Text("X").Bind(w->videoCloseButton);
  // Only the reward half starts hidden, so the panel's first state is the offer.
  auto offer = b.Element<Element2D>("VideoOffer", {0, 0}).Bind(w->videoOfferPart);
  b.Into(offer);
  b.Label("VideoTitle", {0, 120}, {440, 40}).Bind(w->videoTitle);
  b.Label("VideoUses", {0, 60}, {440, 32}).Bind(w->videoUsesLabel);
  b.Label("VideoAmount", {0, 0}, {200, 40}).Bind(w->videoAmountLabel);
  b.Button("VideoWatch", {0, -110}, {200, 64}).Bind(w->videoWatchButton);
  b.Out();
  auto reward = b.Element<Element2D>("VideoReward", {0, 0}).Hidden().Bind(w->videoRewardPart);
  b.Into(reward);
  b.Label("RewardTitle", {0, 120}, {440, 40}).Bind(w->videoRewardTitle);
  b.Label("RewardAmount", {0, 0}, {200, 40}).Bind(w->videoRewardAmount);
  b.Button("RewardClaim", {0, -110}, {200, 64}).Bind(w->videoClaimButton);
  b.Out();
  // Closes the panel itself, after the Out above has closed the reward part. Every Into needs its
  // own Out, or the next panel would be built inside this one.
  b.Out();

  // This local purchase is the panel being built, not the screen's data of the same name.
  auto purchase = b.Element<Element2D>("SpecialPurchasePanel", {0, 0}).Hidden().Bind(w->specialPurchasePanel);
  purchase->transform()->SetLocalPosition({0, 0, kPanelInFrontZ});
  b.Into(purchase);
  b.Image("SpecialPurchaseBack", {0, 0}, {520, 360});
  // This label is bound to no field; it carries a constant as its name, so changing that name here
  // alone would break any lookup through the constant.
  b.Label(std::string(kSpecialTimeLabelChild), {0, 140}, {300, 32});
  b.Label("ValueA", {-120, 60}, {220, 32}).Bind(w->specialValueLabelA);
  b.Label("HoursA", {120, 60}, {220, 32}).Bind(w->specialHoursLabelA);
  b.Label("ValueB", {-120, 10}, {220, 32}).Bind(w->specialValueLabelB);
  b.Label("HoursB", {120, 10}, {220, 32}).Bind(w->specialHoursLabelB);
  b.Label("Price", {0, -50}, {160, 32}).Bind(w->specialPriceLabel);
  b.Button("Buy", {0, -110}, {200, 64}).Bind(w->specialBuyButton);
  b.Button("Close", {230, 150}, {48, 48}).Text("X").Bind(w->specialPanelButtonB);
  b.Out();

  auto timed = b.Element<Element2D>("TimedOfferPanel", {0, 0}).Hidden().Bind(w->timedOfferPanel);
  timed->transform()->SetLocalPosition({0, 0, kPanelInFrontZ});
  b.Into(timed);
  b.Image("TimedOfferBack", {0, 0}, {620, 420});
  b.Label("Title", {0, 170}, {500, 40}).Bind(w->timedOfferTitle);
  // Layout l holds l + 1 items, so there is one layout for each possible item count. Row l of
  // timedOfferItems must have room for that many.
  for (size_t l = 0; l < w->timedOfferLayouts.size(); ++l) {
    auto layout = b.Element<Element2D>("Layout" + std::to_string(l + 1), {0, 40}).Bind(w->timedOfferLayouts[l]);
    b.Into(layout);
    for (size_t k = 0; k <= l; ++k) {
      // Spreads the items evenly around the centre, 190 apart: two items stand at -95 and 95,
      // three at -190, 0 and 190.
      const float x = (static_cast<float>(k) - static_cast<float>(l) / 2.0f) * 190.0f;
      const std::string n = std::to_string(k + 1);
      TimedOfferItem& item = w->timedOfferItems[l][k];
      b.Image("Icon" + n, {x, 40}, {64, 64}).Bind(item.icon);
      b.Label("Count" + n, {x, 0}, {120, 28}).Bind(item.count);
      b.Label("Name" + n, {x, -30}, {170, 28}).Bind(item.name);
      b.Label("Text" + n, {x, -60}, {170, 28}).Bind(item.text);
    }
    b.Out();
    // All layouts lie on the same spot and would overlap, so each starts inactive.
    layout->gameObject()->SetActive(false);
  }
  b.Label("Countdown", {0, -90}, {300, 32}).Bind(w->timedOfferCountdown);
  b.Label("RegularPrice", {-100, -140}, {140, 32}).Bind(w->timedOfferRegularPriceLabel);
  b.Label("OfferPrice", {100, -140}, {140, 32}).Bind(w->timedOfferPriceLabel);
  b.Label("Note", {0, -180}, {300, 28}).Bind(w->timedOfferNoteLabel);
  // A thin bar, 4 high, at the position and width of the regular price, so that it can cross that
  // price out.
  b.Image("ChangeMark", {-100, -140}, {140, 4}).Bind(w->timedOfferChangeMark);
  b.Button("Buy", {0, -190}, {200, 48}).Bind(w->timedOfferButtonA);
  b.Button("Close", {280, 180}, {48, 48}).Text("X").Bind(w->timedOfferButtonB);
  b.Out();
}

void HubScreen::WireStoreListeners() {
  BindClick(videoWatchButton, this, &HubScreen::OnWatchVideoClicked);
  BindClick(videoClaimButton, this, &HubScreen::OnClaimVideoRewardClicked);
  BindClick(videoCloseButton, this, &HubScreen::OnCloseVideoPanelClicked);
  // The special purchase's buy button is wired by the panel's refresh,
  // which lets it act only once the cool-down has run out.
  BindClick(specialPanelButtonB, this, &HubScreen::OnCloseTimedListPanelClicked);
  // The timed offer's buy button leads to the confirmation and not straight to the payment.
  BindClick(timedOfferButtonA, this, &HubScreen::OnPremiumOfferClicked);
  BindClick(timedOfferButtonB, this, &HubScreen::OnClosePremiumOfferClicked);
}

}  // namespace game
