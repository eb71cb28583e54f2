#pragma once
// A table whose rows stay a plain list in file order (repeats included);
// look-ups walk it and the first match wins. Rows are read through the row
// class's column list (TableColumn.h) and shared like KeyedTable's.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "game/data/TableColumn.h"
#include "game/data/TableDefinition.h"

namespace game {

template <class Row>
class RowListTable : public TableDefinition {
 public:
  using RowType = Row;
  using RowPtr = std::shared_ptr<const Row>;

  using TableDefinition::TableDefinition;
  // Out of line, so that the row list is torn down only where the table is
  // instantiated (its row's .cpp).
  ~RowListTable() override;

  // The first row the predicate accepts, or nullptr.
  template <class Predicate>
  RowPtr FindFirst(Predicate&& accepts) const {
    for (const RowPtr& row : rows_) {
      if (accepts(*row)) return row;
    }
    return nullptr;
  }
  const std::vector<RowPtr>& rows() const { return rows_; }
  size_t rowCount() const override { return rows_.size(); }

 protected:
  virtual void OnRowStored(const RowPtr& row) { (void)row; }

  void ParseRows(const DataTable& reader) override {
    for (int32_t r = 0; r < reader.rowCount(); ++r) {
      rows_.push_back(ReadTableRow<Row>(reader, r));
      OnRowStored(rows_.back());
    }
  }

 private:
  std::vector<RowPtr> rows_;
};

template <class Row>
RowListTable<Row>::~RowListTable() = default;

}  // namespace game
