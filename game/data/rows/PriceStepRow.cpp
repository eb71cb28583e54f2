/*
 * Loads several lists of price steps and computes a price as (amount * k1 + k2) * k3, rounded up.
 * GetPrice picks the step for an amount and ComputePrice evaluates it. The arithmetic runs on
 * exact decimals, so binary rounding does not build up between the steps; only the end result
 * becomes a float. If a decimal step overflows or a factor is not finite, a double calculation
 * takes over.
 */
#include "game/data/rows/PriceStepRow.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/text/NumberText.h"
#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {
namespace {

// m / 10^scale, exact; every step reports overflow instead of wrapping.
struct Decimal {
  // 1.25 is mantissa 125 with scale 2. FromFloat returns no negative scale, and Multiply and Add
  // keep it that way.
  __int128 mantissa = 0;
  int32_t scale = 0;
};

// After a false return the value holds a wrapped product and must be discarded, as the callers do.
bool TimesPow10(__int128& value, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    if (__builtin_mul_overflow(value, 10, &value)) return false;
  }
  return true;
}

// The decimal a float reads as in 7 significant digits ("1.234568E+08").
std::optional<Decimal> FromFloat(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  // Going through 7-digit text drops the float's binary tail: 0.1f becomes mantissa 1 with scale
  // 1.
  const std::string text = engine::FormatG(value, 7);
  Decimal d;
  bool negative = false;
  bool fraction = false;
  int32_t fractionDigits = 0;
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      fraction = true;
    } else if (c >= '0' && c <= '9') {
      d.mantissa = d.mantissa * 10 + (c - '0');  // at most 7 significant digits and a few zeros
      if (fraction) ++fractionDigits;
    } else {
      break;
    }
  }
  int32_t exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    if (!engine::TryParseInt32(std::string_view(text).substr(i + 1), exponent)) return std::nullopt;
  }
  // "1.234568E+08" has 6 fraction digits and exponent 8, so the scale is -2; the mantissa then
  // grows to 123456800 and the scale becomes 0.
  d.scale = fractionDigits - exponent;
  if (d.scale < 0) {
    if (!TimesPow10(d.mantissa, -d.scale)) return std::nullopt;
    d.scale = 0;
  }
  if (negative) d.mantissa = -d.mantissa;
  return d;
}

std::optional<Decimal> Multiply(const Decimal& a, const Decimal& b) {
  Decimal out;
  if (__builtin_mul_overflow(a.mantissa, b.mantissa, &out.mantissa)) return std::nullopt;
  out.scale = a.scale + b.scale;
  return out;
}

// Brings both to the larger scale first: 37.5 + 0.25 becomes 3750 + 25, which is 3775 with scale
// 2.
std::optional<Decimal> Add(Decimal a, Decimal b) {
  if (a.scale < b.scale) std::swap(a, b);
  if (!TimesPow10(b.mantissa, a.scale - b.scale)) return std::nullopt;
  Decimal out;
  if (__builtin_add_overflow(a.mantissa, b.mantissa, &out.mantissa)) return std::nullopt;
  out.scale = a.scale;
  return out;
}

// The nearest float of the exact decimal (infinite beyond the float range).
float ToFloat(const Decimal& d) {
  // Negated as unsigned because the most negative __int128 has no positive counterpart.
  unsigned __int128 magnitude =
      d.mantissa < 0 ? -static_cast<unsigned __int128>(d.mantissa) : static_cast<unsigned __int128>(d.mantissa);
  std::string digits;
  // The body runs at least once so that zero yields the digit "0".
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  // 3775 with scale 2 is written "3775e-2", leaving the only rounding to the float parser.
  const std::string text = (d.mantissa < 0 ? "-" : "") + digits + "e" + std::to_string(-d.scale);
  float value = 0.0f;
  if (engine::TryParseFloat(text, value)) return value;
  return d.mantissa < 0 ? -INFINITY : INFINITY;
}

}  // namespace

std::span<const TableColumn<PriceStepRow>> PriceStepRow::Columns() {
  using R = PriceStepRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::threshold>(0), Col<&R::k1>(1), Col<&R::k2>(2), Col<&R::k3>(3)};
  return columns;
}

PriceTable::PriceTable() : TableDefinition(std::string(ResourceNames::kPriceStepTables[0])) {}

void PriceTable::ParseRows(const DataTable& reader) {
  const auto readList = [this](const DataTable& table, size_t list) {
    ForEachTableRow<PriceStepRow>(
        table, [&](std::shared_ptr<PriceStepRow> row, int32_t) { lists_[list].push_back(std::move(row)); });
  };
  // The definition is built with the first resource only, so list 0 comes from the reader passed
  // in and the others are loaded here.
  readList(reader, 0);
  for (size_t list = 1; list < lists_.size(); ++list) {
    DataTable next;
    next.Read(ResourceNames::kPriceStepTables[list]);
    readList(next, list);
  }
}

const std::vector<PriceTable::RowPtr>& PriceTable::rows(int32_t list) const {
  // A static empty list gives an out-of-range list number something valid to refer to.
  static const std::vector<RowPtr> none;
  return list >= 1 && list <= kListCount ? lists_[static_cast<size_t>(list - 1)] : none;
}

size_t PriceTable::rowCount() const {
  size_t count = 0;
  for (const auto& list : lists_) count += list.size();
  return count;
}

// The last step whose threshold does not exceed the amount prices the whole amount: with
// thresholds 1, 100 and 500, 250 uses the 100 step. The early break needs ascending thresholds. An
// unknown list, or an amount below the first threshold, costs 0.
int32_t PriceTable::GetPrice(int32_t list, int32_t amount) const {
  if (amount <= 0) return 0;
  const PriceStepRow* step = nullptr;
  for (const RowPtr& row : rows(list)) {
    if (row->threshold > amount) break;
    step = row.get();
  }
  return step ? ComputePrice(amount, step->k1, step->k2, step->k3) : 0;
}

// For amount 250 and factors 0.15, 0.25 and 2, the steps give 37.5, 37.75 and 75.5, and the price
// is 76.
int32_t PriceTable::ComputePrice(int32_t amount, float k1, float k2, float k3) {
  const auto d1 = FromFloat(k1);
  const auto d2 = FromFloat(k2);
  const auto d3 = FromFloat(k3);
  std::optional<Decimal> exact;
  if (d1 && d2 && d3) {
    if (auto product = Multiply({amount, 0}, *d1)) {
      if (auto sum = Add(*product, *d2)) exact = Multiply(*sum, *d3);
    }
  }
  float price = 0.0f;
  if (exact) {
    price = ToFloat(*exact);
  } else {
    // Factors far outside any price list: the nearest the double can do.
    const double value = (static_cast<double>(amount) * k1 + k2) * static_cast<double>(k3);
    // Converting a double beyond the float range is undefined, so infinity is chosen by hand.
    if (std::fabs(value) > FLT_MAX)
      price = value > 0 ? INFINITY : -INFINITY;
    else
      price = static_cast<float>(value);  // NaN stays NaN, which ceils to 0
  }
  // The ceiling acts on the float, so an exact 100000.001 has already become 100000 and is not
  // raised to 100001.
  return engine::Mathf::CeilToInt(price);
}

}  // namespace game
