/*
 * Runs the lobby of the wave-defence mode: entries and their price, the player ranking, the
 * season's result and the way into a battle. Opening sends the requests; Update then watches for
 * the entry state and the price, while the ranking model reports its own changes through a
 * listener. Starting with an entry and buying one are separate paths that meet in
 * EnterLadderBattle. The ranking list, the player card and its buttons work on selectedEntry, a
 * copy of the row last tapped.
 */
#include "game/screens/wave_defence/LadderWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/DebugLog.h"
#include "engine/runtime/Coroutine.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiLobby.h"
#include "game/api/ServerApiStore.h"
#include "game/models/BattleState.h"
#include "game/models/StageRankingModel.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceLoader.h"
#include "game/flow/GameFlowController.h"
#include "game/models/ClanModel.h"
#include "game/models/FriendListService.h"
#include "game/models/RankModel.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/screens/profile/PlayerProfileWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/screens/wave_defence/LadderBattleTableWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ElementLookup.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 197;

// The analytics of a start: two value events and one event, with what the
// start cost.
void TrackStart(int32_t value) {
  AnalyticsBridge::TrackValueEvent("battle_mode_enter", "lobby", "battle_mode", value, "");
  AnalyticsBridge::TrackValueEvent("battle_mode_spend", "lobby", "battle_mode", value, "");
  AnalyticsBridge::TrackEvent("battle_mode_start", "lobby", "battle_mode", value, "");
}

constexpr std::string_view kStoreEvent = "ladder_info_store";
// The lobby alone reports its capped-points view.
constexpr std::string_view kCappedInfoEvent = "ladder_info_capped";
// Open tests only whether the key exists; this text is just something to store under it.
constexpr std::string_view kFirstVisitValue = "1";

std::string Text(int32_t textId) { return LocalizedStringTable::Instance().GetText(textId); }

// Elements the prefab did not bind are skipped here, so the window's methods can pass their
// references without testing them.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

template <class T>
void SetLabel(const engine::Ref<T>& label, const std::string& text) {
  if (label) label->SetText(text);
}

template <class T>
void Listen(const engine::Ref<T>& element, std::string_view kind, LadderWindow* window,
            void (LadderWindow::*handler)(const UiEvent&)) {
  if (element) element->AddListener(kind, UiEventHandler::Bind(window, handler));
}

// The battle hub opens this window after suspending itself: it counts as
// open while suspended.
BattleHubWindow* ShowcaseUp() {
  BattleHubWindow* hub = WindowManager::Instance().Get<BattleHubWindow>();
  if (hub == nullptr) return nullptr;
  // A hub that exists but is neither open nor suspended counts as absent, so callers neither close
  // nor resume a hub that is not in use.
  return hub->IsOpen() || hub->state() == Screen2DHandler::kSuspended ? hub : nullptr;
}

bool IsOwn(const StageRankingEntry& entry) { return entry.userId == AccountSession::Instance().GetUserId(); }

// Enabled with its normal look, or disabled and greyed (the button's own
// enable and disable switch its look).
void SetButtonEnabled(Button2D* button, bool enabled) {
  if (button != nullptr) enabled ? button->Enable() : button->Disable();
}

}  // namespace

LadderWindow::LadderWindow()
    : resourceInfo(ResourceInfoPanel::CounterLimit::Configured, nullptr, [this] {
        // The resources and the capped points lead to the catalogue's store.
        Close(true);
        // The hub may be suspended behind this window. It is closed too, so that the store opens
        // without a hub still waiting to be resumed.
        if (BattleHubWindow* hub = ShowcaseUp()) hub->Close(true);
        if (HubScreen* store = WindowManager::Instance().GetOrCreate<HubScreen>()) store->Open(HubScreen::kStoreTab);
        AnalyticsBridge::TrackNamedEvent(kStoreEvent);
      }) {}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The claimed premium shows in the open lobby's wallet.
  ServerApi::SetScreenStep("ClaimPremium", "LadderWindow", [](ServerRequest&) {
    // The window is looked up when the reply comes, not captured when the step is set, because by
    // then it may be closed or gone.
    LadderWindow* lobby = WindowManager::Instance().Get<LadderWindow>();
    if (lobby != nullptr && lobby->IsOpen()) lobby->OnWalletChanged();
  });
}
}  // namespace

void LadderWindow::RegisterWindow() {
  GiveReplySteps();
  WindowManager::Instance().AddRow<LadderWindow>(kWindowRow, std::string(kPrefabPath),
                                                 WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &LadderWindow::BuildPrefab);
  engine::Prefabs::Register(std::string(kRowPrefabPath), &LadderWindow::BuildRowPrefab);
  engine::Prefabs::Register(std::string(kRewardRowPrefabPath), &LadderWindow::BuildRewardRowPrefab);
  // The battle table is opened only from this lobby, so its window and prefabs are registered
  // along with it.
  LadderBattleTableWindow::RegisterWindow();
}

void LadderWindow::Awake() {
  Screen2DHandler::Awake();
  // A nonzero id means the listener is already in place; a second Awake must not add another, or
  // each change would be handled twice.
  if (rankingListener_ != 0) return;
  rankingListener_ = StageRankingModel::AddListener([this](StageRankingModel::Change change) {
    // Changes are ignored while the window is closed, and also by an instance that is not the one
    // the manager holds. Nothing is lost by this, as Open asks for the ranking again.
    if (WindowManager::Instance().Get<LadderWindow>() != this || !IsOpen()) return;
    const StageRankingModel& ranking = StageRankingModel::Instance();
    switch (change) {
      case StageRankingModel::Change::Asked:
        ShowLoading(true);
        // Returning here skips the completeness test below, which could otherwise hide the loading
        // element that was just shown.
        return;
      case StageRankingModel::Change::ListReceived:
        FillList(ranking.rankingEntries);
        break;
      case StageRankingModel::Change::StatusReceived:
        RefreshSeason();
        break;
    }
    // The list and the status come as separate changes. Each is drawn on arrival, but the loading
    // element goes only once the model reports itself complete.
    if (ranking.IsComplete()) ShowLoading(false);
  });
}

void LadderWindow::OnDestroy() {
  // The listener captured this window's address, so it has to be removed before the window goes,
  // or the model would call into a destroyed object.
  if (rankingListener_ != 0) StageRankingModel::RemoveListener(rankingListener_);
  rankingListener_ = 0;
  Screen2DHandler::OnDestroy();
}

void LadderWindow::Show() {
  GiveReplySteps();
  Screen2DHandler::Show();
  const auto click = [this](const auto& element, void (LadderWindow::*handler)(const UiEvent&)) {
    Listen(element, UiEventKind::Click, this, handler);
  };
  click(startButton, &LadderWindow::OnStartClicked);
  click(buyButton, &LadderWindow::OnBuyAttemptClicked);
  // The place in counterButtons decides the panel: 0 to 2 are the three resources, 3 the capped
  // points and 4 the counter points.
  click(counterButtons[0], &LadderWindow::ShowResourceInfo1);
  click(counterButtons[1], &LadderWindow::ShowResourceInfo2);
  click(counterButtons[2], &LadderWindow::ShowResourceInfo3);
  click(counterButtons[3], &LadderWindow::ShowCappedPointsInfo);
  click(counterButtons[4], &LadderWindow::ShowCounterPointsInfo);
  for (const engine::Ref<Button2D>& premium : premiumButtons) click(premium, &LadderWindow::ShowPremiumInfo);
  click(premiumInfoBox, &LadderWindow::HidePremiumInfo);
  resourceInfo.Wire(UiEventHandler::Bind(this, &LadderWindow::CloseResourceInfo),
                    UiEventHandler::Bind(this, &LadderWindow::OnResourceInfoTapped), resourceInfoAction.Get());
  click(listTab, &LadderWindow::OnListTabClicked);
  click(rewardTab, &LadderWindow::OnRewardTabClicked);
  Listen(playerList, UiEventKind::ItemClicked, this, &LadderWindow::OnRowTapped);
  Listen(playerList, UiEventKind::Changed, this, &LadderWindow::OnListSelectionChanged);
  click(claimButton, &LadderWindow::OnClaimClicked);
  click(clanButton, &LadderWindow::OnClanClicked);
  click(closeButton, &LadderWindow::OnCloseClicked);
  click(backButton, &LadderWindow::OnBackClicked);
  click(battleTableButton, &LadderWindow::OnRewardTableClicked);
  click(hintButton, &LadderWindow::OnHintTapped);
  click(cardCloseButton, &LadderWindow::OnCardClosed);
  click(visitButton, &LadderWindow::OnVisitClicked);
  click(infoCloseButton, &LadderWindow::CloseResourceInfo);
}

void LadderWindow::Open() {
  Screen2DHandler::Open();
  ShowPlayerCard(false);
  // The main camera stays off while the lobby is up; the close button and the start of a battle
  // both turn it on again.
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  BattleState& state = BattleState::Instance();
  // The factors are asked for only while none are held. The battle table window reads them from
  // the same state when it fills.
  if (state.FactorTable.empty()) ServerApi::RequestPlacementValues();
  // The text takes the remainder to 100: a limit of 30 shows 70.
  const std::string percent =
      SafeFormat::Format(Text(kPercentTextId), 100 - BattleState::GetCheckpointDamageLimit());
  SetLabel(percentLabel, percent);
  SetLabel(secondPercentLabel, percent);
  PopupManager& popups = PopupManager::Instance();
  // The flag is cleared before the requests go out, or a reply dropped during an earlier opening
  // would end this opening's wait at once.
  state.ladderReplyDropped = false;
  BattleState::RequestFeatureState();
  popups.ShowWaitIndicator();
  // From here until Update ends the wait, the status is hidden and both the start and the purchase
  // are refused.
  waitingForStatus = true;
  ShowStatus(false);
  BattleState::RequestEntryPrice();
  popups.ShowWaitIndicator();
  SelectTab(true);
  // Each opening may again ask once for a fresh status if the season's time turns out to have run
  // out.
  seasonAskedAgain = false;
  StageRankingModel::Instance().Refresh();
  RefreshBar();
  SetShown(premiumInfoBox, false);
  resourceInfo.Hide();
  SetShown(rewardPopup, false);
  SetShown(rankGroup, false);
  SetShown(firstVisitHint, false);
  ResourceLoader& icons = ResourceLoader::Instance();
  for (size_t i = 0; i < legendIcons.size(); ++i) {
    // kValueIcons is read by the legend's index, so it needs at least as many icons as there are
    // legend elements.
    if (legendIcons[i]) legendIcons[i]->SetTexture(icons.LoadCategory7Icon(kValueIcons[i]));
  }
  SetLabel(legendLabel, Text(kLegendFirstTextId) + Text(kLegendSecondTextId));
  // The hint opens by itself only when the key is missing, and the key is stored at once. ShowHint
  // has to come after SelectTab above, which would otherwise bring back the list that the hint
  // hides.
  if (!engine::PlayerPrefs::HasKey(kFirstVisitKey)) {
    engine::PlayerPrefs::SetString(kFirstVisitKey, kFirstVisitValue);
    ShowHint();
  }
}

void LadderWindow::Update() {
  const BattleState& state = BattleState::Instance();
  if (waitingForStatus) {
    // Both replies are needed, and they may come in either order: the status draws the entries and
    // the price together.
    if (state.featureStateReceived && state.entryPriceReceived) {
      waitingForStatus = false;
      OnStatusLoaded();
      PopupManager::Instance().HideWaitIndicator();
    } else if (state.ladderReplyDropped) {
      // A request that got no reply would keep the indicator up for good;
      // the status stays hidden and the way in refuses until a reopening.
      DebugLog::Warning("LadderWindow: a lobby request was dropped; the status stays hidden until a reopening");
      waitingForStatus = false;
      PopupManager::Instance().HideWaitIndicator();
    }
    return;
  }
  // After a dropped request the wait is over but the entry state may still be missing, so the
  // periodic redraw is held back.
  if (!state.featureStateReceived) return;
  // The counter is compared before it is raised: with a limit of 30 the values 0 to 29 pass by and
  // the 31st call redraws and starts again from 0.
  if (frameCounter++ >= kRedrawFrames) {
    frameCounter = 0;
    RefreshAttempts();
    // The season's countdown is on the reward page, so it is redrawn only while that tab is on.
    if (rewardTab && rewardTab->IsOn()) RefreshSeason();
  }
}

void LadderWindow::ShowStatus(bool shown) {
  SetShown(scoreLabel, shown);
  SetShown(pointsLabel, shown);
  SetShown(statusGroup, shown);
}

void LadderWindow::OnStatusLoaded() {
  ShowStatus(true);
  RefreshAttempts();
  const BattleState& state = BattleState::Instance();
  SetLabel(scoreLabel, SafeFormat::Format(Text(kScoreTextId), state.GetBestStage()));
  SetLabel(pointsLabel, SafeFormat::Format(Text(kPointsTextId), state.GetCheckpointStage()));
  if (battleList && GameDataRegistry::Instance().GetBattleTable()) battleList->Clear();
}

void LadderWindow::RefreshAttempts() {
  BattleState& state = BattleState::Instance();
  SetLabel(attemptsLabel, std::to_string(state.GetEntries()));
  SetLabel(refillTimeLabel, DurationFormatter::Format(state.UpdateEntries()));
  SetShown(refillGroup, !state.AreEntriesFull());
  // The entries decide between starting and buying, so the groups are chosen again at every
  // refresh; an entry refilled while the window is open brings the start button back.
  RefreshEntry();
}

// Shows one of two groups. The same price is read for both, but it is paid in premium when no
// entry is left and in resource 2 when there is one. With 0 entries and a price of 20, the buy
// button is enabled only if the wallet holds 20 premium.
void LadderWindow::RefreshEntry() {
  if (!startButton) return;
  const BattleState& state = BattleState::Instance();
  if (state.GetEntries() < 1) {
    SetShown(startGroup, false);
    SetShown(buyGroup, true);
    const int32_t price = state.GetEntryPrice();
    SetLabel(refillPriceLabel, std::to_string(price));
    SetButtonEnabled(buyButton.Get(), MainSceneController::GetWallet().HasPremium(price));
    return;
  }
  SetShown(startGroup, true);
  SetShown(buyGroup, false);
  // entryCost keeps the price that was drawn, and the start charges this amount, so the player
  // pays what the label showed.
  entryCost = state.GetEntryPrice();
  SetLabel(entryCostLabel, std::to_string(entryCost));
}

void LadderWindow::RefreshBar() {
  SetShown(battleToggleMark, PlayerData::GetBattleToggle());
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  SetLabel(resource1Label, DeviceUtil::FormatCount(wallet.GetResource1()));
  SetLabel(resource2Label, DeviceUtil::FormatCount(wallet.GetResource2()));
  SetLabel(resource3Label, DeviceUtil::FormatCount(wallet.GetResource3()));
  SetLabel(premiumLabel, DeviceUtil::FormatCount(wallet.GetPremium()));
  SetLabel(cappedPointsLabel, DeviceUtil::FormatCount(PlayerData::GetCappedPoints()));
  // The points are clamped before they are read, so the label shows the value after the limit.
  MainSceneController::ClampCounterPoints();
  SetLabel(counterPointsLabel, DeviceUtil::FormatCount(PlayerData::GetCounterPoints()));
}

// Only the bar is redrawn here. The buy button tests the premium again at the next periodic
// refresh of the entries.
void LadderWindow::OnWalletChanged() { RefreshBar(); }

void LadderWindow::ShowCappedPointsInfo(const UiEvent&) {
  resourceInfo.ShowCappedPointsInfo();
  AnalyticsBridge::TrackNamedEvent(kCappedInfoEvent);
}

void LadderWindow::ShowPremiumInfo(const UiEvent&) { SetShown(premiumInfoBox, true); }
void LadderWindow::HidePremiumInfo(const UiEvent&) { SetShown(premiumInfoBox, false); }

void LadderWindow::ShowHint() {
  SetShown(firstVisitHint, true);
  // The page under the hint is hidden while the tabs keep their state, and OnHintTapped uses that
  // state to decide which page to bring back.
  if (playerList && playerList->IsVisible()) playerList->SetVisible(false);
  if (rewardPanel && rewardPanel->IsVisible()) rewardPanel->SetVisible(false);
}

void LadderWindow::OnHintTapped(const UiEvent&) {
  SetShown(firstVisitHint, false);
  if (listTab && listTab->IsOn() && playerList && !playerList->IsVisible()) playerList->SetVisible(true);
  if (rewardTab && rewardTab->IsOn() && rewardPanel && !rewardPanel->IsVisible()) rewardPanel->SetVisible(true);
}

// While the lobby values are asked for, the groups show what an earlier
// opening drew: no start or purchase on entries or a price that may be stale.
void LadderWindow::OnStartClicked(const UiEvent&) {
  const BattleState& state = BattleState::Instance();
  if (waitingForStatus || !state.featureStateReceived || !state.entryPriceReceived) return;
  // The second amount of the bundle is resource 2, the one StartAfterPayment tests and charges.
  const ResourceBundle cost(0, entryCost, 0, 0);
  MainSceneController* controller = SceneRefs::sceneController.Get();
  if (controller == nullptr) return;
  // A true result means the start can go on at once; otherwise the callback handed over carries it
  // on, so both ways run the same method.
  if (controller->RequestPayment(&cost, this, [this] { StartAfterPayment(); }, -1)) StartAfterPayment();
}

void LadderWindow::StartAfterPayment() {
  // The wallet is tested at the moment of spending, because the payment step may have finished
  // some time after the tap.
  if (MainSceneController::GetWallet().GetResource2() < entryCost) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kNotEnoughTextId));
    return;
  }
  MainSceneController::ApplyWalletChange(ResourceBundle(0, entryCost, 0, 0));
  EnterLadderBattle();
  TrackStart(entryCost);
}

void LadderWindow::OnBuyAttemptClicked(const UiEvent&) {
  const BattleState& state = BattleState::Instance();
  // This is the same guard as for a start: the box must not offer a price left over from an
  // earlier opening.
  if (waitingForStatus || !state.featureStateReceived || !state.entryPriceReceived) return;
  const int32_t price = state.GetEntryPrice();
  PopupManager::Instance().ShowMessageBoxWithOption(price, Text(kBuyTitleId),
                                                    SafeFormat::Format(Text(kBuyTextId), price),
                                                    UiEventHandler::Bind(this, &LadderWindow::OnBuyAttemptConfirmed),
                                                    UiEventHandler());
}

void LadderWindow::OnBuyAttemptConfirmed(const UiEvent&) {
  // The price is read again on confirmation and may differ from the one in the box; this later
  // value is the one that is tested, spent and tracked.
  const int32_t price = BattleState::Instance().GetEntryPrice();
  // The premium may have gone, or the price risen, while the box was up:
  // the purchase is tested again rather than spend what is not held.
  if (price > 0) {
    MainSceneController* controller = SceneRefs::sceneController.Get();
    if (controller == nullptr || !controller->CheckPremiumAmount(price, this)) {
      // The failed purchase redraws the group, so that the current price and the button's state
      // replace the old ones.
      RefreshEntry();
      return;
    }
    ResourceOps::SpendPremium(price);
    ServerApi::ReportExtraBattlePurchase();
    BattleState::RequestEntryPrice();
  }
  EnterLadderBattle();
  TrackStart(price);
}

void LadderWindow::EnterLadderBattle() {
  Close(true);
  // The run is fought on the base this window's opening hid: its camera
  // comes back on, or the fight would stand over a black screen.
  SceneRefs::SetMainCameraEnabled(true);
  // The mode is entered before the flow starts its battle, so the battle state is already set when
  // the run begins.
  BattleState::Instance().EnterMode();
  GameFlowController::Instance().StartMode7();
  // A battle replaces the hub as well, so a hub that is open or suspended is closed here, not
  // resumed as the back button does.
  if (BattleHubWindow* hub = ShowcaseUp()) hub->Close(true);
}

void LadderWindow::OnCloseClicked(const UiEvent&) {
  Close(true);
  // Undoes the two steps Open took on the scene: the main camera comes back on and the cover goes
  // off.
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

void LadderWindow::OnBackClicked(const UiEvent&) {
  Close(true);
  // Going back wakes the hub that suspended itself for this window; the handler itself touches
  // neither the camera nor the cover.
  if (BattleHubWindow* hub = ShowcaseUp()) hub->Resume();
}

void LadderWindow::OnRewardTableClicked(const UiEvent&) {
  SetShown(rewardPopup, false);
  // The lobby is suspended, not closed, because the table resumes it on closing only when it finds
  // it in that state.
  Suspend();
  if (auto* table = WindowManager::Instance().GetOrCreate<LadderBattleTableWindow>()) table->Open();
}

// ---- the ranking list and the card ----

void LadderWindow::ShowLoading(bool shown) {
  SetShown(loadingElement, shown);
  // Hiding the loading element does not bring a page back. FillList and RefreshSeason do that,
  // each for the tab that is on.
  if (!shown) return;
  SetShown(playerList, false);
  SetShown(rewardPanel, false);
}

void LadderWindow::FillList(const std::vector<StageRankingEntry>& list) {
  const bool hintShown = firstVisitHint && firstVisitHint->IsVisible();
  // A list that arrives while the first-visit hint is up is filled but stays hidden until the hint
  // is tapped.
  if (listTab && listTab->IsOn() && playerList) playerList->SetVisible(!hintShown);
  // The copy keeps the order of the cells, so a selected index in the list leads straight to its
  // entry in OnRowTapped.
  entries = list;
  if (!playerList) return;
  playerList->Clear();
  const std::vector<Element2D*> cells = playerList->AddItems(static_cast<int32_t>(entries.size()));
  for (size_t i = 0; i < cells.size() && i < entries.size(); ++i) {
    if (auto* row = dynamic_cast<ItemCell2D*>(cells[i])) FillRow(*row, entries[i]);
  }
}

void LadderWindow::FillRow(ItemCell2D& row, const StageRankingEntry& entry) {
  if (auto* position = row.GetElementAs<Label2D>(kRowPosition)) position->SetText(std::to_string(entry.position));
  if (auto* name = row.GetElementAs<Label2D>(kRowName)) {
    // The player's own row is picked out by a green name.
    if (IsOwn(entry)) name->SetTextColor(0.0f, 1.0f, 0.0f, 1.0f);
    name->SetText(entry.nickname);
  }
  if (auto* picture = row.GetElementAs<Label2D>(kRowPicture)) {
    ProfilePictureCache::Instance().ShowPicture(picture, entry.avatarId);
  }
  if (auto* level = row.GetElementAs<Label2D>(kRowLevel)) {
    level->SetText(SafeFormat::Format(Text(kRowLevelTextId), entry.playerLevel));
  }
  if (auto* numberA = row.GetElementAs<Label2D>(kRowNumberA)) {
    numberA->SetText(std::to_string(entry.bestLevel));
    // The percent label is not among the row's indexed elements; it is found by name beside the
    // best-level label, and is skipped if absent.
    if (auto* numberC = ElementLookup::Beside<Label2D>(numberA, kNumberCName)) {
      numberC->SetText(std::to_string(entry.rankPercent) + std::string(kNumberCSuffix));
    }
  }
  if (auto* numberB = row.GetElementAs<Label2D>(kRowNumberB)) numberB->SetText(std::to_string(entry.defeated));
}

void LadderWindow::SelectTab(bool listTabChosen) {
  // The two toggles are set as opposites and the pages follow them. When the reward page is
  // chosen, the fill that comes last also refreshes the season, which hides the panel again if the
  // hint is still up.
  if (listTab) listTab->SetOn(listTabChosen);
  if (rewardTab) rewardTab->SetOn(!listTabChosen);
  SetShown(playerList, listTabChosen);
  SetShown(rewardPanel, !listTabChosen);
  if (!listTabChosen) FillPositionRewards();
}

void LadderWindow::OnListTabClicked(const UiEvent&) {
  if (!listTab) return;
  // A tap that finds the toggle off only sets it on again, so tapping the current tab cannot leave
  // both tabs off.
  if (listTab->IsOn()) {
    SelectTab(true);
  } else {
    listTab->SetOn(true);
  }
}

void LadderWindow::OnRewardTabClicked(const UiEvent&) {
  if (!rewardTab) return;
  // The reward page needs the season's status. Until the ranking is complete the toggle is put
  // back, and the list page stays because SelectTab is not reached.
  if (!StageRankingModel::Instance().IsComplete()) {
    rewardTab->SetOn(false);
    return;
  }
  if (rewardTab->IsOn()) {
    SelectTab(false);
  } else {
    rewardTab->SetOn(true);
  }
}

void LadderWindow::OnRowTapped(const UiEvent&) {
  if (!playerList) return;
  const int32_t a = playerList->GetSelectedIndex();
  // An index outside the entries, such as -1 for no selection, leaves the previously selected
  // entry in place.
  if (a >= 0 && a < static_cast<int32_t>(entries.size())) selectedEntry = entries[static_cast<size_t>(a)];
  const bool own = IsOwn(selectedEntry);
  // The player's own row never opens a card. Closing first also clears cardShown, so the repeat
  // test below does not apply to it.
  if (own) ShowPlayerCard(false);
  // A second tap on the same row closes the card. Tapping row 3 shows it and stores 3; tapping 3
  // again hides it, and a third tap shows it anew because cardShown is false by then.
  if (cardShown && a == cardRow) {
    ShowPlayerCard(false);
    cardRow = a;
    return;
  }
  cardRow = a;
  if (!own) ShowPlayerCard(true);
}

void LadderWindow::OnListSelectionChanged(const UiEvent&) {
  // When the selection still points at the card's row, the card closes and cardRow becomes -1,
  // which matches no row.
  if (cardShown && playerList && cardRow == playerList->GetSelectedIndex()) {
    ShowPlayerCard(false);
    cardRow = -1;
  }
}

void LadderWindow::OnCardClosed(const UiEvent&) { ShowPlayerCard(false); }

void LadderWindow::ShowPlayerCard(bool shown) {
  SetShown(cardPanel, shown);
  cardShown = shown;
  // Hiding ends here without reading selectedEntry, so Open can call this before any row was
  // tapped.
  if (!shown) return;
  const int32_t rank = RankModel::RankForPoints(selectedEntry.rankValue1);
  // The insignia are handled as a set: one is picked by index below without a test of its own, so
  // a single unbound one skips the whole rank display.
  const bool allInsignia =
      std::all_of(rankInsignia.begin(), rankInsignia.end(), [](const engine::Ref<Element2D>& e) { return bool(e); });
  if (rankGroup && allInsignia) {
    rankGroup->SetVisible(false);
    for (const engine::Ref<Element2D>& insignia : rankInsignia) insignia->SetVisible(false);
    if (rank > 0) {
      rankGroup->SetVisible(true);
      SetLabel(rankNameLabel, RankModel::GetRankName(rank));
      // Tiers count from 1 and the array from 0, so tier 1 shows the first insignia. The tier must
      // not exceed the number of insignia.
      rankInsignia[static_cast<size_t>(RankModel::GetTier(rank) - 1)]->SetVisible(true);
    }
  }
  SetLabel(cardNameLabel, selectedEntry.nickname);
  if (cardLevelLabel) {
    cardLevelLabel->SetText(Text(kCardLevelTextId) + std::to_string(selectedEntry.playerLevel));
    // The level label also carries the player's picture, so a missing label leaves out both.
    ProfilePictureCache::Instance().ShowPicture(cardLevelLabel.Get(), selectedEntry.avatarId);
  }
  if (cardPlayerLevelLabel) {
    if (auto row = GameDataRegistry::Instance().GetPlayerLevelRow(selectedEntry.playerLevel)) {
      cardPlayerLevelLabel->SetText(row->GetTitle());
      cardPlayerLevelLabel->SetTexture(row->LoadIcon());
    }
  }
  if (cardClanLabel) {
    cardClanLabel->SetVisible(true);
    cardClanLabel->SetText(selectedEntry.clanName);
    cardClanLabel->SetTexture(selectedEntry.LoadIcon());
  }
  const bool inClan = selectedEntry.clanId >= 1;
  // This sets the label's final state: a clanId of 0 means no clan, so the label hides and the
  // button and its companion are disabled with it.
  SetShown(cardClanLabel, inClan);
  SetButtonEnabled(clanButton.Get(), inClan);
  if (clanButton) {
    if (auto* companion = ElementLookup::Beside<Element2D>(clanButton.Get(), kClanCompanionName)) {
      if (inClan) {
        companion->Enable();
      } else {
        companion->Disable();
      }
    }
  }
}

void LadderWindow::OnVisitClicked(const UiEvent&) {
  ShowPlayerCard(false);
  // The visit takes a summary built from the ranking entry; the clan fields are copied only for a
  // player in a clan and otherwise keep their defaults.
  PlayerSummary profile;
  profile.userId = selectedEntry.userId;
  profile.nickname = selectedEntry.nickname;
  profile.avatar = selectedEntry.avatarId;
  profile.extraText = selectedEntry.profileText;
  profile.inClan = selectedEntry.clanId > 0;
  if (profile.inClan) {
    profile.clanId = selectedEntry.clanId;
    profile.clanName = selectedEntry.clanName;
    profile.clanBadge = selectedEntry.clanBadge;
  }
  FriendListService& friends = FriendListService::Instance();
  friends.SetSelectedPlayer(std::move(profile));
  // Without a selected player there is nobody to visit, so the lobby stays open and only the card
  // has closed.
  if (friends.GetSelectedPlayer() == nullptr) return;
  Close(true);
  ServerWaitWindow::OpenForVisit();
}

void LadderWindow::OnClanClicked(const UiEvent&) {
  ShowPlayerCard(false);
  if (selectedEntry.clanId < 1) return;
  ClanModel& clans = ClanModel::Instance();
  clans.viewedUserId = selectedEntry.userId;
  clans.viewedClanId = selectedEntry.clanId;
  if (auto* profile = WindowManager::Instance().GetOrCreate<PlayerProfileWindow>()) {
    // It resumes this window on closing.
    profile->SetOtherPlayerMode();
    profile->SetOtherPlayerClan();
    // The target tells the profile window to return here, so it is set before that window opens.
    profile->SetReturnTarget(PlayerProfileWindow::kReturnToLadder);
    profile->Open();
  }
  Suspend();
}

// ---- the season ----

void LadderWindow::RefreshSeason() {
  if (rewardTab && rewardTab->IsOn() && rewardPanel) {
    // The reward panel shows only when its tab is on and the hint is not up, the same rule
    // FillList keeps for the list.
    rewardPanel->SetVisible(!(firstVisitHint && firstVisitHint->IsVisible()));
  }
  StageRankingModel& model = StageRankingModel::Instance();
  if (!model.IsComplete()) return;
  // statusState is both the state and the reward: below 1 the season is still running, while 50
  // means it has ended with 50 premium to claim.
  if (model.statusState < 1) {
    SetShown(resultGroup, false);
    SetShown(seasonRunningGroup, true);
    const int32_t left = model.GetSecondsLeft();
    if (left <= 0) {
      // Asked once per season end: a reply that has ended already would
      // otherwise ask again at once, reply after reply.
      if (!seasonAskedAgain) {
        seasonAskedAgain = true;
        model.RequestStatus();
      }
      return;
    }
    // Time is left again, so the next end of a season may ask once more.
    seasonAskedAgain = false;
    SetLabel(timeLeftLabel, DurationFormatter::Format(left));
    return;
  }
  SetShown(resultGroup, true);
  SetShown(seasonRunningGroup, false);
  SetLabel(resultTextLabel, SafeFormat::Format(Text(kSeasonResultTextId), model.statusRank));
  SetShown(claimButton, true);
  SetLabel(rewardAmountLabel, std::to_string(model.statusState));
}

void LadderWindow::FillPositionRewards() {
  // The season is refreshed first, so it is drawn even when the reward list is missing or has no
  // rows.
  RefreshSeason();
  if (!positionRewardList) return;
  positionRewardList->Clear();
  GameDataRegistry& data = GameDataRegistry::Instance();
  const int32_t n = data.GetPositionRewardCount();
  if (n <= 0) return;
  const std::vector<Element2D*> cells = positionRewardList->AddItems(n);
  std::vector<std::string> positions;
  positions.reserve(kPositionTexts);
  // The position texts come from two separate runs of ids, half from each: with 10 texts, rows 1
  // to 5 use the first run and rows 6 to 10 the second.
  for (int32_t i = 0; i < kPositionTexts / 2; ++i) positions.push_back(Text(kFirstPositionTextId + i));
  for (int32_t i = 0; i < kPositionTexts / 2; ++i) positions.push_back(Text(kSecondPositionTextId + i));
  for (size_t j = 0; j < cells.size(); ++j) {
    auto* row = dynamic_cast<ItemCell2D*>(cells[j]);
    if (row == nullptr) continue;
    const int32_t position = static_cast<int32_t>(j) + 1;
    if (auto* label = row->GetElementAs<Label2D>(kRewardRowPosition)) {
      // Rows past the prepared texts show their plain number: with 10 texts the twelfth row reads
      // 12.
      label->SetText(j < positions.size() ? positions[j] : std::to_string(position));
    }
    if (auto* label = row->GetElementAs<Label2D>(kRewardRowReward)) {
      label->SetText(std::to_string(data.GetPositionReward(position)));
    }
  }
}

namespace {

// The popup is taken by value so that the reference lives in the coroutine across the wait, and it
// is tested only afterwards, when the popup may be gone.
engine::IEnumerator HideRewardPopupLater(engine::Ref<Element2D> popup, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (popup) popup->gameObject()->SetActive(false);
}

}  // namespace

void LadderWindow::OnClaimClicked(const UiEvent&) {
  StageRankingModel& model = StageRankingModel::Instance();
  // The amount is kept before the state is cleared below; the wallet and the popup both use this
  // copy.
  const int32_t reward = model.statusState;
  SetShown(claimElement, false);
  MainSceneController::AddPremiumResource(reward);
  RefreshBar();
  SetLabel(rewardPopupAmountLabel, std::to_string(reward));
  if (rewardPopup) {
    // The earlier hiding switched off the whole game object, so it has to be made active again;
    // setting the element visible alone would not show it.
    rewardPopup->gameObject()->SetActive(true);
    rewardPopup->SetVisible(true);
    if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) {
      sounds->Play(kClaimSound);
      sounds->Play(kClaimSecondSound);
    }
    StartCoroutine(HideRewardPopupLater(rewardPopup, kRewardPopupSeconds));
  }
  // A state of 0 makes RefreshSeason go back to the running season, and another tap would find a
  // reward of 0.
  model.statusState = 0;
  RefreshSeason();
  ServerApi::ClaimPremium();
}

}  // namespace game
