// The own base by touch, end to end: touches go in through the input
// driver, the rays hit the ground plane and the buildings' colliders on the
// map-object layer, and the move reaches the fake server through the real
// transport. What the base hands its screens (the action bar, the
// placement panel) is recorded here; the windows' part is
// BaseTouchScreensTest's.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/base/BaseScreensRecorder_test.h"
#include "game/base/BaseTouchFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/battle/control/PlacementHighlighter.h"
#include "game/battle/control/SelectionState.h"
#include "game/net/keys/CommonKeys.h"
#include "game/models/BaseGrid.h"
#include "game/flow/TutorialManager.h"
#include "game/models/PlayerData.h"
#include "game/base/PlacedUnitObject.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/models/SceneFlags.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

using StepList = std::vector<std::string>;

class BaseTouchTest : public BaseTouchFixture {
 protected:
  // The base takes touches while the HUD is open.
  BaseTouchTest() { screens_.hudOpen = true; }

  testing::BaseScreensRecorder screens_;
};

TEST_F(BaseTouchTest, ATapSelectsABuildingAndATapOnEmptyGroundClearsTheSelection) {
  Tap(21.5f, 21.5f);
  ASSERT_NE(Producer(), nullptr);
  EXPECT_EQ(Selected(), Producer()->gameObject());
  EXPECT_EQ(SelectionState::Instance().GetSelected(), Producer());
  EXPECT_TRUE(Producer()->IsSelected());
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{20})) << "the producer's selection sound";
  EXPECT_EQ(screens_.Take(), StepList{"openActionBar 2"}) << "the bar with its context buttons";

  Tap(30.5f, 30.5f);
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_EQ(SelectionState::Instance().GetSelected(), nullptr);
  EXPECT_FALSE(Producer()->IsSelected());
  EXPECT_EQ(screens_.Take(), StepList{"clearActionBar"}) << "the bar forgets its building";
  EXPECT_EQ(Sounds().size(), 1u) << "clearing plays nothing";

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

// A bought building waits on the map for confirmation. Dragged by touch
// over the producer, the validity grid marks the overlap and the confirm
// button goes off, and a confirmation is refused; dragged on to a free spot
// it is confirmed and sent.
TEST_F(BaseTouchTest, ABoughtBuildingDraggedOverAnotherIsRefusedAndConfirmedOnAFreeSpot) {
  SceneRefs::rectLayoutView = engine::GameObject::Create("footprint")->AddComponent<ObjectLayoutView>();
  SceneRefs::gridLayoutView = engine::GameObject::Create("validity")->AddComponent<ObjectLayoutView>();
  SetWallet(5000, 5000, 5000, 100);
  PlayerData::GetInfo().workerCount = 5;
  // The placement's reply carries the wallet as the server keeps it.
  ScriptReply(140006, JsonObject{{std::string(ProtocolKeys::kWallet1), "4900"},
                                 {std::string(ProtocolKeys::kWallet2), "4990"},
                                 {std::string(ProtocolKeys::kWallet3), "5000"},
                                 {std::string(ProtocolKeys::kPremium), "100"}});
  BaseView& view = BaseView::Instance();

  SceneRefs::selection->PlaceNewBuilding(2, 1, false);
  Building* held = view.GetSelectedBuilding();
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->GetCell(), (GridPoint{25, 25})) << "under the camera's focus";
  engine::GameObject* heldObject = held->gameObject();
  heldObject->SetLayer(SceneRefs::layers[BattleInputController::kMapObjectLayer]);
  heldObject->AddComponent<engine::BoxCollider>()->SetSize({3.0f, 1.0f, 3.0f});
  ASSERT_TRUE(screens_.panelOpen) << "the placement panel on the held building";
  ASSERT_TRUE(screens_.confirmEnabled);
  const ObjectLayoutView& validity = *SceneRefs::gridLayoutView;

  // Four cells down and left: (21, 21), its lower-left 2 x 2 cells on the producer.
  Down(ScreenOf(26.5f, 26.5f));
  ASSERT_TRUE(input_->draggingBuilding);
  for (int i = 1; i <= 4; ++i) {
    const float d = 1.1f * static_cast<float>(i);
    Move(ScreenOf(26.5f - d, 26.5f - d));
  }
  ASSERT_EQ(held->GetCell(), (GridPoint{21, 21}));
  EXPECT_TRUE(validity.IsShown()) << "shown while it is dragged";
  EXPECT_EQ(validity.position, (engine::Vector3{21.0f, 0.0f, 21.0f}));
  const std::vector<uint8_t>& cells = PlacementHighlighter::ValidityCells();
  ASSERT_EQ(cells.size(), static_cast<size_t>(ObjectLayoutView::kCellCount));
  for (const int entry : {0, 1, 50, 51}) EXPECT_EQ(cells[entry], ObjectLayoutView::kCellBlocked) << entry;
  for (const int entry : {2, 52, 100, 101, 102}) EXPECT_EQ(cells[entry], ObjectLayoutView::kCellValid) << entry;
  EXPECT_FALSE(held->IsPlacementValid());
  EXPECT_FALSE(screens_.confirmEnabled) << "the confirm button goes off";
  Up();
  EXPECT_FALSE(validity.IsShown()) << "hidden when the drag ends";
  EXPECT_EQ(view.GetSelectedBuilding(), held) << "still held";

  SceneRefs::selection->ConfirmPlacement();
  Exchange();
  EXPECT_EQ(view.GetSelectedBuilding(), held) << "refused";
  EXPECT_TRUE(server_->CommandsOf(140006).empty());
  EXPECT_EQ(BaseGrid::Instance().GetCell(21, 21), 2) << "the producer's cells stay its own";

  // On to a free spot: (29, 29).
  Down(ScreenOf(22.5f, 22.5f));
  ASSERT_TRUE(input_->draggingBuilding);
  for (int i = 1; i <= 8; ++i) {
    const float d = 1.05f * static_cast<float>(i);
    Move(ScreenOf(22.5f + d, 22.5f + d));
  }
  ASSERT_EQ(held->GetCell(), (GridPoint{29, 29}));
  EXPECT_TRUE(held->IsPlacementValid());
  for (const int entry : {0, 1, 2, 50, 51, 52, 100, 101, 102}) {
    EXPECT_EQ(cells[entry], ObjectLayoutView::kCellValid) << entry;
  }
  Up();
  SceneRefs::selection->ConfirmPlacement();
  Exchange();
  EXPECT_EQ(view.GetSelectedBuilding(), nullptr);
  const auto sent = server_->CommandsOf(140006);
  ASSERT_EQ(sent.size(), 1u);
  Building* placed = view.FindBuildingById(BaseGrid::Instance().GetCell(29, 29));
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetTypeId(), 2);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"kind":1,"building_id":)" + std::to_string(placed->GetDataId()) +
                                                      R"(,"type_id":2,"grid_x":29,"grid_y":29})")
      << "level 0: a new building";
  EXPECT_NE(placed->GetDataId(), 2);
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
  SceneFlags::visitView = true;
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
// the player. What the bar then does is BaseTouchScreensTest's.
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
    ASSERT_EQ(screens_.barShows, Producer()) << "the first tap shows its context buttons";
    screens_.Take();
    Tap(21.5f, 21.5f);
    EXPECT_EQ(screens_.Take(), c.runs ? StepList{"runDefaultAction"} : StepList{});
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

TEST_F(BaseTouchTest, AFingerOnTheGroupAsksTheActionBarToRedrawItsButtons) {
  // The base asks the bar through its step; the bar's own redraw is its test.
  static int redraws;
  redraws = 0;
  const auto barStep = std::exchange(BaseView::screenSteps.reshowActionBar, [] { ++redraws; });
  SceneRefs::selection->Select(nullptr);
  SceneRefs::selection->AddCompanion(Producer()->gameObject());
  const GridPoint at = Producer()->GetCell();
  Down(ScreenOf(static_cast<float>(at.x) + 1.5f, static_cast<float>(at.y) + 1.5f));
  ASSERT_TRUE(input_->draggingBuilding);
  EXPECT_EQ(redraws, 1) << "the finger that lands on the group redraws the bar once";
  Up();
  SceneRefs::selection->ClearCompanions();
  BaseView::screenSteps.reshowActionBar = barStep;
}

}  // namespace
}  // namespace game
