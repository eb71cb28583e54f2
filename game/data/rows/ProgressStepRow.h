#pragma once
// Numbered steps, each with a requirement value and an icon; the table keeps
// the largest step number.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct ProgressStepRow {
  int32_t step = 0;
  int32_t requirement = 0;
  std::string iconName;

  static std::span<const TableColumn<ProgressStepRow>> Columns();
};

class ProgressStepTable : public KeyedTable<ProgressStepRow, &ProgressStepRow::step> {
 public:
  ProgressStepTable();
  ~ProgressStepTable() override;
  int32_t maxStep() const { return maxStep_; }

 protected:
  void OnRowStored(const RowPtr& row) override { maxStep_ = std::max(maxStep_, row->step); }

 private:
  int32_t maxStep_ = 0;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<ProgressStepRow, &ProgressStepRow::step>;

}  // namespace game
