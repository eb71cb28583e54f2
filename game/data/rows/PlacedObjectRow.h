#pragma once
// Placeable object types 701 to 750: the row's object number plus 700 is
// its building type id.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct PlacedObjectRow {
  static constexpr int32_t kIdOffset = 700;

  int32_t number = 0;
  int32_t id = 0;  // number + 700, the building type id
  std::string column1;
  // Columns 2 to 11; column 8 (parameters[6]) is the value the building reports.
  std::array<int32_t, 10> parameters{};

  // The description key (column 8) of the building type of the row's id,
  // unlocalized; empty when that type has no row.
  std::string GetDescriptionKey() const;
  void AfterRead(const DataTable&, int32_t);
  static std::span<const TableColumn<PlacedObjectRow>> Columns();
};

class PlacedObjectTable : public KeyedTable<PlacedObjectRow, &PlacedObjectRow::id> {
 public:
  PlacedObjectTable();
  ~PlacedObjectTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<PlacedObjectRow, &PlacedObjectRow::id>;

}  // namespace game
