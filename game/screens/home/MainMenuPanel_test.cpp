// The action bar's default action: what a second tap on the selected
// building runs, and what keeps it from running.

#include "game/screens/home/MainMenuPanel.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/object/GameObject.h"
#include "game/base/Building.h"
#include "game/battle/control/MapObject.h"
#include "game/screens/home/MainHudWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Kind 10 appears twice because its level matters: level 3 expects the clan window and level 0
// expects no action. Kind 0 at level 0 still expects the info action, so level 0 alone does not
// mean none.
TEST(MainMenuPanelTest, TheDefaultActionCodeFollowsTheBuildingKind) {
  const struct {
    int32_t kind, level, code;
  } cases[] = {
      {2, 1, MainMenuPanel::kActionProduction},     {7, 1, MainMenuPanel::kActionUnitUpgrade},
      {10, 3, MainMenuPanel::kActionClanWindow},    {10, 0, 0},  // a clan building at level 0: nothing
      {14, 1, MainMenuPanel::kActionCommanderSlots}, {17, 1, MainMenuPanel::kActionKind17Window},
      {18, 1, MainMenuPanel::kActionItemSlots},      {3, 1, MainMenuPanel::kActionInfo},
      {0, 0, MainMenuPanel::kActionInfo},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MainMenuPanel::DefaultActionCode(c.kind, c.level), c.code) << "kind " << c.kind << " level " << c.level;
  }
}

// Sets up a bar and a building of kind 3 at level 1, which the table above maps to kActionInfo.
// The building is not selected yet; each test does that itself.
class MainMenuPanelRunTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    bar_ = engine::GameObject::Create("Bar")->AddComponent<MainMenuPanel>();
    auto record = std::make_shared<MapObjectData>();
    record->kind = 3;
    record->level = 1;
    record->state = 2;
    building_ = engine::GameObject::Create("Building")->AddComponent<Building>();
    building_->Init(record);
  }
  void TearDown() override {
    // Static, and set to false by the locked test, so it is restored for the tests that follow.
    MainHudWindow::hudInputReady = true;
    WindowManager::ResetForTesting();
    RuntimeTest::TearDown();
  }
  MainMenuPanel* bar_ = nullptr;
  Building* building_ = nullptr;
};

TEST_F(MainMenuPanelRunTest, ItBlocksTheActionsForOneAndAHalfSecondsAndRunsTheKindsAction) {
  // Run before anything is selected, to check that an empty bar neither records an action nor
  // starts the block.
  bar_->RunDefaultAction();
  EXPECT_TRUE(bar_->actionsReady) << "nothing selected: nothing runs";
  EXPECT_EQ(bar_->lastDefaultAction, 0);

  bar_->ShowContextButtons(building_->gameObject(), building_);
  EXPECT_TRUE(bar_->Shows(building_));
  bar_->RunDefaultAction();
  EXPECT_EQ(bar_->lastDefaultAction, MainMenuPanel::kActionInfo);
  EXPECT_FALSE(bar_->actionsReady);
  Steps(40, 1.0f / 30.0f);  // 1.33 s
  EXPECT_FALSE(bar_->actionsReady);
  // Six more frames make 46 in all, about 1.53 s, just past the one and a half seconds.
  Steps(6, 1.0f / 30.0f);
  EXPECT_TRUE(bar_->actionsReady);
}

TEST_F(MainMenuPanelRunTest, WhileTheHudIsLockedOnlyTheBlockRuns) {
  // Selected first, so that the missing action below comes from the lock and not from an empty
  // selection.
  bar_->ShowContextButtons(building_->gameObject(), building_);
  MainHudWindow::hudInputReady = false;
  bar_->RunDefaultAction();
  EXPECT_FALSE(bar_->actionsReady);
  // Zero is the value for no action run, as in the unselected case above, although the block has
  // started.
  EXPECT_EQ(bar_->lastDefaultAction, 0);
  bar_->ClearSelection();
  EXPECT_FALSE(bar_->Shows(building_));
}

}  // namespace
}  // namespace game
