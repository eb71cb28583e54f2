#pragma once
// Short decimal texts of unit statistics and their differences. A float is
// taken as the decimal the platform makes of a single-precision value (at
// most seven significant digits), so 12.3 - 10.1 is 2.2, not what the two
// floats' binary difference prints; the texts keep at most two decimals,
// cut rather than rounded, without trailing zeros.

#include <string>
#include <string_view>

namespace game {

struct DecimalText {
  // The plain decimal text of the float: seven significant digits at most,
  // no exponent, no trailing zeros ("12.5", "3", "0.0001").
  static std::string FromFloat(float value);
  // The plain decimal text of FromFloat(a) - FromFloat(b), computed exactly.
  static std::string Difference(float a, float b);
  // At most two decimals (further digits dropped), then a trailing zero
  // decimal removed, and the point with it when nothing is left after it:
  // "2.50" gives "2.5", "3.00" "3", "0.125" "0.12", "7" "7".
  static std::string FormatDecimal(std::string_view text);
  static std::string FormatDecimal(float value) { return FormatDecimal(FromFloat(value)); }
};

}  // namespace game
