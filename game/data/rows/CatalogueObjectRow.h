#pragma once
// Placeable catalogue objects with building-type ids 801 to 999: the row's
// object number plus 800 is its building type id.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct CatalogueObjectRow {
  static constexpr int32_t kIdOffset = 800;
  // The name of a row made without the file (the catalogue's placeholders).
  static constexpr std::string_view kPlaceholderName = "catalogue_object";

  int32_t number = 0;
  int32_t id = 0;  // number + 800, the building type id
  std::string column1;
  // Columns 2 to 9; column 8 (parameters[6]) is the value the building reports.
  std::array<int32_t, 8> parameters{};
  std::string name = std::string(kPlaceholderName);

  // The description key (column 8) of the building type of the row's id,
  // unlocalized; empty when that type has no row.
  std::string GetDescriptionKey() const;
  void AfterRead(const DataTable&, int32_t);
  static std::span<const TableColumn<CatalogueObjectRow>> Columns();
};

class CatalogueObjectTable : public KeyedTable<CatalogueObjectRow, &CatalogueObjectRow::id> {
 public:
  CatalogueObjectTable();
  ~CatalogueObjectTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<CatalogueObjectRow, &CatalogueObjectRow::id>;

}  // namespace game
