/*
 * Binds columns 0 to 13 to a commander's visual variant and keeps a second index beside the
 * two-level table, from commander to default variant. OnRowStored fills that index from the rows
 * whose default mark is 0, and GetDefaultVariant reads it without searching the variants.
 */
#include "game/data/rows/CommanderVariantRow.h"

namespace game {

std::span<const TableColumn<CommanderVariantRow>> CommanderVariantRow::Columns() {
  using R = CommanderVariantRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::variant>(0),   Col<&R::commanderId>(1), Col<&R::modelName>(2), Col<&R::imageName>(3),
      Col<&R::ringPrefabName>(4), Col<&R::markerKind>(5),     Col<&R::column6>(6),   Col<&R::defaultMark>(7),
      Col<&R::column8>(8),   Col<&R::column9>(9),     Col<&R::column10>(10), Col<&R::column11>(11),
      Col<&R::column12>(12), Col<&R::column13>(13),
  };
  return columns;
}

int32_t CommanderVariantTable::GetDefaultVariant(int32_t commanderId) const {
  const int32_t* variant = defaults_.find(commanderId);
  return variant ? *variant : 0;
}

void CommanderVariantTable::OnRowStored(const RowPtr& row, int32_t rowIndex) {
  if (row->defaultMark != 0) return;
  // try_emplace leaves an existing entry alone and reports false. If commander 5 already has
  // default variant 1, another stored row of commander 5 marked 0 ends the parse here.
  if (!defaults_.try_emplace(row->commanderId, row->variant).second) {
    throw TableParseError("row " + std::to_string(rowIndex) + ": a second default variant of commander " +
                          std::to_string(row->commanderId));
  }
}

CommanderVariantTable::CommanderVariantTable() : TwoLevelTable(std::string(ResourceNames::kCommanderVariantTable)) {}
CommanderVariantTable::~CommanderVariantTable() = default;

template class TwoLevelTable<CommanderVariantRow, &CommanderVariantRow::commanderId, &CommanderVariantRow::variant, DuplicateKeys::KeepFirst>;

}  // namespace game
