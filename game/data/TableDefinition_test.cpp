// The table base with three demo tables: a row keyed by id with one field
// of every cell kind, a row keyed by a pair with replace semantics, and a
// text-keyed row whose first occurrence wins.

#include "game/data/TableDefinition.h"

#include <gtest/gtest.h>

#include "game/data/DataTestFixture_test.h"
#include "game/data/KeyedTable.h"
#include "game/data/RowListTable.h"

namespace game {
namespace {

// The field types differ on purpose, so that one row exercises the reading of each. Only totalCost
// has no column of its own.
struct DemoUnitRow {
  int32_t id = 0;
  std::string name;
  int16_t level = 0;
  uint8_t tier = 0;
  float speed = 0.0f;
  bool flying = false;
  std::vector<int32_t> targets;
  std::vector<std::string> tags;
  float wholeNumberAsFloat = 0.0f;
  std::array<int32_t, 2> costs{};
  int32_t totalCost = 0;  // derived

  // Needs both costs cells to be read already; costs of 10 and 20 give 30.
  void AfterRead(const DataTable&, int32_t) { totalCost = costs[0] + costs[1]; }
  static std::span<const TableColumn<DemoUnitRow>> Columns() {
    using R = DemoUnitRow;
    // The number in parentheses is the zero-based column. costs spans two columns, 9 and 10, one
    // for each array element, while targets and tags each unpack a whole list from a single cell.
    static constexpr TableColumn<R> columns[] = {
        Col<&R::id>(0),
        Col<&R::name>(1),
        Col<&R::level>(2),
        Col<&R::tier>(3),
        Col<&R::speed>(4),
        Col<&R::flying>(5),
        Col<&R::targets>(6),
        Col<&R::tags, &TableCells::TextList<'|'>>(7),
        Col<&R::wholeNumberAsFloat, &TableCells::IntAsFloat>(8),
        ColAt<&R::costs, 0>(9),
        ColAt<&R::costs, 1>(10),
    };
    return columns;
  }
};

class DemoUnitTable : public KeyedTable<DemoUnitRow, &DemoUnitRow::id> {
 public:
  DemoUnitTable() : KeyedTable("demo_units") {}
};

struct DemoLevelRow {
  int32_t type = 0;
  int32_t level = 0;
  int32_t value = 0;
  // The table takes this method as its key instead of a field, since neither column identifies a
  // row alone. The order matters: type 2 at level 3 is another key than type 3 at level 2.
  TablePairKey key() const { return {type, level}; }
  static std::span<const TableColumn<DemoLevelRow>> Columns() {
    static constexpr TableColumn<DemoLevelRow> columns[] = {
        Col<&DemoLevelRow::type>(0), Col<&DemoLevelRow::level>(1), Col<&DemoLevelRow::value>(2)};
    return columns;
  }
};

class DemoLevelTable : public KeyedTable<DemoLevelRow, &DemoLevelRow::key, DuplicateKeys::Replace> {
 public:
  DemoLevelTable() : KeyedTable("demo_levels") {}
};

struct DemoKeyedRow {
  std::string key;
  int32_t value = 0;
  static std::span<const TableColumn<DemoKeyedRow>> Columns() {
    static constexpr TableColumn<DemoKeyedRow> columns[] = {Col<&DemoKeyedRow::key>(0), Col<&DemoKeyedRow::value>(1)};
    return columns;
  }
};

class DemoKeyedTable : public KeyedTable<DemoKeyedRow, &DemoKeyedRow::key, DuplicateKeys::KeepFirst> {
 public:
  DemoKeyedTable() : KeyedTable("demo_keyed") {}
};

// Uses the same file as DemoKeyedTable, so one fixture shows how a list and a keyed table treat
// the same repeated keys.
class DemoKeyedList : public RowListTable<DemoKeyedRow> {
 public:
  DemoKeyedList() : RowListTable("demo_keyed") {}
};

// Runs the two steps in the order they need: parsing before reading would go over an empty grid.
// The caller gets the sole owner, so a table that is not stored dies at the end of the calling
// statement.
template <class Table>
std::shared_ptr<Table> Loaded() {
  auto table = std::make_shared<Table>();
  table->Load();
  table->FinishLoad();
  return table;
}

class TableDefinitionTest : public DataTest {};

TEST_F(TableDefinitionTest, AColumnListReadsEveryCellKind) {
  // The cells sit at the edges of their types: -12 needs a sign, 200 fits uint8_t but not int8_t,
  // and 1,234.5 has a grouping comma. The twelfth cell, "extra", is named by no column entry and
  // must do no harm.
  WriteTable("demo_units", {{"7", "Scout", "-12", "200", "1,234.5", "1", "[3,4]", "air|fast", "9", "10", "20", "extra"},
                            {"8", "Tank", "3", "0", "0.5", "0", "", "", "1", "0", "0", "extra"}});
  auto table = Loaded<DemoUnitTable>();
  EXPECT_TRUE(table->complete());
  EXPECT_EQ(table->readStatus(), DataTable::ReadStatus::Loaded);
  ASSERT_EQ(table->rowCount(), 2u);
  auto scout = table->Find(7);
  ASSERT_TRUE(scout);
  EXPECT_EQ(scout->name, "Scout");
  EXPECT_EQ(scout->level, -12);
  EXPECT_EQ(scout->tier, 200);
  EXPECT_FLOAT_EQ(scout->speed, 1234.5f);
  EXPECT_TRUE(scout->flying);
  EXPECT_EQ(scout->targets, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(scout->tags, (std::vector<std::string>{"air", "fast"}));
  EXPECT_FLOAT_EQ(scout->wholeNumberAsFloat, 9.0f);
  EXPECT_EQ(scout->costs, (std::array<int32_t, 2>{10, 20}));
  EXPECT_EQ(scout->totalCost, 30);
  EXPECT_FALSE(table->Find(8)->flying);
  EXPECT_TRUE(table->Find(8)->targets.empty());
  EXPECT_EQ(table->Find(9), nullptr);
  EXPECT_EQ(table->rows().entry_at(0).first, 7) << "file order";
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(TableDefinitionTest, MissingColumnsReadAsEmptyWithBoundsMessages) {
  // The row has no cell for column 2. That is logged but does not stop the parse, so value is 0
  // and the table still counts as complete.
  WriteTable("demo_levels", {{"1", "2"}});
  auto table = Loaded<DemoLevelTable>();
  EXPECT_TRUE(table->complete());
  ASSERT_TRUE(table->Find({1, 2}));
  EXPECT_EQ(table->Find({1, 2})->value, 0);
  EXPECT_EQ(Errors(), 2u);
}

TEST_F(TableDefinitionTest, ARepeatedKeyStopsTheParseKeepingTheRowsBefore) {
  TableGrid grid;
  // Ids run from 0 to 9, except that row 7 repeats id 3. Rows 0 to 6 are stored before the stop,
  // which makes 7, and id 8 is never reached.
  for (int i = 0; i < 10; ++i) grid.push_back({std::to_string(i == 7 ? 3 : i), "n", "0", "0", "0", "0", "", "", "0", "0", "0"});
  WriteTable("demo_units", grid);
  std::shared_ptr<DemoUnitTable> table;
  ASSERT_NO_THROW(table = Loaded<DemoUnitTable>());
  EXPECT_FALSE(table->complete());
  EXPECT_EQ(table->rowCount(), 7u) << "rows 0 to 6";
  EXPECT_FALSE(table->Contains(8));
  EXPECT_NE(table->parseError().find("row 7"), std::string::npos) << table->parseError();
  EXPECT_TRUE(log().Contains("demo_units"));
}

TEST_F(TableDefinitionTest, AnUnreadableNumberStopsTheParseAtItsRow) {
  // Row 1 fails at "ten". Row 2 is well formed but comes after the stop, so only row 0 remains.
  WriteTable("demo_levels", {{"1", "1", "10"}, {"1", "2", "ten"}, {"1", "3", "30"}});
  auto table = Loaded<DemoLevelTable>();
  EXPECT_FALSE(table->complete());
  EXPECT_EQ(table->rowCount(), 1u);
  EXPECT_NE(table->parseError().find("row 1"), std::string::npos);
}

TEST_F(TableDefinitionTest, KeysMatchExactlyAndDuplicatesFollowTheTablesRule) {
  // The first grid mixes a true repeat, {2, 3} twice, with the swapped pair {3, 2}. The second
  // mixes a repeat of "Gold" with a spelling that differs only in case.
  WriteTables({TablePacker::Pack("demo_levels", {{"2", "3", "1"}, {"3", "2", "2"}, {"2", "3", "9"}}),
               TablePacker::Pack("demo_keyed", {{"Gold", "1"}, {"gold", "2"}, {"Gold", "3"}})});
  auto levels = Loaded<DemoLevelTable>();
  EXPECT_TRUE(levels->complete());
  EXPECT_EQ(levels->Find({2, 3})->value, 9) << "replace: the later row";
  EXPECT_EQ(levels->rows().entry_at(0).first, (TablePairKey{2, 3})) << "in the first row's place";
  EXPECT_EQ(levels->Find({3, 2})->value, 2);
  EXPECT_EQ(levels->Find({3, 3}), nullptr);

  auto keyed = Loaded<DemoKeyedTable>();
  EXPECT_EQ(keyed->Find("Gold")->value, 1) << "keep first";
  EXPECT_EQ(keyed->Find("gold")->value, 2);
  EXPECT_EQ(keyed->Find("GOLD"), nullptr);

  auto list = Loaded<DemoKeyedList>();
  EXPECT_EQ(list->rowCount(), 3u) << "a list keeps repeats";
  EXPECT_EQ(list->FindFirst([](const DemoKeyedRow& row) { return row.key == "Gold"; })->value, 1);
}

TEST_F(TableDefinitionTest, AMissingFileGivesAnEmptyCompleteTable) {
  WriteTable("other", {{"1"}});
  auto table = Loaded<DemoUnitTable>();
  // The parse over an empty grid succeeds, so complete() alone cannot tell a missing file from an
  // empty one; readStatus() can.
  EXPECT_EQ(table->readStatus(), DataTable::ReadStatus::Missing);
  EXPECT_TRUE(table->complete());
  EXPECT_EQ(table->rowCount(), 0u);
}

TEST_F(TableDefinitionTest, RowsOutliveTheirTable) {
  WriteTable("demo_keyed", {{"a", "5"}});
  // The temporary table is destroyed at the end of this statement, so the returned pointer alone
  // must keep the row alive.
  std::shared_ptr<const DemoKeyedRow> row = Loaded<DemoKeyedTable>()->Find("a");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->value, 5);
}

}  // namespace
}  // namespace game
