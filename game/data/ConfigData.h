#pragma once
// Loads the combat data table: one row per entry, its levels as a JSON list
// in column 11. A row that cannot be read (a bad cell, a level list whose
// object lacks a required key or holds a value of the wrong type, an id met
// before) is logged and skipped; the other rows load. The rows read, with
// their levels, are kept by id; the battle's combat data registry builds
// its entries from them (CombatDataRegistry), anew after every load or
// clear.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Fixed.h"

#include "game/data/CombatDataLevel.h"
#include "game/data/TableColumn.h"
#include "game/data/TableDefinition.h"
#include "game/data/CombatDataKind.h"

namespace engine {
class Texture;
}  // namespace engine

namespace game {

// The cells of one combat data row.
struct CombatDataRow {
  int32_t id = 0;
  std::string nameKey;
  std::string descriptionKey;
  std::string secondTextKey;
  std::string iconName;
  CombatDataKind kind{};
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
  static constexpr CombatDataKind kFirstKind = CombatDataKind::Kind1;
  static constexpr CombatDataKind kLastKind = CombatDataKind::Untargeted;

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

  // ---- the entries' texts and values for the screens ----
  // A level of an entry is the first record of its list with that level
  // number. Every look-up gives its fallback for an unknown entry.
  const CombatDataRecord* FindRecord(int32_t id) const;
  const CombatDataLevel* FindLevel(int32_t id, int32_t level) const;
  // The icon of the entry's icon name; none for an unknown entry.
  std::shared_ptr<engine::Texture> LoadCombatDataIcon(int32_t id) const;
  // The localized second text; empty for an unknown entry and for the key
  // that stands for no text.
  std::string GetSecondText(int32_t id) const;
  static constexpr std::string_view kNoSecondTextKey = "none";
  // IntParam1 and IntParam2 of the level; 0 also for an unknown level.
  int32_t GetLevelValue11(int32_t id, int32_t level) const;
  int32_t GetLevelValue12(int32_t id, int32_t level) const;

  // ---- descriptions ----
  // A description template is a sentence followed by up to kPlaceholderSlots
  // placeholders, each "[" name "#" key "]". The builders return the
  // sentence and fill the four slot arrays: the placeholders' names, their
  // values at the asked level, the change to the next level and the value
  // at the top level. A placeholder without '#' or past the last slot is
  // skipped. The arrays hold the last build until the next one.
  static constexpr size_t kPlaceholderSlots = 11;
  using Slots = std::array<std::string, kPlaceholderSlots>;
  // The placeholder keys, numbered 1 to 13 by their position here.
  static constexpr std::array<std::string_view, 13> kPlaceholderKeys = {
      "count",   "area",  "radius",     "duration", "amount",  "amount_pct", "effect",
      "seconds", "power", "cast_range", "bonus",    "penalty", "amount_pct_alt"};
  // What a percent value is followed by (keys 6 and 13).
  static constexpr std::string_view kPercentSuffix = "%";
  // The text of a change of nothing; such a change is left out.
  static constexpr std::string_view kZeroText = "0";
  // What FormatOneDecimal puts between the whole part and the tenth.
  static constexpr std::string_view kDecimalSeparator = ".";
  // The level the top-level values are read at.
  static constexpr int32_t kTopLevel = 12;

  // With thirteenLevels, the composite entry 117 counts 13 levels, else 12.
  std::string BuildDescription(int32_t id, int32_t level, bool thirteenLevels);
  // The same over the template of the battle flow row of the id.
  std::string BuildBattleDescription(int32_t id, int32_t level);
  // The description with its value placeholders written in, each value
  // followed by its change to the next level.
  std::string FillDescriptionValues(int32_t id, int32_t level) const;
  // Texts of one placeholder key; empty for an unknown key, entry or level.
  std::string GetPlaceholderValue(int32_t id, int32_t level, std::string_view key) const;
  std::string GetPlaceholderIncrease(int32_t id, int32_t level, std::string_view key) const;
  std::string GetPlaceholderMaxValue(int32_t id, std::string_view key) const;
  // The value with one decimal: the second decimal of its text rounds the
  // first up from 6 on; a text with fewer than two decimals stays as it is.
  static std::string FormatOneDecimal(Fixed value);
  // The value in the current number format.
  static std::string FormatFloat(Fixed value);

  const Slots& placeholderNames() const { return placeholderNames_; }
  const Slots& placeholderValues() const { return placeholderValues_; }
  const Slots& placeholderIncreases() const { return placeholderIncreases_; }
  const Slots& placeholderMaxValues() const { return placeholderMaxValues_; }

  // The ten value placeholders FillDescriptionValues writes in, and how it
  // wraps a change: a rise, a fall, the close of either.
  static constexpr std::array<std::string_view, 10> kValuePlaceholders = {
      "{count}", "{area}", "{radius}", "{amount}", "{seconds}", "{power}", "{cast_range}", "{effect}", "{bonus}",
      "{penalty}"};
  static constexpr std::string_view kRiseOpen = " (+";
  static constexpr std::string_view kFallOpen = " (";
  static constexpr std::string_view kChangeClose = ")";

  static void ResetToStart();

  // ---- the unit detail window ----
  // The capped-points price of a skill's level (its second integer); 0 for
  // a missing skill or level.
  int32_t GetSkillUpgradeCost(int32_t id, int32_t level) const { return GetLevelValue12(id, level); }

 protected:
  void ParseRows(const DataTable& reader) override;

 private:
  ConfigData() : TableDefinition(kTableName) {}
  // The template's sentence; the slots filled from its placeholders.
  std::string FillSlotsFromTemplate(int32_t id, int32_t level, const std::string& text);
  // Values, increases and top values of an entry's values 4 and 3 (and 8)
  // into the given slots, at the level, the next level and the top level.
  void FillCompositeSlots(int32_t id, int32_t level, int32_t next, int32_t top, size_t first, bool withValue8);
  void ClearSlots(std::initializer_list<size_t> slots);

  std::map<int32_t, CombatDataRecord> records_;
  Slots placeholderNames_;
  Slots placeholderValues_;
  Slots placeholderIncreases_;
  Slots placeholderMaxValues_;
  size_t stored_ = 0;
  size_t skipped_ = 0;
  static inline uint64_t generation_ = 1;
};

}  // namespace game
