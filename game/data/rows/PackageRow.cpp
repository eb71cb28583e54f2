/*
 * Reads package rows and indexes the store products among them a second time by product id. Plain
 * columns are bound in Columns(), while AfterRead adds the cells that depend on the row's kind or
 * the table's width. OnRowStored then copies the finished texts into the product maps, so it
 * relies on AfterRead having run.
 */
#include "game/data/rows/PackageRow.h"

#include "game/core/LocalizedStringTable.h"

namespace game {

std::span<const TableColumn<PackageRow>> PackageRow::Columns() {
  using R = PackageRow;
  // Column 6 is bound twice, so value and reportedValue start out equal.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),         Col<&R::kind>(1),      Col<&R::nameKey>(2),   Col<&R::textKey>(3),
      Col<&R::altTextKey>(4), Col<&R::column5>(5),   Col<&R::value>(6),     Col<&R::reportedValue>(6),
      Col<&R::productId>(7),  Col<&R::flag10>(10),   Col<&R::column12>(12), Col<&R::flag13>(13),
      Col<&R::column16>(16),  Col<&R::column17>(17),
  };
  return columns;
}

void PackageRow::AfterRead(const DataTable& table, int32_t row) {
  // The width is checked first because column 18 is optional; without it inboxGroup keeps its
  // default.
  if (table.columnCount() > 18) inboxGroup = table.GetInt(row, 18);
  // Tests kind, which is bound from column 1, so the bound columns must be filled before this
  // runs.
  if (!IsStoreProduct()) return;
  priceText = table.GetString(row, 8);
  secondText = table.GetString(row, 11);
}

const std::string& PackageRow::GetName() const { return LocalizedStringTable::Instance().GetTextByKey(nameKey); }
const std::string& PackageRow::GetText() const { return LocalizedStringTable::Instance().GetTextByKey(textKey); }
const std::string& PackageRow::GetAltText() const { return LocalizedStringTable::Instance().GetTextByKey(altTextKey); }

std::string_view PackageRow::GetTrackingText() const {
  if (!IsStoreProduct()) return kDefaultTrackingText;
  if (id >= 1 && id <= 6) return kTrackingTexts[id - 1];
  // Offers follow the six packs in the array: id 50 gives index 6 and id 57 gives index 13, the
  // last.
  if (id >= 50 && id <= 57) return kTrackingTexts[6 + (id - 50)];
  return kDefaultTrackingText;
}

PackageTable::RowPtr PackageTable::FindByProduct(const std::string& productId) const {
  const RowPtr* row = products_.find(productId);
  return row ? *row : nullptr;
}

void PackageTable::OnRowStored(const RowPtr& row) {
  if (!row->IsStoreProduct()) return;
  // Checked before the three maps are touched, so a repeated product never overwrites the texts of
  // the first.
  if (products_.contains(row->productId)) {
    throw TableParseError("package " + std::to_string(row->id) + ": store product \"" + row->productId + "\" again");
  }
  priceTexts_.insert_or_assign(row->productId, row->priceText);
  secondTexts_.insert_or_assign(row->productId, row->secondText);
  products_.insert_or_assign(row->productId, row);
}

PackageTable::PackageTable() : KeyedTable(std::string(ResourceNames::kPackageTable)) {}
PackageTable::~PackageTable() = default;

template class KeyedTable<PackageRow, &PackageRow::id>;

}  // namespace game
