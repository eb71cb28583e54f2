#pragma once
// An ordered list of (id, value) pairs read by a feature service, with the
// position of the last row whose value is 0 or less.

#include <cstdint>
#include <span>
#include <string_view>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct ConfigListRow {
  int32_t id = 0;
  int32_t value = 0;

  static std::span<const TableColumn<ConfigListRow>> Columns();
};

class ConfigListTable : public RowListTable<ConfigListRow> {
 public:
  ConfigListTable();
  ~ConfigListTable() override;

  static std::string_view GetTableName() { return ResourceNames::kConfigListTable; }

  // The row at a 0-based position; null outside 0..count - 1.
  RowPtr GetRow(int32_t position) const;
  // The 1-based position of the last row whose value is 0 or less; 0 when none is.
  int32_t GetBoundary() const { return Boundary; }
  int32_t GetCount() const { return static_cast<int32_t>(rows().size()); }

  int32_t Boundary = 0;

 protected:
  void OnRowStored(const RowPtr& row) override {
    if (row->value <= 0) Boundary = GetCount();
  }
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<ConfigListRow>;

}  // namespace game
