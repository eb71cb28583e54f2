// The building level tables: for each building type the table class it
// uses, named and read as its creator does, checked cell for cell.

#include <gtest/gtest.h>

#include <typeinfo>

#include "game/data/rows/ArmyCapacityLevelRow.h"
#include "game/data/rows/CapacityLevelRow.h"
#include "game/data/CatalogTestFixture_test.h"
#include "game/data/rows/CombatLevelRow.h"
#include "game/data/rows/DecorLevelRow.h"
#include "game/data/rows/ExtraValuesLevelRow.h"
#include "game/data/rows/MainBuildingLevelRow.h"
#include "game/data/rows/MultiValueLevelRow.h"
#include "game/data/rows/ProductionLevelRow.h"
#include "game/data/rows/TextValueLevelRow.h"
#include "game/data/rows/TripleCostLevelRow.h"

namespace game {
namespace {

// One building type with the level table to write for it. The type picks the table class through
// CreateForType, the grid is what that table then loads, and check gets the loaded table.
struct LevelCase {
  std::string name;
  int32_t buildingType = 0;
  TableGrid grid;
  std::function<void(const BuildingLevelTable&)> check;
  // Errors expected by the end of the case. Zero also demands a complete table; a case with
  // another count must check completeness itself.
  size_t errors = 0;
};

// gtest finds this by argument lookup when it prints a parameter; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

// Level rows of `columns` cells: level n holds 100 * n + column.
TableGrid Levels(size_t columns, std::initializer_list<int> levels, std::map<size_t, std::string> given = {}) {
  // Levels(8, {1, 2}) gives the rows 1, 101 ... 107 and 2, 201 ... 207. The given cells go into
  // every row, so a case that needs one odd cell has to patch the grid afterwards.
  TableGrid grid;
  for (int level : levels) {
    auto row = Cells(columns, 100 * level, given);
    // Cells put 100 * level into column 0; the table needs the plain level there. This comes last,
    // so it also wins over a given cell 0.
    row[0] = std::to_string(level);
    grid.push_back(std::move(row));
  }
  return grid;
}

// The shared columns of level 1 as Levels writes them.
void ExpectSharedColumns(const BuildingLevelRow& row) {
  // Columns 0 to 7 in order. The third resource, the premium cost and the unscaled duration have
  // no column in this layout and must still be 0 after a load.
  EXPECT_EQ(row.level, 1);
  EXPECT_EQ(row.modelName, "101");
  EXPECT_EQ(row.durationSeconds, 102);
  EXPECT_EQ(row.cost.GetResource1(), 103);
  EXPECT_EQ(row.cost.GetResource2(), 104);
  EXPECT_EQ(row.cost.GetResource3(), 0);
  EXPECT_EQ(row.cost.GetPremium(), 0);
  EXPECT_EQ(row.experience, 105);
  EXPECT_EQ(row.requiredMainLevel, 106);
  EXPECT_EQ(row.hitPoints, 107);
  EXPECT_EQ(row.unscaledDuration, 0);
}

// Views the table as the class the case expects. The reference is into the caller's table and
// lives no longer than it does.
template <class Table>
const Table& As(const BuildingLevelTable& table) {
  const auto* typed = dynamic_cast<const Table*>(&table);
  // A throw, since ASSERT macros work only in functions returning void; gtest reports the
  // exception as a failure of the case.
  if (!typed) throw std::logic_error("another table class");
  return *typed;
}

// The cases go from the shared eight columns to tables with columns of their own, then to tables
// with another column order, and end with tables whose reading stops midway.
std::vector<LevelCase> LevelCases() {
  return {
      {"BaseTable", 5, Levels(8, {1, 2, 4}),
       [](const BuildingLevelTable& table) {
         // typeid compares the exact class, so a derived table would fail here; As would accept
         // one.
         EXPECT_EQ(typeid(table), typeid(BuildingLevelTable));
         ExpectSharedColumns(*table.GetLevelRow(1));
         // A gap in the levels stays a gap: 3 has no row although the highest level is 4.
         EXPECT_EQ(table.GetLevelRow(3), nullptr);
         EXPECT_EQ(table.maxLevel(), 4);
       }},
      {"Production", 62, Levels(9, {1, 2}),
       [](const BuildingLevelTable& table) {
         // Tables with own columns read the grid twice: a shared pass for the base rows and a
         // second pass for the family's rows, which hold the shared columns as well.
         const auto& production = As<ProductionLevelTable>(table);
         ExpectSharedColumns(*production.FindRow(1));
         EXPECT_EQ(production.FindRow(1)->productionValue, 108);
         EXPECT_EQ(table.GetLevelRow(2).get(), production.FindRow(2).get()) << "the family member's own row";
         // The shared pass made its own object for level 2, so a change to one of the two rows
         // would not show in the other.
         EXPECT_NE(table.GetSharedRow(2).get(), production.FindRow(2).get());
         EXPECT_EQ(table.maxLevel(), 2);
       }},
      {"ArmyCapacity", 4, Levels(9, {1}),
       [](const BuildingLevelTable& table) {
         // Own columns start at 8, right after the eight shared ones.
         const auto& row = *As<ArmyCapacityLevelTable>(table).FindRow(1);
         ExpectSharedColumns(row);
         EXPECT_EQ(row.armyCapacity, 108);
       }},
      {"Capacity", 61, Levels(10, {1}),
       [](const BuildingLevelTable& table) {
         const auto& row = *As<CapacityLevelTable>(table).FindRow(1);
         EXPECT_EQ(row.resourceType, 108);
         EXPECT_EQ(row.amount, 109);
       }},
      {"TextValue", 13, Levels(11, {1}, {{8, "2.5"}}),
       [](const BuildingLevelTable& table) {
         const auto& row = *As<TextValueLevelTable>(table).FindRow(1);
         ExpectSharedColumns(row);
         // Column 8 is given as 2.5 to show that it is read as a decimal; the two after it are
         // kept as text.
         EXPECT_FLOAT_EQ(row.value, 2.5f);
         EXPECT_EQ(row.text1, "109");
         EXPECT_EQ(row.text2, "110");
       }},
      {"MultiValue", 33, Levels(17, {1}),
       [](const BuildingLevelTable& table) {
         const auto& row = *As<MultiValueLevelTable>(table).FindRow(1);
         ExpectSharedColumns(row);
         // Columns 8 to 10 are floats, 11 to 15 integers and 16 a float again. Comparing floats
         // exactly is fine here, as small whole numbers have exact float values.
         EXPECT_EQ(row.floats, (std::array<float, 3>{108, 109, 110}));
         EXPECT_EQ(row.ints, (std::array<int32_t, 5>{111, 112, 113, 114, 115}));
         EXPECT_FLOAT_EQ(row.column16, 116.0f);
       }},
      {"MainBuilding", 1, Levels(23, {1, 2}),
       [](const BuildingLevelTable& table) {
         const auto& row = *As<MainBuildingLevelTable>(table).FindRow(1);
         ExpectSharedColumns(row);
         // Column 6 is read twice, into the shared requiredMainLevel and into this copy, so both
         // are 106.
         EXPECT_EQ(row.requiredMainLevelCopy, 106);
         EXPECT_EQ(row.column8, 108);
         EXPECT_EQ(row.resourceLimits, (std::array<int32_t, 3>{109, 110, 111}));
         // Column 14: the expected numbers jump from 111 to 114 because columns 12 and 13 are not
         // checked here. The same goes for 15 and 19.
         EXPECT_EQ(row.battleCount, 114);
         EXPECT_EQ(row.values16to18, (std::array<int32_t, 3>{116, 117, 118}));
         EXPECT_EQ(row.column20, 120);
         EXPECT_EQ(row.cappedPointsCap, 121);
         EXPECT_EQ(row.column22, 122);
       }},
      {"ThreeValues", 60, Levels(11, {1}),
       [](const BuildingLevelTable& table) {
         // Type 60 is served by the class named for type 9, with three integers in columns 8 to
         // 10.
         const auto& row = *As<Type9LevelTable>(table).FindRow(1);
         ExpectSharedColumns(row);
         EXPECT_EQ(row.values, (std::array<int32_t, 3>{108, 109, 110}));
       }},
      {"TwoValues", 18, Levels(10, {1}),
       [](const BuildingLevelTable& table) {
         EXPECT_EQ(As<Type18LevelTable>(table).FindRow(1)->values, (std::array<int32_t, 2>{108, 109}));
       }},
      {"CombatDefaultLayout", 21, Levels(29, {1}),
       [](const BuildingLevelTable& table) {
         // Combat tables share one class and one row type; the building type selects a layout,
         // which decides how the columns from 21 on are read.
         const auto& combat = As<CombatLevelTable>(table);
         EXPECT_EQ(combat.layout(), CombatLevelTable::kDefaultLayout);
         const auto& row = *combat.FindRow(1);
         ExpectSharedColumns(row);
         EXPECT_EQ(row.floats8to11, (std::array<float, 4>{108, 109, 110, 111}));
         EXPECT_EQ(row.ints12to14, (std::array<int32_t, 3>{112, 113, 114}));
         EXPECT_EQ(row.floats15to20, (std::array<float, 6>{115, 116, 117, 118, 119, 120}));
         // The grid has cells 21 to 28, but the default layout leaves them unread, so these fields
         // keep their zeros.
         EXPECT_EQ(row.floats21to24, (std::array<float, 4>{}));
         EXPECT_EQ(row.int28, 0);
       }},
      {"CombatLayout2", 16, Levels(29, {1}),
       [](const BuildingLevelTable& table) {
         // Layout 2 takes only columns 21 to 23; the last element stays 0 although cell 24 holds
         // 124.
         EXPECT_EQ(As<CombatLevelTable>(table).FindRow(1)->floats21to24, (std::array<float, 4>{121, 122, 123, 0}));
       }},
      {"CombatLayout3", 19, Levels(29, {1}, {{21, "0.25"}}),
       [](const BuildingLevelTable& table) {
         const auto& row = *As<CombatLevelTable>(table).FindRow(1);
         // 0.25 + 1.5 = 1.75, exact in binary, so the plain comparison holds. The other three
         // elements stay 0 because this layout sends column 22 to int22 instead.
         EXPECT_EQ(row.floats21to24, (std::array<float, 4>{1.75f, 0, 0, 0})) << "column 21 plus 1.5";
         EXPECT_EQ(row.int22, 122);
         EXPECT_EQ(row.int25, 125);
         EXPECT_FLOAT_EQ(row.float26, 126.0f);
         EXPECT_EQ(row.int27, 127);
         EXPECT_EQ(row.int28, 128);
         // Column 20, the last of this group, is read as in the default layout; only what follows
         // it differs.
         EXPECT_FLOAT_EQ(row.floats15to20[5], 120.0f);
       }},
      {"CombatLayout4", 68, Levels(29, {1}),
       [](const BuildingLevelTable& table) {
         EXPECT_EQ(As<CombatLevelTable>(table).FindRow(1)->floats21to24, (std::array<float, 4>{121, 122, 123, 124}));
       }},
      {"TripleCost", 63, Levels(9, {1, 3}),
       [](const BuildingLevelTable& table) {
         // A third resource sits in column 5 and pushes the later columns back by one: experience
         // is 106 here and 105 in the shared layout. ExpectSharedColumns would therefore fail on
         // this row.
         const auto& row = *table.GetLevelRow(1);
         EXPECT_EQ(row.modelName, "101");
         EXPECT_EQ(row.durationSeconds, 102);
         EXPECT_EQ(row.cost.GetResource1(), 103);
         EXPECT_EQ(row.cost.GetResource2(), 104);
         EXPECT_EQ(row.cost.GetResource3(), 105);
         EXPECT_EQ(row.cost.GetPremium(), 0);
         EXPECT_EQ(row.experience, 106);
         EXPECT_EQ(row.requiredMainLevel, 107);
         EXPECT_EQ(row.hitPoints, 108);
         EXPECT_EQ(table.maxLevel(), 3);
         // Levels 1 and 3 make two rows, while the highest level is 3.
         EXPECT_EQ(table.rowCount(), 2u);
       }},
      {"Decor", 107, Levels(9, {1, 2}),
       [](const BuildingLevelTable& table) {
         const auto& row = *As<DecorLevelTable>(table).FindRow(1);
         // Another column order altogether: the model name is column 3, with texts on both sides
         // of it, the duration is column 6 and the cost columns 7 and 8. Experience has no column
         // and stays 0.
         EXPECT_EQ(row.texts, (std::array<std::string, 4>{"101", "102", "104", "105"}));
         EXPECT_EQ(row.modelName, "103");
         EXPECT_EQ(row.durationSeconds, 106);
         EXPECT_EQ(row.cost.GetResource1(), 107);
         EXPECT_EQ(row.cost.GetResource2(), 108);
         EXPECT_EQ(row.experience, 0);
         EXPECT_EQ(table.maxLevel(), 2);
       }},
      {"RepeatedLevelStopsBeforeTheSecondPass", 2, Levels(9, {1, 2, 1, 3}),
       [](const BuildingLevelTable& table) {
         // The third row repeats level 1 and ends the shared pass there, so levels 1 and 2 are
         // kept and 3 is never reached.
         EXPECT_FALSE(table.complete());
         EXPECT_TRUE(table.GetSharedRow(2));
         EXPECT_FALSE(table.GetSharedRow(3));
         EXPECT_FALSE(table.GetLevelRow(1)) << "the family member's pass never ran";
         // The highest level comes from the shared rows read before the stop, not from the 3
         // further down.
         EXPECT_EQ(table.maxLevel(), 2);
       },
       1},
      {"BadOwnCellStopsOnlyTheSecondPass", 2,
       [] {
         // Built in a lambda called on the spot, because the cells given to Levels would change
         // every row and only level 2 may be bad.
         TableGrid grid = Levels(9, {1, 2, 3});
         // Column 8 is the first that only the second pass reads, so the shared pass does not
         // notice the text.
         grid[1][8] = "many";
         return grid;
       }(),
       [](const BuildingLevelTable& table) {
         EXPECT_FALSE(table.complete());
         EXPECT_TRUE(table.GetSharedRow(3)) << "the shared pass read every row";
         EXPECT_TRUE(table.GetLevelRow(1));
         // The second pass stops at the bad row, and level 3 is missing from it too although its
         // cell is a number.
         EXPECT_FALSE(table.GetLevelRow(2));
         EXPECT_FALSE(table.GetLevelRow(3));
       },
       1},
  };
}

// WithParamInterface adds GetParam to the DataTest fixture.
class BuildingLevelTablesTest : public DataTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(BuildingLevelTablesTest, ReadAsTheirTypesTableClass) {
  const LevelCase& c = GetParam();
  // The grid must be written before Load, and under the same name that the table is given below.
  WriteTable("levels_of_type", c.grid);
  std::shared_ptr<BuildingLevelTable> table = BuildingLevelTable::CreateForType(c.buildingType);
  // Some types have no table class and get null, so this is checked before the first use.
  ASSERT_TRUE(table);
  table->SetTableName("levels_of_type");
  table->Load();
  table->FinishLoad();
  // Holds for the stopped cases too: the read status says that the table was read, while
  // complete() says whether its rows were taken in to the end.
  EXPECT_EQ(table->readStatus(), DataTable::ReadStatus::Loaded);
  if (c.errors == 0) {
    // A failure prints the table's own parse error, which names the trouble better than a false
    // flag.
    EXPECT_TRUE(table->complete()) << table->parseError();
  }
  c.check(*table);
  // Counted after the check, so an unexpected error raised by one of its lookups fails the case as
  // well.
  EXPECT_EQ(Errors(), c.errors);
}

// The parameter name forms the end of the test name and must be unique among the cases.
INSTANTIATE_TEST_SUITE_P(BuildingLevels, BuildingLevelTablesTest, testing::ValuesIn(LevelCases()),
                         [](const testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

TEST(BuildingLevelTableTypes, TypesWithoutALevelTableGetNone) {
  // Null is the normal answer for these types, so callers have to test for it. 64, 65 and 67 lie
  // between 63 and 68, which do have tables.
  for (int32_t type : {0, 7, 22, 64, 65, 67, 99, 115})
    EXPECT_EQ(BuildingLevelTable::CreateForType(type), nullptr) << type;
  // 100 and 114 are the direct neighbours of the refused 99 and 115 above.
  EXPECT_TRUE(BuildingLevelTable::CreateForType(100));
  EXPECT_TRUE(BuildingLevelTable::CreateForType(114));
  // The base class itself, whose rows carry no further columns.
  for (int32_t type : {5, 6, 14, 71}) {
    const auto table = BuildingLevelTable::CreateForType(type);
    // Must pass before the next line: typeid of a dereferenced null pointer throws.
    ASSERT_TRUE(table) << type;
    EXPECT_EQ(typeid(*table), typeid(BuildingLevelTable)) << type;
  }
}

}  // namespace
}  // namespace game
