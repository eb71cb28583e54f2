// The commander tables read through the registry: commanders, variants,
// ranks, each commander's own level table, growth values and level
// statistics.

#include <gtest/gtest.h>

#include "game/core/EnumCode.h"
#include "game/data/CatalogTestFixture_test.h"

namespace game {
namespace {

// Column 0 is overridden because the fill of 100 * id would give commander 2 the id 200. Column 29
// names the table that holds the commander's levels, so a case using this helper must also supply
// a table of that name.
std::vector<std::string> Commander(int id, const std::string& levelTable) {
  return Cells(44, 100 * id, {{0, std::to_string(id)}, {29, levelTable}});
}
// The arguments put the commander first, but the row stores the variant in column 0 and the
// commander in column 1. Mark 0 in column 7 makes the variant its commander's default. The
// remaining cells are the same in each row built here, so two rows of one pair differ by their
// mark alone.
std::vector<std::string> Variant(int commander, int variant, int mark) {
  return Cells(14, 100, {{0, std::to_string(variant)}, {1, std::to_string(commander)}, {7, std::to_string(mark)}});
}
std::vector<std::string> Level(int level, int experience) {
  return Cells(9, 100, {{0, std::to_string(level)}, {7, std::to_string(experience)}});
}
std::vector<std::string> Stats(int id, int step, int points) {
  return {std::to_string(id), std::to_string(step), std::to_string(points), "3", "4"};
}

// Each case pairs raw rows with a check that queries the registry reading them; a case about
// refused or odd input adds a number and an expected text. Unless overridden, the cell in column n
// holds the base plus n. With base 100 the expectation 109 therefore points at column 9, and a
// field read from the wrong column fails with a number that tells which column was read.
std::vector<CatalogCase> CommanderCases() {
  return {
      {"Commanders",
       {{"commanders", {Cells(44, 100, {{13, "1.5"}, {23, "7"}, {33, "[1,2]"}, {35, "a,b"}})}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetCommanderRow(100);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->nameKey, "101");
         EXPECT_EQ(row->descriptionKey, "102");
         EXPECT_EQ(row->imageName, "103");
         EXPECT_EQ(row->column4, "104");
         EXPECT_EQ(row->rosterValue, 105);
         EXPECT_EQ(row->imageName2, "106");
         EXPECT_EQ(row->imageName3, "107");
         EXPECT_EQ(row->column8, "108");
         EXPECT_EQ(row->rankOffset, 109);
         EXPECT_EQ(row->slotValues, (std::array<int32_t, 3>{110, 111, 112}));
         EXPECT_FLOAT_EQ(row->baseStat1, 1.5f);
         EXPECT_FLOAT_EQ(row->baseStat2, 114.0f);
         EXPECT_EQ(row->battleValues, (std::array<int32_t, 4>{115, 116, 117, 118}));
         EXPECT_FLOAT_EQ(row->baseStat3, 119.0f);
         EXPECT_FLOAT_EQ(row->baseStat4, 120.0f);
         EXPECT_FLOAT_EQ(row->column21, 121.0f);
         EXPECT_FLOAT_EQ(row->column22, 122.0f);
         // Column 23 feeds two fields, and the override 7 must reach both as 7.0.
         EXPECT_FLOAT_EQ(row->column23, 7.0f);
         EXPECT_FLOAT_EQ(row->column23AsInt, 7.0f);
         EXPECT_EQ(row->recordValues, (std::array<int32_t, 4>{124, 125, 126, 127}));
         EXPECT_FLOAT_EQ(row->battleValue28, 128.0f);
         EXPECT_EQ(row->levelTableName, "129");
         EXPECT_EQ(row->column30, "130");
         EXPECT_EQ(row->column31, CommanderUnlockKind{131});
         EXPECT_EQ(row->column32, 132);
         EXPECT_EQ(row->column33, (std::vector<int32_t>{1, 2}));
         EXPECT_EQ(row->altTexts[0], (std::vector<std::string>{"134"}));
         // A text cell is split at its commas: "a,b" gives two entries, while a cell without a
         // comma gives a list of one. altTexts[k] comes from column 34 + k, so index 6 is column
         // 40.
         EXPECT_EQ(row->altTexts[1], (std::vector<std::string>{"a", "b"}));
         EXPECT_EQ(row->altTexts[6], (std::vector<std::string>{"140"}));
         EXPECT_EQ(row->column41, 141);
         EXPECT_EQ(row->column42, 142);
         EXPECT_EQ(row->column43, 143);
         // The pick is random, so both calls use lists with a single entry; altTexts[1] could give
         // either "a" or "b".
         EXPECT_EQ(row->GetRandomAltText(6), "140");
         EXPECT_EQ(row->GetRandomAltText(0), "134");
       }},
      {"Variants",
       // (5, 2) again keeps its first row; commander 6 has no default.
       {{"commander_variants", {Variant(5, 1, 3), Variant(5, 2, 0), Variant(5, 2, 9), Variant(6, 4, 1)}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetCommanderVariantRow(5, 2);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->modelName, "102");
         EXPECT_EQ(row->imageName, "103");
         EXPECT_EQ(row->ringPrefabName, "104");
         EXPECT_EQ(Code(row->markerKind), 105);
         EXPECT_EQ(row->column6, 106);
         // Mark 0 can only come from the first (5, 2) row, since the repeated row carries 9 and is
         // otherwise identical.
         EXPECT_EQ(row->defaultMark, 0);
         EXPECT_EQ(row->column8, 108);
         EXPECT_EQ(row->column9, "109");
         EXPECT_EQ(row->column12, "112");
         EXPECT_EQ(row->column13, 113);
         EXPECT_EQ(registry.GetCommanderDefaultVariant(5), 2);
         EXPECT_EQ(registry.GetCommanderDefaultVariant(6), 0);
         EXPECT_EQ(registry.GetCommanderVariantRow(5, 3), nullptr);
         EXPECT_EQ(registry.GetCommanderVariantRow(7, 1), nullptr);
         auto variants = registry.GetCommanderVariants(5);
         ASSERT_TRUE(variants);
         EXPECT_EQ(variants->keys(), (std::vector<int32_t>{1, 2}));
         EXPECT_EQ(registry.GetCommanderVariants(7), nullptr);
       }},
      {"SecondDefaultVariantStops",
       {{"commander_variants", {Variant(5, 1, 0), Variant(5, 2, 0), Variant(6, 1, 0)}}},
       [](GameDataRegistry& registry) {
         EXPECT_TRUE(registry.GetCommanderVariantRow(5, 2)) << "stored before its default was refused";
         // The first default stays in force after the refusal. Commander 6 is absent because its
         // row stands after the one that ended the reading.
         EXPECT_EQ(registry.GetCommanderDefaultVariant(5), 1);
         EXPECT_EQ(registry.GetCommanderVariantRow(6, 1), nullptr);
       },
       1,
       "a second default variant of commander 5"},
      {"RanksAndLevels",
       // Rank 3 allows level 4; commander 2's table lacks level 3, which
       // therefore needs no experience.
       {{"commander_ranks", {Cells(5, 100, {{0, "1"}, {3, "2"}}), Cells(5, 200, {{0, "3"}, {3, "4"}})}},
        {"commanders", {Commander(2, "levels_c2"), Commander(4, "levels_c4")}},
        {"levels_c2", {Cells(9, 100, {{0, "1"}, {1, "0.5"}, {7, "0"}}), Level(2, 50), Level(4, 400)}},
        {"levels_c4", {Level(1, 0), Level(2, 10), Level(3, 20), Level(4, 30), Level(5, 40), Level(9, 90)}}},
       [](GameDataRegistry& registry) {
         auto rank = registry.GetCommanderRankRow(3);
         ASSERT_TRUE(rank);
         EXPECT_EQ(rank->column2, 202);
         EXPECT_EQ(rank->levelCap, 4);
         EXPECT_EQ(rank->column4, 204);
         EXPECT_EQ(registry.GetCommanderRankLevelCap(1), 2);
         // Rank 2 has no row, and the gap gives 0 instead of a neighbour's cap. The top rank is
         // the highest rank id, 3, not the number of rows, 2.
         EXPECT_EQ(registry.GetCommanderRankLevelCap(2), 0);
         EXPECT_EQ(registry.GetCommanderTopRank(), 3);

         auto level = registry.GetCommanderLevelRow(2, 1);
         ASSERT_TRUE(level);
         EXPECT_FLOAT_EQ(level->stat1, 0.5f);
         EXPECT_FLOAT_EQ(level->stat2, 102.0f);
         EXPECT_FLOAT_EQ(level->stat3, 103.0f);
         EXPECT_EQ(level->intStat, 104);
         EXPECT_FLOAT_EQ(level->stat5, 105.0f);
         EXPECT_EQ(level->durationSeconds, 106);
         EXPECT_EQ(level->experience, 0);
         EXPECT_EQ(level->levelBonus, 108);
         EXPECT_EQ(registry.GetCommanderLevelRow(2, 3), nullptr);
         // The maximum is the highest level in the table, not its row count: commander 2 has three
         // rows and a maximum of 4, commander 4 has six rows and a maximum of 9.
         EXPECT_EQ(registry.GetCommanderMaxLevel(2), 4);
         EXPECT_EQ(registry.GetCommanderMaxLevel(4), 9);
         EXPECT_EQ(registry.GetCommanderMaxLevel(8), 1) << "no commander row";
         EXPECT_EQ(registry.GetCommanderLevelRow(8, 1), nullptr);

         // The highest level whose need is met wins, even past a lower level whose need is not.
         // With 0 experience, level 4 needs 400 and level 2 needs 50, but level 3 needs nothing,
         // so the answer is 3.
         EXPECT_EQ(registry.GetCommanderLevelForExperience(2, 0), 3) << "level 3 has no row";
         EXPECT_EQ(registry.GetCommanderLevelForExperience(2, 60), 3);
         EXPECT_EQ(registry.GetCommanderLevelForExperience(2, 400), 4);
         EXPECT_EQ(registry.GetCommanderLevelForExperience(4, 25), 3);
         EXPECT_EQ(registry.GetCommanderLevelForExperience(4, 1000), 4) << "the top rank's cap";
         // Without a level table no level asks for experience, so the cap of 4 comes out although
         // this commander's maximum level is 1.
         EXPECT_EQ(registry.GetCommanderLevelForExperience(8, 1000), 4);
         // Each commander's table is read once.
         size_t reads = 0;
         // The comparison adds 1 for a matching name and 0 otherwise. The sum is taken after all
         // the lookups above, so a second entry for the table would make it 2.
         for (const LoadedTableInfo& info : registry.LoadedTables()) reads += info.name == "levels_c2";
         EXPECT_EQ(reads, 1u);
       }},
      {"GrowthStats",
       // A later (1, 2, 3) replaces the earlier one.
       {{"growth_stats",
         {Cells(9, 100, {{0, "1"}, {1, "2"}, {2, "3"}}), Cells(9, 200, {{0, "1"}, {1, "2"}, {2, "4"}}),
          Cells(9, 300, {{0, "1"}, {1, "2"}, {2, "3"}})}}},
       [](GameDataRegistry& registry) {
         // The key is columns 0 to 2 in that order. Base 300 marks the third row, so 305 proves
         // the replacement, and (1, 3, 2) finds nothing because two parts are swapped.
         auto row = registry.GetLevelStatsDetailRow(1, 2, 3);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->column5, 305);
         EXPECT_EQ(row->column6, 306);
         EXPECT_EQ(row->column7, 307);
         EXPECT_EQ(row->column8, 308);
         EXPECT_EQ(registry.GetLevelStatsDetailRow(1, 2, 4)->column5, 205);
         EXPECT_EQ(registry.GetLevelStatsDetailRow(1, 3, 2), nullptr);
       }},
      {"LevelStats",
       // Constant id 9's top step caps the points at 300.
       {{"level_stats",
         {Stats(1, 1, 100), Stats(1, 2, 200), Stats(1, 3, 400), Stats(9, 10, 300), Stats(2, 1, 50), Stats(2, 10, 500),
          Stats(1, 2, 250)}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetLevelStatsRow(1, 2);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->points, 250) << "the later row replaces the earlier";
         EXPECT_EQ(row->column3, 3);
         EXPECT_EQ(row->column4, 4);
         EXPECT_FALSE(row->topStep);
         EXPECT_TRUE(registry.GetLevelStatsRow(9, 10)->topStep);
         EXPECT_EQ(registry.GetLevelStatsRow(2, 2), nullptr);

         // The arguments are points, id and constant id. This search still meets the earlier (1,
         // 2) row with 200 points, although the lookup by id and step above returns 250; that is
         // why 999 gives 200 below.
         EXPECT_EQ(registry.FindLevelStatsRow(100, 1, 9)->step, 1) << "exact points";
         EXPECT_EQ(registry.FindLevelStatsRow(150, 1, 9)->points, 100) << "the row before the first above";
         // 999 is capped at 300: the first row of id 1 above it is (1, 3).
         EXPECT_EQ(registry.FindLevelStatsRow(999, 1, 9)->points, 200);
         // Without the constant's row only the largest threshold caps.
         EXPECT_EQ(registry.FindLevelStatsRow(999, 2, 4)->points, 500);
         // The list's first row is passed over, so the next row above gives the one before it.
         EXPECT_EQ(registry.FindLevelStatsRow(10, 1, 9)->points, 100);
         EXPECT_EQ(registry.FindLevelStatsRow(100, 3, 9), nullptr);
         // Id 2 has thresholds 50 and 500. The first above 100 is 500, so the row before it, 50,
         // is the answer.
         EXPECT_EQ(registry.FindLevelStatsRow(100, 2, 4)->points, 50);
         // The row before id 2's first row belongs to id 9: no row of id 2 fits.
         EXPECT_EQ(registry.FindLevelStatsRow(10, 2, 4), nullptr);
       }},
  };
}

// A class of its own gives these cases a separate suite, while RunCase stays shared through
// CatalogTest.
class CommanderTablesTest : public CatalogTest {};

TEST_P(CommanderTablesTest, ReadThroughTheRegistry) { RunCase(); }

// The last argument turns a case into its test name suffix; GoogleTest needs suffixes that are
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commanders, CommanderTablesTest, testing::ValuesIn(CommanderCases()), CatalogCaseName);

}  // namespace
}  // namespace game
