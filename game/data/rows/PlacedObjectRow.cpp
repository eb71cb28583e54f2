/*
 * Reads placeable objects and derives the building type id that the table is keyed by.
 * Descriptions are not stored here but fetched from the building type row through the registry.
 */
#include "game/data/rows/PlacedObjectRow.h"

#include "game/data/GameDataRegistry.h"

namespace game {

std::span<const TableColumn<PlacedObjectRow>> PlacedObjectRow::Columns() {
  using R = PlacedObjectRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::number>(0),          Col<&R::column1>(1),          ColAt<&R::parameters, 0>(2),
      ColAt<&R::parameters, 1>(3), ColAt<&R::parameters, 2>(4),  ColAt<&R::parameters, 3>(5),
      ColAt<&R::parameters, 4>(6), ColAt<&R::parameters, 5>(7),  ColAt<&R::parameters, 6>(8),
      ColAt<&R::parameters, 7>(9), ColAt<&R::parameters, 8>(10), ColAt<&R::parameters, 9>(11),
  };
  return columns;
}

void PlacedObjectRow::AfterRead(const DataTable&, int32_t) {
  // The key has no column of its own, so it must be computed before the row is stored: number 12
  // gives 712. Adding as unsigned makes an extreme number wrap instead of overflowing a signed
  // integer.
  id = static_cast<int32_t>(static_cast<uint32_t>(number) + kIdOffset);
}

std::string PlacedObjectRow::GetDescriptionKey() const {
  auto type = GameDataRegistry::Instance().GetBuildingTypeRow(id);
  return type ? type->descriptionKey : std::string();
}

PlacedObjectTable::PlacedObjectTable() : KeyedTable(std::string(ResourceNames::kPlacedObjectTable)) {}
PlacedObjectTable::~PlacedObjectTable() = default;

template class KeyedTable<PlacedObjectRow, &PlacedObjectRow::id>;

}  // namespace game
