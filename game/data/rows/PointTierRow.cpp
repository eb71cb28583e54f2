/*
 * Reads the point tiers into a list and looks them up by index or by points. Both lookups depend
 * on file order, since nothing here sorts the rows. Three columns go through a custom cell reader,
 * which stops the parse with the cell's row and column when a cell is malformed.
 */
#include "game/data/rows/PointTierRow.h"

#include "engine/text/NumberText.h"

namespace game {
namespace {

// Cell reader for pairs: "3,250" gives 250. Text from a second comma on is ignored, so "1,20,5"
// gives 20.
int32_t AfterTheComma(const DataTable& table, int32_t row, int32_t column) {
  const std::string& text = table.GetString(row, column);
  const size_t comma = text.find(',');
  int32_t value = 0;
  if (comma == std::string::npos) {
    throw TableParseError("cell (" + std::to_string(row) + ", " + std::to_string(column) + ") holds no comma");
  }
  const size_t end = text.find(',', comma + 1);
  if (!engine::TryParseInt32(std::string_view(text).substr(comma + 1, end == std::string::npos ? end : end - comma - 1),
                             value)) {
    throw TableParseError("cell (" + std::to_string(row) + ", " + std::to_string(column) +
                          ") holds no integer after its comma");
  }
  return value;
}

}  // namespace

std::span<const TableColumn<PointTierRow>> PointTierRow::Columns() {
  using R = PointTierRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::tier>(0),
      Col<&R::threshold>(1),
      Col<&R::column2>(2),
      Col<&R::column3>(3),
      Col<&R::column4>(4),
      ColAt<&R::values, 0, &AfterTheComma>(5),
      ColAt<&R::values, 1, &AfterTheComma>(6),
      ColAt<&R::values, 2, &AfterTheComma>(7),
  };
  return columns;
}

PointTierTable::RowPtr PointTierTable::GetByIndex(int32_t index) const {
  if (index < 1 || static_cast<size_t>(index) > rows().size()) return nullptr;
  return rows()[static_cast<size_t>(index - 1)];
}

// The comparison is strict: with thresholds 100, 200 and 300, 100 points give the 200 row and 350
// points give the 300 row. Thresholds must ascend for the first match to be the nearest one.
PointTierTable::RowPtr PointTierTable::GetForPoints(int32_t points) const {
  auto row = FindFirst([points](const PointTierRow& r) { return r.threshold > points; });
  if (row || rows().empty()) return row;
  return rows().back();
}

PointTierTable::PointTierTable() : RowListTable(std::string(ResourceNames::kPointTierTable)) {}
PointTierTable::~PointTierTable() = default;

template class RowListTable<PointTierRow>;

}  // namespace game
