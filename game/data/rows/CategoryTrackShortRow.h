#pragma once
// The steps of the second category progress track, each with a value for
// categories 1 to 3.

#include <string>

#include "game/data/rows/CategoryTrackRow.h"
#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

using CategoryTrackShortRow = CategoryTrackRowOf<3>;

class CategoryTrackShortTable : public KeyedTable<CategoryTrackShortRow, &CategoryTrackShortRow::step> {
 public:
  CategoryTrackShortTable();
  ~CategoryTrackShortTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<CategoryTrackShortRow, &CategoryTrackShortRow::step>;

}  // namespace game
