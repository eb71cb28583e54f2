/*
 * Reads the level rows of a board-entry type, choosing the resource by that type, and compiles the
 * keyed table shared by all six.
 */
#include "game/data/rows/EntryLevelRow.h"

#include <algorithm>

namespace game {

std::span<const TableColumn<EntryLevelRow>> EntryLevelRow::Columns() {
  using R = EntryLevelRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::level>(0),      Col<&R::text1>(1),     Col<&R::column2>(2),   Col<&R::column3>(3),
      Col<&R::levelValue>(4), Col<&R::factor>(10),   Col<&R::column11>(11), Col<&R::column12>(12),
      Col<&R::column14>(14),  Col<&R::column15>(15), Col<&R::text17>(17),
  };
  return columns;
}

// The type is clamped before it indexes the names: 0 selects the first and 9 the sixth, while
// entryType() returns the number passed in.
EntryLevelTable::EntryLevelTable(int32_t entryType)
    : KeyedTable(
          std::string(ResourceNames::kEntryLevelTables[static_cast<size_t>(std::clamp(entryType, 1, kTypeCount) - 1)])),
      entryType_(entryType) {}

template class KeyedTable<EntryLevelRow, &EntryLevelRow::level, DuplicateKeys::Replace>;

}  // namespace game
