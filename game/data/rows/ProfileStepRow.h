#pragma once
// Numbered steps with a value each, shown as a list by the player profile
// window; kept in file order, with the largest step number.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct ProfileStepRow {
  int32_t step = 0;
  int32_t value = 0;

  static std::span<const TableColumn<ProfileStepRow>> Columns();
};

class ProfileStepTable : public RowListTable<ProfileStepRow> {
 public:
  ProfileStepTable();
  ~ProfileStepTable() override;

  // The value of the row at a 1-based position; 0 when there is none.
  int32_t GetValueAt(int32_t position) const {
    if (position < 1 || static_cast<size_t>(position) > rows().size()) return 0;
    return rows()[static_cast<size_t>(position - 1)]->value;
  }
  int32_t maxStep() const { return maxStep_; }

 protected:
  void OnRowStored(const RowPtr& row) override { maxStep_ = std::max(maxStep_, row->step); }

 private:
  int32_t maxStep_ = 0;
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<ProfileStepRow>;

}  // namespace game
