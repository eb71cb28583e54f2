#pragma once
// Level statistics: steps by id with a points threshold each (step 10 is the
// top step). Rows are found by the text key "id_step" (a later row replaces
// an earlier one) and are also kept as a list in file order, repeats
// included; the table keeps the row with the largest threshold.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

struct LevelStatsRow {
  static constexpr int32_t kTopStep = 10;

  int32_t id = 0;
  int32_t step = 0;
  int32_t points = 0;  // threshold of the step
  int32_t column3 = 0;
  int32_t column4 = 0;
  bool topStep = false;  // step 10

  std::string key() const { return JoinKey(id, step); }
  void AfterRead(const DataTable&, int32_t) { topStep = step == kTopStep; }
  static std::span<const TableColumn<LevelStatsRow>> Columns();
};

class LevelStatsTable : public KeyedTable<LevelStatsRow, &LevelStatsRow::key, DuplicateKeys::Replace> {
 public:
  LevelStatsTable();
  ~LevelStatsTable() override;

  RowPtr GetRow(int32_t id, int32_t step) const { return Find(JoinKey(id, step)); }
  // The id's row for a points value: the points are capped at the largest
  // threshold and at the threshold of the top-step row of `levelStatsId`
  // (the game constant LevelStatsId; without that row only the first cap
  // holds); then, walking the list, the id's first row with exactly those
  // points, or the row just before the id's first row above them (never
  // before the list's first row). Null when the list ends.
  RowPtr FindRow(int32_t points, int32_t id, int32_t levelStatsId) const;

  const std::vector<RowPtr>& list() const { return list_; }
  const LevelStatsRow& largestRow() const { return *largest_; }

 protected:
  void OnRowStored(const RowPtr& row) override;

 private:
  std::vector<RowPtr> list_;
  RowPtr largest_ = std::make_shared<const LevelStatsRow>();
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<LevelStatsRow, &LevelStatsRow::key, DuplicateKeys::Replace>;

}  // namespace game
