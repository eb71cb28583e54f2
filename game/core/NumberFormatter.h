#pragma once
// The one way a window writes a number a player reads: whole amounts with
// their thousands grouped by the content's separator ("1,500"), measures
// with at most one decimal and their unit ("0.8 s", "1.5 h"), and durations
// in their two largest units ("1d 2h").

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

struct NumberFormatter {
  // The string-table key of the grouping separator, and what stands in
  // while no table is loaded or the table lacks it.
  static constexpr std::string_view kGroupSeparatorKey = "number_group_separator";
  static constexpr std::string_view kDefaultGroupSeparator = ",";

  // "1,500", "-12,000", "999".
  static std::string Grouped(int64_t value);
  // At most one decimal, rounded to the nearest, no trailing ".0": "0.8",
  // "12", "120.3"; NaN and infinities give "0".
  static std::string OneDecimal(double value);
  // OneDecimal, a space and the unit: "0.8 s".
  static std::string WithUnit(double value, std::string_view unit);
  // The duration formatter's unit form of whole seconds: "1d 2h", "5m 3s".
  static std::string Duration(int64_t seconds);
  // Seconds as hours with at most one decimal: 5400 gives "1.5".
  static std::string Hours(int64_t seconds);
};

}  // namespace game
