/*
 * Maps the first five columns to an affix and resolves its two text keys through the shared string
 * table. The row holds keys only, so each getter call does a fresh lookup.
 */
#include "game/data/rows/ItemAffixRow.h"

#include "game/core/LocalizedStringTable.h"

namespace game {

std::span<const TableColumn<ItemAffixRow>> ItemAffixRow::Columns() {
  using R = ItemAffixRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0), Col<&R::nameKey>(1), Col<&R::value>(2), Col<&R::descriptionKey>(3), Col<&R::column4>(4),
  };
  return columns;
}

const std::string& ItemAffixRow::GetName() const { return LocalizedStringTable::Instance().GetTextByKey(nameKey); }
// Returns the text as looked up; its format item is still unfilled, and the caller has to put the
// value in.
const std::string& ItemAffixRow::GetDescription() const {
  return LocalizedStringTable::Instance().GetTextByKey(descriptionKey);
}

ItemAffixTable::ItemAffixTable() : KeyedTable(std::string(ResourceNames::kItemAffixTable)) {}
ItemAffixTable::~ItemAffixTable() = default;

template class KeyedTable<ItemAffixRow, &ItemAffixRow::id>;

}  // namespace game
