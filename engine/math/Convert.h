#pragma once
// Float-to-integer conversion for the whole code base. A plain cast of NaN or of
// a value outside the target range is undefined behaviour in C++, so every
// float->int conversion in the engine and the game goes through these: the
// value is truncated toward zero like a cast, NaN gives 0 and anything beyond
// the range clamps to the nearest end.

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

inline int32_t SaturateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

// A float widens to double exactly, so one implementation serves both.
inline int32_t SaturateToInt32(float value) { return SaturateToInt32(static_cast<double>(value)); }

inline int64_t SaturateToInt64(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exact in double; every double below it converts without overflow.
  if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(value);
}

inline int64_t SaturateToInt64(float value) { return SaturateToInt64(static_cast<double>(value)); }

}  // namespace engine
