/*
 * Reads unit upgrade rows, whose key pairs the track type with the level.
 */
#include "game/data/rows/UpgradeLevelRow.h"

namespace game {

std::span<const TableColumn<UpgradeLevelRow>> UpgradeLevelRow::Columns() {
  using R = UpgradeLevelRow;
  // The primary increment comes last of the three float cells, in column 4, after the decimal and
  // secondary ones.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::trackType>(0),      Col<&R::level>(1),          Col<&R::decimalIncrement>(2),
      Col<&R::secondaryIncrement>(3), Col<&R::primaryIncrement>(4), Col<&R::column5>(5),
      Col<&R::intIncrement1>(6),  Col<&R::intIncrement2>(7),  Col<&R::intIncrement3>(8),
      Col<&R::column9>(9),        Col<&R::column10>(10),      Col<&R::column11>(11),
      Col<&R::durationSeconds>(12), Col<&R::column13>(13),
  };
  return columns;
}

UpgradeLevelTable::UpgradeLevelTable() : KeyedTable(std::string(ResourceNames::kUpgradeLevelTable)) {}
UpgradeLevelTable::~UpgradeLevelTable() = default;

// The key is computed by key() from trackType and level, so it is right only once both cells are
// read.
template class KeyedTable<UpgradeLevelRow, &UpgradeLevelRow::key>;

}  // namespace game
