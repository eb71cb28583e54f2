#pragma once
// The entries of the windows over downloaded content.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct DownloadEntryRow {
  int32_t id = 0;
  std::string titleKey;  // localized
  std::string column2;
  std::string column3;
  std::array<int32_t, 3> values{};  // columns 4 to 6
  int32_t column11 = 0;
  std::string column14;
  std::string column15;

  static std::span<const TableColumn<DownloadEntryRow>> Columns();
};

class DownloadEntryTable : public KeyedTable<DownloadEntryRow, &DownloadEntryRow::id> {
 public:
  DownloadEntryTable();
  ~DownloadEntryTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<DownloadEntryRow, &DownloadEntryRow::id>;

}  // namespace game
