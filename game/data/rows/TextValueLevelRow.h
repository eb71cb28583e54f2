#pragma once
// Levels of building type 13: a decimal value and two plain texts of the
// level.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/rows/BuildingLevelRow.h"

namespace game {

struct TextValueLevelRow : BuildingLevelRow {
  float value = 0.0f;
  std::string text1;  // column 9
  std::string text2;  // column 10

  void AfterRead(const DataTable& table, int32_t row) { ReadSharedColumns(table, row); }
  static std::span<const TableColumn<TextValueLevelRow>> Columns();
};

using TextValueLevelTable = BuildingLevelTableOf<TextValueLevelRow>;

// Instantiated once, in this row's .cpp.
extern template class BuildingLevelTableOf<TextValueLevelRow>;

}  // namespace game
