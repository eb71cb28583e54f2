// The battle tables read through the registry: match values, lobby
// battles, percentages and thresholds, battle flows, supports, prepared
// battles and modifiers.

#include <gtest/gtest.h>

#include "game/data/CatalogTestFixture_test.h"
#include "game/data/rows/BuildingPointsRow.h"

namespace game {
namespace {

// A battle flow row of 13 cells, keyed by id in column 0 and with its number in column 1. The
// cells not given hold 100 * id + column, so Flow(1, 7, "2.5") has "102" in column 2 and the
// decimal in column 11.
std::vector<std::string> Flow(int id, int number, const std::string& value) {
  return Cells(13, 100 * id, {{0, std::to_string(id)}, {1, std::to_string(number)}, {11, value}});
}

// A case is its name, the tables to write and a check on the registry that reads them. A case
// whose table has a bad cell adds an error count and a piece of the message.
std::vector<CatalogCase> BattleCases() {
  return {
      {"MatchValues",
       {{"match_gaps", {{"3", "30"}, {"4", "40"}}},
        // (1, 2) again overwrites its values.
        {"match_scores",
         {Cells(6, 100, {{0, "1"}, {1, "2"}}), Cells(6, 200, {{0, "1"}, {1, "3"}}),
          Cells(6, 300, {{0, "1"}, {1, "2"}})}},
        {"match_pairs", {{"1", "2", "12", "21"}, {"12", "3", "123", "321"}}},
        {"building_points", {{"3", "40"}, {"4", "55"}}}},
       [](GameDataRegistry& registry) {
         // A level the points table lacks has the default points.
         EXPECT_EQ(BuildingPointsTable::GetPointsForLevel(4), 55);
         EXPECT_EQ(BuildingPointsTable::GetPointsForLevel(9), BuildingPointsTable::kDefaultPoints);
         EXPECT_EQ(registry.GetMatchGapRow(4)->value, 40);
         // The gap lookup is exact: 5 finds nothing rather than falling back to the row of 4.
         EXPECT_EQ(registry.GetMatchGapRow(5), nullptr);
         auto score = registry.GetMatchScoreRow(1, 2);
         // A failed ASSERT leaves the lambda, so the dereferences below never meet a null row.
         ASSERT_TRUE(score);
         // The third row, based on 300, gives columns 2 to 5; had the first row stayed, these
         // would be 102 to 105.
         EXPECT_EQ(score->values, (std::array<int32_t, 4>{302, 303, 304, 305}));
         EXPECT_EQ(registry.GetMatchScoreRow(1, 3)->values[0], 202);
         // The key is ordered: (1, 2) is in the table, (2, 1) is not.
         EXPECT_EQ(registry.GetMatchScoreRow(2, 1), nullptr);
         EXPECT_EQ(registry.GetMatchScoreRow(1, 4), nullptr);
         auto pair = registry.GetMatchPairKeyRow(12, 3);
         ASSERT_TRUE(pair);
         EXPECT_EQ(pair->value1, 123);
         EXPECT_EQ(pair->value2, 321);
         EXPECT_EQ(registry.GetMatchPairKeyRow(1, 2)->value1, 12);
         // The parts of the key stay apart: (1, 23) and (12, 3) would both read "123" if simply
         // joined, and only the latter has a row.
         EXPECT_EQ(registry.GetMatchPairKeyRow(1, 23), nullptr);
       }},
      {"LobbyBattles",
       {{"lobby_battles", {Cells(8, 100), Cells(8, 200), Cells(8, 300, {{0, "100"}})}}},
       [](GameDataRegistry& registry) {
         // Id 100 comes twice, in the first row and in the third, whose cells count from 300.
         auto row = registry.GetLobbyBattleRow(100);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->nameKey, "301") << "the later row replaces the earlier";
         EXPECT_EQ(row->column2, "302");
         EXPECT_EQ(row->column3, "303");
         EXPECT_EQ(row->battleValue, 304);
         EXPECT_EQ(row->countLimit, 305);
         EXPECT_EQ(row->column6, "306");
         EXPECT_EQ(row->column7, 307);
         auto rows = registry.GetLobbyBattleRows();
         // Three rows with two ids leave two entries; the assert also guards the indexing below.
         ASSERT_EQ(rows.size(), 2u);
         EXPECT_EQ(rows[0]->id, 100) << "in its first row's place";
         EXPECT_EQ(rows[1]->id, 200);
       }},
      {"PercentsAndThresholds",
       {{"battle_percents", {{"1", "90"}, {"2", "75"}, {"1", "10"}}},
        {"battle_thresholds", {{"10", "1"}, {"20", "2"}, {"20", "3"}, {"50", "4"}}}},
       [](GameDataRegistry& registry) {
         // The second argument is what comes back when no row matches. Value 1 has both 90 and 10,
         // and unlike the lobby battles the earlier row wins.
         EXPECT_EQ(registry.GetBattlePhaseValue(1, 100), 90) << "the first row of a value";
         EXPECT_EQ(registry.GetBattlePhaseValue(2, 100), 75);
         EXPECT_EQ(registry.GetBattlePhaseValue(3, 100), 100) << "the default";
         // Below the first threshold, 10, there is no row to take, so the result is 0.
         EXPECT_EQ(registry.GetBattleStepValue(9), 0);
         EXPECT_EQ(registry.GetBattleStepValue(10), 1);
         // Thresholds 10, 20 and 20 are not above 49, and 50 is. Of the two rows at 20 the later
         // one counts, giving 3 and not 2.
         EXPECT_EQ(registry.GetBattleStepValue(49), 3) << "the last row not above";
         EXPECT_EQ(registry.GetBattleStepValue(1000), 4);
       }},
      {"BattleFlows",
       {{"battle_flows", {Flow(1, 7, "2.5"), Flow(2, 8, "-0.125"), Flow(3, 7, "1"), Flow(2, 9, "4")}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetBattleFlowRowById(1);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->number, 7);
         EXPECT_EQ(row->nameKey, "102");
         EXPECT_EQ(row->column3, "103");
         EXPECT_EQ(row->column4, 104);
         EXPECT_FLOAT_EQ(row->column5, 105.0f);
         EXPECT_EQ(row->column6, 106);
         EXPECT_EQ(row->column10, 110);
         // A battle number keeps 2048 raw units to the whole, so 2.5 * 2048 = 5120.
         EXPECT_EQ(row->battleValue.Raw(), 5120) << "2.5 as a battle number";
         EXPECT_EQ(row->column12, "112");
         // The fourth row has id 2 again and takes over from the second, number included.
         EXPECT_EQ(registry.GetBattleFlowRowById(2)->number, 9) << "replaced";
         EXPECT_EQ(registry.GetBattleFlowRow(7)->id, 1) << "the first with that number";
         // Number 8 stood only in the replaced row of id 2, so a lookup by number must no longer
         // find it.
         EXPECT_EQ(registry.GetBattleFlowRow(8), nullptr);
         EXPECT_EQ(registry.GetBattleFlowRow(9)->battleValue.Raw(), 4 * 2048);
         auto rows = registry.GetBattleFlowRows();
         ASSERT_EQ(rows.size(), 3u);
         // Id 2 keeps the second place although its data now comes from the last row.
         EXPECT_EQ(rows[1]->id, 2);
       }},
      {"BattleFlowWithAnEmptyDecimalStops",
       {{"battle_flows", {Flow(1, 7, "2.5"), Flow(2, 8, ""), Flow(3, 9, "1")}}},
       [](GameDataRegistry& registry) {
         // Reading stops at the row with the empty decimal. What came before stays usable, while
         // row 3 is lost although its own cells are good.
         EXPECT_TRUE(registry.GetBattleFlowRowById(1));
         EXPECT_FALSE(registry.GetBattleFlowRowById(2));
         EXPECT_FALSE(registry.GetBattleFlowRowById(3));
       },
       1,
       "is not a decimal number"},
      {"Supports",
       {{"battle_supports", {Cells(7, 100, {{0, "1"}}), Cells(7, 200, {{0, "2"}}), Cells(7, 300, {{0, "3"}})}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetBattleSupportRow(2);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->nameKey, "201");
         EXPECT_EQ(row->textKey, "202");
         EXPECT_EQ(row->column3, "203");
         // Columns 4 to 6 of the row based on 200.
         EXPECT_EQ(row->values, (std::array<int32_t, 3>{204, 205, 206}));
         EXPECT_EQ(registry.GetBattleSupportRow(4), nullptr);
       }},
      {"PreparedBattles",
       {{"battles", {Cells(12, 100, {{4, "-"}, {5, "[{\"id\":\"3\",\"level\":\"2\"}]"}}), Cells(12, 200)}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetBattleRow(100);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->column1, 101);
         EXPECT_EQ(row->column3, 103);
         // The placeholder "-" in column 4 means no army, rather than an army named "-".
         EXPECT_FALSE(row->HasArmy());
         // The JSON arrives as it was written, with its commas, quotes and brackets intact.
         EXPECT_EQ(row->commanderJson, "[{\"id\":\"3\",\"level\":\"2\"}]");
         EXPECT_EQ(row->column6, 106);
         EXPECT_EQ(row->column7, 107);
         EXPECT_EQ(row->column11, 111);
         // The highest id, not the number of rows, which is 2.
         EXPECT_EQ(registry.GetBattleTable()->maxId(), 200);
       }},
      {"Modifiers",
       {{"battle_modifiers", {{"4", "0.5", "-1.5", "25"}}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetBattleModifierRow(4);
         ASSERT_TRUE(row);
         EXPECT_FLOAT_EQ(row->offsetA, 0.5f);
         EXPECT_FLOAT_EQ(row->offsetB, -1.5f);
         EXPECT_FLOAT_EQ(row->scalePercent, 25.0f);
         EXPECT_EQ(registry.GetBattleModifierRow(5), nullptr);
       }},
  };
}

// A class of its own keeps these cases to this file's test: gtest runs an instantiation against
// every TEST_P of the same fixture class.
class BattleTablesTest : public CatalogTest {};

TEST_P(BattleTablesTest, ReadThroughTheRegistry) { RunCase(); }

// The case name becomes part of the test name, so names here must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Battle, BattleTablesTest, testing::ValuesIn(BattleCases()), CatalogCaseName);

}  // namespace
}  // namespace game
