#pragma once
// The per-type building level tables. Each building type's table is named
// by column 10 of its building type row and holds one row per level: the
// model, the work duration, the cost, the experience earned and the
// requirements. Most types use a table of their own family member, whose
// row class adds its own columns after the shared eight: such a table first
// reads the shared rows, then reads the whole grid again into its own rows.
//
// BuildingLevelTable::CreateForType makes the table class a building type
// uses; GetLevelRow gives that class's row for a level.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/text/OrderedMap.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

struct BuildingLevelRow {
  int32_t level = 0;
  std::string modelName;
  int32_t durationSeconds = 0;      // of the work that raises a building to this level
  ResourceBundle cost{0, 0, 0, 0};  // resources 1 and 2 from columns 3 and 4
  int32_t experience = 0;           // earned when the work reaches this level
  int32_t requiredMainLevel = 0;    // main-building level needed to start it
  int32_t hitPoints = 0;            // of a building of this level in battle
  // Not in the file: the building code keeps column 2 here while a speed
  // bonus shortens it.
  int32_t unscaledDuration = 0;

  // Polymorphic: a building's battle statistics ask which row class of its
  // kind the row is.
  virtual ~BuildingLevelRow() = default;

  static std::span<const TableColumn<BuildingLevelRow>> Columns();
  // The eight shared columns, for the row classes that extend this one.
  void ReadSharedColumns(const DataTable& table, int32_t row) { ReadRowColumns<BuildingLevelRow>(*this, table, row); }
};

// Rows of one class by level, the largest level kept (0 before any row); a
// level met again stops the parse.
template <class Row>
class LevelRows {
 public:
  using RowPtr = std::shared_ptr<const Row>;

  void Parse(const DataTable& reader, std::span<const TableColumn<Row>> extra = {}) {
    ForEachTableRow<Row>(
        reader,
        [this](std::shared_ptr<Row> row, int32_t r) {
          if (rows_.contains(row->level)) throw RepeatedKeyError(r);
          maxLevel_ = std::max(maxLevel_, row->level);
          const int32_t level = row->level;
          rows_.insert_or_assign(level, RowPtr(std::move(row)));
        },
        extra);
  }
  RowPtr Find(int32_t level) const {
    const RowPtr* row = rows_.find(level);
    return row ? *row : nullptr;
  }
  const engine::OrderedMap<int32_t, RowPtr>& rows() const { return rows_; }
  int32_t maxLevel() const { return maxLevel_; }

 private:
  engine::OrderedMap<int32_t, RowPtr> rows_;
  int32_t maxLevel_ = 0;
};

// The level table of building types 5, 6 and 14, the base of the family and
// the common face of every level table.
class BuildingLevelTable : public TableDefinition {
 public:
  // The default name is read only when the creator sets none.
  BuildingLevelTable();
  ~BuildingLevelTable() override;

  // The table class of a building type, unnamed and unread; nullptr for a
  // type without a level table (64, 65, 67 and every type not listed).
  static std::shared_ptr<BuildingLevelTable> CreateForType(int32_t buildingType);

  // The level's row, of the table's own row class; nullptr when absent.
  virtual std::shared_ptr<const BuildingLevelRow> GetLevelRow(int32_t level) const { return base_.Find(level); }
  // The shared rows the first pass read.
  std::shared_ptr<const BuildingLevelRow> GetSharedRow(int32_t level) const { return base_.Find(level); }
  // The largest level read.
  virtual int32_t maxLevel() const { return base_.maxLevel(); }
  size_t rowCount() const override { return base_.rows().size(); }

 protected:
  explicit BuildingLevelTable(std::string defaultName) : TableDefinition(std::move(defaultName)) {}
  void ParseRows(const DataTable& reader) override { base_.Parse(reader); }

 private:
  LevelRows<BuildingLevelRow> base_;
};

// A family member: the shared rows first, then the grid again into rows of
// its own class.
template <class Row>
class BuildingLevelTableOf : public BuildingLevelTable {
 public:
  using RowPtr = std::shared_ptr<const Row>;

  // Out of line, so that the rows are torn down only where the table is
  // instantiated (its row's .cpp).
  ~BuildingLevelTableOf() override;

  RowPtr FindRow(int32_t level) const { return own_.Find(level); }
  const engine::OrderedMap<int32_t, RowPtr>& levelRows() const { return own_.rows(); }
  std::shared_ptr<const BuildingLevelRow> GetLevelRow(int32_t level) const override { return own_.Find(level); }

 protected:
  void ParseRows(const DataTable& reader) override {
    BuildingLevelTable::ParseRows(reader);
    own_.Parse(reader, ExtraColumns());
  }
  // Columns read after the row class's own (a layout some files carry).
  virtual std::span<const TableColumn<Row>> ExtraColumns() const { return {}; }

  LevelRows<Row> own_;
};

template <class Row>
BuildingLevelTableOf<Row>::~BuildingLevelTableOf() = default;

// Instantiated once, in this row's .cpp.
extern template class LevelRows<BuildingLevelRow>;

}  // namespace game
