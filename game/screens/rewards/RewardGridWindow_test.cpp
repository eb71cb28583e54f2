// The reward grid, opened through its show operations: which cells each
// number of items takes, what they read, the first closed callback holding
// and the close that engages the frame guard, and the scene exit.

#include "game/screens/rewards/RewardGridWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture2D.h"
#include "game/core/ClientSession.h"
#include "game/models/SceneRefs.h"
#include "game/models/SceneStateController.h"
#include "game/models/StateFlowMachine.h"
#include "game/screens/WindowTestFixture_test.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Each test gets a window made through the window manager and drives it by its public operations.
// What the grid then displays is flattened into short strings, so one vector comparison checks the
// choice of cells, their order and their texts together.
class RewardGridTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    WindowTest::SetUp();
    // Registration comes before the request below, which can only build a window the manager
    // already knows.
    RewardGridWindow::RegisterWindow();
    grid_ = WindowManager::Instance().GetOrCreate<RewardGridWindow>();
    // A fatal failure in SetUp skips the test body, so the tests can use grid_ and index cells
    // such as firstRow[2] without checking again.
    ASSERT_NE(grid_, nullptr);
    ASSERT_EQ(grid_->firstRow.size(), RewardGridWindow::kFirstRowCells);
    ASSERT_EQ(grid_->secondRow.size(), RewardGridWindow::kSecondRowCells);
  }
  void TearDown() override {
    ClientSession::Restart();
    WindowTest::TearDown();
  }
  // "r<row><cell>=<text>" of every active cell, first row first.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    // Hidden cells are skipped, so text left in them from an earlier showing does not matter. Cell
    // numbers count from zero: "r12=x3" is the middle cell of the first row.
    const auto list = [&](const std::vector<engine::Ref<engine::GameObject>>& row, int number) {
      for (size_t i = 0; i < row.size(); ++i) {
        if (!row[i]->activeSelf()) continue;
        engine::Transform* text = row[i]->transform()->Find(std::string(RewardGridWindow::kTextChildName));
        shown.push_back("r" + std::to_string(number) + std::to_string(i) + "=" +
                        text->GetComponent<Label2D>()->GetText());
      }
    };
    list(grid_->firstRow, 1);
    list(grid_->secondRow, 2);
    return shown;
  }
  // The keys are all alike; only the texts tell the items apart.
  static std::vector<std::string> Keys(size_t n) { return std::vector<std::string>(n, "9999"); }
  static std::vector<std::string> Texts(size_t n) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < n; ++i) texts.push_back("t" + std::to_string(i));
    return texts;
  }
  RewardGridWindow* grid_ = nullptr;
};

TEST_F(RewardGridTest, TheNumberOfItemsChoosesTheCells) {
  struct Case {
    size_t items;
    std::vector<std::string> shown;
  };
  // The cases share one window and run in order, so each also checks that cells filled by the case
  // before are hidden again. Two items leave the middle cell empty, three fill it, and six,
  // following three, must clear the grid.
  const Case cases[] = {
      {5, {"r10=t0", "r11=t1", "r12=t2", "r13=t3", "r14=t4"}},
      {4, {"r20=t0", "r21=t1", "r22=t2", "r23=t3"}},  // after five: the first row hides whole
      {1, {"r12=t0"}},
      {2, {"r11=t0", "r13=t1"}},
      {3, {"r11=t0", "r12=t1", "r13=t2"}},
      {6, {}},
      {0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    grid_->ShowItemTexts(Keys(c.items), Texts(c.items));
    EXPECT_TRUE(grid_->IsOpen());
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(RewardGridTest, CountsShowAsDecimalTextsOfTheKeysOnly) {
  struct Case {
    std::vector<std::string> keys;
    std::array<int32_t, 5> counts;
    std::vector<std::string> shown;
  };
  // One key with five counts shows only 25, the ones after it being dropped. The second case
  // covers a negative count and the largest int32_t.
  const Case cases[] = {
      {{"7"}, {25, 1, 1, 1, 1}, {"r12=25"}},
      {{"7", "8"}, {-40, 2147483647, 0, 0, 0}, {"r11=-40", "r13=2147483647"}},
  };
  for (const Case& c : cases) {
    grid_->ShowItemCounts(c.keys, c.counts);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(RewardGridTest, IconsGoOnTheCellsAndTheSecondLabelHides) {
  auto icon = std::make_shared<engine::Texture2D>(4, 4);
  grid_->ShowIcons({icon}, {"x3"});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"r12=x3"}));
  auto* cell = grid_->firstRow[2]->GetComponent<Label2D>();
  // This compares pointers: the material must hold the very texture passed in, not an equal one.
  EXPECT_EQ(cell->imageQuad->GetRenderer()->sharedMaterial()->mainTexture(), icon);
  engine::Transform* badge = grid_->firstRow[2]->transform()->Find(std::string(RewardGridWindow::kBadgeChildName));
  EXPECT_FALSE(badge->gameObject()->activeSelf());
}

TEST_F(RewardGridTest, TheFirstClosedCallbackRunsAtEveryCloseAndTheFrameGuardHolds) {
  std::vector<std::string> runs;
  // The expected "a", "a" rules out two other behaviours: a replaced callback would give "b", and
  // one dropped after its first run would give a single "a".
  grid_->SetClosedCallback([&] { runs.push_back("a"); });
  grid_->SetClosedCallback([&] { runs.push_back("b"); });
  for (int round = 0; round < 2; ++round) {
    grid_->ShowItemTexts({"9999"}, {"1"});
    Step();
    // The tap must land on the close button, since the callback runs at a close by the button.
    Tap(0, -180);
    EXPECT_FALSE(grid_->IsOpen());
  }
  EXPECT_EQ(runs, (std::vector<std::string>{"a", "a"}));
  grid_->ShowItemTexts({"9999"}, {"1"});
  // Raised directly and with no Step afterwards, so the guard is read in the same frame as the
  // click. This close comes after the check of runs, which it would lengthen.
  grid_->closeButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(SceneRefs::frameGuard->IsBusy());
  EXPECT_EQ(WindowManager::Instance().Get<RewardGridWindow>(), grid_) << "kept for the next reward";
}

TEST_F(RewardGridTest, TheSceneExitLeavesTheRewardSceneOnlyWhileItsOverlayIsRegistered) {
  SceneStateController::Instance().showOnly = true;  // its leave only closes the presentation
  // This object is the witness for both halves: its reference tests false once the scene has been
  // left.
  SceneStateController::Instance().presentationObject = engine::GameObject::Create("presentation");
  grid_->ShowItemTexts({"9999"}, {"1"});
  grid_->CloseWithSceneExit();
  EXPECT_FALSE(grid_->IsOpen());
  // The step gives a leave time to take effect, so finding the object still there means something.
  Step();
  EXPECT_TRUE(SceneStateController::Instance().presentationObject) << "no overlay: the scene stays";

  const std::string path = "Test/SceneState";
  // The row ties the overlay's key to the prefab path registered next. A bare Screen2DHandler is
  // enough, because the window is requested by key and not by type.
  WindowManager::Instance().AddRow(9200, std::string(RewardGridWindow::kSceneStateWindowKey), path);
  engine::Prefabs::Register(path, [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("SceneState", parent);
    root->AddComponent<Screen2DHandler>();
    return root;
  });
  ASSERT_NE(WindowManager::Instance().GetOrCreate(RewardGridWindow::kSceneStateWindowKey), nullptr);
  grid_->ShowItemTexts({"9999"}, {"1"});
  grid_->CloseWithSceneExit();
  EXPECT_FALSE(grid_->IsOpen());
  Step();
  EXPECT_FALSE(SceneStateController::Instance().presentationObject) << "the scene is left";
  // The prefab was registered through a static call, outside the fixture's members, so the test
  // removes it itself.
  engine::Prefabs::Unregister(path);
}

TEST_F(RewardGridTest, OpeningTheRewardWindowTwiceKeepsOneWindow) {
  StateFlowMachine::OpenRewardWindow();
  StateFlowMachine::OpenRewardWindow();
  // SetUp has already created one window, so a count of one means both calls reused it.
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<RewardGridWindow>().size(), 1u);
  RewardGridWindow* window = WindowManager::Instance().Get<RewardGridWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsOpen());
}

}  // namespace
}  // namespace game
