/*
 * Maps three cells to a sound, keyed by id.
 */
#include "game/data/rows/SoundRow.h"

namespace game {

std::span<const TableColumn<SoundRow>> SoundRow::Columns() {
  using R = SoundRow;
  // The number selects the cell, not the list order: clipName is cell 2, loaderFlag cell 1.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),
      Col<&R::clipName>(2),
      Col<&R::loaderFlag>(1),
  };
  return columns;
}

SoundTable::SoundTable() : KeyedTable(std::string(ResourceNames::kSoundTable)) {}
SoundTable::~SoundTable() = default;

template class KeyedTable<SoundRow, &SoundRow::id>;

}  // namespace game
