// The battle-mode launcher, opened as the player opens it (the heads-up
// display's clan war button and its replies), driven through the frame loop
// and the kit's click: the tile lock, the confirmation countdown and its
// request, the feature badge across a restart, the clan war result and its
// rewards, the board's expiry request and its bonus display.
#include <gtest/gtest.h>

#include <array>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiCommander.h"
#include "game/core/DurationFormatter.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/PlayerStateModel.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/screens/clanwar/MatchRoomWindow.h"
#include "game/screens/entry_board/MaterialSlotWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/entry_board/BoardSignUpPopup.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

constexpr int32_t kClanId = 5;

class LauncherTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    StartLauncher();
  }
  // The texts, tables, models and windows of the launcher's client, the HUD
  // open: after the API fixture's client set-up, what a client starting
  // again within a test runs again.
  void StartLauncher() {
    std::vector<std::string> texts(4700);
    texts[2555] = "{0} left";
    texts[2628] = "Ends in {0}";
    texts[3272] = "+{0}%";
    texts[4527] = "Battle day";
    texts[4529] = "Results";
    texts[4524] = "on";
    texts[4525] = "off";
    texts[4526] = "Auto entry: {0}";
    texts[4692] = "Auto entry";
    texts[4693] = "Switch auto entry on?";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    // Grade 1: a win pays 150 % and a personal 7.
    WriteDataTables({TablePacker::Pack("match_pairs", {{"1", "1", "150", "7"}})});
    ResetWar();
    ConfirmationRequestModel::Instance().Reset();
    MainHudWindow::hudInputReady = true;
    AnswerPlayerDataWithWallet();
    MainHudWindow::RegisterWindow();
    BattleModeLauncherWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
    net().Clear();
  }
  // The tables a test wrote go with the session's restart.
  void TearDown() override {
    ResetWar();
    ConfirmationRequestModel::Instance().Reset();
    engine::PlayerPrefs::DeleteAll();
    ApiTest::TearDown();
  }
  static void ResetWar() {
    ClanWarModel& model = ClanWarModel::Instance();
    model.Reset();
    model.SetOwnSummary(nullptr);
    model.SetOpponentSummary(nullptr);
    model.SetWarRecord(nullptr);
    model.ownParticipant = nullptr;
    ClanWarState::Instance().Reset();
  }
  // The kit's click: a touch that begins and ends on the button.
  static void Tap(const engine::Ref<Button2D>& button) { Tap(button.Get()); }
  static void Tap(InteractiveElement2D* button) {
    ASSERT_NE(button, nullptr);
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  }
  // The heads-up display's clan war entry button, then its replies.
  BattleModeLauncherWindow* OpenFromHud() {
    Tap(hud_->clanWarEntryButton);
    Exchange();
    return BattleModeLauncherWindow::GetOpen();
  }
  size_t Sent(int32_t command) { return server_->CommandsOf(command).size(); }
  // The board's state reply in its open phase (state 1) with its switches.
  static JsonData OpenPhaseState(int entered, int signedUp, int open) {
    namespace K = ProtocolKeys;
    JsonObject state;
    state.insert_or_assign(std::string(K::kStatus), JsonData(1));
    state.insert_or_assign(std::string(K::kTime), JsonData(10000));
    state.insert_or_assign(std::string(K::kSwitch1), JsonData(entered));
    state.insert_or_assign(std::string(K::kRegistrationFlag), JsonData(signedUp));
    state.insert_or_assign(std::string(K::kSwitch3), JsonData(0));
    state.insert_or_assign(std::string(K::kSwitch4), JsonData(open));
    state.insert_or_assign(std::string(K::kBoardSwitchValue), JsonData(0));
    return JsonData(std::move(state));
  }

  // In a clan; the scene's clan and war polls are kept out of the way so
  // the war stays as the test sets it.
  static void JoinClan() {
    ClanModel::Instance().ownClan.id = kClanId;
    SceneRefs::sceneController->warPollStamp = kFarStamp;
    SceneRefs::sceneController->clanDetailsStamp = kFarStamp;
  }
  // A war of grade 1 with the three phase times; the own clan leads.
  static void StartWar(int32_t phase1, int32_t phase2, int32_t phase3, int32_t resultValue) {
    auto timing = std::make_shared<ClanWarTiming>();
    timing->participating = 1;
    timing->tier = 1;
    timing->phase1Seconds = phase1;
    timing->phase2Seconds = phase2;
    timing->phase3Seconds = phase3;
    timing->phase3Shown = resultValue;
    ClanWarState::Instance().ApplyTiming(timing);
    ClanWarModel& model = ClanWarModel::Instance();
    auto own = std::make_shared<ClanWarSideSummary>();
    own->clanName = "Own";
    own->maxStars = 30;
    own->stars = 12;
    own->maxAttacks = 20;
    auto opponent = std::make_shared<ClanWarSideSummary>(*own);
    opponent->clanName = "Other";
    opponent->stars = 9;
    model.SetOwnSummary(own);
    model.SetOpponentSummary(opponent);
    auto record = std::make_shared<ClanWarRecord>();
    record->walletAmount1 = 3;
    record->walletAmount2 = 10;
    model.SetWarRecord(record);
    model.ownParticipant = std::make_shared<ClanWarParticipant>();
  }

  MainHudWindow* hud_ = nullptr;
};

TEST_F(LauncherTest, TheHudButtonOpensTheLauncherThroughTheRoomReplyAndItsWaitEnds) {
  BattleModeLauncherWindow* launcher = OpenFromHud();
  ASSERT_NE(launcher, nullptr);
  EXPECT_EQ(Sent(320004), 1u);
  EXPECT_EQ(Sent(430001), 1u);
  EXPECT_FALSE(WaitShown());
  // Without a clan the clan war tile shows its no-clan idle panel.
  EXPECT_TRUE(launcher->warIdlePanel->activeSelf());
  EXPECT_FALSE(launcher->warRunningPanel->activeSelf());
  EXPECT_FALSE(launcher->startButton->IsVisible());
}

TEST_F(LauncherTest, TwoLockableTapsWithinTheLockRunOnlyTheFirst) {
  Register<MatchRoomWindow>(9301);
  JoinClan();
  StartWar(3600, 0, 0, 0);
  // While a war runs the button asks for the war's sides, whose reply opens it.
  BattleModeLauncherWindow* launcher = OpenFromHud();
  ASSERT_NE(launcher, nullptr);
  EXPECT_EQ(Sent(320006), 1u);
  ASSERT_TRUE(launcher->warRunningPanel->activeSelf());

  Tap(launcher->searchPanelButton);
  auto* room = WindowManager::Instance().Get<MatchRoomWindow>();
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->IsOpen());
  // The clan button would leave the launcher: the lock keeps it from running.
  for (int i = 0; i < 5; ++i) {
    Tap(launcher->clanWarButton1);
    EXPECT_TRUE(launcher->IsOpen()) << "frame " << i;
    Frame(0.25f);
  }
  Frame(0.25f);
  Frame(0.25f);
  Tap(launcher->clanWarButton1);
  EXPECT_FALSE(launcher->IsOpen());
}

// A leader's start button: below every tier the launcher closes under a
// one-button box (4532); with a tier reached a two-button box names the
// clan's war value (4519), and its yes sends the clan's entry (320002) and
// shows the search's countdown with the tier.
TEST_F(LauncherTest, TheStartButtonRefusesBelowEveryTierOrAsksAndItsYesSearches) {
  std::vector<std::string> texts(4700);
  texts[4517] = "Clan war";
  texts[4519] = "Enter with {0}?";
  texts[4532] = "No tier yet";
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  JoinClan();
  ClanModel::Instance().ownMember.rank = 1;
  ClanWarState& state = ClanWarState::Instance();
  state.tiers = {100, 300};
  struct Case {
    int32_t warValue;
    bool launcherStays;
    const char* text;
  };
  for (const Case c : {Case{50, false, "No tier yet"}, Case{350, true, "Enter with 350?"}}) {
    SCOPED_TRACE(c.warValue);
    // The second time the launcher opens as the box's close would leave it.
    BattleModeLauncherWindow* launcher =
        c.launcherStays ? OpenWindow<BattleModeLauncherWindow>() : OpenFromHud();
    ASSERT_NE(launcher, nullptr);
    auto room = std::make_shared<ClanWarRoomInfo>();
    room->roomValue = c.warValue;
    state.ApplyRoomInfo(room);
    ASSERT_TRUE(launcher->warIdlePanel->activeSelf());
    ASSERT_TRUE(launcher->startButton->IsVisible());
    Tap(launcher->startButton);
    EXPECT_EQ(launcher->IsOpen(), c.launcherStays);
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsOpen());
    ASSERT_TRUE(box->titleLabel && box->messageLabel);
    EXPECT_EQ(box->titleLabel->GetText(), "Clan war");
    EXPECT_EQ(box->messageLabel->GetText(), c.text);
    if (!c.launcherStays) {
      Tap(box->firstButton);
      EXPECT_EQ(Sent(320002), 0u);
      continue;
    }
    Tap(box->firstButton);
    // Until the server's reply sets the search flag, which the tile then
    // follows.
    EXPECT_TRUE(launcher->warSearchPanel->activeSelf());
    EXPECT_FALSE(launcher->warIdlePanel->activeSelf());
    EXPECT_TRUE(launcher->tierLabel->IsVisible());
    EXPECT_EQ(launcher->tierLabel->GetText(), "300/300");
    EXPECT_FALSE(launcher->searchPanelButton->IsVisible()) << "the countdown layout";
    Exchange();
    EXPECT_EQ(Sent(320002), 1u);
  }
  state.tiers.clear();
  ClanModel::Instance().ownMember.rank = 0;
}

// While the search request is out the tile waits on it, frame after
// frame; the server's refusal (code 4) closes the search until the next
// start.
TEST_F(LauncherTest, TheTileWaitsOnAnOutstandingSearchAndARefusalClosesItUntilTheNextStart) {
  std::vector<std::string> texts(4700);
  texts[4519] = "Enter with {0}?";
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  JoinClan();
  ClanModel::Instance().ownMember.rank = 1;
  ClanWarState& state = ClanWarState::Instance();
  state.tiers = {100, 300};
  BattleModeLauncherWindow* launcher = OpenWindow<BattleModeLauncherWindow>();
  ASSERT_NE(launcher, nullptr);
  auto room = std::make_shared<ClanWarRoomInfo>();
  room->roomValue = 350;
  state.ApplyRoomInfo(room);
  Tap(launcher->startButton);
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  Tap(box->firstButton);
  ASSERT_TRUE(state.GetWaitFlag());
  EXPECT_FALSE(state.GetClosedFlag());
  launcher->RefreshClanWarTile();
  EXPECT_TRUE(launcher->warSearchPanel->activeSelf());
  EXPECT_FALSE(launcher->warIdlePanel->activeSelf());
  EXPECT_TRUE(launcher->searchPanelButton->IsVisible()) << "the waiting layout";
  // The frame's step keeps it while the request is out.
  launcher->Update();
  EXPECT_TRUE(launcher->warSearchPanel->activeSelf());
  EXPECT_FALSE(launcher->warIdlePanel->activeSelf()) << "the idle panel would offer the start again";

  ScriptReply(320002, JsonCodec::Deserialize(R"({"result":"4","war_size":"300"})"));
  Exchange();
  ASSERT_EQ(Sent(320002), 1u);
  EXPECT_FALSE(state.GetWaitFlag()) << "the answer came";
  EXPECT_TRUE(state.GetClosedFlag()) << "code 4 refuses";
  state.StartSearch(300);
  EXPECT_FALSE(state.GetClosedFlag());
  EXPECT_TRUE(state.GetWaitFlag());
  Exchange();
  state.tiers.clear();
  ClanModel::Instance().ownMember.rank = 0;
}

TEST_F(LauncherTest, ARunningWarsTileOpensTheWarsOverviewInPlaceOfTheLauncher) {
  Register<MatchResultWindow>(9302);
  JoinClan();
  StartWar(3600, 0, 0, 0);
  BattleModeLauncherWindow* launcher = OpenFromHud();
  ASSERT_NE(launcher, nullptr);
  ASSERT_TRUE(launcher->warRunningPanel->activeSelf());
  Tap(launcher->runningWarButton);
  auto* overview = WindowManager::Instance().Get<MatchResultWindow>();
  ASSERT_NE(overview, nullptr);
  EXPECT_TRUE(overview->IsOpen());
  EXPECT_FALSE(launcher->IsOpen());
  EXPECT_TRUE(ClanWarModel::Instance().screenOpen);

  // Back to the launcher later: the lock its tile took as it closed is gone.
  overview->Close();
  VeskerUI::SetTouchEnabled(true);
  Frame(0.25f);
  launcher = OpenWindow<BattleModeLauncherWindow>();
  ASSERT_NE(launcher, nullptr);
  Frame(0.25f);
  EXPECT_TRUE(launcher->runningWarButton->IsEnabled());
  Tap(launcher->runningWarButton);
  EXPECT_TRUE(overview->IsOpen());
  EXPECT_FALSE(launcher->IsOpen());
}

TEST_F(LauncherTest, TheConfirmationClockRunsFiveSecondsLongFrom599AndAsksWhenItReachesZero) {
  struct Case {
    int32_t total;
    float left;
    int32_t shown;  // 0: the request goes out
  };
  const Case cases[] = {{700, 600.5f, 600}, {700, 599.5f, 604}, {0, 0.0f, 0}, {10, -4.5f, 1}, {10, -5.5f, 0}};
  for (const Case& c : cases) {
    ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
    model.drawCountdownSeconds = c.total;
    model.drawCountdownStamp = engine::Time::realtimeSinceStartup() - (static_cast<float>(c.total) - c.left);
    ServerApi::CommanderCalls() = {};
    BattleModeLauncherWindow* launcher = BattleModeLauncherWindow::GetOpen();
    if (launcher == nullptr) launcher = OpenFromHud();
    ASSERT_NE(launcher, nullptr);
    launcher->confirmationClockLabel->SetText("");
    net().Clear();
    Frame(0.0f);
    const bool asked = std::any_of(net().commands().begin(), net().commands().end(),
                                   [](const auto& r) { return r->command == 431001; });
    if (c.shown == 0) {
      EXPECT_TRUE(asked) << c.total << " " << c.left;
      EXPECT_EQ(launcher->confirmationClockLabel->GetText(), "");
    } else {
      EXPECT_FALSE(asked) << c.total << " " << c.left;
      EXPECT_EQ(launcher->confirmationClockLabel->GetText(), DurationFormatter::Format(c.shown) + " left");
    }
  }
}

TEST_F(LauncherTest, TheFeatureBadgeStaysGoneAfterTheFirstTapAcrossARestart) {
  BattleModeLauncherWindow* launcher = OpenFromHud();
  ASSERT_NE(launcher, nullptr);
  EXPECT_TRUE(launcher->featureBadge->activeSelf());
  Tap(launcher->featureButton);
  EXPECT_FALSE(launcher->featureBadge->activeSelf());

  // A restart: the preferences come from their file and the launcher is new.
  engine::PlayerPrefs::ResetToStart();
  RestartClient();
  StartLauncher();
  BattleModeLauncherWindow* again = OpenFromHud();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->featureBadge->activeSelf());
}

TEST_F(LauncherTest, TheResultHoldsItsScoresForThe300SecondsAfterTheResultValueAndScalesRewardsUp) {
  struct Case {
    int32_t phase3;
    bool scoresShown;
  };
  for (const Case c : {Case{101, false}, Case{100, true}}) {
    JoinClan();
    StartWar(0, 0, c.phase3, 400);
    BattleModeLauncherWindow* launcher = BattleModeLauncherWindow::GetOpen();
    if (launcher != nullptr) {
      launcher->RefreshClanWarTile();
    } else {
      // With a war scheduled the button asks for its sides, whose reply opens it.
      launcher = OpenFromHud();
    }
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(launcher->warResultPanel->activeSelf()) << c.phase3;
    EXPECT_EQ(launcher->rewardLabels[0]->GetText(), "5") << "150 % of 3 is 4.5, rounded up";
    EXPECT_EQ(launcher->rewardLabels[1]->GetText(), "15");
    EXPECT_EQ(launcher->resultOwn.score->IsVisible(), c.scoresShown) << c.phase3;
    EXPECT_EQ(launcher->resultOpponent.score->IsVisible(), c.scoresShown);
    EXPECT_EQ(launcher->victoryBanner->IsVisible(), c.scoresShown);
    EXPECT_FALSE(launcher->defeatBanner->IsVisible());
    EXPECT_EQ(launcher->personalRewardLabel->GetText(), c.scoresShown ? "7" : "?");
  }
}

TEST_F(LauncherTest, AResultPhaseCountsDownOnTheFrameClockAndRefillsTheResult) {
  JoinClan();
  StartWar(0, 0, 120, 400);
  BattleModeLauncherWindow* launcher = OpenFromHud();
  ASSERT_NE(launcher, nullptr);
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(launcher->phase3Remaining, 119.5f);
  EXPECT_EQ(launcher->phaseNameLabel->GetText(), "Results");
  EXPECT_EQ(launcher->phaseClockLabel->GetText(), DurationFormatter::FormatClock(119));
  EXPECT_TRUE(launcher->warResultPanel->activeSelf());
}

TEST_F(LauncherTest, AnOpenCountdownAtZeroAsksForTheBoardStateOnceAndShowsZero) {
  JoinClan();
  PlayerStateModel& board = PlayerStateModel::Instance();
  BattleModeLauncherWindow* launcher = OpenFromHud();
  ASSERT_NE(launcher, nullptr);
  board.state = BoardState::Switches;
  board.countdown1 = {0, engine::Time::realtimeSinceStartup()};
  const size_t before = Sent(430001);
  // The frame's own step, before the network step can bring the reply.
  Step(0.25f);
  EXPECT_EQ(board.countdown1.seconds, BattleModeLauncherWindow::kExpiredMarker);
  EXPECT_EQ(launcher->openClockLabel->GetText(), "Ends in " + DurationFormatter::FormatClock(0));
  // The expired marker holds the request back until the reply brings a state.
  for (int i = 0; i < 3; ++i) Frame(0.25f);
  Exchange();
  EXPECT_EQ(Sent(430001) - before, 1u);
}

// The standings of states 3 and 4: six rows by name and emblem, state 3
// with each entry's value, state 4 with the larger of its two values, and
// in row j only rank marker j; once a standings state's time has passed the
// tile falls back to state 1 at once and asks for the state.
TEST_F(LauncherTest, TheStandingsShowTheirValuesByStateAndTheirTimeEndsInStateOne) {
  std::vector<std::string> texts(4700);
  texts[4527] = "Battle day";
  texts[4528] = "Final day";
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  JoinClan();
  PlayerStateModel& board = PlayerStateModel::Instance();
  for (size_t j = 0; j < 6; ++j) {
    board.slotTexts[j] = "clan " + std::to_string(j);
    board.slotScores[j] = 10 * static_cast<int32_t>(j);
    board.currentScores[j] = j % 2 == 0 ? 100 : 0;  // larger in the even rows
  }
  BattleModeLauncherWindow* launcher = OpenFromHud();
  ASSERT_NE(launcher, nullptr);
  struct Case {
    BoardState state;
    const char* status;
    std::array<const char*, 6> values;
  };
  const Case cases[] = {
      {BoardState::Sides, "Battle day", {"0", "10", "20", "30", "40", "50"}},
      {BoardState::Battle, "Final day", {"100", "10", "100", "30", "100", "50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Code(c.state));
    board.state = c.state;
    board.countdown3 = {3600, engine::Time::realtimeSinceStartup()};
    board.countdown4 = {3600, engine::Time::realtimeSinceStartup()};
    launcher->RefreshBoardTile();
    EXPECT_TRUE(launcher->boardStagePanel->activeSelf());
    EXPECT_TRUE(launcher->standingsGroup->activeSelf());
    EXPECT_EQ(launcher->stageStatusLabel->GetText(), c.status);
    for (size_t j = 0; j < 6; ++j) {
      EXPECT_EQ(launcher->standingsNames[j]->GetText(), "clan " + std::to_string(j));
      EXPECT_EQ(launcher->standingsValues[j]->GetText(), c.values[j]) << "row " << j;
      for (size_t k = 0; k < 6; ++k) EXPECT_EQ(launcher->rankMarkerRows[j][k]->IsVisible(), k == j) << j << "," << k;
    }
  }
  const size_t before = Sent(430001);
  // State 1 then counts on its own pair, which has time left.
  board.countdown1 = {3600, engine::Time::realtimeSinceStartup()};
  board.countdown4 = {2, engine::Time::realtimeSinceStartup() - 3.0f};
  Step(0.25f);
  EXPECT_EQ(board.state, BoardState::Switches) << "the open state until the reply";
  Exchange();
  EXPECT_EQ(Sent(430001) - before, 1u);
}

// The open countdown's clock blinks from 600 s left and stops when a new
// countdown puts it above 600 s again.
TEST_F(LauncherTest, TheOpenClockBlinksFromSixHundredSecondsLeft) {
  JoinClan();
  PlayerStateModel& board = PlayerStateModel::Instance();
  BattleModeLauncherWindow* launcher = OpenFromHud();
  ASSERT_NE(launcher, nullptr);
  ASSERT_TRUE(launcher->openClockAnimation);
  board.state = BoardState::Switches;
  for (const auto& [seconds, blinking] : {std::pair{601, false}, {600, true}, {1200, false}}) {
    SCOPED_TRACE(seconds);
    // Received now: the frame's 0.1 s passes before the clock is read.
    board.countdown1 = {seconds, engine::Time::realtimeSinceStartup()};
    Step(0.1f);
    EXPECT_EQ(launcher->openClockAnimation->IsPlaying(), blinking);
  }
}

TEST_F(LauncherTest, AFirstBonusAbove100ShowsItsPercentThroughTheBonusText) {
  JoinClan();
  BattleModeLauncherWindow* launcher = OpenFromHud();
  ASSERT_NE(launcher, nullptr);
  PlayerStateModel& board = PlayerStateModel::Instance();
  board.state = BoardState::Countdown2;
  for (const float bonus : {101.0f, 100.0f}) {
    board.percentA = bonus;
    launcher->RefreshBoardTile();
    ASSERT_TRUE(launcher->boardStagePanel->activeSelf());
    EXPECT_EQ(launcher->bonusAGroup->activeSelf(), bonus > 100.0f) << bonus;
    EXPECT_EQ(launcher->stageBonusMarkers[0]->IsVisible(), bonus > 100.0f) << bonus;
    if (bonus > 100.0f) {
      EXPECT_EQ(launcher->bonusALabel->GetText(), "+1%");
    }
  }
}

// The open phase's four switches decide the tile's button: the board
// (entered), sign-up or withdraw (not entered), none while it is not open.
TEST_F(LauncherTest, TheOpenPhasesSwitchesShowTheBoardSignUpOrWithdrawButton) {
  struct Case {
    const char* name;
    int entered, signedUp, open;
    bool board, signUp, withdraw;
  };
  const Case cases[] = {
      {"open, not signed up", 0, 0, 1, false, true, false},
      {"open, signed up", 0, 1, 1, false, false, true},
      {"open, entered", 1, 0, 1, true, false, false},
      {"entered but not open", 1, 0, 0, false, false, false},
      {"neither", 0, 0, 0, false, false, false},
  };
  JoinClan();
  BattleModeLauncherWindow* launcher = OpenFromHud();
  ASSERT_NE(launcher, nullptr);
  for (const Case& c : cases) {
    ScriptReply(430001, OpenPhaseState(c.entered, c.signedUp, c.open));
    // The state's reply redraws the open launcher's tile.
    ServerApi::RequestBoardStateForLauncher();
    Exchange();
    EXPECT_EQ(launcher->boardEntryButton1->gameObject()->activeInHierarchy(), c.board) << c.name;
    EXPECT_EQ(launcher->signUpButton->gameObject()->activeInHierarchy(), c.signUp) << c.name;
    EXPECT_EQ(launcher->withdrawButton->gameObject()->activeInHierarchy(), c.withdraw) << c.name;
    EXPECT_EQ(launcher->boardStatusLabel->IsVisible(), !c.open) << c.name;
  }
}

// The sign-up popup opens over the launcher, which stays open: its close
// button, where the launcher's requests tile stands, takes its own touch.
TEST_F(LauncherTest, TheSignUpPopupStandsInFrontOfTheLauncher) {
  const testing::ScopedKitRoot root;
  BoardSignUpPopup::RegisterWindow();
  JoinClan();
  ScriptReply(430001, OpenPhaseState(0, 0, 1));
  BattleModeLauncherWindow* launcher = OpenFromHud();
  ASSERT_NE(launcher, nullptr);
  ASSERT_TRUE(launcher->signUpButton->gameObject()->activeInHierarchy());
  Tap(launcher->signUpButton);
  auto* popup = WindowManager::Instance().Get<BoardSignUpPopup>();
  ASSERT_TRUE(popup != nullptr && popup->IsOpen());
  ASSERT_TRUE(launcher->IsOpen());
  EXPECT_EQ(testing::PressedAtCentreOf(*popup->closeButton, [this] { Frame(0.0f); }), popup->closeButton.Get());
}

TEST_F(LauncherTest, ARefusedOptionChangeShowsTheStoredOptionAgain) {
  JoinClan();
  PlayerStateModel& board = PlayerStateModel::Instance();
  // The board open in state 1, entered, the option off.
  namespace K = ProtocolKeys;
  JsonObject state;
  state.insert_or_assign(std::string(K::kStatus), JsonData(1));
  state.insert_or_assign(std::string(K::kTime), JsonData(10000));
  state.insert_or_assign(std::string(K::kSwitch1), JsonData(1));
  state.insert_or_assign(std::string(K::kRegistrationFlag), JsonData(0));
  state.insert_or_assign(std::string(K::kSwitch3), JsonData(0));
  state.insert_or_assign(std::string(K::kSwitch4), JsonData(1));
  state.insert_or_assign(std::string(K::kBoardSwitchValue), JsonData(0));
  ScriptReply(430001, JsonData(std::move(state)));
  BattleModeLauncherWindow* launcher = OpenFromHud();
  ASSERT_NE(launcher, nullptr);
  ASSERT_TRUE(launcher->optionRow->IsVisible());
  EXPECT_EQ(launcher->optionCaption->GetText(), "Auto entry: off");

  Tap(launcher->optionToggle.Get());
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->titleLabel && box->messageLabel);
  EXPECT_EQ(box->titleLabel->GetText(), "Auto entry");
  EXPECT_EQ(box->messageLabel->GetText(), "Switch auto entry on?");
  Tap(box->firstButton);
  EXPECT_TRUE(launcher->optionToggle->IsOn());
  EXPECT_EQ(launcher->optionCaption->GetText(), "Auto entry: on");

  JsonObject refused;
  refused.insert_or_assign(std::string(K::kStatus), JsonData(-1));
  ScriptReply(430012, JsonData(std::move(refused)));
  Exchange();
  ASSERT_EQ(Sent(430012), 1u);
  EXPECT_FALSE(board.stateFlags[2]);
  EXPECT_FALSE(launcher->optionToggle->IsOn());
  EXPECT_EQ(launcher->optionCaption->GetText(), "Auto entry: off");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The material slots open on the feature tile, at their first page.
TEST_F(LauncherTest, TheFeatureTileOpensTheMaterialSlotsAtPageOne) {
  MaterialSlotWindow::RegisterWindow();
  BattleModeLauncherWindow* launcher = OpenFromHud();
  ASSERT_NE(launcher, nullptr);
  Tap(launcher->featureButton);
  Frame(0.25f);
  auto* slots = WindowManager::Instance().Get<MaterialSlotWindow>();
  ASSERT_NE(slots, nullptr);
  EXPECT_TRUE(slots->IsOpen());
  EXPECT_EQ(slots->currentPage, 1);
  slots->Close();
}

}  // namespace
}  // namespace game
