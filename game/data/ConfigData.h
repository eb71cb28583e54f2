#pragma once
// Loads the combat data table into the combat data registry: one row per
// entry, its levels as a JSON list in column 11. A row that cannot be read
// (a bad cell, a level list whose object lacks a required key or holds a
// value of the wrong type, an id met before) is logged and skipped; the
// other rows load.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "game/data/TableColumn.h"
#include "game/data/TableDefinition.h"

namespace game {

class CombatDataEntry;

// The cells of one combat data row.
struct CombatDataRow {
  int32_t id = 0;
  std::string nameKey;
  std::string descriptionKey;
  std::string secondTextKey;
  std::string iconName;
  int32_t kind = 0;
  int32_t targetMode = 0;  // column 6
  int32_t targetSide = 0;  // column 7
  int32_t amountMode = 0;  // column 10
  std::string levelText;
  int32_t duration = 0;  // column 12
  static std::span<const TableColumn<CombatDataRow>> Columns();
};

class ConfigData : public TableDefinition {
 public:
  static constexpr const char* kTableName = "combat_data";

  // Keys of a level object, in reading order.
  struct LevelKeys {
    static constexpr const char* kId = "id";
    static constexpr const char* kLevel = "level";
  };

  static ConfigData& Instance();

  // Empties the registry's entries and reads the table file.
  void LoadFile();
  // Builds the entries from the file read and drops the reader.
  void ParseRows() { FinishLoad(); }
  // A new, empty entry dictionary in the registry.
  static void ClearCombatData();

  // The entry of a row, or nullptr when the row is to be skipped (a kind
  // outside 1 to 6). Throws TableParseError for a level list it cannot read.
  static std::shared_ptr<CombatDataEntry> BuildEntry(const CombatDataRow& row, int32_t statKey);

  CombatDataEntry* FindCombatData(int32_t id) const;
  // Level records minus one; 0 for an unknown entry.
  int32_t GetMaxLevel(int32_t id) const;
  // The duration column, or the level's IntParam3 when it is 0.
  int32_t GetDurationSeconds(int32_t id, int32_t level) const;
  int32_t GetLevelRequirement(int32_t id, int32_t level) const;
  // The level a commander's skill is used at in the lobby battles: for its
  // skills 0, 1, 2 in turn the level the skill's data gives for the
  // commander's level (at most 12), the asked skill's lowered to the one
  // before when that is smaller; 0 for a skill not the commander's.
  int32_t GetLobbySkillLevel(int32_t skillId, int32_t commanderId, int32_t commanderLevel) const;
  // The entry's localized name; empty for an id without an entry.
  std::string GetCombatDataName(int32_t id) const;

  size_t rowCount() const override { return stored_; }
  // Rows skipped by the last parse.
  size_t skippedRows() const { return skipped_; }

  static void ResetForTesting();

 protected:
  void ParseRows(const DataTable& reader) override;

 private:
  ConfigData() : TableDefinition(kTableName) {}
  size_t stored_ = 0;
  size_t skipped_ = 0;
};

}  // namespace game
