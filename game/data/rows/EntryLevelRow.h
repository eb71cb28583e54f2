#pragma once
// The level tables of the board-entry types 1 to 6, one table per type with
// the same layout; a later row with the same level replaces the earlier one.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct EntryLevelRow {
  int32_t level = 0;
  std::string text1;  // copied into the entry with column 17
  int32_t column2 = 0;
  std::string column3;
  int32_t levelValue = 0;  // read by the player-state model
  float factor = 0.0f;     // of the board's rating formula
  float column11 = 0.0f;
  int32_t column12 = 0;  // the production duration in seconds
  int32_t column14 = 0;
  int32_t column15 = 0;  // the commanders a board battle for the entry needs
  std::string text17;

  static std::span<const TableColumn<EntryLevelRow>> Columns();
};

class EntryLevelTable : public KeyedTable<EntryLevelRow, &EntryLevelRow::level, DuplicateKeys::Replace> {
 public:
  static constexpr int32_t kTypeCount = 6;
  // The table of entry type 1 to 6.
  explicit EntryLevelTable(int32_t entryType);
  int32_t entryType() const { return entryType_; }

 private:
  int32_t entryType_;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<EntryLevelRow, &EntryLevelRow::level, DuplicateKeys::Replace>;

}  // namespace game
