#pragma once
// Levels of the building types whose rows add only whole numbers after the
// shared columns, in columns 8 onwards: three for types 8, 9, 10, 60 and 29,
// two for type 18.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "game/data/rows/BuildingLevelRow.h"

namespace game {

template <size_t N>
struct ExtraValuesLevelRow : BuildingLevelRow {
  std::array<int32_t, N> values{};  // columns 8, 9, ...

  void AfterRead(const DataTable& table, int32_t row) { ReadSharedColumns(table, row); }
  static std::span<const TableColumn<ExtraValuesLevelRow>> Columns() {
    static constexpr auto columns = []<size_t... I>(std::index_sequence<I...>) {
      return std::array<TableColumn<ExtraValuesLevelRow>, N>{
          ColAt<&ExtraValuesLevelRow::values, I>(static_cast<int32_t>(8 + I))...};
    }
    (std::make_index_sequence<N>());
    return columns;
  }
};

using Type8LevelRow = ExtraValuesLevelRow<3>;
using Type9LevelRow = ExtraValuesLevelRow<3>;
using Type29LevelRow = ExtraValuesLevelRow<3>;
using Type18LevelRow = ExtraValuesLevelRow<2>;
using Type8LevelTable = BuildingLevelTableOf<Type8LevelRow>;
using Type9LevelTable = BuildingLevelTableOf<Type9LevelRow>;
using Type29LevelTable = BuildingLevelTableOf<Type29LevelRow>;
using Type18LevelTable = BuildingLevelTableOf<Type18LevelRow>;

// Instantiated once, in this row's .cpp.
extern template class BuildingLevelTableOf<ExtraValuesLevelRow<3>>;
extern template class BuildingLevelTableOf<ExtraValuesLevelRow<2>>;

}  // namespace game
