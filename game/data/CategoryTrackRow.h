#pragma once
// The steps of the category progress track (1, 2, ... without gaps), each
// with a value for categories 1 to 5.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct CategoryTrackRow {
  int32_t step = 0;
  std::array<int32_t, 5> values{};  // categories 1 to 5

  // The value of category 1 to 5; 0 for another category.
  int32_t ValueOf(int32_t category) const {
    return category >= 1 && category <= 5 ? values[static_cast<size_t>(category - 1)] : 0;
  }

  static std::span<const TableColumn<CategoryTrackRow>> Columns();
};

class CategoryTrackTable : public KeyedTable<CategoryTrackRow, &CategoryTrackRow::step> {
 public:
  CategoryTrackTable() : KeyedTable(std::string(ResourceNames::kCategoryTrackTable)) {}
};

}  // namespace game
