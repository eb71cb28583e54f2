#pragma once
// The battle's number: a signed 64-bit raw value that holds the number times
// 2048 (11 fraction bits). Every step of the simulation computes with it so a
// battle comes out bit for bit the same on every device and in every replay.
//
// Integer operations wrap around in 64 bits (they go through uint64_t, so the
// wrap is defined); float conversions are single precision, truncate toward
// zero, saturate at the target's limits and give 0 for NaN. Neither may be
// changed: recorded battles depend on these exact steps.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace game {

class Fixed {
 public:
  static constexpr int kFractionBits = 11;
  static constexpr int64_t kOneRaw = int64_t{1} << kFractionBits;  // raw of 1.0

  static const Fixed Zero;

  constexpr Fixed() = default;

  // Construction and conversion
  static constexpr Fixed FromRaw(int64_t raw) {
    Fixed f;
    f.raw_ = raw;
    return f;
  }
  // x * 2048 in float, truncated toward zero (1.9999 gives raw 4095).
  static Fixed FromFloat(float x);
  void SetFloat(float x) { raw_ = FromFloat(x).raw_; }
  constexpr void SetRaw(int64_t raw) { raw_ = raw; }
  constexpr int64_t Raw() const { return raw_; }

  float ToFloat() const;
  std::string ToString() const;  // the text of ToFloat()

  // Exactly half rounds toward zero: 2.5 gives 2, -2.5 gives -2.
  int32_t RoundToInt() const;
  int32_t CeilToInt() const;
  int32_t FloorToInt() const;

  // Arithmetic
  static constexpr Fixed Add(Fixed a, Fixed b) { return FromRaw(WrapAdd(a.raw_, b.raw_)); }
  static constexpr Fixed Subtract(Fixed a, Fixed b) { return FromRaw(WrapSub(a.raw_, b.raw_)); }
  static Fixed AddFloat(Fixed a, float x) { return Add(a, FromFloat(x)); }
  static Fixed SubtractFloat(Fixed a, float x) { return Subtract(a, FromFloat(x)); }

  // Truncates toward zero, except that a non-zero product never becomes 0:
  // a low product within +-2047 gives raw +-1.
  static constexpr Fixed Multiply(Fixed a, Fixed b) {
    const int64_t p = WrapMul(a.raw_, b.raw_);
    if (p == 0) return Fixed{};
    if (p >= -(kOneRaw - 1) && p <= kOneRaw - 1) return FromRaw(p > 0 ? 1 : -1);
    return FromRaw(p / kOneRaw);
  }

  // x / 0 gives 0. The dividend is shifted left in 64 bits (wrapping).
  static constexpr Fixed Divide(Fixed a, Fixed b) {
    if (b.raw_ == 0) return Fixed{};
    const int64_t shifted = static_cast<int64_t>(static_cast<uint64_t>(a.raw_) << kFractionBits);
    // INT64_MIN / -1 traps on the hardware; the wrapped quotient is INT64_MIN.
    if (b.raw_ == -1) return FromRaw(WrapSub(0, shifted));
    return FromRaw(shifted / b.raw_);
  }

  // float(raw) * x saturated to int32 (so results stop near +-1,048,576.0).
  static Fixed MultiplyByFloat(Fixed a, float x);
  // float(raw) / x saturated to int64; 1/0 saturates, 0/0 gives 0.
  static Fixed DivideByFloat(Fixed a, float x);

  static constexpr Fixed Negate(Fixed a) { return FromRaw(WrapSub(0, a.raw_)); }
  static constexpr Fixed Abs(Fixed a) { return a.raw_ < 0 ? Negate(a) : a; }
  static constexpr Fixed Min(Fixed a, Fixed b) { return a.raw_ <= b.raw_ ? a : b; }
  static constexpr Fixed Max(Fixed a, Fixed b) { return a.raw_ >= b.raw_ ? a : b; }
  static constexpr Fixed Clamp(Fixed v, Fixed low, Fixed high) {
    if (v.raw_ < low.raw_) return low;
    if (v.raw_ > high.raw_) return high;
    return v;
  }
  // t is not clamped.
  static constexpr Fixed Lerp(Fixed a, Fixed b, Fixed t) { return Add(a, Multiply(Subtract(b, a), t)); }

  // Binary search on the raw value; exact floor of the root for raw 21 up to
  // 2048.0, an approximation above. Below raw 21 it gives raw 10*x - 1, and a
  // negative argument gives 0 (and a battle log line).
  static Fixed Sqrt(Fixed a);

  // Comparisons
  static constexpr bool LessThan(Fixed a, Fixed b) { return a.raw_ < b.raw_; }
  static constexpr bool LessOrEqual(Fixed a, Fixed b) { return a.raw_ <= b.raw_; }
  static constexpr bool GreaterThan(Fixed a, Fixed b) { return a.raw_ > b.raw_; }
  static constexpr bool GreaterOrEqual(Fixed a, Fixed b) { return a.raw_ >= b.raw_; }
  static constexpr bool IsEqual(Fixed a, Fixed b) { return a.raw_ == b.raw_; }
  static constexpr bool NotEqual(Fixed a, Fixed b) { return a.raw_ != b.raw_; }
  // The float goes through FromFloat first.
  static bool LessThanFloat(Fixed a, float x) { return a.raw_ < FromFloat(x).raw_; }
  static bool LessOrEqualFloat(Fixed a, float x) { return a.raw_ <= FromFloat(x).raw_; }
  static bool GreaterThanFloat(Fixed a, float x) { return a.raw_ > FromFloat(x).raw_; }
  static bool GreaterOrEqualFloat(Fixed a, float x) { return a.raw_ >= FromFloat(x).raw_; }
  // n * 2048 in 64 bits cannot overflow for an int32 n.
  static constexpr bool EqualsInt(Fixed a, int32_t n) { return a.raw_ == int64_t{n} * kOneRaw; }
  static constexpr bool NotEqualsInt(Fixed a, int32_t n) { return !EqualsInt(a, n); }

  // The same operations as operators.
  friend constexpr bool operator==(Fixed a, Fixed b) = default;
  friend constexpr auto operator<=>(Fixed a, Fixed b) = default;
  friend constexpr Fixed operator+(Fixed a, Fixed b) { return Add(a, b); }
  friend constexpr Fixed operator-(Fixed a, Fixed b) { return Subtract(a, b); }
  friend constexpr Fixed operator-(Fixed a) { return Negate(a); }
  friend constexpr Fixed operator*(Fixed a, Fixed b) { return Multiply(a, b); }
  friend constexpr Fixed operator/(Fixed a, Fixed b) { return Divide(a, b); }

 private:
  static constexpr int64_t WrapAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
  }
  static constexpr int64_t WrapSub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
  }
  static constexpr int64_t WrapMul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
  }

  int64_t raw_ = 0;
};

inline constexpr Fixed Fixed::Zero{};

}  // namespace game

template <>
struct std::hash<game::Fixed> {
  std::size_t operator()(game::Fixed f) const noexcept { return std::hash<int64_t>{}(f.Raw()); }
};
