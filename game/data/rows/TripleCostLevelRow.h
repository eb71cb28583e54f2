#pragma once
// Levels of building type 63, whose cost is in three resources.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "game/data/rows/BuildingLevelRow.h"

namespace game {

// The level table of building type 63: plain level rows with a cost in three
// resources, so the later columns move one place to the right. It reads only
// its own layout (the shared rows stay empty).
struct TripleCostLevelRow : BuildingLevelRow {
  static std::span<const TableColumn<TripleCostLevelRow>> Columns();
};

class TripleCostLevelTable : public BuildingLevelTable {
 public:
  TripleCostLevelTable();
  ~TripleCostLevelTable() override;

  std::shared_ptr<const BuildingLevelRow> GetLevelRow(int32_t level) const override { return rows_.Find(level); }
  int32_t maxLevel() const override { return rows_.maxLevel(); }
  size_t rowCount() const override { return rows_.rows().size(); }

 protected:
  void ParseRows(const DataTable& reader) override { rows_.Parse(reader); }

 private:
  LevelRows<TripleCostLevelRow> rows_;
};

// Instantiated once, in this row's .cpp.
extern template class LevelRows<TripleCostLevelRow>;

}  // namespace game
