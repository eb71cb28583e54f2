#pragma once
// The item rows' grouping kinds (DataItemRow::groupingKind, column 16: their
// categories in the item window): the first two are listed with a
// sub-filter on the grouping value, the other two as they come.

#include <cstdint>

namespace game {

enum class ItemGroupingKind : int32_t {
  FilteredFirst = 1,
  FilteredSecond = 2,
  PlainThird = 3,
  PlainFourth = 4,
};

}  // namespace game
