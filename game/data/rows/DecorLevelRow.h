#pragma once
// The level table shared by the decorative building types 100 to 114.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "game/data/rows/BuildingLevelRow.h"

namespace game {

// The one level table that building types 100 to 114 share: four texts per
// level besides the model, duration and two-resource cost.
struct DecorLevelRow : BuildingLevelRow {
  std::array<std::string, 4> texts;  // columns 1, 2, 4 and 5

  static std::span<const TableColumn<DecorLevelRow>> Columns();
};

class DecorLevelTable : public BuildingLevelTable {
 public:
  DecorLevelTable();
  ~DecorLevelTable() override;

  std::shared_ptr<const DecorLevelRow> FindRow(int32_t level) const { return rows_.Find(level); }
  std::shared_ptr<const BuildingLevelRow> GetLevelRow(int32_t level) const override { return rows_.Find(level); }
  int32_t maxLevel() const override { return rows_.maxLevel(); }
  size_t rowCount() const override { return rows_.rows().size(); }

 protected:
  void ParseRows(const DataTable& reader) override { rows_.Parse(reader); }

 private:
  LevelRows<DecorLevelRow> rows_;
};

// Instantiated once, in this row's .cpp.
extern template class LevelRows<DecorLevelRow>;

}  // namespace game
