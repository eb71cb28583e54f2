// Editing the own base end to end: a base loaded from the server's layout
// reply, each edit made through the base view, its command as the fake
// server received it, the wallet after payment and the layout's three
// grids; then the refusals that must leave everything as it was, and what
// a settled group move hands the action bar (the bar's own part:
// PlacementByTouchTest.ASettledGroupMoveTurnsTheBarsGroupUpgradeOffOnARefusedPlaceAndOnAgain).

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/media/Camera.h"
#include "game/base/BaseView.h"
#include "game/base/BaseScreensRecorder_test.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/base/LayoutEditorRecorder_test.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/models/PlayerData.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/base/BaseLayoutRequest.h"
#include "game/models/BaseLayout.h"
#include "game/models/DataItem.h"
#include "game/models/GameItem.h"
#include "game/models/KeyedListRegistry.h"
#include "game/net/ProtocolKeys.h"
#include "game/base/WorldLabelManager.h"

namespace game {
namespace {

using Amounts = WalletAmounts;

// Builds the wallet part of a reply. The amounts travel as texts, and their order is fixed: the
// three resources at 0 to 2, premium at 3.
JsonData WalletPayload(const Amounts& a) {
  return JsonObject{{std::string(ProtocolKeys::kWallet1), std::to_string(a[0])},
                    {std::string(ProtocolKeys::kWallet2), std::to_string(a[1])},
                    {std::string(ProtocolKeys::kWallet3), std::to_string(a[2])},
                    {std::string(ProtocolKeys::kPremium), std::to_string(a[3])}};
}

// Each test starts from these amounts, so the expected wallets below are differences from them:
// 4900 means 100 was paid.
constexpr Amounts kStartWallet{5000, 5000, 5000, 100};

BaseView& View() { return BaseView::Instance(); }
BaseLayout& Layout() { return BaseLayout::Instance(); }
Building* Find(int32_t id) { return View().FindBuildingById(id); }
MapSelectionController& Selection() { return *SceneRefs::selection; }
// The three grids at a cell: its id, its first half-cell's cost, its
// footprint count.
std::array<int32_t, 3> Grids(int32_t x, int32_t y) {
  // The navigation grid has two half-cells to a cell on each axis, so cell (30, 10) starts at
  // half-cell (60, 20).
  return {Layout().GetCell(x, y), (*Layout().navGrid)(2 * x, 2 * y), Layout().footprintCounts(x, y)};
}
// The buildings become the selection list and start their group move, as
// the touch input does when a selection is dragged.
void Group(std::initializer_list<int32_t> ids) {
  // The selection is cleared before the ids are added, so that the group is meant to hold just
  // these buildings. Each id must be on the base, as the result of Find is used unchecked.
  Selection().Select(nullptr);
  for (int32_t id : ids) {
    Selection().AddCompanion(Find(id)->gameObject());
    Find(id)->BeginGroupMove();
  }
}

// The base: main building 1 (4x4) at (10, 10), producers 2 and 5 (type 2,
// 3x3) at (20, 20) and (20, 25), walls 3 and 4 at (30, 30) and (31, 30).
class BaseEditTest : public testing::ApiTest, protected testing::BaseViewPart {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    StartBaseView(*this);
    // Each row reads id|type|level|x|y. The ids end at 5, so the first building a test places gets
    // id 6.
    LoadOwnBase(R"(["1|1|1|10|10","2|2|1|20|20","3|8|1|30|30","4|8|1|31|30","5|2|1|20|25"])");
    // A fatal failure in SetUp keeps the test body from running, which matters because the bodies
    // use Find(1) to Find(5) without a null check.
    ASSERT_EQ(BaseView::Instance().GetBuildings().size(), 5u);
    // The fixture's level rows hold no storage limits: room for every refund.
    PlayerData::SetCapacity1(100000);
    PlayerData::SetCapacity2(100000);
    PlayerData::SetCapacity3(100000);
    SetWallet(kStartWallet[0], kStartWallet[1], kStartWallet[2], kStartWallet[3]);
    // Replies that carry no amounts leave the wallet as the client has it.
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the buildings go first, while the base view and
    // the fake server still stand.
    BaseView::Instance().DestroyAll();
    StopBaseView();
    ApiTest::TearDown();
  }

};

// One row of the edit table: what to do, the one command it must produce, and what must hold once
// the server has answered.
struct Edit {
  const char* name;
  std::function<void()> run;
  // Must reach the server exactly once. An edit may send other commands too, as the cancelled
  // construction first sends its purchase.
  int32_t command;
  const char* params;  // as the server received them
  Amounts wallet;      // after payment
  std::function<void()> check;  // the scene and the grids afterwards
  // Commands whose reply carries the wallet, and the amounts it carries
  // (the server agrees with the client).
  std::vector<std::pair<int32_t, Amounts>> replies = {};
};

// GoogleTest finds this by argument lookup and prints the row's name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.name; }

class BaseEditCaseTest : public BaseEditTest, public ::testing::WithParamInterface<Edit> {};

// Each row runs on a freshly loaded base. For type 2 the prices that show up here are 100 and 10
// for level 1, and 200 and 20 for level 2, taken from the first two wallets.
const Edit kEdits[] = {
    {"a new building bought at level 1 is built from level 0",
     [] {
       // The level asked for is 1, but after the confirmation the building stands at level 0 and
       // working: level 1 is what the construction leads to.
       View().BeginPlacement(2, 1, 30, 10);
       View().ConfirmPlacement();
     },
     140006, R"({"kind":1,"building_id":6,"type_id":2,"grid_x":30,"grid_y":10})", {4900, 4990, 5000, 100},
     [] {
       Building* placed = Find(6);
       ASSERT_NE(placed, nullptr);
       EXPECT_EQ(placed->GetLevel(), 0);
       EXPECT_EQ(placed->GetState(), Building::kStateWorking);
       EXPECT_EQ(View().CountBuildingsOfType(2), 3);
       // The half-cell at the footprint's corner stays walkable although the cell is taken, so the
       // id grid and the navigation grid must be checked apart.
       EXPECT_EQ(Grids(30, 10), (std::array<int32_t, 3>{6, BaseLayout::NavWalkable, 1}));
       EXPECT_EQ(Grids(31, 11)[0], 6);
       // Half-cell (63, 23) belongs to cell (31, 11), the middle of the 3x3 footprint that starts
       // at (30, 10).
       EXPECT_EQ((*Layout().navGrid)(63, 23), BaseLayout::NavBlocked) << "inside the footprint";
       EXPECT_EQ(View().placingObject.Get(), nullptr);
     },
     {{140006, {4900, 4990, 5000, 100}}}},
    {"a catalogue object (kind 15) is sent with its table code and index",
     [] {
       // Type 812 goes out under 140028 instead of the building purchase 140006, and the wallet
       // stays as it was.
       View().BeginPlacement(812, 1, 40, 40);
       View().ConfirmPlacement();
     },
     140028, R"({"building_id":6,"type_id":812,"kind":1,"index":12,"grid_x":40,"grid_y":40})", kStartWallet,
     [] { EXPECT_EQ(Grids(40, 40)[0], 6); },
     {{140028, kStartWallet}}},
    {"one building moved",
     [] {
       Building* moved = Find(2);
       // The building is selected before its move begins, the same order the other single-building
       // moves in this file use.
       Selection().Select(moved->gameObject());
       ASSERT_TRUE(View().BeginMove(*moved));
       // The offsets 4.6 and -0.4 come out as 4 and 0 whole cells, which takes the building from
       // (20, 20) to (24, 20).
       View().DragMovingBuilding(4.6f, -0.4f);
       View().EndDrag(moved->gameObject(), true);
     },
     140011, R"({"building_id":2,"grid_x":24,"grid_y":20})", kStartWallet,
     [] {
       EXPECT_EQ(Find(2)->GetState(), Building::kStateIdle);
       // All three grids must give the old place up: no id, walkable again and a footprint count
       // of 0.
       EXPECT_EQ(Grids(20, 20), (std::array<int32_t, 3>{0, BaseLayout::NavWalkable, 0}));
       EXPECT_EQ(Grids(24, 20)[0], 2);
       // The far corner of the 3x3 footprint, two cells on from (24, 20) on each axis.
       EXPECT_EQ(Grids(26, 22)[0], 2);
       EXPECT_EQ(Layout().GetPlacement(2)->cell, (GridPoint{24, 20}));
     }},
    {"a group dragged together",
     [] {
       Group({2, 5});
       // Both buildings shift by the same (5, 1), so (20, 20) becomes (25, 21) and (20, 25)
       // becomes (25, 26). The move goes out as one command listing both.
       View().DragSelection(5.0f, 1.0f);
       View().EndGroupDrag(true);
     },
     140019, R"({"moves":[{"building_id":2,"grid_x":25,"grid_y":21},{"building_id":5,"grid_x":25,"grid_y":26}]})",
     kStartWallet,
     [] {
       EXPECT_EQ(Grids(20, 20)[0], 0);
       EXPECT_EQ(Grids(25, 21)[0], 2);
       EXPECT_EQ(Grids(25, 26)[0], 5);
       EXPECT_EQ(Find(5)->GetState(), Building::kStateIdle);
     }},
    {"a group turned a quarter",
     [] {
       Group({2, 5});
       // Turning needs no closing drag: the call itself settles the cells and sends the same group
       // command as a drag.
       ASSERT_TRUE(View().RotateSelection());
     },
     140019, R"({"moves":[{"building_id":2,"grid_x":18,"grid_y":22},{"building_id":5,"grid_x":23,"grid_y":22}]})",
     kStartWallet,
     [] {
       // sx + sy = 40 + 45 is odd and sx even: the pivot is (20, 22), so
       // (20, 20) turns to (18, 22) and (20, 25) to (23, 22).
       EXPECT_EQ(Find(2)->GetCell(), (GridPoint{18, 22}));
       EXPECT_EQ(Find(5)->GetCell(), (GridPoint{23, 22}));
       EXPECT_EQ(Grids(18, 22)[0], 2);
       EXPECT_EQ(Grids(23, 22)[0], 5);
       EXPECT_EQ(Grids(20, 25)[0], 0);
     }},
    {"an upgrade started",
     [] { View().StartUpgrade(*Find(2)); }, 140006,
     R"({"kind":2,"building_id":2,"type_id":2,"grid_x":20,"grid_y":20})", {4800, 4980, 5000, 100},
     [] {
       EXPECT_EQ(Find(2)->GetState(), Building::kStateWorking);
       EXPECT_EQ(Grids(20, 20)[2], 2) << "the footprint is marked again";
     },
     {{140006, {4800, 4980, 5000, 100}}}},
    {"the selection upgraded with resources",
     [] {
       Group({2, 5});
       // The cost is handed in by the caller and taken as given: 5000 - 300 = 4700 and 5000 - 30 =
       // 4970. Unlike a single upgrade, the buildings reach level 2 with no work timer.
       View().UpgradeSelection(0, ResourceBundle(300, 30, 0, 0), false);
     },
     140020, "[2,5]", {4700, 4970, 5000, 100},
     [] {
       EXPECT_EQ(Find(2)->GetLevel(), 2);
       EXPECT_EQ(Find(5)->GetLevel(), 2);
       EXPECT_EQ(Selection().GetCompanions()->size(), 2u) << "the upgraded buildings stay selected";
     },
     {{140020, {4700, 4970, 5000, 100}}}},
    {"the selection upgraded with premium",
     [] {
       Group({5});
       // Paying with premium uses a command of its own that names the amount, and takes 100 - 40 =
       // 60 while the resources stay.
       View().UpgradeSelection(40, ResourceBundle(0, 0, 0, 40), true);
     },
     140029, R"({"building_ids":[5],"premium":40})", {5000, 5000, 5000, 60},
     [] { EXPECT_EQ(Find(5)->GetLevel(), 2); },
     {{140029, {5000, 5000, 5000, 60}}}},
    {"a construction cancelled: refunded and taken off the base",
     [] {
       View().BeginPlacement(2, 1, 30, 10);
       View().ConfirmPlacement();
       // Half of the price comes back: 100 and 10 were paid, leaving 4900 and 4990, and the refund
       // of 50 and 5 makes 4950 and 4995.
       View().CancelWork(*Find(6));
     },
     140009, R"({"kind":1,"building_id":6})", {4950, 4995, 5000, 100},
     [] {
       EXPECT_EQ(Find(6), nullptr);
       EXPECT_EQ(View().CountBuildingsOfType(2), 2);
       // A cancelled construction leaves no placement behind, while a cancelled upgrade keeps its
       // own; see CancellingAnUpgradeRefundsAndAKind17BuildingAsksForTheTimedBoosts.
       EXPECT_EQ(Grids(30, 10), (std::array<int32_t, 3>{0, BaseLayout::NavWalkable, 0}));
       EXPECT_EQ(Layout().GetPlacement(6), nullptr);
     },
     {{140006, {4900, 4990, 5000, 100}}, {140009, {4950, 4995, 5000, 100}}}},
    {"a building removed",
     [] { View().RemoveBuilding(*Find(5)); }, 140012, R"({"building_id":5})", kStartWallet,
     [] {
       EXPECT_EQ(Find(5), nullptr);
       EXPECT_EQ(View().CountBuildingsOfType(2), 1);
       // Cell (21, 26) is the middle of building 5's footprint, so this shows that more than the
       // corner cell was cleared.
       EXPECT_EQ(Grids(21, 26), (std::array<int32_t, 3>{0, BaseLayout::NavWalkable, 0}));
       EXPECT_EQ(Layout().GetPlacement(5), nullptr);
     },
     {{140012, kStartWallet}}},
};

TEST_P(BaseEditCaseTest, ChangesSceneGridsAndWalletAndSendsItsCommand) {
  const Edit& edit = GetParam();
  SCOPED_TRACE(edit.name);
  // The replies must be scripted before the exchange delivers the commands they answer.
  for (const auto& [command, amounts] : edit.replies) ScriptReply(command, WalletPayload(amounts));
  edit.run();
  Exchange();
  const auto sent = server_->CommandsOf(edit.command);
  ASSERT_EQ(sent.size(), 1u) << edit.command;
  // Compares serialized text, so the order of the keys counts as well as their values.
  EXPECT_EQ(JsonCodec::Serialize(sent.back().params), edit.params);
  // Read after the exchange, so in rows with a scripted reply these are the server's amounts.
  // AReplyWhoseWalletDiffersSetsTheServersAmounts looks at the wallet before the reply too.
  EXPECT_EQ(Wallet(), edit.wallet);
  edit.check();
}

// Test names may not hold spaces, so the index is used instead of the row's name; inserting a row
// renumbers the tests after it.
INSTANTIATE_TEST_SUITE_P(Edits, BaseEditCaseTest, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<Edit>& info) { return "Edit" + std::to_string(info.index); });


// The same call is made twice, first over free ground and then over a building, with the camera's
// target compared each time.
TEST_F(BaseEditTest, APlacementAtTheViewStartsUnderTheRigAndTheCameraFollowsWhenItMovesAside) {
  engine::GameObject* rig = engine::GameObject::Create("Rig");
  engine::GameObject::Create(CameraMover::kCameraName, rig->transform())->AddComponent<engine::Camera>();
  CameraMover* mover = rig->AddComponent<CameraMover>();
  BattleInputController* input = rig->AddComponent<BattleInputController>();
  // The input controller is wired to the mover and published in SceneRefs before the first
  // placement, since the second half expects the camera to be moved through this rig.
  input->cameraMover = engine::Ref<CameraMover>(mover);
  SceneRefs::inputController = engine::Ref<BattleInputController>(input);
  const engine::Vector3 untouched = mover->target;

  // The rig's position picks the cell with its fractions dropped: (30.6, 10.4) gives cell (30,
  // 10).
  rig->transform()->SetPosition({30.6f, 0.0f, 10.4f});
  View().BeginPlacementAtView(2, 1, false);
  ASSERT_NE(View().placingObject.Get(), nullptr);
  EXPECT_EQ(View().placingObject->GetComponent<Building>()->GetCell(), (GridPoint{30, 10}));
  EXPECT_FALSE(View().placingWithItem);
  EXPECT_FLOAT_EQ(mover->target.x, untouched.x) << "a free cell leaves the camera alone";
  EXPECT_FLOAT_EQ(mover->target.z, untouched.z);
  // Gives up the first building so that the second placement starts with none held.
  View().DiscardPlacingObject();

  // Under producer 2 the new building goes beside it, and the camera is
  // pointed at where it went.
  rig->transform()->SetPosition({21.0f, 0.0f, 21.0f});
  View().BeginPlacementAtView(2, 1, true);
  ASSERT_NE(View().placingObject.Get(), nullptr);
  // Cell (21, 21) lies inside producer 2, which covers 20 to 22 on both axes, so the new building
  // has to stand elsewhere.
  EXPECT_NE(View().placingObject->GetComponent<Building>()->GetCell(), (GridPoint{21, 21}));
  EXPECT_TRUE(View().placingWithItem);
  const engine::Vector3 at = View().placingObject->transform()->position();
  // The expected target goes through the mover's own clamp, because a place near the border may
  // lie outside what the camera can aim at.
  const engine::Vector3 aimed = mover->ClampToBounds({at.x, 0.0f, at.z});
  EXPECT_FLOAT_EQ(mover->target.x, aimed.x);
  EXPECT_FLOAT_EQ(mover->target.z, aimed.z);
  View().DiscardPlacingObject();
  EXPECT_FALSE(View().placingWithItem) << "the item pays for that placement only";
  // This reference is static and would otherwise carry over into the next test.
  SceneRefs::inputController.Reset();
}

// In these rows the type less the index gives a fixed base for each code: 812 - 12 and 905 - 105
// are 800 for code 1, 733 - 33 is 700 for code 2, and 760 - 10 is 750 for code 3.
TEST_F(BaseEditTest, CatalogueObjectsAreSentWithTheirTableCodeAndIndex) {
  ScriptReply(140028, WalletPayload(kStartWallet));
  const struct {
    int32_t type, code, index;
  } cases[] = {{812, 1, 12}, {905, 1, 105}, {733, 2, 33}, {760, 3, 10}};
  int32_t x = 30;
  for (const auto& c : cases) {
    View().BeginPlacement(c.type, 1, x, 40);
    View().ConfirmPlacement();
    // Each object gets its own cell, at x 30, 32, 34 and 36; the expected grid_x below is built
    // from the same step.
    x += 2;
  }
  Exchange();
  const auto sent = server_->CommandsOf(140028);
  ASSERT_EQ(sent.size(), 4u);
  for (size_t i = 0; i < sent.size(); ++i) {
    // The ids follow on from the five loaded buildings, so command i carries 6 + i.
    const std::string expected = R"({"building_id":)" + std::to_string(6 + i) + R"(,"type_id":)" +
                                 std::to_string(cases[i].type) + R"(,"kind":)" + std::to_string(cases[i].code) +
                                 R"(,"index":)" + std::to_string(cases[i].index) + R"(,"grid_x":)" +
                                 std::to_string(30 + 2 * i) + R"(,"grid_y":40})";
    EXPECT_EQ(JsonCodec::Serialize(sent[i].params), expected);
  }
  EXPECT_TRUE(server_->CommandsOf(140006).empty()) << "catalogue objects are not built";
}

// A catalogue object the player pays for with an owned item uses that
// item up when the placement is confirmed, and only that placement does.
class BaseEditItemTest : public BaseEditTest {
 protected:
  void SetUp() override {
    BaseEditTest::SetUp();
    // The tables the base fixture used are dropped after the base has been loaded, and the item
    // table is written in their place.
    ResetTables();
    // key, type 18 (an item whose use the server applies), the rest unused
    WriteTables({TablePacker::Pack(std::string(ResourceNames::kDataItemTable),
                                   {{"ticket", "18", "", "name", "desc", "icon", "0", "0", "", "0", "0", "0", "0", "0",
                                     "0", "0", "0", "0", "0"}})});
  }
  void TearDown() override {
    BaseEditTest::TearDown();
  }
};

TEST_F(BaseEditItemTest, ACatalogueObjectPaidWithAnItemUsesUpTheSelectedEntry) {
  ScriptReply(140028, WalletPayload(kStartWallet));
  KeyedListRegistry& registry = KeyedListRegistry::Instance();
  // Ownership passes from the created pointer to the shared one. The cast gives null if the row
  // makes another kind of item, which the next check catches.
  auto item = std::shared_ptr<GameItem>(dynamic_cast<GameItem*>(DataItem::Create("ticket").release()));
  ASSERT_NE(item, nullptr);
  // The entry holds two tickets under the key t, so using one leaves an entry that can still be
  // looked up and counted.
  registry.Merge({std::make_shared<OwnedItemEntry>(OwnedItemEntry{item, 2, 0, "t"})});
  // The placement is told only that an item pays, not which one; the selected entry decides that.
  registry.SetSelectedEntry(*registry.Entries.find("t"));

  View().BeginPlacementAtView(812, 1, true);
  View().ConfirmPlacement();
  // The count drops from 2 to 1 on confirmation, before any exchange with the server.
  EXPECT_EQ((*registry.Entries.find("t"))->Count, 1);
  // This placement starts without the item flag, though the ticket is still selected.
  View().BeginPlacement(905, 1, 30, 40);
  View().ConfirmPlacement();
  EXPECT_EQ((*registry.Entries.find("t"))->Count, 1) << "a placement not paid with the item leaves it";
  Exchange();
  EXPECT_EQ(server_->CommandsOf(140028).size(), 2u);
}

// A turn takes (x, y) to (px + y - py, py - x + px), so (10, 10) about (11, 10) lands on (11, 11).
// Here sx and sy are twice the middle of the cells. If their sum is odd, px - py ends in a half
// and the turned cells would fall between cells, so one pivot axis is rounded down. The edge case
// turns (2, 2) to (1, 3), and since 2 is the first playable column, the whole column shifts right
// by one.
TEST_F(BaseEditTest, QuarterTurnsTurnAboutThePivotAndComeBackAfterFour) {
  struct Case {
    const char* name;
    std::vector<GridPoint> cells;
    std::vector<GridPoint> once;
    engine::Vector2 pivot;
  };
  const Case cases[] = {
      {"a row about its middle", {{10, 10}, {11, 10}, {12, 10}}, {{11, 11}, {11, 10}, {11, 9}}, {11.0f, 10.0f}},
      {"odd sum, odd sx: the pivot's x is rounded down", {{10, 10}, {11, 10}}, {{10, 10}, {10, 9}}, {10.0f, 10.0f}},
      {"odd sum, even sx: the pivot's y is rounded down", {{10, 10}, {10, 11}}, {{10, 10}, {11, 10}}, {10.0f, 10.0f}},
      {"even sum of halves", {{10, 10}, {11, 11}}, {{10, 11}, {11, 10}}, {10.5f, 10.5f}},
      {"a column on the left edge is shifted back inside", {{2, 2}, {2, 3}, {2, 4}}, {{2, 3}, {3, 3}, {4, 3}},
       {2.0f, 3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A pivot of (-1, -1) means none is chosen yet: TurnCells works one out and writes it back for
    // the turns that follow.
    engine::Vector2 pivot{-1.0f, -1.0f};
    std::vector<GridPoint> cells = BaseView::TurnCells(c.cells, pivot);
    EXPECT_EQ(cells, c.once);
    EXPECT_EQ(pivot.x, c.pivot.x);
    EXPECT_EQ(pivot.y, c.pivot.y);
  }
  engine::Vector2 pivot{-1.0f, -1.0f};
  std::vector<GridPoint> cells = cases[0].cells;
  // The pivot from the first turn is passed on. Choosing it anew each time could let rounding
  // shift the group a little with every turn.
  cells = BaseView::TurnCells(cells, pivot);
  cells = BaseView::TurnCells(cells, pivot);
  EXPECT_EQ(cells, (std::vector<GridPoint>{{12, 10}, {11, 10}, {10, 10}})) << "the pivot is kept";
  cells = BaseView::TurnCells(BaseView::TurnCells(cells, pivot), pivot);
  // Compared in order, so each cell must return to its own index and not merely to the same set.
  EXPECT_EQ(cells, cases[0].cells);
}

// Chain mode needs both conditions at once: a drag of one cell along one axis, and a wall on the
// cell reached. The four cases meet both or miss one of them.
TEST_F(BaseEditTest, AOneCellWallDragOntoAWallEntersWallChainMode) {
  struct Case {
    const char* name;
    float dx, dz;
    bool chain;
  };
  const Case cases[] = {
      {"one cell onto the next wall", 1.3f, 0.0f, true},
      {"two cells", 2.0f, 0.0f, false},
      {"one cell each way", 1.0f, 1.0f, false},
      {"one cell onto a free cell", 0.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The base view outlives a case, so the flag from the case before must be cleared.
    View().wallChainMode = false;
    Building* wall = Find(3);
    Selection().Select(wall->gameObject());
    ASSERT_TRUE(View().BeginMove(*wall));
    View().DragMovingBuilding(c.dx, c.dz);
    EXPECT_EQ(View().IsWallChainMode(), c.chain);
    EXPECT_EQ(View().wallChainCandidate, c.chain);
    // Once the chain starts, the single-building drag is switched off and the selected group takes
    // over.
    EXPECT_EQ(View().dragEnabled, !c.chain);
    if (c.chain) {
      ASSERT_NE(Selection().GetCompanions(), nullptr);
      ASSERT_EQ(Selection().GetCompanions()->size(), 2u);
      // Wall 4 joins as the second companion, after the wall that was dragged.
      EXPECT_EQ((*Selection().GetCompanions())[1].Get(), Find(4)->gameObject());
      EXPECT_EQ(wall->GetCell(), (GridPoint{30, 30})) << "back on its home cell";
      View().EndGroupDrag(false);
      EXPECT_FALSE(View().IsWallChainMode());
    } else {
      // Puts the wall back on (30, 30), which the next case measures its drag from.
      wall->ReturnToHomeCell();
    }
  }
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(140011).empty());
}

// The fixed clock makes the boundary exact: the work takes 120 seconds and is done one millisecond
// after that, not at the moment itself.
TEST_F(BaseEditTest, TheWorkTimerCompletesTheUpgradeWith140008) {
  ScriptReply(140006, WalletPayload({4800, 4980, 5000, 100}));
  View().StartUpgrade(*Find(2));
  Exchange();
  engine::WallClock::SetFixedUtcMillis(kStartMs + 120'000);
  Step(0.0f);
  EXPECT_EQ(Find(2)->GetState(), Building::kStateWorking) << "the whole duration still runs";
  engine::WallClock::SetFixedUtcMillis(kStartMs + 120'001);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(140008).size(), 1u);
  EXPECT_EQ(Params(140008), R"({"building_id":2})");
  EXPECT_EQ(Find(2)->GetLevel(), 2);
  EXPECT_EQ(Find(2)->GetState(), Building::kStateIdle);
  EXPECT_EQ(Grids(20, 20)[0], 2);
}

TEST_F(BaseEditTest, APlacementOutsideThePlayablePartIsDestroyedWithNothingPaidOrSent) {
  View().BeginPlacement(2, 1, 20, 40);
  Building* placing = View().GetSelectedBuilding();
  ASSERT_NE(placing, nullptr);
  // Footprints grow towards higher cells: 46 + 2 = 48 is the last one covered. Setting the cell
  // directly brings the building there without a drag.
  placing->SetCell(46, 46);  // a 3x3 footprint there reaches row 48
  View().ConfirmPlacement();
  Exchange();
  EXPECT_EQ(View().placingObject.Get(), nullptr);
  EXPECT_EQ(View().CountBuildingsOfType(2), 2);
  // Ids are handed out on a successful confirmation, so a refused one leaves no gap in the
  // numbering.
  EXPECT_EQ(PlayerDataLoader::Instance().nextOwnPlacementId, 6) << "no id was taken";
  EXPECT_EQ(Wallet(), kStartWallet);
  EXPECT_TRUE(server_->CommandsOf(140006).empty());
  EXPECT_EQ(Grids(46, 46), (std::array<int32_t, 3>{0, BaseLayout::NavWalkable, 0}));
}

// A refusal leaves the building where it was dropped, but the layout and the grids keep the old
// place until the move is settled. Here deselecting ends it.
TEST_F(BaseEditTest, ADropOnARefusedPlaceSendsNothingAndCancellingPutsTheBuildingHome) {
  Building* moved = Find(2);
  Selection().Select(moved->gameObject());
  ASSERT_TRUE(View().BeginMove(*moved));
  // At an offset of 3 whole cells building 2 would cover rows 23 to 25, and row 25 belongs to
  // building 5.
  View().DragMovingBuilding(0.0f, 3.5f);  // onto building 5 at (20, 25)
  View().EndDrag(moved->gameObject(), false);
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(140011).empty());
  EXPECT_FALSE(moved->IsPlacementValid());
  EXPECT_EQ(moved->GetState(), Building::kStateMoving) << "dropped, still moving";
  EXPECT_EQ(Grids(20, 20)[0], 2);
  EXPECT_EQ(Grids(20, 25)[0], 5);
  EXPECT_EQ(Layout().GetPlacement(2)->cell, (GridPoint{20, 20}));
  moved->OnDeselected();
  EXPECT_EQ(moved->GetCell(), (GridPoint{20, 20}));
  EXPECT_EQ(moved->GetState(), Building::kStateIdle);
}

TEST_F(BaseEditTest, InTheBaseLayoutWindowAGroupMoveIsKeptLocallyAndARefusedOneGoesHome) {
  // The layout editor open, nothing held, nothing stored.
  testing::LayoutEditorRecorder editor;
  Group({2, 5});
  View().DragSelection(5.0f, 1.0f);
  View().EndGroupDrag(true);
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(140019).empty()) << "the window saves the layout itself";
  // The new cells are kept in the layout even though no command was sent.
  EXPECT_EQ(Layout().GetPlacement(2)->cell, (GridPoint{25, 21}));
  EXPECT_EQ(Layout().GetPlacement(5)->cell, (GridPoint{25, 26}));
  // Dropped onto another building: it goes back to where it stood.
  Group({2});
  // From (25, 21) this lands exactly on building 5 at (25, 26). Home is now the place kept by the
  // first move, not the loaded (20, 20).
  View().DragSelection(0.0f, 5.0f);  // onto building 5
  View().EndGroupDrag(true);
  EXPECT_EQ(Find(2)->GetCell(), (GridPoint{25, 21}));
  EXPECT_EQ(Layout().GetPlacement(2)->cell, (GridPoint{25, 21}));
  EXPECT_TRUE(server_->CommandsOf(140019).empty());
}

TEST_F(BaseEditTest, AGroupDragThatWouldLeaveTheGridDoesNotMove) {
  Group({2, 5});
  // The check covers the group as a whole: if one building would leave the playable part, none of
  // them moves.
  View().DragSelection(-19.0f, 0.0f);  // building 2 would stand at x = 1
  EXPECT_EQ(Find(2)->GetCell(), (GridPoint{20, 20}));
  EXPECT_EQ(Find(5)->GetCell(), (GridPoint{20, 25}));
  View().DragSelection(-18.0f, 0.0f);  // x = 2 is playable
  EXPECT_EQ(Find(2)->GetCell(), (GridPoint{2, 20}));
  EXPECT_EQ(Find(5)->GetCell(), (GridPoint{2, 25}));
}

TEST_F(BaseEditTest, AReplyWhoseWalletDiffersSetsTheServersAmounts) {
  ScriptReply(140006, WalletPayload({1, 2, 3, 4}));
  View().StartUpgrade(*Find(2));
  // The client takes the price off at once; the reply's amounts replace this figure only after the
  // exchange.
  EXPECT_EQ(Wallet(), (Amounts{4800, 4980, 5000, 100}));
  Exchange();
  EXPECT_EQ(Wallet(), (Amounts{1, 2, 3, 4}));
}

TEST_F(BaseEditTest, ADroppedCommandClearsTheBuildingsPendingMark) {
  // The fault hits the batch of commands, so the upgrade gets no answer and the error box ends the
  // wait.
  server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
  View().StartUpgrade(*Find(2));
  // The mark is set as soon as the upgrade starts, and must not stay once its command is dropped.
  EXPECT_TRUE(Find(2)->IsPending());
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(Find(2)->IsPending());
}

TEST_F(BaseEditTest, UpgradingASelectionWithNothingToUpgradePaysNothing) {
  ScriptReply(140006, WalletPayload({4800, 4980, 5000, 100}));
  View().StartUpgrade(*Find(2));  // working: cannot be upgraded again
  Exchange();
  // Taken after the first upgrade's reply, so the comparison below sees only what the refused
  // selection upgrade would add.
  const Amounts paid = Wallet();
  Group({2});
  View().UpgradeSelection(0, ResourceBundle(300, 30, 0, 0), false);
  Exchange();
  EXPECT_EQ(Wallet(), paid);
  EXPECT_TRUE(server_->CommandsOf(140020).empty());
  EXPECT_EQ(Find(2)->GetState(), Building::kStateWorking) << "its work goes on";
}

TEST_F(BaseEditTest, ARemovalShowsOnlyThePremiumGainOfItsReply) {
  // The reply raises the first resource by 100 and premium by 5, yet a single text of kind 5 is
  // expected.
  ScriptReply(140012, WalletPayload({5100, 5000, 5000, 105}));
  View().RemoveBuilding(*Find(5));
  Exchange();
  EXPECT_EQ(Wallet(), (Amounts{5100, 5000, 5000, 105}));
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{88}));
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].kind, 5);
}

TEST_F(BaseEditTest, CancellingAnUpgradeRefundsAndAKind17BuildingAsksForTheTimedBoosts) {
  // Made straight from a record because the loaded layout has no building of type 17.
  Building* boostBuilding = View().CreateBuildingObject([] {
    auto record = std::make_shared<MapObjectData>();
    record->id = 9;
    record->typeId = 17;
    record->level = 1;
    record->state = Building::kStateIdle;
    record->cell = {40, 10};
    return record;
  }());
  ASSERT_NE(boostBuilding, nullptr);
  ScriptReply(140006, WalletPayload({4800, 4980, 5000, 100}));
  ScriptReply(140009, WalletPayload({4900, 4990, 5000, 100}));
  ScriptReply(360015, JsonCodec::Deserialize(R"({"count":0,"boost_table1":{},"boost_table2":{}})"));
  // Both replies wait for the exchange after the loop, so these checks see the client's own sums:
  // 5000 - 200 + 100 = 4900 and 5000 - 20 + 10 = 4990.
  for (Building* building : {Find(2), boostBuilding}) {
    View().StartUpgrade(*building);
    View().CancelWork(*building);
    EXPECT_EQ(building->GetState(), Building::kStateIdle);
    EXPECT_EQ(building->GetLevel(), 1);
    EXPECT_EQ(Wallet(), (Amounts{4900, 4990, 5000, 100})) << "half the level-2 cost back";
    // The second building must start from the same wallet for the same amounts to hold.
    SetWallet(kStartWallet[0], kStartWallet[1], kStartWallet[2], kStartWallet[3]);
  }
  Exchange();
  EXPECT_EQ(server_->CommandsOf(140009).size(), 2u);
  EXPECT_EQ(server_->CommandsOf(360015).size(), 1u) << "only for kind 17";
  EXPECT_EQ(Grids(20, 20)[0], 2) << "an upgrade's cancel keeps the placement";
}

TEST_F(BaseEditTest, ASettledGroupMoveTellsTheBarWhetherItsUpgradeMayRun) {
  testing::BaseScreensRecorder screens;
  // The last of the group upgrade's steps since the last look.
  const auto upgradeStep = [&screens] {
    std::string last = "none";
    for (const std::string& step : screens.Take()) {
      if (step.rfind("groupUpgradeEnabled", 0) == 0) last = step;
    }
    return last;
  };
  // Onto the main building: refused, the upgrade waits.
  Group({2, 5});
  // Building 2 would land on (10, 10), the corner of the main building, so the group's place is
  // refused.
  View().DragSelection(-10.0f, -10.0f);
  View().EndGroupDrag(false);
  EXPECT_EQ(upgradeStep(), "groupUpgradeEnabled off");
  // Onto free ground: accepted, the upgrade may run again.
  for (int32_t id : {2, 5}) Find(id)->ReturnToHomeCell();
  // The buildings went home after the refused drop, so the group move has to be started again
  // before the next drag.
  Group({2, 5});
  View().DragSelection(5.0f, 1.0f);
  View().EndGroupDrag(false);
  EXPECT_EQ(upgradeStep(), "groupUpgradeEnabled on");
}

}  // namespace
}  // namespace game
