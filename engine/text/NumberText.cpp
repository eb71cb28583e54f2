/*
 * Turns text into integers and floating-point values and back, with no locale involved. Parsing
 * trims the text, checks its grammar by hand and leaves the conversion to std::from_chars; the
 * result is zeroed first and written again only on success. Printing goes through one Decimal
 * form: std::to_chars writes scientific text, ReadScientific splits it into digits and exponent,
 * and Layout picks fixed or scientific notation. FormatG starts from the exact decimal value and
 * rounds it in two passes, while FormatRoundTrip starts from the shortest text that identifies the
 * value.
 */
#include "engine/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <type_traits>

namespace engine {
namespace {

constexpr bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The returned view points into the caller's text, so nothing is copied; a text of white space
// alone becomes empty.
std::string_view TrimWhite(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

// Reads the digits as an unsigned 64-bit magnitude and applies the sign last, so one body serves
// both widths and the most negative value needs no special case.
template <class T>
bool ParseInteger(std::string_view text, T& result) {
  result = 0;
  std::string_view s = TrimWhite(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  for (char c : s) {
    if (!IsDigit(c)) return false;
  }
  std::uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  // A magnitude beyond 64 bits ends here; a smaller one that still exceeds T is caught by the
  // limit below.
  if (ec != std::errc{} || end != s.data() + s.size()) return false;
  using U = std::make_unsigned_t<T>;
  // Two's complement has one more negative value than positive: for int32 the limit is 2147483647,
  // or 2147483648 after a '-'.
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
  if (magnitude > limit) return false;
  const U bits = static_cast<U>(magnitude);
  // Negating in the unsigned type avoids signed overflow: for "-2147483648" bits is 0x80000000, 0
  // - bits is 0x80000000 again, and the cast gives the int32 minimum.
  result = static_cast<T>(negative ? static_cast<U>(U{0} - bits) : bits);
  return true;
}

template <class T>
bool ParseFloating(std::string_view text, T& result, FloatParseOptions options) {
  result = 0;
  const std::string_view s = TrimWhite(text);
  // The special texts are matched whole, before any sign is taken off, so "+NaN" falls through to
  // the grammar and fails there for lack of digits.
  if (s == "Infinity") {
    result = std::numeric_limits<T>::infinity();
    return true;
  }
  if (s == "-Infinity") {
    result = -std::numeric_limits<T>::infinity();
    return true;
  }
  if (s == "NaN") {
    result = std::numeric_limits<T>::quiet_NaN();
    return true;
  }

  // Check the grammar here and hand std::from_chars a clean text: no '+', no
  // group separators. `scale` tracks the decimal exponent of the first
  // significant digit, to tell overflow from underflow.
  std::string clean;
  clean.reserve(s.size());
  std::size_t i = 0;
  const std::size_t n = s.size();
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    if (negative) clean.push_back('-');
    ++i;
  }
  std::size_t digits = 0;
  long long scale = 0;
  bool significant = false;
  for (; i < n; ++i) {
    if (IsDigit(s[i])) {
      clean.push_back(s[i]);
      ++digits;
      if (significant) {
        ++scale;
      } else if (s[i] != '0') {
        significant = true;
      }
    } else if (s[i] == ',' && options.allowThousands && digits > 0) {
      // group separator: ignored
    } else {
      break;
    }
  }
  if (i < n && s[i] == '.') {
    clean.push_back('.');
    for (++i; i < n && IsDigit(s[i]); ++i) {
      clean.push_back(s[i]);
      ++digits;
      // Zeros before the first significant digit lower the scale: "0.001" ends at -3, while "123"
      // ends at 2.
      if (!significant) {
        --scale;
        if (s[i] != '0') significant = true;
      }
    }
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < n && (s[j] == '+' || s[j] == '-')) {
      negativeExponent = s[j] == '-';
      ++j;
    }
    if (j < n && IsDigit(s[j])) {  // else the 'e' is trailing garbage
      clean.push_back('e');
      if (negativeExponent) clean.push_back('-');
      long long exponent = 0;
      for (; j < n && IsDigit(s[j]); ++j) {
        clean.push_back(s[j]);
        // The accumulator stops growing once it reaches 1e9, so a very long exponent cannot
        // overflow it; clean still receives every digit.
        if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[j] - '0');
      }
      scale += negativeExponent ? -exponent : exponent;
      i = j;
    }
  }
  if (i != n) return false;

  T value{};
  const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (end != clean.data() + clean.size()) return false;
  // from_chars reports the same error for too large and too small and leaves value unset, so the
  // scale decides: "1e400" has 400 and fails, "-1e-400" has -400 and gives -0.
  if (ec == std::errc::result_out_of_range) {
    if (scale >= 0) return false;  // too large for the type
    result = negative ? -T{0} : T{0};
    return true;
  }
  if (ec != std::errc{}) return false;
  result = value;
  return true;
}

// A finite non-zero value as significant digits d1 d2 ... (no leading or
// trailing zeros) and the decimal exponent of d1.
struct Decimal {
  bool negative = false;
  std::string digits;
  // 1250 is held as digits "125" with exponent 3, and 0.00125 as "125" with -3.
  int exponent = 0;
};

// Reads the "d.ddde+XX" form std::to_chars writes in scientific format.
Decimal ReadScientific(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  if (text[i] == '-') {
    d.negative = true;
    ++i;
  }
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] != '.') d.digits.push_back(text[i]);
  }
  // std::from_chars accepts a '-' but no '+', so a '+' after the 'e' is skipped.
  std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(), d.exponent);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The exact decimal value of a finite non-zero double (at most 767
// significant digits).
Decimal ExactDecimal(double value) {
  // The longest text is 778 characters: a sign, one digit, the point, 770 decimals and an exponent
  // such as "e-324".
  char buffer[800];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 770);
  return ReadScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// Rounds to at most `count` significant digits, half away from zero.
void RoundDigits(Decimal& d, std::size_t count) {
  if (d.digits.size() <= count) return;
  // The first dropped digit settles the direction even on a tie, because half away from zero goes
  // up from 5 whatever follows.
  const bool up = d.digits[count] >= '5';
  d.digits.resize(count);
  if (up) {
    std::size_t k = count;
    while (k > 0 && d.digits[k - 1] == '9') {
      d.digits[k - 1] = '0';
      --k;
    }
    // All kept digits were 9: 99999995 cut to seven becomes 0000000, gains a leading 1 and raises
    // the exponent.
    if (k == 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    } else {
      ++d.digits[k - 1];
    }
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// Expects at least one digit. With scientificFrom 7, digits "12345" print as "1234.5" for exponent
// 3, "0.00012345" for -4 and "1.2345E+07" for 7.
std::string Layout(const Decimal& d, int scientificFrom) {
  std::string out;
  if (d.negative) out.push_back('-');
  const int e = d.exponent;
  const std::size_t count = d.digits.size();
  if (e >= scientificFrom || e < -4) {
    out.push_back(d.digits[0]);
    if (count > 1) {
      out.push_back('.');
      out.append(d.digits, 1);
    }
    out.push_back('E');
    out.push_back(e < 0 ? '-' : '+');
    const int magnitude = std::abs(e);
    if (magnitude < 10) out.push_back('0');
    out += std::to_string(magnitude);
  } else if (e >= 0) {
    const std::size_t whole = static_cast<std::size_t>(e) + 1;
    if (count <= whole) {
      out += d.digits;
      out.append(whole - count, '0');
    } else {
      out.append(d.digits, 0, whole);
      out.push_back('.');
      out.append(d.digits, whole);
    }
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out += d.digits;
  }
  return out;
}

// `stage` and `stageWide`: the digit count the runtime first converted to
// (for up to `stage` digits asked, else `stageWide`).
std::string FormatGeneral(double value, int digits, int defaultDigits, int stage, int stageWide) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (digits <= 0) digits = defaultDigits;
  // Negative zero also compares equal to 0, so its sign is dropped here.
  if (value == 0) return "0";
  Decimal d = ExactDecimal(value);
  const int first = digits <= stage ? stage : stageWide;
  RoundDigits(d, static_cast<std::size_t>(first));
  RoundDigits(d, static_cast<std::size_t>(digits < first ? digits : first));
  // Layout gets the digits asked for, not the capped count, so asking for 20 keeps fixed notation
  // up to exponent 19 though at most 17 digits are significant.
  return Layout(d, digits);
}

template <class T>
std::string RoundTrip(T value, int scientificFrom) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buffer[64];
  // The overload for T matters: a float widened to double first would need more digits,
  // 0.10000000149011612 instead of 0.1.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return Layout(ReadScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer))),
                scientificFrom);
}

}  // namespace

bool TryParseInt32(std::string_view text, std::int32_t& result) { return ParseInteger(text, result); }
bool TryParseInt64(std::string_view text, std::int64_t& result) { return ParseInteger(text, result); }

bool TryParseFloat(std::string_view text, float& result, FloatParseOptions options) {
  return ParseFloating(text, result, options);
}
bool TryParseDouble(std::string_view text, double& result, FloatParseOptions options) {
  return ParseFloating(text, result, options);
}

std::string FormatG(double value, int digits) { return FormatGeneral(value, digits, 15, 15, 17); }
std::string FormatG(float value, int digits) {
  return FormatGeneral(static_cast<double>(value), digits, 7, 7, 9);
}

std::string FloatToString(float value) { return FormatG(value, 7); }
std::string DoubleToString(double value) { return FormatG(value, 15); }

std::string FormatRoundTrip(double value) { return RoundTrip(value, 15); }
std::string FormatRoundTrip(float value) { return RoundTrip(value, 7); }

}  // namespace engine
