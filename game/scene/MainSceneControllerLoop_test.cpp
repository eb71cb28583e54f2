#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarState.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleReport.h"
#include "game/core/ClientSession.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/DeferredCallRunner.h"
#include "game/core/GameClock.h"
#include "game/models/PlayerStateModel.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/RewardInboxModel.h"
#include "game/core/BuildConfig.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/MainSceneScreens.h"
#include "game/models/PlayerData.h"
#include "game/models/SceneRefs.h"
#include "game/scene/FrameGuard.h"
#include "engine/platform/SocialPlatform.h"
#include "game/platform/AccountWatcher.h"
#include "game/platform/AccountSession.h"
#include "game/data/KeyedTable.h"

namespace game {
namespace {

// The main scene's controller on a stepped clock, offline, on the own base.
class FrameLoopTest : public FlowBattleTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    FlowBattleTest::SetUp();
    BuildConfig::NoNetwork = true;
    ResetFlags();
    // The runner steps before the controller: a body queued in one frame
    // runs in the next.
    DeferredCallRunner::EnsureExists();
    controller_ = engine::GameObject::Create("Main")->AddComponent<MainSceneController>();
    // The battle is paused, so a stage in phase 4 (with no enemy and no base
    // on this empty map) is not decided at once: only its phase counts.
    BattleWorld::Instance().stopped = true;
  }
  void TearDown() override {
    BattleWorld::Instance().stopped = false;
    engine::Time::SetTimeScale(1.0f);
    BuildConfig::NoNetwork = false;
    ResetFlags();
    BattleState::Instance().phase = 0;
    ClanWarState::Instance().searching = false;
    ClanWarState::Instance().phaseSeconds = -10;
    ClanWarState::Instance().timing.reset();
    ClientSession::Restart();
    FlowBattleTest::TearDown();
  }
  static void ResetFlags() {
    MainSceneController::baseView = true;
    MainSceneController::visitView = false;
    MainSceneController::resumeMode = false;
  }
  // Steps until the engine's time reaches `until`, calling `each` after
  // every frame.
  template <class Each>
  void RunUntil(float until, float dt, Each each) {
    while (engine::Time::realtimeSinceStartup() + dt <= until + 1e-4f) {
      Step(dt);
      each();
    }
  }
  void RunUntil(float until, float dt) {
    RunUntil(until, dt, [] {});
  }

  MainSceneController* controller_ = nullptr;
};

TEST_F(FrameLoopTest, HousekeepingCountsUnscaledTimeEvenWhilePaused) {
  engine::Time::SetTimeScale(0.0f);
  Steps(3, 0.125f);
  EXPECT_FLOAT_EQ(controller_->housekeepingElapsed, 0.375f);
  Step(0.125f);
  EXPECT_FLOAT_EQ(controller_->housekeepingElapsed, 0.0f);
}

TEST_F(FrameLoopTest, OnlyABuildWithSwitchEightOffAsksForTheRewardInbox) {
  for (const bool switchOn : {true, false}) {
    SCOPED_TRACE(switchOn ? "switch 8 on" : "switch 8 off");
    TearDown();
    SetUp();
    RewardInboxModel::Instance().Reset();
    BuildConfig::NoRequestPump = switchOn;
    Steps(3, 0.125f);
    EXPECT_FALSE(RewardInboxModel::Instance().requested) << "asked before the housekeeping";
    Steps(2, 0.125f);
    EXPECT_EQ(RewardInboxModel::Instance().requested, !switchOn);
    BuildConfig::NoRequestPump = kBuildSwitchDefaults[8];
    RewardInboxModel::Instance().Reset();
  }
}

TEST_F(FrameLoopTest, AnIdlePlayerIsReportedEveryIdlePeriodAndABattleInPhaseFourIsActivity) {
  const struct {
    const char* name;
    float phaseFourUntil;  // the battle stays in phase 4 until then
    float runUntil;
    float lastTouch;
  } cases[] = {
      // The touch clock starts with the controller, in the first frame.
      {"idle short of the period", 0.0f, 299.5f, 0.5f},
      {"idle for one period", 0.0f, 450.0f, 300.5f},
      {"idle for two periods", 0.0f, 650.0f, 600.5f},
      {"a battle in phase four until 200 s", 200.0f, 450.0f, 200.0f},
      {"idle for one period after the battle", 200.0f, 650.0f, 500.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    RunUntil(c.runUntil, 0.5f, [&] {
      BattleState::Instance().phase = engine::Time::unscaledTime() < c.phaseFourUntil ? 4 : 0;
    });
    EXPECT_FLOAT_EQ(controller_->lastTouchTime, c.lastTouch);
  }
}

TEST_F(FrameLoopTest, PeriodicRequestsKeepTheirIntervals) {
  // Every stamp the run took, in game or real seconds.
  std::set<float> clan, notice, state;
  // Frames within the engine's largest delta, so game time keeps up.
  RunUntil(400.0f, 0.25f, [&] {
    clan.insert(controller_->clanDetailsStamp);
    notice.insert(controller_->noticeStamp);
    state.insert(controller_->stateRefreshStamp);
  });
  // A stamp of 0 is due at once; then each comes once its interval has
  // been passed.
  EXPECT_EQ(std::vector<float>(clan.begin(), std::next(clan.begin(), 4)), (std::vector<float>{0.25f, 30.5f, 60.75f, 91.0f}));
  EXPECT_EQ(std::vector<float>(notice.begin(), notice.end()), (std::vector<float>{0.25f, 180.5f, 360.75f}));
  // The player-state refresh has no stamp-0 case: nothing for 600 s of run time.
  EXPECT_EQ(std::vector<float>(state.begin(), state.end()), (std::vector<float>{0.0f}));
  RunUntil(601.0f, 0.25f);
  EXPECT_FLOAT_EQ(controller_->stateRefreshStamp, 600.25f);
}

TEST_F(FrameLoopTest, FastRefreshAsksForThePlayerStateEveryTenSeconds) {
  PlayerStateModel::Instance().active = true;
  std::set<float> state;
  RunUntil(32.0f, 0.5f, [&] { state.insert(controller_->stateRefreshStamp); });
  EXPECT_EQ(std::vector<float>(state.begin(), state.end()), (std::vector<float>{0.0f, 10.5f, 21.0f, 31.5f}));
}

TEST_F(FrameLoopTest, TheClanWarCountdownsShareOneStamp) {
  const struct {
    bool searching;
    int32_t phaseSeconds;
    std::vector<float> stamps;
  } cases[] = {
      {false, -10, {0.0f}},
      {true, -10, {0.0f, 0.125f, 0.5f, 0.875f}},
      {false, 100, {0.0f, 0.125f, 0.5f, 0.875f}},
      // Both due in one frame: the second finds the stamp just set.
      {true, 100, {0.0f, 0.125f, 0.5f, 0.875f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.searching << " " << c.phaseSeconds);
    TearDown();
    SetUp();
    ClanWarState::Instance().searching = c.searching;
    ClanWarState::Instance().phaseSeconds = c.phaseSeconds;
    std::set<float> stamps{controller_->countdownStamp};
    RunUntil(1.0f, 0.125f, [&] { stamps.insert(controller_->countdownStamp); });
    EXPECT_EQ(std::vector<float>(stamps.begin(), stamps.end()), c.stamps);
  }
}

TEST_F(FrameLoopTest, AClanWarPollIntervalOfZeroOrLessPollsAtTheDefault) {
  ClanModel::Instance().SetClanId(7);
  for (int32_t pollSeconds : {0, -3, 2}) {
    SCOPED_TRACE(pollSeconds);
    auto timing = std::make_shared<ClanWarTiming>();
    timing->pollSeconds = pollSeconds;
    ClanWarState::Instance().timing = timing;
    controller_->warPollStamp = 0.0f;
    std::set<float> stamps;
    const float start = engine::Time::time();
    RunUntil(engine::Time::realtimeSinceStartup() + 6.0f, 0.25f, [&] { stamps.insert(controller_->warPollStamp - start); });
    const std::vector<float> expected =
        pollSeconds > 0 ? std::vector<float>{0.25f, 2.5f, 4.75f} : std::vector<float>{0.25f, 5.5f};
    EXPECT_EQ(std::vector<float>(stamps.begin(), stamps.end()), expected);
    EXPECT_FLOAT_EQ(controller_->warPollSeconds, pollSeconds > 0 ? 2.0f : 5.0f);
  }
  ClanModel::Instance().SetClanId(0);
}

TEST_F(FrameLoopTest, SlowMotionEndsAfterOneSecondOfRealTimeAtExactlyOne) {
  MainSceneController::baseView = false;
  engine::Time::SetTimeScale(2.0f);  // the battle speed
  controller_->StartSlowMotion();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  Steps(3, 0.25f);
  // Starting again restarts the second.
  controller_->StartSlowMotion();
  Steps(3, 0.25f);
  EXPECT_TRUE(controller_->IsSlowMotion());
  Step(0.25f);
  EXPECT_FALSE(controller_->IsSlowMotion());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(FrameLoopTest, ThreePeriodsAndMoreAdvanceThePeriodStartByWholePeriodsOnce) {
  // Today, and a day past 2038: the period start is 64-bit.
  for (const int64_t now : {int64_t{1'700'000'000}, int64_t{2'200'000'000}}) {
    SCOPED_TRACE(now);
    engine::WallClock::SetFixedUtcMillis(now * 1000);
    const int64_t start = now - 3 * 86400 - 100;
    GameClock::SetMark(start);
    MainSceneController::CheckDailyRollover();
    EXPECT_EQ(GameClock::GetMark(), start + 3 * 86400);
    MainSceneController::CheckDailyRollover();
    EXPECT_EQ(GameClock::GetMark(), start + 3 * 86400);
    // Within the period nothing moves.
    GameClock::SetMark(now - 86400);
    MainSceneController::CheckDailyRollover();
    EXPECT_EQ(GameClock::GetMark(), now - 86400);
  }
}

TEST_F(FrameLoopTest, InResumeModeOnlyTheResumeStepRuns) {
  MainSceneController::resumeMode = true;
  Steps(4, 0.5f);
  EXPECT_EQ(controller_->housekeepingElapsed, 0.0f);
  EXPECT_EQ(controller_->clanDetailsStamp, 0.0f);
  EXPECT_EQ(controller_->noticeStamp, 0.0f);
  // Without a scene switch pending the resume refreshes the server time
  // and waits for the player data; then it restores the world's stopped
  // flag and leaves resume mode.
  controller_->resumePending = true;
  controller_->savedWorldStopped = true;
  Step(0.5f);
  EXPECT_TRUE(controller_->waitingForResumeData);
  EXPECT_NE(PlayerData::GetPendingFlags(), 0);
  Step(0.5f);
  EXPECT_TRUE(MainSceneController::resumeMode);
  PlayerData::ClearPendingFlags();  // the player data are in
  Step(0.5f);
  EXPECT_FALSE(MainSceneController::resumeMode);
  EXPECT_FALSE(controller_->resumePending);
  EXPECT_FALSE(controller_->waitingForResumeData);
  EXPECT_TRUE(BattleWorld::Instance().stopped);
  EXPECT_EQ(controller_->noticeStamp, 0.0f);
}

// A resume that was asked to sign in again starts the platform sign-in once
// its data are in; a sign-in that is not accepted ends the request.
TEST_F(FrameLoopTest, AResumeWithSignInAfterResumeSignsInWhenItsDataAreIn) {
  engine::SocialPlatform::ScriptActive(true);
  engine::SocialPlatform::ScriptNextAuthenticate(false, {}, "refused");
  AccountSession& session = AccountSession::Instance();
  session.Init();
  session.SetUserId("");  // the watcher's own checks start nothing
  engine::GameObject::Create("Account")->AddComponent<AccountWatcher>();
  for (const bool signIn : {false, true}) {
    SCOPED_TRACE(signIn);
    MainSceneController::signInAfterResume = signIn;
    MainSceneController::resumeMode = true;
    controller_->resumePending = true;
    controller_->waitingForResumeData = true;
    const int32_t before = engine::SocialPlatform::authenticateCalls();
    Step(0.1f);  // the data are in: the resume ends here
    EXPECT_FALSE(MainSceneController::resumeMode);
    Steps(5, 0.1f);  // the watcher steps the session through its operation
    EXPECT_EQ(engine::SocialPlatform::authenticateCalls() - before, signIn ? 1 : 0);
    EXPECT_TRUE(session.IsIdle());
    EXPECT_FALSE(MainSceneController::signInAfterResume);
  }
}

// An accepted sign-in makes the watcher check the platform account at once,
// even right after a check.
TEST_F(FrameLoopTest, AnAcceptedResumeSignInForcesTheAccountCheck) {
  auto* watcher = engine::GameObject::Create("Account")->AddComponent<AccountWatcher>();
  AccountSession::Instance().SetUserId("");
  AccountSession::Instance().SetPlatformUserId("G:7");
  watcher->CheckAccountChange(true, nullptr);  // no user id: only the check time moves
  EXPECT_EQ(watcher->storedPlatformId(), AccountWatcher::kInitialStoredId);
  MainSceneController::signInAfterResume = true;
  MainSceneController::OnResumeSignIn(AccountSession::AcceptedTextA);
  // Still no user id: the check ran (it would have waited 4 s) but changed nothing.
  EXPECT_TRUE(MainSceneController::signInAfterResume);
  MainSceneController::OnResumeSignIn(AccountSession::FailureText);
  EXPECT_FALSE(MainSceneController::signInAfterResume);
}

// The scene's wait is its screen's: showing and finishing it run the steps
// the wait window gives, and nothing when none is given.
TEST_F(FrameLoopTest, TheScenesWaitRunsTheStepsItsScreenGives) {
  const auto givenShow = MainSceneScreens::showWait;
  const auto givenFinish = MainSceneScreens::finishWait;
  MainSceneScreens::showWait = nullptr;
  MainSceneScreens::finishWait = nullptr;
  MainSceneController::ShowSceneWait();
  MainSceneController::FinishServerWait();
  std::vector<std::string> ran;
  MainSceneScreens::showWait = [&] { ran.emplace_back("show"); };
  MainSceneScreens::finishWait = [&] { ran.emplace_back("finish"); };
  MainSceneController::FinishServerWait();
  MainSceneController::ShowSceneWait();
  Step(0.1f);
  EXPECT_EQ(ran, (std::vector<std::string>{"finish", "show"})) << "the frame finishes nothing by itself";
  MainSceneController::FinishServerWait();
  MainSceneScreens::showWait = givenShow;
  MainSceneScreens::finishWait = givenFinish;
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(FrameLoopTest, AFastReplayTicksTheWorldTwiceOrFourTimesAFrameUntilItStops) {
  const struct {
    ReplaySpeed speed;
    int32_t stopAfter;  // the world stops at this tick (0: never)
    int32_t ticks;
  } cases[] = {{ReplaySpeed::Normal, 0, 1}, {ReplaySpeed::Double, 0, 2}, {ReplaySpeed::Quadruple, 0, 4},
               {ReplaySpeed::Quadruple, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << Code(c.speed) << " stop " << c.stopAfter);
    TearDown();
    SetUp();
    MainSceneController::baseView = false;
    MainSceneController::visitView = true;
    BattleReport report;
    report.deltas.assign(40, 64);
    report.cameraFlags.assign(40, 0);
    report.seed = 77;
    BattleCommandLog& log = BattleCommandLog::Instance();
    ASSERT_TRUE(log.LoadReport(report.Serialize()));
    log.StartReplay();
    log.SetSpeedMode(c.speed);
    Step(1.0f / 32.0f);  // the runner joins; the body waits on its queue
    int32_t ticks = 0;
    BattleWorld::Instance().SetEffectsUpdate([&] {
      ++ticks;
      if (ticks == c.stopAfter) BattleWorld::Instance().stopped = true;
    });
    Step(1.0f / 32.0f);
    EXPECT_EQ(ticks, c.ticks);
    BattleWorld::Instance().SetEffectsUpdate({});
  }
}

// A battle that starts before any runner exists (its first frames make
// one) ticks once in every frame all the same: none skipped, none doubled.
TEST_F(FrameLoopTest, ABattleStartedWithoutARunnerTicksOnceAFrame) {
  // The runner the fixture made goes: the controller's frames make one.
  engine::Object::DestroyImmediate(DeferredCallRunner::Instance()->gameObject());
  ASSERT_FALSE(DeferredCallRunner::Instance());
  MainSceneController::baseView = false;
  MainSceneController::visitView = true;
  BattleWorld::Instance().stopped = false;
  BattleCommandLog::Instance().StartRecording();
  std::vector<int32_t> ticksPerFrame;
  int32_t ticks = 0;
  BattleWorld::Instance().SetEffectsUpdate([&] { ++ticks; });
  for (int i = 0; i < 4; ++i) {
    ticks = 0;
    Step(1.0f / 32.0f);
    ticksPerFrame.push_back(ticks);
  }
  BattleWorld::Instance().SetEffectsUpdate({});
  EXPECT_EQ(ticksPerFrame, (std::vector<int32_t>{1, 1, 1, 1}));
  EXPECT_TRUE(DeferredCallRunner::Instance());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The game flow steps with the scene's frames, but not while the scene
// waits for a set-up (nor in the frame that runs it): its state machine
// runs only on a scene that stands.
TEST_F(FrameLoopTest, TheGameFlowStepsOnlyWhileNoSetUpIsPending) {
  GameFlowController& flow = GameFlowController::Instance();
  flow.SetStateForTesting(FlowState::Deployment);
  Step(0.25f);
  const Fixed afterOne = flow.GetTimers().countdownElapsed;
  EXPECT_GT(afterOne, Fixed());

  controller_->BeginSceneSetup();
  Step(0.25f);  // the set-up runs in this frame
  EXPECT_FALSE(controller_->setupPending);
  EXPECT_EQ(flow.GetTimers().countdownElapsed, afterOne);
  Step(0.25f);
  EXPECT_GT(flow.GetTimers().countdownElapsed, afterOne);
}

// The frame guard holds a set-up back: not in the frame it was begun in,
// only once the guard's release has run. An engaged guard without a pending
// set-up leaves the tick as it is.
TEST_F(FrameLoopTest, TheFrameGuardHoldsTheSetUpPastTheFrameItWasBegunIn) {
  auto* guard = engine::GameObject::Create("guard")->AddComponent<FrameGuard>();
  SceneRefs::frameGuard = guard;
  GameFlowController& flow = GameFlowController::Instance();
  flow.SetStateForTesting(FlowState::Deployment);
  Step(0.25f);
  guard->Engage();
  const Fixed before = flow.GetTimers().countdownElapsed;
  Step(0.25f);
  EXPECT_GT(flow.GetTimers().countdownElapsed, before) << "no set-up pending: the flow steps";

  controller_->BeginSceneSetup();
  EXPECT_TRUE(guard->IsBusy());
  Step(0.25f);
  EXPECT_TRUE(controller_->setupPending) << "the guard was engaged in this frame";
  EXPECT_FALSE(guard->IsBusy());
  Step(0.25f);
  EXPECT_FALSE(controller_->setupPending);
  SceneRefs::frameGuard.Reset();
}

}  // namespace
}  // namespace game
