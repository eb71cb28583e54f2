#pragma once
// The six premium price lists: step tables in ascending threshold order
// that turn a missing amount (a resource, remaining seconds, capped points)
// into a price in premium currency. One table object reads six files.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/data/TableColumn.h"
#include "game/data/TableDefinition.h"

namespace game {

struct PriceStepRow {
  int32_t threshold = 0;  // the smallest amount the row applies from
  float k1 = 0.0f;        // factor
  float k2 = 0.0f;        // addend
  float k3 = 0.0f;        // factor

  static std::span<const TableColumn<PriceStepRow>> Columns();
};

class PriceTable : public TableDefinition {
 public:
  using RowPtr = std::shared_ptr<const PriceStepRow>;
  static constexpr int32_t kListCount = 6;
  // The lists, numbered as the callers know them.
  enum List : int32_t {
    kResource1 = 1,
    kResource2 = 2,
    kResource3 = 3,
    kRemainingSeconds = 4,
    kUnusedList = 5,
    kCappedPoints = 6
  };

  // Load reads the first list's file; the parse reads it and then the other
  // five files, each into its own list.
  PriceTable();

  // The price of an amount in a list (1 to 6): the last row, walking from
  // the first, whose threshold does not exceed the amount gives k1, k2, k3
  // (all 0 when the first row's threshold is above it), and the price is
  // the ceiling of ((amount x k1) + k2) x k3 worked out exactly in decimal,
  // each factor taken as the decimal its float reads as in 7 significant
  // digits (0.1 is exactly 0.1), the result rounded to float first. 0 for an
  // amount of 0 or less and for another list.
  int32_t GetPrice(int32_t list, int32_t amount) const;
  const std::vector<RowPtr>& rows(int32_t list) const;
  size_t rowCount() const override;

  // The exact step of GetPrice, for its factors.
  static int32_t ComputePrice(int32_t amount, float k1, float k2, float k3);

 protected:
  void ParseRows(const DataTable& reader) override;

 private:
  std::array<std::vector<RowPtr>, kListCount> lists_;
};

}  // namespace game
