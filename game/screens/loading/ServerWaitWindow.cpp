/*
 * Covers battle loads, board syncs, replays, refreshes and the clan war search with a curtain, and
 * takes it away when the awaited data is in. Other parts reach it through steps stored in their
 * classes. The usual path is Open, which resets the last use, then a Begin operation, which sets
 * the state and the pending flags; Update polls those flags and acts on the scene once the data
 * has come. Finish starts the opening curtain clip, and the end of that clip closes the window. A
 * failed request drops the pending flags and takes the same way out.
 */
#include "game/screens/loading/ServerWaitWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/flow/FlowScreens.h"
#include "game/models/ClanWarPoller.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/SoundPlayer.h"
#include "game/models/SquadSet.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/BuildConfig.h"
#include "game/core/EnumCode.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/RandomService.h"
#include "game/data/ResourceLoader.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/MusicPlayer.h"
#include "game/models/FriendListService.h"
#include "game/models/PickupRegistry.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/SceneRefs.h"
#include "game/net/ServerRequest.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/MainSceneScreens.h"
#include "game/models/PlayerData.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/VeskerUIAnimation.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 143;
constexpr float kWarRequestDelay = 5.0f;
constexpr float kReturnEasePower = 0.8f;

// Shown or hidden when the prefab has the element.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// A button the prefab lacks counts as not shown.
bool Shown(const engine::Ref<Button2D>& element) { return element && element->IsVisible(); }

template <class T>
void SetText(const engine::Ref<T>& label, const std::string& text) {
  if (label) label->SetText(text);
}

std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Looks up without creating: null when the window doesn't exist or is closed, so asking about a
// window never brings it up.
template <class W>
W* OpenWindow() {
  W* window = WindowManager::Instance().Get<W>();
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

template <class W>
void CloseIfOpen() {
  if (W* window = OpenWindow<W>()) window->Close(false);
}

// The clan war's overview, created when it is not registered, opened.
void OpenWarOverview() {
  if (MatchResultWindow* overview = WindowManager::Instance().GetOrCreate<MatchResultWindow>()) overview->Open();
}

// Null outside scenes that have an input controller or a camera mover; callers test it and skip
// the camera step.
CameraMover* BaseCamera() {
  BattleInputController* input = SceneRefs::inputController.Get();
  return input != nullptr ? input->cameraMover.Get() : nullptr;
}

// The board states worth a server sync. In any other state BeginBoardSync lets go of the entry
// instead.
bool IsBoardSyncState(BoardState state) {
  return state == BoardState::Sides || state == BoardState::Battle || state == BoardState::SwitchesWithSide;
}

// A curtain half: a real-time animation with the closing clip (played when
// the window opens) and the opening one.
void AddCurtainClips(Label2D* curtain) {
  auto* animation = curtain->gameObject()->AddComponent<engine::Animation>();
  // The names matter beyond playback: OnCurtainAnimationFinished compares the finished clip's name
  // with these two to tell closing from opening.
  for (std::string_view name : {ServerWaitWindow::kCurtainCloseClip, ServerWaitWindow::kCurtainOpenClip}) {
    animation->AddClip(engine::AnimationClip::Create(std::string(name), ServerWaitWindow::kCurtainSeconds,
                                                     engine::WrapMode::Default),
                       std::string(name));
  }
  curtain->gameObject()->AddComponent<VeskerUIAnimation>();
}

}  // namespace

// Each curtain half is 480 wide and centred 240 from the middle, so the two meet at x = 0 and span
// -480 to 480. Elements marked Hidden wait for an operation to show them; the code tolerates most
// elements being absent.
engine::GameObject* ServerWaitWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ServerWait", parent);
  auto* w = b.Window<ServerWaitWindow>();
  b.Modal(w->screen.Get());
  AddCurtainClips(b.Image("LeftCurtain", {-240, 0}, {480, 640}).Bind(w->leftCurtain));
  AddCurtainClips(b.Image("RightCurtain", {240, 0}, {480, 640}).Bind(w->rightCurtain));
  // The tip and the status stand across the curtains' seam: each on a chip.
  WindowBackdrop::FillUnder(*b.Label("Tip", {0, -260}, {760, 40}).Bind(w->tipLabel).get());
  auto status = b.Element<ComplexComponent2D>("StatusPanel", {0, 0}, {480, 80}).Hidden().Bind(w->statusPanel);
  b.Into(status);
  WindowBackdrop::FillUnder(*b.Label("Status", {0, 0}, {440, 60}).Bind(w->statusLabel).get());
  b.Out();
  b.Button("Close", {kCloseX, kCloseY}, {72, 72}).Text("X").Bind(w->closeButton);
  b.Element<ComplexComponent2D>("Intro", {0, 120}, {600, 120}).Bind(w->introPanel);
  b.Element<ComplexComponent2D>("SearchEnded", {0, 120}, {600, 120}).Hidden().Bind(w->searchEndedPanel);
  b.Element<ComplexComponent2D>("SearchEndedDetail", {0, -40}, {600, 80}).Hidden().Bind(w->searchEndedDetail);
  auto search = b.Element<ComplexComponent2D>("SearchPanel", {0, 60}, {760, 240}).Hidden().Bind(w->searchPanel);
  b.Into(search);
  b.Element<ComplexComponent2D>("OwnSideA", {-240, 0}, {240, 200}).Hidden().Bind(w->ownSideFrameA);
  b.Image("OwnEmblem", {-240, 40}, {96, 96}).Bind(w->ownClanEmblem);
  b.Label("OwnName", {-240, -50}, {240, 36}).Bind(w->ownClanNameLabel);
  b.Element<ComplexComponent2D>("OwnSideB", {-240, 0}, {240, 200}).Hidden().Bind(w->ownSideFrameB);
  b.Image("OpponentEmblem", {240, 40}, {96, 96}).Bind(w->opponentEmblem);
  b.Label("OpponentName", {240, -50}, {240, 36}).Bind(w->opponentNameLabel);
  b.Element<ComplexComponent2D>("OwnSideC", {-240, 0}, {240, 200}).Hidden().Bind(w->ownSideFrameC);
  b.Label("WarSize", {0, 90}, {240, 36}).Hidden().Bind(w->warSizeLabel);
  b.Label("Countdown", {0, -100}, {240, 36}).Hidden().Bind(w->countdownLabel);
  b.Out();
  b.Element<ComplexComponent2D>("Extra", {0, -160}, {400, 80}).Hidden().Bind(w->extraPanel);
  // Leader and Action stand on the same spot with the same size, so they are meant to be seen one
  // at a time.
  auto leader = b.Button("Leader", {0, -200}, {220, 64}).Text("Search again").Hidden().Bind(w->leaderButton);
  auto* attention = leader->gameObject()->AddComponent<engine::Animation>();
  // Looping, so the clip started by ShowSearchEnded keeps drawing attention to the button.
  attention->AddClip(engine::AnimationClip::Create(std::string(kAttentionClip), kAttentionSeconds, engine::WrapMode::Loop),
                     std::string(kAttentionClip));
  leader->gameObject()->AddComponent<VeskerUIAnimation>();
  b.Button("Action", {0, -200}, {220, 64}).Text("Cancel").Hidden().Bind(w->actionButton);
  return b.root();
}

namespace {
// The war search's part of the war poll: given when the window registers
// and again when it shows.
void GiveWarSteps() {
  // No test for an open window here: OnSearchAnswered checks the state itself.
  ClanWarPoller::screenSteps.searchAnswered = [] {
    if (auto* wait = WindowManager::Instance().Get<ServerWaitWindow>()) wait->OnSearchAnswered();
  };
  ClanWarPoller::screenSteps.leaveWaiting = [] {
    // The open test is needed because warSearchActive is not cleared by closing; without it a
    // finished search could still send a cancel.
    if (auto* wait = WindowManager::Instance().Get<ServerWaitWindow>(); wait != nullptr && wait->IsOpen()) {
      wait->CancelWarSearchIfActive();
    }
  };
}
}  // namespace

// The main scene's part: the wait that covers its rebuilds.
void ServerWaitWindow::GiveSceneSteps() {
  // Captures nothing, so the steps below can hold their own copy of it after this function
  // returns.
  const auto open = [] {
    ServerWaitWindow* wait = WindowManager::Instance().Get<ServerWaitWindow>();
    return wait != nullptr && wait->IsOpen() ? wait : nullptr;
  };
  MainSceneScreens::showWait = [] {
    if (ServerWaitWindow* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
      wait->Open();
      wait->BeginShortWait();
      // BeginShortWait has just set this flag, which would make Update end the wait by itself
      // after the minimum time. Clearing it leaves the end to the scene, through finishWait or
      // endWait.
      wait->shortWaitPending = false;
    }
  };
  MainSceneScreens::finishWait = [open] {
    if (ServerWaitWindow* wait = open()) wait->Finish();
  };
  MainSceneScreens::resetWait = [] {
    if (ServerWaitWindow* wait = WindowManager::Instance().Get<ServerWaitWindow>()) wait->ResetWait();
  };
  // The result tells the caller whether there was an open wait to end.
  MainSceneScreens::endWait = [open] {
    ServerWaitWindow* wait = open();
    if (wait == nullptr) return false;
    wait->Finish();
    wait->ResetWait();
    return true;
  };
  MainSceneScreens::warSearchSeconds = [open](int32_t seconds) {
    if (ServerWaitWindow* wait = open()) wait->UpdateSearchCountdown(seconds);
  };
}

void ServerWaitWindow::RegisterWindow() {
  GiveWarSteps();
  GiveSceneSteps();
  WindowManager::Instance().AddRow<ServerWaitWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ServerWaitWindow::BuildPrefab);
  // With order.open the window is created if needed and opened; without it the order applies to a
  // wait already on screen, and false reports that there was none. An order that opens but lists
  // no steps still returns true.
  FlowScreens::steps.wait = [](const FlowScreens::WaitOrder& order) {
    ServerWaitWindow* window = order.open ? WindowManager::Instance().GetOrCreate<ServerWaitWindow>()
                                          : WindowManager::Instance().Get<ServerWaitWindow>();
    if (window == nullptr) return false;
    if (order.open) {
      window->Open();
    } else if (!window->IsOpen()) {
      return false;
    }
    using Step = FlowScreens::WaitStep;
    // Steps run in the given order, and that order counts: each Begin overwrites the state, so
    // with two of them the later one decides it.
    for (Step step : order.steps) {
      switch (step) {
        case Step::Finish: window->Finish(); break;
        case Step::ResetWait: window->ResetWait(); break;
        case Step::BeginBoardSync: window->BeginBoardSync(); break;
        case Step::BeginCameraRise: window->BeginCameraRise(); break;
        case Step::BeginBattleLoad: window->BeginBattleLoad(); break;
        case Step::BeginLobbyBattleLoad: window->BeginLobbyBattleLoad(); break;
        case Step::HideCloseButton: window->HideCloseButton(); break;
        case Step::SetStatusText: window->SetStatusText(order.statusText); break;
      }
    }
    return true;
  };
}

// Draws below the last one count up from the base; the last draw, and anything above it, gives the
// one tip text that lies outside that run.
int32_t ServerWaitWindow::TipTextId(int32_t draw) { return draw < kLastTipDraw ? kTipBase + draw : kLastTipText; }

// ---- window overrides ----

void ServerWaitWindow::Show() {
  Screen2DHandler::Show();
  GiveWarSteps();
  GiveSceneSteps();
  // Removed first: showing the window again never doubles a handler.
  BindClick(closeButton.Get(), this, &ServerWaitWindow::OnReturnClicked);
  // One curtain speaks for both, since the halves play clips of equal length. Listening to the
  // left one too would run the end-of-clip work twice.
  BindEvent(rightCurtain.Get(), UiEventKind::AnimationEnd, this, &ServerWaitWindow::OnCurtainAnimationFinished);
  BindClick(leaderButton.Get(), this, &ServerWaitWindow::OnClanClicked);
  BindClick(actionButton.Get(), this, &ServerWaitWindow::CloseAndHideAll);
}

void ServerWaitWindow::Open(bool flag) {
  // Read before the base open, which would make the answer true in every case.
  const bool wasOpen = IsOpen();
  Screen2DHandler::Open(flag);
  // The curtains close on every opening; their end shows the status panel.
  PlayCurtains(kCurtainCloseClip);
  // The upper bound is one past the last draw, so that the last draw can come up as well.
  tipTextId = TipTextId(RandomService::Instance().RangeInt(1, kLastTipDraw + 1));
  SetText(tipLabel, Text(tipTextId));
  // Update measures its minimum display time from here.
  shownAt = engine::Time::time();
  if (MusicPlayer* music = MusicPlayer::Instance.Get()) music->Stop();
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kOpenSound);
  SetShown(statusPanel, false);
  // In other modes no text is set here, and the Begin operation that follows supplies one where it
  // has one.
  const GameFlowController& flow = GameFlowController::Instance();
  if (flow.IsCampaignMode() || flow.IsLobbyBattleMode()) {
    SetStatusText(Text(kLoadText));
  } else if (flow.IsAttackMode()) {
    SetStatusText(Text(kAttackText));
  }
  beganAtMs = 0;
  // Idle makes Update return at once. Open therefore has to come before a Begin operation; the
  // other way round, it would wipe the state just set.
  state = ServerWaitState::Idle;
  // The marks of the last use go with it: the window is kept, and a replay
  // or a search seen before must neither hide this use's search display nor
  // turn its close into the end of a search. A step a closed use left
  // pending must not run in this one (a visit's would turn the way home
  // this wait covers into that visit); a use still open when the next
  // begins keeps its steps (a board sync's war overview after the battle).
  if (!wasOpen) DropPendingSteps();
  replayMode = false;
  searchExpired = false;
  searchAnswered = false;
  warSearchActive = false;
  HideSearchDisplay();
  SetShown(countdownLabel, false);
  // The close element is back for this use (an opponent search can be left);
  // the Begin operations of the waits that cannot be left hide it again.
  SetShown(closeButton, true);
}

// Has two parts. The pending steps are held back until the window has been up longer than
// kFirstTestSeconds, so a fast answer doesn't make the curtain flicker; the camera and the reveal
// count below run from the first frame.
void ServerWaitWindow::Update() {
  if (state == ServerWaitState::Idle) return;
  if (engine::Time::time() - shownAt > kFirstTestSeconds) {
    // A pending mask of zero means that no requested part of the player's data is outstanding.
    if (refreshPending && PlayerDataLoader::Instance().GetPendingMask() == 0) {
      // Cleared before the rebuild, so the step runs once, and a refresh begun during the rebuild
      // would keep its own mark.
      refreshPending = false;
      if (MainSceneController* scene = SceneRefs::sceneController.Get()) {
        if (visitPending) {
          scene->BeginVisitView();
        } else {
          scene->RebuildAfterRefresh();
        }
        scene->ShowPromptOnce();
      }
      visitPending = false;
    }
    if (shortWaitPending) {
      shortWaitPending = false;
      MainSceneController::FinishServerWait();
    }
    if (boardSyncPending) {
      // Nothing else moves until the board's sync is in: no further test,
      // no camera step, no reveal count.
      const PlayerStateModel& board = PlayerStateModel::Instance();
      // BeginBoardSync sets restoreView to -1, and a value of 0 or more marks the answer. With
      // entry 7 and -1 the wait goes on; with entry 7 and 0 it proceeds. With entry -1 there is
      // nothing to wait for, and the step runs at the first test.
      if (board.currentEntryId >= 1 && board.restoreView < 0) return;
      boardSyncPending = false;
      if (MainSceneController* scene = SceneRefs::sceneController.Get()) {
        scene->RebuildAfterBoardSync();
        scene->ShowPromptOnce();
      }
      ClanWarModel& war = ClanWarModel::Instance();
      // The notice mark is taken down as it is used, so the overview opens once for it.
      if (war.IsNoticePending()) {
        war.SetNoticePending(false);
        OpenWarOverview();
      }
    }
    // While the log reports neither outcome the flag stays set and the next frame asks again.
    if (replayPending) {
      BattleCommandLog& log = BattleCommandLog::Instance();
      if (log.IsReplayUnavailable()) {
        PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kReplayFailedText));
        Finish();
        replayPending = false;
      } else if (log.IsReplayReady()) {
        replayPending = false;
        // The list of players goes before the replay mode starts, so it doesn't lie over the
        // battle.
        CloseIfOpen<PlayerRowsWindow>();
        GameFlowController::Instance().StartMode(GameMode::Replay);
      }
    }
    if (resultSubmitPending) {
      BattleState& run = BattleState::Instance();
      // Two answers have to meet here, in either order: the run's start and the own squad. Taking
      // down runStartReceived makes sure that the setup request goes out once.
      if (run.runStartReceived && SquadSet::Instance().ownSquadLoaded) {
        run.runStartReceived = false;
        PickupRegistry::Instance().Reset();
        EndWaitOnFailure(ServerApi::RequestBattleSetup(run.checkpointStage));
      }
      // A separate test, not an else: this is the last stage of the wait, and it looks for the
      // stage data whether or not the setup was requested in this frame.
      if (run.stageDataReceived) {
        run.stageDataReceived = false;
        resultSubmitPending = false;
        if (MainSceneController* scene = SceneRefs::sceneController.Get()) {
          scene->RebuildAfterResult();
          scene->ShowPromptOnce();
        }
      }
    }
  }
  // RiseStep receives the total time since the rise began, not the frame's share.
  if (cameraRising) {
    cameraElapsed += engine::Time::deltaTime();
    if (CameraMover* mover = BaseCamera()) mover->RiseStep(cameraElapsed);
  }
  if (cameraReturning) {
    cameraElapsed += engine::Time::deltaTime();
    if (CameraMover* mover = BaseCamera()) mover->ReturnStep(cameraElapsed, kReturnEasePower);
  }
  // The old value is compared and then raised, so the reveal comes a little after the limit. If
  // the limit were 3, the compared values would run 0, 1, 2, 3, 4 and the fifth update would
  // reveal.
  if (revealCountdownActive && revealFrames++ > kRevealFrames) {
    revealCountdownActive = false;
    RevealOpponent();
  }
}

// ---- Begin operations ----

void ServerWaitWindow::BeginCameraRise() {
  // Rising and returning share cameraElapsed, so starting one must stop the other and set the time
  // back to zero.
  cameraReturning = false;
  cameraRising = true;
  cameraElapsed = 0.0f;
  state = ServerWaitState::CameraRise;
  beganAtMs = GameClock::NowMilliseconds();
}

// Sets no pending flag, so Update has no data to poll for here; the wait lasts until something
// calls Finish or closes the window.
void ServerWaitWindow::BeginBattleLoad() {
  state = ServerWaitState::BattleLoad;
  beganAtMs = GameClock::NowMilliseconds();
}

void ServerWaitWindow::BeginLobbyBattleLoad() {
  state = ServerWaitState::LobbyBattleLoad;
  beganAtMs = GameClock::NowMilliseconds();
}

void ServerWaitWindow::BeginReplay(bool send) {
  replayMode = true;
  HideCloseButton();
  state = ServerWaitState::Replay;
  SetStatusText(Text(kReplayText));
  // Without send the window shows the replay wait but Update does not watch the command log, so
  // the replay isn't started from here.
  if (send) replayPending = true;
}

void ServerWaitWindow::BeginReplayByUser(bool send, const std::string& userId) {
  // The wait is set up before the request goes out, so a failure finds a window in the replay
  // state. The two variants below follow the same order.
  BeginReplay(send);
  if (send) EndWaitOnFailure(ServerApi::LoadReplay(userId));
}

void ServerWaitWindow::BeginReplayById(bool send, int32_t replayId) {
  BeginReplay(send);
  if (send) EndWaitOnFailure(ServerApi::LoadChallengeReplay(replayId));
}

void ServerWaitWindow::BeginWarReplay(bool send, const std::string& replayKey) {
  BeginReplay(send);
  if (send) EndWaitOnFailure(ServerApi::LoadClanWarReplay(replayKey));
}

// Begins a chain that Update completes: squad and run start first, then the battle setup, then the
// stage data, after which the scene is rebuilt.
void ServerWaitWindow::BeginResultSubmit() {
  HideCloseButton();
  state = ServerWaitState::ResultSubmit;
  resultSubmitPending = true;
  SetStatusText(Text(kShortWaitText));
  // The own squad and the run's start, both awaited before the stage.
  ServerApi::RequestSquadData(AccountSession::Instance().GetUserId());
  EndWaitOnFailure(ServerApi::RequestBattleStartData());
}

void ServerWaitWindow::BeginFullRefresh(int32_t mode, int32_t value) {
  HideCloseButton();
  state = ServerWaitState::FullRefresh;
  refreshPending = true;
  // A plain refresh leads home. OpenForVisit relies on this line and sets the flag again
  // afterwards.
  visitPending = false;
  if (!BuildConfig::SocialOffline) FriendListService::Instance().FetchFirstList();
  PlayerDataLoader::Instance().RequestTargetLayout(mode != 0, value);
  SetStatusText(Text(kLoadText));
  beganAtMs = GameClock::NowMilliseconds();
}

void ServerWaitWindow::OpenForVisit() {
  if (auto* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    wait->BeginFullRefresh(0, -1);
    // Has to be last: Open drops the pending steps and BeginFullRefresh clears this very flag. Set
    // earlier, the wait would end in the ordinary rebuild instead of the visit view.
    wait->visitPending = true;
  }
}

void ServerWaitWindow::BeginBoardSync() {
  HideCloseButton();
  boardSyncPending = true;
  boardSyncStarted = true;
  state = ServerWaitState::BoardSync;
  SetStatusText(Text(kBoardSyncText));
  CloseIfOpen<BattleHubWindow>();
  PlayerStateModel& board = PlayerStateModel::Instance();
  // With an entry in a syncable state, both requests go out and Update holds until restoreView is
  // answered. Otherwise the entry id becomes -1, which lets Update pass on without an answer.
  if (board.currentEntryId >= 1 && IsBoardSyncState(board.state)) {
    board.restoreView = -1;
    EndWaitOnFailure(ServerApi::RequestBoardStateForWait());
    EndWaitOnFailure(ServerApi::SyncEntryBoard(BoardSyncMode::Full));
  } else {
    board.restoreView = -1;
    board.currentEntryId = -1;
  }
  beganAtMs = GameClock::NowMilliseconds();
  // This replaces the BoardSync state set above with CameraRise, so from here on the pending flag,
  // not the state, tells that a board sync is under way.
  BeginCameraRise();
}

// Waits for no data: unless the caller clears the flag, Update ends it once the minimum display
// time is over.
void ServerWaitWindow::BeginShortWait() {
  HideCloseButton();
  state = ServerWaitState::ShortWait;
  shortWaitPending = true;
  SetStatusText(Text(kShortWaitText));
  CloseIfOpen<HubScreen>();
  beganAtMs = GameClock::NowMilliseconds();
}

// A null message means there is no request to watch. The failure step looks the window up when it
// runs rather than holding this pointer, and a wait closed in the meantime is left alone.
void ServerWaitWindow::EndWaitOnFailure(const std::shared_ptr<ServerRequest>& message) {
  if (!message) return;
  ServerApi::AddFailureStep(*message, [](ServerRequest&) {
    if (ServerWaitWindow* wait = OpenWindow<ServerWaitWindow>()) wait->EndFailedWait();
  });
}

// The flags go first, so Update can't act on a half-answered step while the curtains are still
// opening.
void ServerWaitWindow::EndFailedWait() {
  DropPendingSteps();
  Finish();
}

// Covers the data steps alone; a camera movement or a running reveal count is not stopped here.
void ServerWaitWindow::DropPendingSteps() {
  refreshPending = false;
  visitPending = false;
  boardSyncPending = false;
  shortWaitPending = false;
  replayPending = false;
  resultSubmitPending = false;
}

// ---- other operations ----

void ServerWaitWindow::PlayCurtains(std::string_view clip) {
  // A missing curtain, or one without the animation component, is skipped, and the other half
  // still plays.
  for (const engine::Ref<Label2D>* curtain : {&leftCurtain, &rightCurtain}) {
    if (!*curtain) continue;
    if (auto* animation = (*curtain)->gameObject()->GetComponent<TimescaleIndependentAnimation>()) {
      animation->Play(std::string(clip));
    }
  }
}

// Asks for the end rather than being it: the window stays open while the curtains part, and
// OnCurtainAnimationFinished closes it. Until then the finished flag keeps UpdateSearchCountdown
// from showing the countdown again.
void ServerWaitWindow::Finish() {
  finished = true;
  SetShown(countdownLabel, false);
  SetShown(closeButton, false);
  SetShown(statusPanel, false);
  PlayCurtains(kCurtainOpenClip);
  // Without a curtain nothing would ever close the window.
  if (!rightCurtain) {
    finished = false;
    cameraRising = false;
    Close(false);
  }
  // The battle hub is left open when its battle has ended.
  if (OpenWindow<BattleHubWindow>() != nullptr && !FeatureLobbyModel::Instance().battleEnded) {
    CloseIfOpen<BattleHubWindow>();
  }
}

void ServerWaitWindow::HideCloseButton() { SetShown(closeButton, false); }

void ServerWaitWindow::BeginCameraReturn() {
  cameraRising = false;
  cameraReturning = true;
  cameraElapsed = 0.0f;
  if (CameraMover* mover = BaseCamera()) mover->BeginReturn();
}

void ServerWaitWindow::ResetCamera() {
  if (CameraMover* mover = BaseCamera()) mover->RestorePose();
}

// The text is kept in the field too, even where the prefab has no label to show it.
void ServerWaitWindow::SetStatusText(const std::string& text) {
  statusText = text;
  SetText(statusLabel, text);
}

// ---- handlers ----

void ServerWaitWindow::OnCurtainAnimationFinished(const UiEvent& event) {
  auto* sender = event.GetSenderAs<engine::Component>();
  auto* animation = sender != nullptr ? sender->gameObject()->GetComponent<TimescaleIndependentAnimation>() : nullptr;
  // An event without a sender or an animation gives an empty name, which matches neither clip; the
  // postponed windows below are still handled.
  const std::string clip = animation != nullptr ? animation->GetCurrentClipName() : std::string();
  finished = false;
  if (clip == kCurtainOpenClip) {
    cameraRising = false;
    Close(false);
    // While a replay is running no return notice is shown.
    if (!BattleCommandLog::Instance().IsReplaying()) MainSceneController::ShowReturnNotice();
  }
  // The curtains now cover the scene, so the camera stops rising and the status can appear on
  // them.
  if (clip == kCurtainCloseClip) {
    cameraRising = false;
    SetShown(statusPanel, true);
  }
  // Work postponed to the end of a clip, whichever clip it is. The mark is cleared before the
  // overview opens, so it opens once per reveal.
  if (openWarWindowAfter) {
    openWarWindowAfter = false;
    OpenWarOverview();
    ClanWarState::Instance().Reset();
  }
  if (closeEntryBoardAfter) {
    closeEntryBoardAfter = false;
    CloseIfOpen<EntryBoardWindow>();
  }
}

// In a war search the window ends itself and the camera moves back; in other waits the flow
// controller takes the player home. The pickups are reset and the player's data is requested
// either way.
void ServerWaitWindow::OnReturnClicked(const UiEvent&) {
  GameFlowController& flow = GameFlowController::Instance();
  // The exit of a battle against a given opponent is reported (450007).
  if (flow.GetOpponent().isChallenge) flow.RequestRematch();
  if (warSearchActive) {
    EndWarSearch();
    // The leader button is visible when a search has ended for a player who may manage the war.
    // That player's return also cancels the search on the server; for others it just leaves the
    // display. EndWarSearch hides the action button but not this one, so the test still holds
    // after it.
    if (Shown(leaderButton)) {
      ClanWarState::Instance().FindTier();
      CancelWarSearch();
    }
  } else {
    flow.ReturnHome();
  }
  PickupRegistry::Instance().Reset();
  PlayerData::RequestData();
}

// Goes to the clan window instead of home, with the same leader test for cancelling the search.
void ServerWaitWindow::OnClanClicked(const UiEvent&) {
  if (ClanWindow* clan = WindowManager::Instance().GetOrCreate<ClanWindow>()) clan->Open();
  Close(false);
  if (warSearchActive) {
    EndWarSearch();
    if (Shown(leaderButton)) {
      ClanWarState::Instance().FindTier();
      CancelWarSearch();
    }
  }
}

// Closes at once, without the opening curtain clip that Finish would play.
void ServerWaitWindow::CloseAndHideAll(const UiEvent&) {
  boardSyncStarted = false;
  Close(false);
  HideSearchDisplay();
}

// The unused event parameter lets this and the next variant serve as click handlers.
void ServerWaitWindow::ShowSearchEndedWithoutAction(const UiEvent&) {
  ShowSearchEnded();
  SetShown(countdownLabel, false);
  SetShown(actionButton, false);
  PlaceCloseButton();
}

void ServerWaitWindow::ShowSearchEndedWithoutLeader(const UiEvent&) {
  ShowSearchEnded();
  SetShown(countdownLabel, false);
  // ShowSearchEnded may just have shown this button for a player who can manage the war, so it is
  // hidden afterwards.
  SetShown(leaderButton, false);
  PlaceCloseButton();
}

// ---- clan war search display ----

void ServerWaitWindow::PlaceCloseButton() {
  if (closeButton) closeButton->SetLocalPosition(kCloseX, kCloseY, kCloseZ);
}

// Leaves the intro panel and the countdown alone; Open hides the countdown separately.
void ServerWaitWindow::HideSearchDisplay() {
  for (const engine::Ref<Element2D>* element :
       {&searchEndedPanel, &ownSideFrameA, &searchEndedDetail, &searchPanel, &extraPanel, &ownSideFrameB, &ownSideFrameC}) {
    SetShown(*element, false);
  }
  SetShown(warSizeLabel, false);
  SetShown(leaderButton, false);
  SetShown(actionButton, false);
  PlaceCloseButton();
}

void ServerWaitWindow::ShowWarSearch() {
  // A search display may follow the camera's rise or renew itself; during other waits the call has
  // no effect.
  if (state != ServerWaitState::CameraRise && state != ServerWaitState::WarSearch) return;
  warSearchActive = true;
  ShowWarSearchPanel();
}

void ServerWaitWindow::ShowWarSearchPanel() {
  const GameFlowController& flow = GameFlowController::Instance();
  // A board sync also runs in the CameraRise state, so the state test in ShowWarSearch lets it
  // through. These flags are what keep the search panel off such waits.
  if (replayMode || flow.IsCampaignMode() || flow.IsAttackMode() || resultSubmitPending || boardSyncPending ||
      refreshPending || boardSyncStarted) {
    SetShown(countdownLabel, false);
    return;
  }
  state = ServerWaitState::WarSearch;
  SetShown(introPanel, false);
  SetShown(searchEndedPanel, false);
  SetShown(ownSideFrameA, false);
  SetShown(searchEndedDetail, false);
  SetShown(searchPanel, true);
  SetShown(warSizeLabel, false);
  SetShown(extraPanel, false);
  SetShown(ownSideFrameB, false);
  SetShown(ownSideFrameC, false);
  SetShown(leaderButton, false);
  SetShown(actionButton, false);
  PlaceCloseButton();
  const ClanModel& clans = ClanModel::Instance();
  // Without a clan the bare panel stays, with no side frames, emblems or war size.
  if (!clans.IsInClan()) return;
  SetShown(ownSideFrameA, true);
  SetShown(ownSideFrameB, true);
  SetShown(ownSideFrameC, true);
  if (ownClanEmblem) ownClanEmblem->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(clans.ownClan.emblem)));
  SetText(ownClanNameLabel, clans.ownClan.name);
  // Stands in for the opponent until SetOpponent supplies a name and an emblem.
  if (opponentEmblem) opponentEmblem->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(kPlaceholderEmblem));
  SetText(opponentNameLabel, std::string(kPlaceholderOpponentName));
  const ClanWarState& war = ClanWarState::Instance();
  const int32_t tier = war.GetCurrentTier();
  // A current tier of 0 or more wins over the timing tier. Tier -1 with timing tier 15 shows 15 on
  // both sides of the separator; tier 0 gives size 0, and the label stays hidden whatever the
  // timing tier is.
  const int32_t size = tier >= 0 ? tier : war.GetTimingTier();
  if (size < 1) return;
  SetShown(warSizeLabel, true);
  SetText(warSizeLabel, std::to_string(size) + std::string(kWarSizeSeparator) + std::to_string(size));
}

void ServerWaitWindow::SetOpponent(const std::string& name, int32_t emblemId) {
  if (opponentEmblem) opponentEmblem->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(emblemId)));
  SetText(opponentNameLabel, name);
}

// Starts the count that Update carries on; outside a search there is no opponent to reveal.
void ServerWaitWindow::StartOpponentReveal() {
  if (state != ServerWaitState::WarSearch) return;
  revealFrames = 0;
  revealCountdownActive = true;
}

void ServerWaitWindow::OnSearchAnswered() {
  // One answer counts per use, until Open clears the mark. Further answers from the poll would set
  // the frame count back to zero and put off the reveal.
  if (state != ServerWaitState::WarSearch || searchAnswered) return;
  searchAnswered = true;
  StartOpponentReveal();
}

void ServerWaitWindow::UpdateSearchCountdown(int32_t seconds) {
  if (!countdownLabel) return;
  const GameMode mode = GameFlowController::Instance().GetMode();
  // In these modes and waits the window isn't serving a war search, so the search timer must
  // neither appear nor end anything.
  if (mode == GameMode::Campaign || mode == GameMode::Attack || mode == GameMode::Lobby || mode == GameMode::Board ||
      resultSubmitPending || boardSyncPending || refreshPending) {
    SetShown(countdownLabel, false);
    return;
  }
  if (seconds <= 0) {
    // This mark stays until the next Open. After a call with 0, a later call with 30 still leaves
    // the countdown hidden.
    searchExpired = true;
    ShowSearchEnded();
  }
  if (searchExpired || countdownSuppressed) {
    SetShown(countdownLabel, false);
    return;
  }
  SetShown(countdownLabel, seconds >= 1 && !finished && !replayMode);
  countdownLabel->SetText(DurationFormatter::Format(seconds));
}

// Marks the search as active even if its panel was never shown, so that the return button takes
// the war search's way out.
void ServerWaitWindow::ShowSearchEnded() {
  warSearchActive = true;
  SetShown(introPanel, false);
  SetShown(searchEndedPanel, true);
  SetShown(ownSideFrameA, false);
  SetShown(searchEndedDetail, true);
  SetShown(searchPanel, false);
  SetShown(warSizeLabel, false);
  SetShown(extraPanel, false);
  SetShown(ownSideFrameB, false);
  SetShown(ownSideFrameC, false);
  // Players who can't manage the war see the ended panels without the button to search again.
  if (!ClanWarState::CanManageWar()) return;
  SetShown(leaderButton, true);
  // The button draws the leader's eye with its looping clip.
  if (leaderButton) {
    if (auto* animation = leaderButton->gameObject()->GetComponent<TimescaleIndependentAnimation>()) {
      animation->Play(std::string(kAttentionClip));
    }
  }
}

// Both buttons are hidden before the request is sent, so the player can't send it a second time
// from them.
void ServerWaitWindow::CancelWarSearch() {
  SetShown(actionButton, false);
  SetShown(closeButton, false);
  ClanWarState::RequestCancelSearch();
}

void ServerWaitWindow::CancelWarSearchIfActive() {
  if (warSearchActive) CancelWarSearch();
}

// Local end of the search: the curtains part while the camera moves back. The server hears nothing
// from here; callers add CancelWarSearch where it is due.
void ServerWaitWindow::EndWarSearch() {
  Finish();
  BeginCameraReturn();
  MainSceneController::ToggleMusicTrack();
  SetShown(actionButton, false);
  ClanWarState::Instance().searching = false;
}

void ServerWaitWindow::RevealOpponent() {
  // The overview is about to be opened by openWarWindowAfter. With the notice left pending, a
  // later board sync in Update would open it again.
  ClanWarModel::Instance().SetNoticePending(false);
  // Set before Finish, so the mark is in place when the opening clip ends.
  openWarWindowAfter = true;
  Finish();
  BeginCameraReturn();
  // Open stopped the music for the wait.
  if (MusicPlayer* music = MusicPlayer::Instance.Get()) music->ApplySettings();
}

void ServerWaitWindow::ScheduleWarRequest(int32_t first, int32_t second) {
  // A visible action button means that no request is scheduled.
  if (Shown(actionButton)) return;
  StartCoroutine(DelayedWarRequestRoutine(first, second));
}

// The parameters are taken by value, so they live in the coroutine and are still valid after the
// delay.
engine::IEnumerator ServerWaitWindow::DelayedWarRequestRoutine(int32_t first, int32_t second) {
  co_await engine::WaitForSeconds{kWarRequestDelay};
  ServerApi::SetClanWarEntry(first, second);
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  // Assigned during static initialization; the window is looked up when a step runs, not now. In
  // both steps Open comes first, as it would clear what the Begin operation sets.
  BattleState::openResultSubmitWaitStep = [] {
    if (ServerWaitWindow* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
      wait->Open();
      wait->BeginResultSubmit();
    }
  };
  BattleState::openBoardSyncWaitStep = [] {
    if (ServerWaitWindow* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
      wait->Open();
      wait->BeginBoardSync();
    }
  };
  // Gives the constant a value; the assignments above are the purpose of the call.
  return true;
}();

}  // namespace

}  // namespace game
