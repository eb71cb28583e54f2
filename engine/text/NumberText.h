#pragma once
// Culture-independent number parsing and printing with the invariant rules of
// the original runtime: '.' is the decimal point, ',' the (optional) group
// separator, "Infinity", "-Infinity" and "NaN" the special values.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Integers: optional white space (space, \t \n \v \f \r) around, one optional
// leading '+' or '-', then decimal digits only. Overflow, an empty text, a
// lone sign, inner spaces and trailing characters fail. On failure the result
// is set to 0.
bool TryParseInt32(std::string_view text, std::int32_t& result);
bool TryParseInt64(std::string_view text, std::int64_t& result);

struct FloatParseOptions {
  // Accept ',' group separators among the integer digits (after the first
  // digit, before the decimal point); they are ignored, group sizes are not
  // checked.
  bool allowThousands = false;
};

// Floating point: optional white space around, an optional sign, digits with
// an optional '.' (".5" and "5." are fine, "." is not), an optional exponent
// ('e' or 'E', optional sign, at least one digit). The exact texts "Infinity",
// "-Infinity" and "NaN" (case-sensitive, white space around allowed) give the
// special values. A value too large for the type fails, as on the original
// runtime; one too small for it becomes (signed) zero. The result is the
// correctly rounded nearest value of the type. On failure the result is 0.
bool TryParseFloat(std::string_view text, float& result, FloatParseOptions options = {});
bool TryParseDouble(std::string_view text, double& result, FloatParseOptions options = {});

// "G<digits>" formatting of the original runtime: `digits` significant digits
// (0 or less means the type's default: 15 for double, 7 for float), trailing
// zeros removed; scientific notation ("1.234568E+08": 'E', a sign, at least two
// exponent digits) when the decimal exponent is >= digits or < -4, otherwise
// fixed notation ("0.0001", "100"). Rounding is half away from zero, and like
// that runtime a double is first rounded to 15 significant digits (17 when more
// than 15 are asked for), a float to 7 (9), before rounding to `digits`; so
// FormatG(2.675, 3) is "2.68" though the double lies just below 2.675.
// Negative zero prints "0", as the old runtime did. NaN prints "NaN", the
// infinities "Infinity" and "-Infinity".
std::string FormatG(double value, int digits);
std::string FormatG(float value, int digits);

// The original runtime's default ToString: G7 for float, G15 for double.
std::string FloatToString(float value);
std::string DoubleToString(double value);

// The shortest text that TryParseDouble / TryParseFloat read back to the same
// value (the same bits, except that every NaN reads back as the one quiet NaN),
// laid out like G: scientific from exponent 15 (double) or 7 (float) up or
// below -4. Negative zero prints "-0" here, so it survives the round trip.
std::string FormatRoundTrip(double value);
std::string FormatRoundTrip(float value);

}  // namespace engine
