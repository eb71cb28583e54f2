/*
 * Maps the first six columns to an item base, looks up its localized name and joins base and affix
 * names in the order a language needs.
 */
#include "game/data/rows/ItemBaseRow.h"

#include "game/core/LocalizedStringTable.h"

namespace game {

std::span<const TableColumn<ItemBaseRow>> ItemBaseRow::Columns() {
  using R = ItemBaseRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),      Col<&R::nameKey>(1),       Col<&R::value>(2), Col<&R::reportedFloat>(3),
      Col<&R::column4>(4), Col<&R::reportedValue>(5),
  };
  return columns;
}

const std::string& ItemBaseRow::GetName() const { return LocalizedStringTable::Instance().GetTextByKey(nameKey); }

// With base "Sword" and affix "Fire", language 5 gives "SwordFire", language 2 gives "Fire Sword"
// and language 0 or 4 gives "Sword Fire". An empty name still leaves the separator in place,
// except for language 5.
std::string ItemBaseRow::JoinNames(const std::string& baseName, const std::string& affixName, int32_t language) {
  if (language == 5) return baseName + affixName;
  if (language >= 1 && language <= 3) return affixName + std::string(kNameSeparator) + baseName;
  return baseName + std::string(kNameSeparator) + affixName;
}

ItemBaseTable::ItemBaseTable() : KeyedTable(std::string(ResourceNames::kItemBaseTable)) {}
ItemBaseTable::~ItemBaseTable() = default;

template class KeyedTable<ItemBaseRow, &ItemBaseRow::id>;

}  // namespace game
