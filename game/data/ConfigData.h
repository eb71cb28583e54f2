#pragma once
// Loads the combat data table: one row per entry, its levels as a JSON list
// in column 11. A row that cannot be read (a bad cell, a level list whose
// object lacks a required key or holds a value of the wrong type, an id met
// before) is logged and skipped; the other rows load. The rows read, with
// their levels, are kept by id; the battle's combat data registry builds
// its entries from them (CombatDataRegistry), anew after every load or
// clear.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/data/CombatDataLevel.h"
#include "game/data/TableColumn.h"
#include "game/data/TableDefinition.h"
#include "game/core/EnumCode.h"
#include "game/data/CombatDataKind.h"

namespace game {

// The cells of one combat data row.
struct CombatDataRow {
  int32_t id = 0;
  std::string nameKey;
  std::string descriptionKey;
  std::string secondTextKey;
  std::string iconName;
  int32_t kind = 0;        // a CombatDataKind
  int32_t targetMode = 0;  // column 6
  int32_t targetSide = 0;  // column 7
  int32_t amountMode = 0;  // column 10
  std::string levelText;
  int32_t duration = 0;  // column 12
  static std::span<const TableColumn<CombatDataRow>> Columns();
};

// A row as it was read: the row, the stat key of its kind (kind 1: column
// 8, kind 2: column 9, else 0) and its levels (none when the level text is
// no JSON list).
struct CombatDataRecord {
  CombatDataRow row;
  int32_t statKey = 0;
  std::optional<std::vector<CombatDataLevel>> levels;
};

class ConfigData : public TableDefinition {
 public:
  static constexpr const char* kTableName = "combat_data";

  // Keys of a level object, in reading order.
  struct LevelKeys {
    static constexpr const char* kId = "id";
    static constexpr const char* kLevel = "level";
  };

  // Kinds with an entry class; a row of another kind is dropped quietly.
  static constexpr int32_t kFirstKind = Code(CombatDataKind::Kind1);
  static constexpr int32_t kLastKind = Code(CombatDataKind::Untargeted);

  static ConfigData& Instance();

  // Empties the rows read and reads the table file.
  void LoadFile();
  // Reads the rows from the file read and drops the reader.
  void ParseRows() { FinishLoad(); }
  // Empties the rows read.
  static void ClearCombatData();

  // The record of a row, or none when the row is to be skipped (a kind
  // outside 1 to 6). Throws TableParseError for a level list it cannot read.
  static std::optional<CombatDataRecord> ReadRecord(const CombatDataRow& row, int32_t statKey);

  // The rows read, by id.
  const std::map<int32_t, CombatDataRecord>& records() const { return records_; }
  // Changes with every load and every clear, never the same twice in a
  // process: what the registry's entries were built from.
  static uint64_t Generation() { return generation_; }

  size_t rowCount() const override { return stored_; }
  // Rows skipped by the last parse.
  size_t skippedRows() const { return skipped_; }

  static void ResetForTesting();

 protected:
  void ParseRows(const DataTable& reader) override;

 private:
  ConfigData() : TableDefinition(kTableName) {}
  std::map<int32_t, CombatDataRecord> records_;
  size_t stored_ = 0;
  size_t skipped_ = 0;
  static inline uint64_t generation_ = 1;
};

}  // namespace game
