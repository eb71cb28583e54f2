/*
 * Reads catalogue objects and keys them by a building type id that is computed, not read from a
 * column. AfterRead must therefore set the id before the row is stored under it.
 */
#include "game/data/rows/CatalogueObjectRow.h"

#include "game/data/GameDataRegistry.h"

namespace game {

std::span<const TableColumn<CatalogueObjectRow>> CatalogueObjectRow::Columns() {
  using R = CatalogueObjectRow;
  // parameters[i] comes from column i + 2.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::number>(0),          Col<&R::column1>(1),         ColAt<&R::parameters, 0>(2),
      ColAt<&R::parameters, 1>(3), ColAt<&R::parameters, 2>(4), ColAt<&R::parameters, 3>(5),
      ColAt<&R::parameters, 4>(6), ColAt<&R::parameters, 5>(7), ColAt<&R::parameters, 6>(8),
      ColAt<&R::parameters, 7>(9), Col<&R::name>(10),
  };
  return columns;
}

void CatalogueObjectRow::AfterRead(const DataTable&, int32_t) {
  // Number 5 becomes id 805. The sum is made unsigned because signed overflow would be undefined
  // for a huge number in the file.
  id = static_cast<int32_t>(static_cast<uint32_t>(number) + kIdOffset);
}

std::string CatalogueObjectRow::GetDescriptionKey() const {
  auto type = GameDataRegistry::Instance().GetBuildingTypeRow(id);
  return type ? type->descriptionKey : std::string();
}

CatalogueObjectTable::CatalogueObjectTable() : KeyedTable(std::string(ResourceNames::kCatalogueObjectTable)) {}
CatalogueObjectTable::~CatalogueObjectTable() = default;

template class KeyedTable<CatalogueObjectRow, &CatalogueObjectRow::id>;

}  // namespace game
