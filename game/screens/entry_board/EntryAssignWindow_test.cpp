// The scene after a won board battle: who stands on each side, the random
// sides that never repeat a commander, and the close that clears the scene.

#include "game/screens/entry_board/EntryAssignWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/units/CombatEntity.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/SceneRefs.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using testing::ApiTest;

class EntryAssignWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    EntryAssignWindow::RegisterWindow();
    base_ = engine::GameObject::Create("Base");
    SceneRefs::objectRoot = base_;
    window_ = OpenWindow<EntryAssignWindow>();
    ASSERT_NE(window_, nullptr);
  }
  EntryAssignWindow* window_ = nullptr;
  engine::Ref<engine::GameObject> base_;
};

TEST_F(EntryAssignWindowTest, RandomSidesNeverRepeatACommanderWhileIdsRemain) {
  for (int32_t count : {0, 3, 12}) {
    for (int32_t run = 0; run < 20; ++run) {
      const std::vector<int32_t> ids = EntryAssignWindow::DrawCommanders(count);
      ASSERT_EQ(ids.size(), static_cast<size_t>(count));
      EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size()) << count;
      for (int32_t id : ids) {
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 12);
      }
    }
  }
}

TEST_F(EntryAssignWindowTest, TheLineupFacesTheDefendersOrTheSameRandomCommanders) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  BoardEntry entry;
  entry.entryId = 4;
  entry.ownerSlot = 2;
  entry.commanders = {{7, 1, 0, 0, 0, 0}, {9, 1, 0, 0, 0, 0}};
  board.entries.insert_or_assign(4, entry);
  board.currentEntryId = 4;
  const struct {
    const char* name;
    int32_t side;
    int32_t opponents;
    size_t left, right;
    bool same;
  } cases[] = {
      {"defenders opposite", 2, 0, 0, 2, false},
      {"a free entry with no opponents", -1, 0, 0, 0, true},
      {"three random commanders", 2, 3, 3, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board.FindEntry(4)->ownerSlot = c.side;
    board.sceneOpponentCount = c.opponents;
    window_->PlayScene();
    EXPECT_EQ(window_->leftPrefabNames.size(), c.left);
    EXPECT_EQ(window_->rightPrefabNames.size(), c.right);
    if (c.same) {
      EXPECT_EQ(window_->leftPrefabNames, window_->rightPrefabNames);
    }
    EXPECT_TRUE(window_->sceneWon);
  }
}

TEST_F(EntryAssignWindowTest, ClosingDestroysTheSceneUnitsAndGivesTheBaseBack) {
  EXPECT_FALSE(base_->activeSelf());
  // A second opening takes the base's touches again.
  auto* control = base_->AddComponent<BattleInputController>();
  SceneRefs::inputController = control;
  window_->Close();
  ASSERT_TRUE(control->enabled());
  window_->Open();
  EXPECT_FALSE(base_->activeSelf());
  EXPECT_FALSE(control->enabled()) << "no touch reaches the base behind the scene";
  window_->PlayScene();
  engine::Ref<engine::GameObject> unit(engine::GameObject::Create("Unit"));
  window_->leftUnits.emplace_back(unit);
  window_->rightPrefabNames = {"x"};
  window_->Close();
  Frame(0.0f);
  EXPECT_FALSE(static_cast<bool>(unit));
  EXPECT_TRUE(window_->leftUnits.empty());
  EXPECT_TRUE(window_->rightPrefabNames.empty());
  EXPECT_TRUE(base_->activeSelf());
  EXPECT_TRUE(control->enabled());
  SceneRefs::inputController.Reset();
}

TEST_F(EntryAssignWindowTest, TheSceneEndsByItselfAndReturnsHome) {
  window_->PlayScene();
  // Returning home may take the window with the scene.
  engine::Ref<EntryAssignWindow> w(window_);
  for (int32_t i = 0; i < 30 && w && w->IsOpen(); ++i) Frame(0.25f);
  EXPECT_TRUE(!w || !w->IsOpen());
}

// The scene's units step with the window: their animation time moves on
// each frame, and they are ready, advance after 1 s, and after 2 s more the
// left side stands while the right side falls one by one.
TEST_F(EntryAssignWindowTest, TheSceneUnitsStepThroughTheSequence) {
  window_->PlayScene();
  engine::Ref<EntryAssignWindow> w(window_);
  std::vector<engine::Ref<CombatEntity>> units;
  for (const char* name : {"Left", "Right1", "Right2"}) {
    auto* entity = engine::GameObject::Create(name)->AddComponent<CombatEntity>();
    entity->SetEnabled(false);
    entity->ChangeState(9);
    units.emplace_back(entity);
  }
  window_->leftBattleUnits = {units[0]};
  window_->rightBattleUnits = {units[1], units[2]};
  const auto states = [&units] {
    std::vector<int32_t> out;
    for (const auto& u : units) out.push_back(u ? u->GetState() : -1);
    return out;
  };
  Frame(0.1f);
  EXPECT_EQ(states(), (std::vector<int32_t>{0, 0, 0}));
  Frame(0.1f);
  EXPECT_GT(units[0]->GetScriptTime().Raw(), 0) << "the animation time moves on with the frames";
  Frame(1.1f);
  EXPECT_EQ(states(), (std::vector<int32_t>{5, 5, 5}));
  Frame(2.2f);
  EXPECT_EQ(states(), (std::vector<int32_t>{0, 5, 5}));
  Frame(0.05f);
  EXPECT_EQ(states(), (std::vector<int32_t>{0, 4, 5})) << "the right side falls one unit at a time";
  Frame(0.4f);
  EXPECT_EQ(states(), (std::vector<int32_t>{0, 4, 4}));
  for (int32_t i = 0; i < 20 && w && w->IsOpen(); ++i) Frame(0.25f);
  EXPECT_TRUE(!w || !w->IsOpen()) << "3 s after the last, the scene ends";
  for (auto& u : units) {
    if (u) engine::Object::Destroy(u->gameObject());
  }
}

// The close button waits for the scene; once it plays, a click leaves it
// at once and goes home.
TEST_F(EntryAssignWindowTest, TheCloseButtonShowsWithTheSceneAndLeavesItAtOnce) {
  ASSERT_TRUE(window_->closeButton);
  EXPECT_FALSE(window_->closeButton->IsVisible());
  window_->PlayScene();
  ASSERT_TRUE(window_->closeButton->IsVisible());
  engine::Ref<EntryAssignWindow> w(window_);
  window_->closeButton->OnTouchBegan(0.0f, 0.0f);
  window_->closeButton->OnTouchEnded(0.0f, 0.0f);
  Frame(0.0f);
  EXPECT_TRUE(!w || !w->IsOpen());
  EXPECT_TRUE(base_->activeSelf());
}

}  // namespace
}  // namespace game
