#pragma once
// Slot entry definitions, of the record class of the slot entries the
// server sends, whose texts the slot entry model fills from the matching
// row. The flags come from the server, never from the table.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct SlotEntryRow {
  int32_t id = 0;
  std::string text1;
  std::string text2;
  std::string text3;
  int32_t value = 0;
  bool firstFlag = false;
  bool secondFlag = false;

  static std::span<const TableColumn<SlotEntryRow>> Columns();
};

class SlotEntryTable : public KeyedTable<SlotEntryRow, &SlotEntryRow::id> {
 public:
  SlotEntryTable();
  ~SlotEntryTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<SlotEntryRow, &SlotEntryRow::id>;

}  // namespace game
