#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/WallClock.h"
#include "engine/runtime/Time.h"
#include "game/base/BaseView.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/GameClock.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/models/BaseGrid.h"
#include "game/core/BuildConfig.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/MainSceneRebuildFixture_test.h"
#include "game/scene/MainSceneScreens.h"
#include "game/models/ClanModel.h"
#include "game/core/SceneObjectCache.h"
#include "game/platform/AccountWatcher.h"
#include "game/platform/AccountSession.h"
#include "game/models/PlayerData.h"
#include "game/models/StateFlowMachine.h"
#include "engine/platform/NotificationServices.h"
#include "engine/platform/Purchasing.h"
#include "game/battle/core/BattleClock.h"
#include "game/core/AnalyticsBridge.h"
#include "game/platform/ClientSettings.h"
#include "game/net/NetworkManager.h"
#include "game/platform/PurchaseListener.h"
#include "game/data/KeyedTable.h"

namespace game {
namespace {

TEST_F(SceneRebuildTest, EntryPointsWriteTheSceneFlagsOrIgnoreTheCallWithoutABase) {
  const struct {
    const char* name;
    bool startBase, startVisit;
    void (*entry)(MainSceneController&);
    bool base, visit, own, tornDown;
  } cases[] = {
      {"visit from the own base", true, false, [](Controller& m) { m.BeginVisitView(); }, true, true, false, true},
      {"visit during a battle", false, false, [](Controller& m) { m.BeginVisitView(); }, false, false, false, false},
      {"battle from the own base", true, false, [](Controller& m) { m.BeginBattleScene(); }, false, false, false, true},
      {"battle during a replay", false, true, [](Controller& m) { m.BeginBattleScene(); }, false, true, false, false},
      {"replay", true, false, [](Controller& m) { m.RebuildForReplay(); }, false, true, false, true},
      {"battle loading asks for no set-up", true, false, [](Controller& m) { m.ClearForBattle(); }, false, true, false, false},
      {"wave-defence run", true, false, [](Controller& m) { m.RebuildAfterResult(); }, false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetFlags(c.startBase, c.startVisit, false);
    controller_->setupPending = false;
    c.entry(*controller_);
    EXPECT_EQ(Controller::baseView, c.base);
    EXPECT_EQ(Controller::visitView, c.visit);
    EXPECT_EQ(Controller::ownBaseBattle, c.own);
    EXPECT_EQ(controller_->setupPending, c.tornDown);
  }
}

TEST_F(SceneRebuildTest, ReturningHomeTearsDownAfterASecondWaitsForTheDataThenLaysOutTheBase) {
  // The controller's start lays out what it finds; the return begins from a
  // cleared layout.
  Step(0.025f);
  BaseGrid::Instance().ClearLayout();
  auto record = std::make_shared<MapObjectData>();
  record->id = 1;
  record->typeId = 101;
  record->kind = BuildingKind::Resource;
  record->cell = {10, 10};
  record->footprint = {3, 3};
  record->state = 2;
  record->level = 1;
  PlayerDataLoader::Instance().ownPlacements.insert_or_assign(1, record);
  SetFlags(false, true, false);  // a replay
  BattleCommandLog::Instance().SetReplayReady(true);
  controller_->slowMotion = true;
  // The set-up waits for the loader's data.
  PlayerDataLoader::Instance().pendingMask = PlayerDataLoader::kBuildingTimersBit;

  controller_->BeginReturnHome();
  EXPECT_TRUE(Controller::baseView);
  EXPECT_FALSE(Controller::visitView);
  Steps(20, 0.025f);  // half a second
  EXPECT_FALSE(controller_->setupPending);
  EXPECT_TRUE(BattleCommandLog::Instance().IsReplayReady());

  Steps(24, 0.025f);
  EXPECT_TRUE(controller_->setupPending);
  EXPECT_FALSE(BattleCommandLog::Instance().IsReplayReady()) << "leaving the battle ends the log";
  EXPECT_FALSE(controller_->IsSlowMotion());
  Steps(3, 0.025f);
  EXPECT_TRUE(controller_->setupPending) << "waits for the loader";
  EXPECT_EQ(BaseGrid::Instance().placements, nullptr);

  PlayerDataLoader::Instance().pendingMask = 0;
  Step(0.025f);
  EXPECT_FALSE(controller_->setupPending);
  ASSERT_NE(BaseGrid::Instance().placements, nullptr);
  EXPECT_EQ(BaseGrid::Instance().GetCell(11, 11), 1);
  EXPECT_NE(BaseView::Instance().FindBuildingById(1), nullptr);

  // Already home: nothing more.
  controller_->BeginReturnHome();
  Steps(45, 0.025f);
  EXPECT_FALSE(controller_->setupPending);
}

TEST_F(SceneRebuildTest, TheSetUpWithoutABaseSetsTheWaveDefenceRunUpOnlyWhileItRuns) {
  for (const int32_t phase : {0, 1}) {
    SCOPED_TRACE(phase);
    BattleState& run = BattleState::Instance();
    run.Reset();
    run.phase = phase;
    SetFlags(false, false, false);
    controller_->SetupScene();
    EXPECT_EQ(run.IsStageActive(), phase == 1) << "the run begins on the rebuilt scene";
    run.Reset();
  }
}

TEST_F(SceneRebuildTest, TheOwnBaseBattleRebuildsASecondLater) {
  PlayerDataLoader::Instance().pendingMask = PlayerDataLoader::kBuildingTimersBit;
  controller_->BeginOwnBaseBattle();
  EXPECT_FALSE(Controller::baseView);
  EXPECT_TRUE(Controller::ownBaseBattle);
  Steps(30, 0.025f);
  EXPECT_FALSE(controller_->setupPending);
  Steps(12, 0.025f);
  EXPECT_TRUE(controller_->setupPending);
}

TEST_F(SceneRebuildTest, LosingTheFocusEntersResumeModeAndALongAbsenceRestarts) {
  BuildConfig::NoNetwork = false;
  const struct {
    int64_t awayMs;
    bool restart;
  } cases[] = {{10'000, false}, {30'000, false}, {31'000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.awayMs);
    Controller::resumeMode = false;
    BattleWorld::Instance().stopped = false;
    engine::WallClock::SetFixedUtcMillis(1'700'000'000'000);
    controller_->OnApplicationFocus(false);
    EXPECT_TRUE(Controller::resumeMode);
    EXPECT_TRUE(BattleWorld::Instance().stopped);
    EXPECT_FALSE(controller_->savedWorldStopped);
    engine::WallClock::AdvanceMillis(c.awayMs);
    controller_->OnApplicationFocus(true);
    EXPECT_TRUE(controller_->resumePending);
    EXPECT_EQ(controller_->restartRequired, c.restart);
  }
  BuildConfig::NoNetwork = true;
}

// Coming back to the app asks for the clan war's status, but only of a
// player in a clan.
TEST_F(SceneRebuildTest, TheFocusBackAsksForTheWarStatusOnlyInAClan) {
  BuildConfig::NoNetwork = false;
  for (const bool inClan : {false, true}) {
    SCOPED_TRACE(inClan ? "in a clan" : "no clan");
    ClanModel::Instance().SetClanId(inClan ? 7 : 0);
    NetworkManager::Instance().Clear();
    Controller::resumeMode = false;
    controller_->OnApplicationFocus(false);
    controller_->OnApplicationFocus(true);
    const auto& queued = NetworkManager::Instance().commands();
    const auto asked = std::count_if(queued.begin(), queued.end(), [](const auto& c) { return c->command == 320001; });
    EXPECT_EQ(asked, inClan ? 1 : 0);
  }
  ClanModel::Instance().SetClanId(0);
  BuildConfig::NoNetwork = true;
}

// Away for the allowed time the session stays; a second longer it starts
// afresh (the network stopped, the boot scene loaded by the frame step).
// The allowed time is the server's background limit times the stretch each
// open window gives (and a purchase under way), multiplied.
std::function<float()> Stretch(float factor) {
  return [factor] { return factor; };
}
struct AwayCase {
  const char* name;
  std::function<void(MainSceneScreens::AwayStretches&)> give;
  bool purchaseBusy;
  float factor;
};
const AwayCase kAwayCases[] = {
    {"no window gives a stretch", [](MainSceneScreens::AwayStretches&) {}, false, 1.0f},
    {"every window gives 1",
     [](MainSceneScreens::AwayStretches& s) {
       for (auto* each : {&s.options, &s.catalogue, &s.accountForm, &s.chat, &s.hud, &s.battleResult, &s.clan}) {
         *each = Stretch(1.0f);
       }
     },
     false, 1.0f},
    {"one window's stretch", [](MainSceneScreens::AwayStretches& s) { s.catalogue = Stretch(100.0f); }, false, 100.0f},
    {"two windows' stretches multiply",
     [](MainSceneScreens::AwayStretches& s) {
       s.chat = Stretch(9.0f);
       s.clan = Stretch(9.0f);
     },
     false, 81.0f},
    {"a billboard purchase under way", [](MainSceneScreens::AwayStretches&) {}, true, 15.0f},
    {"a purchase with a window's stretch", [](MainSceneScreens::AwayStretches& s) { s.accountForm = Stretch(15.0f); },
     true, 225.0f},
};

// Each case twice: back in time, and away a second too long.
using SceneAwayTest = SceneRebuildTest;

TEST_P(SceneAwayTest, TheTimeAllowedAwayGrowsWithWhatWasOpen) {
  const AwayCase& c = kAwayCases[GetParam() / 2];
  const bool tooLong = GetParam() % 2 == 1;
  SCOPED_TRACE(c.name);
  BuildConfig::NoNetwork = false;
  const MainSceneScreens::AwayStretches given = MainSceneScreens::awayStretches;
  MainSceneScreens::awayStretches = {};
  c.give(MainSceneScreens::awayStretches);
  AnalyticsBridge::PurchaseBusy = c.purchaseBusy;
  AwayAndBack(c.factor, tooLong);
  EXPECT_EQ(controller_->restartRequired, tooLong);
  EXPECT_EQ(NetworkManager::Instance().IsEnabled(), !tooLong);
  Steps(1, 0.025f);
  EXPECT_EQ(SceneSwitcher::Instance().GetCurrentScene(), tooLong ? 0 : 2);
  MainSceneScreens::awayStretches = given;
  AnalyticsBridge::PurchaseBusy = false;
  BuildConfig::NoNetwork = true;
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneAwayTest, ::testing::Range(size_t{0}, 2 * std::size(kAwayCases)));

// The heads-up display goes with the scene it stood over: a visit, a
// battle, a replay and the wave-defence run each have it closed.
// Each teardown also starts the visitor's cycle over: a scene built after it
// asks the server for the visit again rather than keep the old one's state.
TEST_F(SceneRebuildTest, EveryTeardownClosesTheHeadsUpDisplayAndStartsTheVisitCycleOver) {
  const struct {
    const char* name;
    void (*entry)(MainSceneController&);
  } cases[] = {
      {"visit", [](Controller& m) { m.BeginVisitView(); }},
      {"battle", [](Controller& m) { m.BeginBattleScene(); }},
      {"replay", [](Controller& m) { m.RebuildForReplay(); }},
      {"wave-defence run", [](Controller& m) { m.RebuildAfterResult(); }},
  };
  const auto given = MainSceneScreens::closeHud;
  int closes = 0;
  MainSceneScreens::closeHud = [&] { ++closes; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    closes = 0;
    SetFlags(true, false, false);
    StateFlowMachine& visits = StateFlowMachine::Instance();
    visits.Machine.ChangeState(StateFlowMachine::kStateVisitorPresent);
    visits.MarkVisitorReady();
    c.entry(*controller_);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(visits.GetCurrentState(), StateFlowMachine::kStateStart);
    EXPECT_FALSE(visits.IsVisitorReady());
  }
  MainSceneScreens::closeHud = given;
}

// Leaving schedules the device's notifications; coming back cancels them,
// hands the hub its leave time and counts the time away on the battle's
// clock; without a leave time the purchases the store did not confirm go
// again.
TEST_F(SceneRebuildTest, LeavingAndComingBackScheduleAndClearTheRest) {
  BuildConfig::NoNetwork = false;
  ClientSettings::Instance().SetPushEnabled(true);
  engine::WallClock::SetFixedUtcMillis(1'700'000'000'000);
  PlayerData::SetHudCountdownEnd(1'700'000'000 + 3600);
  const auto given = MainSceneScreens::focusLost;
  std::vector<int64_t> leaveTimes;
  MainSceneScreens::focusLost = [&](int64_t ms) { leaveTimes.push_back(ms); };
  Controller::resumeMode = false;
  controller_->OnApplicationFocus(false);
  EXPECT_EQ(engine::NotificationServices::scheduledLocalNotifications().size(), 1u);
  const Fixed before = BattleClock::GetTime();
  engine::WallClock::AdvanceMillis(20'000);
  controller_->OnApplicationFocus(true);
  EXPECT_TRUE(engine::NotificationServices::scheduledLocalNotifications().empty());
  EXPECT_EQ(leaveTimes, std::vector<int64_t>{1'700'000'000'000});
  EXPECT_EQ(Fixed::Subtract(BattleClock::GetTime(), before).Raw(), 20 * Fixed::kOneRaw);
  EXPECT_FALSE(controller_->restartRequired);

  PurchaseListener& listener = PurchaseListener::Create();
  listener.SendOrDefer(PendingPurchase{"u1", "t-1", "receipt", "premium.pack1"});
  ASSERT_EQ(listener.deferred().size(), 1u);
  Controller::resumeMode = true;
  controller_->focusLostMs = 0;
  controller_->OnApplicationFocus(true);
  EXPECT_TRUE(listener.deferred().empty()) << "sent again";
  MainSceneScreens::focusLost = given;
  BuildConfig::NoNetwork = true;
}

// The store's products go to the purchase listener once per process,
// however often the main scene starts.
TEST_F(SceneRebuildTest, TheStoreProductsAreHandedOverOncePerProcess) {
  Controller::productsRequested = false;
  engine::Purchasing::SetCanMakePayments(true);
  PurchaseListener& listener = PurchaseListener::Create();
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    // A hand-over makes the listener ready again; a busy one shows none came.
    listener.SetState(PurchaseListener::kStateBusy);
    Controller::RequestStoreProducts();
    EXPECT_TRUE(Controller::productsRequested);
    EXPECT_EQ(listener.state(), start == 1 ? PurchaseListener::kStateReady : PurchaseListener::kStateBusy);
  }
}

TEST_F(SceneRebuildTest, ThePromptIsUsedUpOnceWhetherOrNotItShowed) {
  TutorialManager::Instance().SetDone(false);  // the battle fixture runs past it
  Controller::promptPending = true;
  // Only after the tutorial: while it runs the request is dropped unused.
  controller_->ShowPromptOnce();
  EXPECT_FALSE(Controller::promptPending);
  EXPECT_FALSE(Controller::promptShown);
  // After it, on any frame, the chance is used up once.
  BuildConfig::SkipTutorial = true;
  Controller::promptPending = true;
  controller_->ShowPromptOnce();
  EXPECT_TRUE(Controller::promptShown);
  EXPECT_FALSE(Controller::promptPending);
  BuildConfig::SkipTutorial = false;
}


// The scene's start forgets what an earlier scene kept in the object cache
// (the default names stay), tells the account session it began, and on the
// own base clears a waiting clan notice, which another base leaves.
TEST_F(SceneRebuildTest, StartEmptiesTheObjectCacheNotifiesTheSessionAndClearsTheClanNotice) {
  struct Case {
    const char* name;
    bool visit;
    bool noticeAfter;
  } cases[] = {{"own base", false, false}, {"another base", true, true}};
  Step(0.0f);  // the fixture's scene has started
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* kept = engine::GameObject::Create("kept");
    const engine::Ref<engine::GameObject> keptRef(kept);
    SceneObjectCache::Keep("earlier", kept);
    SceneObjectCache::AddName("earlier_name");
    ClanModel::Instance().noticePending = true;
    const int32_t notices = AccountSession::Instance().sceneStartNotices();
    SetFlags(!c.visit, c.visit, false);
    engine::GameObject::Create("Scene")->AddComponent<MainSceneController>();
    Step(0.1f);
    Step(0.1f);
    EXPECT_FALSE(keptRef) << "destroyed with the earlier scene's cache";
    EXPECT_EQ(SceneObjectCache::Find("earlier"), nullptr);
    EXPECT_FALSE(SceneObjectCache::HasName("earlier_name"));
    for (std::string_view name : SceneObjectCache::kDefaultNames) EXPECT_TRUE(SceneObjectCache::HasName(std::string(name)));
    EXPECT_EQ(AccountSession::Instance().sceneStartNotices(), notices + 1);
    EXPECT_EQ(ClanModel::Instance().noticePending, c.noticeAfter);
  }
  ClanModel::Instance().noticePending = false;
}

// Losing the focus clears the session's in-foreground flag (with the
// tracking switch on) and makes the account watcher forget the platform
// user it saw; coming back sets the flag again. Off, the flag stays.
TEST_F(SceneRebuildTest, TheFocusKeepsTheTrackedForegroundFlagAndResetsTheAccountWatcher) {
  BuildConfig::NoNetwork = false;
  AccountWatcher* watcher = engine::GameObject::Create("Watcher")->AddComponent<AccountWatcher>();
  ASSERT_EQ(AccountWatcher::Instance().Get(), watcher);
  AccountSession& session = AccountSession::Instance();
  session.SetPlatformUserId("G:1");
  session.SetUserId("u1");
  for (const bool tracking : {true, false}) {
    SCOPED_TRACE(tracking);
    AccountSession::trackingSwitch = tracking;
    AccountSession::inForeground = true;
    watcher->ResetStoredId();
    watcher->CheckAccountChange(true, nullptr);
    ASSERT_EQ(watcher->storedPlatformId(), "G:1");
    Controller::resumeMode = false;
    controller_->OnApplicationFocus(false);
    EXPECT_EQ(AccountSession::inForeground, !tracking);
    EXPECT_EQ(watcher->storedPlatformId(), AccountWatcher::kInitialStoredId);
    AccountSession::inForeground = false;
    controller_->OnApplicationFocus(true);
    EXPECT_EQ(AccountSession::inForeground, tracking);
  }
  BuildConfig::NoNetwork = true;
}

}  // namespace
}  // namespace game
