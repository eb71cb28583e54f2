#pragma once
// Two view scales per battle entity type: views of the first kind take one,
// views of the second kind the other.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct ViewScaleRow {
  int32_t id = 0;
  float secondKindScale = 0.0f;  // views of kind 1
  float firstKindScale = 0.0f;   // views of kind 0

  static std::span<const TableColumn<ViewScaleRow>> Columns();
};

class ViewScaleTable : public KeyedTable<ViewScaleRow, &ViewScaleRow::id> {
 public:
  ViewScaleTable();
  ~ViewScaleTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<ViewScaleRow, &ViewScaleRow::id>;

}  // namespace game
