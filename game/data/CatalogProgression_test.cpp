// The progression tables read through the registry: achievements, tasks,
// point tiers, clan levels, progress steps, the entry board's tables,
// player levels, ranks and rank tiers, category tracks and profile steps.

#include <gtest/gtest.h>

#include "game/data/CatalogTestFixture_test.h"

namespace game {
namespace {

// Column 6 takes the requirements as JSON text. The other cells are alike for every achievement,
// so cases tell rows apart by id and requirements.
std::vector<std::string> Achievement(int id, const std::string& requirements) {
  return Cells(15, 100, {{0, std::to_string(id)}, {6, requirements}});
}

using Requirements = std::vector<std::pair<int32_t, int32_t>>;
// Copies the map into a vector of pairs in iteration order, so that a whole set of requirements
// can be compared with a literal at once. An extra, missing or reordered entry then fails the
// comparison.
Requirements Pairs(const engine::OrderedMap<int32_t, int32_t>& map) {
  Requirements out;
  for (const auto& [kind, count] : map) out.emplace_back(kind, count);
  return out;
}

// A case holds its rows, a check on the registry and, for input that is refused or odd, a number
// and an expected text. Several checks rest on what happens to the rows around a bad one, so the
// order of rows inside a case matters.
std::vector<CatalogCase> ProgressionCases() {
  return {
      {"Achievements",
       // "mine" is no requirement kind; id 10000 is left out.
       {{"achievements",
         {Achievement(1, R"([{"kind":"build","count":"3"},{"kind":"mine","count":"9"},{"kind":"clan","count":4}])"),
          Achievement(10000, "[]"), Achievement(2, R"({"kind":"build"})"),
          Achievement(3, R"([{"kind":"battle","count":"2"},{"count":"5"},{"kind":"train","count":"7"}])")}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetAchievementRow(1);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->nameKey, "101");
         EXPECT_EQ(row->descriptionKey, "102");
         EXPECT_EQ(row->iconName, "103");
         EXPECT_EQ(row->kind, 104);
         EXPECT_EQ(row->targetCount, 105);
         EXPECT_EQ(row->platformId, "114");
         // The kinds become numbers, "build" 1 and "clan" 6, and the unknown one is passed over
         // without ending the list. A count may be quoted, as "3" is, or a bare number, as 4 is.
         EXPECT_EQ(Pairs(row->requirements), (Requirements{{1, 3}, {6, 4}}));
         EXPECT_EQ(registry.GetAchievementRow(10000), nullptr);
         EXPECT_TRUE(registry.GetAchievementRow(2)->requirements.empty()) << "not a list, still stored";
         // The object without a kind ends this list, so "battle" with its count of 2 stays and
         // "train" after it is not read.
         EXPECT_EQ(Pairs(registry.GetAchievementRow(3)->requirements), (Requirements{{2, 2}}))
             << "what was read before the object without its kind";
         // Of four rows, the one with id 10000 is left out. The two with malformed requirements
         // still count, so such a list does not end the reading of the table.
         EXPECT_EQ(registry.GetAchievementTable()->rowCount(), 3u);
       },
       0,
       "Achievement 3: requirements are not a list"},
      {"AchievementCountNotANumberStops",
       {{"achievements", {Achievement(1, "[]"), Achievement(2, R"([{"kind":"build","count":"three"}])")}}},
       [](GameDataRegistry& registry) {
         // A count that is no number ends the reading, unlike an unknown kind. The row being read
         // is not stored, while the one before it remains.
         EXPECT_TRUE(registry.GetAchievementRow(1));
         EXPECT_FALSE(registry.GetAchievementRow(2));
       },
       1,
       "not a decimal integer"},
      {"Tasks",
       {{"tasks", {Cells(9, 100)}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetTaskRow(100);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->nameKey, "101");
         EXPECT_EQ(row->descriptionKey, "102");
         EXPECT_EQ(row->column3, "103");
         EXPECT_EQ(row->column4, 104);
         EXPECT_EQ(row->column5, 105);
         EXPECT_EQ(row->targetValue, 106);
         EXPECT_EQ(row->column7, 107);
         EXPECT_EQ(row->column8, 108);
       }},
      {"PointTiers",
       {{"point_tiers",
         {Cells(8, 100, {{1, "10"}, {5, "1,5"}, {6, "2,-6"}, {7, "3,7,8"}}),
          Cells(8, 200, {{1, "20"}, {5, "0,1"}, {6, "0,2"}, {7, "0,3"}})}}},
       [](GameDataRegistry& registry) {
         // Positions count from 1, so 0 and 3 both fall outside the two rows and give null.
         auto row = registry.GetClanPanelRowAt(1);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->tier, 100);
         EXPECT_EQ(row->threshold, 10);
         EXPECT_EQ(row->column2, 102);
         EXPECT_EQ(row->column3, "103");
         EXPECT_EQ(row->column4, "104");
         // Each of columns 5 to 7 gives one number, taken after its first comma and up to the
         // next, if there is one: "2,-6" gives -6 with its sign, and "3,7,8" gives 7.
         EXPECT_EQ(row->values, (std::array<int32_t, 3>{5, -6, 7})) << "the number after the comma";
         EXPECT_EQ(registry.GetClanPanelRowAt(2)->tier, 200);
         EXPECT_EQ(registry.GetClanPanelRowAt(3), nullptr);
         EXPECT_EQ(registry.GetClanPanelRowAt(0), nullptr);
         // The search takes the first row whose threshold is strictly greater than the points. 9
         // is below 10 and stays in tier 100, while 10 is no longer below it and moves on to the
         // row with 20.
         EXPECT_EQ(registry.GetClanPanelRowFor(9)->tier, 100);
         EXPECT_EQ(registry.GetClanPanelRowFor(10)->tier, 200) << "the first threshold above";
         EXPECT_EQ(registry.GetClanPanelRowFor(50)->tier, 200) << "the last row when none is above";
         EXPECT_EQ(registry.GetClanPanelCount(), 2);
       }},
      {"PointTierWithoutACommaStops",
       {{"point_tiers", {Cells(8, 100, {{5, "1,5"}, {6, "2,6"}, {7, "7"}})}}},
       [](GameDataRegistry& registry) { EXPECT_EQ(registry.GetClanPanelCount(), 0); },
       1,
       "holds no comma"},
      {"ClanLevels",
       {{"clan_levels", {{"1", "0", "11"}, {"2", "100", "12"}, {"3", "300", "13"}, {"100", "5000", "14"}}}},
       [](GameDataRegistry& registry) {
         EXPECT_EQ(registry.GetClanLevelRow(2)->value, 12);
         // The level is first brought into the range 1 to 100 and then looked up. That is why -5
         // and 250 find rows, while 50, which is in range but has no row, gives 0.
         EXPECT_EQ(registry.GetClanExperienceForLevel(3), 300);
         EXPECT_EQ(registry.GetClanExperienceForLevel(-5), 0) << "level 1";
         EXPECT_EQ(registry.GetClanExperienceForLevel(250), 5000) << "level 100";
         EXPECT_EQ(registry.GetClanExperienceForLevel(50), 0) << "no row";
         // A level is reached at exactly its threshold: 99 is still level 1 and 100 is level 2.
         // Levels without a row are not reached, so 9999 leads straight to the row of level 100.
         EXPECT_EQ(registry.GetClanLevelForExperience(99), 1);
         EXPECT_EQ(registry.GetClanLevelForExperience(100), 2);
         EXPECT_EQ(registry.GetClanLevelForExperience(-1), 0) << "the first row needs more";
         EXPECT_EQ(registry.GetClanLevelForExperience(9999), 100);
         // The share is measured between the needs of the current level and the next: 150 is in
         // level 2, so (150 - 100) / (300 - 100) is 0.25. When both needs are equal, that division
         // has no span to work with, and the result is 1 as at the highest level.
         EXPECT_FLOAT_EQ(registry.GetClanLevelProgress(150), 0.25f);
         EXPECT_FLOAT_EQ(registry.GetClanLevelProgress(7000), 1.0f) << "level 100";
       }},
      {"ClanLevelsEqualThresholds",
       // Level 2 has no row, so levels 1 and 2 both need 0.
       {{"clan_levels", {{"1", "0", "11"}}}},
       [](GameDataRegistry& registry) { EXPECT_EQ(registry.GetClanLevelProgress(5), 1.0f); }},
      {"ProgressStepsAndEntrySets",
       {{"progress_steps", {{"1", "10", "icon_1"}, {"4", "40", "icon_4"}, {"2", "20", "icon_2"}}},
        {"entry_sets",
         {Cells(6, 300, {{0, "301"}, {3, "[7,8]"}}), Cells(6, 300, {{0, "302"}}), Cells(6, 300, {{0, "304"}})}}},
       [](GameDataRegistry& registry) {
         auto step = registry.GetProgressStepRow(4);
         ASSERT_TRUE(step);
         EXPECT_EQ(step->requirement, 40);
         EXPECT_EQ(step->iconName, "icon_4");
         // The steps stand in the order 1, 4, 2, so the maximum must come from comparing ids: the
         // last row would give 2 and the row count 3.
         EXPECT_EQ(registry.GetProgressStepMax(), 4);
         auto set = registry.GetEntrySetRow(301);
         ASSERT_TRUE(set);
         EXPECT_EQ(set->column1, 301);
         EXPECT_EQ(set->text, "302");
         // The bracketed cell becomes a list of integers, while the neighbouring columns keep
         // their plain text or number.
         EXPECT_EQ(set->entries, (std::vector<int32_t>{7, 8}));
         EXPECT_EQ(set->value, 304);
         EXPECT_EQ(set->column5, 305);
         // The group is found by counting up from the id after the given one until an id has no
         // row: 301 and 302 are taken, and 304 is left out although it exists. A gap in the ids
         // thus separates one group from the next.
         auto group = registry.GetBoardRewardRowsAfter(300);
         ASSERT_EQ(group.size(), 2u) << "303 is missing";
         EXPECT_EQ(group[1]->id, 302);
         // The count starts at 401, which has no row, so the group is empty.
         EXPECT_TRUE(registry.GetBoardRewardRowsAfter(400).empty());
       }},
      {"EntryLevels",
       // Each entry type has its own file; a repeated level replaces the row.
       {{"entry_levels_1", {Cells(18, 100, {{0, "1"}, {10, "1.5"}}), Cells(18, 200, {{0, "1"}})}},
        {"entry_levels_6", {Cells(18, 600, {{0, "1"}})}}},
       [](GameDataRegistry& registry) {
         // The second row with level 1 has base 200, and every value below comes from it. The
         // factor is 210 and not the 1.5 of the first row, so the row is replaced as a whole and
         // not merged.
         auto row = registry.GetEntryLevelRow(1, 1);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->text1, "201");
         EXPECT_EQ(row->column2, 202);
         EXPECT_EQ(row->column3, "203");
         EXPECT_EQ(row->levelValue, 204);
         EXPECT_FLOAT_EQ(row->factor, 210.0f);
         EXPECT_FLOAT_EQ(row->column11, 211.0f);
         EXPECT_EQ(row->column12, 212);
         EXPECT_EQ(row->column14, 214);
         EXPECT_EQ(row->column15, 215);
         EXPECT_EQ(row->text17, "217");
         // Type 6 is read from its own file, so its level 1 does not collide with level 1 of type
         // 1.
         EXPECT_EQ(registry.GetEntryLevelRow(6, 1)->levelValue, 604);
         // A type with no table, 7 or 0, gives null just as a missing level does, so a caller has
         // one result to test.
         EXPECT_EQ(registry.GetEntryLevelRow(7, 1), nullptr);
         EXPECT_EQ(registry.GetEntryLevelRow(0, 1), nullptr);
         EXPECT_EQ(registry.GetEntryLevelRow(6, 2), nullptr);
       }},
      {"BoardTables",
       {{"entry_grade_values", {Cells(12, 100, {{0, "1"}, {1, "2"}}), Cells(12, 200, {{0, "1"}, {1, "2"}})}},
        {"board_stages", {Cells(12, 100, {{7, "0.5"}}), Cells(12, 200)}},
        {"board_scores", {Cells(6, 100)}},
        {"board_entries", {Cells(13, 100, {{2, "0.75"}}), Cells(13, 500, {{0, "100"}})}}},
       [](GameDataRegistry& registry) {
         auto grades = registry.GetEnvironmentPairRow(1, 2);
         ASSERT_TRUE(grades);
         EXPECT_EQ(grades->values[0], 102) << "the first row of the pair";
         // The two key columns come first, so values[i] is column i + 2 and the last of the ten
         // values is column 11.
         EXPECT_EQ(grades->values[9], 111);
         // The expected values fit an index of grade minus 4, held within 0 to 9: grade 5 gives
         // index 1 and 103, grade 12 gives index 8 and 110. Grades 2 and 20 fall outside and take
         // the first and last value.
         EXPECT_EQ(grades->ValueForGrade(2), 102);
         EXPECT_EQ(grades->ValueForGrade(5), 103);
         EXPECT_EQ(grades->ValueForGrade(12), 110);
         EXPECT_EQ(grades->ValueForGrade(20), 111);
         // The order of the pair counts: (1, 2) has a row and (2, 1) has none.
         EXPECT_EQ(registry.GetEnvironmentPairRow(2, 1), nullptr);

         auto stage = registry.GetEntryStageRow(100);
         ASSERT_TRUE(stage);
         EXPECT_EQ(stage->values, (std::array<int32_t, 3>{101, 102, 103}));
         EXPECT_FLOAT_EQ(stage->factor, 0.5f);
         EXPECT_EQ(stage->column11, 111);
         // The second stage has base 200, so 211 shows that the lookup goes by id and does not
         // simply return the first row.
         EXPECT_EQ(registry.GetEntryStageRow(200)->column11, 211);

         auto score = registry.GetBoardSlotRow(100);
         ASSERT_TRUE(score);
         EXPECT_EQ(score->column1, 101);
         EXPECT_EQ(score->column2, 102);
         EXPECT_EQ(score->column4, 104);
         EXPECT_EQ(score->column5, 105);

         auto entry = registry.GetBoardEntryRow(100);
         ASSERT_TRUE(entry);
         // Repeated ids are treated differently from table to table: here the later row, with base
         // 500, is ignored, while entry levels take the later one.
         EXPECT_EQ(entry->column1, 101) << "the first row of an id";
         EXPECT_FLOAT_EQ(entry->column2, 0.75f);
         EXPECT_EQ(entry->gradeOffset, 103);
         EXPECT_FLOAT_EQ(entry->factor, 107.0f);
         EXPECT_FLOAT_EQ(entry->column10, 110.0f);
         EXPECT_EQ(entry->column12, 112);
       }},
      {"PlayerLevels",
       {{"building_types", {Cells(25, 0, {{0, "1"}, {3, "0"}, {6, "1,1"}})}},
        {"player_levels", {Cells(6, 100, {{0, "1"}}), Cells(6, 200, {{0, "3"}})}},
        {"troops", {Cells(38, 900)}},
        {"commanders", {Cells(44, 900)}},
        {"upgrade_levels", {Cells(14, 900)}},
        {"battles", {Cells(12, 900)}}},
       [](GameDataRegistry& registry) {
         // The preload runs before the first lookup and is asserted, so a failure there ends the
         // check at once. The case gives the five tables besides player_levels a single row each;
         // their contents are not checked.
         ASSERT_TRUE(registry.PreloadBattleTables());
         auto row = registry.GetPlayerLevelRow(1);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->experience, 101);
         EXPECT_EQ(row->titleKey, "102");
         EXPECT_EQ(row->iconName, "103");
         EXPECT_EQ(row->column4, "104");
         EXPECT_EQ(row->listMark, 105);
         // The highest level counts, not the number of rows: levels 1 and 3 have rows and level 2
         // has none.
         EXPECT_EQ(registry.GetPlayerLevelTable()->maxLevel(), 3);
       }},
      {"RanksAndTiers",
       {{"ranks", {Cells(12, 100, {{0, "1"}, {3, "rank_0_3_4"}}), Cells(12, 200, {{0, "2"}})}},
        {"rank_tiers", {{"7", "3", "4", "10", "20", "30", "8"}, {"7", "0", "0", "1", "2", "3", "8"}}}},
       [](GameDataRegistry& registry) {
         auto rank = registry.GetRankRow(1);
         ASSERT_TRUE(rank);
         EXPECT_EQ(rank->column1, 101);
         EXPECT_EQ(rank->column2, 102);
         EXPECT_EQ(rank->code, "rank_0_3_4");
         EXPECT_EQ(rank->threshold, 104);
         // The rank code is kept as plain text; the digits in it are not split into fields of this
         // row.
         EXPECT_EQ(rank->column5, 105);
         // Columns 6 to 9 fill the four rewards in order.
         EXPECT_EQ(rank->rewards, (std::array<int32_t, 4>{106, 107, 108, 109}));
         EXPECT_EQ(rank->column10, 110);
         EXPECT_EQ(rank->column11, "111");
         EXPECT_EQ(registry.GetRankTable()->size(), 2u);

         // The key sets the three numbers side by side as decimal digits: 7, 3 and 4 make 734, and
         // 7, 0 and 0 make 700. The last two must stay below 10, or different tiers could share a
         // key.
         auto tier = registry.GetRankTierRow(RankTierRow::MakeKey(7, 3, 4));
         ASSERT_TRUE(tier);
         EXPECT_EQ(tier->key(), 734);
         EXPECT_EQ(tier->amount1, 10);
         EXPECT_EQ(tier->amount2, 20);
         EXPECT_EQ(tier->amount3, 30);
         EXPECT_EQ(tier->levelNumber, 8);
         // The rows keep their file order, so 734 comes before 700. Code that walks them must not
         // expect ascending keys.
         EXPECT_EQ(registry.GetRankTierRows()->keys(), (std::vector<int32_t>{734, 700}));
         EXPECT_EQ(registry.GetRankTierRow(743), nullptr);
       }},
      {"TracksAndProfileSteps",
       {{"category_tracks", {Cells(6, 100, {{0, "1"}}), Cells(6, 200, {{0, "2"}})}},
        {"category_tracks_short", {Cells(4, 100, {{0, "1"}})}},
        {"profile_steps", {{"1", "10"}, {"2", "20"}, {"3", "30"}}}},
       [](GameDataRegistry& registry) {
         EXPECT_EQ(registry.GetCategoryTrackCount(), 2);
         // The second argument is the column, from 1 to 5, since column 0 holds the id. Column 6
         // and the missing track 3 both give 0, which a caller cannot tell from a stored 0.
         EXPECT_EQ(registry.GetCategoryTrackValue(2, 1), 201);
         EXPECT_EQ(registry.GetCategoryTrackValue(2, 5), 205);
         EXPECT_EQ(registry.GetCategoryTrackValue(2, 6), 0);
         EXPECT_EQ(registry.GetCategoryTrackValue(3, 1), 0);
         EXPECT_EQ(registry.GetCategoryTrackShortCount(), 1);
         // The short table has its own rows and ends at column 3, so column 4 gives 0 here
         // although the long table has a value there.
         EXPECT_EQ(registry.GetCategoryTrackShortValue(1, 3), 103);
         EXPECT_EQ(registry.GetCategoryTrackShortValue(1, 4), 0);
         EXPECT_EQ(registry.GetProfileStepCount(), 3);
         EXPECT_EQ(registry.GetProfileStepValue(2), 20);
         // A step past the last row gives 0 as well, so loops should be bounded by the step count
         // and not by the value.
         EXPECT_EQ(registry.GetProfileStepValue(4), 0);
       }},
  };
}

class ProgressionTablesTest : public CatalogTest {};

// One body serves all cases, and each case appears as a test of its own, so a failing table does
// not keep the others from running.
TEST_P(ProgressionTablesTest, ReadThroughTheRegistry) { RunCase(); }

// The cases come from a function and not from a global object, so they do not depend on the order
// in which globals of other source files are initialised.
INSTANTIATE_TEST_SUITE_P(Progression, ProgressionTablesTest, testing::ValuesIn(ProgressionCases()), CatalogCaseName);

}  // namespace
}  // namespace game
