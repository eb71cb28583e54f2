// The game flow's state machine: the per-frame step of each state and the
// entry actions every state change runs.

#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/BattleSetup.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/SquadSet.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/PickupRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/FriendBattleList.h"
#include "game/flow/GameFlowController.h"
#include "game/models/FlowNotificationModel.h"
#include "game/flow/FlowScreens.h"
#include "game/flow/TutorialManager.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/SpawnEntryModel.h"
#include "game/models/BaseGrid.h"
#include "game/data/MapObjectData.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/core/BuildConfig.h"
#include "game/flow/FlowBattleView.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {

constexpr Fixed kMinimumWait = Fixed::FromRaw(3072);       // 1.5 s
constexpr Fixed kSearchTimerFloor = Fixed::FromRaw(2);     // 0.001 s, truncated
constexpr Fixed kPhaseReportDelay = Fixed::FromRaw(6144);  // 3.0 s
constexpr Fixed kDeployStepInterval = Fixed::FromRaw(409);  // 0.2 s
constexpr Fixed kGarrisonInterval = Fixed::FromRaw(2048);   // 1.0 s
// As an interval for Elapsed, a negative value lets even a frame with a delta of 0 pass, which an
// interval of 0 would not.
constexpr Fixed kEveryFrame = Fixed::FromRaw(-2048);        // -1.0 s
constexpr int32_t kTutorialReleaseCode = 102;
// Multiplied by the player's level when the search is paid: at level 7 it costs 70.
constexpr int32_t kSearchCostPerLevel = 10;

// May give null, so callers check the result before using it.
MainSceneController* Scene() { return SceneRefs::sceneController.Get(); }

void ClearScene() {
  if (MainSceneController* scene = Scene()) scene->ClearForBattle();
}

bool HasActiveAbility() { return !AbilityRegistry::Instance().GetActive().empty(); }

// As a battle starts, the spawn entries the opponent's base binds to its
// objects are attached to them, and each attached one is placed at the
// middle of its object's footprint (cells, as the spawn root lies over the
// world root) while the battle runs.
void SpawnBoundEntries() {
  SpawnEntryModel& entries = SpawnEntryModel::Instance();
  entries.AttachToBase();
  struct Placed {
    int32_t id;
    float x, z;
  };
  // Collected first and spawned in a second loop, because spawning adds to the container being
  // walked here and could invalidate the iteration.
  std::vector<Placed> placed;
  for (const auto& [id, entry] : entries.entries()) {
    if (entry.type != PickupType::BuildingBound || entry.spawned) continue;
    const std::shared_ptr<MapObjectData> record = BaseGrid::Instance().GetPlacement(entry.value2);
    // The binding must hold from both sides: the entry names the placement, and the placement must
    // name the same entry. A missing placement, or one that carries another spawn id, is skipped.
    if (!record || record->spawnId != id) continue;
    // A cell of (10, 4) with a footprint of 3 by 2 gives x = 11.5 and z = 5. The grid's y becomes
    // the world's z, and the division is done in floats so that odd footprints keep their half
    // cell.
    placed.push_back({id, static_cast<float>(record->cell.x) + static_cast<float>(record->footprint.x) / 2.0f,
                      static_cast<float>(record->cell.y) + static_cast<float>(record->footprint.y) / 2.0f});
  }
  // Spawning records entries of its own: the ids are taken first.
  for (const Placed& p : placed) entries.Spawn(p.id, p.x, 0.0f, p.z);
}

// Whole seconds of a Fixed duration, truncated.
int32_t WholeSeconds(Fixed seconds) { return static_cast<int32_t>(seconds.Raw() / Fixed::kOneRaw); }

// Widened to 64 bits before the multiplication, so a large count of seconds does not overflow 32
// bits on the way to raw units.
Fixed Seconds(int32_t n) { return Fixed::FromRaw(int64_t{n} * Fixed::kOneRaw); }

// A timer grown by the frame's delta: true, and the timer back at 0, once
// it is past the interval.
bool Elapsed(Fixed& timer, Fixed delta, Fixed interval) {
  // The overshoot is dropped, not carried over. With an interval of 409 and a delta of 102 the
  // timer runs 102, 204, 306, 408, 510: it fires on the fifth frame and starts again from 0, not
  // from 101.
  timer = timer + delta;
  if (timer <= interval) return false;
  timer = Fixed();
  return true;
}

}  // namespace

// Measured in the engine's real time, not on the battle clock that drives the phase timers.
// OnEnterState restarts the measure at every state change, so each state gets the full limit.
bool GameFlowController::IsWaitOver() const {
  return engine::Time::realtimeSinceStartup() - timers_.waitStartedAt > kWaitLimitSeconds;
}

// Callers do nothing more in their step after this call, since the player is being sent home.
void GameFlowController::AbandonWait(int32_t textId) {
  PopupManager::Instance().ShowNotice(LocalizedStringTable::Instance().GetText(textId));
  ReturnHome();
}

// Runs at most one state's step per frame. A step that changes the state does not run the new
// state's step as well; that waits for the next frame.
void GameFlowController::Update() {
  // Grows in every state and by the engine's frame time, so entering the deployment or a battle
  // has to set it back to 0 before it is read as a countdown.
  timers_.countdownElapsed = timers_.countdownElapsed + Fixed::FromFloat(engine::Time::deltaTime());
  switch (state_) {
    case FlowState::OpponentSearch:
      UpdateOpponentSearch();
      break;
    case FlowState::TutorialBattleWait:
      if (TutorialManager::Instance().GetExpectedCode() == kTutorialReleaseCode) SetState(FlowState::Deployment);
      break;
    case FlowState::BattleLoading:
      UpdateBattleLoading();
      break;
    case FlowState::Deployment:
      UpdateDeployment();
      break;
    case FlowState::CampaignBattle:
    case FlowState::BoardBattle:
    case FlowState::LobbyBattle:
    case FlowState::AttackBattle:
    case FlowState::ClanWarBattle:
      UpdateBattle();
      break;
    // The own base uses none of the timers in UpdateBattle; only the attackers' defeat ends it
    // from here.
    case FlowState::OwnBaseBattle:
      if (AreAttackersDown()) OnBattleFinished();
      break;
    case FlowState::CampaignResult:
    case FlowState::BoardResult:
    case FlowState::LobbyResult:
    case FlowState::AttackResult:
    case FlowState::ClanWarResult:
      UpdateResult();
      break;
    default:
      break;
  }
}

void GameFlowController::UpdateOpponentSearch() {
  // Neither the counters nor the search may keep the player waiting for
  // ever: past the limit the search counts as one without an opponent.
  if (IsWaitOver()) {
    AbandonWait(kNoOpponentText);
    return;
  }
  // OnEnterState has asked for these counters when an attack search began without them. The limit
  // check stands before this line so that a missing answer still ends the wait.
  if (!BattleStatsModel::Instance().attackStatsReady) return;
  // A timer of exactly 0 means that no opponent has been requested yet. Entering the search state
  // sets it to 0, which triggers one request.
  if (timers_.phaseTimer == Fixed()) RequestOpponent();
  timers_.phaseTimer = timers_.phaseTimer + BattleClock::GetDeltaTime();
  // If the battle clock gave a delta of 0, the timer would still read 0 and the next frame would
  // send a second request. The small floor value marks the request as sent.
  if (timers_.phaseTimer == Fixed()) timers_.phaseTimer = kSearchTimerFloor;
  // Both conditions are needed: a quick reply is still held back until the search has lasted more
  // than 1.5 s.
  if (!report_.replyReceived || timers_.phaseTimer <= kMinimumWait) return;
  if (!opponent_.opponentFound) {
    AbandonWait(kNoOpponentText);
    return;
  }
  // Marked battles and challenges leave the confirm time as it is.
  if (!battleRecord.isMarked && !opponent_.isChallenge) PlayerData::AttackConfirmTime = 0;
  if (battleRecord.opponentId.empty()) {
    // Only a search for any opponent is paid.
    const int32_t cost = static_cast<int32_t>(static_cast<uint32_t>(kSearchCostPerLevel) *
                                              static_cast<uint32_t>(PlayerData::GetLevel()));
    MainSceneController::ApplyWalletChange(ResourceBundle(0, cost, 0, 0));
    AnalyticsBridge::TrackEvent("opponent_search", "attack", "cost", cost, "");
  }
  SetState(FlowState::BattleLoading);
}

// Polls until the mode's data are in, then starts the scene set-up once. The stateStepDone flag,
// cleared on entering the state, stops later frames from starting it again; from then on the step
// idles until the loaded scene moves the flow on.
void GameFlowController::UpdateBattleLoading() {
  if (home_.stateStepDone) return;
  const bool loaded = PlayerDataLoader::Instance().GetPendingMask() == 0;
  const SquadSet& squads = SquadSet::Instance();
  bool ready = false;
  switch (mode_) {
    case GameMode::Campaign:
    case GameMode::Lobby:
      timers_.phaseTimer = timers_.phaseTimer + BattleClock::GetDeltaTime();
      ready = timers_.phaseTimer > kMinimumWait && loaded && squads.ownSquadLoaded;
      break;
    case GameMode::Attack:
    case GameMode::ClanWar:
      // Player battles need the second squad as well, but have no minimum display time, unlike the
      // other modes.
      ready = loaded && squads.ownSquadLoaded && squads.secondSquadLoaded;
      if (ready) {
        FlowScreens::Wait({false, {FlowScreens::WaitStep::HideCloseButton}, {}});
      }
      break;
    case GameMode::Board:
      timers_.phaseTimer = timers_.phaseTimer + BattleClock::GetDeltaTime();
      ready = timers_.phaseTimer > kMinimumWait && loaded;
      break;
    // These modes leave before the readiness check, so neither the wait limit nor the scene set-up
    // applies to them here.
    default:
      return;
  }
  if (!ready) {
    // A loading bundle that never completes sends the player home.
    if (IsWaitOver()) AbandonWait(kLoadFailedText);
    return;
  }
  if (mode_ == GameMode::Board) {
    FlowScreens::Run(FlowScreens::steps.closeEntryBoardForBattle);
  }
  if (MainSceneController* scene = Scene()) scene->BeginSceneSetup();
  home_.stateStepDone = true;
}

void GameFlowController::UpdateDeployment() {
  if (mode_ == GameMode::Board && !PlayerStateModel::Instance().battleActive) return;
  // Without a positive time limit there is no countdown, and this step never starts the battle by
  // itself.
  if (timers_.battleTimeLimit <= 0) return;
  // The old value is compared before the increment, so counts 0 to 10 return and every twelfth
  // frame goes on. The clock display and the end of the countdown are both checked at that pace,
  // so the countdown can overshoot a little.
  if (timers_.countdownFrameCounter++ <= 10) return;
  timers_.countdownFrameCounter = 0;
  // Holds the countdown at its start for as long as the tutorial panel is up.
  if (FlowScreens::GetHubState().tutorialPanelShown) timers_.countdownElapsed = Fixed();
  // With 30 deploy seconds and 12.7 elapsed, the clock shows 30 - 12 = 18. At exactly 30 the
  // battle starts.
  if (timers_.countdownElapsed < Seconds(timers_.deploySeconds)) {
    timers_.secondsLeft = timers_.deploySeconds - WholeSeconds(timers_.countdownElapsed);
    FlowScreens::AnyHub({{FlowScreens::HubCall::UpdateClock, timers_.secondsLeft}});
    return;
  }
  StartBattle();
}

void GameFlowController::UpdateBattle() {
  const Fixed delta = BattleClock::GetDeltaTime();
  // The timer only grows while a report is pending. Clearing the flag before the call makes phase
  // 2 run once per request.
  if (report_.reportPending && Elapsed(timers_.phaseTimer, delta, kPhaseReportDelay)) {
    report_.reportPending = false;
    RunPhase(state_, 2);
  }
  // The handlers change timers and flags only; entries are added by event
  // handlers outside these walks.
  for (auto& [key, entry] : deploy_.deploySteps) {
    // Elapsed has a side effect, so the active check must come first: an inactive step's timer
    // stands still.
    if (entry.active && Elapsed(entry.timer, delta, kDeployStepInterval)) DeployStep(true, key);
  }
  const bool playerBattle = state_ == FlowState::AttackBattle || state_ == FlowState::ClanWarBattle;
  if (playerBattle && deploy_.dropPending && Elapsed(deploy_.dropTimer, delta, kDeployStepInterval)) DeployStep(false, 0);
  for (auto& [buildingId, trigger] : deploy_.garrisonTriggers) {
    if (trigger.active && Elapsed(trigger.timer, delta, kGarrisonInterval)) {
      ReleaseGarrison(trigger.releasePoint, trigger.buildingId);
    }
  }
  if (playerBattle) {
    // At most one queued slot is taken per frame; zero or a negative value means there is nothing
    // to deploy.
    const int32_t slot = BattleSetup::Instance().PopQueuedSlot();
    if (slot > 0) QueueSlotDeploy(slot);
    for (auto& [slotKey, mark] : deploy_.deployMarks) {
      if (mark.active && Elapsed(mark.timer, delta, kEveryFrame)) TryDeploySlot(mark.key);
    }
  }
  // Same twelve-frame pace as in the deployment. Without a time limit the counter does not move
  // and no clock is shown.
  if (timers_.battleTimeLimit > 0 && timers_.countdownFrameCounter++ > 10) {
    timers_.countdownFrameCounter = 0;
    if (timers_.countdownElapsed >= Seconds(timers_.battleTimeLimit)) {
      OnBattleFinished();
    } else {
      FlowScreens::AnyHub(
          {{FlowScreens::HubCall::UpdateClock, timers_.battleTimeLimit - WholeSeconds(timers_.countdownElapsed)}});
    }
  }
  // Also runs in the frame in which the time limit has just called OnBattleFinished.
  CheckBattleEnd();
}

void GameFlowController::UpdateResult() {
  // A final report that never comes back does not hold the result: past
  // the limit the result step runs with the figures the flow holds.
  if (!report_.replyReceived && !home_.stateStepDone && IsWaitOver()) report_.replyReceived = true;
  if (!report_.replyReceived || home_.stateStepDone) return;
  PopupManager::Instance().HideWaitIndicator();
  if (state_ == FlowState::CampaignResult && !BuildConfig::SkipTutorial) {
    TutorialManager::Instance().SetBattleEndedFlag(true);
  }
  const bool delayed = report_.delayActive;
  if (delayed) {
    const int64_t since = GameClock::MillisecondsSince(report_.delayStart);
    // The abilities are reset after a fifth of the delay, the result step runs after all of it:
    // with a delay of 2500 ms, past 500 and past 2500. One long frame can pass both marks at once.
    if (since > report_.delayMs / 5 && HasActiveAbility()) {
      AbilityRegistry::Instance().Reset();
      FlowBattleView::ShowPending();
    }
    if (since <= report_.delayMs) return;
  }
  // Set before the step is run, so the result step runs once per entry into the state.
  home_.stateStepDone = true;
  // Copied because a result step may change the state, while the checks after the switch must
  // still refer to the result that was handled.
  const FlowState resultState = state_;
  switch (resultState) {
    case FlowState::CampaignResult: CampaignResultStep(); break;
    case FlowState::BoardResult: BoardResultStep(); break;
    case FlowState::LobbyResult: LobbyResultStep(); break;
    case FlowState::AttackResult: AttackResultStep(); break;
    case FlowState::ClanWarResult: ClanWarResultStep(); break;
    default: break;
  }
  if (resultState == FlowState::CampaignResult || resultState == FlowState::BoardResult ||
      resultState == FlowState::LobbyResult) {
    // With a delay this reset was already handled above, at a fifth of the wait.
    if (!delayed && HasActiveAbility()) {
      AbilityRegistry::Instance().Reset();
      FlowBattleView::ShowPending();
    }
    if (home_.returnHomeAfterResult) ReturnHome();
  }
}

// A battle state and its result state share one handler, so the same call serves mid-battle and
// final reports: UpdateBattle passes phase 2, EnterResult phase 3. Phase 1 is sent directly by the
// entry actions.
void GameFlowController::RunPhase(FlowState battleState, int32_t phase) {
  switch (battleState) {
    case FlowState::CampaignBattle:
    case FlowState::CampaignResult:
      CampaignPhase(phase);
      break;
    case FlowState::BoardBattle:
    case FlowState::BoardResult:
      BoardBattlePhase(phase);
      break;
    case FlowState::LobbyBattle:
    case FlowState::LobbyResult:
      LobbyBattlePhase(phase);
      break;
    case FlowState::AttackBattle:
    case FlowState::AttackResult:
      // A marked battle reports no phases; EnterResult sends its own report instead.
      if (!battleRecord.isMarked) PlayerBattlePhase(phase);
      break;
    case FlowState::ClanWarBattle:
    case FlowState::ClanWarResult:
      ClanWarPhase(phase);
      break;
    default:
      break;
  }
}

// Expects state_ to hold the new state already; the old one is passed in because EnterResult must
// know what came before.
void GameFlowController::OnEnterState(FlowState previous) {
  timers_.waitStartedAt = engine::Time::realtimeSinceStartup();
  const int32_t entered = Code(state_);
  // Both range checks rely on the battle states, and likewise the result states, having
  // consecutive codes from campaign to clan war.
  if (entered >= Code(FlowState::CampaignBattle) && entered <= Code(FlowState::ClanWarBattle)) {
    FlowNotificationModel::Instance().NotifyEarlyStates(entered);
  } else if (entered >= Code(FlowState::CampaignResult) && entered <= Code(FlowState::ClanWarResult)) {
    FlowNotificationModel::Instance().NotifyLateStates(entered);
  }
  switch (state_) {
    case FlowState::Idle:
      // A battle left before its result takes its placed entries too.
      SpawnEntryModel::Instance().DespawnAll();
      mode_ = GameMode::None;
      lobbyBoard_.ResetBoard();
      report_.won = false;
      scene_.battleSceneReady = false;
      battleRecord.isFriendly = false;
      battleRecord.isMarked = false;
      report_.reportPending = false;
      break;
    case FlowState::OpponentSearch:
      FlowScreens::Wait({true, {FlowScreens::WaitStep::BeginCameraRise}, {}});
      timers_.phaseTimer = Fixed();
      if (mode_ == GameMode::Attack && !BattleStatsModel::Instance().attackStatsReady) ServerApi::RequestBattleStatFlags();
      break;
    case FlowState::TutorialBattleWait:
      PickupRegistry::Instance().Reset();
      break;
    case FlowState::BattleLoading:
      EnterBattleLoading();
      break;
    case FlowState::Deployment:
      timers_.battleStartTime = BattleClock::GetTime();
      timers_.countdownElapsed = Fixed();
      break;
    case FlowState::CampaignBattle:
    case FlowState::BoardBattle:
    case FlowState::LobbyBattle:
    case FlowState::AttackBattle:
    case FlowState::ClanWarBattle:
      EnterBattle();
      break;
    case FlowState::OwnBaseLoading:
      home_.ownBaseBattleEnded = false;
      ResetBattleState();
      break;
    case FlowState::CampaignResult:
    case FlowState::BoardResult:
    case FlowState::LobbyResult:
    case FlowState::AttackResult:
    case FlowState::ClanWarResult:
      EnterResult(previous);
      break;
    default:
      break;
  }
}

void GameFlowController::EnterBattleLoading() {
  PickupRegistry::Instance().Reset();
  // Offline (the main scene pumps no requests) there is nothing to load.
  if (BuildConfig::NoNetwork) {
    // Marking both squads as loaded satisfies the squad checks in UpdateBattleLoading, as no reply
    // will ever set them.
    SquadSet& squads = SquadSet::Instance();
    squads.ownSquadLoaded = true;
    squads.secondSquadLoaded = true;
    ClearScene();
    home_.stateStepDone = false;
    return;
  }
  // The mode's loading bundle; the clan war asks for its attack too.
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  switch (mode_) {
    case GameMode::Campaign:
      loader.PrepareStageBattle();
      break;
    case GameMode::Attack:
      if (opponent_.isChallenge) {
        loader.PrepareAttackWithValue(opponent_.challengeLayoutValue);
      } else {
        loader.PrepareAttack();
      }
      break;
    case GameMode::ClanWar:
      loader.PrepareClanWarAttack();
      RequestClanWarAttack();
      break;
    case GameMode::Lobby:
      loader.PrepareMode6Battle();
      break;
    case GameMode::Board:
      loader.PrepareMode8Battle();
      break;
    default:
      return;
  }
  ClearScene();
  home_.stateStepDone = false;
  // The attack's readiness check does not read the phase timer, and no new wait window is ordered
  // for it here.
  if (mode_ == GameMode::Attack) return;
  timers_.phaseTimer = Fixed();
  // A loading battle cannot be left from the wait window.
  using Step = FlowScreens::WaitStep;
  const Step begin = mode_ == GameMode::Lobby ? Step::BeginLobbyBattleLoad : Step::BeginBattleLoad;
  FlowScreens::WaitOrder load{true, {begin}, {}};
  if (mode_ == GameMode::Board) {
    load.steps.push_back(Step::SetStatusText);
    load.statusText = LocalizedStringTable::Instance().GetText(kBoardLoadText);
  }
  load.steps.push_back(Step::HideCloseButton);
  FlowScreens::Wait(load);
  // The board's first phase is sent while loading, which is why EnterBattle has no case for it.
  if (mode_ == GameMode::Board && PlayerStateModel::Instance().battleActive) BoardBattlePhase(1);
}

void GameFlowController::EnterBattle() {
  SpawnBoundEntries();
  const Fixed now = BattleClock::GetTime();
  timers_.battleStartTime = now;
  const Fixed deploy = Seconds(timers_.deploySeconds);
  // The countdown is checked only every few frames and may have run over. With the clock at 100,
  // 31 s elapsed and 30 s to deploy, the start is set back to 99. This must happen before the
  // elapsed time is cleared below.
  if ((state_ == FlowState::AttackBattle || state_ == FlowState::ClanWarBattle) && timers_.countdownElapsed > deploy) {
    // The battle began when the countdown ran out, not now.
    timers_.battleStartTime = now - timers_.countdownElapsed + deploy;
  }
  timers_.countdownElapsed = Fixed();
  ShowBattleStart();
  switch (state_) {
    case FlowState::CampaignBattle:
      CampaignPhase(1);
      break;
    case FlowState::LobbyBattle:
      LobbyBattlePhase(1);
      break;
    case FlowState::AttackBattle:
      if (battleRecord.isFriendly) FriendBattleList::Instance().SetEntryStatus6(opponent_.friendEntryId);
      if (!battleRecord.isMarked) PlayerBattlePhase(1);
      break;
    case FlowState::ClanWarBattle:
      ClanWarPhase(1);
      break;
    default:
      break;
  }
}

void GameFlowController::EnterResult(FlowState previous) {
  // Arms UpdateResult, which does nothing while this flag is set.
  home_.stateStepDone = false;
  PickupRegistry::Instance().ClearSpawned();
  SpawnEntryModel::Instance().DespawnAll();
  // The delay counts from entering the result, not from when it was requested.
  if (report_.delayActive) report_.delayStart = GameClock::NowMilliseconds();
  // Only the battle that just ended sends its final report.
  if (Code(previous) == Code(state_) - kResultAfterBattle) {
    PopupManager::Instance().ShowWaitIndicator();
    if (state_ == FlowState::AttackResult && battleRecord.isMarked) {
      ReportMarkedBattle();
    } else {
      RunPhase(state_, 3);
    }
    // The attack's final report reads the collected pickups first.
    if (state_ == FlowState::AttackResult) PickupRegistry::Instance().Reset();
  }
  if (state_ == FlowState::CampaignResult && skills_.firstTutorialBattle) {
    skills_.firstTutorialBattle = false;
    // The first tutorial battle's units leave no battle ids behind at step 10.
    if (TutorialManager::Instance().GetStep() == 10) UnitStatsModel::Instance().ResetBattleCounts();
  }
  if (state_ == FlowState::CampaignResult || state_ == FlowState::BoardResult || state_ == FlowState::LobbyResult) {
    BattleStatsModel::Instance().ClearLoaded();
  }
}

void GameFlowController::ClanWarResultStep() {
  FlowScreens::Run(FlowScreens::steps.closeHub);
  // A single star is enough for a win.
  if (GetStarCount() > 0) {
    report_.won = true;
    BattleStatsModel::Instance().hasWon = true;
  }
  StopBattleWorld();
  tally_.collectedPickupIds.clear();
  // Stopping the world may have moved the flow on; the report and the result window belong only to
  // a flow still in this state.
  if (state_ != FlowState::ClanWarResult) return;
  ServerApi::SendClanWarReport(opponent_.battleId);
  // The clan war shows no bonus figures and no attack extras.
  FlowScreens::ShowResult(FlowScreens::PlayerResult(*this, GetStarCount(), false));
  if (!report_.won && !battleRecord.isMarked) MainSceneController::RequestPostBattlePrompt(0);
}

}  // namespace game
