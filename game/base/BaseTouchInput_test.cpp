// The own base by touch, end to end: touches go in through the input
// driver, the rays hit the ground plane and the buildings' colliders on the
// map-object layer, and the move reaches the fake server through the real
// transport.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/physics/BoxCollider.h"
#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/base/PlayerDataLoader.h"
#include "game/json/JsonCodec.h"
#include "game/battle/control/BattleInputTestRig_test.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/battle/control/SelectionState.h"
#include "game/scene/BaseLayout.h"
#include "game/flow/TutorialManager.h"
#include "game/models/PlacedUnitObject.h"
#include "game/screens/home/MainHudWindow.h"
#include "game/screens/home/MainMenuPanel.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr const char* kHudPath = "UI/Test/Hud";
constexpr int32_t kHudRow = 904;
constexpr const char* kBarPath = "UI/Test/Bar";
constexpr int32_t kBarRow = 905;

class BaseTouchTest : public BattleInputRigOn<testing::BaseViewTest> {
 protected:
  void SetUp() override {
    BattleInputRigOn<testing::BaseViewTest>::SetUp();
    // Producer 2 (3x3) at (20, 20), standing at (21.5, 21.5).
    LoadOwnBase(R"(["1|1|1|10|10","2|2|1|20|20"])");
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    for (const auto& building : BaseView::Instance().GetBuildings()) {
      engine::GameObject* go = building->gameObject();
      go->SetLayer(SceneRefs::layers[BattleInputController::kMapObjectLayer]);
      const GridPoint size = building->GetFootprintSize();
      go->AddComponent<engine::BoxCollider>()->SetSize({static_cast<float>(size.x), 1.0f, static_cast<float>(size.y)});
    }
    engine::Prefabs::Register(kHudPath, [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("Hud", parent);
      go->AddComponent<MainHudWindow>();
      return go;
    });
    WindowManager::Instance().AddRow<MainHudWindow>(kHudRow, kHudPath);
    engine::Prefabs::Register(kBarPath, [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("Bar", parent);
      go->AddComponent<MainMenuPanel>();
      return go;
    });
    WindowManager::Instance().AddRow<MainMenuPanel>(kBarRow, kBarPath, WindowLifetime::KeepForProcess);
    MainHudWindow* hud = WindowManager::Instance().GetOrCreate<MainHudWindow>();
    ASSERT_NE(hud, nullptr);
    hud->Open();
    rig_->transform()->SetPosition({25.0f, 0.0f, 25.0f});
    Step(kFrame);
  }
  void TearDown() override {
    TutorialManager::ResetForTesting();
    MainSceneController::visitView = false;
    SelectionState::ResetForTesting();
    WindowManager::ResetForTesting();
    BaseView::Instance().DestroyAll();
    BaseLayout::ResetForTesting();
    PlayerDataLoader::ResetForTesting();
    BattleInputRigOn<testing::BaseViewTest>::TearDown();
  }
  static Building* Producer() { return BaseView::Instance().FindBuildingById(2); }
  static engine::GameObject* Selected() { return SceneRefs::selection->GetSelected(); }
  void Tap(float x, float z) {
    Down(ScreenOf(x, z));
    Up();
  }
};

TEST_F(BaseTouchTest, ATapSelectsABuildingAndATapOnEmptyGroundClearsTheSelection) {
  Tap(21.5f, 21.5f);
  ASSERT_NE(Producer(), nullptr);
  EXPECT_EQ(Selected(), Producer()->gameObject());
  Tap(30.5f, 30.5f);
  EXPECT_EQ(Selected(), nullptr);

  // An object lowered out of sight is not tapped.
  Producer()->transform()->SetLocalPosition({21.5f, -5.0f, 21.5f});
  Tap(21.5f, 21.5f);
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(BaseTouchTest, ADragMovesTheSelectedBuildingCellByCellAndItsReleaseSendsTheMove) {
  Tap(21.5f, 21.5f);
  ASSERT_EQ(Selected(), Producer()->gameObject());
  const engine::Vector3 rigBefore = rig_->transform()->position();
  Down(ScreenOf(21.5f, 21.5f));
  EXPECT_TRUE(input_->draggingBuilding);
  EXPECT_FALSE(input_->inputEnabled) << "the camera does not pan meanwhile";
  for (int i = 1; i <= 4; ++i) Move(ScreenOf(21.5f + 1.1f * static_cast<float>(i), 21.5f));
  EXPECT_EQ(Producer()->GetCell(), (GridPoint{24, 20}));
  EXPECT_EQ(rig_->transform()->position().x, rigBefore.x);
  Up();
  EXPECT_FALSE(input_->draggingBuilding);
  EXPECT_TRUE(input_->inputEnabled);
  Exchange();
  const auto moves = server_->CommandsOf(140011);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(moves[0].params), R"({"building_id":2,"grid_x":24,"grid_y":20})");
  EXPECT_EQ(Selected(), Producer()->gameObject()) << "the building stays selected";
}

TEST_F(BaseTouchTest, HoldingADraggedBuildingAtTheScreenEdgeScrollsTwelveUnitsASecond) {
  Tap(21.5f, 21.5f);
  Down(ScreenOf(21.5f, 21.5f));
  // Toward the left edge zone (x below 20 % of the width), the last move
  // leftward.
  Move({300.0f, 250.0f});
  Move({150.0f, 250.0f});
  Move({100.0f, 250.0f});
  ASSERT_EQ(input_->edgeDirX, -1);
  const float before = rig_->transform()->position().x;
  Rest(30);  // one second held still
  EXPECT_NEAR(rig_->transform()->position().x - before, -12.0f, 0.05f);
  Up();
  EXPECT_EQ(mover_->panVelocityX, 0.0f) << "the release stops the camera";
}

TEST_F(BaseTouchTest, OnAReadOnlyMapATapSelectsAndADragMovesNothing) {
  MainSceneController::visitView = true;
  Tap(21.5f, 21.5f);
  EXPECT_EQ(SelectionState::Instance().GetSelected(), Producer());
  EXPECT_EQ(Selected(), nullptr) << "the selection controller opens nothing";
  Down(ScreenOf(21.5f, 21.5f));
  for (int i = 1; i <= 4; ++i) Move(ScreenOf(21.5f + 1.1f * static_cast<float>(i), 21.5f));
  Up();
  EXPECT_EQ(Producer()->GetCell(), (GridPoint{20, 20}));
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(140011).empty());
  Tap(30.5f, 30.5f);
  EXPECT_EQ(SelectionState::Instance().GetSelected(), nullptr);
}


// A second tap on the selected standing building runs its default action
// on the bar that shows it; while the tutorial runs, only when it waits for
// the player.
TEST_F(BaseTouchTest, ASecondTapOnTheSelectedBuildingRunsItsDefaultActionWhenTheTutorialAllows) {
  const struct {
    bool done;
    int32_t state;
    bool runs;
  } cases[] = {{true, 0, true}, {false, 7, true}, {false, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "done " << c.done << " state " << c.state);
    TutorialManager::Instance().SetDone(c.done);
    TutorialManager::Instance().SetState(c.state);
    Tap(30.5f, 30.5f);
    Tap(21.5f, 21.5f);
    ASSERT_EQ(Selected(), Producer()->gameObject());
    MainMenuPanel* bar = WindowManager::Instance().Get<MainMenuPanel>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsOpen() && bar->Shows(Producer())) << "the first tap shows its context buttons";
    bar->lastDefaultAction = 0;
    bar->actionsReady = true;
    Tap(21.5f, 21.5f);
    EXPECT_EQ(bar->lastDefaultAction,
              c.runs ? MainMenuPanel::DefaultActionCode(Producer()->GetKind(), Producer()->GetLevel()) : 0);
    EXPECT_EQ(bar->actionsReady, !c.runs);
    EXPECT_EQ(Producer()->GetCell(), (GridPoint{20, 20})) << "a tap moves nothing";
  }
}

TEST_F(BaseTouchTest, ATapOnAPlacedUnitMarkCollectsInsteadOfSelecting) {
  engine::GameObject* mark = engine::GameObject::Create("Mark");
  mark->SetLayer(SceneRefs::layers[BattleInputController::kMapObjectLayer]);
  mark->transform()->SetPosition({30.5f, 0.0f, 30.5f});
  mark->AddComponent<engine::BoxCollider>();
  mark->AddComponent<PlacedUnitObject>();
  Tap(21.5f, 21.5f);
  ASSERT_EQ(Selected(), Producer()->gameObject());
  Tap(30.5f, 30.5f);
  EXPECT_EQ(Selected(), Producer()->gameObject()) << "the mark is not selected";
}

// What the layout window and the scene's focus callback ask of a drag under
// way: the drops send the move, the cancel and a focus regained drop
// nothing, and every ending gives the camera back.
TEST_F(BaseTouchTest, TheDragEndingsTheWindowsAskForDropOrKeepTheDraggedBuilding) {
  const struct {
    const char* name;
    void (*end)(BattleInputController&);
    bool ends, sends;
  } cases[] = {
      {"commit", [](BattleInputController& c) { c.CommitDrag(); }, true, true},
      {"finish", [](BattleInputController& c) { c.FinishDrag(); }, true, true},
      {"focus lost", [](BattleInputController& c) { c.EndDragOnFocus(true); }, true, true},
      {"force", [](BattleInputController& c) { c.ForceDrop(); }, true, true},
      {"focus regained", [](BattleInputController& c) { c.EndDragOnFocus(false); }, false, false},
      {"cancel", [](BattleInputController& c) { c.CancelDrag(); }, true, false},  // last: leaves it mid-move
  };
  float step = 1.1f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GridPoint from = Producer()->GetCell();
    const float x = static_cast<float>(from.x) + 1.5f, z = static_cast<float>(from.y) + 1.5f;
    Tap(x, z);
    ASSERT_EQ(Selected(), Producer()->gameObject());
    Exchange();
    const size_t movesBefore = server_->CommandsOf(140011).size();
    Down(ScreenOf(x, z));
    for (int i = 1; i <= 3; ++i) Move(ScreenOf(x + step * static_cast<float>(i), z));
    ASSERT_TRUE(input_->draggingBuilding);
    c.end(*input_);
    EXPECT_EQ(input_->draggingBuilding, !c.ends);
    EXPECT_EQ(input_->inputEnabled, c.ends);
    if (c.ends) {
      Up();  // the release finds no drag any more
      Exchange();
      EXPECT_EQ(server_->CommandsOf(140011).size() - movesBefore, c.sends ? 1u : 0u);
    } else {
      Exchange();
      EXPECT_EQ(server_->CommandsOf(140011).size(), movesBefore);
      Up();  // the release drops it as usual
      Exchange();
    }
    step = -step;  // back and forth, away from the map edge
  }
}

// A group dragged into the left edge zone scrolls the camera; while the
// drag grows a wall chain (the group stands still) it does not.
TEST_F(BaseTouchTest, AGroupDragAtTheEdgeScrollsUnlessItGrowsAWallChain) {
  for (const bool chain : {false, true}) {
    SCOPED_TRACE(chain ? "wall chain" : "group");
    SceneRefs::selection->Select(nullptr);
    SceneRefs::selection->AddCompanion(Producer()->gameObject());
    const GridPoint at = Producer()->GetCell();  // the first pass dragged it along
    Down(ScreenOf(static_cast<float>(at.x) + 1.5f, static_cast<float>(at.y) + 1.5f));
    ASSERT_TRUE(input_->draggingBuilding);
    BaseView::Instance().wallChainMode = chain;
    Move({300.0f, 250.0f});
    Move({150.0f, 250.0f});
    Move({100.0f, 250.0f});
    const float before = rig_->transform()->position().x;
    Rest(15);
    const float moved = rig_->transform()->position().x - before;
    if (chain) {
      EXPECT_EQ(moved, 0.0f);
    } else {
      EXPECT_LT(moved, -1.0f);
    }
    Up();
    SceneRefs::selection->ClearCompanions();
    BaseView::Instance().wallChainMode = false;
  }
}

}  // namespace
}  // namespace game
