/*
 * Binds an effect type to its bonus group and compiles the table keyed by effect type.
 */
#include "game/data/rows/EffectTypeRow.h"

namespace game {

std::span<const TableColumn<EffectTypeRow>> EffectTypeRow::Columns() {
  using R = EffectTypeRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),
      Col<&R::bonusGroup>(1),
  };
  // The span refers to the array after the return, hence its static storage.
  return columns;
}

EffectTypeTable::EffectTypeTable() : KeyedTable(std::string(ResourceNames::kEffectTypeTable)) {}
EffectTypeTable::~EffectTypeTable() = default;

template class KeyedTable<EffectTypeRow, &EffectTypeRow::id>;

}  // namespace game
