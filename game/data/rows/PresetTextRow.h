#pragma once
// Texts of the graded timed entries by kind: a name, an integer, the format
// of the entry's description and the display group of the kind.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct PresetTextRow {
  int32_t kind = 0;
  std::string nameKey;  // localized
  int32_t firstInt = 0;
  std::string formatKey;  // localized
  int32_t group = 0;

  static std::span<const TableColumn<PresetTextRow>> Columns();
};

class PresetTextTable : public KeyedTable<PresetTextRow, &PresetTextRow::kind> {
 public:
  PresetTextTable();
  ~PresetTextTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<PresetTextRow, &PresetTextRow::kind>;

}  // namespace game
