/*
 * Builds the catalogue window with its wallet header, six tabs, item list and overlay panels, and
 * runs its opening and closing. Both ways of opening go through PrepareOpen, select a tab (one the
 * tutorial forces comes first), hide the overlays and end in ApplyOpenGates. Close forgets the
 * store data and gives the camera and the screen back. Server replies arrive through steps
 * registered by name, which look the window up when they run instead of holding a pointer to it.
 */
#include "game/screens/store/HubScreen.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/assets/Prefabs.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/SoundPlayer.h"
#include "game/models/BattleState.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/rows/CatalogueObjectRow.h"
#include "game/flow/TutorialManager.h"
#include "game/models/DailyUsageModel.h"
#include "game/models/SceneRefs.h"
#include "game/net/messages/store/StoreStatusRequest.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneScreens.h"
#include "game/models/PlayerData.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/screens/store/TimedListWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/screens/store/RotatingShopWindow.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"
#include "game/net/messages/store/StoreTimersRequest.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 981;
constexpr float kDetailClipSeconds = 0.3f;

// Deactivates the element's whole object (its children with it).
template <class T>
void Deactivate(const engine::Ref<T>& element) {
  if (element) element->gameObject()->SetActive(false);
}

// Elements the prefab did not bind are skipped. The pointer to member fixes the handler's
// signature, so anything wired here takes a UiEvent.
template <class T>
void Listen(const engine::Ref<T>& element, HubScreen* window, void (HubScreen::*handler)(const UiEvent&)) {
  if (element) element->AddListener(UiEventKind::Click, UiEventHandler::Bind(window, handler));
}

}  // namespace

// ---- prefab ----

HubScreen::TabLook HubScreen::TabLookOf(int32_t tab) {
  constexpr std::array<TabLook, kTabCount> kLooks = {
      {{Icon::CappedPoints, "hub_tab_defence"}, {Icon::Unit, "hub_tab_army"}, {Icon::Resource1, "hub_tab_economy"},
       {Icon::Star, "hub_tab_special"}, {Icon::Clock, "hub_tab_boosts"}, {Icon::Shop, "hud_store"}}};
  // Tabs count from 1 and the table from 0. The clamp keeps a wrong number inside the table: tab 0
  // is read as tab 1, entry 0, and tab 9 as tab 6, entry 5.
  return kLooks.at(static_cast<size_t>(std::clamp(tab, 1, kTabCount) - 1));
}

engine::GameObject* HubScreen::BuildPrefab(engine::Transform* parent) {
  // The item list below names its cell prefab by path alone, so the cell's builder is registered
  // before the list is made. The check keeps a second build of the window from registering it
  // again.
  if (!engine::Prefabs::Contains(kCellPrefabPath)) {
    engine::Prefabs::Register(std::string(kCellPrefabPath), &HubScreen::BuildCellPrefab);
  }
  PrefabBuilder b("HubScreen", parent);
  auto* w = b.Window<HubScreen>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  // The header: wallet and points, each opening its info panel.
  // Each wallet amount starts right after its resource's icon.
  constexpr std::array<std::pair<const char*, Icon>, 6> kWallet = {
      {{"Resource1", Icon::Resource1}, {"Resource2", Icon::Resource2}, {"Resource3", Icon::Resource3},
       {"CappedPoints", Icon::CappedPoints}, {"CounterPoints", Icon::CounterPoints}, {"Premium", Icon::Premium}}};
  // The labels, places and widths run parallel to kWallet and must keep its order: index 3 is
  // CappedPoints in all four, at x 30 and 120 wide.
  const std::array<engine::Ref<Label2D>*, 6> walletLabels = {&w->resource1Label, &w->resource2Label, &w->resource3Label,
                                                             &w->cappedPointsLabel, &w->counterPointsLabel, &w->premiumLabel};
  constexpr std::array<float, 6> kWalletX = {-420, -270, -120, 30, 160, 300};
  constexpr std::array<float, 6> kWalletWidth = {140, 140, 140, 120, 120, 140};
  for (size_t i = 0; i < kWallet.size(); ++i) {
    b.LeadingIcon(b.Label(kWallet[i].first, {kWalletX[i], 250}, {kWalletWidth[i], 30}).Bind(*walletLabels[i]), kWallet[i].second);
  }
  b.Image("BattleToggle", {380, 250}, {24, 24}).Hidden().Bind(w->battleToggleMark);
  // The info buttons lie exactly over the amounts, with the same centres and sizes, so a tap on an
  // amount opens its panel. The premium amount has no such button.
  b.Button("Resource1Info", {-420, 250}, {140, 30}).Bind(w->headerButton1);
  b.Button("Resource2Info", {-270, 250}, {140, 30}).Bind(w->headerButton2);
  b.Button("Resource3Info", {-120, 250}, {140, 30}).Bind(w->headerButton3);
  b.Button("CappedPointsInfo", {30, 250}, {120, 30}).Bind(w->headerButton4);
  b.Button("CounterPointsInfo", {160, 250}, {120, 30}).Bind(w->headerButton5);
  // Not bound to a member; FindNamedParts finds it by its child name, so the name has to stay the
  // same in both places. The tab 6 marker further down works the same way.
  b.Label(std::string(kClanLabelChild), {0, 290}, {300, 34});
  // The top buttons: close, the timed list, the store and the confirmations.
  b.Button("Close", {450, 290}, {60, 60}).Text("X").Bind(w->topButtonA);
  b.IconAndCaption(b.Button("TimedList", {-450, 290}, {80, 50}).Bind(w->topButtonB), Icon::Clock, "hub_timed_list");
  b.IconAndCaption(b.Button("Store", {-350, 290}, {80, 50}).Bind(w->tutorialGatedButton), Icon::Shop, "hud_store");
  b.IconAndCaption(b.Button("Confirmations", {-250, 290}, {80, 50}).Bind(w->topButtonC), Icon::Offers, "hub_rotating");
  b.Image("FeatureA", {-450, 240}, {40, 20}).Bind(w->featureObjectA);
  b.Image("FeatureB", {-250, 240}, {40, 20}).Bind(w->featureObjectB);
  b.Image("EntryBoard", {-150, 290}, {40, 40}).Bind(w->entryBoardObject);
  // The six tabs with their badges, and the tutorial's pointers over 1 to 3.
  const std::array<engine::Ref<Button2D>*, kTabCount> buttons{&w->tab1Button, &w->tab2Button, &w->tab3Button,
                                                              &w->tab4Button, &w->tab5Button, &w->tab6Button};
  // The last two names break the pattern: tabBadgeA belongs to tab 5 and tabBadgeB to tab 6.
  const std::array<engine::Ref<Label2D>*, kTabCount> badges{&w->tab1Badge, &w->tab2Badge, &w->tab3Badge,
                                                            &w->tab4Badge, &w->tabBadgeA, &w->tabBadgeB};
  for (int32_t t = 0; t < kTabCount; ++t) {
    // Tabs stand 150 apart: tab 1 at -375, tab 3 at -75, tab 6 at 375. The three pointers and the
    // store timer below repeat these numbers, so they have to move along with the tabs.
    const float x = -375.0f + 150.0f * static_cast<float>(t);
    const std::string n = std::to_string(t + 1);
    const TabLook look = TabLookOf(t + 1);
    b.IconAndCaption(b.Button("Tab" + n, {x, 200}, {140, 50}).Bind(*buttons[static_cast<size_t>(t)]), look.icon,
                     look.captionKey);
    // Beside the tab's icon, inside it: the count goes with what the tab lists.
    b.Label("Tab" + n + "Badge", {x + 30, 210}, {28, 22}).Hidden().Bind(*badges[static_cast<size_t>(t)]);
  }
  b.Label("StoreTimer", {375, 165}, {140, 26}).Hidden().Bind(w->timerPanel);
  b.Image("Tab1Pointer", {-375, 240}, {40, 40}).Hidden().Bind(w->tab1Pointer);
  b.Image("Tab2Pointer", {-225, 240}, {40, 40}).Hidden().Bind(w->tab2Pointer);
  b.Image("Tab3Pointer", {-75, 240}, {40, 40}).Hidden().Bind(w->tab3Pointer);
  b.Image(std::string(kTab6MarkerChild), {400, 220}, {24, 24}).Hidden();
  // The list and the detail panel with the buy button under it.
  b.List("Items", {-450, 170}, {},
         {.viewSize = {640, 400}, .cellSize = {640, 80}, .cellPrefab = std::string(kCellPrefabPath),
          .hitsInView = true}).Bind(w->itemList);
  auto holder = b.Image("DetailHolder", {330, 40}, {240, 300}).Bind(w->detailAnimationHolder);
  TimescaleIndependentAnimation::AttachOneShot(holder->gameObject(), std::string(kDetailClip), kDetailClipSeconds);
  b.Label("Detail", {330, 60}, {240, 240}).Overflow(1, 240).Bind(w->detailPanel);
  b.Label("DetailTimer", {330, -110}, {240, 30}).Hidden().Bind(w->detailTimer);
  b.Button("Buy", {330, -200}, {200, 64}).TextKey("hub_buy").Bind(w->buyButton);
  // The countdowns of tab 5 sit on holders the rebuild hides.
  engine::Ref<Element2D> timerHolderA;
  // The label inside is not hidden itself, so it appears as soon as its holder does. The holder's
  // reference is local: the window keeps the label, not the holder.
  b.Image("Tab5TimerAHolder", {-300, -230}, {200, 30}).Hidden().Bind(timerHolderA);
  b.Into(timerHolderA.Get());
  b.Label("Tab5TimerA", {0, 0}, {200, 30}).Bind(w->tab5TimerA);
  b.Out();
  engine::Ref<Element2D> timerHolderB;
  b.Image("Tab5TimerBHolder", {-60, -230}, {200, 30}).Hidden().Bind(timerHolderB);
  b.Into(timerHolderB.Get());
  b.Label("Tab5TimerB", {0, 0}, {200, 30}).Bind(w->tab5TimerB);
  b.Out();
  // The panels that open over the list.
  b.Element<ComplexComponent2D>("DailyPanel", {0, 0}, {500, 300}).Hidden().Bind(w->dailyPanel);
  // The store's panels: the video reward, the special purchase and the
  // timed offer; then the wallet value info panel.
  BuildStoreElements(b, w);
  w->infoPanel.AddTo(b, true);
  return b.root();
}

namespace {
// Must stay equal to the cellSize given to the Items list in BuildPrefab, or the cells and their
// spacing no longer agree.
constexpr engine::Vector2 kCellSize{640.0f, 80.0f};
// The plain labels take these columns by their index: the few a cell shows
// at once fall in columns of their own.
constexpr size_t kCellLabelColumns = 4;
}  // namespace

// Makes one cell whose elements are found by number. The loop puts a part in every slot: a few
// numbers get a button, picture, priced label or nested cell, and the rest a plain label.
engine::GameObject* HubScreen::BuildCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("HubCell", parent);
  engine::GameObject* root = b.root();
  auto* cell = b.ListCell<ItemCell2D>(kCellSize);
  // The helper below indexes straight into the vector and does not grow it, so the size must be
  // set first. It returns a reference, which lets the loop assign to the slot.
  cell->elements.resize(kCellElementCount);
  auto at = [cell](size_t i) -> engine::Ref<Element2D>& { return cell->elements[i]; };
  // The cell's own backdrop, under its texts; then the icon at the left,
  // the buttons at the right, the name along the top of the middle and the
  // plain labels in the columns under it.
  const LayoutArea whole = LayoutArea::Of(kCellSize, {kCellSize.x / 2.0f, -kCellSize.y / 2.0f});
  b.Image("Back", whole.centre, whole.Inset(1).size);
  // Each strip is cut from what the one before left, so the name and the columns lie between the
  // icon and the buttons.
  LayoutArea inner = whole.Inset(6);
  const LayoutArea icon = inner.TakeLeft(64, 10);
  const LayoutArea buttons = inner.TakeRight(80, 10);
  const LayoutArea name = inner.TakeTop(30, 4);
  const std::vector<LayoutArea> columns = inner.Row(kCellLabelColumns, 8);
  // An element's column is its number modulo 4: 22 falls in column 2, 13 in column 1, 4 in column
  // 0. Elements with the same remainder, such as 9 and 13, lie on the same place and would cover
  // each other if shown together.
  const LayoutArea& costColumn = columns[22 % kCellLabelColumns];
  const LayoutArea& priceColumn = columns[13 % kCellLabelColumns];
  constexpr float kMarkSide = 18.0f, kMarkRoom = kMarkSide + 6.0f;
  for (size_t i = 0; i < kCellElementCount; ++i) {
    const std::string n = "E" + std::to_string(i);
    const LayoutArea& column = columns[i % kCellLabelColumns];
    switch (i) {
      case 16:
      case 17: {
        // Both buttons take the same place, so they are alternatives and not a pair.
        auto button = b.Button(n, buttons.centre, {buttons.size.x, 60});
        // The entry's own button buys it; the second one has no use the
        // catalogue's tabs show.
        if (i == 16) button.TextKey("hub_buy");
        // before the cell's own hit area
        button->transform()->SetLocalPosition({buttons.centre.x, buttons.centre.y, -2});
        at(i) = button.get();
        break;
      }
      case 18:
        // The entry's picture; the item's pictogram until one is put on it.
        at(i) = b.Pictogram(n, icon.centre, {64, 64}, Icon::Item).get();
        break;
      case 19:
        at(i) = b.Label(n, name.centre, name.size).Fit().get();
        break;
      case 22: {
        // The second cost in resource 2, or in resource 3 on its own part:
        // each amount after its resource's icon, the parts drawing nothing
        // themselves.
        Label2D* cost = b.LeadingIcon(b.Label(n, costColumn.centre, costColumn.size), Icon::Resource2);
        // The two resource parts become children of the cost label, and the second holds a label
        // of its own, so an amount in resource 3 can be reached by child names from element 22.
        // Each Into needs its Out: with one missing, the elements of the later rounds would end up
        // inside this label.
        b.Into(cost);
        BlankImage::Apply(b.Image("Resource2", {0, 0}, costColumn.size));
        Label2D* resource3 = BlankImage::Apply(b.Image(std::string(kResource3PartChild), {0, 0}, costColumn.size));
        b.Into(resource3);
        b.LeadingIcon(b.Label(std::string(kInnerLabelChild), {0, 0}, costColumn.size).Fit(), Icon::Resource3);
        b.Out().Out();
        at(i) = cost;
        break;
      }
      case 12:
        // The premium mark of a price in the premium currency (element 13).
        at(i) = b.Pictogram(n, {priceColumn.Left() + kMarkSide / 2.0f + 2.0f, priceColumn.centre.y}, {kMarkSide, kMarkSide},
                            Icon::Premium)
                    .get();
        break;
      case 13:
        // Leaves 24 free for the mark: the label is 24 narrower and its centre 12 further right,
        // so its right edge stays on the column's edge while its left edge moves in by 24.
        at(i) = b.Label(n, {priceColumn.centre.x + kMarkRoom / 2.0f, priceColumn.centre.y},
                        {priceColumn.size.x - kMarkRoom, priceColumn.size.y})
                    .Fit()
                    .AlignInBox(0)
                    .get();
        break;
      case 4:
        at(i) = b.LeadingIcon(b.Label(n, column.centre, column.size).Fit(), Icon::Clock);
        break;
      case 9:
        at(i) = b.LeadingIcon(b.Label(n, column.centre, column.size).Fit(), Icon::Resource1);
        break;
      case 36:
      case 38: {
        auto sub = b.Element<ItemCell2D>(n, {0, 0}, {640, 80});
        // Has the full count so that the same numbers work in the nested cell, but just 0 and 10
        // are filled here; the other slots are empty references and must be checked before use.
        sub->elements.resize(kCellElementCount);
        b.Into(sub);
        sub->elements[0] = b.Label("E0", {560, -10}, {80, 20}).get();
        sub->elements[10] = b.Label("E10", {300, -10}, {200, 20}).get();
        b.Out();
        at(i) = sub.get();
        break;
      }
      default:
        at(i) = b.Label(n, column.centre, column.size).Fit().get();
        break;
    }
  }
  // Gets no number in elements, so it has to be found by its child name.
  b.Image(std::string(kCellMarkerChild), whole.centre, whole.size);
  return root;
}

// A purchase in the open store tab may keep the player away the longest.
void HubScreen::GiveSceneSteps() {
  // Gives 100 when the window exists, is open and stands on the store tab, and 1 in every other
  // case. The window is looked up at each call, so the answer follows the tab.
  MainSceneScreens::awayStretches.catalogue = [] {
    const HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
    return hub != nullptr && hub->IsOpen() && hub->GetTab() == HubScreen::kStoreTab ? 100.0f : 1.0f;
  };
  MainSceneScreens::openPremiumShop = [] {
    if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(HubScreen::kStoreTab);
  };
  // The store timers' reply gives the catalogue its sale.
  ServerApi::SetScreenStep("RequestStoreTimers", "HubScreen", [](ServerRequest& message) {
    HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
    // A reply that comes when there is no window is dropped; it does not create one.
    if (hub == nullptr) return;
    // The cast is not checked at run time. It relies on this step being registered under the name
    // of the timers' request.
    const auto& timers = static_cast<StoreTimersRequest&>(message);
    hub->SetSaleState(static_cast<int32_t>(timers.startTime), static_cast<int32_t>(timers.endTime),
                      timers.SalePercents());
  });
}

// The catalogue's part of the timed boost and the timed offer's replies.
void HubScreen::GiveTimedCallSteps() {
  ServerApi::SetScreenStep("ActivatePremiumBoost", "HubScreen", [](ServerRequest&) {
    if (HubScreen* hub = WindowManager::Instance().Get<HubScreen>()) hub->RefreshTabContent();
  });
  // This step and the next differ in the ending of their names. The one for Hub rebuilds the list
  // of a window that exists, the one for Catalogue creates and opens the window first.
  ServerApi::SetScreenStep("RequestStoreEntries.Hub", "HubScreen", [](ServerRequest&) {
    if (HubScreen* hub = WindowManager::Instance().Get<HubScreen>()) hub->BuildStoreList();
  });
  // The HUD's catalogue button waited for these entries.
  ServerApi::SetScreenStep("RequestStoreEntries.Catalogue", "HubScreen", [](ServerRequest&) {
    if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) {
      hub->Open();
      hub->BuildStoreList();
    }
  });
  ServerApi::SetScreenStep("ClaimTimedList", "HubScreen", [](ServerRequest& message) {
    // The reply concerns this window just when its request had openStore set.
    if (!static_cast<StoreStatusRequest&>(message).openStore) return;
    if (HubScreen* hub = WindowManager::Instance().Get<HubScreen>()) hub->OnPremiumOfferBought();
  });
}

void HubScreen::RegisterWindow() {
  // The steps are set before any window exists, because some of them create it themselves.
  GiveSceneSteps();
  GiveTimedCallSteps();
  WindowManager::Instance().AddRow<HubScreen>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &HubScreen::BuildPrefab);
}

// ---- life cycle ----

HubScreen::HubScreen() = default;

void HubScreen::OnDestroy() {
  // The listener captures this, so it must be gone before the window is. An id of 0 means that
  // none is registered.
  if (dailyUsageListener_ != 0) DailyUsageModel::RemoveListener(dailyUsageListener_);
  dailyUsageListener_ = 0;
  Screen2DHandler::OnDestroy();
}

void HubScreen::Show() {
  Screen2DHandler::Show();
  GiveSceneSteps();
  GiveTimedCallSteps();
  // Keeps a repeated Show from adding a second listener, which would report one gift twice.
  if (dailyUsageListener_ == 0) {
    dailyUsageListener_ = DailyUsageModel::AddListener([this](DailyUsageModel::Change change) {
      // The model tells its listeners whether or not this window is on screen, so a gift that
      // becomes ready while it is closed is passed over here.
      if (change == DailyUsageModel::Change::GiftReady && IsOpen()) OnVideoRewardReady();
    });
  }
  Listen(topButtonA, this, &HubScreen::OnCloseClicked);
  Listen(topButtonB, this, &HubScreen::OnTimedListClicked);
  Listen(tutorialGatedButton, this, &HubScreen::OpenStoreTab);
  Listen(topButtonC, this, &HubScreen::OnConfirmationsClicked);
  for (int32_t tab = 1; tab <= kTabCount; ++tab) {
    if (Button2D* button = TabButton(tab)) {
      // All tabs share one handler, which has to find out from the event which tab was tapped.
      button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &HubScreen::OnTabClicked));
    }
  }
  Listen(headerButton1, this, &HubScreen::ShowResource1Info);
  Listen(headerButton2, this, &HubScreen::ShowResource2Info);
  Listen(headerButton3, this, &HubScreen::ShowResource3Info);
  Listen(headerButton4, this, &HubScreen::ShowCappedPointsInfo);
  Listen(headerButton5, this, &HubScreen::ShowCounterPointsInfo);
  Listen(buyButton, this, &HubScreen::OnBuyClicked);
  infoPanel.Wire(UiEventHandler::Bind(this, &HubScreen::CloseInfoPanel),
                 UiEventHandler::Bind(this, &HubScreen::OnInfoPanelAction));
  WireStoreListeners();
  if (itemList) itemList->AddListener(UiEventKind::ItemClicked, UiEventHandler::Bind(this, &HubScreen::OnItemTapped));
  if (WindowManager::Instance().Get<EntryBoardWindow>() != nullptr) Deactivate(entryBoardObject);
}

// Opens on a given tab. Unlike OnOpen it plays no sound, does not look up the named parts and does
// not read the remembered tab.
void HubScreen::Open(int32_t tab) {
  Screen2DHandler::Open(false);
  PrepareOpen();
  const int32_t forced = GetTutorialTab();
  // A forced tab of 0 means that the tutorial asks for none. With 2 forced and 6 asked for, tab 2
  // opens; with 0 forced, tab 6 does.
  SelectTab(forced != 0 ? forced : tab);
  infoPanel.Hide();
  HideRef(dailyPanel);
  HideRef(specialPurchasePanel);
  HideRef(timedOfferPanel);
  HideRef(timerPanel);
  specialPurchaseCountSnapshot = PlayerData::boostValue;
  RefreshCatalogueBadge();
  DailyUsageModel::Instance().RequestGiftStateOnce();
  ApplyOpenGates();
}

// The flag is ignored. The argument's type picks the overload: Open(false) comes here and uses the
// remembered tab, while Open(kStoreTab) goes to the one that takes a tab.
void HubScreen::Open(bool /*flag*/) { OnOpen(); }

void HubScreen::OnOpen() {
  // The base must be named: a plain Open(false) would pick the override above, which calls OnOpen
  // again without end.
  Screen2DHandler::Open(false);
  PrepareOpen();
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kOpenSound);
  FindNamedParts();
  const int32_t forced = GetTutorialTab();
  // The settings count tabs from 0 and SelectTab from 1, so a stored 0 opens tab 1 and a stored 5
  // opens tab 6.
  SelectTab(forced != 0 ? forced : ClientSettings::Instance().GetCatalogueTab() + 1);
  infoPanel.Hide();
  HideRef(detailTimer);
  HideRef(dailyPanel);
  RefreshCatalogueBadge();
  DailyUsageModel::Instance().RequestGiftStateOnce();
  HideRef(specialPurchasePanel);
  HideRef(timedOfferPanel);
  HideRef(timerPanel);
  specialPurchaseCountSnapshot = PlayerData::boostValue;
  ApplyOpenGates();
}

void HubScreen::PrepareOpen() {
  // Close switches the camera and the cover back, so each opening needs its matching Close.
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  RefreshCounters();
  RefreshTabBadges();
}

void HubScreen::ApplyOpenGates() {
  // The store button goes while the tutorial runs, and the two feature images go then too or when
  // there is an entry board window. For the board it is enough that the window exists; it need not
  // be open.
  if (!TutorialManager::Instance().IsDone()) {
    Deactivate(featureObjectA);
    Deactivate(featureObjectB);
    Deactivate(tutorialGatedButton);
  }
  if (WindowManager::Instance().Get<EntryBoardWindow>() != nullptr) {
    Deactivate(featureObjectA);
    Deactivate(featureObjectB);
    Deactivate(entryBoardObject);
  }
}

void HubScreen::Close(bool flag) {
  // The store's products are read again by the next opening of its tab:
  // the entries forgotten are not loaded any more, nor their states merged.
  tabEntries.clear();
  storeProducts.clear();
  storeEntries.clear();
  storeEntriesLoaded = false;
  storeStatesMerged = false;
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  ServerApi::RequestBoardValue(1);
  Screen2DHandler::Close(flag);
  if (SceneRefs::frameGuard) SceneRefs::frameGuard->Engage();
  // The board's view comes back when the board is open and the timed list is not. A timed list
  // opened from this window is already open at this point, which is why OnTimedListClicked opens
  // it before closing.
  const TimedListWindow* timedList = WindowManager::Instance().Get<TimedListWindow>();
  if (EntryBoardWindow* board = WindowManager::Instance().Get<EntryBoardWindow>();
      board != nullptr && board->IsOpen() && (timedList == nullptr || !timedList->IsOpen())) {
    board->RestoreView();
  }
}

void HubScreen::OnCloseClicked(const UiEvent&) { Close(false); }

void HubScreen::OnTimedListClicked(const UiEvent&) {
  // This order matters: closed first, the window would find no open timed list and restore the
  // entry board's view under it.
  if (TimedListWindow* list = WindowManager::Instance().GetOrCreate<TimedListWindow>()) list->Open();
  Close(false);
}

void HubScreen::OnConfirmationsClicked(const UiEvent&) {
  Close();
  // The shop's next Back skips its follow-up window once (keepClosedOnBack),
  // and it does not return to the unit detail window.
  if (RotatingShopWindow* window = WindowManager::Instance().GetOrCreate<RotatingShopWindow>()) {
    window->keepClosedOnBack = true;
    ConfirmationRequestModel::Instance().OpenedFromCommanderWindow = false;
    window->Open();
  }
}

// Changes the tab of the window that is already open, so none of the opening steps run again.
void HubScreen::OpenStoreTab(const UiEvent&) { SelectTab(kStoreTab); }

void HubScreen::FindNamedParts() {
  const auto child = [this](std::string_view name) { return transform()->Find(std::string(name)); };
  // Looked up once and then kept. A child that was not found leaves the reference empty and is
  // searched for again at the next OnOpen.
  if (!tab6Marker) {
    if (engine::Transform* marker = child(kTab6MarkerChild)) tab6Marker = marker->GetComponent<Element2D>();
  }
  if (!clanLabel) {
    if (engine::Transform* label = child(kClanLabelChild)) clanLabel = label->GetComponent<Label2D>();
  }
}

void HubScreen::ShowWalletInfo(int32_t resource) {
  infoPanel.ShowResourceInfo(resource);
  HideCompanionUnderEntryBoard();
}

void HubScreen::ShowCappedPointsInfo(const UiEvent&) {
  infoPanel.ShowCappedPointsInfo();
  HideCompanionUnderEntryBoard();
}

void HubScreen::ShowCounterPointsInfo(const UiEvent&) {
  infoPanel.ShowCounterPointsInfo();
  HideCompanionUnderEntryBoard();
}

void HubScreen::OnInfoPanelAction(const UiEvent&) {
  const TutorialManager& tutorial = TutorialManager::Instance();
  // On this one step, with the tutorial not yet marked as done, the tap does nothing. On the other
  // steps, and after the tutorial, it goes through to the panel.
  if (!tutorial.IsDone() && tutorial.GetStep() == kTutorialDoneStep) return;
  infoPanel.OnResourceInfoTapped();
}

void HubScreen::OpenLadderFromInfo() {
  if (!BattleState::IsLevelFeatureUnlocked()) {
    // While the feature is locked the player gets an explanation and the catalogue stays open,
    // since the way back comes before Close.
    ResourceInfoPanel::ExplainLadderLock();
    return;
  }
  Close(false);
  if (LadderWindow* ladder = WindowManager::Instance().GetOrCreate<LadderWindow>()) ladder->Open();
}

void HubScreen::HideCompanionUnderEntryBoard() {
  // Asks whether the entry board window exists, not whether it is open; Close, in contrast, asks
  // for an open one.
  if (companionElement && WindowManager::Instance().Get<EntryBoardWindow>() != nullptr) {
    companionElement->SetVisible(false);
  }
}

}  // namespace game
