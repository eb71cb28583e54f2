/*
 * Binds the thirteen cells of a battle set-up to its fields and adds the two look-ups that walk
 * the keyed table's rows. Column 11 goes through a stricter parser defined here, while the other
 * columns use the default reader for their field.
 */
#include "game/data/rows/BattleFlowRow.h"

#include <cfloat>
#include <cmath>

#include "engine/text/NumberText.h"

namespace game {
namespace {

// The float cells' parser without their empty-cell allowance.
Fixed DecimalTextAsFixed(const DataTable& table, int32_t row, int32_t column) {
  const std::string& text = table.GetString(row, column);
  double value = 0.0;
  // The range test covers finite values, because a double beyond FLT_MAX has no defined conversion
  // to float: 1e39 throws here, as the limit is about 3.4e38.
  if (!engine::TryParseDouble(text, value, {.allowThousands = true}) ||
      (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX))) {
    throw TableParseError("cell (" + std::to_string(row) + ", " + std::to_string(column) +
                          ") is not a decimal number: \"" + text + "\"");
  }
  // Narrowing to float first limits the precision that reaches Fixed: 16777217 arrives as
  // 16777216.
  return Fixed::FromFloat(static_cast<float>(value));
}

}  // namespace

std::span<const TableColumn<BattleFlowRow>> BattleFlowRow::Columns() {
  using R = BattleFlowRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),        Col<&R::number>(1),  Col<&R::nameKey>(2),   Col<&R::column3>(3),
      Col<&R::column4>(4),   Col<&R::column5>(5), Col<&R::column6>(6),   Col<&R::column7>(7),
      Col<&R::column8>(8),   Col<&R::column9>(9), Col<&R::column10>(10), Col<&R::battleValue, &DecimalTextAsFixed>(11),
      Col<&R::column12>(12),
  };
  return columns;
}

std::vector<BattleFlowTable::RowPtr> BattleFlowTable::GetAllRows() const {
  std::vector<RowPtr> out;
  out.reserve(rows().size());
  for (const auto& [id, row] : rows()) out.push_back(row);
  return out;
}

BattleFlowTable::RowPtr BattleFlowTable::FindByNumber(int32_t number) const {
  // A linear walk, since the table is keyed by id and not by number; no match gives null.
  for (const auto& [id, row] : rows()) {
    if (row->number == number) return row;
  }
  return nullptr;
}

BattleFlowTable::BattleFlowTable() : KeyedTable(std::string(ResourceNames::kBattleFlowTable)) {}
BattleFlowTable::~BattleFlowTable() = default;

template class KeyedTable<BattleFlowRow, &BattleFlowRow::id, DuplicateKeys::Replace>;

}  // namespace game
