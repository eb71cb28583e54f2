// The HUD's small panels: resource information, the score, the timed reward
// and store bonus panels' actions, the account-link reward offer; and the
// exchange pair, the commander badge, the one-time server notice and the
// ticker.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/media/Texture.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/models/StoreBonusModel.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/PackageRow.h"
#include "game/flow/TutorialManager.h"
#include "game/models/TimedRewardModel.h"
#include "game/models/TimedRewardState.h"
#include "game/platform/PurchaseListener.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/store/UnlinkedPurchasePopup.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/screens/hud/WalletBarWindow.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Builds the HUD's small panels, connects their taps, and opens, fills and closes them in answer.
// BuildInfoElements has to run before WireInfoListeners, because the wiring works on the
// references that the build binds. Elements are held in references that may be empty, and the
// helpers here skip an empty one, so a layout without some panel still works. The two timed claims
// change the client's state first, then send the request, then refresh the timer panels. The link
// offer switches between its button and its panel, and RefreshLinkOfferButton decides from the
// tutorial and the claimed flag whether the button returns.
template <class E>
void SetShown(const engine::Ref<E>& element, bool shown) {
  if (E* e = element.Get()) e->SetVisible(shown);
}

template <class E>
void Hide(const engine::Ref<E>& element) {
  SetShown(element, false);
}

// Writes plain digits with no grouping: 12500 shows as "12500", and a negative value keeps its
// minus sign.
void SetNumber(const engine::Ref<Label2D>& label, int32_t value) {
  if (Label2D* l = label.Get()) l->SetText(std::to_string(value));
}

void SetTextById(const engine::Ref<Label2D>& label, int32_t textId) {
  if (Label2D* l = label.Get()) l->SetTextById(textId);
}

// While the game constants are not there, the amount comes from a default-built GameConstants, so
// the panel can still show a number.
int32_t LinkRewardAmount() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  return constants != nullptr ? constants->HudAmountA : GameConstants{}.HudAmountA;
}

}  // namespace

// ---- elements and listeners ----

void MainHudWindow::BuildInfoElements(PrefabBuilder& b, MainHudWindow* w) {
  // The resource panel closes on a tap and reports no analytics event.
  w->resourceInfo.options.trackResourceEvents = false;
  w->resourceInfo.AddTo(b, false);
  // Copied after AddTo, so that the reference names the panel belonging to this window. The
  // listeners and HideResourceInfo work through this copy.
  w->resourceInfoPanel = w->resourceInfo.panel;
  // A tap on a wallet counter opens its resource's panel.
  const std::array<engine::Ref<Button2D>*, 3> infoButtons = {&w->resourceInfoButton1, &w->resourceInfoButton2,
                                                             &w->resourceInfoButton3};
  const engine::Vector2 cellSize{kWalletCellWidth, kWalletCellHeight};
  // The array holds pointers to the window's references, so Bind fills the members themselves.
  // Index 0 gives "Resource1Info" in wallet cell 0, and index 2 gives "Resource3Info" in cell 2.
  for (size_t i = 0; i < infoButtons.size(); ++i) {
    BlankImage::Apply(b.Button("Resource" + std::to_string(i + 1) + "Info", WalletCell(i), cellSize)
                          .Anchor(ScreenAnchor::TopRight)
                          .Bind(*infoButtons[i]));
  }
  BlankImage::Apply(b.Button("ScoreInfoButton", {150, 182}, {100, 30}).Bind(w->scoreInfoButton));
  // Takes wallet cell 3, the one after the three resource counters, with the same size and anchor
  // so that the tap areas line up.
  BlankImage::Apply(
      b.Button("PremiumInfo", WalletCell(3), cellSize).Anchor(ScreenAnchor::TopRight).Bind(w->walletBarButton));
  // This panel is optional and gets its close button only where it exists. Each Into needs its
  // Out, or the elements built afterwards would land inside this panel.
  if (Element2D* panel = w->timedRewardPanel.Get()) {
    b.Into(panel).Button("TimedRewardClose", {180, 110}, {40, 40}).Text("X").Bind(w->closeTimedRewardButton);
    b.Out();
  }
  if (Element2D* panel = w->storeBonusPanel.Get()) {
    b.Into(panel).Button("StoreBonusClose", {180, 110}, {40, 40}).Text("X").Bind(w->closeStoreBonusButton);
    b.Out();
  }
  // The link offer's button and its contents.
  if (Element2D* offer = w->linkOfferButton.Get()) {
    // The offer reads as a button: the tap area's face, its picture on it
    // and its title above; the holder draws no frame of its own.
    BlankImage::Apply(dynamic_cast<Label2D*>(offer));
    b.Into(offer);
    b.Button("OpenLinkReward", {0, 0}, {60, 60}).Bind(w->openLinkRewardButton);
    // Behind the offer's linked mark, which takes its own touches.
    if (Button2D* open = w->openLinkRewardButton.Get()) {
      const engine::Vector3 at = open->transform()->localPosition();
      // Only the depth changes; x and y stay, so the tap area remains centred on the offer.
      // Without the step back, a tap on the linked mark could reach this button and open the
      // panel.
      open->transform()->SetLocalPosition({at.x, at.y, at.z + 1.0f});
    }
    BlankImage::Apply(b.Image("LinkOfferIcon", {0, 0}, {40, 40}).Bind(w->linkOfferIcon));
    // The second title is the first's shadow: the same words, drawn first
    // and a little down and right, so the two read as one title.
    b.Label("LinkOfferTitleAlt", {2, 38}, {180, 24}).Fit().Bind(w->linkOfferTitleLabelAlt)->SetTextColor(0.0f, 0.0f,
                                                                                                            0.0f, 1.0f);
    b.Label("LinkOfferTitle", {0, 40}, {180, 24}).Fit().Bind(w->linkOfferTitleLabel);
    // Built without Hidden, unlike the badge and the markers further down; ShowLinkOfferButton
    // hides it whenever it shows the offer.
    b.Image("LinkOfferHidden", {0, 0}, {60, 60}).Bind(w->linkOfferHiddenElement);
    // The linked mark is the offer's own refresh: a tap checks the offer
    // again (a reward granted meanwhile takes the offer away).
    BlankImage::Apply(b.Button("LinkedAccount", {24, 24}, {20, 20}).Bind(w->linkedAccountElement));
    b.Out();
  }
  if (Element2D* panel = w->linkRewardPanel.Get()) {
    b.Into(panel);
    b.Label("LinkRewardStatus", {0, 60}, {360, 60}).Bind(w->linkRewardStatusLabel);
    b.Label("LinkRewardAmount", {0, 0}, {160, 36}).Bind(w->linkRewardAmountLabel);
    b.Button("LinkRewardClose", {180, 110}, {40, 40}).Text("X").Bind(w->closeLinkRewardButton);
    // This button and the claim button share one place and size. That works because ShowLinkOffer
    // shows exactly one of them, depending on whether the account is linked.
    b.Button("LinkAccount", {0, -80}, {200, 50}).Bind(w->linkAccountButton);
    b.Button("LinkRewardClaim", {0, -80}, {200, 50}).Bind(w->linkRewardClaimButton);
    b.Out();
  }
  {
    auto badge = b.Image("CommanderBadge", {0, 0}, {20, 20}).Hidden().Bind(w->commanderBadge);
    // The animation sits on the badge's own object, where ShowCommanderBadge looks it up to play
    // it again.
    TimescaleIndependentAnimation::AttachOneShot(badge->gameObject(), "badge", 0.5f);
  }
  // The tutorial's step button with its icon and markers.
  BlankImage::Apply(b.Button("TutorialStep", {-440, 250}, {60, 60}).Bind(w->tutorialIconButton));
  b.Image("TutorialNewStep", {-410, 280}, {20, 20}).Hidden().Bind(w->tutorialNewStepMarker);
  b.Image("TutorialTarget", {0, 0}, {60, 60}).Hidden().Bind(w->tutorialTargetMarker);
}

// Connects two groups of elements. Those passed to listed also join buttonList, the set the input
// lock works on. Those connected through BindClick alone stay out of that list, so the close,
// claim and link buttons do not depend on the lock. A new button that must not be tapped twice in
// a row belongs in the first group.
void MainHudWindow::WireInfoListeners() {
  const UiEventHandler pressed = UiEventHandler::Bind(this, &MainHudWindow::OnButtonPressed);
  // Buttons the input lock reaches.
  const auto listed = [&](const engine::Ref<Button2D>& button, void (MainHudWindow::*handler)(const UiEvent&)) {
    if (Button2D* b = button.Get()) {
      b->AddListener(UiEventKind::Press, pressed);
      b->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, handler));
      const engine::Ref<InteractiveElement2D> entry(b);
      // The search keeps an element from entering the list twice, for instance when another part
      // of the window has already listed it.
      if (std::find(buttonList.begin(), buttonList.end(), entry) == buttonList.end()) buttonList.push_back(entry);
    }
  };
  listed(resourceInfoButton1, &MainHudWindow::ShowResourceInfo1);
  listed(resourceInfoButton2, &MainHudWindow::ShowResourceInfo2);
  listed(resourceInfoButton3, &MainHudWindow::ShowResourceInfo3);
  listed(scoreInfoButton, &MainHudWindow::ShowScoreInfo);
  listed(walletBarButton, &MainHudWindow::OpenWalletBar);
  listed(tutorialIconButton, &MainHudWindow::OnTutorialStepButton);
  // The two panels report presses like the buttons but are not put in buttonList. Opening them
  // takes the lock, and the tap that closes them must work while it is held.
  for (Element2D* panel : {resourceInfoPanel.Get(), scoreInfoPanel.Get()}) {
    if (panel != nullptr) panel->AddListener(UiEventKind::Press, pressed);
  }
  BindClick(resourceInfoPanel.Get(), this, &MainHudWindow::HideResourceInfo);
  BindClick(scoreInfoPanel.Get(), this, &MainHudWindow::HideScoreInfo);
  BindClick(openLinkRewardButton.Get(), this, &MainHudWindow::ShowLinkOffer);
  BindClick(closeLinkRewardButton.Get(), this, &MainHudWindow::OnLinkOfferLater);
  BindClick(linkAccountButton.Get(), this, &MainHudWindow::OnLinkOfferOpenLink);
  BindClick(linkRewardClaimButton.Get(), this, &MainHudWindow::OnLinkOfferClaim);
  BindClick(linkedAccountElement.Get(), this, &MainHudWindow::OnLinkOfferRefresh);
  BindClick(playerTimerPanel.Get(), this, &MainHudWindow::OnPlayerTimerTapped);
  BindClick(timedListTimerPanel.Get(), this, &MainHudWindow::OnTimedListTimerTapped);
  // The click is connected to the label element, whereas the handlers hide timedRewardButton. The
  // store bonus is set up the same way, so both references of each pair must be kept in step.
  BindClick(timedRewardButtonLabel.Get(), this, &MainHudWindow::OpenTimedRewardPanel);
  BindClick(closeTimedRewardButton.Get(), this, &MainHudWindow::CloseTimedRewardPanel);
  BindClick(timedRewardHintButton.Get(), this, &MainHudWindow::OnTimedRewardShopButton);
  BindClick(timedRewardClaimButton.Get(), this, &MainHudWindow::OnTimedRewardClaim);
  BindClick(storeBonusButtonLabel.Get(), this, &MainHudWindow::OpenStoreBonusPanel);
  BindClick(closeStoreBonusButton.Get(), this, &MainHudWindow::CloseStoreBonusPanel);
  BindClick(storeBonusHintButton.Get(), this, &MainHudWindow::OnStoreBonusBuy);
  BindClick(storeBonusClaimButton.Get(), this, &MainHudWindow::OnStoreBonusClaim);
}

// ---- resource and score panels ----

void MainHudWindow::ShowResourceInfo(int32_t resource) {
  // Locks before the panel shows, so a quick second tap on a wallet counter does not switch the
  // panel at once.
  LockButtons(0.0f);
  resourceInfo.ShowResourceInfo(resource);
}

void MainHudWindow::HideResourceInfo(const UiEvent&) { Hide(resourceInfoPanel); }

void MainHudWindow::ShowScoreInfo(const UiEvent&) {
  // Comes before the lock, so a tap during a visit has no effect at all and leaves the other
  // buttons usable.
  if (MainSceneController::visitView) return;
  LockButtons(0.0f);
  SetShown(scoreInfoPanel, true);
  // Both numbers are read anew at each opening and do not follow later changes while the panel is
  // open. They are set in the same call that shows the panel, so no frame shows the old ones.
  SetNumber(cardScoreLabel, PlayerData::GetScore());
  SetNumber(cardScoreChangeLabel, PlayerData::GetScoreChange());
}

void MainHudWindow::HideScoreInfo(const UiEvent&) { Hide(scoreInfoPanel); }

void MainHudWindow::OpenWalletBar(const UiEvent&) {
  if (auto* wallet = WindowManager::Instance().GetOrCreate<WalletBarWindow>()) wallet->Open();
}

// ---- the timed reward and the store bonus ----

void MainHudWindow::OpenTimedRewardPanel(const UiEvent&) {
  SetShown(timedRewardPanel, true);
  // The button gives way to its panel. The refresh comes after both changes, so it works on the
  // new visibility.
  Hide(timedRewardButton);
  RefreshTimerPanels();
}

void MainHudWindow::CloseTimedRewardPanel(const UiEvent&) { Hide(timedRewardPanel); }

void MainHudWindow::OnTimedRewardShopButton(const UiEvent&) {
  // The panel is put away before the hub opens on its store tab, so it is not waiting there when
  // the player comes back.
  Hide(timedRewardPanel);
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(HubScreen::kStoreTab);
}

void MainHudWindow::OnTimedRewardClaim(const UiEvent&) {
  Hide(timedRewardPanel);
  Hide(timedRewardButton);
  // Set before the request and the refresh, so the timer panels see the reward as claimed at once
  // and do not wait for the server's answer.
  TimedRewardModel::Instance().state = TimedRewardState::Claimed;
  ServerApi::ClaimTimedReward();
  RefreshTimerPanels();
}

void MainHudWindow::OpenStoreBonusPanel(const UiEvent&) {
  SetShown(storeBonusPanel, true);
  Hide(storeBonusButton);
  // Opening the panel uses the flag up, and it is cleared before the refresh so that the refresh
  // already works with it off.
  StoreBonusModel::Instance().flag = false;
  RefreshTimerPanels();
}

void MainHudWindow::CloseStoreBonusPanel(const UiEvent&) { Hide(storeBonusPanel); }

void MainHudWindow::OnStoreBonusBuy(const UiEvent&) {
  Hide(storeBonusPanel);
  std::shared_ptr<const PackageRow> row = GameDataRegistry::Instance().GetPackageRow(StoreBonusModel::Instance().packageId);
  // An unknown package, or one that is not sold through the store, ends the tap here with the
  // panel closed and no purchase begun.
  if (!row || !row->IsStoreProduct()) return;
  engine::Ref<PurchaseListener> listener = PurchaseListener::Instance();
  // While one purchase is running, no second one starts. The check applies only if there is a
  // listener; without one the method goes on.
  if (listener && listener->state() == PurchaseListener::kStateBusy) return;
  // A linked account buys one of the product directly. An unlinked one gets the prompt instead,
  // which receives the same row, and this method then starts no purchase itself.
  if (IsAccountLinked()) {
    BuyProduct(row->productId, 1);
    return;
  }
  if (auto* prompt = WindowManager::Instance().GetOrCreate<UnlinkedPurchasePopup>()) {
    // The prompt is given its package before it opens, so it never appears with the content of an
    // earlier use.
    prompt->Setup(row, false);
    prompt->Open();
  }
}

void MainHudWindow::OnStoreBonusClaim(const UiEvent&) {
  Hide(storeBonusPanel);
  Hide(storeBonusButton);
  // As with the timed reward, the closed state is set before the request and the refresh, so the
  // panels change at once and not with the server's reply.
  StoreBonusModel::Instance().state = StoreBonusState::Closed;
  ServerApi::ClaimStoreBonus();
  RefreshTimerPanels();
}

// ---- the account-link reward ----

bool MainHudWindow::IsAccountLinked() { return !UnlinkedPurchasePopup::IsAccountUnlinked(); }

void MainHudWindow::ShowLinkOffer(const UiEvent&) {
  // A reward already claimed ends the tap before anything changes, even if the offer's button is
  // still on screen from before the claim.
  if (PlayerData::OneTimeRewardClaimed) return;
  Hide(linkOfferButton);
  if (linkRewardPanel) {
    linkRewardPanel->SetVisible(true);
    SetNumber(linkRewardAmountLabel, LinkRewardAmount());
  }
  // Read once and used for both buttons and the status text, so the three cannot disagree within
  // one opening. Linked shows the claim button, unlinked the link button.
  const bool linked = IsAccountLinked();
  SetShown(linkAccountButton, !linked);
  SetShown(linkRewardClaimButton, linked);
  SetTextById(linkRewardStatusLabel, linked ? kLinkedStatusTextId : kUnlinkedStatusTextId);
}

void MainHudWindow::OnLinkOfferLater(const UiEvent&) {
  Hide(linkRewardPanel);
  // ShowLinkOffer hid the button when it opened the panel. Putting the offer off runs the usual
  // conditions again, so the button returns unless the reward has been claimed meanwhile.
  RefreshLinkOfferButton();
}

void MainHudWindow::OnLinkOfferOpenLink(const UiEvent&) {
  Hide(linkRewardPanel);
  // The answer is kept on the scene controller and not in the window. It is set before the address
  // opens, because the browser may send the game to the background.
  MainSceneController::linkOfferAnswered = true;
  engine::Application::OpenURL(UnlinkedPurchasePopup::kLinkAddress);
}

void MainHudWindow::OnLinkOfferClaim(const UiEvent&) {
  Hide(linkRewardPanel);
  // Nothing is marked as claimed on the client here. The offer keeps following
  // PlayerData::OneTimeRewardClaimed, which this method leaves unchanged.
  ServerApi::ClaimOneTimeReward(1);
}

void MainHudWindow::RefreshLinkOfferButton() {
  const TutorialManager& tutorial = TutorialManager::Instance();
  // The comparison is strict: at kLinkOfferStep itself the offer is still hidden, and it first
  // shows one step later or once the tutorial is done. A claimed reward hides it in either case.
  if ((tutorial.IsDone() || tutorial.GetStep() > kLinkOfferStep) && !PlayerData::OneTimeRewardClaimed) {
    ShowLinkOfferButton(kLinkOfferIconKey, kLinkOfferTitleId, kLinkOfferTextId);
  } else {
    Hide(linkOfferButton);
  }
}

void MainHudWindow::ShowLinkOfferButton(std::string_view iconKey, int32_t titleId, int32_t textId) {
  // Each element is skipped when the layout lacks it, so a refresh of a
  // window without the offer goes on with its other steps.
  SetShown(linkOfferButton, true);
  Hide(linkOfferHiddenElement);
  // The content's picture, or the account's pictogram where it has none.
  IconSheet::ShowOr(linkOfferIcon.Get(), LinkOfferIcon(iconKey), Icon::Players);
  SetTextById(linkOfferTitleLabel, titleId);
  // The shadow gets the same text id as the title in front; a different one would show as two
  // overlapping titles.
  SetTextById(linkOfferTitleLabelAlt, titleId);
  // This text goes on the link button inside the panel, not on the offer. It is set here, so the
  // caption is in place by the time ShowLinkOffer shows that button.
  if (Button2D* link = linkAccountButton.Get()) link->SetTextById(textId);
  // The mark shows only for a linked account, so the refresh that a tap on it runs can only be
  // reached in that state.
  SetShown(linkedAccountElement, IsAccountLinked());
}

// Looks the picture up once and keeps the outcome, because the offer is refreshed often and the
// lookup goes through the resource folders. An empty result is kept too, so a missing picture
// costs one search and not one per refresh.
std::shared_ptr<engine::Texture> MainHudWindow::LinkOfferIcon(std::string_view iconKey) {
  KeptIcon& kept = linkOfferIconKept;
  // The kept result counts only for the same key and the same bundle generation, and only while
  // its texture is alive. If nothing was found at generation 3, it stays nothing until the
  // generation becomes 4, when a newly loaded bundle may hold the picture. A texture destroyed
  // meanwhile also causes a new search.
  const bool current = kept.looked && kept.key == iconKey &&
                       kept.bundleGeneration == AssetBundleManager::Instance().generation() &&
                       (!kept.texture || kept.texture->alive());
  if (!current) {
    kept.texture = ResourceLoader::Instance().FindIconInAnyFolder(iconKey);
    kept.key = iconKey;
    // The generation is stored along with the result; with an old value the next call would find a
    // mismatch and search again each time.
    kept.bundleGeneration = AssetBundleManager::Instance().generation();
    kept.looked = true;
  }
  return kept.texture;
}

// ---- small operations of the HUD ----

void MainHudWindow::SetExchangeBadge(bool visible) {
  // The badge follows the argument both ways, but the button can only be turned on here. With true
  // a hidden button appears; with false the badge goes and a visible button stays.
  SetShown(exchangeReadyBadge, visible);
  // An exchange button already shown stays.
  if (exchangeButton && !exchangeButton->IsVisible()) exchangeButton->SetVisible(visible);
}

void MainHudWindow::ShowCommanderBadge() {
  Element2D* badge = commanderBadge.Get();
  if (badge == nullptr) return;
  badge->SetVisible(true);
  // Plays the animation from its default clip on every call, so a second commander is announced
  // again even if the badge is still visible.
  if (auto* animation = badge->gameObject()->GetComponent<TimescaleIndependentAnimation>()) animation->PlayDefault();
}

void MainHudWindow::ShowServerNotice() {
  // The flag lives in PlayerData and not in the window, so opening the HUD again does not repeat a
  // notice already shown.
  if (PlayerData::announcementShown) return;
  // A notice that finds the HUD covered stays unshown; the next notice reply
  // tries again.
  if (!IsHudOnTop()) return;
  // Set only once the notice is sure to be shown, and before the box opens, so another notice
  // reply arriving while the box is up does not put a second one over it.
  PlayerData::announcementShown = true;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton,
                                          LocalizedStringTable::Instance().GetText(kNoticeTitleId),
                                          PlayerData::announcementText,
                                          UiEventHandler::Bind(this, &MainHudWindow::OnServerNoticeClosed));
}

// The ticker waits for the player to close the notice, so the two do not compete for attention.
void MainHudWindow::OnServerNoticeClosed(const UiEvent&) { ShowTickerPanel(); }

void MainHudWindow::ShowTickerPanel() { SetShown(tickerPanel, true); }

}  // namespace game
