// The stationed units window against the fake game server through the real
// transport: its boost button follows the building's boost on every frame,
// and the close button sends the entry's net changes once.

#include "game/screens/entry_board/StationedUnitsWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/object/Transform.h"

#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/TimedBoostList.h"
#include "game/screens/upgrade/BuildingBoostWindow.h"
#include "game/models/UnitStatsModel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using testing::ApiTest;

// These tests drive the stationed units window by touches on its own buttons, then read back its
// labels, its row maps and the commands that reached the fake server. SetUp makes entry 31 the
// current entry and opens the window, so that entry must exist before the window does. The window
// keeps following shared singletons: the boost list, the army's unit model and the entry manager.
// Tests therefore change those models directly and then run a frame, click or reopen before
// checking what is shown.
class StationedUnitsWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    // The pending flag is static and outlives a test, so it is cleared here and again in TearDown.
    TimedBoostList::RequestPending = false;
    // The table is indexed by text id, so 2200 entries are enough to hold id 2191; the other texts
    // stay empty.
    std::vector<std::string> texts(2200);
    texts[StationedUnitsWindow::kBoostText] = "Boost";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    CurrentEntryManager::Instance().ownEntries.insert_or_assign(31, GarrisonEntry{31, 12, 20, {}});
    CurrentEntryManager::Instance().currentEntryId = 31;
    StationedUnitsWindow::RegisterWindow();
    // A tap on the enabled boost button opens this window, so it needs a registration of its own
    // for BoostOpens to find it.
    Register<BuildingBoostWindow>(9188);
    window_ = OpenWindow<StationedUnitsWindow>();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    TimedBoostList::RequestPending = false;
    ApiTest::TearDown();
  }
  // Sends a touch down and up at the same point, so a click takes the button's own touch path
  // instead of being raised as an event. A null element fails the test but returns only from this
  // helper.
  static void Click(InteractiveElement2D* element) {
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
  }
  // The exchange after the click lets whatever the close sent reach the fake server before a test
  // counts commands.
  void ClickClose() {
    Click(window_->closeButton.Get());
    Exchange();
  }
  // Taps the boost button: whether the boost window opened.
  bool BoostOpens() {
    // A disabled button must leave the boost window shut. If the window did open it is closed
    // again, so the next call starts from a closed one.
    Click(window_->boostButton.Get());
    auto* boost = WindowManager::Instance().Get<BuildingBoostWindow>();
    const bool open = boost != nullptr && boost->IsOpen();
    if (open) boost->Close();
    return open;
  }

  StationedUnitsWindow* window_ = nullptr;
};

TEST_F(StationedUnitsWindowTest, BoostButtonFollowsTheBuildingsBoostWithoutReopening) {
  Button2D* boost = window_->boostButton.Get();
  ASSERT_NE(boost, nullptr);
  EXPECT_EQ(boost->GetText(), "Boost");

  // Both conditions hold at once here, a pending purchase and a running boost for entry 31, which
  // shows that the pending state wins.
  TimedBoostList::RequestPending = true;
  TimedBoostList::Instance().Add({31, GameClock::NowSeconds() + 90});
  Frame(0.25f);
  EXPECT_EQ(boost->GetText(), "Boost") << "a pending purchase shows the boost text";
  EXPECT_FALSE(BoostOpens());

  // With the flag gone the same list entry decides. After two quarter-second frames the text is
  // still that of 90 seconds, and the button stays disabled.
  TimedBoostList::RequestPending = false;
  Frame(0.25f);
  EXPECT_EQ(boost->GetText(), DurationFormatter::Format(90));
  EXPECT_FALSE(BoostOpens());

  // The list now holds another building's boost only.
  TimedBoostList::Instance().Reset();
  // Entry 32 is not the current entry 31, so its boost must neither disable the button nor replace
  // the text.
  TimedBoostList::Instance().Add({32, GameClock::NowSeconds() + 90});
  Frame(0.25f);
  EXPECT_EQ(boost->GetText(), "Boost") << "another building's boost does not count";
  EXPECT_TRUE(BoostOpens());
}

TEST_F(StationedUnitsWindowTest, ClosingSendsTheNetChangesOnce) {
  GarrisonEntry* entry = CurrentEntryManager::Instance().GetCurrentEntry();
  ASSERT_NE(entry, nullptr);
  // Type 6 is added twice, type 7 once and removed once. The net is +2 for type 6 and 0 for type
  // 7, so only type 6 may appear in the command.
  for (int32_t id : {6, 6, 7}) CurrentEntryManager::AddToTally(entry->addedTally, TroopTypeOf(id));
  CurrentEntryManager::AddToTally(entry->removedTally, TroopType{7});
  ClickClose();
  EXPECT_FALSE(window_->IsOpen());
  const auto sent = server_->CommandsOf(140038);
  ASSERT_EQ(sent.size(), 1u);
  // Ids and counts travel as strings, and a type whose net is zero is left out altogether.
  EXPECT_EQ(JsonCodec::Serialize(sent.back().params.Get<JsonObject>().at("raised")),
            R"([{"unit_id":"6","unit_count":"2"}])");

  // A second session with +1 and -1 for both types nets to zero. The count staying at 1 also shows
  // that the first session's +2 of type 6 is not sent again.
  window_->Open();
  for (int32_t id : {6, 7}) CurrentEntryManager::AddToTally(entry->addedTally, TroopTypeOf(id));
  for (int32_t id : {7, 6}) CurrentEntryManager::AddToTally(entry->removedTally, TroopTypeOf(id));
  ClickClose();
  EXPECT_EQ(server_->CommandsOf(140038).size(), 1u) << "moves that cancel out send nothing";
}

TEST_F(StationedUnitsWindowTest, RowsFollowTheModelsAsUnitsMoveAcross) {
  UnitStatsModel& army = UnitStatsModel::Instance();
  // Room in the army for what comes back, whatever unit table is loaded.
  army.SetArmyCapacity(100);
  // Added out of order and with two types that are not listed, 17 and 3, so that both sorting and
  // filtering show in the rows.
  for (int32_t type : {18, 6, 17, 7, 3}) army.AddOne(TroopTypeOf(type));
  army.AddOne(TroopType{7});
  GarrisonEntry* entry = CurrentEntryManager::Instance().GetCurrentEntry();
  // Type 4 lies below 6, the lowest type listed for the building, so only the record of type 7
  // gets a row.
  entry->composition = {{TroopType{7}, 2, 0}, {TroopType{4}, 1, 0}};
  window_->Open();
  // Collects the counts of rows whose move button is visible; the hidden rows beyond the listed
  // types are skipped.
  const auto shown = [](const std::array<StationedUnitsWindow::Row, 12>& rows) {
    std::vector<std::string> counts;
    for (const auto& row : rows) {
      if (row.move->IsVisible()) counts.push_back(row.count->GetText());
    }
    return counts;
  };
  EXPECT_EQ(window_->armyRowsByType, (std::map<int32_t, size_t>{{6, 0}, {7, 1}, {18, 2}}))
      << "types 6 to 16 and 18 in type order; 17 and below 6 never";
  EXPECT_EQ(shown(window_->armyRows), (std::vector<std::string>{"1", "2", "1"}));
  EXPECT_EQ(shown(window_->buildingRows), (std::vector<std::string>{"2"})) << "type 4 is not listed";

  // The moves run in sequence, each starting from the counts the last one left. The army starts
  // with 6:1, 7:2, 18:1 and the building with 7:2. Moving a 6 across empties its army row and
  // appends a building row after type 7; moving it back undoes both.
  const struct {
    bool intoBuilding;
    int32_t type;
    std::vector<std::string> army, stored;
  } moves[] = {
      {true, 6, {"2", "1"}, {"2", "1"}},
      {true, 7, {"1", "1"}, {"3", "1"}},
      {false, 6, {"1", "1", "1"}, {"3"}},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(std::to_string(m.intoBuilding) + " " + std::to_string(m.type));
    // A label changed by hand does not count: the models do.
    window_->armyRows[0].count->SetText("99");
    const auto& rows = m.intoBuilding ? window_->armyRows : window_->buildingRows;
    // The row is looked up anew for each move because rows shift: once the last unit of type 6
    // leaves, type 7 goes from army row 1 to row 0.
    const size_t at = (m.intoBuilding ? window_->armyRowsByType : window_->buildingRowsByType).at(m.type);
    Click(rows[at].move.Get());
    EXPECT_EQ(shown(window_->armyRows), m.army);
    EXPECT_EQ(shown(window_->buildingRows), m.stored);
  }
}

// The info button's tooltip (the garrison window's panel) stands beside its
// row with the unit type's values; a move hides it.
TEST_F(StationedUnitsWindowTest, TheInfoButtonShowsTheTypesStatsBesideItsRowAndAMoveHidesThem) {
  // Column 0 is the unit type. Columns 20 and 21 add up to the sum label, 1.5 + 2.25 = 3.75, and
  // column 22 fills the third label.
  std::vector<std::string> troop(30, "0");
  troop[0] = "6";
  troop[15] = "2";  // kind 2: text 38
  troop[20] = "1.5";
  troop[21] = "2.25";
  troop[22] = "4";
  WriteDataTables({TablePacker::Pack("troops", {troop})});
  std::vector<std::string> texts(2200);
  texts[38] = "Ground";
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  UnitStatsModel& army = UnitStatsModel::Instance();
  army.SetArmyCapacity(100);
  army.AddOne(TroopType{6});
  window_->Open();
  EXPECT_FALSE(window_->infoPanel->IsVisible());
  StationedUnitsWindow::Row& row = window_->armyRows[0];
  // The panel stands 750 left of the row but no further right than -210: 600 - 750 = -150 is
  // capped to -210, while 300 - 750 = -450 is kept.
  for (const auto& [rowX, panelX] : std::vector<std::pair<float, float>>{{600.0f, -210.0f}, {300.0f, -450.0f}}) {
    const engine::Vector3 at = row.row->transform()->localPosition();
    row.row->transform()->SetLocalPosition({rowX, at.y, at.z});
    Click(row.info.Get());
    EXPECT_TRUE(window_->infoPanel->IsVisible());
    EXPECT_FLOAT_EQ(window_->infoPanel->transform()->localPosition().x, panelX) << rowX;
  }
  EXPECT_EQ(window_->infoSumLabel->GetText(), "3.75");
  EXPECT_EQ(window_->infoThirdLabel->GetText(), "4");
  EXPECT_EQ(window_->infoKindLabel->GetText(), "Ground");
  EXPECT_FALSE(window_->infoHiddenElement->IsVisible());
  Click(row.move.Get());
  EXPECT_FALSE(window_->infoPanel->IsVisible()) << "a move hides the tooltip";
}

TEST_F(StationedUnitsWindowTest, NumbersKeepAtMostTwoDecimals) {
  // 2.345 gives 2.34 and not 2.35, and 2.004 loses its decimals entirely because both would be
  // zeros.
  const struct {
    float value;
    const char* text;
  } cases[] = {{2.345f, "2.34"}, {2.5f, "2.5"}, {2.004f, "2"}, {10.0f, "10"}, {0.25f, "0.25"}};
  for (const auto& c : cases) EXPECT_EQ(StationedUnitsWindow::FormatNumber(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace game
