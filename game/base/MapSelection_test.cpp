// Selecting map objects of the own base and placing bought buildings through
// the selection controller, against the fake game server: the selection
// hooks in pairs, the panels and the sounds, the held building's
// confirmation (140006) and the line of pieces that follows a wall, and the
// home sequence. What the selection hands its windows (the action bar, the
// placement panel, the HUD, the defence report, the daily notice) is
// recorded here; what they show is MapSelectionWindowsTest's.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "engine/physics/PlaneCollider.h"

#include "game/base/BaseView.h"
#include "game/base/BaseScreensRecorder_test.h"
#include "game/base/MapSelectionFixture_test.h"
#include "game/base/PlayerProfile.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/battle/control/SelectionState.h"
#include "game/core/GameClock.h"
#include "game/flow/GameFlowController.h"
#include "game/models/FriendBattleList.h"
#include "game/flow/TutorialManager.h"
#include "game/models/DailyTimeModel.h"
#include "game/models/HudLink.h"
#include "game/models/SceneRefs.h"
#include "game/net/keys/CommonKeys.h"
#include "game/models/BaseGrid.h"
#include "game/models/SceneFlags.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {

BaseView& View() { return BaseView::Instance(); }
// The lookup runs anew on each call, so a test can ask for the same id before and after a building
// is placed or discarded. Id 8 is the one the tests expect a confirmed purchase to take.
Building* Find(int32_t id) { return View().FindBuildingById(id); }
// The pointer is dereferenced unchecked, so the fixture's scene has to stand before the first
// call.
MapSelectionController& Selection() { return *SceneRefs::selection; }
// Gives the map object that SelectionState holds, while the controller's own GetSelected gives a
// game object. Tests that read both see whether the two agree.
MapObject* Selected() { return SelectionState::Instance().GetSelected(); }
using StepList = std::vector<std::string>;

// The home sequence's windows while it lives: the HUD (on top once opened),
// the defence report and the daily notice, each opening counted. The steps
// given before come back when it goes.
class HomeWindowsRecorder final : public HudLink {
 public:
  // The initialisers copy the static steps before the body replaces them, which is what lets the
  // destructor put them back. The lambdas capture nothing and find the recorder through current_,
  // so that pointer is set before the first of them is installed.
  HomeWindowsRecorder()
      : hudGiven_(HudLink::openStep),
        openHudGiven_(MapSelectionController::openHudStep),
        reportGiven_(MapSelectionController::openDefenseReportStep),
        dailyGiven_(MapSelectionController::dailyWindowStep) {
    current_ = this;
    // Answers with no HUD until openHudStep has run once; from then on the recorder itself stands
    // in for the open HUD.
    HudLink::openStep = [] { return current_->hudOpenings > 0 ? static_cast<HudLink*>(current_) : nullptr; };
    MapSelectionController::openHudStep = [] { ++current_->hudOpenings; };
    MapSelectionController::openDefenseReportStep = [] { ++current_->reportOpenings; };
    MapSelectionController::dailyWindowStep = [] { ++current_->dailyOpenings; };
  }
  // The given steps go back first and current_ is cleared last, so that no installed step can
  // follow a null pointer. One recorder lives at a time, since all of the steps share this single
  // pointer.
  ~HomeWindowsRecorder() {
    HudLink::openStep = hudGiven_;
    MapSelectionController::openHudStep = openHudGiven_;
    MapSelectionController::openDefenseReportStep = reportGiven_;
    MapSelectionController::dailyWindowStep = dailyGiven_;
    current_ = nullptr;
  }
  HomeWindowsRecorder(const HomeWindowsRecorder&) = delete;
  HomeWindowsRecorder& operator=(const HomeWindowsRecorder&) = delete;

  // Reports the HUD as uncovered, so a sequence that asks finds no other window lying over the
  // home screen.
  bool IsOnTop() const override { return true; }
  void HoldFlowBriefly() override {}
  void RefreshPlayerPicture() override {}
  void BuyProduct(const std::string&, int32_t) override {}

  int hudOpenings = 0;
  int reportOpenings = 0;
  int dailyOpenings = 0;

 private:
  HudLink::OpenStep hudGiven_;
  MapSelectionController::WindowStep openHudGiven_;
  MapSelectionController::WindowStep reportGiven_;
  MapSelectionController::DailyWindowStep dailyGiven_;
  static inline HomeWindowsRecorder* current_ = nullptr;
};

class MapSelectionTest : public MapSelectionFixture {
 protected:
  // A member of the fixture class, so each test starts with an empty record of the action bar and
  // the placement panel.
  testing::BaseScreensRecorder screens_;
};

// Walks one selection through its four changes: nothing to the first building, the same building
// again, a second building, and nothing. At each change the hooks of the old and the new object,
// the action bar and the sound list are compared.
TEST_F(MapSelectionTest, TapsSelectInPairsWithTheirPanelAndSound) {
  Building* first = Find(2);
  Building* second = Find(5);
  Selection().Select(first->gameObject());
  EXPECT_EQ(Selected(), first);
  EXPECT_TRUE(first->IsSelected());
  EXPECT_EQ(screens_.Take(), StepList{"openActionBar 2"});
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{20}));

  // Again: no hook runs (the overlay is not shown anew), the sound plays.
  SceneRefs::rectLayoutView->SetShown(false);
  Selection().Select(first->gameObject());
  EXPECT_FALSE(SceneRefs::rectLayoutView->IsShown());
  // Selecting the same object again must not push it into the previous slot, so that slot is still
  // empty after two taps.
  EXPECT_EQ(SelectionState::Instance().GetPrevious(), nullptr);
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{20, 20}));

  Selection().Select(second->gameObject());
  EXPECT_FALSE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  // The building that lost the selection becomes the previous one, and its IsSelected has already
  // gone back to false.
  EXPECT_EQ(SelectionState::Instance().GetPrevious(), first);
  EXPECT_EQ(screens_.barShows, second);

  Selection().Select(nullptr);
  EXPECT_FALSE(second->IsSelected());
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_EQ(screens_.barShows, nullptr) << "the bar is cleared";
  // The three sounds are two taps on the first building and one on the second. A fourth would mean
  // that clearing the selection plays one as well.
  EXPECT_EQ(Sounds().size(), 3u) << "clearing plays nothing";
}

TEST_F(MapSelectionTest, SoundsByTypeAndTheWorkList) {
  Selection().Select(Find(6)->gameObject());
  EXPECT_TRUE(Find(6)->IsSelected());
  EXPECT_TRUE(Sounds().empty()) << "type 7 has no sound";
  // Being on the work list gives a sound even to a type that has none of its own. The silent flag
  // still wins over it, which is why the silent selection is tried first and the list must stay
  // empty.
  PlayerProfile::Instance().AddToWorkList(*Find(6));
  Selection().Select(Find(6)->gameObject(), true);
  EXPECT_TRUE(Sounds().empty()) << "silent";
  Selection().Select(Find(6)->gameObject());
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{MapSelectionController::kWorkListSound}));

  struct Case {
    int32_t type, sound;
  };
  // Pairs of type and expected sound, where -1 means none. Neighbouring types pin the borders: 103
  // still gives 5 while 104 gives 93, and 890 gives 125 while 891 gives nothing. Type 0 stands for
  // a type that no rule matches.
  const Case cases[] = {{1, 7},     {7, -1},   {13, 8},    {27, 8},   {29, 100},  {69, 101}, {100, 5},
                        {103, 5},   {104, 93}, {114, 93},  {714, -1}, {717, 93},  {832, 125}, {850, -1},
                        {890, 125}, {891, -1}, {0, -1}};
  for (const Case& c : cases) EXPECT_EQ(MapSelectionController::SelectSoundOf(c.type), c.sound) << c.type;
  // The switch is static and would outlive this test, so it is put back below. The check between
  // is an EXPECT, which goes on after a failure, so the reset is reached either way.
  MapSelectionController::environmentSelectSound = true;
  EXPECT_EQ(MapSelectionController::SelectSoundOf(101), 93);
  MapSelectionController::environmentSelectSound = false;
}

// Follows one purchase from the held building to the command and the placed building. Building 2
// is selected beforehand so that the test can see the purchase take the selection away from it.
TEST_F(MapSelectionTest, ABoughtBuildingIsHeldThenConfirmedAndSent) {
  Selection().Select(Find(2)->gameObject());
  // Counted after the first selection, so that the later comparison shows just what holding the
  // new building adds.
  const size_t soundsBefore = Sounds().size();
  Selection().PlaceNewBuilding(2, 1, false);
  Building* held = Held();
  ASSERT_NE(held, nullptr);
  EXPECT_FALSE(Find(2)->IsSelected());
  EXPECT_EQ(Selection().GetSelected(), held->gameObject());
  EXPECT_EQ(Selected(), held);
  EXPECT_EQ(screens_.barShows, nullptr) << "no context panel";
  EXPECT_EQ(Sounds().size(), soundsBefore) << "and no sound";
  EXPECT_TRUE(screens_.panelOpen) << "the placement panel on the held building";

  // The cell is read while the building is still held, because after the confirmation Held gives
  // null. The expected parameters are built from it, so the test does not depend on where the
  // purchase first puts the building.
  const GridPoint cell = held->GetCell();
  Selection().ConfirmPlacement();
  Exchange();
  EXPECT_EQ(Held(), nullptr);
  const auto sent = server_->CommandsOf(140006);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params),
            R"({"kind":1,"building_id":8,"type_id":2,"grid_x":)" + std::to_string(cell.x) +
                R"(,"grid_y":)" + std::to_string(cell.y) + "}");
  Building* placed = Find(8);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(Selected(), placed) << "selected again after placement";
  // The single 20 comes from selecting building 2 at the start. Had the reselection after
  // placement not been silent, this count could not stay at one for a building with the same
  // sound.
  EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), 20), 1) << "silently: only its work start sounds";
  EXPECT_FALSE(screens_.panelOpen);
}

// A held building that is given up must leave no trace: the selection is empty, the panel closed,
// no 140006 sent, and the view still holds the five buildings it began with.
TEST_F(MapSelectionTest, CancelDiscardsTheHeldBuilding) {
  Selection().PlaceNewBuilding(2, 1, false);
  ASSERT_NE(Held(), nullptr);
  Selection().Deselect();
  Exchange();
  EXPECT_EQ(Held(), nullptr);
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_FALSE(screens_.panelOpen);
  EXPECT_TRUE(server_->CommandsOf(140006).empty());
  EXPECT_EQ(View().GetBuildings().size(), 5u);
}

TEST_F(MapSelectionTest, AnInvalidPlacementIsNotConfirmed) {
  Selection().PlaceNewBuilding(2, 1, false);
  ASSERT_NE(Held(), nullptr);
  // Sets the flag directly instead of moving the building onto an occupied cell, so the test
  // covers the confirmation's own check and not the search for free cells.
  Held()->SetPlacementValid(false);
  Selection().ConfirmPlacement();
  Exchange();
  EXPECT_NE(Held(), nullptr) << "still held";
  // The refused confirmation closes the panel even though the building stays held.
  EXPECT_FALSE(screens_.panelOpen);
  EXPECT_TRUE(server_->CommandsOf(140006).empty());
}

// Confirms four walls and checks the step kept between them. The step is the sign of the
// difference between the last two confirmed cells, taken on x when x differs and otherwise on y,
// and the next piece is offered one such step further on.
TEST_F(MapSelectionTest, ConfirmedWallsAreFollowedByTheNextPieceOneStepOn) {
  Selection().PlaceNewBuilding(8, 1, false);
  ASSERT_NE(Held(), nullptr);
  Held()->SetCell(20, 10);
  Selection().ConfirmPlacement();
  EXPECT_EQ(Selection().stepCell(), (GridPoint{20, 10}));
  EXPECT_EQ(Selection().stepOffset(), (GridPoint{0, 0})) << "no direction after a purchase";
  Building* second = Held();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetCell(), (GridPoint{20, 10})) << "next to the first, which stands there";
  EXPECT_EQ(Selected(), second);
  EXPECT_TRUE(screens_.panelOpen);

  second->SetCell(21, 10);
  Selection().ConfirmPlacement();
  // From (20, 10) to (21, 10) the difference is (1, 0), so the third piece waits at (22, 10).
  EXPECT_EQ(Selection().stepOffset(), (GridPoint{1, 0}));
  ASSERT_NE(Held(), nullptr);
  EXPECT_EQ(Held()->GetCell(), (GridPoint{22, 10}));

  // From (21, 10) to (22, 8) the difference is (1, -2). Although y changed by more, x is not zero
  // and gives the step (1, 0).
  Held()->SetCell(22, 8);
  Selection().ConfirmPlacement();
  EXPECT_EQ(Selection().stepOffset(), (GridPoint{1, 0})) << "x decides first";
  // From (22, 8) to (22, 6) x does not change, so y decides and its -2 is cut down to -1.
  Held()->SetCell(22, 6);
  Selection().ConfirmPlacement();
  EXPECT_EQ(Selection().stepOffset(), (GridPoint{0, -1}));
  Exchange();
  // Four confirmations make four commands. The piece offered after the fourth is not confirmed, so
  // nothing is sent for it.
  EXPECT_EQ(server_->CommandsOf(140006).size(), 4u);
}

// One building of type 18 brings the type to its limit here, so no next piece follows. Both
// holders of the selection, the state and the controller, have to be empty then.
TEST_F(MapSelectionTest, AtTheTypesLimitTheLineEndsWithNothingSelected) {
  Selection().PlaceNewBuilding(18, 1, false);
  ASSERT_NE(Held(), nullptr);
  Selection().ConfirmPlacement();
  EXPECT_EQ(Held(), nullptr);
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_EQ(Selection().GetSelected(), nullptr);
  EXPECT_FALSE(screens_.panelOpen);
}

TEST_F(MapSelectionTest, ThePaidLineKindNeedsNoFreeBuilderAndGoesOnToTheNextPiece) {
  // With no worker at all an ordinary need for a free builder would fail, so a successful
  // confirmation shows that this type skips it.
  PlayerData::GetInfo().workerCount = 0;
  Selection().PlaceNewBuilding(21, 1, false);
  ASSERT_NE(Held(), nullptr);
  Held()->SetCell(30, 30);
  Selection().ConfirmPlacement();
  EXPECT_EQ(View().CountBuildingsOfType(21), 1);
  // The layout holds id 8 as soon as the confirmation returns, before any Exchange with the
  // server.
  EXPECT_EQ(BaseGrid::Instance().GetCell(30, 30), 8);
  EXPECT_EQ(Selection().stepCell(), (GridPoint{30, 30}));
  ASSERT_NE(Held(), nullptr) << "the next piece";
  EXPECT_EQ(Selected(), Held());

  // A refused payment changes nothing.
  SetWallet(0, 0, 0, 0);
  // The wallet was emptied just before, so this confirmation fails on the price. The count stays
  // at one and the piece stays held for another try.
  Selection().ConfirmPlacement();
  EXPECT_EQ(View().CountBuildingsOfType(21), 1);
  EXPECT_NE(Held(), nullptr);
}

// Drives PlaceNextInLine directly on one existing wall. Every case starts from where the case
// before left the wall, so their order matters for the cells checked as freed.
TEST_F(MapSelectionTest, PiecesInALineGoOneCellBeyondTheGivenOne) {
  Building* wall = Find(7);
  ASSERT_NE(wall, nullptr);
  auto* input = SceneRefs::sceneController->gameObject()->AddComponent<BattleInputController>();
  struct Case {
    GridPoint previous, cell, placed;
  };
  // The step goes along the axis with the smaller difference that is not zero, and along x on a
  // tie: (10, 10) to (15, 12) differs by 5 and 2, so y grows to 13, while (13, 7) differs by 3 and
  // -3, so x grows to 14. Equal cells give no step. A previous cell with a zero in either
  // coordinate counts as none, as the last three cases show.
  const Case cases[] = {
      {{10, 10}, {10, 15}, {10, 16}}, {{10, 10}, {15, 12}, {15, 13}}, {{10, 10}, {12, 15}, {13, 15}},
      {{10, 10}, {13, 7}, {14, 7}},   {{10, 10}, {10, 5}, {10, 4}},   {{16, 16}, {16, 16}, {16, 16}},
      {{0, 0}, {10, 15}, {10, 15}},   {{10, 0}, {10, 15}, {10, 15}},  {{0, 12}, {30, 15}, {30, 15}},
  };
  for (const Case& c : cases) {
    const GridPoint before = wall->GetCell();
    input->PlaceNextInLine(*wall, c.cell, c.previous);
    EXPECT_EQ(wall->GetCell(), c.placed) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(wall->homeCell(), c.placed);
    EXPECT_EQ(BaseGrid::Instance().GetCell(c.placed.x, c.placed.y), 7) << "the layout holds it at once";
    // Two cases in a row end on (10, 15). In the second of them the old and the new cell are the
    // same, and the layout rightly still holds 7 there.
    if (before != c.placed) {
      EXPECT_EQ(BaseGrid::Instance().GetCell(before.x, before.y), 0);
    }
    // The drag continues from the new cell: grid x becomes world x, grid y becomes world z, and
    // the height is 0.
    EXPECT_EQ(input->dragGroundPoint, (engine::Vector3{static_cast<float>(c.placed.x), 0.0f,
                                                         static_cast<float>(c.placed.y)}));
  }
  // A blocked step falls back to the nearest free place searched from the cell.
  input->PlaceNextInLine(*wall, {19, 21}, {10, 21});
  // From (10, 21) to (19, 21) the step would lead to (20, 21), which building 2 occupies. The test
  // leaves the replacement cell open and asks only that the wall stands elsewhere and that
  // building 2 keeps its cell.
  EXPECT_NE(wall->GetCell(), (GridPoint{20, 21}));
  EXPECT_EQ(BaseGrid::Instance().GetCell(wall->GetCell().x, wall->GetCell().y), 7);
  EXPECT_EQ(BaseGrid::Instance().GetCell(20, 21), 2);
  // Towards the edge the footprint stays two cells inside.
  input->PlaceNextInLine(*wall, {47, 30}, {46, 30});
  // A plain step from 46 to 47 would go on to 48; the limit keeps x at 47 or less.
  EXPECT_LE(wall->GetCell().x, 47);
  EXPECT_EQ(BaseGrid::Instance().GetCell(wall->GetCell().x, wall->GetCell().y), 7);
}

TEST_F(MapSelectionTest, ADraggedBuildingTakesTheFreeCellUnderTheFinger) {
  engine::GameObject* cam = engine::GameObject::Create("Camera");
  auto* camera = cam->AddComponent<engine::Camera>();
  // An orthographic camera looking straight down at (25, 25) has no perspective, so a ground point
  // and its screen point belong together wherever the finger goes.
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(25);
  cam->transform()->SetPosition({25, 30, 25});
  cam->transform()->SetRotation(engine::Quaternion::Euler({90, 0, 0}));
  SceneRefs::mainCamera = camera;
  SceneRefs::objectRoot.Reset();
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  ground->AddComponent<engine::PlaneCollider>();
  ground->SetLayer(9);
  // The mask has just bit 9 set, the layer the ground was put on. The two numbers must match for
  // the finger's ray to meet the ground.
  SceneRefs::groundLayerMask = 1 << 9;
  auto* input = SceneRefs::sceneController->gameObject()->AddComponent<BattleInputController>();
  Building* moved = Find(6);  // 2 x 2 at (30, 10)
  bool down = false;
  // The first call puts finger 0 down and later calls move the same finger. Each one then runs a
  // frame, so that the input is taken in before the drag is asked to follow it.
  const auto touch = [&](float x, float z) {
    const engine::Vector3 s = camera->WorldToScreenPoint({x, 0.0f, z});
    if (down) {
      engine::InputDriver::MoveTouch(0, {s.x, s.y});
    } else {
      engine::InputDriver::BeginTouch(0, {s.x, s.y});
    }
    down = true;
    Step(1.0f / 30.0f);
  };

  // The touch points lie at the middle of a cell, so a small error in the projection cannot tip
  // them into the neighbouring one.
  touch(35.5f, 15.5f);
  input->DragObjectToTouch(*moved);
  EXPECT_EQ(moved->GetCell(), (GridPoint{35, 15}));
  EXPECT_EQ(moved->homeCell(), (GridPoint{35, 15}));
  // The 2 x 2 footprint at (35, 15) reaches to (36, 16), while its old corner at (30, 10) is free
  // again.
  EXPECT_EQ(BaseGrid::Instance().GetCell(36, 16), 6);
  EXPECT_EQ(BaseGrid::Instance().GetCell(30, 10), 0);
  touch(36.5f, 15.5f);  // one cell on, over where it stands itself
  input->DragObjectToTouch(*moved);
  EXPECT_EQ(moved->GetCell(), (GridPoint{36, 15}));
  // The footprint now covers x 36 and 37. Its own former cells must not count as occupied, or this
  // one-cell move would be turned away.
  EXPECT_EQ(BaseGrid::Instance().GetCell(35, 15), 0);

  touch(21.5f, 21.5f);  // onto building 2
  input->DragObjectToTouch(*moved);
  const GridPoint cell = moved->GetCell();
  EXPECT_NE(cell, (GridPoint{21, 21}));
  EXPECT_EQ(BaseGrid::Instance().GetCell(cell.x, cell.y), 6);
  EXPECT_EQ(BaseGrid::Instance().GetCell(21, 21), 2);
  EXPECT_EQ(BaseGrid::Instance().GetCell(36, 15), 0);
  // Lifts finger 0 and runs one more frame, so that the touch does not stay down after the test.
  engine::InputDriver::EndTouch(0);
  Step(1.0f / 30.0f);
}

TEST_F(MapSelectionTest, TheHomeSequenceGoesOnToTheDailyCheckAndEndsTwentyTwoFramesLater) {
  struct Case {
    int32_t tutorialStep;
    bool asksDailyRewards;
  };
  // The two steps lie on either side of the border: at 2099 no 360006 is sent, at 2100 exactly one
  // is. The sequence itself runs the same in both cases.
  for (const Case& c : {Case{2099, false}, Case{2100, true}}) {
    TutorialManager::Instance().SetStep(c.tutorialStep);
    MapSelectionController::homeShown = false;
    auto* home = engine::GameObject::Create("home")->AddComponent<MapSelectionController>();
    Step(1.0f / 30.0f);  // start and the first frame
    EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceDailyCheck) << "1, 5, 3 at once";
    EXPECT_TRUE(MapSelectionController::homeShown);
    // The step above was frame 1, so these twenty bring the count to 21. The sequence must still
    // be waiting then and end on frame 22.
    for (int frame = 2; frame <= 21; ++frame) Step(1.0f / 30.0f);
    EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceDailyCheck);
    Step(1.0f / 30.0f);
    EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceIdle) << "no daily window: it ends";
    // Its reply is not scripted: only what reached the server counts here.
    Advance(0.5f);
    Settle();
    EXPECT_EQ(server_->CommandsOf(360006).size(), c.asksDailyRewards ? 1u : 0u) << c.tutorialStep;
    // The component would go on stepping beside the one made for the next case, so its object is
    // removed first.
    engine::Object::Destroy(home->gameObject());
  }
}

// A due notice over a quiet home screen after the tutorial: the daily
// window opens on the 22nd frame and the sequence waits; the next check
// finds it shown and ends.
TEST_F(MapSelectionTest, TheDailyCheckOpensTheDueNoticeOnceThenEnds) {
  HomeWindowsRecorder windows;
  TutorialManager::Instance().SetDone(true);
  DailyTimeModel& daily = DailyTimeModel::Instance();
  daily.id = 424242;  // not the notice the player last acted on
  daily.enabled = true;
  // The notice began a minute ago and lasts another hour, so it stays active through all the
  // frames stepped here.
  daily.startTime = GameClock::NowSeconds() - 60;
  daily.endTime = GameClock::NowSeconds() + 3600;
  daily.text = "Festival";
  ASSERT_TRUE(daily.IsActive());
  SceneRefs::selection->SetEnabled(false);  // the scene's own sequence would show the notice first
  auto* home = engine::GameObject::Create("home")->AddComponent<MapSelectionController>();
  for (int frame = 1; frame <= 21; ++frame) Step(1.0f / 30.0f);
  EXPECT_EQ(windows.hudOpenings, 1) << "the sequence's entry opens the HUD";
  EXPECT_EQ(windows.dailyOpenings, 0) << "not before the 22nd frame";
  Step(1.0f / 30.0f);
  EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceDailyCheck) << "the window opened: it waits";
  EXPECT_EQ(windows.dailyOpenings, 1);
  EXPECT_TRUE(daily.shown);
  // The check counts a full 22 frames again after opening the window. This time the notice is
  // marked as shown, so nothing opens and the sequence ends.
  for (int frame = 1; frame <= 22; ++frame) Step(1.0f / 30.0f);
  EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceIdle) << "shown once: it ends";
  EXPECT_EQ(windows.dailyOpenings, 1);
  SceneRefs::selection->SetEnabled(true);
  engine::Object::Destroy(home->gameObject());
}

// With events reported since the last visit, entering the base shows their
// report once and waits in 5; the window's report of 3 moves it on to the
// daily check. Without them (or once shown) it goes on to 3 at once.
TEST_F(MapSelectionTest, AReportedBaseShowsItsReportOnceBeforeTheDailyCheck) {
  HomeWindowsRecorder windows;
  SceneRefs::selection->SetEnabled(false);
  FriendBattleList& battles = FriendBattleList::Instance();
  // Any count above zero would do as a reported event; together with the cleared reportShown it
  // makes the report due.
  battles.counters[0] = 2;
  battles.reportShown = false;
  auto* home = engine::GameObject::Create("home")->AddComponent<MapSelectionController>();
  Step(1.0f / 30.0f);
  EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceResults);
  EXPECT_EQ(windows.reportOpenings, 1);
  EXPECT_TRUE(battles.reportShown);
  // The report's close moves the sequence on.
  home->WaitInSequence();
  EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceDailyCheck);

  // A second start from idle, with the counter still at 2: reportShown alone now keeps the report
  // from opening again.
  home->ResetSequence();
  home->StartSequence();
  EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceDailyCheck) << "shown once";
  EXPECT_EQ(windows.reportOpenings, 1);
  SceneRefs::selection->SetEnabled(true);
  engine::Object::Destroy(home->gameObject());
}

TEST_F(MapSelectionTest, WindowsMoveTheSequenceOnAndAVisitShowsNothing) {
  HomeWindowsRecorder windows;
  auto* home = engine::GameObject::Create("home")->AddComponent<MapSelectionController>();
  // No frame has run for this object yet, so the call itself moves the sequence to the daily
  // check.
  home->WaitInSequence();
  EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceDailyCheck);
  home->ResumeSequence();
  EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceDailyCheck) << "only from 4";
  home->EndSequence();
  EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceIdle) << "4 ends in 0";
  home->StartSequence();
  EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceDailyCheck);
  home->ResetSequence();
  EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceIdle);

  // On a visit the start still marks the home as shown, but the sequence stays idle. homeShown is
  // cleared first so that the check can see it being set.
  SceneFlags::visitView = true;
  MapSelectionController::homeShown = false;
  home->StartSequence();
  EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceIdle);
  EXPECT_TRUE(MapSelectionController::homeShown);

  // The flow holding the home windows back: the same, on the own base.
  const int hudOpenings = windows.hudOpenings;
  // The count was taken just before, because the earlier starts in this test may already have
  // opened the HUD. Only openings caused by the suppressed start matter here.
  SceneFlags::visitView = false;
  GameFlowController::Instance().ResultAndHomeForTesting().homeWindowSuppressed = true;
  MapSelectionController::homeShown = false;
  home->StartSequence();
  GameFlowController::Instance().ResultAndHomeForTesting().homeWindowSuppressed = false;
  EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceIdle);
  EXPECT_TRUE(MapSelectionController::homeShown);
  EXPECT_EQ(windows.hudOpenings, hudOpenings) << "no main window";
}

}  // namespace
}  // namespace game
