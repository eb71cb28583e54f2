#include "game/screens/loading/ServerWaitWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarPoller.h"
#include "game/models/ClanWarState.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/SquadSet.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/core/BuildConfig.h"
#include "game/core/EnumCode.h"
#include "game/json/JsonCodec.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/PickupRegistry.h"
#include "game/models/PlayerStateModel.h"
#include "game/platform/AccountSession.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

using testing::ApiTest;
using Fault = FakeGameServer::Fault;

std::vector<int32_t> WaitTexts() {
  std::vector<int32_t> ids;
  for (int32_t id = 515; id <= 529; ++id) ids.push_back(id);
  for (int32_t id : {4030, 1552, 1553, 1555, 1556, 1754, 2475}) ids.push_back(id);
  return ids;
}

class ServerWaitWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    extraTexts_ = WaitTexts();
    ApiTest::SetUp();
    ResetWaitModels();
    ServerWaitWindow::RegisterWindow();
    window_ = WindowManager::Instance().GetOrCreate<ServerWaitWindow>();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    ResetWaitModels();
    MainSceneController::ResetSceneFlags();
    BuildConfig::SocialOffline = false;
    ApiTest::TearDown();
  }
  static void ResetWaitModels() {
    PlayerStateModel::Instance().Reset();
    BattleState::Instance().Reset();
    PickupRegistry::Instance().Reset();
    ResetBattleState();
    PlayerDataLoader::Instance().ClearPendingMask();
  }
  // Opened as every caller opens it, the first second's clock starting now.
  ServerWaitWindow& Opened() {
    window_->Open();
    return *window_;
  }

  ServerWaitWindow* window_ = nullptr;
};

// Every step is tested only once more than a second has passed since the
// window opened: a reply within that second is acted on after it, not before.
TEST_F(ServerWaitWindowTest, AStepDoneInTheFirstSecondIsActedOnOnlyAfterIt) {
  ScriptReply(140013, JsonData(JsonList()));
  ScriptReply(210012, JsonCodec::Deserialize(R"({"client_version":")" +
                                             std::to_string(BattleCommandLog::GetClientVersion()) +
                                             R"(","battle_id":"0"})"));
  ScriptReply(280003, JsonCodec::Deserialize(R"({"res1":"500","gain_res1":"50","res2":"600","gain_res2":"60",)"
                                             R"("counter_points":"70","counter_gain":"7","capped_points":"80",)"
                                             R"("gain_fourth":"8"})"));
  ScriptReply(280004, JsonCodec::Deserialize(R"({"premium":"0","ids_a":[],"ids_b":[],"ids_d":[],"battle_id":"55"})"));
  BuildConfig::SocialOffline = true;  // no friend service in this test
  struct Case {
    const char* name;
    std::function<void(ServerWaitWindow&)> begin;
    std::function<bool(const ServerWaitWindow&)> pending;
  } cases[] = {
      {"short wait", [](ServerWaitWindow& w) { w.BeginShortWait(); },
       [](const ServerWaitWindow& w) { return w.shortWaitPending; }},
      {"full refresh", [](ServerWaitWindow& w) { w.BeginFullRefresh(0, -1); },
       [](const ServerWaitWindow& w) { return w.refreshPending; }},
      {"board sync without an entry", [](ServerWaitWindow& w) { w.BeginBoardSync(); },
       [](const ServerWaitWindow& w) { return w.boardSyncPending; }},
      {"replay", [](ServerWaitWindow& w) { w.BeginReplayByUser(true); },
       [](const ServerWaitWindow& w) { return w.replayPending; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.begin(Opened());
    Exchange();  // the reply is in half a second after the opening
    Advance(0.5f);
    EXPECT_TRUE(c.pending(*window_)) << "at 1.0 s";
    Frame(0.25f);
    EXPECT_FALSE(c.pending(*window_)) << "at 1.25 s";
    // What the step moved on (a scene rebuild, its set-up) settles first.
    Frame(0.0f);
    Frame(0.0f);
    window_->ResetWait();
  }

  // The run's start: its stage is asked for only after the first second.
  const size_t stagesBefore = server_->CommandsOf(280004).size();
  Opened().BeginResultSubmit();
  Exchange();
  EXPECT_TRUE(BattleState::Instance().runStartReceived);
  Advance(0.5f);
  Flush();
  EXPECT_EQ(server_->CommandsOf(280004).size(), stagesBefore) << "at 1.0 s";
  Frame(0.25f);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(280004).size(), stagesBefore + 1);
  Frame(0.0f);
  EXPECT_FALSE(window_->resultSubmitPending);
}

// The result's submission asks for the own squad (220017) with the run's
// start (280003); the stage goes out only once both replies are in.
TEST_F(ServerWaitWindowTest, TheResultSubmitWaitsForTheOwnSquadAndTheRunsStart) {
  ScriptReply(280003, JsonCodec::Deserialize(R"({"res1":"500","gain_res1":"50","res2":"600","gain_res2":"60",)"
                                             R"("counter_points":"70","counter_gain":"7","capped_points":"80",)"
                                             R"("gain_fourth":"8"})"));
  ScriptReply(280004, JsonCodec::Deserialize(R"({"premium":"0","ids_a":[],"ids_b":[],"ids_d":[],"battle_id":"55"})"));
  ScriptReply(220017, JsonData());  // no squad
  Opened().BeginResultSubmit();
  ASSERT_EQ(server_->CommandsOf(220017).size() + server_->CommandsOf(280003).size(), 0u) << "sent on the next batch";
  Exchange();
  ASSERT_EQ(server_->CommandsOf(220017).size(), 1u);
  EXPECT_EQ(server_->CommandsOf(280003).size(), 1u);
  EXPECT_EQ(Params(220017), R"({"user_id":")" + AccountSession::Instance().GetUserId() + R"("})");
  const size_t stagesBefore = server_->CommandsOf(280004).size();
  // As if the squad's reply were still out: the stage waits for it.
  SquadSet::Instance().ownSquadLoaded = false;
  Advance(1.0f);
  Flush();
  EXPECT_EQ(server_->CommandsOf(280004).size(), stagesBefore);
  SquadSet::Instance().ownSquadLoaded = true;
  Frame(0.25f);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(280004).size(), stagesBefore + 1);
  window_->ResetWait();
}

TEST_F(ServerWaitWindowTest, TheTipIsOneOfTheSixteenTips) {
  const struct {
    int32_t draw;
    int32_t text;
  } draws[] = {{1, 515}, {8, 522}, {15, 529}, {16, 4030}};
  for (const auto& d : draws) EXPECT_EQ(ServerWaitWindow::TipTextId(d.draw), d.text) << d.draw;
  std::set<int32_t> seen;
  for (int i = 0; i < 400; ++i) {
    const int32_t id = Opened().tipTextId;
    EXPECT_TRUE((id >= 515 && id <= 529) || id == 4030) << id;
    seen.insert(id);
    ASSERT_TRUE(window_->tipLabel);
    EXPECT_EQ(window_->tipLabel->GetText(), "#" + std::to_string(id));
  }
  EXPECT_EQ(seen.size(), 16u) << "every tip is drawn";
}

TEST_F(ServerWaitWindowTest, TheOpponentRevealFiresOnTheThirtySecondFrame) {
  Opened().BeginCameraRise();
  window_->ShowWarSearch();
  ASSERT_EQ(window_->state, ServerWaitState::WarSearch);
  ASSERT_TRUE(window_->searchPanel && window_->searchPanel->IsVisible());
  window_->StartOpponentReveal();
  for (int frame = 1; frame <= 31; ++frame) {
    Frame(1.0f / 30.0f);
    ASSERT_TRUE(window_->revealCountdownActive) << "frame " << frame;
  }
  Frame(1.0f / 30.0f);
  EXPECT_FALSE(window_->revealCountdownActive);
  EXPECT_TRUE(window_->openWarWindowAfter);
  EXPECT_TRUE(window_->finished);
}

// The clan war's poll answers the search once a phase runs: the opponent's
// reveal starts once, in the war search only.
TEST_F(ServerWaitWindowTest, APollWithAPhaseRunningAnswersTheWarSearchOnce) {
  ClanWarState& war = ClanWarState::Instance();
  war.Reset();
  auto timing = std::make_shared<ClanWarTiming>();
  timing->participating = 1;
  war.ApplyTiming(timing);
  const struct {
    const char* name;
    bool searching;
    int32_t a, b, c;
    bool answered;
  } cases[] = {{"a phase runs", true, 0, 300, -1, true},
               {"no phase runs", true, 0, 0, -1, false},
               {"no search shown", false, 300, 0, 0, false}};
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    Opened().BeginCameraRise();
    if (cs.searching) window_->ShowWarSearch();
    ClanWarPoller::Instance().ApplyPhaseTimes(cs.a, cs.b, cs.c);
    EXPECT_EQ(window_->searchAnswered, cs.answered);
    EXPECT_EQ(window_->revealCountdownActive, cs.answered);
    if (!cs.answered) continue;
    Frame(1.0f / 30.0f);
    const int32_t counted = window_->revealFrames;
    ClanWarPoller::Instance().ApplyPhaseTimes(cs.a, cs.b, cs.c);
    EXPECT_EQ(window_->revealFrames, counted) << "a later poll does not start the reveal again";
    window_->revealCountdownActive = false;
  }
  war.Reset();
}

TEST_F(ServerWaitWindowTest, TheSearchCountdownShowsItsTimeAndItsEndShowsTheSearchEnded) {
  // A replay's wait before does not hide the next search's countdown.
  Opened().BeginReplayByUser(false);
  ASSERT_TRUE(window_->replayMode);
  Opened().BeginCameraRise();
  window_->ShowWarSearch();
  ASSERT_TRUE(window_->countdownLabel);
  window_->UpdateSearchCountdown(75);
  EXPECT_TRUE(window_->countdownLabel->IsVisible());
  EXPECT_FALSE(window_->countdownLabel->GetText().empty());
  EXPECT_FALSE(window_->searchExpired);
  for (int32_t seconds : {0, -4}) {
    SCOPED_TRACE(seconds);
    Opened().BeginCameraRise();
    EXPECT_FALSE(window_->searchExpired) << "an opening starts a new search";
    window_->ShowWarSearch();
    window_->UpdateSearchCountdown(seconds);
    EXPECT_TRUE(window_->searchExpired);
    EXPECT_FALSE(window_->countdownLabel->IsVisible());
    EXPECT_TRUE(window_->searchEndedPanel->IsVisible());
    EXPECT_TRUE(window_->searchEndedDetail->IsVisible());
    EXPECT_FALSE(window_->searchPanel->IsVisible());
    // Expired, the countdown stays hidden whatever time comes next.
    window_->UpdateSearchCountdown(30);
    EXPECT_FALSE(window_->countdownLabel->IsVisible());
    EXPECT_FALSE(window_->leaderButton->IsVisible()) << "a member cannot search again";
  }
  // A leader can: the button shows, its attention clip playing.
  ClanModel::Instance().ownMember.rank = 1;
  Opened().BeginCameraRise();
  window_->ShowWarSearch();
  window_->UpdateSearchCountdown(0);
  ASSERT_TRUE(window_->leaderButton->IsVisible());
  auto* attention = window_->leaderButton->gameObject()->GetComponent<TimescaleIndependentAnimation>();
  ASSERT_NE(attention, nullptr);
  EXPECT_EQ(attention->GetCurrentClipName(), ServerWaitWindow::kAttentionClip);
}

TEST_F(ServerWaitWindowTest, TheBoardSyncSendsOnlyForACurrentEntryInStatesThreeToFive) {
  ScriptReply(430001, JsonCodec::Deserialize(R"({"status":0})"));
  ScriptReply(430003, JsonCodec::Deserialize(R"({"status":1})"));
  const struct {
    int32_t entry;
    BoardState state;
    bool sends;
  } cases[] = {{-1, BoardState::Sides, false},       {4, BoardState::Countdown2, false},
               {4, BoardState::Countdown6, false},   {4, BoardState::Sides, true},
               {4, BoardState::Battle, true},        {4, BoardState::SwitchesWithSide, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + " in state " + std::to_string(Code(c.state)));
    PlayerStateModel& board = PlayerStateModel::Instance();
    board.currentEntryId = c.entry;
    board.state = c.state;
    board.restoreView = 1;
    const size_t states = server_->CommandsOf(430001).size();
    const size_t syncs = server_->CommandsOf(430003).size();
    Opened().BeginBoardSync();
    EXPECT_EQ(window_->state, ServerWaitState::CameraRise) << "the camera rise follows";
    EXPECT_EQ(board.restoreView, -1);
    Exchange();
    EXPECT_EQ(server_->CommandsOf(430001).size() - states, c.sends ? 1u : 0u);
    // The header's sync (reason 1) asks for the owners (reason 3) next.
    EXPECT_EQ(server_->CommandsOf(430003).size() > syncs, c.sends);
    if (!c.sends) {
      EXPECT_EQ(board.currentEntryId, -1);
      // Nothing to wait for: the first test ends the sync.
      Advance(0.75f);
      EXPECT_FALSE(window_->boardSyncPending);
    }
    window_->ResetWait();
    window_->boardSyncPending = false;
    window_->boardSyncStarted = false;
  }
}

// While the board's current entry waits for its sync, nothing after that
// test moves: not the result step, not the camera, not the reveal count.
// Once the sync is in they all go on in the same frame.
TEST_F(ServerWaitWindowTest, AnUnfinishedBoardSyncHoldsTheStepsAfterIt) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  Opened().BeginCameraRise();
  Advance(1.25f);  // past the first second
  ASSERT_EQ(window_->state, ServerWaitState::CameraRise);
  board.currentEntryId = 4;
  board.restoreView = -1;
  window_->boardSyncPending = true;
  window_->resultSubmitPending = true;
  BattleState::Instance().stageDataReceived = true;
  window_->revealCountdownActive = true;
  window_->revealFrames = 0;
  window_->cameraRising = true;
  window_->cameraElapsed = 0.1f;
  const float elapsed = window_->cameraElapsed;
  for (int i = 0; i < 3; ++i) Frame(0.1f);
  EXPECT_TRUE(window_->boardSyncPending);
  EXPECT_TRUE(window_->resultSubmitPending) << "the result step waits";
  EXPECT_FLOAT_EQ(window_->cameraElapsed, elapsed) << "the camera waits";
  EXPECT_EQ(window_->revealFrames, 0) << "the reveal count waits";
  board.restoreView = 1;  // the sync is in
  Frame(0.1f);
  EXPECT_FALSE(window_->boardSyncPending);
  EXPECT_FALSE(window_->resultSubmitPending);
  EXPECT_GT(window_->cameraElapsed, elapsed);
  EXPECT_EQ(window_->revealFrames, 1);
  window_->revealCountdownActive = false;
  window_->ResetWait();
}

// The one mend of the wait: a refused or dropped request ends it with the
// transport's network box, instead of a curtain that stays up for ever.
TEST_F(ServerWaitWindowTest, ARefusedOrDroppedReplayRequestEndsTheWait) {
  const struct {
    const char* name;
    std::function<void()> fail;
  } cases[] = {
      {"refused", [this] { ScriptReply(210012, JsonData(JsonObject()), 9001); }},
      {"dropped", [this] { server_->InjectFault(Fault::Http500, 8, FakeGameServer::Target::Batch); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The box's button restarts the client, whose scene load takes the window.
    window_ = WindowManager::Instance().GetOrCreate<ServerWaitWindow>();
    ASSERT_NE(window_, nullptr);
    boxes().clear();
    c.fail();
    Opened().BeginReplayByUser(true);
    ASSERT_TRUE(window_->replayPending);
    ASSERT_TRUE(RunUntilErrorBox());
    EXPECT_FALSE(window_->replayPending);
    EXPECT_FALSE(boxes().empty()) << "the network box";
    // The curtains open; their end closes the window.
    Frame(0.0f);
    Frame(0.0f);
    EXPECT_FALSE(window_->IsOpen());
    for (auto& box : boxes()) box.onButton();
    net().Reset();
  }
}

TEST_F(ServerWaitWindowTest, TheCurtainsCloseOnOpeningAndTheirOpeningClosesTheWindow) {
  Opened().BeginBattleLoad();
  ASSERT_TRUE(window_->statusPanel);
  EXPECT_FALSE(window_->statusPanel->IsVisible());
  Advance(0.5f, 0.1f);
  EXPECT_TRUE(window_->statusPanel->IsVisible()) << "shown when the curtains have closed";
  window_->Finish();
  EXPECT_TRUE(window_->IsOpen());
  EXPECT_FALSE(window_->statusPanel->IsVisible());
  Advance(0.5f, 0.1f);
  EXPECT_FALSE(window_->IsOpen());
  EXPECT_FALSE(window_->finished);
  EXPECT_EQ(WindowManager::Instance().Get<ServerWaitWindow>(), window_) << "kept for the next wait";

  // A second opening before the curtains have opened keeps the window up.
  Opened().BeginBattleLoad();
  window_->Finish();
  Opened().BeginLobbyBattleLoad();
  Advance(0.5f, 0.1f);
  EXPECT_TRUE(window_->IsOpen());
}

// The main scene's wait: a short wait opened by the scene, kept over its
// frames, closed when the scene finishes it and the curtains have opened.
TEST_F(ServerWaitWindowTest, FinishServerWaitClosesAnOpenServerWaitWindow) {
  ASSERT_FALSE(window_->IsOpen());
  MainSceneController::FinishServerWait();  // none open: nothing happens
  EXPECT_FALSE(window_->IsOpen());
  MainSceneController::ShowSceneWait();
  Advance(0.1f, 0.1f);
  EXPECT_TRUE(window_->IsOpen());
  EXPECT_EQ(window_->state, ServerWaitState::ShortWait);
  Advance(0.1f, 0.1f);
  EXPECT_TRUE(window_->IsOpen());
  MainSceneController::FinishServerWait();
  // The curtains open; their end closes the window.
  Advance(0.6f, 0.1f);
  EXPECT_FALSE(window_->IsOpen());
}

// The tutorial's scene request: the scene's wait opens at once, a short
// wait the scene's set-up ends (not its first second), with its status
// text; a second frame of the tutorial opens no other.
TEST_F(ServerWaitWindowTest, ASceneRequestOpensTheSceneWaitAndRebuildsForTheOwnBaseBattle) {
  MainSceneController::ownBaseBattle = false;
  TutorialManager::Instance().sceneRequest = true;
  TutorialManager::Instance().Update();
  EXPECT_TRUE(window_->IsOpen());
  EXPECT_EQ(window_->state, ServerWaitState::ShortWait);
  EXPECT_FALSE(window_->shortWaitPending) << "the scene's set-up ends it, not the first second";
  EXPECT_EQ(window_->statusText, "#1754");
  ASSERT_TRUE(window_->statusLabel);
  EXPECT_EQ(window_->statusLabel->GetText(), "#1754");
  TutorialManager::Instance().Update();
  EXPECT_EQ(WindowManager::Instance().Get<ServerWaitWindow>(), window_);
  EXPECT_TRUE(window_->IsOpen());
}

// The way home from a battle: the wait opens and the scene's rebuild makes
// it a short wait; a return while the home base stands ends it.
TEST_F(ServerWaitWindowTest, ReturnHomeByMode) {
  GameFlowController& flow = GameFlowController::Instance();
  MainSceneController::baseView = false;  // a battle scene stands
  MainSceneController::visitView = true;
  flow.SetModeForTesting(GameMode::Campaign);
  flow.SetStateForTesting(FlowState::CampaignResult);
  flow.ReturnHome();
  EXPECT_TRUE(window_->IsOpen());
  EXPECT_EQ(window_->state, ServerWaitState::ShortWait);

  flow.SetModeForTesting(GameMode::Attack);
  flow.SetStateForTesting(FlowState::OpponentSearch);
  flow.ReturnHome();
  EXPECT_EQ(window_->state, ServerWaitState::Idle);
  // The curtains open; their end closes the window.
  Advance(0.6f, 0.1f);
  EXPECT_FALSE(window_->IsOpen());
}

// Entering the wave-defence mode opens the wait for the run's start, which
// sends the entry (what follows is the result submit's own test above).
TEST_F(ServerWaitWindowTest, EnteringTheModeUsesAnEntryAndTheWaitWindowCarriesTheRunsStart) {
  ScriptReply(280003, JsonCodec::Deserialize(R"({"res1":"500","gain_res1":"50","res2":"600","gain_res2":"60",)"
                                             R"("counter_points":"70","counter_gain":"7","capped_points":"80",)"
                                             R"("gain_fourth":"8"})"));
  ScriptReply(220017, JsonData());  // no squad
  BattleState& state = BattleState::Instance();
  state.entries = 3;
  state.checkpointStage = 6;
  state.EnterMode();
  EXPECT_TRUE(window_->IsOpen());
  EXPECT_EQ(window_->state, ServerWaitState::ResultSubmit);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(280003).size(), 1u) << "the entry";
  window_->ResetWait();
}

TEST_F(ServerWaitWindowTest, TheCloseButtonShowsForAnOpponentSearchAfterAWaitThatHidIt) {
  Opened().BeginShortWait();
  ASSERT_TRUE(window_->closeButton);
  EXPECT_FALSE(window_->closeButton->IsVisible());
  Opened().BeginCameraRise();
  EXPECT_TRUE(window_->closeButton->IsVisible());
}

// The close button during an ended war search: the search ends (curtains,
// the clan war state's search mark) and a leader's search is cancelled.
TEST_F(ServerWaitWindowTest, TheCloseButtonEndsAWarSearchAndALeaderCancelsIt) {
  ScriptReply(320003, JsonCodec::Deserialize(R"({"result":"1"})"));
  // The player data asked for again after every close.
  ScriptReply(130001, JsonData(JsonObject{{"res1", "1"}, {"res2", "2"}, {"res3", "3"}, {"premium", "90"}}));
  for (int32_t rank : {3, 1}) {
    SCOPED_TRACE(rank);
    ClanModel::Instance().ownMember.rank = rank;
    ClanWarState::Instance().MarkSearching();
    const size_t cancels = server_->CommandsOf(320003).size();
    Opened().BeginCameraRise();
    window_->ShowWarSearch();
    window_->UpdateSearchCountdown(0);
    ASSERT_TRUE(window_->closeButton && window_->closeButton->IsVisible());
    window_->closeButton->Raise(UiEventKind::Click);
    EXPECT_FALSE(ClanWarState::Instance().IsSearching());
    EXPECT_TRUE(window_->cameraReturning);
    Advance(0.5f);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(window_->IsOpen());
    EXPECT_EQ(server_->CommandsOf(320003).size() - cancels, rank == 1 ? 1u : 0u);
  }
}

TEST_F(ServerWaitWindowTest, TheActionButtonClosesTheWindowAndHidesTheSearchDisplay) {
  Opened().BeginBoardSync();
  window_->ResetWait();
  ASSERT_TRUE(window_->actionButton);
  window_->actionButton->SetVisible(true);
  window_->searchPanel->SetVisible(true);
  window_->actionButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window_->IsOpen());
  EXPECT_FALSE(window_->boardSyncStarted);
  EXPECT_FALSE(window_->searchPanel->IsVisible());
  EXPECT_FALSE(window_->actionButton->IsVisible());
}


// The window is kept: a use closed before its step ran (a visit's wait put
// away while the visited base still loads) leaves nothing for the next use.
// The next wait, the short one that covers a way home, would otherwise turn
// the home scene into the visit of that earlier target.
TEST_F(ServerWaitWindowTest, AWaitClosedBeforeItsStepRanLeavesNothingForTheNextUse) {
  ScriptReply(140013, JsonData(JsonList()));
  BuildConfig::SocialOffline = true;
  ServerWaitWindow::OpenForVisit();
  ASSERT_TRUE(window_->visitPending);
  window_->Close();
  Exchange();
  Advance(2.0f);
  // The home scene the next wait covers.
  auto* scene = engine::GameObject::Create("Main")->AddComponent<MainSceneController>();
  SceneRefs::sceneController = engine::Ref<MainSceneController>(scene);
  Opened().BeginShortWait();
  Advance(2.0f);
  EXPECT_FALSE(window_->shortWaitPending) << "the short wait's own step ran";
  EXPECT_FALSE(MainSceneController::visitView) << "no visit begun";
  EXPECT_FALSE(window_->refreshPending);
  EXPECT_FALSE(window_->visitPending);
  SceneRefs::sceneController.Reset();
}

// A board sync that rebuilt the home scene gives the main scene's once-only
// prompt its chance: the request is used up, whether or not the box showed.
TEST_F(ServerWaitWindowTest, TheRebuildAfterTheBoardSyncUsesUpThePendingPrompt) {
  BuildConfig::SkipTutorial = true;
  auto* scene = engine::GameObject::Create("Main")->AddComponent<MainSceneController>();
  SceneRefs::sceneController = engine::Ref<MainSceneController>(scene);
  MainSceneController::promptPending = true;
  MainSceneController::promptShown = false;
  Opened().BeginBoardSync();
  Advance(0.5f);
  EXPECT_TRUE(MainSceneController::promptPending) << "within the first second";
  Advance(0.5f);
  Frame(0.25f);
  EXPECT_FALSE(window_->boardSyncPending);
  EXPECT_FALSE(MainSceneController::promptPending);
  EXPECT_TRUE(MainSceneController::promptShown);
  SceneRefs::sceneController.Reset();
  MainSceneController::promptShown = false;
  BuildConfig::SkipTutorial = false;
}

}  // namespace
}  // namespace game
