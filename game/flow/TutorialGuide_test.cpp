// The tutorial guide: the battle paused and resumed as actions open, the
// delayed routine of action 109, and the HUD's tutorial buttons by step.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/DeferredCallRunner.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/TutorialGuide.h"
#include "game/flow/TutorialManager.h"
#include "game/core/BuildConfig.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Element2D.h"

namespace game {
namespace {

using testing::ApiTest;

// An action row: step, next step 0, the action and its dialog; no start
// restriction (kind 1) and a completion that never holds (kind 0).
std::vector<std::string> ActionRow(int32_t step, int32_t action) {
  std::vector<std::string> row(18, "0");
  row[0] = std::to_string(step);
  row[1] = "1";
  row[3] = std::to_string(action);
  row[5] = "-";
  row[6] = "Do it";
  row[9] = "1";
  row[13] = "-";
  row[14] = "-";
  return row;
}

class TutorialGuideTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ResetAll();
    WriteDataTables({TablePacker::Pack("tutorial_actions", {ActionRow(1, 109), ActionRow(16, 1403), ActionRow(17, 1404)})});
    tutorial().LoadActions();
  }
  void TearDown() override {
    ResetAll();
    ApiTest::TearDown();
  }
  static void ResetAll() {
    TutorialManager::ResetForTesting();
    BattleWorld::Instance().stopped = false;
    DeferredCallRunner::ResetForTesting();
    GameDataRegistry::ResetForTesting();
    AssetBundleManager::ResetForTesting();
  }
  static TutorialManager& tutorial() { return TutorialManager::Instance(); }
  static bool Stopped() { return BattleWorld::Instance().stopped; }
  // Runs the step's machine until its action waits for the player.
  static void WaitOnFirstAction(int32_t confirmed) {
    tutorial().Start(confirmed);
    for (int i = 0; i < 20 && tutorial().GetActionPhase() != 4; ++i) tutorial().Update();
    ASSERT_EQ(tutorial().GetActionPhase(), 4);
  }
};

TEST_F(TutorialGuideTest, ActionsPauseAndResumeTheBattle) {
  struct Case {
    int32_t action;
    bool stoppedBefore;
    bool stoppedAfter;
  };
  const std::vector<Case> cases = {
      {103, false, true}, {105, false, true}, {111, false, true}, {112, false, true}, {113, false, true},
      {104, true, false}, {110, true, false}, {114, true, false},
      // Ids the guide has nothing for change nothing.
      {100, true, true},  {150, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    BattleWorld::Instance().stopped = c.stoppedBefore;
    TutorialGuide::Instance().PrepareAction(c.action);
    EXPECT_EQ(Stopped(), c.stoppedAfter);
  }
}

TEST_F(TutorialGuideTest, Action109ResumesAndPausesAgainHalfASecondLaterUnlessPerformed) {
  struct Case {
    const char* name;
    bool performed;
    bool stoppedAfter;
  };
  const std::vector<Case> cases = {{"still current", false, true}, {"performed", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialManager::ResetForTesting();
    tutorial().LoadActions();
    BattleWorld::Instance().stopped = true;
    WaitOnFirstAction(0);  // the dialog of 109 opens: the battle resumes
    EXPECT_FALSE(Stopped());
    if (c.performed) {
      tutorial().ReportAction(109);
      for (int i = 0; i < 3; ++i) tutorial().Update();
    }
    Advance(0.25f);
    EXPECT_FALSE(Stopped()) << "not yet";
    Advance(0.5f);
    EXPECT_EQ(Stopped(), c.stoppedAfter);
  }
}

TEST_F(TutorialGuideTest, TheHudsTutorialButtonsFollowTheStep) {
  MainHudWindow* hud = engine::GameObject::Create("hud")->AddComponent<MainHudWindow>();
  auto element = [](const char* name) { return engine::GameObject::Create(name)->AddComponent<Element2D>(); };
  for (auto& slot : hud->tutorialGroup) slot = element("group");
  hud->unitButton = element("unit");
  struct Case {
    const char* name;
    int32_t step;
    bool skip;
    bool groupVisible;
    bool unitVisible;
  };
  const std::vector<Case> cases = {
      {"step 1 hides the group", 1, false, false, true},
      {"step 16 in action 1403", 16, false, true, true},
      {"step 17 in another action", 17, false, true, false},
      {"the skip switch changes nothing", 1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& slot : hud->tutorialGroup) slot->SetVisible(true);
    hud->unitButton->SetVisible(true);
    BuildConfig::SkipTutorial = c.skip;
    tutorial().SetStep(c.step);
    TutorialGuide::Instance().ApplyHudProgress(*hud);
    BuildConfig::SkipTutorial = false;
    for (auto& slot : hud->tutorialGroup) EXPECT_EQ(slot->IsVisible(), c.groupVisible);
    EXPECT_EQ(hud->unitButton->IsVisible(), c.unitVisible);
  }
}

}  // namespace
}  // namespace game
