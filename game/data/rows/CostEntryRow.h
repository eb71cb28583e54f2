#pragma once
// Cost entries grouped by cost group: the keyed items and amounts a group
// asks for. Rows of one group may stand anywhere in the file; a row without
// a group is skipped.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/data/TableColumn.h"
#include "game/data/TableDefinition.h"

namespace game {

struct CostEntryRow {
  std::string group;    // the cost group id as decimal text
  std::string itemKey;  // a keyed item (DataItemRow)
  int32_t value2 = 0;
  int32_t amount = 0;

  static std::span<const TableColumn<CostEntryRow>> Columns();
};

class CostEntryTable : public TableDefinition {
 public:
  using RowPtr = std::shared_ptr<const CostEntryRow>;
  using Group = std::vector<RowPtr>;

  CostEntryTable();

  // The group's rows in file order, or nullptr for a group without rows.
  const Group* FindGroup(const std::string& group) const { return groups_.find(group); }
  size_t rowCount() const override;

 protected:
  void ParseRows(const DataTable& reader) override;

 private:
  engine::OrderedMap<std::string, Group> groups_;
};

}  // namespace game
