/*
 * Runs the slot model against an own base of five buildings and a server whose replies the tests
 * script. The fixture loads that base anew for each test, so expected ids and cells can be plain
 * numbers. Slots are filled by a capture, a copy or a list of positions, then read back through
 * GetSlot, which prunes as it reads. Where the base itself is moved, the tests look at both the
 * building's own cell and the layout's cell grid. Requests take effect in two steps: the call
 * itself, then Exchange, after which the reply's results are checked.
 */
#include "game/models/ModeSlotModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/ServerApiCalls.h"
#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/base/LayoutEditorRecorder_test.h"
#include "game/platform/ClientSettings.h"
#include "game/net/messages/base/BaseLayoutListRequest.h"
#include "game/net/messages/base/BaseLayoutLoadRequest.h"
#include "game/net/messages/base/BaseLayoutRequest.h"
#include "game/net/messages/base/LayoutSlotPurchaseRequest.h"
#include "game/models/BaseLayout.h"
#include "game/models/SceneFlags.h"
#include "game/models/PlayerWallet.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

ModeSlotModel& Model() { return ModeSlotModel::Instance(); }
Building* Find(int32_t id) { return BaseView::Instance().FindBuildingById(id); }
// The id must belong to a building of the base, because the result of Find is used without a null
// check.
GridPoint CellOf(int32_t id) { return Find(id)->GetCell(); }

// The ids come in the slot's own iteration order, so comparing them with a list checks the order
// as well as the content.
std::vector<int32_t> Ids(const ModeSlotModel::Slot& slot) {
  std::vector<int32_t> ids;
  for (const auto& [id, entry] : slot) ids.push_back(id);
  return ids;
}

// The base: main building 1 (4x4) at (10, 10), producers 2 and 5 (3x3) at
// (20, 20) and (20, 25), walls 3 and 4 at (30, 30) and (31, 30).
class ModeSlotModelTest : public testing::BaseViewTest {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    ClientSettings::Instance().SetActiveLayout(1);
    // In each entry the first number is the building id and the last two are its cell:
    // "5|2|1|20|25" is building 5 at (20, 25).
    LoadOwnBase(R"(["1|1|1|10|10","2|2|1|20|20","3|8|1|30|30","4|8|1|31|30","5|2|1|20|25"])");
    // A fatal failure here keeps the test body from running on an incomplete base.
    ASSERT_EQ(BaseView::Instance().GetBuildings().size(), 5u);
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
  }
  void TearDown() override {
    BaseView::Instance().DestroyAll();
    BaseViewTest::TearDown();
  }
  // The building parked beyond the map width, as the editor's storage
  // leaves it.
  static void Park(int32_t id) {
    Building* building = Find(id);
    // Cell and size are read before the move, since SetCell changes the cell that the layout call
    // below still needs as its starting point.
    const GridPoint cell = building->GetCell();
    const GridPoint size = building->GetFootprintSize();
    const int32_t width = BaseLayout::Instance().width;
    building->SetCell(cell.x + width, cell.y);
    // The building and the layout each keep a position, so both get the same shifted cell:
    // building 5 goes from (20, 25) to (20 + width, 25).
    BaseLayout::Instance().MoveBuilding(building, cell.x + width, cell.y, size.x, size.y);
  }
  // A fixed object (an obstacle) of the base at the cell, with the size.
  static void AddObstacle(int32_t id, GridPoint cell, GridPoint size) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->objectClass = MapObjectData::kClassObstacle;
    record->cell = cell;
    record->footprint = size;
    record->kind = static_cast<BuildingKind>(20);  // a code no enumerator names
    // Only a placement record is added, with no Building in the view, so Find and CellOf are not
    // for obstacle ids. A record already under this id is replaced.
    BaseLayout::Instance().placements->insert_or_assign(id, record);
  }
  // Only for slots 1 to 8, as GetSlot gives null for others. The reference is to the model's own
  // slot, so writing through it edits the layout, and each call prunes again.
  static ModeSlotModel::Slot& SlotOf(int32_t slot) { return *Model().GetSlot(slot); }
};

TEST_F(ModeSlotModelTest, FlagsFollowTheSlotStatesAndTheLockRules) {
  struct Lock {
    int32_t slot;
    bool locked;
    bool openAndEmpty;
  };
  // Slots 3 and 8 are lockable and start locked. The numbers 0 and 9 lie outside the range and are
  // expected to read as unlocked and empty rather than fail.
  for (const Lock& c : std::vector<Lock>{{1, false, true}, {2, false, true}, {3, true, false}, {6, false, true},
                                         {8, true, false}, {0, false, true}, {9, false, true}}) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(Model().IsSlotLocked(c.slot), c.locked);
    EXPECT_EQ(Model().IsSlotOpenAndEmpty(c.slot), c.openAndEmpty);
  }
  // Slot 3 opened, slot 4 stays locked, slot 1 holds a layout and is
  // marked; slots 0 and 9 change nothing.
  Model().ApplySlotStates({{3, 1, 0, false}, {4, 0, 1, false}, {1, 0, 5, true}, {0, 1, 0, true}, {9, 1, 0, true}});
  EXPECT_FALSE(Model().IsSlotLocked(3));
  EXPECT_TRUE(Model().IsSlotLocked(4));
  // The third value of a state decides the empty flag: 1 for slot 4 and 5 for slot 1 both clear
  // it. Slot 4 is thus filled while still locked.
  EXPECT_FALSE(Model().GetEmptyFlag(4));
  EXPECT_FALSE(Model().GetEmptyFlag(1));
  EXPECT_TRUE(Model().markers[0]);
  // The whole array is compared because the states for 0 and 9 also carry a marker, which must not
  // land on any other slot.
  EXPECT_EQ(Model().markers, (std::array<bool, 8>{true, false, false, false, false, false, false, false}));
  Model().MarkSlotUnlocked(4);
  EXPECT_FALSE(Model().IsSlotLocked(4));
  EXPECT_TRUE(Model().GetEmptyFlag(9));
}

TEST_F(ModeSlotModelTest, CaptureCopyAndEditKeepOwnCellsAndPruneGoneBuildings) {
  Park(5);
  // The active layout differs from the captured slot 4, so the label and the flag checked below
  // show which of the two numbers was used.
  ClientSettings::Instance().SetActiveLayout(2);
  Model().CaptureSlot(4);
  // Building 5 is parked beyond the map width and so is left out of the capture.
  EXPECT_EQ(Ids(SlotOf(4)), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(SlotOf(4).find(1)->label, "layout_2") << "labelled with the active layout";
  EXPECT_FALSE(Model().GetEmptyFlag(2));

  Model().CopySlot(4, 7);
  EXPECT_EQ(SlotOf(7).find(2)->label, "layout_7");
  EXPECT_FALSE(Model().GetEmptyFlag(7));
  Model().BeginEdit(7);
  EXPECT_TRUE(Model().GetMovedEntries(7).empty());
  // This changes the slot and not the working copy taken by BeginEdit, so building 2 now differs:
  // (5, 6) in the slot against (20, 20) in the copy.
  SlotOf(7).find(2)->cell = {5, 6};
  EXPECT_EQ(SlotOf(4).find(2)->cell, (GridPoint{20, 20})) << "a copy owns its cell";
  const std::vector<LayoutPlacement> moved = Model().GetMovedEntries(7);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ((std::vector<int32_t>{moved[0].objectId, moved[0].x, moved[0].y}), (std::vector<int32_t>{2, 5, 6}));
  Model().CommitEdit(7);
  EXPECT_EQ(SlotOf(7).find(2)->cell, (GridPoint{20, 20})) << "the working copy wins";

  // A building gone from the base leaves the slot on the next read.
  BaseLayout::Instance().placements->erase(3);
  EXPECT_EQ(Ids(SlotOf(4)), (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(Model().GetSlot(9), nullptr);

  // Without the own base's placements on hand nothing looks gone.
  BaseLayout::Placements* own = BaseLayout::Instance().placements;
  // The pointer is kept in own and put back afterwards. While it is null, pruning has nothing to
  // compare with and must leave the entries alone.
  BaseLayout::Instance().placements = nullptr;
  EXPECT_EQ(Ids(SlotOf(4)), (std::vector<int32_t>{1, 2, 4}));
  BaseLayout::Instance().placements = own;
  // Building 4 is gone from here on, but its entry must stay while the visit flag is set and drop
  // out on the first read after it is cleared.
  own->erase(4);
  SceneFlags::visitView = true;
  EXPECT_EQ(Ids(SlotOf(4)), (std::vector<int32_t>{1, 2, 4})) << "a visited base is shown";
  SceneFlags::visitView = false;
  EXPECT_EQ(Ids(SlotOf(4)), (std::vector<int32_t>{1, 2}));
}

// A copy the server took carries the source's marker with its layout; a
// source outside 1..8 moves no marker and copies nothing.
TEST_F(ModeSlotModelTest, ACompletedCopyCarriesTheSourcesMarkerWithItsLayout) {
  Model().CaptureSlot(4);
  const struct {
    int32_t from;
    bool fromMarker, toMarkerBefore, toMarkerAfter;
    bool copied;
  } cases[] = {
      {4, true, false, true, true},
      {4, false, true, false, true},
      {9, false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " " << c.fromMarker << " " << c.toMarkerBefore);
    // The target is emptied for each case, so entries copied by an earlier case cannot pass for
    // this one's result.
    Model().GetSlot(7)->clear();
    // Source 9 would index past the eight markers, so only sources within the range get one set.
    if (c.from <= ModeSlotModel::kSlotCount) Model().markers[static_cast<size_t>(c.from - 1)] = c.fromMarker;
    Model().markers[6] = c.toMarkerBefore;
    Model().CompleteCopy(c.from, 7);
    EXPECT_EQ(Model().markers[6], c.toMarkerAfter);
    EXPECT_EQ(Ids(SlotOf(7)), c.copied ? Ids(SlotOf(4)) : std::vector<int32_t>{});
  }
}

TEST_F(ModeSlotModelTest, FixedObjectsOverlapOnlyWhenSharingACell) {
  AddObstacle(90, {14, 10}, {2, 2});  // right of building 1 (10..13)
  struct Case {
    GridPoint cell;
    bool overlaps;
  };
  // The obstacle covers x 14 to 15 and y 10 to 11. Building 1 is four cells wide: at x 10 it ends
  // at 13 and only touches, at x 11 it reaches 14 and overlaps, and at x 16 it starts just past
  // the obstacle.
  for (const Case& c : std::vector<Case>{{{10, 10}, false}, {{11, 10}, true}, {{10, 12}, false}, {{16, 9}, false},
                                         {{11, 11}, true}}) {
    SCOPED_TRACE(::testing::Message() << c.cell.x << "," << c.cell.y);
    // Each call rebuilds the slot, so it holds building 1 alone; the 4x4 size comes from the
    // building's placement, not from the position passed in.
    Model().ApplySlotPositions(1, {{1, c.cell.x, c.cell.y}}, 0);
    EXPECT_EQ(Model().SlotOverlapsFixedObjects(1), c.overlaps);
  }
  EXPECT_EQ(Model().GetFixedPlacements().size(), 1u);
  EXPECT_FALSE(Model().SlotCoversBase(1)) << "four movable buildings are missing";
  Model().ApplySlotPositions(1, {{1, 10, 10}, {2, 20, 20}, {3, 30, 30}, {4, 31, 30}, {5, 20, 25}, {77, 1, 1}}, 0);
  EXPECT_EQ(Ids(SlotOf(1)), (std::vector<int32_t>{1, 2, 3, 4, 5})) << "an unknown building is skipped";
  // Obstacle 90 is still on the base and not in the slot, so fixed objects do not count towards
  // covering it.
  EXPECT_TRUE(Model().SlotCoversBase(1));
}

TEST_F(ModeSlotModelTest, ApplySlotToBaseMovesTheLayoutAndStoresWhatItLeavesOut) {
  // Buildings 1 and 2 claim the same cell (30, 10) on purpose, and 4 and 5 are left out, to show
  // how a clash and a gap are settled.
  Model().ApplySlotPositions(3, {{1, 30, 10}, {2, 30, 10}, {3, 5, 40}}, 0);
  EXPECT_FALSE(Model().ApplySlotToBase(3)) << "the layout window is closed";
  EXPECT_EQ(CellOf(1), (GridPoint{10, 10}));

  // The recorder stands in for the open layout window, so it must come after the refused call
  // above and before the one that succeeds.
  testing::LayoutEditorRecorder editor;
  ASSERT_TRUE(Model().ApplySlotToBase(3));
  // The wider main building takes the claimed cells; the producer goes to a
  // free place near them.
  EXPECT_EQ(CellOf(1), (GridPoint{30, 10}));
  // The grid must name building 1 at the cell the building reports, otherwise view and layout
  // would have drifted apart.
  EXPECT_EQ(BaseLayout::Instance().GetCell(30, 10), 1);
  const GridPoint producer = CellOf(2);
  EXPECT_NE(producer, (GridPoint{30, 10}));
  EXPECT_LE(producer.x, BaseLayout::Instance().width);
  EXPECT_EQ(BaseLayout::Instance().GetCell(producer.x, producer.y), 2);
  EXPECT_EQ(CellOf(3), (GridPoint{5, 40}));
  // Wall 4 and producer 5 are not in the layout: the editor stores them
  // (off the map: BaseLayoutWindowTest.ASlotAppliedToTheBaseStoresWhatItLeavesOutOffTheMap).
  EXPECT_EQ(editor.stored, (std::vector<int32_t>{4, 5}));
}

TEST_F(ModeSlotModelTest, ServerCallsFillTheModelAndTheWallet) {
  SetWallet(0, 0, 0, 500);
  ScriptReply(LayoutSlotPurchaseRequest::kCommand, JsonCodec::Deserialize(R"({"premium":"420"})"));
  Model().UnlockSlot(5, 100);
  // This must be read before Exchange: 500 less the cost of 100 gives 400, and the reply then
  // replaces it with 420.
  EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), 400) << "paid before the reply";
  Exchange();
  EXPECT_EQ(Params(LayoutSlotPurchaseRequest::kCommand), R"({"layout_number":5,"premium":100})");
  EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), 420) << "the server's amount wins";
  EXPECT_FALSE(Model().IsSlotLocked(5));

  // A reply without an amount keeps the wallet.
  ScriptReply(LayoutSlotPurchaseRequest::kCommand, JsonCodec::Deserialize("{}"));
  Model().UnlockSlot(7, 20);
  Exchange();
  // The second purchase starts from 420, and 420 less 20 is 400.
  EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), 400);
  EXPECT_FALSE(Model().IsSlotLocked(7));

  ScriptReply(BaseLayoutListRequest::kCommand,
              JsonCodec::Deserialize(R"({"layout_current":"12","layout_second":"7","placements1":[
                  {"layout_number":"8","layout_slot1":"1","layout_slot2":"1"}],"layout_marked":[8]})"));
  // The setting is moved away from 1 first, so the 1 expected below cannot simply be the value
  // that SetUp stored.
  ClientSettings::Instance().SetActiveLayout(3);
  Model().RequestSlotStates();
  Exchange();
  EXPECT_EQ(Model().activeSlot, 1) << "an active layout outside 1..8 becomes 1";
  EXPECT_EQ(Model().secondActiveSlot, 7);
  EXPECT_FALSE(Model().IsSlotLocked(8));
  EXPECT_FALSE(Model().GetEmptyFlag(8));
  EXPECT_TRUE(Model().markers[7]);

  // This one reply serves the three loads of the loop and the one after it, whichever slot is
  // asked for.
  ScriptReply(BaseLayoutLoadRequest::kCommand,
              JsonCodec::Deserialize(R"({"placements1":[{"building_id":"2","pos_x":"5","pos_y":"6"}]})"));
  // Each load's purpose hands the open editor its step (the editor applies
  // the slot: BaseLayoutWindowTest.ALayoutLoadedToEditIsAppliedToTheBase).
  struct Load {
    int32_t purpose;
    const char* step;
  };
  for (const Load& c : {Load{ModeSlotModel::kLoadToEdit, "ApplySlotLayout"},
                        Load{ModeSlotModel::kLoadToActivate, "ActivateEditedSlot"},
                        Load{ModeSlotModel::kLoadToCopy, "ShowCopyPanel"}}) {
    SCOPED_TRACE(c.step);
    // A new recorder for each pass holds only that load's step, and its end with the scope leaves
    // the editor closed for the last load.
    testing::LayoutEditorRecorder editor;
    ServerApi::LoadLayoutSlot(6, c.purpose);
    Exchange();
    EXPECT_EQ(Ids(SlotOf(6)), (std::vector<int32_t>{2}));
    EXPECT_EQ(editor.steps, (std::vector<std::string>{c.step}));
  }
  // With the editor closed the reply fills the slot alone.
  ServerApi::LoadLayoutSlot(7, ModeSlotModel::kLoadToEdit);
  Exchange();
  EXPECT_EQ(Ids(SlotOf(7)), (std::vector<int32_t>{2}));
  // The slot now has building 2 at (5, 6), yet on the base it stays at (20, 20): loading a layout
  // does not apply it.
  EXPECT_EQ(CellOf(2), (GridPoint{20, 20}));
}

TEST_F(ModeSlotModelTest, AnotherAccountStartsFromTheInitialStateTheSameAccountKeepsIt) {
  Model().CaptureSlot(1);
  Model().MarkSlotUnlocked(3);
  ASSERT_FALSE(Model().IsSlotEmpty(1));
  // The user id changes and then returns to the same account, so the slots must outlive the change
  // in between and reset only for a different account.
  AccountSession::Instance().SetUserId("");
  AccountSession::Instance().SetUserId(userId_);
  EXPECT_FALSE(Model().IsSlotEmpty(1)) << "the same account signs in again";
  AccountSession::Instance().SetUserId("someone-else");
  EXPECT_TRUE(Model().IsSlotEmpty(1));
  EXPECT_TRUE(Model().IsSlotLocked(3));
  EXPECT_TRUE(Model().GetEmptyFlag(1));
}

}  // namespace
}  // namespace game
