// The campaign and tutorial tables read through the registry: chapters,
// stages, tutorial actions, rewards and steps.

#include <gtest/gtest.h>

#include "game/core/EnumCode.h"
#include "game/data/CatalogTestFixture_test.h"

namespace game {
namespace {

// The cells count from 100 * number, so stages with the same number in different chapters share
// the id in column 0. That does no harm, as stages are found by chapter and number.
std::vector<std::string> Stage(int chapter, int number) {
  return Cells(12, 100 * number, {{1, std::to_string(chapter)}, {6, std::to_string(number)}});
}
// An action keyed by step (column 0) and position (column 3). The pair is one cell holding two
// numbers with a comma between them.
std::vector<std::string> Action(int step, int position, const std::string& pair) {
  return Cells(18, 100, {{0, std::to_string(step)}, {3, std::to_string(position)}, {11, pair}});
}
// A tutorial step; values is a list in one cell, and stage holds chapter and stage number as
// "2,7".
std::vector<std::string> Step(int id, const std::string& values, const std::string& stage) {
  return Cells(9, 100, {{0, std::to_string(id)}, {1, values}, {4, stage}});
}

std::vector<CatalogCase> CampaignCases() {
  return {
      {"Chapters",
       {{"chapters", {Cells(9, 100), Cells(9, 200)}}},
       [](GameDataRegistry& registry) {
         // 100 + 5: the key is the cell in column 5, and the 100 in column 0 finds nothing, as
         // checked below.
         auto row = registry.GetChapterRow(105);
         ASSERT_TRUE(row) << "keyed by column 5";
         EXPECT_EQ(row->column0, 100);
         EXPECT_EQ(row->nameKey, "101");
         EXPECT_EQ(row->textKey, "102");
         EXPECT_EQ(row->energyCost, 103);
         EXPECT_EQ(row->stageEntryCount, 104);
         EXPECT_EQ(row->column6, 106);
         EXPECT_EQ(row->column7, 107);
         EXPECT_EQ(row->column8, 108);
         EXPECT_EQ(registry.GetChapterRow(100), nullptr);
         EXPECT_EQ(registry.GetChapterCount(), 2);
       }},
      {"Stages",
       {{"stages", {Stage(1, 1), Stage(1, 2), Stage(2, 1), Stage(0, 1)}}},
       [](GameDataRegistry& registry) {
         // Number 2 makes the cells count from 200, so the expected values are 200 + column.
         auto row = registry.GetStageRow(1, 2);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->id, 200);
         EXPECT_EQ(row->column2, "202");
         EXPECT_EQ(row->column3, "203");
         EXPECT_EQ(row->mapName, "204");
         EXPECT_EQ(row->column5, 205);
         EXPECT_EQ(row->defaultValue1, 207);
         EXPECT_EQ(row->defaultValue3, 209);
         EXPECT_EQ(row->modifierId, 210);
         EXPECT_EQ(row->battleValue, 211);
         EXPECT_EQ(registry.GetStageRow(2, 1)->chapterId, 2);
         EXPECT_EQ(registry.GetStageRow(2, 2), nullptr);
         EXPECT_EQ(registry.GetStageRow(3, 1), nullptr);
         // Four rows were written and three count, as the last one belongs to chapter 0.
         EXPECT_EQ(registry.GetStageCount(), 3) << "chapter 0 is not counted";
       }},
      {"RepeatedStageNumberStops",
       {{"stages", {Stage(1, 1), Stage(2, 1), Stage(1, 1), Stage(3, 1)}}},
       [](GameDataRegistry& registry) {
         // The third row is (1, 1) again. That is an error here and ends the reading, where a
         // repeated pair in match_scores just overwrites: (2, 1) came before and stays, (3, 1)
         // comes after and is lost.
         EXPECT_TRUE(registry.GetStageRow(2, 1));
         EXPECT_FALSE(registry.GetStageRow(3, 1));
       },
       1},
      {"TutorialActions",
       {{"tutorial_actions",
         {Cells(18, 100, {{0, "3"}, {3, "1"}, {5, "-"}, {11, "4,5"}, {12, "1"}}), Action(3, 2, "7"), Action(4, 1, "8,"),
          Cells(18, 100, {{0, "5"}, {3, "1"}, {4, "0"}, {11, "9"}})}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetTutorialActionRow(3, 1);
         ASSERT_TRUE(row);
         // The code 101 is compared as an enum value, so a number without an enumerator survives
         // reading.
         EXPECT_EQ(row->column1, TutorialStepKind{101});
         EXPECT_EQ(row->column2, 102);
         EXPECT_EQ(row->flagValue, 104);
         // Column 4 holds 104 here and counts as flagged; the row of step 5 has 0 there and does
         // not.
         EXPECT_TRUE(row->IsFlagged());
         // Column 5 is the placeholder "-", which counts as no text, while column 6 holds "106"
         // and does count.
         EXPECT_FALSE(row->HasFirstText()) << "the placeholder text";
         EXPECT_TRUE(row->HasSecondText());
         EXPECT_EQ(row->secondText, "106");
         EXPECT_EQ(row->column7, 107);
         EXPECT_EQ(row->column10, 110);
         // The cell "4,5" split at its comma.
         EXPECT_EQ(row->pairFirst, 4);
         EXPECT_EQ(row->pairSecond, 5);
         EXPECT_TRUE(row->flag12);
         EXPECT_EQ(row->iconName, "113");
         EXPECT_EQ(row->column14, "114");
         EXPECT_EQ(Code(row->pointerMode), 115);
         EXPECT_EQ(row->column16, "116");
         EXPECT_EQ(Code(row->actionKind), 117);
         EXPECT_EQ(registry.GetTutorialActionRow(3, 2)->pairFirst, 7);
         // The cell is "7" without a comma; the absent second number reads as 0.
         EXPECT_EQ(registry.GetTutorialActionRow(3, 2)->pairSecond, 0);
         // Column 12 holds 112 in this row. This flag needs the exact cell 1, unlike IsFlagged,
         // which took 104.
         EXPECT_FALSE(registry.GetTutorialActionRow(3, 2)->flag12);
         EXPECT_EQ(registry.GetTutorialActionRow(4, 1)->pairSecond, 0) << "an empty second part";
         EXPECT_FALSE(registry.GetTutorialActionRow(5, 1)->IsFlagged());
         // Step 3 has position 1, but step 1 with position 3 is another key.
         EXPECT_EQ(registry.GetTutorialActionRow(1, 3), nullptr) << "the exact pair only";
         EXPECT_EQ(registry.GetTutorialActionTable()->rowCount(), 4u);
       }},
      {"TutorialActionWithoutItsFirstNumberStops",
       {{"tutorial_actions", {Action(1, 1, "2"), Action(1, 2, ",3")}}},
       [](GameDataRegistry& registry) {
         EXPECT_TRUE(registry.GetTutorialActionRow(1, 1));
         // In ",3" the first number is empty. Only the second may be left out, so this row is an
         // error and ends the reading.
         EXPECT_FALSE(registry.GetTutorialActionRow(1, 2));
       },
       1,
       "not an integer"},
      {"TutorialRewardsAndSteps",
       {{"tutorial_rewards", {{"3002", "100", "200", "5"}}},
        {"tutorial_steps",
         {Cells(9, 100, {{1, "1,,-,2"}, {4, "2,7"}, {5, "1"}, {7, "0"}}), Step(2, "-", "-"), Step(3, "", "4,")}}},
       [](GameDataRegistry& registry) {
         auto reward = registry.GetTutorialRewardRow(3002);
         ASSERT_TRUE(reward);
         EXPECT_EQ(reward->resource1, 100);
         EXPECT_EQ(reward->resource2, 200);
         EXPECT_EQ(reward->premium, 5);
         // Rewards are found by their exact id; 3000 does not slide to the nearby 3002.
         EXPECT_EQ(registry.GetTutorialRewardRow(3000), nullptr);

         // Column 0 is not given in this row, so its id is the base, 100.
         auto step = registry.GetTutorialStepRow(100);
         ASSERT_TRUE(step);
         // The list cell is "1,,-,2": four parts, two of them numbers.
         EXPECT_EQ(step->values, (std::vector<int32_t>{1, 2})) << "empty and placeholder parts skipped";
         EXPECT_EQ(step->column2, 102);
         EXPECT_EQ(step->column3, 103);
         // Chapter and stage number come out of the single cell "2,7".
         EXPECT_EQ(step->chapterId, 2);
         EXPECT_EQ(step->stageNumber, 7);
         EXPECT_TRUE(step->firstGate);
         EXPECT_EQ(step->column6, 106);
         EXPECT_TRUE(step->secondGate);
         EXPECT_FALSE(step->thirdGate);
         EXPECT_EQ(step->column8, 108);
         auto none = registry.GetTutorialStepRow(2);
         // A cell that is only the placeholder gives an empty list, and in the stage cell it
         // leaves the chapter at 0, with no error in either place.
         EXPECT_TRUE(none->values.empty());
         EXPECT_EQ(none->chapterId, 0);
         EXPECT_FALSE(none->firstGate) << "106 is not 1";
         EXPECT_TRUE(none->thirdGate);
         EXPECT_EQ(registry.GetTutorialStepRow(3)->chapterId, 4);
         // "4," names a chapter without a stage, so the number stays 0.
         EXPECT_EQ(registry.GetTutorialStepRow(3)->stageNumber, 0);
       }},
  };
}

// Its own fixture class keeps the campaign cases apart from the other catalogue suites.
class CampaignTablesTest : public CatalogTest {};

TEST_P(CampaignTablesTest, ReadThroughTheRegistry) { RunCase(); }

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignTablesTest, testing::ValuesIn(CampaignCases()), CatalogCaseName);

}  // namespace
}  // namespace game
