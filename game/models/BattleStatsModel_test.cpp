// The window manager's close rules for rows 3 and 10, as the game's battle
// statistics and tutorial drive them: the statistics model hands the
// manager its battle counter, the tutorial its step.

#include "game/core/ClientSession.h"
#include "game/models/BattleStatsModel.h"

#include <gtest/gtest.h>

#include "game/flow/TutorialManager.h"
#include "game/ui/windows/WindowTestFixture_test.h"

namespace game {
namespace {

// Restarts the session on both sides of the window fixture, so statistics and the tutorial step
// set by one test do not reach the next.
class WindowCloseRuleTest : public WindowTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    ClientSession::Restart();
  }
};

TEST_F(WindowCloseRuleTest, TheRowThreeWindowSurvivesItsCloseOutsideTutorialStepsFortyOneToFifty) {
  manager().AddRow<TestWindow>(3, kTestPath);
  struct Case {
    int64_t counter;
    int32_t step;
    bool survives;
  };
  // Steps 40, 41, 50 and 51 pin both ends of the range with no battle counted. A counter of 1
  // keeps the window even at step 45, while -1 behaves like 0.
  const Case cases[] = {{0, 40, true}, {0, 41, false}, {0, 50, false}, {0, 51, true}, {1, 45, true}, {-1, 45, false}};
  for (const Case& c : cases) {
    // Written straight into the map, since Set would skip a key that no load has created.
    BattleStatsModel::Instance().values.insert_or_assign(std::string(WindowManager::kBattleCounterKey),
                                                         std::to_string(c.counter));
    TutorialManager::Instance().SetStep(c.step);
    TestWindow* w = manager().GetOrCreate<TestWindow>();
    w->Open();
    w->Close();
    Step();
    // Compares the pointer without following it, as the window may be gone after the step; only a
    // survivor's state is read below.
    EXPECT_EQ(manager().Get<TestWindow>() == w, c.survives) << c.counter << " / " << c.step;
    if (c.survives) {
      EXPECT_EQ(w->state(), Screen2DHandler::kClosed);
    }
  }
}

TEST_F(WindowCloseRuleTest, ClosingRowTenAfterABattleAlsoDisposesOfRowThree) {
  RegisterWindow<OtherWindow>("UI/Test/Other");
  RegisterWindow<OtherWindow>("UI/Test/Bar");
  manager().AddRow<TestWindow>(3, kTestPath);
  manager().AddRow<OtherWindow>(10, "UI/Test/Other");
  manager().AddRow(90, std::string(WindowManager::kMainMenuPanelKey), "UI/Test/Bar");
  // With a positive counter row three would survive its own close, so its disposal here comes from
  // row ten's.
  BattleStatsModel::Instance().values.insert_or_assign(std::string(WindowManager::kBattleCounterKey), "2");
  // Held through a Ref so that the check after the step can see the window's destruction, which a
  // raw pointer could not show.
  engine::Ref<TestWindow> three(manager().GetOrCreate<TestWindow>());
  Screen2DHandler* bar = manager().GetOrCreate(WindowManager::kMainMenuPanelKey);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(manager().GetOpenWindowCount(), 0);  // made, neither opened
  bar->Open();
  bar->Resume();

  OtherWindow* ten = manager().GetOrCreate<OtherWindow>();
  ten->Open();
  ten->Close();
  Step();
  EXPECT_FALSE(three);
  EXPECT_EQ(manager().Get<OtherWindow>(), nullptr);
  EXPECT_NE(manager().Get(WindowManager::kMainMenuPanelKey), nullptr);
}

}  // namespace
}  // namespace game
