// The unit slot table: commander levels from each commander's own file,
// loaded once; ids and levels without rows; the battle flag's modes.

#include "game/models/UnitSlotTable.h"

#include <gtest/gtest.h>

#include "game/data/CatalogTestFixture_test.h"

namespace game {
namespace {

class UnitSlotTableTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    DataTest::TearDown();
  }
  static void Reset() {
    UnitSlotTable::ResetForTesting();
    CommanderLevelTableRegistry::ResetForTesting();
  }
  // Level (column 13) with its kind (column 2) and value (column 7).
  static std::vector<std::string> Level(int level, int kind, int value) {
    return Cells(14, 0, {{2, std::to_string(kind)}, {7, std::to_string(value)}, {13, std::to_string(level)}});
  }
};

TEST_F(UnitSlotTableTest, RowsComeFromEachCommandersFileAndLoadOnce) {
  WriteTables({TablePacker::Pack(CommanderLevelTableRegistry::FileName(2), {Level(1, 12, 30), Level(2, 6, 45)}),
               TablePacker::Pack(CommanderLevelTableRegistry::FileName(16), {Level(1, 3, 9)})});
  struct Case {
    int32_t commanderId, level, kind, value;
    bool found;
  };
  const Case cases[] = {
      {2, 1, 12, 30, true}, {2, 2, 6, 45, true}, {16, 1, 3, 9, true},
      {2, 3, 0, 0, false},  {5, 1, 0, 0, false},  {17, 1, 0, 0, false}, {0, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commanderId * 100 + c.level);
    EXPECT_EQ(UnitSlotTable::Instance().Find(c.commanderId, c.level) != nullptr, c.found);
    EXPECT_EQ(UnitSlotTable::GetRowValue(c.commanderId, c.level, 1), c.kind);
    EXPECT_EQ(UnitSlotTable::GetRowValue(c.commanderId, c.level, 2), c.value);
    EXPECT_EQ(UnitSlotTable::GetRowValue(c.commanderId, c.level, 3), 0);
  }
  // New files after the first load change nothing.
  WriteTables({TablePacker::Pack(CommanderLevelTableRegistry::FileName(5), {Level(1, 1, 1)})});
  EXPECT_EQ(UnitSlotTable::Instance().Find(5, 1), nullptr);
}

TEST_F(UnitSlotTableTest, TheBattleFlagIsSetForModesOneTwoThreeFiveSixAndEight) {
  for (int32_t mode = -1; mode <= 10; ++mode) {
    const bool set = mode == 1 || mode == 2 || mode == 3 || mode == 5 || mode == 6 || mode == 8;
    EXPECT_EQ(UnitSlotTable::BattleFlagForMode(mode), set ? 1 : 0) << mode;
  }
  UnitSlotTable::Instance().SetBattleFlag(1);
  EXPECT_EQ(UnitSlotTable::Instance().GetBattleFlag(), 1);
}

}  // namespace
}  // namespace game
