/*
 * Checks the packing from both ends: small hand-written texts go through the readers and encoders,
 * while the project's own content tables are packed, written as fixtures and read back through
 * DataTable and the registry. The content tests also check links between tables and the string
 * keys, so editing a table or the key list can make them fail without a change to the code.
 */
#include "game/data/TablePacker.h"
#include "engine/io/FileIO.h"
#include "engine/io/SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/LocalizedStringTable.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/TableCipher.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/json/JsonCodec.h"

namespace game {
namespace {

std::string ContentFolder() {
  return engine::SourceTreePath("content/tables");
}

TEST(TablePackerTest, ReadsCsvWithQuotesCommentsAndBlankLines) {
  // The byte order mark stands before the '#', so the header is skipped only if the mark is
  // removed first. The rows also mix CR LF with LF endings, and one quoted cell runs over a line
  // break.
  const std::string_view text =
      "\xEF\xBB\xBF# id,name,list\r\n"
      "1,plain,\"1,2,3\"\r\n"
      "\n"
      "2,\"say \"\"hi\"\"\",\"two\nlines\"\n"
      "3,,\n";
  const TableGrid grid = TablePacker::ReadCsv(text, "t.csv");
  // The last row, "3,,", has three cells: an empty cell after the final comma still counts.
  EXPECT_EQ(grid, (TableGrid{{"1", "plain", "1,2,3"}, {"2", "say \"hi\"", "two\nlines"}, {"3", "", ""}}));
}

TEST(TablePackerTest, RefusesCsvItCannotReadWithTheLine) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"1,2\n3\n", "t.csv:2"},
      {"1,\"open\n", "t.csv:1"},
      {"1,ab\"c\n", "t.csv:1"},
      {"1,\"a\"b\n", "t.csv:1"},
  };
  for (const auto& [text, where] : cases) {
    try {
      TablePacker::ReadCsv(text, "t.csv");
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << text;
    } catch (const TablePackError& error) {
      EXPECT_NE(std::string(error.what()).find(where), std::string::npos) << error.what();
    }
  }
}

TEST(TablePackerTest, ReadsJsonCellsAsTheTableStoresThem) {
  // 12345678901 does not fit in 32 bits and must keep its digits, and the nested list must come
  // back as compact text without the spaces written here. The "columns" member is ignored.
  const TableGrid grid = TablePacker::ReadJson(
      R"({"columns": ["a"], "rows": [[1, -2.5, "x", true, null, [1, {"k": "v"}], 12345678901]]})", "t.json");
  ASSERT_EQ(grid.size(), 1u);
  EXPECT_EQ(grid[0], (std::vector<std::string>{"1", "-2.5", "x", "1", "", "[1,{\"k\":\"v\"}]", "12345678901"}));
  EXPECT_EQ(TablePacker::ReadJson("[[1],[2]]", "t.json"), (TableGrid{{"1"}, {"2"}}));
  EXPECT_THROW(TablePacker::ReadJson("[[1],[2,3]]", "t.json"), TablePackError);
  // An object without "rows" is refused, and so is a list whose rows are not lists themselves.
  EXPECT_THROW(TablePacker::ReadJson("{\"x\": 1}", "t.json"), TablePackError);
  EXPECT_THROW(TablePacker::ReadJson("[1]", "t.json"), TablePackError);
}

TEST(TablePackerTest, PacksEncipheredFilesWithTheirHashes) {
  const PackedTable table = TablePacker::Pack("t", {{"a", "b"}});
  // The plain form is 14 bytes, two 4-byte counts and two 3-byte cells, so a multiple of 8 shows
  // that it was padded.
  EXPECT_EQ(table.bytes.size() % 8, 0u);
  EXPECT_EQ(table.hash, DataTable::ComputeContentHash(table.bytes));
  // Compares just the two counts, one row and two columns. The explicit length of 8 is needed
  // because the text holds zero bytes, which would otherwise end it early.
  EXPECT_EQ(TableCipher::Decrypt(table.bytes).substr(0, 8), std::string("\x01\0\0\0\x02\0\0\0", 8));
  EXPECT_EQ(TablePacker::ManifestText({table, table}),
            std::to_string(static_cast<int64_t>(table.hash)) + "#" + std::to_string(static_cast<int64_t>(table.hash)) +
                "#");
  EXPECT_THROW(TablePacker::EncodePlain({{"a"}, {"b", "c"}}), TablePackError);
  // The same table twice means a repeated asset name, which the bundle refuses.
  EXPECT_THROW(TablePacker::BuildDataBundle({table, table}, 1), TablePackError);
}

class DemoContentTest : public DataTest {};

// The keys of the demo's string table, one a line.
std::set<std::string> KnownTextKeys() {
  const std::optional<std::string> keys =
      engine::FileIO::ReadAllText(engine::SourceTreePath("content/strings/lang_keys.txt"));
  std::set<std::string> known;
  // A last line without a break is kept, since the end is clamped to the size: for "ab\ncd" the
  // second search finds nothing, end becomes 5 and the loop stops at 6. An unreadable file gives
  // an empty set, which callers must rule out before they trust a lookup.
  for (size_t at = 0; keys && at < keys->size();) {
    const size_t end = std::min(keys->find('\n', at), keys->size());
    known.insert(keys->substr(at, end - at));
    at = end + 1;
  }
  return known;
}

TEST_F(DemoContentTest, EveryDemoTableIsVerifiedAndReadBackCellForCell) {
  const std::vector<PackedTable> tables = TablePacker::PackFolder(ContentFolder());
  ASSERT_FALSE(tables.empty());
  WriteTables(tables);
  for (const PackedTable& packed : tables) {
    // A packed table does not record which format it came from, so the extension is found by
    // looking for the .csv file first.
    const std::string file = ContentFolder() + "/" + packed.name +
                             (std::filesystem::exists(ContentFolder() + "/" + packed.name + ".csv") ? ".csv" : ".json");
    // The source is read again to give the expected cells, since the packed table keeps only
    // enciphered bytes.
    const TableGrid grid = TablePacker::ReadTableFile(file);
    DataTable table;
    table.Read(packed.name);
    ASSERT_EQ(table.status(), DataTable::ReadStatus::Loaded) << packed.name;
    ASSERT_EQ(table.rowCount(), static_cast<int32_t>(grid.size())) << packed.name;
    for (size_t r = 0; r < grid.size(); ++r) {
      ASSERT_EQ(table.columnCount(), static_cast<int32_t>(grid[r].size())) << packed.name;
      for (size_t c = 0; c < grid[r].size(); ++c) {
        EXPECT_EQ(table.GetString(static_cast<int32_t>(r), static_cast<int32_t>(c)), grid[r][c])
            << packed.name << " " << r << "," << c;
      }
    }
  }
}

TEST_F(DemoContentTest, TheDemoDataPreloadsCompletely) {
  WriteTables(TablePacker::PackFolder(ContentFolder()));
  GameDataRegistry& registry = GameDataRegistry::Instance();
  EXPECT_TRUE(registry.PreloadBattleTables());
  for (const LoadedTableInfo& info : registry.LoadedTables()) {
    EXPECT_TRUE(info.complete) << info.name;
    // A table whose file is missing parses as complete with no rows, so complete alone would not
    // reveal it.
    EXPECT_GT(info.rows, 0u) << info.name;
  }
  EXPECT_EQ(Errors(), 0u);
  ASSERT_TRUE(registry.GetBattleRow(1));
  // The army is a JSON list stored as the text of one cell, so it has to be parsed a second time.
  const JsonData army = JsonCodec::Deserialize(registry.GetBattleRow(1)->armyJson);
  ASSERT_TRUE(army.IsList());
  EXPECT_EQ(army.Get<JsonList>().size(), 2u);
  EXPECT_FALSE(registry.GetBattleRow(2)->HasCommanders());
  EXPECT_EQ(registry.GetTroopRow(16)->lastLevelValue1, 15);
  EXPECT_EQ(registry.GetAvatarRow(2)->imageName, "avatar_pilot");
  EXPECT_EQ(registry.GetBoostPercent(2, 3), 30) << "the refinery's boost at level 3";
}

// What the board windows show of an entry level: its name, looked up as a
// key of the string table, and its production time in hours ("{0} h").
TEST_F(DemoContentTest, EveryEntryLevelNamesATextAndProducesForAWholeHourOrMore) {
  WriteTables(TablePacker::PackFolder(ContentFolder()));
  const std::set<std::string> known = KnownTextKeys();
  ASSERT_FALSE(known.empty());
  GameDataRegistry& registry = GameDataRegistry::Instance();
  int rows = 0;
  for (int32_t type = 1; type <= EntryLevelTable::kTypeCount; ++type) {
    // Stops at the first level without a row, so levels must run from 1 without gaps; a row beyond
    // a gap would go unchecked.
    for (int32_t level = 1; const auto row = registry.GetEntryLevelRow(type, level); ++level, ++rows) {
      SCOPED_TRACE("type " + std::to_string(type) + " level " + std::to_string(level));
      EXPECT_TRUE(known.contains(row->text1)) << row->text1;
      EXPECT_GE(row->column12, 3600);
      // The time is in seconds, and 360 of them are a tenth of an hour: 5400 passes as 1.5 hours,
      // while 3700 leaves 100 over and fails.
      EXPECT_EQ(row->column12 % 360, 0) << "a tenth of an hour at most";
    }
  }
  // Guards against passing by default, since the loops check nothing when no rows are found.
  EXPECT_GT(rows, 6);
}

// A locked chapter's status shows its display value in "Clear chapter {0}
// first": the chapter before it, never 0 ("Opens at level 0" read before).
TEST_F(DemoContentTest, EveryChapterAfterTheFirstNamesTheChapterToClearFirst) {
  WriteTables(TablePacker::PackFolder(ContentFolder()));
  GameDataRegistry& registry = GameDataRegistry::Instance();
  ASSERT_GE(registry.GetChapterCount(), 2);
  // Ids are expected to run from 1 to the count without gaps. Chapter 2 must name 1, chapter 3
  // must name 2, and the first is left out because nothing comes before it.
  for (int32_t id = 2; id <= registry.GetChapterCount(); ++id) {
    const auto row = registry.GetChapterRow(id);
    ASSERT_TRUE(row) << id;
    EXPECT_EQ(row->column6, id - 1) << "chapter " << id;
  }
}

// A key the strings lack shows "???" or nothing where a window names a
// building or an achievement ("??? Level 6", achievements with no names).
TEST_F(DemoContentTest, EveryBuildingTypeAndAchievementNamesTextsTheStringsHold) {
  const std::set<std::string> known = KnownTextKeys();
  ASSERT_FALSE(known.empty());
  // The numbers are the zero-based columns that hold string keys. The source files are read
  // directly, without packing or the registry.
  const struct {
    const char* file;
    std::vector<size_t> columns;
  } tables[] = {{"building_types.csv", {1, 8}}, {"achievements.json", {1, 2}}};
  for (const auto& table : tables) {
    const TableGrid grid = TablePacker::ReadTableFile(ContentFolder() + "/" + table.file);
    ASSERT_FALSE(grid.empty()) << table.file;
    for (const std::vector<std::string>& row : grid) {
      for (const size_t column : table.columns) {
        // Has to stop the test here, because the next statement indexes the row with this column.
        ASSERT_LT(column, row.size()) << table.file;
        // "0" and "" name no text (a building without a description).
        if (row[column].empty() || row[column] == "0") continue;
        EXPECT_TRUE(known.contains(row[column])) << table.file << " row " << row[0] << ": " << row[column];
      }
    }
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(TablePackerTest, StringTablesReadBackThroughTheStringTable) {
  // The 200 letters make 400 UTF-16 bytes, which needs a two-byte length (90 03). The last text
  // has an accented letter of one unit and an emoji of two, and the first is empty.
  const std::vector<std::string> texts = {"", "OK", std::string(200, 'x'), "caf\xC3\xA9 \xF0\x9F\x98\x80"};
  const std::string bytes = TablePacker::EncodeStringTable(texts);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x04\x00\x00\x00", 4));
  EXPECT_EQ(LocalizedStringTable::ParseTable(bytes, "packed"), texts);
  // Without its final byte the last text is shorter than its stated length, and the parser must
  // refuse the whole table instead of returning the texts before it.
  EXPECT_FALSE(LocalizedStringTable::ParseTable(bytes.substr(0, bytes.size() - 1), "cut"));
}

}  // namespace
}  // namespace game
