#pragma once
// The steps of the category progress track (1, 2, ... without gaps), each
// with a value for categories 1 to 5. The second, shorter track
// (CategoryTrackShortRow.h) has the same rows with values for categories 1
// to 3, so both are this row with the number of categories.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

// Column 0 the step, columns 1 to N the values of categories 1 to N.
template <size_t N>
struct CategoryTrackRowOf {
  int32_t step = 0;
  std::array<int32_t, N> values{};  // categories 1 to N

  // The value of category 1 to N; 0 for another category.
  int32_t ValueOf(int32_t category) const {
    return category >= 1 && category <= static_cast<int32_t>(N) ? values[static_cast<size_t>(category - 1)] : 0;
  }

  static std::span<const TableColumn<CategoryTrackRowOf>> Columns() {
    static constexpr auto columns = []<size_t... I>(std::index_sequence<I...>) {
      return std::array<TableColumn<CategoryTrackRowOf>, N + 1>{
          Col<&CategoryTrackRowOf::step>(0), ColAt<&CategoryTrackRowOf::values, I>(static_cast<int32_t>(1 + I))...};
    }
    (std::make_index_sequence<N>());
    return columns;
  }
};

using CategoryTrackRow = CategoryTrackRowOf<5>;

class CategoryTrackTable : public KeyedTable<CategoryTrackRow, &CategoryTrackRow::step> {
 public:
  CategoryTrackTable();
  ~CategoryTrackTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<CategoryTrackRow, &CategoryTrackRow::step>;

}  // namespace game
