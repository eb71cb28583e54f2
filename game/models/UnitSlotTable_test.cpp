// The unit slot table: commander levels from each commander's own file,
// loaded once; ids and levels without rows; the battle flag's modes.

#include "game/models/UnitSlotTable.h"

#include <gtest/gtest.h>

#include "game/battle/core/AuraBuff.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/data/CatalogTestFixture_test.h"
#include "game/data/ConfigData.h"
#include "game/data/DemoTables_test.h"

namespace game {
namespace {

// Resets the battle state before and after each test, so a table read in one is not served to the
// next. Within a test the files must be written before the first lookup, because that lookup takes
// the table for good.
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
  // The battle's commander level table with the battle.
  static void Reset() { ResetBattleState(); }
  // Level (column 13) with its kind (column 2) and value (column 7).
  static std::vector<std::string> Level(int level, int kind, int value) {
    // The row ends at column 13, so it has no aura cells, which start at column 14.
    return Cells(14, 0, {{2, std::to_string(kind)}, {7, std::to_string(value)}, {13, std::to_string(level)}});
  }
};

// The misses cover a level absent from an existing file (commander 2, level 3) and commanders
// without a file (5, 17 and 0). All of them must read as kind 0 and value 0.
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
    // Names the failing case as one number: commander 16 at level 1 shows as 1601.
    SCOPED_TRACE(c.commanderId * 100 + c.level);
    EXPECT_EQ(UnitSlotTable::Instance().Find(c.commanderId, c.level) != nullptr, c.found);
    EXPECT_EQ(UnitSlotTable::GetRowValue(c.commanderId, c.level, 1), c.kind);
    EXPECT_EQ(UnitSlotTable::GetRowValue(c.commanderId, c.level, 2), c.value);
    EXPECT_EQ(UnitSlotTable::GetRowValue(c.commanderId, c.level, 3), 0);
  }
  // New files after the first load change nothing.
  WriteTables({TablePacker::Pack(CommanderLevelTableRegistry::FileName(5), {Level(1, 1, 1)})});
  // Commander 5 had no file when the first Find took the table, so it still has no row.
  EXPECT_EQ(UnitSlotTable::Instance().Find(5, 1), nullptr);
}

TEST_F(UnitSlotTableTest, AuraEntriesCarryBothDescriptionsWithTheirBuffsFromTheCombatData) {
  constexpr int32_t kSpeedBuff = 101;
  constexpr int32_t kDamageBuff = 108;
  for (const int32_t id : {kSpeedBuff, kDamageBuff}) {
    std::shared_ptr<CombatDataEntry> entry = CombatDataEntry::Create(CombatDataKind::Kind1, id);
    entry->Id = id;
    // The entries go straight into the registry under their id, the key by which the aura lookup
    // searches.
    CombatDataRegistry::Instance().GetEntries()[id] = entry;
  }
  // Levels of commander 3: the aura cells (kind, buff entry, buff level,
  // radius, twice) from column 14; level 2 leaves them empty, level 3 gives
  // kinds and radii without buffs, level 4 names an entry the combat data
  // lacks in its first. Commander 4's file has no aura columns at all.
  auto aura = [](int level, std::vector<std::string> cells) {
    // Cells fills columns 0 to 13, so the cells appended next begin at column 14, where the aura
    // columns are read.
    std::vector<std::string> row = Cells(14, 0, {{13, std::to_string(level)}});
    row.insert(row.end(), cells.begin(), cells.end());
    return row;
  };
  WriteTables({TablePacker::Pack(CommanderLevelTableRegistry::FileName(3),
                                 {aura(1, {"1", "101", "2", "3.5", "15", "108", "1", "2.25"}),
                                  aura(2, {"", "", "", "", "", "", "", ""}),
                                  aura(3, {"1", "0", "0", "3", "15", "", "", "2"}),
                                  aura(4, {"1", "999", "1", "3", "18", "108", "1", "4"})}),
               TablePacker::Pack(CommanderLevelTableRegistry::FileName(4), {Level(1, 1, 1)})});
  struct Case {
    int32_t commanderId, level;
    bool found;
    int32_t kind1, buff1, buffLevel1;
    double radius1;
    int32_t kind2, buff2, buffLevel2;
    double radius2;
  };
  // In level 4 the first aura names entry 999, so its kind 1 and radius 3 must not come through:
  // the description stays at zeros while the second one is filled. Level 3 has kinds and radii but
  // no buff entries, which is not enough for a result.
  const Case cases[] = {
      {3, 1, true, 1, kSpeedBuff, 2, 3.5, 15, kDamageBuff, 1, 2.25},
      {3, 2, false, 0, 0, 0, 0.0, 0, 0, 0, 0.0},
      {3, 3, false, 0, 0, 0, 0.0, 0, 0, 0, 0.0},
      {3, 4, true, 0, 0, 0, 0.0, 18, kDamageBuff, 1, 4.0},
      {3, 5, false, 0, 0, 0, 0.0, 0, 0, 0, 0.0},
      {4, 1, false, 0, 0, 0, 0.0, 0, 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commanderId * 100 + c.level);
    const std::shared_ptr<const AuraSlotEntry> entry = UnitSlotTable::Instance().FindAuraEntry(c.commanderId, c.level);
    ASSERT_EQ(entry != nullptr, c.found);
    if (!entry) continue;
    const AuraSlotEntry::Description& d1 = entry->descriptions[0];
    const AuraSlotEntry::Description& d2 = entry->descriptions[1];
    EXPECT_EQ(d1.kind, c.kind1);
    // An unresolved description has a null entry, which is compared here as id 0.
    EXPECT_EQ(d1.buffData.entry ? d1.buffData.entry->Id : 0, c.buff1);
    EXPECT_EQ(d1.buffData.levelId, c.buffLevel1);
    // The expected radius takes the same float to fixed conversion as the lookup, so the two can
    // be compared exactly.
    EXPECT_EQ(d1.radius, Fixed::FromFloat(static_cast<float>(c.radius1)));
    EXPECT_EQ(d2.kind, c.kind2);
    EXPECT_EQ(d2.buffData.entry ? d2.buffData.entry->Id : 0, c.buff2);
    EXPECT_EQ(d2.buffData.levelId, c.buffLevel2);
    EXPECT_EQ(d2.radius, Fixed::FromFloat(static_cast<float>(c.radius2)));
  }
  // The level rows keep their kind and value beside the aura.
  EXPECT_EQ(UnitSlotTable::GetRowValue(3, 1, 1), 2);
  // The entries were added by hand at the start of the test and are taken out again here.
  CombatDataRegistry::Instance().ResetEntries();
}

TEST_F(UnitSlotTableTest, TheDemoCommandersAuraBuffsAreInTheDemoCombatData) {
  WriteTables({TablePacker::Pack(ConfigData::kTableName, DemoTable(ConfigData::kTableName)),
               TablePacker::Pack(CommanderLevelTableRegistry::FileName(2), DemoTable("commander_slots_02"))});
  // The rows are parsed after the file is loaded, and both steps come before the lookup, which
  // finds a buff only if its entry is already in the combat data.
  ConfigData::Instance().LoadFile();
  ConfigData::Instance().ParseRows();
  const std::shared_ptr<const AuraSlotEntry> entry = UnitSlotTable::Instance().FindAuraEntry(2, 1);
  ASSERT_NE(entry, nullptr);
  // The lookup succeeds with a single resolved buff, so the loop asks for both.
  for (const AuraSlotEntry::Description& d : entry->descriptions) {
    ASSERT_NE(d.buffData.entry, nullptr);
    // The lookup copies the buff level without checking that the entry has it; this line makes
    // sure the demo data does.
    EXPECT_NE(d.buffData.entry->FindLevelEntry(d.buffData.levelId), nullptr) << d.buffData.entry->Id;
    EXPECT_GT(d.radius, Fixed::Zero);
  }
  CombatDataRegistry::Instance().ResetEntries();
}

TEST_F(UnitSlotTableTest, TheBattleFlagIsSetForModesOneTwoThreeFiveSixAndEight) {
  // The modes run past both ends of the range: -1, 9 and 10 must give 0, as must the gaps 0, 4 and
  // 7 inside it.
  for (int32_t mode = -1; mode <= 10; ++mode) {
    const bool set = mode == 1 || mode == 2 || mode == 3 || mode == 5 || mode == 6 || mode == 8;
    EXPECT_EQ(UnitSlotTable::BattleFlagForMode(mode), set ? 1 : 0) << mode;
  }
  // BattleFlagForMode only computes the flag; it is stored by a separate SetBattleFlag call.
  UnitSlotTable::Instance().SetBattleFlag(1);
  EXPECT_EQ(UnitSlotTable::Instance().GetBattleFlag(), 1);
}

}  // namespace
}  // namespace game
