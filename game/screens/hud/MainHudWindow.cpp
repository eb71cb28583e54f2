#include "game/screens/hud/MainHudWindow.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "game/models/BattleState.h"
#include "game/battle/units/DeviceGenerationOffset.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/SafeFormat.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/core/AnalyticsBridge.h"
#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/base/SpawnManager.h"
#include "game/models/FriendBattleList.h"
#include "game/platform/AchievementService.h"
#include "game/scene/MainSceneController.h"
#include "game/platform/AccountSession.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/TextField2D.h"
#include "engine/assets/Prefabs.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/platform/AccountSession.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"
#include "game/ui/windows/PopupManager.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/rows/BuildingKind.h"
#include "game/platform/PurchaseListener.h"
#include "game/ui/windows/MessageBoxStyle.h"

namespace game {
namespace {

// The pulse over an amount that grew.
constexpr float kGainSeconds = 0.4f;
// Each wallet count's resource pictogram at its cell's left, the count a
// few units right of it.
constexpr float kWalletIconInset = 13.0f;
constexpr float kWalletIconSide = 22.0f;
constexpr float kWalletGap = 5.0f;
// The storage meter under each resource's amount.
constexpr float kWalletMeterHeight = 3.0f;
constexpr float kWalletMeterInset = 3.0f;

// The texts of a purchase that failed or never got an answer.
constexpr int32_t kPurchaseFailedTitle = 1304;
constexpr int32_t kPurchaseFailedText = 3908;
constexpr int32_t kPurchaseTimedOutText = 4021;

bool Shown(const engine::Ref<Element2D>& element) { return element && element->IsVisible(); }

void Hide(const engine::Ref<Element2D>& element) {
  if (element) element->SetVisible(false);
}

constexpr int32_t kWindowRow = 144;
constexpr std::string_view kMenuEventName = "hud_menu";

}  // namespace

engine::GameObject* MainHudWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("MainHud", parent);
  auto* w = b.Window<MainHudWindow>();
  // The player's corner: card, name and the board value.
  b.Button("PlayerCard", {-250, 40}, {460, 300}).Hidden().Bind(w->playerCard);
  b.Image("PlayerPanel", {-400, 210}, {200, 60}).Bind(w->playerPanel);
  b.Label("PlayerName", {-400, 220}, {180, 30}).Bind(w->playerNameLabel);
  b.Label("Avatar", {-470, 210}, {50, 50}).Bind(w->playerAvatarIcon);
  BlankImage::Apply(b.Image("StepGated", {-400, 170}, {200, 30}).Bind(w->stepGatedElement));
  // The name entry field shows only with its panel: alone it would take
  // taps meant for the map.
  b.Image("RenamePanel", {0, 100}, {360, 120}).Bind(w->renamePanel);
  b.Into(w->renamePanel.Get());
  b.TextField("RenameField", {0, 0}, {320, 40}).Bind(w->renameField);
  b.Out();
  // The work slots at the top.
  b.LeadingIcon(b.Label("WorkSlots", {0, 220}, {120, 30}).Bind(w->workSlotCountLabel), Icon::Settings);
  BlankImage::Apply(b.Image("WorkSlotsEffect", {0, 220}, {120, 30}).Bind(w->workSlotCountEffect));
  // The side menu's button sits in the group that the side menu hides while
  // it is open. The buttons and badges built at the origin stand where
  // PlaceOnEdges puts them.
  b.Image("MainGroupE", {0, 0}, {100, 100}).Bind(w->mainGroupE);
  b.Into(w->mainGroupE.Get());
  b.Button("Menu", {0, -20}, {80, 60}).Bind(w->menuButton);
  b.Out();
  b.Button("Inbox", {0, 0}, {80, 60}).Bind(w->inboxButton);
  // The rank flash and the level notice: they show what is put on them, and
  // a tap on them does nothing, so they have no button face.
  BlankImage::Apply(b.Button("OptionalA", {240, -210}, {80, 60}).Bind(w->optionalButtonA));
  BlankImage::Apply(b.Button("OptionalB", {340, -210}, {80, 60}).Bind(w->optionalButtonB));
  b.Button("Battle", {0, 0}, {kBigButtonWidth, kBigButtonHeight}).Bind(w->battleButton);
  // Hints and markers.
  b.Label("ProductionHint", {0, 150}, {300, 30}).Bind(w->productionHintElement);
  b.Image("OwnedItemsMarker", {0, 0}, {20, 20}).Bind(w->hudMarker);
  b.Image("StoreBadge", {0, 0}, {20, 20}).Bind(w->storeBadge);
  b.Label("StoreOfferBadge", {0, 0}, {40, 20}).Bind(w->storeOfferBadge);
  b.Label("AchievementBadge", {0, 0}, {30, 20}).Bind(w->achievementBadge);
  b.Image("BattleListBadge", {0, 0}, {20, 20}).Bind(w->friendBattleBadge);
  // The wallet in the top bar's right end: three resources with their
  // bars, then the premium currency, each amount right after its icon.
  for (size_t i = 0; i < 4; ++i) {
    const engine::Vector2 cell = WalletCell(i);
    const float left = cell.x - kWalletCellWidth / 2.0f;
    const engine::Vector2 icon{left + kWalletIconInset, cell.y};
    const float textLeft = icon.x + kWalletIconSide / 2.0f + kWalletGap;
    const float textWidth = left + kWalletCellWidth - textLeft;
    const engine::Vector2 text{textLeft + textWidth / 2.0f, cell.y};
    const bool premium = i == 3;
    const std::string n = premium ? std::string("Premium") : "Resource" + std::to_string(i + 1);
    const auto right = ScreenAnchor::TopRight;
    // The cell's own fill, drawn before the amount: the base never shows
    // through it.
    WindowBackdrop::FillUnder(
        *b.Element<Element2D>(n + "Cell", cell, {kWalletCellWidth, kWalletCellHeight}).Anchor(right).get());
    if (!premium) {
      // The storage meter runs along the cell's bottom edge under the
      // amount, from the text's start, so the amount keeps its contrast.
      const float meterRight = left + kWalletCellWidth - kWalletMeterInset;
      const engine::Vector2 meter{(textLeft + meterRight) / 2.0f, cell.y - kWalletCellHeight / 2.0f + kWalletMeterInset};
      b.Bar(n + "Bar", meter, {meterRight - textLeft, kWalletMeterHeight}).Anchor(right).Bind(w->resourceBars[i]);
    }
    auto amount = b.Label(n, text, {textWidth, kWalletCellHeight}).AlignInBox(0).Anchor(right);
    amount.Bind(premium ? w->premiumLabel : w->resourceLabels[i]);
    const Icon kind = premium ? Icon::Premium : IconSheet::ForResource(static_cast<int32_t>(i) + 1);
    b.Pictogram(n + "Icon", icon, {kWalletIconSide, kWalletIconSide}, kind).Anchor(right);
    auto gain = b.Image(n + "Gain", cell, {kWalletCellWidth, kWalletCellHeight}).Anchor(right);
    gain.Bind(premium ? w->premiumGainEffect : w->resourceGainEffects[i]);
    BlankImage::Apply(gain);
    TimescaleIndependentAnimation::AttachOneShot(gain->gameObject(), "gain", kGainSeconds);
  }
  b.Image("BattleToggle", {200, 140}, {30, 30}).Hidden().Bind(w->battleToggleMark);
  // Between the player panel's right end and the own base's first button.
  b.Button("Rank", {-267, 210}, {60, 60}).Bind(w->rankButton);
  BuildFrameElements(b, w);
  BuildRefreshElements(b, w);
  BuildLayoutElements(b, w);
  BuildCardElements(b, w);
  BuildInfoElements(b, w);
  BuildHandlerElements(b, w);
  PlaceOnEdges(w);
  // Each function's button shows its pictogram and a one-word caption.
  const std::pair<Element2D*, std::pair<Icon, const char*>> faces[] = {
      {w->catalogueButton.Get(), {Icon::Catalogue, "hud_catalogue"}},
      {w->campaignButton.Get(), {Icon::Campaign, "hud_campaign"}},
      {w->shopButton.Get(), {Icon::Shop, "hud_shop"}},
      {w->productionButton.Get(), {Icon::Unit, "hud_production"}},
      {w->commanderButton.Get(), {Icon::Commanders, "hud_commanders"}},
      {w->playerRowsButton.Get(), {Icon::Players, "hud_players"}},
      {w->resetNoticeButton.Get(), {Icon::Notice, "hud_notice"}},
      {w->metaEventButton.Get(), {Icon::Event, "hud_event"}},
      {w->catalogueTab5Button.Get(), {Icon::Offers, "hud_offers"}},
      {w->rankButton.Get(), {Icon::Rank, "hud_rank"}},
      {w->menuButton.Get(), {Icon::Settings, "hud_menu"}},
      {w->inboxButton.Get(), {Icon::Inbox, "hud_inbox"}},
      {w->battleButton.Get(), {Icon::Unit, "hud_battle"}},
      {w->itemListButton.Get(), {Icon::Item, "hud_items"}},
      {w->rewardInboxButton.Get(), {Icon::Item, "hud_gifts"}},
      {w->categoryTrackButton.Get(), {Icon::Rank, "hud_track"}},
      {w->levelRewardButton.Get(), {Icon::Star, "hud_levels"}},
      {w->achievementButton.Get(), {Icon::Star, "hud_trophies"}},
      {w->baseMenuButton.Get(), {Icon::Settings, "hud_base"}},
      {w->clanWarEntryButton.Get(), {Icon::Unit, "hud_war"}},
      {w->catalogueTab6Button.Get(), {Icon::Shop, "hud_store"}},
      {w->plainPanelButton.Get(), {Icon::Info, "hud_tips"}},
      {w->standardBuffButton.Get(), {Icon::Offers, "hud_buffs"}},
      {w->wideBuffButton.Get(), {Icon::Offers, "hud_buffs"}},
      {w->modeSlotButton.Get(), {Icon::Campaign, "hud_layouts"}},
      {w->modeSlotButtonB.Get(), {Icon::Campaign, "hud_layouts"}},
      {w->clanWarButton.Get(), {Icon::Unit, "hud_clan"}},
      {w->buffShopButton.Get(), {Icon::Offers, "hud_effects"}},
      {w->exchangeButton.Get(), {Icon::Resource1, "hud_exchange"}},
      {w->startButton.Get(), {Icon::Campaign, "hud_start"}},
      {w->ownBaseButtonB.Get(), {Icon::Players, "hud_stats"}},
      {w->kind13Button.Get(), {Icon::Star, "hud_visitor"}},
  };
  for (const auto& [button, face] : faces) {
    // Over the world, the caption stands on a chip as the display's texts do.
    if (Label2D* caption = b.IconAndCaption(button, face.first, face.second)) WindowBackdrop::FillUnder(*caption);
  }
  // The buff shop's pictogram shows always; the group's rule shows and
  // hides the shop's highlight, which draws once it has a picture.
  if (Element2D* shop = w->buffShopButton.Get()) {
    if (engine::Transform* face = shop->transform()->Find(std::string(kBuffIconName))) {
      face->gameObject()->SetName(std::string(kBuffShopFaceName));
    }
    b.Into(shop);
    BlankImage::Apply(b.Image(std::string(kBuffIconName), {0, 0}, shop->size));
    b.Out();
  }
  // The side toggle's click is wired to nothing: it shows no empty face.
  BlankImage::Apply(dynamic_cast<Label2D*>(static_cast<Element2D*>(w->sideToggle.Get())));
  // Over the world the texts stand on chips of the kit's fill, so the base
  // below never shows through them.
  const std::initializer_list<Element2D*> chips = {
      w->workSlotCountLabel.Get(), w->achievementBadge.Get(), w->rankPointsLabel.Get(), w->playerLevelLabel.Get(),
      w->playerCounterLabel.Get(), w->scoreLabel.Get(),          w->scoreChangeLabel.Get(), w->rankRewardMark.Get(),
      w->rankIntroLabel.Get(),     w->linkOfferTitleLabel.Get(), w->linkOfferTitleLabelAlt.Get(),
      // The counts and timers beside their buttons.
      w->battleCounterLabel.Get(), w->battleTimerLabel.Get(), w->giftTimerLabel.Get(), w->clanWarTimerLabel.Get(),
      w->standardBuffTimerLabel.Get(), w->wideBuffTimerLabel.Get(), w->catalogueCountBadge.Get(),
      w->rewardInboxCountBadge.Get(), w->storeOfferBadge.Get(), w->featureNoticeLabel.Get()};
  for (Element2D* chip : chips) {
    if (chip != nullptr) WindowBackdrop::FillUnder(*chip);
  }
  // On the notched phone the player's card moves in from the left edge with
  // the corner it opens from (PlaceOnEdges moves what stands at that edge).
  if (Element2D* card = w->playerCard.Get()) card->gameObject()->AddComponent<DeviceGenerationOffset>();
  // Behind every window opened over the base: a touch on a window's button
  // that overlaps the HUD's goes to the window.
  engine::Transform* root = b.root()->transform();
  const engine::Vector3 at = root->localPosition();
  root->SetLocalPosition({at.x, at.y, at.z + kBehindWindowsDepth});
  return b.root();
}

void MainHudWindow::RegisterWindow() {
  GiveSceneSteps();
  // Made once and kept: replies, the scene and other windows reach into it.
  WindowManager::Instance().AddRow<MainHudWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &MainHudWindow::BuildPrefab);
  GiveTutorialSteps();
}

void MainHudWindow::OnMenuButton(const UiEvent&) {
  if (ObjectPlacementWindow::GetOpen() != nullptr || keyedListOpenPending || sideMenuOpen) return;
  LockButtons(kMenuLockDelay);
  sideMenuOpen = true;
  if (ModeFrameWindow* frame = WindowManager::Instance().GetOrCreate<ModeFrameWindow>()) {
    frame->Open();
    frame->ShowMode2();
  }
  AnalyticsBridge::TrackEventName(kMenuEventName);
}

void MainHudWindow::CloseSideMenu() {
  if (!sideMenuOpen) return;
  if (ModeFrameWindow* frame = WindowManager::Instance().Get<ModeFrameWindow>()) frame->Close();
  sideMenuOpen = false;
}

void MainHudWindow::OnBattleButton(const UiEvent&) {
  LockButtons(0.0f);
  if (BattleState::IsLevelFeatureUnlocked()) {
    if (LadderWindow* lobby = WindowManager::Instance().GetOrCreate<LadderWindow>()) lobby->Open();
    return;
  }
  PopupManager::Instance().ShowMessageBox(
      MessageBoxStyle::Notice, std::string(),
      SafeFormat::Format(LocalizedStringTable::Instance().GetText(kBattleLockedTextId), BattleState::GetUnlockLevel()));
}

MainHudWindow* MainHudWindow::GetOpen() {
  MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>();
  return hud != nullptr && hud->IsOpen() ? hud : nullptr;
}

std::array<engine::Ref<Element2D>*, 6> MainHudWindow::MainGroups() {
  return {&mainGroupA, &mainGroupB, &mainGroupF, &mainGroupC, &mainGroupD, &mainGroupE};
}

bool MainHudWindow::IsOverlayShown() const { return Shown(levelUpPanel) || Shown(overlayPanel); }

void MainHudWindow::ShowProductionHint() {
  if (productionHintElement) productionHintElement->SetVisible(true);
}

void MainHudWindow::HideOptionalButtons() {
  Hide(optionalButtonA);
  Hide(optionalButtonB);
}

void MainHudWindow::SetMarkerVisible(bool visible) {
  if (hudMarker) hudMarker->SetVisible(visible);
}


void MainHudWindow::RefreshAchievementBadges() {
  if (MainSceneController::visitView) return;
  const int32_t claimable = AchievementService::Instance().GetClaimableCount();
  if (Label2D* badge = achievementBadge.Get()) {
    badge->SetVisible(claimable > 0);
    if (claimable > 0) badge->SetText(claimable > 9 ? std::string(kMoreThanNine) : std::to_string(claimable));
  }
  const FriendBattleList& battles = FriendBattleList::Instance();
  if (Element2D* badge = friendBattleBadge.Get()) badge->SetVisible(!battles.entriesA.empty() || !battles.entriesB.empty());
}

void MainHudWindow::SpawnBuildingCompanions() {
  for (Building* building : BaseView::Instance().GetBuildingsOfKind(BuildingKind::FlyingModel)) {
    if (building != nullptr) SpawnManager::Instance().AddBuildingModel(*building);
  }
}

// ---- a store purchase ----

void MainHudWindow::BuyProduct(const std::string& productId, int32_t quantity) {
  if (!PurchaseListener::CanMakePayments()) return;
  PopupManager::Instance().ShowWaitIndicator();
  purchaseWaitActive = true;
  purchaseWaitSeconds = 0.0f;
  engine::Ref<PurchaseListener> listener = PurchaseListener::Instance();
  PurchaseListener::BuyProduct(listener.Get(), productId, quantity, AccountSession::Instance().GetUserId());
}

void MainHudWindow::StepPurchaseWait(float deltaSeconds) {
  PurchaseListener::StepPurchaseWait(purchaseWaitActive, purchaseWaitSeconds, deltaSeconds, kPurchaseWaitLimit);
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  HudLink::openStep = [] { return static_cast<HudLink*>(MainHudWindow::GetOpen()); };
  MapSelectionController::openHudStep = [] {
    if (auto* hud = WindowManager::Instance().GetOrCreate<MainHudWindow>()) hud->Open();
  };
  return true;
}();

}  // namespace

}  // namespace game
