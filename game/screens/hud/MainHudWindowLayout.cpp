// The HUD's showing: the layout chosen by screen and device, the old
// devices' quality drop, the listeners of every element in one ordered
// table, and the test whether anything covers the HUD.
#include <string>
#include <vector>

#include "engine/io/IosDevice.h"
#include "engine/io/Screen.h"
#include "game/models/SlotEntryModel.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/data/rows/BuildingKind.h"
#include "game/flow/GameFlowController.h"
#include "game/base/ResourceBuilding.h"
#include "game/flow/TutorialManager.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/rewards/LevelUpPopup.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The wide layout needs a screen no higher than this and this wide for its height.
constexpr int32_t kWideMaxHeight = 999;
constexpr float kWideMinAspect = 1.5f;
// Tutorial steps during which the side menu closes and the HUD counts as on top.
constexpr int32_t kSideMenuStepFirst = 41;
constexpr int32_t kSideMenuStepLast = 60;
// Window counts at which the HUD is still on top: alone, with the action
// bar, with the bar and the battle entry window.
constexpr int32_t kHudAlone = 1;
constexpr int32_t kHudAndBar = 2;
constexpr int32_t kHudBarAndBattleEntry = 3;
constexpr size_t kLevelUpValueLabels = 2;

using ClickHandler = void (MainHudWindow::*)(const UiEvent&);

// How an element is wired: the common press handler (or, for the debug
// inputs, its own handler on the press), its click handler, and whether the
// input lock lists it.
struct Wiring {
  Element2D* element;
  ClickHandler click;
  bool press;
  bool listed;
};

}  // namespace

void MainHudWindow::BuildLayoutElements(PrefabBuilder& b, MainHudWindow* w) {
  // The two buff groups: the standard one on the left, the wide one along
  // the bottom; the layout decides which one is used.
  // The buttons and their companions built at the origin stand where
  // PlaceOnEdges puts them.
  b.Button("StandardBuff", {0, 0}, {80, 60}).Bind(w->standardBuffButton);
  b.Image("StandardBuffLevel", {0, 0}, {24, 24}).Hidden().Bind(w->standardBuffLevelBadge);
  b.Label("StandardBuffTime", {0, 0}, {80, 20}).Hidden().Bind(w->standardBuffTimerLabel);
  b.Button("WideBuff", {0, 0}, {80, 60}).Bind(w->wideBuffButton);
  b.Image("WideBuffLevel", {0, 0}, {24, 24}).Hidden().Bind(w->wideBuffLevelBadge);
  b.Label("WideBuffTime", {0, 0}, {80, 20}).Hidden().Bind(w->wideBuffTimerLabel);
  b.Image("MainGroupF", {0, 230}, {300, 40}).Bind(w->mainGroupF);
  BlankImage::Apply(b.Image("SideToggleAnchor", {480, 0}, {40, 80}).Bind(w->sideToggleAnchor));
  b.Button("ModeSlotB", {0, 0}, {60, 60}).Hidden().Bind(w->modeSlotButtonB);
  b.Image("ExchangeReady", {0, 0}, {20, 20}).Hidden().Bind(w->exchangeReadyBadge);
  b.Button("ClanWarEntry", {0, 0}, {80, 60}).Bind(w->clanWarEntryButton);
  b.Button("StoreTab", {0, 0}, {80, 60}).Bind(w->catalogueTab6Button);
  b.Into(w->levelUpPanel.Get());
  for (size_t i = 0; i < kLevelUpValueLabels; ++i) {
    engine::Ref<Label2D> label;
    b.Label("LevelUpValue" + std::to_string(i + 1), {0, 40.0f - 60.0f * static_cast<float>(i)}, {200, 40})
        .Bind(label);
    w->levelUpValueLabels.push_back(label);
  }
  b.Out();
}

bool MainHudWindow::UsesWideLayout(int32_t width, int32_t height, engine::DeviceGeneration generation,
                                   int32_t graphicsLevel) {
  if (height <= 0 || height > kWideMaxHeight) return false;
  if (static_cast<float>(width) / static_cast<float>(height) < kWideMinAspect) return false;
  const bool sixGeneration =
      generation == engine::DeviceGeneration::iPhone6 || generation == engine::DeviceGeneration::iPhone6S;
  return !(sixGeneration && graphicsLevel == 0);
}

void MainHudWindow::ChooseLayout() {
  const bool wide = UsesWideLayout(engine::Screen::width(), engine::Screen::height(), engine::IosDevice::generation(),
                                   ClientSettings::Instance().GetGraphicsLevel());
  buffButton = wide ? wideBuffButton : standardBuffButton;
  // The other group's button has no function in this layout: it stays
  // hidden when the display shows its elements again.
  for (Button2D* button : {standardBuffButton.Get(), wideBuffButton.Get()}) {
    if (button == nullptr) continue;
    const bool used = button == buffButton.Get();
    button->SetVisible(used);
    if (!used) button->HoldHidden();
  }
  buffPanel = wide ? wideBuffPanel : standardBuffPanel;
  buffLevelBadge = wide ? wideBuffLevelBadge : standardBuffLevelBadge;
  buffTimerLabel = wide ? wideBuffTimerLabel : standardBuffTimerLabel;
}

void MainHudWindow::ApplyQualityRule() {
  if (PlayerProfile::Instance().GetValue(MainSceneController::kMainBuildingType) < kQualityRuleLevel) return;
  ClientSettings::Instance().ApplyLowEndQuality();
}

void MainHudWindow::Show() {
  Screen2DHandler::Show();
  ChooseLayout();
  buttonList.clear();
  ApplyQualityRule();
  currentInstance = this;
  if (walletListener_ == 0) {
    walletListener_ = MainSceneController::AddWalletListener([this](const WalletAmounts&) { RefreshCurrencyCounters(); });
  }
  // A level the player reached in a reply shows over the base.
  if (levelListener_ == 0) {
    levelListener_ = PlayerData::AddLevelListener([this](int32_t) {
      // A visited base's panel shows its owner, not the player.
      if (IsOpen() && !MainSceneController::visitView) RefreshPlayerPanel();
      // The reveal over the player panel waits until the popup has gone.
      RequestDeferredStep();
      if (auto* popup = WindowManager::Instance().GetOrCreate<LevelUpPopup>()) popup->Open();
    });
  }
  // A new slot list redraws the layout button's badge.
  if (slotEntryListener_ == 0) {
    slotEntryListener_ = SlotEntryModel::AddListener([this](SlotEntryModel::Change change) {
      if (change == SlotEntryModel::Change::Entries && IsOpen()) RefreshSlotEntryBadge();
    });
  }
  ListenToModels();
  WireListeners();
  WireCardListeners();
  WireInfoListeners();
  WireHandlerListeners();
}

void MainHudWindow::WireListeners() {
  constexpr bool kPress = true;
  constexpr bool kListed = true;
  const Wiring table[] = {
      {catalogueButton.Get(), &MainHudWindow::OnCatalogueButton, kPress, kListed},
      {startButton.Get(), &MainHudWindow::OnStartButton, kPress, kListed},
      {campaignButton.Get(), &MainHudWindow::OnCampaignButton, kPress, kListed},
      {shopButton.Get(), &MainHudWindow::OnShopButton, kPress, kListed},
      {productionButton.Get(), &MainHudWindow::OnProductionButton, kPress, kListed},
      {ownBaseButtonA.Get(), &MainHudWindow::OnInfoSheetButton, kPress, kListed},
      {ownBaseButtonB.Get(), &MainHudWindow::OnOwnStatisticsButton, kPress, kListed},
      {commanderButton.Get(), &MainHudWindow::OnCommanderButton, kPress, kListed},
      {playerRowsButton.Get(), &MainHudWindow::OnPlayerRowsButton, kPress, kListed},
      {resetNoticeButton.Get(), &MainHudWindow::OnResetNoticeButton, kPress, kListed},
      {metaEventButton.Get(), &MainHudWindow::OnMetaEventButton, kPress, kListed},
      {clanNameButton.Get(), nullptr, !kPress, !kListed},
      {catalogueTab5Button.Get(), &MainHudWindow::OnCatalogueTab5Button, kPress, kListed},
      {refreshHiddenButton.Get(), nullptr, !kPress, !kListed},
      {itemListButton.Get(), &MainHudWindow::OnItemListButton, kPress, kListed},
      // A tap on the resource or the score panel closes it (their clicks:
      // WireInfoListeners).
      {resourceInfoPanel.Get(), nullptr, kPress, !kListed},
      // A tap on the player card closes it.
      {playerCard.Get(), &MainHudWindow::OnCardCloseButton, kPress, !kListed},
      {scoreInfoPanel.Get(), nullptr, kPress, !kListed},
      {rewardInboxButton.Get(), &MainHudWindow::OnRewardInboxButton, kPress, kListed},
      {categoryTrackButton.Get(), &MainHudWindow::OnCategoryTrackButton, kPress, kListed},
      {levelRewardButton.Get(), &MainHudWindow::OnLevelRewardButton, kPress, kListed},
      {achievementButton.Get(), &MainHudWindow::OnAchievementButton, kPress, kListed},
      // The side menu's button stays out of the lock: it closes the menu on
      // its press and opens it on its click.
      {menuButton.Get(), &MainHudWindow::OnMenuButton, kPress, !kListed},
      {battleButton.Get(), &MainHudWindow::OnBattleButton, kPress, kListed},
      {productionIdleButton.Get(), &MainHudWindow::OnProductionIdleButton, kPress, kListed},
      {productionTimerButton.Get(), &MainHudWindow::OnProductionTimerButton, kPress, kListed},
      {clanWarEntryButton.Get(), &MainHudWindow::OnClanWarEntryButton, kPress, kListed},
      {overlayPanel.Get(), nullptr, !kPress, !kListed},
      // The link offer's, the timed reward's and the store bonus's buttons
      // are wired with their panels (WireInfoListeners).
      {sideToggle.Get(), nullptr, !kPress, !kListed},
      {modeSlotButtonB.Get(), &MainHudWindow::OnModeSlotButton, kPress, kListed},
      {buffShopButton.Get(), &MainHudWindow::OnBuffListButton, kPress, kListed},
      {buffButton.Get(), &MainHudWindow::OnBuffButton, kPress, kListed},
      {catalogueTab6Button.Get(), &MainHudWindow::OnCatalogueTab6Button, kPress, kListed},
      {inboxButton.Get(), &MainHudWindow::OnInboxButton, kPress, kListed},
      // The lock holds the rank button as its extra element, not in the list.
      {rankButton.Get(), &MainHudWindow::OnRankButton, kPress, !kListed},
      {kind13Button.Get(), &MainHudWindow::OnVisitorButton, kPress, kListed},
  };
  const UiEventHandler pressed = UiEventHandler::Bind(this, &MainHudWindow::OnButtonPressed);
  for (const Wiring& row : table) {
    if (row.element == nullptr) continue;
    if (row.press) row.element->AddListener(UiEventKind::Press, pressed);
    if (row.click != nullptr) row.element->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, row.click));
    if (!row.listed) continue;
    if (auto* button = dynamic_cast<InteractiveElement2D*>(row.element)) buttonList.emplace_back(button);
  }
  if (Element2D* overlay = overlayAnimatedElement.Get()) {
    overlay->AddListener(UiEventKind::AnimationEnd, UiEventHandler::Bind(this, &MainHudWindow::OnIntroAnimationFinished));
  }
  // The first debug input confirms on the press itself (the second on its
  // click: WireHandlerListeners).
  if (Button2D* confirm = debugFieldAButton.Get()) {
    confirm->AddListener(UiEventKind::Press, UiEventHandler::Bind(this, &MainHudWindow::OnDebugFieldAConfirm));
  }
}

bool MainHudWindow::IsHudOnTop() {
  if (GameFlowController::Instance().IsFirstTutorialBattle()) return true;
  WindowManager& windows = WindowManager::Instance();
  MainHudWindow* hud = windows.Get<MainHudWindow>();
  const int32_t step = TutorialManager::Instance().GetStep();
  if (step >= kSideMenuStepFirst && step <= kSideMenuStepLast) {
    if (hud != nullptr) {
      hud->CloseSideMenu();
      hud->sideMenuOpen = false;
    }
    if (ModeFrameWindow* frame = windows.Get<ModeFrameWindow>()) frame->Close();
    return true;
  }
  const int32_t count = windows.GetOpenWindowCount();
  if (count == 0) return true;
  if (hud == nullptr || hud->IsOverlayShown()) return false;
  if (count == kHudAlone) return true;
  const bool bar = windows.Get(WindowManager::kMainMenuPanelKey) != nullptr;
  if (bar && count == kHudAndBar) return true;
  if (!bar || windows.Get<LadderWindow>() == nullptr) return false;
  return count == kHudBarAndBattleEntry;
}

void MainHudWindow::SetHudToggleVisible(bool visible) {
  if (Element2D* toggle = hudToggleElement.Get()) toggle->SetVisible(visible);
}

void MainHudWindow::ClearRankChange() {
  if (!rankChanged) return;
  rankChanged = false;
  if (Label2D* mark = rankRewardMark.Get()) {
    mark->SetVisible(false);
    mark->SetText("");
  }
  RefreshRankRewardMark();
}

void MainHudWindow::ReplayReadyIndicators() { CreateReadyIndicatorReplay(); }

void MainHudWindow::CreateReadyIndicatorReplay() {
  StartTimer(kReadyReplaySeconds, &MainHudWindow::ReplayReadyResourceIndicators);
}

void MainHudWindow::ReplayReadyResourceIndicators() {
  for (Building* building : BaseView::Instance().GetBuildingsOfKind(BuildingKind::Resource)) {
    auto* producer = dynamic_cast<ResourceBuilding*>(building);
    if (producer != nullptr && producer->IsReady()) producer->ReplayReadyIndicator();
  }
}

}  // namespace game
