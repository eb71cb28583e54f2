/*
 * Maps the cells of a download entry to its fields, gathering columns 4 to 6 into one array, and
 * compiles the table keyed by id.
 */
#include "game/data/rows/DownloadEntryRow.h"

namespace game {

std::span<const TableColumn<DownloadEntryRow>> DownloadEntryRow::Columns() {
  using R = DownloadEntryRow;
  // Columns 7 to 10, 12 and 13 are not bound; adding one needs its own column number here.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),          Col<&R::titleKey>(1),    Col<&R::column2>(2),     Col<&R::column3>(3),
      ColAt<&R::values, 0>(4), ColAt<&R::values, 1>(5), ColAt<&R::values, 2>(6), Col<&R::column11>(11),
      Col<&R::column14>(14),   Col<&R::column15>(15),
  };
  return columns;
}

DownloadEntryTable::DownloadEntryTable() : KeyedTable(std::string(ResourceNames::kDownloadEntryTable)) {}
DownloadEntryTable::~DownloadEntryTable() = default;

template class KeyedTable<DownloadEntryRow, &DownloadEntryRow::id>;

}  // namespace game
