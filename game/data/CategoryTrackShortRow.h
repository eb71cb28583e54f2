#pragma once
// The steps of the second category progress track, each with a value for
// categories 1 to 3.

#include <string>

#include "game/data/CategoryTrackRow.h"
#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

using CategoryTrackShortRow = CategoryTrackRowOf<3>;

class CategoryTrackShortTable : public KeyedTable<CategoryTrackShortRow, &CategoryTrackShortRow::step> {
 public:
  CategoryTrackShortTable() : KeyedTable(std::string(ResourceNames::kCategoryTrackShortTable)) {}
};

}  // namespace game
