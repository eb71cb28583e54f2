#pragma once

#include <filesystem>
// Test support only: the table-driven suites of the table catalogue. Each
// case packs a few small tables into bundle 0, reads them through the
// registry's getters and checks the rows cell for cell.
//
// Cells(n, base) makes a row whose cell c holds the decimal text of base + c,
// so every integer, float and text field shows the column it was read from:
// a field mapped to the wrong column reads the wrong number.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/data/DemoTables_test.h"
#include "game/data/DataTestFixture_test.h"
#include "engine/io/SourceTree.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"

namespace game {

// A row of `columns` cells, cell c holding base + c unless given.
inline std::vector<std::string> Cells(size_t columns, int base, std::map<size_t, std::string> given = {}) {
  std::vector<std::string> row(columns);
  for (size_t c = 0; c < columns; ++c) row[c] = std::to_string(base + static_cast<int>(c));
  for (auto& [column, text] : given) row.at(column) = std::move(text);
  return row;
}

struct CatalogCase {
  using Tables = std::vector<std::pair<std::string, TableGrid>>;
  using Check = std::function<void(GameDataRegistry&)>;
  CatalogCase(std::string name, Tables tables, Check check, size_t errors = 0, std::string logged = {})
      : name(std::move(name)),
        tables(std::move(tables)),
        check(std::move(check)),
        errors(errors),
        logged(std::move(logged)) {}

  std::string name;  // a test name: letters, digits and '_'
  Tables tables;
  Check check;
  // Errors the case logs on purpose (a parse that stops, cells left out).
  size_t errors = 0;
  // A text the log must hold afterwards, when not empty.
  std::string logged;
};

inline void PrintTo(const CatalogCase& c, std::ostream* os) { *os << c.name; }

inline std::string CatalogCaseName(const testing::TestParamInfo<CatalogCase>& info) { return info.param.name; }


class CatalogTest : public DataTest, public testing::WithParamInterface<CatalogCase> {
 protected:
  std::string LogText() {
    std::string text;
    for (const auto& line : log().lines()) text.append(line.text).append("\n");
    return text;
  }

  void RunCase() {
    const CatalogCase& c = GetParam();
    std::vector<PackedTable> packed;
    for (const auto& [name, grid] : c.tables) packed.push_back(TablePacker::Pack(name, grid));
    // The battle preload also reads these; cases that do not bring their own
    // get the demo content's copies.
    for (const char* battleTable : {"game_constants", "combat_data", "battle_settings", "tutorial_actions"}) {
      bool given = false;
      for (const auto& entry : c.tables) given = given || entry.first == battleTable;
      if (!given) packed.push_back(TablePacker::Pack(battleTable, DemoTable(battleTable)));
    }
    WriteTables(packed);
    c.check(GameDataRegistry::Instance());
    if (c.errors == 0) {
      for (const LoadedTableInfo& info : GameDataRegistry::Instance().LoadedTables()) {
        EXPECT_TRUE(info.complete) << info.name;
        EXPECT_EQ(info.status, DataTable::ReadStatus::Loaded) << info.name;
      }
    }
    EXPECT_EQ(Errors(), c.errors) << LogText();
    if (!c.logged.empty()) {
      EXPECT_TRUE(log().Contains(c.logged)) << c.logged;
    }
  }
};

}  // namespace game
