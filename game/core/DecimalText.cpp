/*
 * Turns floats into short decimal texts by way of an integer mantissa and a power of ten, so that
 * no binary rounding error shows. Parse reads the seven digits that snprintf prints, Normalize
 * strips trailing zeros, and Print writes the digits back with sign and point. Difference
 * subtracts between Parse and Print, while FormatDecimal works on finished text only.
 */
#include "game/core/DecimalText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {
namespace {

// A decimal as mantissa / 10^scale.
struct Decimal {
  __int128 mantissa = 0;
  int scale = 0;
};

// The platform's decimal keeps at most 28 decimals; smaller magnitudes are 0.
constexpr int kMaxScale = 28;
// Above this the value has no decimals to keep: it is printed as it stands.
constexpr float kLargest = 1.0e20f;

__int128 Pow10(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Zero ends at scale 0, because its remainder is 0 on each pass.
void Normalize(Decimal& d) {
  while (d.scale > 0 && d.mantissa % 10 == 0) {
    d.mantissa /= 10;
    --d.scale;
  }
}

// 12.3f prints as 1.230000e+01: digits 1230000, exponent 1, scale 6 - 1 = 5, normalized to 123 at
// scale 1. NaN and the infinities read as 0.
Decimal Parse(float value) {
  Decimal d;
  if (!std::isfinite(value) || value == 0.0f) return d;
  // Seven significant digits: d.dddddde±XX.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
  const char* e = buffer;
  bool negative = false;
  if (*e == '-') {
    negative = true;
    ++e;
  }
  __int128 digits = 0;
  for (; *e != 'e' && *e != '\0'; ++e) {
    if (*e >= '0' && *e <= '9') digits = digits * 10 + (*e - '0');
  }
  const int exponent = *e == 'e' ? std::atoi(e + 1) : 0;
  int scale = 6 - exponent;
  // 123456789.0f gives digits 1234568 and scale -2, so the mantissa becomes 123456800.
  if (scale < 0) {
    digits *= Pow10(-scale);
    scale = 0;
  }
  while (scale > kMaxScale) {
    digits /= 10;
    --scale;
  }
  d.mantissa = negative ? -digits : digits;
  d.scale = scale;
  Normalize(d);
  return d;
}

std::string Print(Decimal d) {
  Normalize(d);
  const bool negative = d.mantissa < 0;
  __int128 m = negative ? -d.mantissa : d.mantissa;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  } while (m > 0);
  if (d.scale > 0) {
    // Pads so that a digit stands before the point: mantissa 5 at scale 2 becomes 005, then 0.05.
    if (static_cast<int>(digits.size()) <= d.scale) digits.insert(0, static_cast<size_t>(d.scale) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(d.scale), 1, '.');
  }
  return negative ? "-" + digits : digits;
}

}  // namespace

std::string DecimalText::FromFloat(float value) {
  if (std::isfinite(value) && std::fabs(value) >= kLargest) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
  }
  return Print(Parse(value));
}

std::string DecimalText::Difference(float a, float b) {
  if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a) >= kLargest || std::fabs(b) >= kLargest) {
    return FromFloat(a - b);
  }
  Decimal x = Parse(a);
  Decimal y = Parse(b);
  // Both mantissas are brought to the larger scale first: 12.5 - 10 is 125 - 100 at scale 1, which
  // prints 2.5.
  const int scale = x.scale > y.scale ? x.scale : y.scale;
  x.mantissa *= Pow10(scale - x.scale);
  y.mantissa *= Pow10(scale - y.scale);
  return Print({x.mantissa - y.mantissa, scale});
}

std::string DecimalText::FormatDecimal(std::string_view text) {
  std::string s(text);
  const size_t p = s.find('.');
  if (p == std::string::npos || p < 1) return s;
  if (s.size() > p + 3) s.resize(p + 3);
  // 3.00 becomes 3.0 here; the next line then sees the remaining zero and cuts at the point,
  // leaving 3.
  if (s.back() == '0') s.resize(p + 2);
  if (s.back() == '0') s.resize(p);
  return s;
}

}  // namespace game
