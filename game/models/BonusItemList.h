#pragma once
// The player's bonus items: each wraps a row of the bonus item table and a
// value the server assigns to it. Resource buildings add the bonus of their
// resource's kind to what they collect. The player-data loader fills the
// list; the server API's slot swap reply sets item values by id.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/BonusItemRow.h"

namespace game {

class BonusItem {
 public:
  // Looks the row up; a missing row is logged and leaves the item without one.
  explicit BonusItem(int32_t id);

  int32_t GetId() const { return id_; }
  int32_t GetValue() const { return value_; }
  void SetValue(int32_t value) { value_ = value; }
  bool HasRow() const { return row_ != nullptr; }
  const std::shared_ptr<const BonusItemRow>& GetRow() const { return row_; }
  // The row's values; an item without a row throws engine::MissingReference.
  int32_t GetKind() const;
  float GetPercent() const;
  float GetBase() const;
  // The localized texts of the row's keys.
  const std::string& GetName() const;
  const std::string& GetDescription() const;

 private:
  const BonusItemRow& Row() const;

  std::shared_ptr<const BonusItemRow> row_;
  int32_t id_ = 0;
  int32_t value_ = 0;
};

class BonusItemList {
 public:
  static BonusItemList& Instance();

  void Clear() { items_ = {}; }
  int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }
  // In the order added; callers find items by id and set their values.
  std::vector<BonusItem>& GetItems() { return items_; }
  const std::vector<BonusItem>& GetItems() const { return items_; }
  void Add(BonusItem item) { items_.push_back(std::move(item)); }
  // Over the items of the kind, in list order: each adds trunc(base + amount
  // x percent / 100) in single precision, truncated before it is added (so
  // two items of 14.9 give 28). Items without a row add nothing. The
  // assigned values do not count.
  int32_t SumForKind(int32_t amount, int32_t kind) const;

  static void ResetToStart() { Instance().Clear(); }

 private:
  std::vector<BonusItem> items_;
};

}  // namespace game
