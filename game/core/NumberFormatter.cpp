/*
 * Turns numbers into the text a player sees. The group separator is looked up in the string table
 * on each call, so newly loaded content takes effect at once. Measures and hours share the
 * one-decimal routine, and durations go to the duration formatter.
 */
#include "game/core/NumberFormatter.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"

namespace game {
namespace {

std::string GroupSeparator() {
  const std::string& fromContent = LocalizedStringTable::Instance().GetTextByKey(NumberFormatter::kGroupSeparatorKey);
  // An empty text counts as absent, so content cannot switch the grouping off.
  return fromContent.empty() ? std::string(NumberFormatter::kDefaultGroupSeparator) : fromContent;
}

}  // namespace

std::string NumberFormatter::Grouped(int64_t value) {
  // Through the unsigned magnitude: the smallest int64 has no positive twin.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  const std::string separator = GroupSeparator();
  std::string out = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before a digit when a multiple of three digits is left: in 12000, i = 2
    // leaves 3, giving "12,000". The test i > 0 keeps one off the front of 999.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string NumberFormatter::OneDecimal(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  if (error != std::errc()) return "0";
  std::string text(buffer, end);
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  // Must follow the cut above: -0.04 is written as "-0.0", which the cut turns into "-0".
  if (text == "-0") text = "0";
  return text;
}

std::string NumberFormatter::WithUnit(double value, std::string_view unit) {
  return OneDecimal(value).append(" ").append(unit);
}

std::string NumberFormatter::Duration(int64_t seconds) {
  // Clamped before narrowing: 2^40 becomes 2147483647, where a bare cast would give 0.
  const int64_t clamped = std::min<int64_t>(std::max<int64_t>(seconds, 0), std::numeric_limits<int32_t>::max());
  return DurationFormatter::Format(static_cast<int32_t>(clamped));
}

std::string NumberFormatter::Hours(int64_t seconds) { return OneDecimal(static_cast<double>(seconds) / 3600.0); }

}  // namespace game
