/*
 * Gives the five-category track table its default resource name and instantiates it, keyed by
 * step.
 */
#include "game/data/rows/CategoryTrackRow.h"

namespace game {

CategoryTrackTable::CategoryTrackTable() : KeyedTable(std::string(ResourceNames::kCategoryTrackTable)) {}
CategoryTrackTable::~CategoryTrackTable() = default;

template class KeyedTable<CategoryTrackRow, &CategoryTrackRow::step>;

}  // namespace game
