// The graded timed entry's answers from the preset tables: texts, names
// by language, values, the level-up step, and what missing rows give.

#include "game/models/GradedTimedEntry.h"

#include <gtest/gtest.h>

#include "game/data/DataTestFixture_test.h"
#include "game/core/StringTableFixture_test.h"

namespace game {
namespace {

// Supplies small preset tables and string tables whose values make each expected answer easy to
// work out by hand.
class GradedTimedEntryTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Levels 0 to 10: value 1.5 per level, the integers 10, 100 and 1000 + level.
    TableGrid levels;
    for (int level = 0; level <= 10; ++level) {
      // Level 3 becomes "sharp", 30, 4.5, 300 and 1003. It alone is named "sharp", so a level-up
      // to 4 shows in the name.
      levels.push_back({std::to_string(level), level == 3 ? "sharp" : "plain", std::to_string(10 * level),
                        std::to_string(1.5 * level), std::to_string(100 * level), std::to_string(1000 + level)});
    }
    // Kinds 2 and 5, both of group 3.
    const TableGrid kinds = {{"2", "blade", "7", "cuts", "3"}, {"5", "blade", "1", "cuts", "3"}};
    WriteTables({TablePacker::Pack("preset_values", levels), TablePacker::Pack("preset_texts", kinds)});
    // Keys and texts are matched by position, so this list and the one below must keep the same
    // order.
    WriteResource("Texts/lang_keys.bytes", testing::EncodeStringTable({"sharp", "plain", "blade", "cuts"}));
    // The languages share the same texts, so names differ between them only in how the two parts
    // are joined.
    for (const char* name : {"lang_en", "lang_fr", "lang_de"}) {
      WriteResource(std::string("Texts/") + name + ".bytes",
                    testing::EncodeStringTable({"Sharp", "Plain", "Blade", "Cuts {0}"}));
    }
    LocalizedStringTable::Instance().SwitchLanguage(0);
  }
};

TEST_F(GradedTimedEntryTest, AnswersFromTheLevelAndKindRows) {
  GradedTimedEntry entry(1, 3, 0, 2);
  EXPECT_EQ(entry.GetDescription(), "Cuts 4.5");
  EXPECT_EQ(entry.GetText(), "Cuts 4.5");
  EXPECT_EQ(entry.GetLevelUpText(), "Cuts 4.5 (+1.5)");
  EXPECT_EQ(entry.GetName(), "Sharp Blade");
  // 10 * 3 from the level row plus 7 from the kind row.
  EXPECT_EQ(entry.GetNumber(), 37);
  EXPECT_EQ(entry.GetGroup(), 3);
  EXPECT_FLOAT_EQ(entry.GetLevelValue(), 4.5f);
  EXPECT_FLOAT_EQ(entry.GetSortKey(), 4.5f);
  EXPECT_EQ(entry.GetLevelExtra(), 1003);
  // 400 of level 4 less 300 of level 3.
  EXPECT_EQ(entry.GetNextLevelStep(), 100);
  EXPECT_FLOAT_EQ(entry.GetValueForType(StatKind::Shield), 4.5f);
  EXPECT_FLOAT_EQ(entry.GetValueForType(StatKind::Health), 0.0f);
  entry.LevelUp();
  EXPECT_EQ(entry.GetName(), "Plain Blade");
}

TEST_F(GradedTimedEntryTest, NamesJoinByLanguage) {
  const std::pair<int32_t, const char*> cases[] = {{0, "Sharp Blade"}, {1, "Blade Sharp"}, {5, "SharpBlade"}};
  for (const auto& [language, name] : cases) {
    // Fatal, because a name checked in the wrong language would say nothing about the joining
    // rule.
    ASSERT_TRUE(LocalizedStringTable::Instance().SwitchLanguage(language));
    EXPECT_EQ(GradedTimedEntry(1, 3, 0, 2).GetName(), name) << language;
  }
}

TEST_F(GradedTimedEntryTest, MissingRowsAndLevelsOutOfRange) {
  // Kind 5 has a row and level 10 is the last one, so only the next level's row is missing here.
  GradedTimedEntry top(1, 10, 0, 5);
  EXPECT_FALSE(top.CanLevelUp());
  EXPECT_EQ(top.GetLevelUpText(), "") << "no row for level 11";
  EXPECT_EQ(top.GetNextLevelStep(), 0);
  EXPECT_FLOAT_EQ(top.GetValueForType(StatKind::Kind3), 15.0f) << "kind 5 serves types 1 to 3";
  EXPECT_FLOAT_EQ(top.GetValueForType(StatKind::MoveSpeed), 0.0f);

  // The kind table has no row 6. Answers that need the kind fall back, while the level value still
  // comes from level 3.
  GradedTimedEntry noKind(2, 3, 0, 6);
  EXPECT_EQ(noKind.GetGroup(), 1);
  EXPECT_EQ(noKind.GetNumber(), 0);
  EXPECT_EQ(noKind.GetDescription(), "");
  EXPECT_EQ(noKind.GetName(), "");
  EXPECT_FLOAT_EQ(noKind.GetLevelValue(), 4.5f);

  // Levels outside 0..10 read the nearest level's row.
  EXPECT_FLOAT_EQ(GradedTimedEntry(3, 40, 0, 2).GetLevelValue(), 15.0f);
  EXPECT_EQ(GradedTimedEntry(4, -2, 0, 2).GetLevelExtra(), 1000);
}

}  // namespace
}  // namespace game
