/*
 * Sets up the three-category track table; its row is a distinct type, so it needs a KeyedTable
 * instantiation of its own.
 */
#include "game/data/rows/CategoryTrackShortRow.h"

namespace game {

CategoryTrackShortTable::CategoryTrackShortTable() : KeyedTable(std::string(ResourceNames::kCategoryTrackShortTable)) {}
CategoryTrackShortTable::~CategoryTrackShortTable() = default;

template class KeyedTable<CategoryTrackShortRow, &CategoryTrackShortRow::step>;

}  // namespace game
