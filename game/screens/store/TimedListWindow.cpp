/*
 * Builds the window's element tree in code, draws it from shared models and sends its purchases to
 * the server. The figures live in TimedList, PlayerData and ConfirmationRequestModel; the window
 * itself keeps little more than element references, so redrawing means calling a fill method
 * again. Server replies arrive in steps registered by name with ServerApi::SetScreenStep, which
 * look the window up and refill it. OfferOnSale picks between offer and pass for the main page,
 * the detail button and the ticking countdown. A purchase runs from a panel's buy button through a
 * confirmation box to a Confirm handler, which spends premium locally before it sends the request.
 */
#include "game/screens/store/TimedListWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCommander.h"
#include "game/api/ServerApiStore.h"
#include "game/api/ServerApiTimed.h"
#include "game/models/TimedList.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/DataItemRow.h"
#include "game/data/rows/ItemType.h"
#include "game/flow/TutorialManager.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/SceneRefs.h"
#include "game/net/messages/store/StoreStatusRequest.h"
#include "game/net/messages/store/TimedStoreRequest.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/store/RotatingShopWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/net/messages/store/StoreTimersRequest.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 172;

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// A null reference is skipped, which lets the fill methods switch long lists of elements without
// testing each one first.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// Reads the element's own active flag. Hiding a parent panel through SetShown does not go through
// the child's flag, so a label inside a closed panel can still count as shown here.
template <class T>
bool Shown(const engine::Ref<T>& element) {
  return element && element->gameObject()->activeSelf();
}

void SetText(const engine::Ref<Label2D>& label, std::string_view text) {
  if (label) label->SetText(text);
}

void SetIcon14(const engine::Ref<Label2D>& label, const DataItemRow& row) {
  if (label) IconSheet::ShowOr(label.Get(), ResourceLoader::Instance().LoadCategory14Icon(row.iconName), Icon::Item);
}

// A Label2D found under the element by its child name; null when missing.
Label2D* ChildLabel(const engine::Ref<Element2D>& holder, std::string_view name) {
  return holder ? holder->GetChildComponent<Label2D>(name) : nullptr;
}

// A reward pair holds the item's id at index 0 and its amount at index 1. The data table is keyed
// by text, hence the conversion. Callers test the result for null and skip that reward.
std::shared_ptr<const DataItemRow> RewardRow(const std::array<int32_t, 2>& reward) {
  return GameDataRegistry::Instance().GetRowByKey(std::to_string(reward[0]));
}

// The time left at real time now of a countdown stamped when it arrived,
// truncated toward zero.
int32_t SecondsLeft(int32_t seconds, float stamp) {
  // For example, 90 seconds stamped at 10.0 and read at 40.5 gives 90 - 30.5 = 59.5, returned as
  // 59. The result goes negative after the end, and because of the truncation -0.5 still reads as
  // 0.
  return engine::SaturateToInt32(static_cast<float>(seconds) - (engine::Time::realtimeSinceStartup() - stamp));
}

// Read afresh from the singleton on each call, so a fill that follows a server reply works on the
// model's current values.
const TimedList& Offer() { return TimedList::Instance(); }

// The figures of the offer as TimedList names them.
int32_t OfferPrice() { return Offer().offerValue2; }
int32_t OfferRegularPrice() { return Offer().offerValue1; }
int32_t OfferDiscountPercent() { return Offer().offerCount; }

// A title held by the offer wins; an empty one falls back to the localized text.
std::string OfferTitle() {
  return Offer().offerLabel.empty() ? Text(TimedListWindow::kOfferTitleText) : Offer().offerLabel;
}

std::string DiscountText() {
  return SafeFormat::Format(Text(TimedListWindow::kDiscountText), OfferDiscountPercent());
}

}  // namespace

// Creates the elements and binds them to the window's fields. Children added between b.Into and
// b.Out belong to that parent and are placed relative to it, so the two calls must stay paired.
// Elements that depend on the offer or pass start hidden and are switched on by the fill methods.
engine::GameObject* TimedListWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("TimedList", parent);
  auto* w = b.Window<TimedListWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {960, 640});

  // The resource bar across the top, each amount with its info button.
  const std::array<engine::Ref<Label2D>*, 6> bar = {&w->resource1Label,    &w->resource2Label,
                                                    &w->resource3Label,    &w->cappedPointsLabel,
                                                    &w->counterPointsLabel, &w->premiumLabel};
  for (size_t i = 0; i < bar.size(); ++i) {
    // Clear of the back buttons at both ends, each amount starting after its icon.
    const float x = -370.0f + 150.0f * static_cast<float>(i);
    // Same order as the bar array above, since both are read with the same index; a new resource
    // has to be added to both at the same position.
    constexpr Icon kBarIcons[] = {Icon::Resource1,    Icon::Resource2,     Icon::Resource3,
                                  Icon::CappedPoints, Icon::CounterPoints, Icon::Premium};
    b.LeadingIcon(b.Label("Amount" + std::to_string(i + 1), {x, 290}, {110, 32}).Bind(*bar[i]), kBarIcons[i]);
    // There are six amounts but five info buttons, so the last amount, premium, gets none.
    if (i < w->infoButtons.size()) {
      b.Button("Info" + std::to_string(i + 1), {x + 60.0f, 290}, {28, 28}).Text("?").Bind(w->infoButtons[i]);
    }
  }
  b.Label("EntryCountdown", {300, 250}, {300, 28}).Bind(w->entryCountdownLabel);
  b.Image("StoreBadge", {440, 210}, {24, 24}).Bind(w->storeBadge).Hidden();

  // The main page.
  b.Label("Title", {0, 220}, {600, 40}).Font(13).Bind(w->titleLabel).Hidden();
  b.Image("MarkA", {-360, 220}, {48, 48}).Bind(w->offerMarkA).Hidden();
  b.Image("MarkB", {-300, 220}, {48, 48}).Bind(w->offerMarkB).Hidden();
  // Lays out n rewards in a group of their own. The slots pointer must lead to at least n entries,
  // and the group is stored at index n - 1, which is how FillMainPage finds the group for a given
  // number of rewards.
  const auto rewardLayout = [&](size_t n, RewardSlot* slots) {
    auto group = b.Image("Rewards" + std::to_string(n), {0, 80}, {720, 200});
    group.Bind(w->rewardGroups[n - 1]).Hidden();
    b.Into(group.get());
    for (size_t i = 0; i < n; ++i) {
      // Centres the row on the group: one reward sits at 0, two at -110 and 110, three at -220, 0
      // and 220.
      const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * 220.0f;
      // The count just under its reward's picture: the two read as one.
      b.Image("Icon" + std::to_string(i + 1), {x, 20}, {90, 90}).Bind(slots[i].icon);
      b.Label("Count" + std::to_string(i + 1), {x, -38}, {160, 30}).Bind(slots[i].amount);
    }
    b.Out();
  };
  rewardLayout(1, &w->reward1of1);
  rewardLayout(2, w->rewardsOf2.data());
  rewardLayout(3, w->rewardsOf3.data());
  auto passIcon = b.Image("PassIcon", {0, 80}, {200, 200});
  passIcon.Bind(w->passIcon).Hidden();
  b.Into(passIcon.get());
  // Has no field in the window. FillMainPage finds it by name under the pass picture, so both
  // places must go on using kPassCaptionChild.
  b.Label(std::string(kPassCaptionChild), {0, -110}, {400, 30});
  b.Out();
  b.Label("Countdown", {0, -60}, {400, 30}).Bind(w->countdownLabel).Hidden();
  auto price = b.Image("Price", {0, -110}, {400, 50});
  price.Bind(w->priceGroup).Hidden();
  b.Into(price.get());
  b.LeadingIcon(b.Label("Regular", {-80, 0}, {140, 40}).Bind(w->regularPriceLabel).Hidden(), Icon::Premium);
  auto strike = b.Image("Strike", {-80, 0}, {140, 4}).Bind(w->discountMark).Hidden();
  // In front of the regular price's digits, which it strikes through.
  strike->transform()->SetLocalPosition({-80, 0, -2});
  b.LeadingIcon(b.Label("Charged", {80, 0}, {140, 40}).Bind(w->discountPriceLabel).Hidden(), Icon::Premium);
  b.Out();
  // Lies outside the price group, so hiding that group does not hide it; FillMainPage switches it
  // separately.
  b.Label("Percent", {240, -110}, {160, 40}).Bind(w->discountPercentLabel).Hidden();
  auto passBuy = b.Image("PassBuy", {0, -110}, {300, 50});
  passBuy.Bind(w->passBuyGroup).Hidden();
  b.Into(passBuy.get());
  b.Label("PassPrice", {0, 0}, {200, 40}).Bind(w->passPriceLabel);
  b.Out();
  b.Button("Detail", {0, -180}, {240, 60}).Text(">>").Bind(w->detailButton);

  // Shortcuts and the two back buttons.
  b.Button("Back", {-440, 290}, {64, 48}).Text("<").Bind(w->backButton);
  b.Button("Back2", {440, 290}, {64, 48}).Text("X").Bind(w->backButton2);
  b.Button("RotatingShop", {380, -260}, {160, 48}).Text("Shop").Bind(w->rotatingShopButton);
  for (size_t i = 0; i < w->catalogueButtons.size(); ++i) {
    // Each opens that tab of the catalogue and wears the tab's look.
    const HubScreen::TabLook look = HubScreen::TabLookOf(static_cast<int32_t>(i) + 1);
    // The six buttons run from -420 to 230. With a width of 120 the last one ends at 290, just
    // short of the rotating shop button, whose left edge is at 300.
    const engine::Vector2 at{-420.0f + 130.0f * static_cast<float>(i), -260};
    Button2D* button = b.Button("Catalogue" + std::to_string(i + 1), at, {120, 48}).Bind(w->catalogueButtons[i]);
    b.IconAndCaption(button, look.icon, look.captionKey);
  }

  // The pass panel.
  auto pass = b.Image("PassPanel", {0, 0}, {700, 480});
  pass.Bind(w->passPanel).Hidden();
  b.Into(pass.get());
  // Found by name in FillPassPanel, like the caption under the pass picture, so the name must stay
  // kPassDayChild.
  b.Label(std::string(kPassDayChild), {0, 190}, {400, 30});
  b.Label("ValueA", {0, 120}, {600, 30}).Bind(w->passValueALabel);
  b.Label("HoursA", {0, 80}, {600, 30}).Bind(w->passHoursALabel);
  b.Label("ValueB", {0, 40}, {600, 30}).Bind(w->passValueBLabel);
  b.Label("HoursB", {0, 0}, {600, 30}).Bind(w->passHoursBLabel);
  b.Label("Price", {0, -80}, {200, 40}).Bind(w->passPanelPriceLabel);
  b.Button("Buy", {0, -170}, {240, 60}).Text("Buy").Bind(w->passBuyButton);
  b.Button("Close", {320, 210}, {56, 56}).Text("X").Bind(w->passPanelCloseButton);
  b.Out();

  // The offer panel.
  auto offer = b.Image("OfferPanel", {0, 0}, {800, 520});
  offer.Bind(w->offerPanel).Hidden();
  b.Into(offer.get());
  b.Label("Title", {0, 220}, {600, 40}).Bind(w->offerTitleLabel);
  // The offer panel's counterpart of rewardLayout, with a name and a description added to each
  // reward. The same rule holds: n slots behind the pointer, and the group at index n - 1.
  const auto offerLayout = [&](size_t n, OfferItemSlot* slots) {
    auto group = b.Image("Items" + std::to_string(n), {0, 60}, {760, 260});
    group.Bind(w->offerGroups[n - 1]).Hidden();
    b.Into(group.get());
    for (size_t i = 0; i < n; ++i) {
      // Wider spacing than on the main page to make room for the texts: two rewards sit at -125
      // and 125, three at -250, 0 and 250.
      const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * 250.0f;
      const std::string k = std::to_string(i + 1);
      b.Image("Icon" + k, {x, 70}, {120, 120}).Bind(slots[i].icon);
      b.Label("Count" + k, {x, -5}, {200, 28}).Bind(slots[i].amount);
      b.Label("Name" + k, {x, -40}, {230, 28}).Bind(slots[i].name);
      b.Label("Text" + k, {x, -95}, {230, 70}).Bind(slots[i].description);
    }
    b.Out();
  };
  offerLayout(1, &w->offer1of1);
  offerLayout(2, w->offersOf2.data());
  offerLayout(3, w->offersOf3.data());
  b.Label("Countdown", {0, -110}, {400, 30}).Bind(w->offerCountdownLabel).Hidden();
  b.LeadingIcon(b.Label("Regular", {-120, -160}, {140, 40}).Bind(w->offerRegularPriceLabel), Icon::Premium);
  // The charged price and the percentage share this group, so an offer without a discount shows
  // the regular price alone.
  auto discount = b.Image("Discount", {80, -160}, {300, 40});
  discount.Bind(w->offerDiscountGroup).Hidden();
  b.Into(discount.get());
  b.LeadingIcon(b.Label("Charged", {-60, 0}, {140, 40}).Bind(w->offerDiscountPriceLabel), Icon::Premium);
  b.Label("Percent", {80, 0}, {140, 40}).Bind(w->offerDiscountPercentLabel);
  b.Out();
  b.Button("Buy", {0, -220}, {240, 60}).Text("Buy").Bind(w->offerBuyButton);
  b.Button("Close", {370, 230}, {56, 56}).Text("X").Bind(w->offerPanelCloseButton);
  b.Out();

  w->infoPanel.AddTo(b, true);
  return b.root();
}

namespace {
// The board's state asked again for the screens redraws the countdown.
void GiveReplySteps() {
  // The steps look the window up when a reply arrives instead of capturing a pointer, because a
  // reply can come when no window exists. Each of them must therefore cope with a null result.
  ServerApi::SetScreenStep("RequestEntryBoardOnce", "TimedListWindow", [](ServerRequest&) {
    if (auto* window = WindowManager::Instance().Get<TimedListWindow>()) window->UpdateEntryCountdown();
  });
  // The store timers' reply shows the store's badge while a bonus runs.
  ServerApi::SetScreenStep("RequestStoreTimers", "TimedListWindow", [](ServerRequest& message) {
    TimedListWindow* list = WindowManager::Instance().Get<TimedListWindow>();
    if (list == nullptr) return;
    const auto& timers = static_cast<StoreTimersRequest&>(message);
    const std::array<float, 9> percents = timers.SalePercents();
    // One positive percentage among the nine is enough to show the badge. An active value in
    // TimedList shows it too, even when all nine are zero.
    const bool running = std::any_of(percents.begin(), percents.end(), [](float p) { return p > 0.0f; });
    list->SetStoreBadgeVisible(running || TimedList::Instance().GetFirstActiveValue() > 0);
  });
}

// The window's part of the timed boost and the timed offer's replies.
void GiveTimedCallSteps() {
  ServerApi::SetScreenStep("ActivatePremiumBoost.Listed", "TimedListWindow", [](ServerRequest&) {
    TimedListWindow* window = WindowManager::Instance().Get<TimedListWindow>();
    if (window == nullptr) return;
    // With the pass now running, the refill can replace the buy price by the pass day. The labels
    // are refilled as well, since premium is among them.
    window->FillMainPage();
    window->FillResourceLabels();
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 3395, 3396);
  });
  // Premium given back after a failed purchase shows in the labels.
  ServerApi::SetScreenStep("RestorePaidPremium", "TimedListWindow", [](ServerRequest&) {
    if (TimedListWindow* window = WindowManager::Instance().Get<TimedListWindow>()) window->FillResourceLabels();
  });
  // The offer opens the window when it is not open yet.
  ServerApi::SetScreenStep("RequestStoreEntries", "TimedListWindow", [](ServerRequest& message) {
    TimedListWindow* window = WindowManager::Instance().Get<TimedListWindow>();
    // Open sends RequestStoreEntries itself, so a reply that opens the window here is followed by
    // another request. A reply that finds the window open goes straight to the check below.
    if (window == nullptr || !window->IsOpen()) {
      window = WindowManager::Instance().GetOrCreate<TimedListWindow>();
      if (window == nullptr) return;
      window->Open();
    }
    const auto& entries = static_cast<TimedStoreRequest&>(message);
    // A reply without time left or without entries leaves the page as it is drawn.
    if (entries.secondsLeft > 0 && !entries.entryPairs.empty()) window->FillMainPage();
  });
  ServerApi::SetScreenStep("ClaimTimedList", "TimedListWindow", [](ServerRequest& message) {
    // A reply with openStore set leaves the page alone. Otherwise the refill consults OfferOnSale
    // again, and an offer now marked as claimed gives way to the pass.
    if (static_cast<StoreStatusRequest&>(message).openStore) return;
    if (TimedListWindow* window = WindowManager::Instance().Get<TimedListWindow>()) window->FillMainPage();
  });
}
}  // namespace

// Ties the window to its prefab: the window row and the builder are registered under the same
// path, kPrefabPath, so the two must not drift apart.
void TimedListWindow::RegisterWindow() {
  GiveReplySteps();
  GiveTimedCallSteps();
  WindowManager::Instance().AddRow<TimedListWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &TimedListWindow::BuildPrefab);
}

// Binds the buttons to their handlers. The pass panel's buy button is left out on purpose of
// order: FillPassPanel binds or unbinds it according to the time the pass has left.
void TimedListWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  GiveTimedCallSteps();
  using Handler = void (TimedListWindow::*)(const UiEvent&);
  BindClick(backButton, this, &TimedListWindow::OnBack);
  BindClick(backButton2, this, &TimedListWindow::OnBack);
  BindClick(detailButton, this, &TimedListWindow::OnOpenDetail);
  BindClick(passPanelCloseButton, this, &TimedListWindow::OnPassPanelClose);
  BindClick(offerPanelCloseButton, this, &TimedListWindow::OnOfferPanelClose);
  BindClick(offerBuyButton, this, &TimedListWindow::OnBuyOffer);
  BindClick(rotatingShopButton, this, &TimedListWindow::OnOpenRotatingShop);
  static constexpr std::array<Handler, 6> kTabs = {
      &TimedListWindow::OnCatalogueTab1, &TimedListWindow::OnCatalogueTab2, &TimedListWindow::OnCatalogueTab3,
      &TimedListWindow::OnCatalogueTab4, &TimedListWindow::OnCatalogueTab5, &TimedListWindow::OnCatalogueTab6};
  // The loop runs over the buttons but also indexes kTabs, so the handler table needs one entry
  // per button. The same goes for infoButtons and kViews below.
  for (size_t i = 0; i < catalogueButtons.size(); ++i) BindClick(catalogueButtons[i], this, kTabs[i]);
  static constexpr std::array<Handler, 5> kViews = {
      &TimedListWindow::OnResource1Info, &TimedListWindow::OnResource2Info, &TimedListWindow::OnResource3Info,
      &TimedListWindow::OnCappedPointsInfo, &TimedListWindow::OnCounterPointsInfo};
  for (size_t i = 0; i < infoButtons.size(); ++i) BindClick(infoButtons[i], this, kViews[i]);
  infoPanel.Wire(UiEventHandler::Bind(this, &TimedListWindow::CloseInfoPanel),
                 UiEventHandler::Bind(this, &TimedListWindow::OnInfoPanelAction));
}

void TimedListWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  SetShown(passPanel, false);
  SetShown(offerPanel, false);
  infoPanel.Hide();
  // Stays hidden until the store timers' reply decides about it, so a badge from an earlier
  // opening does not linger while the request is under way.
  SetShown(storeBadge, false);
  FillResourceLabels();
  UpdateEntryCountdown();
  FillMainPage();
  ServerApi::RequestStoreEntries(false);
  ServerApi::RequestStoreTimers();
}

void TimedListWindow::Update() {
  // The pass shares countdownLabel with the offer and writes its day there. Without this test the
  // offer's countdown would overwrite that day on the next update.
  if (OfferOnSale()) {
    if (Shown(countdownLabel)) countdownLabel->SetText(OfferCountdownText());
    if (Shown(offerCountdownLabel)) offerCountdownLabel->SetText(OfferCountdownText());
  }
  UpdateEntryCountdown();
}

void TimedListWindow::Close() {
  // The window closes itself before it touches the entry board, and when the board is missing or
  // not open nothing further happens.
  Screen2DHandler::Close(false);
  EntryBoardWindow* board = WindowManager::Instance().Get<EntryBoardWindow>();
  if (board == nullptr || !board->IsOpen()) return;
  // After a back the board shows its last view again; otherwise it plays its
  // closing animation.
  if (returnToBoardView) {
    board->RestoreView();
  } else {
    board->PlayCloseAnimation();
  }
}

// Works in fractions of a second and is not clamped: 90 seconds received at 100.0 give 59.5 at
// 130.5, and a negative value once the time is over. Callers that need a floor apply it
// themselves.
float TimedListWindow::OfferSecondsLeft() {
  return static_cast<float>(Offer().offerSecondsLeft) -
         (engine::Time::realtimeSinceStartup() - Offer().offerSecondsLeftReceivedAt);
}

bool TimedListWindow::OfferExists() { return !Offer().offerPairs.empty(); }

// The time left plays no part here. An offer that has run out but was not claimed stays on the
// page with its countdown held at zero, and OnBuyOffer turns its purchase down.
bool TimedListWindow::OfferOnSale() { return OfferExists() && !Offer().offerClaimed; }

// Counts down whole days from the end. Taking one second off first keeps exact multiples on the
// right day: 604800 gives 7 - 604799 / 86400 = 7 - 6 = day 1, and 86400 gives 7 - 0 = day 7. Zero
// also gives day 7. The input must not exceed 604800, or the result drops below 1.
int32_t TimedListWindow::PassDay(int32_t remainingAtStamp) {
  return kPassDays - std::max(remainingAtStamp - 1, 0) / kSecondsPerDay;
}

// Decides whether FillOfferPanel runs the description through the formatter; for other item types
// the text is shown exactly as the table holds it.
bool TimedListWindow::IsAmountInDescription(const DataItemRow& row) {
  return IsRewardItemType(row.itemType) || row.itemType == ItemType::ServerOnly18;
}

std::string TimedListWindow::OfferCountdownText() const {
  // Held at zero so that an expired offer does not show a negative duration. A value such as 12.7
  // is then handed over as whole seconds.
  const float left = std::max(OfferSecondsLeft(), 0.0f);
  return SafeFormat::Format(Text(kOfferCountdownText), DurationFormatter::Format(engine::SaturateToInt32(left)));
}

void TimedListWindow::FillMainPage() {
  // Everything that depends on the state is hidden first, because this method runs again after
  // replies and the offer and the pass show different elements. Without the reset, parts of the
  // previous state would stay visible beside the new one.
  SetShown(titleLabel, false);
  SetShown(passIcon, false);
  for (const auto& group : rewardGroups) SetShown(group, false);
  SetShown(countdownLabel, false);
  SetShown(regularPriceLabel, false);
  SetShown(priceGroup, false);
  SetShown(discountPercentLabel, false);
  SetShown(discountPriceLabel, false);
  SetShown(discountMark, false);
  SetShown(passBuyGroup, false);
  SetShown(offerMarkA, Offer().offerFlagA);
  SetShown(offerMarkB, Offer().offerFlagB);

  if (!OfferOnSale()) {
    SetShown(titleLabel, true);
    if (titleLabel) titleLabel->SetTextById(kPassTitleText);
    SetShown(passIcon, true);
    if (passIcon) {
      passIcon->SetTexture(ResourceLoader::Instance().LoadCategory7Icon(kPassIconName));
      if (Label2D* caption = passIcon->GetChildComponent<Label2D>(kPassCaptionChild)) {
        caption->SetText(SafeFormat::Format(Text(kPassCaptionText), PlayerData::specialPurchaseValueB));
      }
    }
    SetShown(passBuyGroup, true);
    SetShown(passPriceLabel, true);
    SetText(passPriceLabel, std::to_string(PlayerData::specialPurchasePrice));
    // Without an active boost the page keeps the buy price. With one, the price is hidden and the
    // pass day shown, provided at least one second is left.
    if (PlayerData::boostValue < 1) return;
    SetShown(passBuyGroup, false);
    if (SecondsLeft(PlayerData::boostSeconds, PlayerData::boostStamp) < 1) return;
    SetShown(countdownLabel, true);
    // The day comes from the seconds as they arrived, not from the time left now, so it changes
    // when PlayerData gets new values and not while the window stands open.
    SetText(countdownLabel, SafeFormat::Format(Text(kPassDayText), PassDay(PlayerData::boostSeconds)));
    return;
  }

  SetShown(titleLabel, true);
  SetText(titleLabel, OfferTitle());
  SetShown(priceGroup, true);
  SetShown(regularPriceLabel, true);
  SetText(regularPriceLabel, std::to_string(OfferRegularPrice()));
  // Equal prices mean no discount: the regular price then stands alone, without the strike, the
  // charged price or the percentage.
  if (OfferPrice() != OfferRegularPrice()) {
    SetShown(discountPriceLabel, true);
    SetText(discountPriceLabel, std::to_string(OfferPrice()));
    SetShown(discountMark, true);
    SetShown(discountPercentLabel, true);
    SetText(discountPercentLabel, DiscountText());
  }
  const auto& rewards = Offer().offerPairs;
  RewardSlot* slots = nullptr;
  // Layouts exist for one to three rewards. With any other number slots stays null and all groups
  // remain hidden, while the title, price and countdown still appear.
  switch (rewards.size()) {
    case 1: slots = &reward1of1; break;
    case 2: slots = rewardsOf2.data(); break;
    case 3: slots = rewardsOf3.data(); break;
    default: break;
  }
  if (slots != nullptr) {
    // Shows the one group built for this number of rewards; with two rewards that is index 1.
    for (size_t i = 0; i < rewardGroups.size(); ++i) SetShown(rewardGroups[i], i + 1 == rewards.size());
    for (size_t i = 0; i < rewards.size(); ++i) {
      const auto row = RewardRow(rewards[i]);
      if (!row) continue;
      SetIcon14(slots[i].icon, *row);
      SetText(slots[i].amount, std::to_string(rewards[i][1]));
    }
  }
  SetShown(countdownLabel, true);
  SetText(countdownLabel, OfferCountdownText());
}

void TimedListWindow::UpdateEntryCountdown() {
  const ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  // The shop list's refresh period, as the rotating shop counts it (the
  // draw has a countdown of its own).
  int32_t left = SecondsLeft(model.offerCSeconds, model.offerCStamp);
  // With 600 left the display reads 600, with 599 it reads 604. Zero is thus reached five seconds
  // after the real end, when left is -5, and the request below goes out no earlier than that. A
  // period of 0 gets no margin, as it stands for a missing countdown.
  if (model.offerCSeconds != 0 && left < kEntryMarginBelow) left += kEntryMargin;
  if (left <= 0) {
    // A model that holds no countdown (none sent, none received yet) asks
    // nothing: a reply that leaves it out would otherwise start the next
    // request at once, without end.
    if (model.offerCSeconds > 0) ServerApi::RequestEntryBoardOnce(true);
    SetText(entryCountdownLabel, SafeFormat::Format(Text(kEntryCountdownText), std::string(kEntryRefreshingText)));
    return;
  }
  SetText(entryCountdownLabel, SafeFormat::FormatArgs(Text(kEntryCountdownText), {DurationFormatter::Format(left)}));
}

void TimedListWindow::SetStoreBadgeVisible(bool visible) { SetShown(storeBadge, visible); }

void TimedListWindow::FillResourceLabels() {
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  SetText(resource1Label, DeviceUtil::FormatCount(wallet.GetResource1()));
  SetText(resource2Label, DeviceUtil::FormatCount(wallet.GetResource2()));
  SetText(resource3Label, DeviceUtil::FormatCount(wallet.GetResource3()));
  SetText(cappedPointsLabel, DeviceUtil::FormatCount(PlayerData::GetCappedPoints()));
  // Has to come before the counter points are read in the next line, or the label could show a
  // figure above the maximum.
  MainSceneController::ClampCounterPoints();
  SetText(counterPointsLabel, DeviceUtil::FormatCount(PlayerData::GetCounterPoints()));
  SetText(premiumLabel, DeviceUtil::FormatCount(wallet.GetPremium()));
}

// ---- panels ----

void TimedListWindow::OnOpenDetail(const UiEvent&) {
  if (OfferOnSale()) {
    FillOfferPanel();
    return;
  }
  // Fixes the price at the moment the panel opens. OnBuyPass and ConfirmBuyPass both check the
  // balance against this copy, and the latter spends it.
  pendingPassPrice = PlayerData::specialPurchasePrice;
  FillPassPanel();
}

void TimedListWindow::OnOfferPanelClose(const UiEvent&) { SetShown(offerPanel, false); }

void TimedListWindow::OnPassPanelClose(const UiEvent&) { SetShown(passPanel, false); }

void TimedListWindow::FillOfferPanel() {
  SetShown(offerPanel, true);
  SetText(offerTitleLabel, OfferTitle());
  const auto& rewards = Offer().offerPairs;
  OfferItemSlot* slots = nullptr;
  // Picks the slots by the number of rewards, as FillMainPage does for the page, but fills the
  // panel's own groups.
  switch (rewards.size()) {
    case 1: slots = &offer1of1; break;
    case 2: slots = offersOf2.data(); break;
    case 3: slots = offersOf3.data(); break;
    default: break;
  }
  if (slots != nullptr) {
    for (size_t i = 0; i < offerGroups.size(); ++i) SetShown(offerGroups[i], i + 1 == rewards.size());
    const LocalizedStringTable& texts = LocalizedStringTable::Instance();
    for (size_t i = 0; i < rewards.size(); ++i) {
      const auto row = RewardRow(rewards[i]);
      if (!row) continue;
      const std::string amount = std::to_string(rewards[i][1]);
      SetIcon14(slots[i].icon, *row);
      SetText(slots[i].amount, amount);
      SetText(slots[i].name, texts.GetTextByKey(row->nameKey));
      const std::string& description = texts.GetTextByKey(row->column4);
      // A description from the table is untrusted as a format.
      SetText(slots[i].description,
              IsAmountInDescription(*row) ? SafeFormat::Format(description, amount) : description);
    }
  }
  SetShown(offerCountdownLabel, true);
  SetText(offerCountdownLabel, OfferCountdownText());
  SetText(offerRegularPriceLabel, std::to_string(OfferRegularPrice()));
  // The same comparison as on the main page, so page and panel agree on whether the offer is
  // discounted.
  const bool discounted = OfferPrice() != OfferRegularPrice();
  SetShown(offerDiscountPriceLabel, discounted);
  SetShown(offerDiscountPercentLabel, discounted);
  SetShown(offerDiscountGroup, discounted);
  if (discounted) {
    SetText(offerDiscountPriceLabel, std::to_string(OfferPrice()));
    SetText(offerDiscountPercentLabel, DiscountText());
  }
}

void TimedListWindow::FillPassPanel() {
  if (passPanel) {
    SetShown(passPanel, true);
    const int32_t left = SecondsLeft(PlayerData::boostSeconds, PlayerData::boostStamp);
    // One handler value serves both for binding the click and for removing it again, so the two
    // branches refer to the same target.
    const UiEventHandler buy = UiEventHandler::Bind(this, &TimedListWindow::OnBuyPass);
    Label2D* day = ChildLabel(passPanel, kPassDayChild);
    // The button opens up at a full second past the end: the time left is truncated toward zero,
    // so -0.4 still reads as 0 and keeps it disabled, while -1.2 reads as -1 and enables it.
    if (left < 0) {
      if (passBuyButton) {
        passBuyButton->Enable();
        BindClick(passBuyButton, buy);
      }
      if (day != nullptr) day->SetText("");
    } else {
      if (passBuyButton) {
        passBuyButton->Disable();
        passBuyButton->RemoveListener(UiEventKind::Click, buy);
      }
      if (day != nullptr) {
        day->SetText(SafeFormat::Format(Text(kPassDayText), PassDay(PlayerData::boostSeconds)));
      }
    }
  }
  SetText(passValueALabel, SafeFormat::Format(Text(kPassValueAText), PlayerData::specialPurchaseValueA));
  // Divided as floating point so that part hours survive: 5400 seconds give 1.5.
  SetText(passHoursALabel, SafeFormat::Format(Text(kPassHoursAText),
                                              static_cast<float>(PlayerData::specialPurchaseSecondsA) / 3600.0f));
  SetText(passHoursBLabel, SafeFormat::Format(Text(kPassHoursBText),
                                              static_cast<float>(PlayerData::specialPurchaseSecondsB) / 3600.0f));
  SetText(passValueBLabel, SafeFormat::Format(Text(kPassValueBText), PlayerData::specialPurchaseValueB));
  SetText(passPanelPriceLabel, std::to_string(PlayerData::specialPurchasePrice));
}

// ---- purchases ----

void TimedListWindow::OnBuyOffer(const UiEvent&) {
  // The panel can stay open while the offer runs out or is claimed, so both are tested at the
  // click and not just when the panel is filled.
  if (OfferSecondsLeft() <= 0.0f || Offer().offerClaimed) return;
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // Nothing is spent yet. A balance check that fails ends the purchase here, and the spending
  // waits for ConfirmBuyOffer behind the message box.
  if (scene == nullptr || !scene->CheckPremiumAmount(OfferPrice(), this)) return;
  PopupManager::Instance().ShowMessageBoxWithOption(
      OfferPrice(), Text(kPurchaseTitle), SafeFormat::Format(Text(kOfferConfirmText), OfferPrice()),
      UiEventHandler::Bind(this, &TimedListWindow::ConfirmBuyOffer), {});
}

void TimedListWindow::ConfirmBuyOffer(const UiEvent&) {
  SetShown(offerPanel, false);
  // Read once, so the amount taken from the wallet and the amount sent to the server are the same.
  const int32_t price = OfferPrice();
  // Premium is taken locally before the server has answered, and the labels show it at once. If
  // the purchase fails, the RestorePaidPremium step refills them after the amount is given back.
  ResourceOps::SpendPremium(price);
  FillResourceLabels();
  ServerApi::ClaimTimedList(false, price);
}

void TimedListWindow::OnBuyPass(const UiEvent&) {
  if (PlayerData::boostValue > 0) return;
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr || !scene->CheckPremiumAmount(pendingPassPrice, this)) return;
  PopupManager::Instance().ShowChoiceDialog(
      PlayerData::specialPurchasePrice, Text(kPurchaseTitle), Text(kPassConfirmText),
      ResourceLoader::Instance().LoadCategory7Icon(kPassIconName), false,
      UiEventHandler::Bind(this, &TimedListWindow::ConfirmBuyPass), {}, true);
}

void TimedListWindow::ConfirmBuyPass(const UiEvent&) {
  // Repeats the checks of OnBuyPass, because the boost may have started or the balance changed
  // while the dialog was open.
  if (PlayerData::boostValue > 0) return;
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr || !scene->CheckPremiumAmount(pendingPassPrice, this)) return;
  // This one value is spent, sent with the activation request and reported in the three analytics
  // events, which keeps them consistent.
  const int32_t price = pendingPassPrice;
  ResourceOps::SpendPremium(price);
  FillResourceLabels();
  SetShown(passPanel, false);
  ServerApi::ActivatePremiumBoost(price);
  AnalyticsBridge::TrackValueEvent("premium_spent", "timed_pass", "store", price, {});
  AnalyticsBridge::TrackValueEvent("timed_pass_bought", "timed_pass", "store", price, {});
  AnalyticsBridge::TrackEvent("timed_pass", "buy", "store", price, {});
}

// ---- navigation ----

void TimedListWindow::OnBack(const UiEvent&) {
  // Must be set before Close, which reads it to choose between restoring the board's view and
  // playing its closing animation.
  returnToBoardView = true;
  Close();
}

void TimedListWindow::OnOpenRotatingShop(const UiEvent&) {
  // This window closes first, so the board is dealt with before the shop appears. The shop's two
  // flags are set before its Open runs.
  Close();
  if (RotatingShopWindow* shop = WindowManager::Instance().GetOrCreate<RotatingShopWindow>()) {
    shop->keepClosedOnBack = true;
    shop->openedFromTimedStore = true;
    shop->Open();
  }
}

// Takes a tab from 1 to 6, the numbering used by the shortcut handlers. The information panel
// comes through here as well, with tab 6.
void TimedListWindow::OpenCatalogueTab(int32_t tab) {
  Close();
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) {
    hub->storeFlag = true;
    hub->Open(tab);
  }
}

void TimedListWindow::OnInfoPanelAction(const UiEvent&) {
  const TutorialManager& tutorial = TutorialManager::Instance();
  // Holds the action back while the tutorial is unfinished and stands at kInfoTutorialStep; a
  // finished tutorial does not block it, whatever step is stored.
  if (!tutorial.IsDone() && tutorial.GetStep() == kInfoTutorialStep) return;
  infoPanel.OnResourceInfoTapped();
}

}  // namespace game
