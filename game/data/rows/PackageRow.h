#pragma once
// Packages and store products. Rows of kind 1 are store products: they
// carry a price text and a second text, and are also found by their store
// product id.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/OrderedMap.h"
#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct PackageRow {
  static constexpr int32_t kStoreProductKind = 1;
  // The tracking texts of the store products 1-6 and 50-57, and of the rest.
  static constexpr std::string_view kTrackingTexts[14] = {
      "pack_starter", "pack_small",   "pack_medium",  "pack_large",   "pack_huge",    "pack_giant",   "pack_offer_a",
      "pack_offer_b", "pack_offer_c", "pack_offer_d", "pack_offer_e", "pack_offer_f", "pack_offer_g", "pack_offer_h"};
  static constexpr std::string_view kDefaultTrackingText = "pack_other";

  int32_t id = 0;
  int32_t kind = 0;        // 1: a store product
  std::string nameKey;     // localized
  std::string textKey;     // localized
  std::string altTextKey;  // localized
  std::string column5;
  int32_t value = 0;
  int32_t reportedValue = 0;  // column 6 again: what the purchase listener reports
  std::string productId;      // the store's product id
  std::string priceText;      // decimal text; store products only
  bool flag10 = false;        // the cell 1
  std::string secondText;     // column 11; store products only
  int32_t column12 = 0;
  bool flag13 = false;  // the cell 1
  int32_t column16 = 0;
  int32_t column17 = 0;
  // The reward inbox group a purchase of this package unlocks (column 18 of
  // our own tables); -1 for none, and for tables without the column.
  int32_t inboxGroup = -1;

  const std::string& GetName() const;
  const std::string& GetText() const;
  const std::string& GetAltText() const;
  // The fixed text of store products 1-6 and 50-57; the default text for
  // every other id and for rows that are not store products.
  std::string_view GetTrackingText() const;

  bool IsStoreProduct() const { return kind == kStoreProductKind; }
  void AfterRead(const DataTable& table, int32_t row);
  static std::span<const TableColumn<PackageRow>> Columns();
};

class PackageTable : public KeyedTable<PackageRow, &PackageRow::id> {
 public:
  PackageTable();
  ~PackageTable() override;

  // By store product id; nullptr when no store product has it.
  RowPtr FindByProduct(const std::string& productId) const;
  const std::string* GetPriceText(const std::string& productId) const { return priceTexts_.find(productId); }
  const std::string* GetSecondText(const std::string& productId) const { return secondTexts_.find(productId); }

 protected:
  // A store product id met again stops the parse.
  void OnRowStored(const RowPtr& row) override;

 private:
  engine::OrderedMap<std::string, std::string> priceTexts_;
  engine::OrderedMap<std::string, std::string> secondTexts_;
  engine::OrderedMap<std::string, RowPtr> products_;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<PackageRow, &PackageRow::id>;

}  // namespace game
