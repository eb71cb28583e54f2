/*
 * Runs the battle screen that lies over the field: wallet, loot, clock, deployment tabs, commander
 * slots and the versus panel. RegisterWindow files the window with its prefab and hands the flow
 * and the tutorial functions that look the hub up when they are called. BuildPrefab lays out the
 * elements; Show wires the listeners and clears the deployed counts; Open then calls Refresh,
 * which decides by game mode what is seen. The tab methods keep the visible panel, the armed flags
 * behind Bar() and the flow's tab number in step. Flow orders arrive as a list and pass through
 * TakeFlowOrder.
 */
#include "game/screens/battle_screen/HomeHubWindow.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "engine/assets/Prefabs.h"
#include "engine/media/Animation.h"
#include "engine/object/GameObject.h"
#include "game/flow/FlowScreens.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBattle.h"
#include "game/base/BaseView.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/ClanModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/base/PlayerProfile.h"
#include "game/models/SquadSet.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/PlayerSummary.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/MainBuildingLevelRow.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/data/rows/StageRow.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialGuide.h"
#include "game/flow/TutorialManager.h"
#include "game/models/FriendListService.h"
#include "game/models/PlayerStateModel.h"
#include "game/scene/MainSceneScreens.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using battle_screen::SetShown;
using battle_screen::TextWith;

// The clock's last-ten-seconds clip.
constexpr float kClockWarningSeconds = 1.0f;

// Shows the panel before its clip is played. A panel without an Animation is just shown, and a
// missing one is skipped.
void Animate(const engine::Ref<Element2D>& panel) {
  if (!panel) return;
  panel->SetVisible(true);
  if (auto* animation = panel->gameObject()->GetComponent<engine::Animation>()) animation->Play();
}

std::string LevelText(int32_t level) { return TextWith(HomeHubWindow::kLevelText, std::to_string(level)); }

// A bar with its start cap, fill and end cap. Its fill runs over 20 units,
// so a fraction below 1/40 rounds to no fill at all.
constexpr float kBarLength = 20.0f;

// The caps and the fill take only their height from size. The fill is made kBarLength long, the
// same as maxLength, so a full bar has the length the quad was built with; change the two
// together.
void AddBar(PrefabBuilder& b, const std::string& name, engine::Vector2 position, engine::Vector2 size,
            engine::Ref<ProgressBar2D>& field) {
  ProgressBar2D* bar = b.Element<ProgressBar2D>(name, position, size).Bind(field).get();
  bar->minLength = 0.0f;
  bar->maxLength = kBarLength;
  bar->startCap = b.Quad(name + "Start", bar->transform(), {2.0f, size.y});
  bar->fill = b.Quad(name + "Fill", bar->transform(), {kBarLength, size.y});
  bar->endCap = b.Quad(name + "End", bar->transform(), {2.0f, size.y});
}

// A level without a row leaves the label's present texture as it is.
void ShowLevelIcon(Label2D& label, int32_t level) {
  if (auto row = GameDataRegistry::Instance().GetPlayerLevelRow(level)) label.SetTexture(row->LoadIcon());
}

}  // namespace

// Gives the hub only while it is open. The window manager's own Get also finds a hub that exists
// but is closed, so the choice between the two decides whether a caller can reach a closed one.
HomeHubWindow* HomeHubWindow::GetOpen() {
  HomeHubWindow* hub = WindowManager::Instance().Get<HomeHubWindow>();
  return hub != nullptr && hub->IsOpen() ? hub : nullptr;
}

// Logs a missing prefab element and hands the condition back, so a caller can use it as the test
// of an if. It does not stop anything by itself: a caller that ignores the result goes on.
bool HomeHubWindow::Require(bool present, const char* what) const {
  if (!present) DebugLog::Error(std::string("battle screen: no ") + what);
  return present;
}

// ---- the window ----

void HomeHubWindow::Awake() {
  Screen2DHandler::Awake();
  SetShown(versusPanel, false);
  // A new bar has nothing armed yet.
  Bar().Reset();
  // Paired with Leave in OnDestroy. The bar is cleared first, so nothing armed by an earlier hub
  // is left when this one registers.
  DeployBarLink::Register(this);
}

// True while the window manager's hub is this very object, whether it is open or closed.
bool HomeHubWindow::IsBarMade() const { return WindowManager::Instance().Get<HomeHubWindow>() == this; }

void HomeHubWindow::OnDestroy() {
  DeployBarLink::Leave(this);
  Screen2DHandler::OnDestroy();
}

void HomeHubWindow::Resume() {
  Screen2DHandler::Resume();
  SetShown(versusPanel, false);
}

// The time the player left the game, for the deploy timers.
void HomeHubWindow::GiveSceneSteps() {
  // A board battle the growth reply started.
  ServerApi::SetScreenStep("RequestEntryGrowthForHub", "HomeHubWindow", [](ServerRequest&) {
    // The hub is looked up when the step runs instead of being captured, so the step holds no
    // pointer to a window that may have gone. A closed hub gets no call.
    if (HomeHubWindow* hub = HomeHubWindow::GetOpen()) hub->OnBoardBattleStarted();
  });
  // Unlike the step above, this one reaches a closed hub too.
  MainSceneScreens::focusLost = [](int64_t focusLostMs) {
    if (HomeHubWindow* hub = WindowManager::Instance().Get<HomeHubWindow>()) hub->SetFocusLostTime(focusLostMs);
  };
}

void HomeHubWindow::Show() {
  Screen2DHandler::Show();
  GiveSceneSteps();
  WireDeployListeners();
  for (const engine::Ref<Toggle2D>& tab : {unitsTabButton, commandersTabButton, squadTabButton}) {
    if (tab) tab->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &HomeHubWindow::OnTabClicked));
  }
  // The deploy panel reports the end of its clip as an event, which is how the window learns that
  // the sliding has finished.
  if (deployPanel) {
    deployPanel->AddListener(UiEventKind::AnimationEnd,
                             UiEventHandler::Bind(this, &HomeHubWindow::OnDeployPanelClipFinished));
  }
  // The ids, the count and the flow's army space describe the same deployed troops, so they are
  // cleared together: a new showing starts with nothing deployed.
  deployedCommanderIds = {};
  Bar().deployedCommanderCount = 0;
  GameFlowController::Instance().ResetDeployedArmySpace();
  // Used as a building level below, where the lowest is 1: a stored 0 is raised to 1, while 1 and
  // above stay as they are.
  int32_t profileLevel = PlayerProfile::Instance().GetValue(1);
  if (profileLevel < 2) profileLevel = 1;
  const int32_t baseLevel = BaseView::Instance().GetMainBuildingLevel();
  GameDataRegistry& registry = GameDataRegistry::Instance();
  // Two rows of the same building type are kept: this one for the level the main building has, the
  // next for the level taken from the profile. Either is null when there is no such row or it is
  // of another class.
  currentBaseLevelRow = std::dynamic_pointer_cast<const MainBuildingLevelRow>(
      registry.GetBuildingLevelRow(MainSceneController::kMainBuildingType, baseLevel));
  mainBuildingRow = std::dynamic_pointer_cast<const MainBuildingLevelRow>(
      registry.GetBuildingLevelRow(MainSceneController::kMainBuildingType, profileLevel));
}

void HomeHubWindow::OnTabClicked(const UiEvent& event) { SelectTab(event.GetSenderAs<Element2D>()); }

// Skips the first kIdleFrames calls, since the count from before the increment is compared: were
// it 3, calls 0, 1 and 2 would return and the fourth would work. frameUpdates counts just the
// calls that got past this. The commander row timers stand still in a lobby battle.
void HomeHubWindow::Update() {
  const int32_t n = frameCounter;
  frameCounter = n + 1;
  if (n < kIdleFrames) return;
  ++frameUpdates;
  UpdateCommanderSlots();
  UpdateSkillButtons();
  UpdateEndBattleButton();
  if (!GameFlowController::Instance().IsLobbyBattleMode()) UpdateCommanderRowTimers();
}

// The base opens the window first, then Refresh sets what this battle's mode shows.
void HomeHubWindow::Open() {
  Screen2DHandler::Open();
  Refresh();
}

// Sets the screen up afresh for the current mode. Order matters, since later steps override
// earlier ones: first the common state, then the lists and tabs, then the changes for each mode,
// then the tutorial's limits, and last the squad tab, boosts and board panel. A step moved up can
// be undone by one that now follows it.
void HomeHubWindow::Refresh() {
  GameFlowController& flow = GameFlowController::Instance();
  const GameMode mode = flow.GetMode();
  const bool campaign = mode == GameMode::Campaign;
  const bool attack = mode == GameMode::Attack;
  const bool clanWar = mode == GameMode::ClanWar;
  const bool lobby = mode == GameMode::Lobby;
  const bool board = mode == GameMode::Board;
  const LocalizedStringTable& strings = LocalizedStringTable::Instance();

  if (!flow.GetOpponent().isChallenge) ServerApi::RequestDailyRun();
  RefreshNextOpponentCost();
  RefreshResourceBars();
  SetShown(hudToggleElement, ClientSettings::Instance().GetHudToggle());
  SetShown(versusPanel, false);

  Require(counterLabelA && counterLabelB, "destruction counters");
  // The campaign counts on label B, attack and clan war on label A; the label not used is hidden
  // here. The preparation panel is for attack alone, so clan war hides it although it shares this
  // branch's label.
  if (campaign) {
    SetShown(preparationPanel, false);
    activeCounterLabel = counterLabelB;
    SetShown(counterLabelA, false);
  } else if (attack || clanWar) {
    SetShown(preparationPanel, attack);
    activeCounterLabel = counterLabelA;
    SetShown(counterLabelB, false);
  }
  // In the lobby and board modes neither branch above ran, so this hides the label an earlier
  // opening chose. The lobby part further down then picks its own.
  SetShown(activeCounterLabel, false);
  SetShown(attackScorePanel, false);
  SetShown(endBattleButton, true);

  deployPanelAnimating = false;
  // No tab counts as current until ShowUnitsTab below makes the units tab so.
  deployPanelOpen = unitsTabCurrent = commandersTabCurrent = squadTabCurrent = false;
  SquadSet& squads = SquadSet::Instance();
  // The squad's choice lives in a singleton and would otherwise reach over from the last battle.
  squads.squadCommanderId = 0;
  squads.squadCommanderDeployed = false;
  squads.squadKind = 0;
  SetShown(hiddenElementB, false);

  if (lobby) {
    FeatureLobbyModel::Instance().battleEnded = false;
    flow.SetUnitTally(0);
  }
  if (lobby) {
    FillLobbyUnitList();
  } else {
    FillUnitList();
  }
  // The lobby has its own source of commanders. The result says whether there are any to deploy;
  // it is kept until the tabs are set, and without commanders the list button is hidden.
  const bool hasCommanders = lobby ? FillLobbyCommanderList() : FillCommanderList();
  FillSquadList();
  // Selecting the tab takes the same path as a click and marks the toggles. ShowUnitsTab then sets
  // the panels and flags outright, so the units are armed when the battle opens.
  SelectTab(unitsTabButton.Get());
  ShowUnitsTab();
  if (!hasCommanders) SetShown(commanderListButton, false);

  SetShown(skillPanel, false);
  SetShown(hiddenElementA, false);
  SetShown(postSkillElement, false);
  SetShown(skillAimPanel, false);
  SetCommanderHintVisible(false);
  for (const auto& mark : skillSelectMarks) SetShown(mark, false);
  starFlags = {};

  if (campaign) {
    const CampaignProgressModel& progress = CampaignProgressModel::Instance();
    if (battleTitleLabel) {
      // A stage without a row still gets a title, with 0 as its number.
      const auto stage = GameDataRegistry::Instance().GetStageRow(progress.currentChapter, progress.currentStage);
      battleTitleLabel->SetVisible(true);
      battleTitleLabel->SetText(
          SafeFormat::Format(strings.GetText(kStageTitleText), std::to_string(stage ? stage->stageNumber : 0)));
    }
    SetShown(battleTimerLabel, false);
    SetShown(battleToggleMark, false);
    SetShown(loot3Panel, false);
  }
  if (!lobby) {
    SetShown(optionalButtonA, true);
    SetShown(lobbyOnlyElement, false);
  } else {
    // The lobby part undoes some of the common setup: the clock is shown, and counter A is shown
    // again and becomes the active label.
    SetShown(battleTimerLabel, true);
    SetShown(counterLabelA, true);
    HideLootCounters(true);
    activeCounterLabel = counterLabelA;
    SetShown(counterLabelB, false);
    SetShown(preparationPanel, false);
    SetShown(standardElement2, false);
    SetShown(standardElement1, false);
    pointsCap = MainSceneController::GetCappedPointsLimit();
    // The title names the selected stage's lobby battle.
    const FeatureLobbyModel& lobbyModel = FeatureLobbyModel::Instance();
    // SelectedStage counts from 1 and the list from 0, so stage 1 reads entry 0. With nothing
    // selected, 0 gives -1, which the check below turns away before the cast to size_t could make
    // it a huge index.
    const int32_t entry = lobbyModel.SelectedStage - 1;
    if (entry >= 0 && static_cast<size_t>(entry) < lobbyModel.stageList.size() &&
        Require(battleTitleLabel, "battle title")) {
      const auto row = GameDataRegistry::Instance().GetLobbyBattleRow(
          lobbyModel.stageList[static_cast<size_t>(entry)].value2);
      // A stage without a row blanks the title, so the name of an earlier battle does not stay.
      battleTitleLabel->SetText(row ? strings.GetTextByKey(row->nameKey) : std::string());
      battleTitleLabel->SetVisible(true);
    }
    SetShown(lobbyOnlyElement, true);
  }
  if (attack || clanWar) {
    // The opponent is the profile the friend list service shows; without one the title is left
    // blank.
    const PlayerSummary* shown = FriendListService::Instance().GetShownProfile();
    if (Require(battleTitleLabel, "battle title")) {
      battleTitleLabel->SetText(shown != nullptr ? shown->nickname : std::string());
    }
    SetShown(battleToggleMark, PlayerData::GetBattleToggle());
    // The versus panel is for attack, not clan war, and only while firstAttackBonus is not set.
    if (attack && !BattleStatsModel::Instance().firstAttackBonus) ShowVersusPanel();
  }
  if (campaign) SetShown(battleToggleMark, false);
  // Hidden before PlaceBattlePointers, which can show it again through ShowTutorialElement. The
  // other way round, this line would take away the pointer just placed.
  SetShown(guideObject, false);

  TutorialGuide& guide = TutorialGuide::Instance();
  // Has to follow the lobby part, which shows the clock.
  if (guide.IsEarlyTutorial()) SetShown(battleTimerLabel, false);
  guide.PlaceBattlePointers(
      [this](TutorialGuide::HubElement element, bool shown) { ShowTutorialElement(element, shown); },
      [this](TutorialGuide::HubElement element, const std::string& text) { LabelTutorialElement(element, text); });

  const TutorialManager& tutorial = TutorialManager::Instance();
  // While the tutorial runs, only the units tab is offered. The exception needs both conditions:
  // at step 130 with stage 2 the tabs stay as they are, but step 130 at another stage is limited
  // like the rest.
  if (!tutorial.IsFinished() &&
      !(tutorial.GetStep() == 130 && CampaignProgressModel::Instance().currentStage == 2)) {
    SetTabsOffered(true, false, false);
  }
  // Comes after the tabs are offered, so that it has the last word: the squad tab needs a clan and
  // is not for lobby or board battles.
  if (lobby || board || !ClanModel::Instance().inClan) SetShown(squadTabButton, false);
  if (captionLabelA) captionLabelA->SetTextById(kCaptionTextA);
  if (captionLabelB) captionLabelB->SetTextById(kCaptionTextB);
  RefreshArmySize();
  // The same profile value that Show uses as the player's level: at 4 the boosts and the attack
  // mark are hidden, at 5 they are filled in.
  if (PlayerProfile::Instance().GetValue(1) < 5) {
    SetShown(boostPanel, false);
    SetShown(attackMark, false);
  } else {
    RefreshAttackMarks();
    RefreshBoostIcons();
  }
  // Hidden for every mode first; the board mode then chooses between its active and inactive
  // panel.
  if (Require(boardPartE, "board part E")) boardPartE->SetVisible(false);
  if (!board) {
    SetShown(boardButton, false);
  } else if (PlayerStateModel::Instance().battleActive) {
    ShowBoardPanelActive();
  } else {
    ShowBoardPanelInactive();
  }
  skippedCommanderIds.clear();
}

// The panel and the name, avatar and level labels of both sides are required: if one is missing,
// nothing is shown. Pictures and level icons are optional and are tested one by one.
void HomeHubWindow::ShowVersusPanel() {
  if (!Require(versusPanel && ownNameLabel && ownAvatarLabel && ownLevelLabel && otherNameLabel && otherAvatarLabel &&
                   otherLevelLabel,
               "versus panel")) {
    return;
  }
  const PlayerSummary* other = FriendListService::Instance().GetShownProfile();
  const AccountSession& account = AccountSession::Instance();
  ResourceLoader& resources = ResourceLoader::Instance();
  versusPanel->SetVisible(true);
  if (ownPictureLabel) ProfilePictureCache::Instance().ShowPictureEx(ownPictureLabel.Get(), account.GetAvatarId(), false);
  ownAvatarLabel->SetTexture(resources.LoadAvatarIcon(std::to_string(PlayerData::avatarId), true));
  const int32_t ownLevel = MainSceneController::GetPlayerLevel();
  ownLevelLabel->SetText(LevelText(ownLevel));
  if (ownLevelIconLabel) ShowLevelIcon(*ownLevelIconLabel, ownLevel);
  ownNameLabel->SetText(account.GetNickname());
  // Without an opponent's profile the panel stays open with the player's own side filled in and
  // the other side untouched.
  if (other == nullptr) return;
  if (otherPictureLabel) ProfilePictureCache::Instance().ShowPictureEx(otherPictureLabel.Get(), other->avatar, true);
  otherAvatarLabel->SetTexture(resources.LoadAvatarIcon(other->avatarId.value_or(std::string()), true));
  otherLevelLabel->SetText(LevelText(other->level));
  if (otherLevelIconLabel) ShowLevelIcon(*otherLevelIconLabel, other->level);
  otherNameLabel->SetText(other->nickname);
}

// ---- deployment tabs ----

void HomeHubWindow::SetTabsOffered(bool units, bool commanders, bool squad) {
  // The bar itself goes away when no tab is offered.
  SetShown(deployPanel, units || commanders || squad);
  if (units) {
    // Offering the units tab also makes it the current one, even if another was open. Offering the
    // commanders tab shows its button and leaves its panel to a click.
    ShowUnitsTab();
    SetShown(unitsTabButton, true);
  } else {
    SetShown(unitsTabButton, false);
    SetShown(unitsTabPanel, false);
  }
  SetShown(commandersTabButton, commanders);
  if (!commanders) SetShown(commandersTabPanel, false);
  if (!squad) {
    SetShown(squadTabButton, false);
  } else if (GameFlowController::Instance().IsLobbyBattleMode()) {
    // Outside a lobby battle an offered squad tab keeps the state it had, instead of being shown
    // here.
    SetShown(squadTabButton, true);
  }
}

// Finds the tab by comparing the button with the three toggles, runs that tab's click step and
// then sets the marks. A null button or one that is no tab changes nothing. Refresh uses it as
// well as the click handler, so a change here also affects how the screen opens.
void HomeHubWindow::SelectTab(Element2D* button) {
  if (button == nullptr) return;
  auto select = [](const engine::Ref<Toggle2D>& tab, bool on) {
    if (tab) tab->SetSelected(on);
  };
  if (button == commandersTabButton.Get()) {
    OnCommandersTabClicked();
    select(commandersTabButton, true);
    select(unitsTabButton, false);
    select(squadTabButton, false);
  } else if (button == unitsTabButton.Get()) {
    OnUnitsTabClicked();
    select(unitsTabButton, true);
    select(commandersTabButton, false);
    select(squadTabButton, false);
  } else if (button == squadTabButton.Get()) {
    OnSquadTabClicked();
    // Outside a lobby battle the squad tab's own mark is left as OnSquadTabClicked leaves it,
    // while the other two marks are cleared either way.
    if (GameFlowController::Instance().IsLobbyBattleMode()) select(squadTabButton, true);
    select(commandersTabButton, false);
    select(unitsTabButton, false);
  }
}

// Changes four things that must agree: the visible panel, the bar's armed flag, the current flag
// and the tab number given to the flow, 0 for units. If just one of them changed, the player could
// see one list while another was armed.
void HomeHubWindow::ShowUnitsTab() {
  SetShown(commandersTabPanel, false);
  SetShown(unitsTabPanel, true);
  SetShown(squadTabPanel, false);
  Bar().unitDeployArmed = true;
  Bar().commanderDeployArmed = Bar().squadDeployArmed = false;
  unitsTabCurrent = true;
  commandersTabCurrent = squadTabCurrent = false;
  // Index -1 drops the squad list's selection, so no squad row stays picked under another tab.
  if (squadList) squadList->SelectItem(-1);
  GameFlowController::Instance().SetDeployTab(0);
}

// Does for commanders what ShowUnitsTab does for units, with tab number 1, and also marks the
// toggles itself. Missing toggles are logged, but the panel, flags and tab number still change.
void HomeHubWindow::ShowCommandersTab() {
  SetShown(commandersTabPanel, true);
  SetShown(unitsTabPanel, false);
  SetShown(squadTabPanel, false);
  Bar().commanderDeployArmed = true;
  Bar().unitDeployArmed = Bar().squadDeployArmed = false;
  commandersTabCurrent = true;
  unitsTabCurrent = squadTabCurrent = false;
  if (Require(commandersTabButton && unitsTabButton && squadTabButton, "tab buttons")) {
    commandersTabButton->SetSelected(true);
    unitsTabButton->SetSelected(false);
    squadTabButton->SetSelected(false);
  }
  if (squadList) squadList->SelectItem(-1);
  GameFlowController::Instance().SetDeployTab(1);
}

void HomeHubWindow::SetCommanderHintVisible(bool show) {
  if (!commanderHintPanel) return;
  commanderHintPanel->SetVisible(show);
}

// ---- what the deployment, commanders and tutorial steps use today ----

void HomeHubWindow::AnimatePanels(bool units, bool commanders, bool squad) {
  // Animate also makes a panel visible. These calls leave the armed and current flags alone, and
  // more than one true shows several panels at once.
  if (units) Animate(unitsTabPanel);
  if (commanders) Animate(commandersTabPanel);
  if (squad) Animate(squadTabPanel);
}

bool HomeHubWindow::IsTutorialPanelShown() const { return tutorialPanel && tutorialPanel->IsVisible(); }

void HomeHubWindow::ShowFirstTutorialHint() {
  // front() on an empty list is undefined, hence the early return.
  if (tutorialHints.empty()) return;
  if (Element2D* hint = tutorialHints.front().Get()) hint->SetVisible(true);
}

// ---- the prefab ----

void HomeHubWindow::AddWalletBand(PrefabBuilder& b, HomeHubWindow* w) {
  // The wallet along the top.
  b.LeadingIcon(b.Label("Resource1", {-380, 225}, {120, 24}).Bind(w->resource1AmountLabel), Icon::Resource1);
  // The wallet repeats one pattern: an amount label at height 225 and its bar 20 below it at the
  // same x.
  AddBar(b, "Resource1Bar", {-380, 205}, {120, 10}, w->resource1Bar);
  b.LeadingIcon(b.Label("Resource2", {-240, 225}, {120, 24}).Bind(w->resource2AmountLabel), Icon::Resource2);
  AddBar(b, "Resource2Bar", {-240, 205}, {120, 10}, w->resource2Bar);
  b.Image("BattleToggle", {-160, 225}, {24, 24}).Bind(w->battleToggleMark);
  b.LeadingIcon(b.Label("Resource3", {-100, 225}, {120, 24}).Bind(w->resource3AmountLabel), Icon::Resource3);
  AddBar(b, "Resource3Bar", {-100, 205}, {120, 10}, w->resource3Bar);
  b.LeadingIcon(b.Label("Points", {40, 225}, {120, 24}).Bind(w->pointsAmountLabel), Icon::Rank);
  AddBar(b, "PointsBar", {40, 205}, {120, 10}, w->pointsBar);
  // Marks of the standard layouts with no picture in the demo: they draw
  // nothing rather than empty bars under the wallet.
  BlankImage::Apply(b.Image("Standard1", {-380, 180}, {120, 20}).Bind(w->standardElement1));
  BlankImage::Apply(b.Image("Standard2", {-240, 180}, {120, 20}).Bind(w->standardElement2));
}

void HomeHubWindow::AddLootAndClock(PrefabBuilder& b, HomeHubWindow* w) {
  // The loot on offer, the stars and the clock.
  b.Image("Loot1Panel", {-420, 150}, {140, 24}).Bind(w->loot1Panel);
  b.Image("Loot2Panel", {-420, 125}, {140, 24}).Bind(w->loot2Panel);
  BlankImage::Apply(b.Image("Standard3", {-100, 180}, {120, 20}).Bind(w->standardElement3));
  BlankImage::Apply(b.Image("Standard4", {40, 180}, {120, 20}).Bind(w->standardElement4));
  b.Label("Title", {0, 160}, {300, 30}).Bind(w->battleTitleLabel);
  b.LeadingIcon(b.Label("Loot1", {-420, 150}, {120, 24}).Bind(w->loot1Label), Icon::Resource1);
  b.LeadingIcon(b.Label("Loot2", {-420, 125}, {120, 24}).Bind(w->loot2Label), Icon::Resource2);
  b.Image("Loot3Panel", {-420, 100}, {140, 24}).Bind(w->loot3Panel);
  b.LeadingIcon(b.Label("Loot3", {-420, 100}, {120, 24}).Bind(w->loot3Label), Icon::Resource3);
  b.Label("LootPercent", {-420, 75}, {120, 24}).Bind(w->lootPercentLabel);
  AddBar(b, "LootBar", {-420, 60}, {120, 10}, w->lootProgressBar);
  b.Button("EndBattle", {-420, -210}, {110, 50}).Bind(w->endBattleButton);
  b.Button("Board", {-300, -210}, {110, 50}).Bind(w->boardButton);
  b.LeadingIcon(b.Label("Clock", {0, 200}, {120, 30}).Bind(w->battleTimerLabel), Icon::Clock);
  // Uses the label that Bind has just filled in, so it must stay below the clock's own line.
  TimescaleIndependentAnimation::AttachOneShot(w->battleTimerLabel->gameObject(), kClockWarningClip,
                                               kClockWarningSeconds);
  b.Label("CounterA", {400, 150}, {140, 24}).Bind(w->counterLabelA);
  b.Label("CounterB", {400, 125}, {140, 24}).Bind(w->counterLabelB);
  for (size_t i = 0; i < w->starIcons.size(); ++i) {
    // The stars stand 40 apart from x 340: the first at 340, the second at 380. The loop follows
    // the size of starIcons, so a longer array gets more of them.
    b.Image("Star" + std::to_string(i + 1), {340.0f + 40.0f * static_cast<float>(i), 180}, {36, 36})
        .Bind(w->starIcons[i]);
  }
  b.Label("InfoCount", {400, 100}, {140, 24}).Bind(w->infoCountLabel);
  b.Image("AttackScore", {400, 60}, {160, 50}).Bind(w->attackScorePanel);
  // Between Into and Out, elements are placed inside the score panel and their positions count
  // from it. A missing Out would put what follows into this panel.
  b.Into(w->attackScorePanel.Get());
  b.Label("ScoreA", {0, 12}, {150, 22}).Bind(w->attackScoreLabelA);
  b.Label("ScoreB", {0, -12}, {150, 22}).Bind(w->attackScoreLabelB);
  b.Out();
  b.Image("Preparation", {380, -150}, {200, 100}).Bind(w->preparationPanel);
  b.Into(w->preparationPanel.Get());
  b.Button("NextOpponent", {0, 0}, {160, 50}).Bind(w->nextOpponentButton);
  b.Label("NextOpponentCost", {0, -30}, {120, 22}).Bind(w->nextOpponentCostLabel);
  b.Out();
}

void HomeHubWindow::AddDeploymentBar(PrefabBuilder& b, HomeHubWindow* w) {
  // The deployment bar: three tabs, their contents and lists.
  b.Image("DeployPanel", {0, -200}, {640, 90}).Bind(w->deployPanel);
  // Stays open down to the last Out of the bar, so the tabs, panels and lists lie inside the
  // deploy panel and are hidden with it.
  b.Into(w->deployPanel.Get());
  // Each tab shows what its list holds: units, commanders, the squad's members.
  const std::pair<const char*, engine::Ref<Toggle2D>*> tabs[] = {
      {"UnitsTab", &w->unitsTabButton}, {"CommandersTab", &w->commandersTabButton}, {"SquadTab", &w->squadTabButton}};
  // Matched to the tabs above by index, so the two arrays must keep the same order and length.
  constexpr Icon kTabIcons[] = {Icon::Unit, Icon::Commanders, Icon::Players};
  for (size_t i = 0; i < std::size(tabs); ++i) {
    // Tabs are 80 wide and 90 apart, from x -280: they stand at -280, -190 and -100 with a gap of
    // 10.
    b.Into(b.Toggle(tabs[i].first, {-280.0f + 90.0f * static_cast<float>(i), 80}, {80, 30}).Bind(*tabs[i].second));
    b.Pictogram("Icon", {0, 0}, {24, 24}, kTabIcons[i]);
    b.Out();
  }
  // The cells run across (any direction but vertical does). The lists clip
  // their cells' hit rectangles to their own: without one no cell takes a
  // finger.
  const auto cells = [](const char* cellPrefabPath) {
    // The view is one cell high, which keeps the list to a single row that scrolls sideways. The
    // three lists share this setup and differ in the cell prefab.
    return PrefabBuilder::ListSetup{.viewSize = {600.0f, kListCellSize.y}, .cellSize = kListCellSize,
                                    .cellPrefab = cellPrefabPath, .direction = ListView2D::kVertical + 1,
                                    .hitsInView = true};
  };
  // The three tab panels lie on the same spot with the same size. ShowUnitsTab and
  // ShowCommandersTab show one and hide the others; with two visible they would cover each other.
  b.Image("UnitsTabPanel", {0, 0}, {620, 80}).Bind(w->unitsTabPanel);
  b.Into(w->unitsTabPanel.Get());
  b.List("UnitList", {-300, 35}, {600, 70}, cells(kUnitCellPrefabPath)).Bind(w->unitList);
  b.Out();
  b.Image("CommandersTabPanel", {0, 0}, {620, 80}).Bind(w->commandersTabPanel);
  b.Into(w->commandersTabPanel.Get());
  b.List("CommanderList", {-300, 35}, {600, 70}, cells(kCommanderCellPrefabPath)).Bind(w->commanderList);
  b.Out();
  b.Image("SquadTabPanel", {0, 0}, {620, 80}).Bind(w->squadTabPanel);
  b.Into(w->squadTabPanel.Get());
  b.List("SquadList", {-300, 35}, {600, 70}, cells(kSquadCellPrefabPath)).Bind(w->squadList);
  b.Out();
  b.Out();
  // The lobby's way out, and the commanders tab's close: each shows what it does.
  b.Button("Aux", {430, -210}, {80, 40}).Text("Leave").Bind(w->auxButton);
  // Starts hidden, and Refresh hides it again at each opening.
  b.Image("SkillAim", {0, 0}, {200, 40}).Hidden().Bind(w->skillAimPanel);
  b.Into(b.Button("CommanderListButton", {-190, -150}, {80, 30}).Bind(w->commanderListButton));
  b.Pictogram("Icon", {0, 0}, {24, 24}, Icon::Close);
  b.Out();
  BlankImage::Apply(b.Image("HiddenA", {0, 0}, {10, 10}).Bind(w->hiddenElementA));
}

void HomeHubWindow::AddCommanderSlots(PrefabBuilder& b, HomeHubWindow* w) {
  // The deployed commanders and the active commander's skills.
  // Above the deployment bar's tabs, which it stood over.
  // The panel itself draws nothing: a slot past the battle's limit is
  // hidden, and no empty box stands in its place.
  BlankImage::Apply(b.Image("CommanderSlots", {-300, -50}, {240, 60}).Bind(w->commanderSlotsPanel));
  b.Into(w->commanderSlotsPanel.Get());
  // The full kMaxCommanderButtons slots are built whatever the battle allows; a lower limit hides
  // slots later instead of removing them. The first stands at x -80, the next at 0.
  for (size_t i = 0; i < kMaxCommanderButtons; ++i) {
    engine::Ref<Element2D> slot;
    b.Image("Slot" + std::to_string(i), {-80.0f + 80.0f * static_cast<float>(i), 0}, {70, 56}).Bind(slot);
    // Appended in order, so the index in the list is the number in the slot's name.
    w->commanderSlots.push_back(slot);
  }
  b.Out();
  b.Image("SkillPanel", {300, -100}, {240, 60}).Bind(w->skillPanel);
  b.Into(w->skillPanel.Get());
  // The loop takes its count from skillSelectMarks, and the two lists are filled in the same pass:
  // index i means the same skill in buttons, cooldown marks and select marks.
  for (size_t i = 0; i < w->skillSelectMarks.size(); ++i) {
    const float x = -80.0f + 80.0f * static_cast<float>(i);
    engine::Ref<Element2D> skill;
    engine::Ref<Element2D> cooldown;
    b.Image("Skill" + std::to_string(i), {x, 0}, {60, 56}).Bind(skill);
    b.Image("SkillCooldown" + std::to_string(i), {x, 0}, {60, 56}).Bind(cooldown);
    // At 64 by 60 around a 60 by 56 button, the mark stands out by 2 on each side.
    b.Image("SkillSelect" + std::to_string(i), {x, 0}, {64, 60}).Bind(w->skillSelectMarks[i]);
    w->skillButtons.push_back(skill);
    w->skillCooldownMarks.push_back(cooldown);
  }
  b.Out();
  BlankImage::Apply(b.Image("PostSkill", {0, 0}, {10, 10}).Bind(w->postSkillElement));
  // Above the commander slots, which it stood over, and below the captions;
  // it has no picture in the demo.
  BlankImage::Apply(b.Image("CommanderHint", {-300, 0}, {200, 30}).Bind(w->commanderHintPanel));
  // This toggle is apart from the deployment bar's commanders tab, though both carry the same
  // icon.
  b.Into(b.Toggle("Commander", {-420, -140}, {60, 40}).Bind(w->commanderButton));
  b.Pictogram("Icon", {0, 0}, {24, 24}, Icon::Commanders);
  b.Out();
}

void HomeHubWindow::AddArmyAndBoosts(PrefabBuilder& b, HomeHubWindow* w) {
  // The army size, captions and boosts.
  b.Label("ArmyCaption", {300, 225}, {120, 24}).Bind(w->armyCaptionLabel);
  b.Label("ArmySize", {300, 205}, {120, 24}).Bind(w->armySizeLabel);
  b.Label("CaptionA", {-300, 60}, {120, 22}).Bind(w->captionLabelA);
  b.Label("CaptionB", {-300, 40}, {120, 22}).Bind(w->captionLabelB);
  b.Image("AttackMark", {200, 225}, {24, 24}).Bind(w->attackMark);
  b.Image("BoostPanel", {200, 180}, {150, 40}).Bind(w->boostPanel);
  b.Into(w->boostPanel.Get());
  // The three icons stand at x -50, 0 and 50 inside the panel, and their order in boostIcons is
  // the order from left to right.
  for (int32_t i = 0; i < 3; ++i) {
    engine::Ref<Label2D> icon;
    b.Image("Boost" + std::to_string(i), {-50.0f + 50.0f * static_cast<float>(i), 0}, {40, 40}).Bind(icon);
    w->boostIcons.push_back(icon);
  }
  b.Out();
}

void HomeHubWindow::AddBoardEntryPanel(PrefabBuilder& b, HomeHubWindow* w) {
  // The board-entry panel.
  // Its frame has no picture in the demo; what it shows stands on the chips of its texts.
  BlankImage::Apply(b.Image("BoardPartD", {-400, 100}, {180, 80}).Bind(w->boardPartD));
  b.Image("BoardPartE", {-400, 100}, {180, 80}).Hidden().Bind(w->boardPartE);
  // Part E has the place and size of part D, and its three texts lie inside it, so hiding E in
  // Refresh takes the name, value and hours away together.
  b.Into(w->boardPartE.Get());
  b.Label("BoardName", {0, 25}, {170, 22}).Bind(w->boardNameLabel);
  b.Label("BoardValue", {0, 0}, {170, 22}).Bind(w->boardValueLabel);
  b.Label("BoardHours", {0, -25}, {170, 22}).Bind(w->boardHoursLabel);
  b.Out();
  BlankImage::Apply(b.Image("HiddenB", {0, 0}, {10, 10}).Bind(w->hiddenElementB));
}

void HomeHubWindow::AddVersusPanel(PrefabBuilder& b, HomeHubWindow* w) {
  // Both players before an attack.
  b.Image("Versus", {0, 0}, {500, 160}).Hidden().Bind(w->versusPanel);
  // The two sides mirror each other: own elements have negative x, the opponent's the same
  // positive x, as with the pictures at -200 and 200. Move both when changing one.
  b.Into(w->versusPanel.Get());
  b.Image("OwnPicture", {-200, 20}, {60, 60}).Bind(w->ownPictureLabel);
  b.Label("OwnName", {-120, 40}, {160, 24}).Bind(w->ownNameLabel);
  b.Image("OwnAvatar", {-200, -40}, {40, 40}).Bind(w->ownAvatarLabel);
  b.Label("OwnLevel", {-120, 10}, {100, 22}).Bind(w->ownLevelLabel);
  b.Image("OwnLevelIcon", {-160, 10}, {24, 24}).Bind(w->ownLevelIconLabel);
  b.Image("OtherPicture", {200, 20}, {60, 60}).Bind(w->otherPictureLabel);
  b.Label("OtherName", {120, 40}, {160, 24}).Bind(w->otherNameLabel);
  b.Image("OtherAvatar", {200, -40}, {40, 40}).Bind(w->otherAvatarLabel);
  b.Label("OtherLevel", {120, 10}, {100, 22}).Bind(w->otherLevelLabel);
  b.Image("OtherLevelIcon", {160, 10}, {24, 24}).Bind(w->otherLevelIconLabel);
  b.Out();
}

engine::GameObject* HomeHubWindow::BuildPrefab(engine::Transform* parent) {
  // Comes first because the lists built below name their cell prefabs by path.
  RegisterCellPrefabs();
  PrefabBuilder b("HomeHub", parent);
  auto* w = b.Window<HomeHubWindow>();
  // The helpers share one builder, and the next one starts where the last stopped. Each must close
  // its Into calls with as many Out calls, or the following elements end up inside the wrong
  // panel.
  AddWalletBand(b, w);
  AddLootAndClock(b, w);
  AddDeploymentBar(b, w);
  AddCommanderSlots(b, w);
  // What the tutorial shows and hides.
  b.Image("TutorialShown", {0, 100}, {200, 30}).Hidden().Bind(w->tutorialShownElement);
  // Parts of other layouts (the preparation's, the board entry's, the
  // lobby's) and the optional buttons, which have no picture or action in
  // the demo, and the marks the tutorial hides: none lies over the
  // battlefield as an empty frame.
  BlankImage::Apply(b.Image("PreparationExtraA", {380, -90}, {200, 20}).Bind(w->preparationExtraA));
  BlankImage::Apply(b.Image("PreparationExtraB", {380, -70}, {200, 20}).Bind(w->preparationExtraB));
  BlankImage::Apply(b.Image("TutorialHiddenA", {0, 60}, {100, 20}).Bind(w->tutorialHiddenElementA));
  BlankImage::Apply(b.Image("TutorialHiddenB", {0, 40}, {100, 20}).Bind(w->tutorialHiddenElementB));
  BlankImage::Apply(b.Image("TutorialHiddenC", {0, 20}, {100, 20}).Bind(w->tutorialHiddenElementC));
  b.Image("HudToggle", {460, 225}, {40, 24}).Bind(w->hudToggleElement);
  BlankImage::Apply(b.Image("BoardPartA", {0, 120}, {200, 30}).Bind(w->boardPartA));
  BlankImage::Apply(b.Image("OptionalButtons", {440, 0}, {80, 200}).Bind(w->optionalButtonsFrame));
  // The four optional buttons lie inside the frame, so the tutorial can hide them together through
  // OptionalButtonsFrame.
  b.Into(w->optionalButtonsFrame.Get());
  BlankImage::Apply(b.Image("OptionalA", {0, 75}, {70, 40}).Bind(w->optionalButtonA));
  BlankImage::Apply(b.Image("OptionalB", {0, 25}, {70, 40}).Bind(w->optionalButtonB));
  BlankImage::Apply(b.Image("OptionalC", {0, -25}, {70, 40}).Bind(w->optionalButtonC));
  BlankImage::Apply(b.Image("OptionalD", {0, -75}, {70, 40}).Bind(w->optionalButtonD));
  b.Out();
  BlankImage::Apply(b.Image("BoardPartC", {0, -150}, {200, 30}).Bind(w->boardPartC));
  BlankImage::Apply(b.Image("LobbyOnly", {0, 140}, {200, 20}).Bind(w->lobbyOnlyElement));
  AddArmyAndBoosts(b, w);
  AddBoardEntryPanel(b, w);
  AddVersusPanel(b, w);
  // Built before the backdrop step below, which goes over the texts found under the root: a text
  // added after it would get no chip.
  BuildDeployParts(b, *w);
  // The battle's overlay has no frame: its texts stand on chips over the field.
  WindowBackdrop::FillUnderTexts(*b.root()->transform());
  return b.root();
}

void HomeHubWindow::RegisterWindow() {
  GiveBattleAbilityScreens();
  GiveSceneSteps();
  static constexpr int32_t kWindowRow = 145;
  static constexpr const char* kPrefabPath = "UI/Windows/HomeHub";
  // The window is kept between battles, so its fields still hold the last battle's state when it
  // is shown again. A new field that belongs to one battle needs a reset in Show or Refresh.
  WindowManager::Instance().AddRow<HomeHubWindow>(kWindowRow, kPrefabPath, WindowLifetime::KeepForProcess);
  // Registered under the very path the window's row names, which is how the window manager gets
  // from the row to this builder.
  engine::Prefabs::Register(kPrefabPath, &HomeHubWindow::BuildPrefab);
  GiveFlowSteps();
  GiveTutorialSteps();
}

void HomeHubWindow::ShowTutorialElement(TutorialGuide::HubElement element, bool shown) {
  using Hub = TutorialGuide::HubElement;
  const auto show = [shown](Element2D* e) {
    // Elements the prefab lacks are passed over without a log entry, unlike those that go through
    // Require.
    if (e != nullptr) e->SetVisible(shown);
  };
  // There is no default case, so compilers that check switches can warn when an element is added
  // to the enum and not handled here.
  switch (element) {
    case Hub::EndBattleButton: return show(endBattleButton.Get());
    case Hub::CommanderSlotsPanel: return show(commanderSlotsPanel.Get());
    case Hub::BoardPartA: return show(boardPartA.Get());
    case Hub::OptionalButtonsFrame: return show(optionalButtonsFrame.Get());
    case Hub::BoardPartC: return show(boardPartC.Get());
    case Hub::DeployPanel: return show(deployPanel.Get());
    case Hub::CommanderListButton: return show(commanderListButton.Get());
    case Hub::GuideObject:
      // The guide object is not part of the prefab helpers: it is made at the first request for
      // it, even one that hides it.
      if (!guideObject) CreateGuideObject();
      return show(guideObject.Get());
    case Hub::GuideElementA: return show(guideElementA.Get());
    case Hub::GuideElementB: return show(guideElementB.Get());
    case Hub::TutorialShownElement: return show(tutorialShownElement.Get());
    case Hub::TutorialHiddenElementA: return show(tutorialHiddenElementA.Get());
    case Hub::TutorialHiddenElementB: return show(tutorialHiddenElementB.Get());
    case Hub::TutorialHiddenElementC: return show(tutorialHiddenElementC.Get());
    case Hub::SkillLock: return show(skillLock.Get());
    // The labels have no visibility of their own here; their text is set through
    // LabelTutorialElement.
    case Hub::GuideLabel:
    case Hub::GuideLabelB: return;
  }
}

void HomeHubWindow::LabelTutorialElement(TutorialGuide::HubElement element, const std::string& text) {
  using Hub = TutorialGuide::HubElement;
  // Just the two guide labels take a text. Another element gives nullptr and the call does
  // nothing.
  Label2D* label = element == Hub::GuideLabel ? guideLabel.Get() : element == Hub::GuideLabelB ? guideLabelB.Get()
                                                                                                 : nullptr;
  if (label != nullptr) label->SetText(text);
}

void HomeHubWindow::GiveFlowSteps() {
  FlowScreens::Steps& steps = FlowScreens::steps;
  // The one step that creates the hub when there is none. The others work on a hub that exists, or
  // do nothing.
  steps.openHub = [] {
    if (HomeHubWindow* hub = WindowManager::Instance().GetOrCreate<HomeHubWindow>()) hub->Open();
  };
  steps.closeHub = [] {
    if (HomeHubWindow* hub = GetOpen()) hub->Close(false);
  };
  steps.offerHubTabs = [](bool first, bool second, bool third) {
    if (HomeHubWindow* hub = WindowManager::Instance().Get<HomeHubWindow>()) hub->SetTabsOffered(first, second, third);
  };
  steps.hub = [](const std::vector<FlowScreens::HubOrder>& orders, bool openOnly) {
    // With openOnly a closed hub counts as no hub; without it, a closed one takes the orders too.
    HomeHubWindow* hub = openOnly ? GetOpen() : WindowManager::Instance().Get<HomeHubWindow>();
    // The orders are dropped, not kept for later, when there is no hub. The false result is how
    // the caller learns of it.
    if (hub == nullptr) return false;
    // Carried out in the order of the list, so a later order can override an earlier one.
    for (const FlowScreens::HubOrder& order : orders) hub->TakeFlowOrder(order);
    return true;
  };
  steps.hubState = [] {
    FlowScreens::HubState state;
    const HomeHubWindow* hub = WindowManager::Instance().Get<HomeHubWindow>();
    // Without a hub the caller gets the state as it was default-made, with none of the fields
    // below filled in.
    if (hub == nullptr) return state;
    state.exists = true;
    state.open = hub->IsOpen();
    state.deployedCount = hub->GetDeployedCount();
    state.tutorialPanelShown = hub->IsTutorialPanelShown();
    return state;
  };
}

// Maps an order to the method of the same name. An order carries its arguments in general fields:
// most calls read value, SetAttackScore also reads second, SetLootProgress reads share, and the
// two flags count a value other than 0 as true.
void HomeHubWindow::TakeFlowOrder(const FlowScreens::HubOrder& order) {
  using Call = FlowScreens::HubCall;
  switch (order.call) {
    case Call::SetCommanderSlotLimit: return SetCommanderSlotLimit(order.value);
    case Call::SetBattleTimeLimit: return SetBattleTimeLimit(order.value);
    case Call::HidePreparationPanel: return HidePreparationPanel();
    case Call::HidePreparationGroup: return HidePreparationGroup();
    case Call::HideLootPanels: return HideLootPanels();
    case Call::SetAttackScore: return SetAttackScore(order.value, order.second);
    case Call::SetInfoCount: return SetInfoCount(order.value);
    case Call::SetLoot1: return SetLoot1(order.value);
    case Call::SetLoot2: return SetLoot2(order.value);
    case Call::SetLoot3: return SetLoot3(order.value);
    case Call::SetLoot3Text: return SetLoot3Text(order.value);
    case Call::SetLootProgress: return SetLootProgress(order.share);
    case Call::SetStarPopupsSuppressed: return SetStarPopupsSuppressed(order.value != 0);
    case Call::ShowBattlePhase: return ShowBattlePhase(order.value != 0);
    case Call::ReachStars: return ReachStars(order.value);
    case Call::ShowPercent: return ShowPercent(order.value);
    case Call::RefreshResourceBars: return RefreshResourceBars();
    case Call::RefreshArmySize: return RefreshArmySize();
    case Call::OnCommanderDied: return OnCommanderDied(order.value);
    case Call::UpdateClock: return UpdateClock(order.value);
    case Call::AddDeployPoint: return AddDeployPoint();
    case Call::RefreshSquadRows: return RefreshSquadRows();
  }
}

// Gives the tutorial its steps on the hub. They act on an open hub alone and return whether there
// was one, so the tutorial can tell a step that was carried out from one that found no screen.
void HomeHubWindow::GiveTutorialSteps() {
  TutorialGuide::ScreenSteps& steps = TutorialGuide::screenSteps;
  steps.offerHubTabs = [](bool first, bool second, bool third) {
    HomeHubWindow* hub = GetOpen();
    if (hub != nullptr) hub->SetTabsOffered(first, second, third);
    return hub != nullptr;
  };
  steps.animateHubPanels = [](bool first, bool second, bool third) {
    HomeHubWindow* hub = GetOpen();
    if (hub != nullptr) hub->AnimatePanels(first, second, third);
    return hub != nullptr;
  };
  steps.showHubElement = [](TutorialGuide::HubElement element, bool shown) {
    HomeHubWindow* hub = GetOpen();
    if (hub != nullptr) hub->ShowTutorialElement(element, shown);
    return hub != nullptr;
  };
  steps.clearArmedUnit = [] {
    HomeHubWindow* hub = GetOpen();
    // Type -1 stands for no unit, so this disarms the unit picked for deployment.
    if (hub != nullptr) hub->SelectUnitType(-1);
    return hub != nullptr;
  };
}

}  // namespace game
