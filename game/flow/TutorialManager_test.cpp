// The tutorial's step machine on the demo content's tutorial tables: which
// actions a resumed or an advanced step plays, what a report of the player
// does, steps reported without their actions, the end of the chain and the
// second track, the step conditions, and the step report against the fake
// game server.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/models/BuildingLevels.h"
#include "game/base/WorldLabelManager.h"
#include "game/core/GameClock.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/PlayerData.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/player/TutorialStepRequest.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/MainSceneScreens.h"

namespace game {
namespace {

using testing::ApiTest;

class TutorialManagerTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ResetAll();
    WriteDataTables({TablePacker::Pack("tutorial_actions", DemoTable("tutorial_actions")),
                     TablePacker::Pack("tutorial_steps", DemoTable("tutorial_steps"))});
    tutorial().LoadActions();
    ASSERT_NE(tutorial().GetActions(10), nullptr);
  }
  void TearDown() override {
    ResetAll();
    ApiTest::TearDown();
  }
  static void ResetAll() { PlayerProfile::Instance().Reset(); }
  static TutorialManager& tutorial() { return TutorialManager::Instance(); }

  // Runs the machine until it waits in state 7 (or past it), performing
  // every action that waits for the player; the actions performed, in order.
  static std::vector<int32_t> PlayActions(int maxFrames = 400) {
    std::vector<int32_t> performed;
    for (int i = 0; i < maxFrames && tutorial().GetState() != 7; ++i) {
      if (tutorial().GetState() == 5 && tutorial().GetActionPhase() == 4 &&
          (performed.empty() || performed.back() != tutorial().GetExpectedCode())) {
        performed.push_back(tutorial().GetExpectedCode());
        tutorial().ReportAction(tutorial().GetExpectedCode());
      }
      tutorial().Update();
    }
    return performed;
  }
  // Updates until the condition holds; false when it does not within the frames.
  static bool RunUntil(const std::function<bool()>& done, int maxFrames = 100) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      tutorial().Update();
    }
    return done();
  }
  static bool RunUntilState(int32_t state) {
    return RunUntil([state] { return tutorial().GetState() == state; });
  }
  std::vector<int32_t> ReportedSteps() {
    std::vector<int32_t> steps;
    for (const auto& message : net().commands()) {
      if (message->command == 120007) steps.push_back(static_cast<TutorialStepRequest&>(*message).step);
    }
    return steps;
  }
};

TEST_F(TutorialManagerTest, PlayModesChooseTheActionsOfResumedAndAdvancedSteps) {
  struct Case {
    const char* name;
    int32_t confirmed;  // Start's saved step
    std::vector<int32_t> before;  // actions performed before step 10
    std::vector<int32_t> inStep10;
    bool resumeEnded;
  };
  const std::vector<Case> cases = {
      // Resumed: the first action plays whatever its mode; actions of mode 2
      // reached through the chain are passed over, mode 3 ends the actions.
      {"resumed", 5, {}, {101, 103}, true},
      // Advanced from step 5: the first action of a mode other than 1, then
      // every action of the chain.
      {"advanced", 0, {51}, {102, 103, 104, 105, 106}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    tutorial().LoadActions();
    tutorial().Start(c.confirmed);
    std::vector<int32_t> before;
    if (tutorial().GetStep() == 5) {
      before = PlayActions();
      ASSERT_TRUE(RunUntilState(2));
    }
    EXPECT_EQ(before, c.before);
    ASSERT_EQ(tutorial().GetStep(), 10);
    EXPECT_EQ(PlayActions(), c.inStep10);
    EXPECT_EQ(tutorial().resumeEnded, c.resumeEnded);
    EXPECT_NE(tutorial().GetPreviousStep(), 0) << "an ended resume counts as advanced from then on";
  }
}

TEST_F(TutorialManagerTest, OnlyTheCurrentActionsCodeWhileItWaitsPerformsIt) {
  tutorial().Start(5);
  // Step 10's first action, 101, continues on a tap; 103 waits for its code.
  ASSERT_TRUE(RunUntil([] { return tutorial().GetState() == 5; }));
  // Before the action waits for the player a report is not kept for later.
  tutorial().ReportAction(101);
  ASSERT_TRUE(RunUntil([] { return tutorial().GetActionPhase() == 4; }));
  for (int i = 0; i < 5; ++i) tutorial().Update();
  EXPECT_EQ(tutorial().GetActionPhase(), 4);
  tutorial().ConfirmDialogTap();
  ASSERT_TRUE(RunUntil([] { return tutorial().GetExpectedCode() == 103 && tutorial().GetActionPhase() == 4; }));

  struct Case {
    const char* name;
    std::function<void()> act;
    bool performed;
  };
  const std::vector<Case> cases = {
      {"another code", [] { tutorial().ReportAction(104); }, false},
      {"a tap on a dialog that no tap continues", [] { tutorial().ConfirmDialogTap(); }, false},
      {"its code", [] { tutorial().ReportAction(103); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    for (int i = 0; i < 3; ++i) tutorial().Update();
    EXPECT_EQ(tutorial().GetExpectedCode() != 103, c.performed);
  }
}

TEST_F(TutorialManagerTest, AStepCompleteWhenItBeginsIsReportedWithoutItsActions) {
  AddBuilding(1, 1, 1);  // step 20 is complete once a building of type 1 stands
  tutorial().Start(10);
  ASSERT_EQ(tutorial().GetStep(), 20);
  ASSERT_TRUE(RunUntilState(8));
  EXPECT_EQ(tutorial().GetActionPhase(), 0) << "no action was begun";
  EXPECT_EQ(ReportedSteps(), std::vector<int32_t>{20});
  // The HUD is told as the step advances (its pointers of the ended step go).
  const auto given = TutorialManager::screenSteps.stepAdvanced;
  std::vector<int32_t> advancedTo;
  TutorialManager::screenSteps.stepAdvanced = [&] { advancedTo.push_back(tutorial().GetStep()); };
  tutorial().Update();
  TutorialManager::screenSteps.stepAdvanced = given;
  EXPECT_EQ(tutorial().GetStep(), 30);
  EXPECT_EQ(tutorial().GetPreviousStep(), 20);
  EXPECT_EQ(advancedTo, std::vector<int32_t>{30});
}

TEST_F(TutorialManagerTest, TheLastStepEndsTheTutorialWithoutItsSuppressedReport) {
  tutorial().Start(140);
  ASSERT_EQ(tutorial().GetStep(), 150);
  EXPECT_EQ(PlayActions(), std::vector<int32_t>{1501});
  ASSERT_TRUE(RunUntilState(9));
  EXPECT_TRUE(tutorial().IsDone());
  EXPECT_TRUE(ReportedSteps().empty()) << "step 150 is not reported";
  bool slotStatesAsked = false;
  for (const auto& message : net().commands()) slotStatesAsked = slotStatesAsked || message->command == 140033;
  EXPECT_TRUE(slotStatesAsked) << "the layout slots are asked for once the tutorial is over";
}

// A main building past the second track's goal as the track opens: its
// step is reported once and the tutorial is done, before the report's
// reply confirms the step.
TEST_F(TutorialManagerTest, TheSecondTracksStepCompleteAtOnceIsReportedOnceAndEndsIt) {
  AddBuilding(1, 1, 6);
  BuildingLevels::Instance().mainBuildingLevel = 6;
  tutorial().SetDone(true);
  tutorial().Start(150);
  ASSERT_EQ(tutorial().GetStep(), 5000);
  ASSERT_TRUE(RunUntilState(9));
  EXPECT_TRUE(tutorial().IsDone());
  EXPECT_EQ(ReportedSteps(), std::vector<int32_t>{5000});
}

TEST_F(TutorialManagerTest, TheChainEndsOrOpensTheSecondTrack) {
  struct Case {
    const char* name;
    int32_t confirmed;
    int32_t mainLevel;
    bool doneBefore;  // the first track was finished earlier in the session
    int32_t step;
    int32_t state;
    bool done;
  };
  const std::vector<Case> cases = {
      {"after step 40", 40, 1, false, 100, 2, false},
      {"after the campaign stage's step", 100, 1, false, 140, 2, false},
      {"the last step, feature locked", 150, 4, false, 0, 9, true},
      {"the last step, below the level", 150, 3, true, 0, 9, true},
      {"the last step, feature unlocked", 150, 4, true, 5000, 2, false},
      {"the second track confirmed", 5000, 4, true, 0, 9, true},
      {"a step not in the table", 77, 4, false, 0, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    tutorial().LoadActions();
    tutorial().SetDone(c.doneBefore);
    BuildingLevels::Instance().mainBuildingLevel = c.mainLevel;
    tutorial().Start(c.confirmed);
    EXPECT_EQ(tutorial().GetStep(), c.step);
    EXPECT_EQ(tutorial().GetState(), c.state);
    EXPECT_EQ(tutorial().IsDone(), c.done);
  }
  // From step 140 the tutorial counts as finished, but is not done.
  RestartSession();
  tutorial().LoadActions();
  tutorial().Start(100);
  EXPECT_TRUE(tutorial().IsFinished());
  EXPECT_FALSE(tutorial().IsDone());
  tutorial().Start(30);
  EXPECT_FALSE(tutorial().IsFinished());
}

TEST_F(TutorialManagerTest, StepConditionsHoldFromTheirThresholds) {
  UnitStatsModel& army = UnitStatsModel::Instance();
  int64_t now = 0;  // the case's own start
  struct Case {
    const char* name;
    int32_t step;
    std::function<void()> arrange;
    bool starts;
    bool complete;
  };
  const std::vector<Case> cases = {
      {"army of 14 space", 30, [&] { army.SetArmySize(14); }, true, false},
      {"army of 15 space", 30, [&] { army.SetArmySize(15); }, true, true},
      {"6 units of type 2", 40, [&] { army.AddUnits(TroopType{2}, 6); }, true, false},
      {"7 units of type 2", 40, [&] { army.AddUnits(TroopType{2}, 7); }, true, true},
      {"effect ends a second later", 140,
       [&] { PlayerData::GetInfo().timedEndA = static_cast<int32_t>(now + 1); }, false, false},
      {"effect ends exactly now", 140, [&] { PlayerData::GetInfo().timedEndA = static_cast<int32_t>(now); }, true,
       false},
      {"no effect", 140, [&] { PlayerData::GetInfo().timedEndA = 0; }, true, false},
      {"in a battle", 30,
       [&] {
         army.SetArmySize(15);
         GameFlowController::Instance().SetModeForTesting(GameMode::Campaign);
       },
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    now = GameClock::NowSeconds();
    army.Clear();
    tutorial().SetStep(c.step);
    tutorial().SetContext(TutorialManager::kContextHome);
    c.arrange();
    EXPECT_EQ(tutorial().CanStartStep(), c.starts);
    EXPECT_EQ(tutorial().IsStepComplete(), c.complete);
  }
}

TEST_F(TutorialManagerTest, TheStepReportsReplySetsTheConfirmedStepAndThreeAmounts) {
  struct Case {
    const char* name;
    JsonObject reply;
    WalletAmounts wallet;
  };
  const std::vector<Case> cases = {
      {"all amounts",
       JsonObject{{"status", "1"}, {"res1", "500"}, {"res2", "600"}, {"res3", "900"}, {"premium", "7"}},
       {500, 600, 30, 7}},
      {"only resource 1", JsonObject{{"res1", "501"}}, {501, 20, 30, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    AddBuilding(1, 1, 1);  // step 20 is reported as soon as it begins
    tutorial().LoadActions();
    SetWallet(10, 20, 30, 40);
    ScriptReply(120007, c.reply);
    tutorial().Start(10);
    ASSERT_TRUE(RunUntilState(8));
    Exchange();
    EXPECT_EQ(Params(120007), R"({"step":20})");
    EXPECT_EQ(tutorial().GetConfirmedStep(), 20);
    EXPECT_EQ(Wallet(), c.wallet);
  }
}

TEST_F(TutorialManagerTest, TheBaseMarksTheBuildingTypeTheAwaitedStepNames) {
  engine::Prefabs::Register(std::string(WorldLabelManager::kLabelPrefabPrefix) +
                                std::to_string(Building::kPointerLabelKind),
                            [](engine::Transform* parent) { return engine::GameObject::Create("pointer", parent); });
  Building* hall = AddBuilding(1, 1, 1);
  Building* barracks = AddBuilding(2, 2, 1);
  struct Case {
    const char* name;
    int32_t step;  // 20 names building type 1 (first gate), 30 the barracks (second and third)
    int32_t state;
    bool hallMarked;
    bool barracksMarked;
  };
  const std::vector<Case> cases = {
      {"first gate", 20, 7, true, false},
      {"second and third gates", 30, 7, false, true},
      {"not yet awaiting the action", 20, 5, false, false},
      {"a step without gates", 10, 7, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tutorial().SetStep(c.step);
    tutorial().SetState(c.state);
    hall->UpdateTutorialPointer();
    barracks->UpdateTutorialPointer();
    EXPECT_EQ(hall->tutorialPointer() != nullptr, c.hallMarked);
    EXPECT_EQ(barracks->tutorialPointer() != nullptr, c.barracksMarked);
  }
}

// The scene request of a step that waits for the battle on the own base:
// the scene wait covers the rebuild, which starts a second later.
TEST_F(TutorialManagerTest, ASceneRequestOpensTheSceneWaitAndRebuildsForTheOwnBaseBattle) {
  const auto given = MainSceneScreens::showWait;
  int waits = 0;
  MainSceneScreens::showWait = [&] { ++waits; };
  MainSceneController::ownBaseBattle = false;
  tutorial().sceneRequest = true;
  tutorial().Update();
  EXPECT_FALSE(tutorial().sceneRequest);
  EXPECT_EQ(waits, 1);
  EXPECT_TRUE(MainSceneController::ownBaseBattle);
  // Only once per request.
  tutorial().Update();
  EXPECT_EQ(waits, 1);
  MainSceneScreens::showWait = given;
  MainSceneController::ResetSceneFlags();
}

}  // namespace
}  // namespace game
