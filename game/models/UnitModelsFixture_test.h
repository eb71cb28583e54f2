#pragma once
// Test support only: small troop and upgrade level tables for the unit
// models, packed into bundle 0, and the unit models back at their start.

#include <map>
#include <string>
#include <vector>

#include "game/data/CatalogTestFixture_test.h"
#include "game/models/InventoryCounts.h"
#include "game/models/UnitLevelIndex.h"

namespace game {

// The unit models' tables and state, as a part a fixture holds beside the
// data fixture: StartUnitModels after its set-up, StopUnitModels before its
// tear-down.
class UnitModelsPart {
 public:
  static constexpr size_t kTroopColumns = 35;
  static constexpr size_t kLevelColumns = 14;

  static void StartUnitModels() { ResetModels(); }
  static void StopUnitModels() { ResetModels(); }
  static void ResetModels() {
    UnitLevelIndex::Instance().InitLevels();
  }

  // A troop row of zeros but for its id and the given cells.
  static std::vector<std::string> Troop(int32_t id, std::map<size_t, std::string> given = {}) {
    std::vector<std::string> row(kTroopColumns, "0");
    row[0] = std::to_string(id);
    row[34] = "-";
    for (auto& [column, text] : given) row.at(column) = std::move(text);
    return row;
  }
  // An upgrade level row of zeros but for its key and the given cells.
  static std::vector<std::string> Level(int32_t type, int32_t level, std::map<size_t, std::string> given = {}) {
    std::vector<std::string> row(kLevelColumns, "0");
    row[0] = std::to_string(type);
    row[1] = std::to_string(level);
    for (auto& [column, text] : given) row.at(column) = std::move(text);
    return row;
  }
  // The troop table and, when given, the upgrade level table, packed.
  static std::vector<PackedTable> UnitTables(const TableGrid& troops, const TableGrid& levels = {}) {
    std::vector<PackedTable> tables{TablePacker::Pack(std::string(ResourceNames::kTroopTable), troops)};
    if (!levels.empty()) tables.push_back(TablePacker::Pack(std::string(ResourceNames::kUpgradeLevelTable), levels));
    return tables;
  }
  // Own bonus values by id.
  static void SetOwnBonuses(std::vector<BonusEffect> effects) {
    InventoryCounts::Instance().ApplyOwn(BonusSourceRecord{{std::vector<BonusSourceEntry>{{1, 0, std::move(effects)}}}});
  }
};

class UnitModelsTest : public DataTest, protected UnitModelsPart {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StartUnitModels();
  }
  void TearDown() override {
    StopUnitModels();
    DataTest::TearDown();
  }
  void WriteUnitTables(const TableGrid& troops, const TableGrid& levels = {}) { WriteTables(UnitTables(troops, levels)); }
};

}  // namespace game
