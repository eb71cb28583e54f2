// The system tables read through the registry: keyed options, avatars,
// download entries, popup slots, level-step values and pairs, kind texts,
// the text list, id texts, icon and label sets, sounds and slot entries.

#include <gtest/gtest.h>

#include "game/data/CatalogTestFixture_test.h"

namespace game {
namespace {

// Builds the cases for the system tables. In each case RunCase packs the grids into bundle 0,
// hands the registry to the check lambda, then compares the number of logged errors with the
// case's own. Most rows come from Cells, so an expected number names its column: with base 100,
// 103 was read from column 3. Rows written out by hand cover what Cells cannot show, such as
// repeated ids, empty cells and JSON options.
std::vector<CatalogCase> SystemCases() {
  // A case is name, tables, check, then the exact number of errors and a text the log must hold.
  // With no errors named, RunCase also demands that each loaded table is complete; a case that
  // expects errors skips that demand.
  return {
      {"KeyedOptions",
       {{"keyed_options",
         {{"Alpha", "name_a", "x", R"({"option":"7","switch":"1"})", R"({"mark":0})"},
          {"beta", "name_b", "y", R"({"switch":"2"})", "[]"},
          {"gamma", "name_c", "z", "[1]", ""}}}},
       [](GameDataRegistry& registry) {
         // The option and the first switch come from the JSON in the fourth cell, the second
         // switch from the JSON in the fifth.
         auto row = registry.GetKeyedOptionRow("Alpha");
         // A failed ASSERT leaves only this lambda, so RunCase still goes on to compare the error
         // count and print the log.
         ASSERT_TRUE(row);
         EXPECT_EQ(row->nameKey, "name_a");
         EXPECT_EQ(row->column2, "x");
         EXPECT_EQ(row->numberOption, 7);
         EXPECT_TRUE(row->firstSwitch);
         EXPECT_TRUE(row->secondSwitch) << "the mark key, whatever its value";
         auto beta = registry.GetKeyedOptionRow("beta");
         // The beta object has a switch but no option, so the number stays at its "none" value
         // instead of 0.
         EXPECT_EQ(beta->numberOption, KeyedOptionRow::kNoOption);
         EXPECT_FALSE(beta->firstSwitch) << "2 is not 1";
         EXPECT_FALSE(beta->secondSwitch);
         EXPECT_EQ(registry.GetKeyedOptionRow("gamma")->numberOption, KeyedOptionRow::kNoOption) << "not an object";
         // Keys are compared with their case: the row is stored as "Alpha".
         EXPECT_EQ(registry.GetKeyedOptionRow("alpha"), nullptr);
         // The array in gamma's fourth cell and its empty fifth cell neither drop the row nor log
         // an error, so all three rows count.
         EXPECT_EQ(registry.GetKeyedOptionTable()->rowCount(), 3u);
       }},
      {"KeyedOptionNumberNotTextStops",
       {{"keyed_options", {{"a", "n", "", R"({"option":"1"})", "{}"}, {"b", "n", "", R"({"option":2})", "{}"}}}},
       [](GameDataRegistry& registry) {
         // Parsing stops at the row whose option is a JSON number rather than a quoted one. The
         // row read before it stays available, the failing row does not, and one error is logged.
         EXPECT_TRUE(registry.GetKeyedOptionRow("a"));
         EXPECT_FALSE(registry.GetKeyedOptionRow("b"));
       },
       1,
       "is not text"},
      {"Avatars",
       {{"avatars", {{"3", "img_3", "name_3"}, {"4", "img_4", "name_4"}, {"3", "img_3b", "name_3b"}}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetAvatarRow(3);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->imageName, "img_3") << "the first row of an id";
         EXPECT_EQ(row->nameKey, "name_3");
         // The list keeps the repeated id 3 as a row of its own; just the look-up by id settles on
         // the first one. The repeat is not logged as an error here.
         EXPECT_EQ(registry.GetAvatarRows().size(), 3u);
         EXPECT_EQ(registry.GetAvatarRow(5), nullptr);
       }},
      {"DownloadEntriesAndPopupSlots",
       {{"download_entries", {Cells(16, 100)}}, {"popup_slots", {{"1", "10"}, {"2", "20"}}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetDownloadEntryRow(100);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->titleKey, "101");
         EXPECT_EQ(row->column2, "102");
         EXPECT_EQ(row->column3, "103");
         // Three neighbouring cells, columns 4 to 6, fill one array in order.
         EXPECT_EQ(row->values, (std::array<int32_t, 3>{104, 105, 106}));
         EXPECT_EQ(row->column11, 111);
         EXPECT_EQ(row->column14, "114");
         EXPECT_EQ(row->column15, "115");
         EXPECT_EQ(registry.GetPopupSlotRow(2)->value, 20);
         EXPECT_EQ(registry.GetPopupSlotRow(3), nullptr);
       }},
      {"LevelStepTables",
       {{"level_step_values", {Cells(6, 100, {{0, "5"}, {1, "2"}})}},
        {"level_step_pairs", {Cells(12, 100, {{0, "5"}, {1, "1"}})}}},
       [](GameDataRegistry& registry) {
         // The key is the pair from columns 0 and 1, overridden to 5 and 2, so the four values
         // start at column 2 with 102.
         auto values = registry.GetLevelStepValueRow(5, 2);
         ASSERT_TRUE(values);
         EXPECT_EQ(values->values, (std::array<int32_t, 4>{102, 103, 104, 105}));
         // The order of the two key parts matters: swapping them finds nothing.
         EXPECT_EQ(registry.GetLevelStepValueRow(2, 5), nullptr);
         auto pairs = registry.GetLevelStepPairsRow(5, 1);
         ASSERT_TRUE(pairs);
         // Firsts and seconds alternate in the row: columns 2, 4, 6, 8 and 10 hold the firsts, and
         // the column after each holds its second.
         EXPECT_EQ(pairs->firsts, (std::array<int32_t, 5>{102, 104, 106, 108, 110}));
         EXPECT_EQ(pairs->seconds, (std::array<int32_t, 5>{103, 105, 107, 109, 111}));
       }},
      {"KindTexts",
       {{"kind_texts", {Cells(5, 100)}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetKindTextRow(100);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->column1, 101);
         EXPECT_EQ(row->titleKey, "102");
         EXPECT_EQ(row->column3, "103");
         EXPECT_EQ(row->descriptionKey, "104");
         // The key is "102", which has no text in this case, so the getter returns the fallback
         // and not the raw key.
         EXPECT_EQ(row->GetTitle(), KindTextRow::kTitleFallback) << "no string table text";
         EXPECT_EQ(row->GetDescription(), KindTextRow::kDescriptionFallback);
         EXPECT_EQ(registry.GetKindTextTable()->rowCount(), 1u);
       }},
      {"PresetTables",
       {{"preset_values", {Cells(6, 100, {{3, "0.5"}})}}, {"preset_texts", {Cells(5, 200)}}},
       [](GameDataRegistry& registry) {
         auto value = registry.GetPresetValueRow(100);
         ASSERT_TRUE(value);
         EXPECT_EQ(value->nameKey, "101");
         EXPECT_EQ(value->firstInt, 102);
         // Column 3 is overridden with a fraction, because a whole number such as 103 would not
         // show that decimals survive.
         EXPECT_FLOAT_EQ(value->value, 0.5f);
         EXPECT_EQ(value->secondInt, 104);
         EXPECT_EQ(value->thirdInt, 105);
         auto text = registry.GetPresetTextRow(200);
         ASSERT_TRUE(text);
         EXPECT_EQ(text->nameKey, "201");
         EXPECT_EQ(text->firstInt, 202);
         EXPECT_EQ(text->formatKey, "203");
         EXPECT_EQ(text->group, 204);
         // Id 100 exists among the preset values but not among the preset texts, so the two
         // look-ups do not share rows.
         EXPECT_EQ(registry.GetPresetTextRow(100), nullptr);
       }},
      {"TextList",
       {{"text_lists", {{"x", "first"}, {"y", "second"}, {"z", "second"}}}},
       [](GameDataRegistry& registry) {
         // The texts come from the second column, and the first row is set apart from the rest.
         EXPECT_EQ(registry.GetFirstListText(), "first");
         // Later rows keep their order and their duplicates: "second" is listed twice.
         EXPECT_EQ(registry.GetFurtherListTexts(), (std::vector<std::string>{"second", "second"}));
         // The board's side and member names come from the same table.
         EXPECT_EQ(registry.GetBoardDefaultName(), "first");
         EXPECT_EQ(registry.GetBoardDefaultMemberNames(), (std::vector<std::string>{"second", "second"}));
       }},
      {"IdTextsIconLabelsSoundsAndSlots",
       {{"id_texts", {{"1", "one"}, {"2", "two"}, {"1", "uno"}}},
        {"icon_label_sets", {Cells(18, 100)}},
        {"sounds", {{"7", "1", "clip_7"}, {"8", "2", "clip_8"}}},
        {"slot_entries", {Cells(5, 100), Cells(5, 200)}}},
       [](GameDataRegistry& registry) {
         // In this table the last row of an id wins, unlike the avatars, where the first one does.
         EXPECT_EQ(registry.GetIdTextRow(1)->text, "uno") << "replaced";
         auto set = registry.GetIconLabelSetRow(100);
         ASSERT_TRUE(set);
         EXPECT_EQ(set->column3, 103);
         EXPECT_EQ(set->texts, (std::array<std::string, 4>{"104", "105", "106", "107"}));
         // From column 10 on, icon names and label keys take turns: icons in 10, 12, 14 and 16,
         // labels in 11, 13, 15 and 17.
         EXPECT_EQ(set->iconNames, (std::array<std::string, 4>{"110", "112", "114", "116"}));
         EXPECT_EQ(set->labelKeys, (std::array<std::string, 4>{"111", "113", "115", "117"}));
         auto sound = registry.GetSoundRow(7);
         ASSERT_TRUE(sound);
         EXPECT_EQ(sound->clipName, "clip_7");
         // The flag is set for a cell of "1"; the "2" of sound 8 leaves it false.
         EXPECT_TRUE(sound->loaderFlag);
         EXPECT_FALSE(registry.GetSoundRow(8)->loaderFlag);
         auto slot = registry.GetSlotEntryRow(200);
         ASSERT_TRUE(slot);
         EXPECT_EQ(slot->text1, "201");
         EXPECT_EQ(slot->text2, "202");
         EXPECT_EQ(slot->text3, "203");
         EXPECT_EQ(slot->value, 204);
         // The id, three texts and the value already account for the row's five cells, and the
         // flag is false after loading.
         EXPECT_FALSE(slot->firstFlag);
         EXPECT_EQ(registry.GetSlotEntryCount(), 2);
         EXPECT_EQ(registry.GetSlotEntryRow(300), nullptr);
       }},
      {"ConfigList",
       {{"config_list", {{"1", "5"}, {"2", "0"}, {"3", "3"}, {"4", "-1"}, {"5", "2"}}}},
       [](GameDataRegistry& registry) {
         // The values run 5, 0, 3, -1, 2. The last one not above 0 is the -1 in the fourth row, so
         // neither the earlier 0 nor the 2 after it decides.
         EXPECT_EQ(registry.GetConfigListBoundary(), 4) << "the last value of 0 or less";
         EXPECT_EQ(registry.GetConfigListCount(), 5);
         // Rows are fetched by position from 0, not by the number in the first cell. That is why 5
         // is out of range although a row starting with "5" exists.
         EXPECT_EQ(registry.GetConfigListRow(0)->value, 5);
         EXPECT_EQ(registry.GetConfigListRow(5), nullptr);
         EXPECT_EQ(registry.GetConfigListRow(-1), nullptr);
       }},
      {"ConfigListWithoutBoundary",
       {{"config_list", {{"1", "5"}, {"2", "7"}}}},
       [](GameDataRegistry& registry) { EXPECT_EQ(registry.GetConfigListBoundary(), 0); }},
      {"ConfigListMissing",
       {},
       [](GameDataRegistry& registry) {
         // No grid is given, so the table is missing: the count is 0 and a row is null. Both
         // getters together log one error, not one each.
         EXPECT_EQ(registry.GetConfigListCount(), 0);
         EXPECT_EQ(registry.GetConfigListRow(0), nullptr);
       },
       1},
      {"ConfigRowsKeepTheFirstOfAnId",
       {{"config_rows", {{"1", "10", "", "30", "", "icon_a"}, {"2", "1", "2", "3", "t", "u"}, {"1", "9", "9", "9", "x", "y"}}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetConfigRow(1);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->value1, 10);
         // The empty integer cell reads as 0 and logs an error, yet the row is kept. The empty
         // text cell further on is a plain empty string and costs no error.
         EXPECT_EQ(row->value2, 0) << "an empty cell";
         EXPECT_EQ(row->serviceRowId, 30);
         EXPECT_EQ(row->text, "");
         EXPECT_EQ(row->iconName, "icon_a");
         EXPECT_EQ(registry.GetConfigRow(2)->text, "t");
         EXPECT_EQ(registry.GetConfigRow(3), nullptr);
       },
       2,  // the empty integer cell and the repeated id
       "repeat an earlier id"},
  };
}

// Adds nothing to the fixture; the separate type gives these cases a suite name of their own.
class SystemTablesTest : public CatalogTest {};

TEST_P(SystemTablesTest, ReadThroughTheRegistry) { RunCase(); }

// CatalogCaseName turns the case name into the test name, so names must be unique in this list and
// use only letters, digits and '_'.
INSTANTIATE_TEST_SUITE_P(System, SystemTablesTest, testing::ValuesIn(SystemCases()), CatalogCaseName);

}  // namespace
}  // namespace game
