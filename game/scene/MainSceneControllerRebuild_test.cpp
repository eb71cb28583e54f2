#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/WallClock.h"
#include "engine/runtime/Time.h"
#include "game/base/BaseView.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/control/MapObject.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/GameClock.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/core/ServerConfig.h"
#include "game/scene/BaseLayout.h"
#include "game/core/BuildConfig.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"

namespace game {
namespace {

using Controller = MainSceneController;

class SceneRebuildTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Reset();
    BuildConfig::NoNetwork = true;
    controller_ = engine::GameObject::Create("Main")->AddComponent<MainSceneController>();
  }
  void TearDown() override {
    BattleTest::TearDown();
    Reset();
    BuildConfig::NoNetwork = false;
  }
  static void Reset() {
    Controller::ResetSceneFlags();
    Controller::resumeMode = false;
    Controller::promptPending = false;
    Controller::promptShown = false;
    BaseLayout::ResetForTesting();
    PlayerDataLoader::ResetForTesting();
    PlayerData::ResetForTesting();
    BaseView::Instance().Reset();
    GameClock::ResetForTesting();
    engine::Time::SetTimeScale(1.0f);
  }
  static void SetFlags(bool base, bool visit, bool own) {
    Controller::baseView = base;
    Controller::visitView = visit;
    Controller::ownBaseBattle = own;
  }
  MainSceneController* controller_ = nullptr;
};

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
  BaseLayout::Instance().ClearLayout();
  auto record = std::make_shared<MapObjectData>();
  record->id = 1;
  record->typeId = 101;
  record->kind = 3;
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
  EXPECT_EQ(BaseLayout::Instance().placements, nullptr);

  PlayerDataLoader::Instance().pendingMask = 0;
  Step(0.025f);
  EXPECT_FALSE(controller_->setupPending);
  ASSERT_NE(BaseLayout::Instance().placements, nullptr);
  EXPECT_EQ(BaseLayout::Instance().GetCell(11, 11), 1);
  EXPECT_NE(BaseView::Instance().FindBuildingById(1), nullptr);

  // Already home: nothing more.
  controller_->BeginReturnHome();
  Steps(45, 0.025f);
  EXPECT_FALSE(controller_->setupPending);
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

}  // namespace
}  // namespace game
