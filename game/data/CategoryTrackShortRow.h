#pragma once
// The steps of the second category progress track, each with a value for
// categories 1 to 3.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct CategoryTrackShortRow {
  int32_t step = 0;
  std::array<int32_t, 3> values{};  // categories 1 to 3

  // The value of category 1 to 3; 0 for another category.
  int32_t ValueOf(int32_t category) const {
    return category >= 1 && category <= 3 ? values[static_cast<size_t>(category - 1)] : 0;
  }

  static std::span<const TableColumn<CategoryTrackShortRow>> Columns();
};

class CategoryTrackShortTable : public KeyedTable<CategoryTrackShortRow, &CategoryTrackShortRow::step> {
 public:
  CategoryTrackShortTable() : KeyedTable(std::string(ResourceNames::kCategoryTrackShortTable)) {}
};

}  // namespace game
