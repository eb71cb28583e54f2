#include "game/core/Fixed.h"

#include <limits>

#include "engine/math/Convert.h"
#include "engine/text/NumberText.h"
#include "game/core/BattleLog.h"

namespace game {

namespace {

constexpr float kOneFloat = 2048.0f;
constexpr float kInverseOneFloat = 1.0f / 2048.0f;  // 2^-11, exact in float

// The square root's bound search multiplies by 10 while (hi / 2048) * hi < x.
// At 10^11 that product is 4,882,812,500,000,000,000; one step further it
// would overflow 64 bits and, near the top of the range, never end. Every
// argument up to that product stops at or below this bound anyway; larger
// ones (values past 2.38e15) take it as their bound and get a root just
// below it.
constexpr int64_t kSqrtBoundCap = 100'000'000'000;

}  // namespace

Fixed Fixed::FromFloat(float x) { return FromRaw(engine::SaturateToInt64(x * kOneFloat)); }

float Fixed::ToFloat() const { return static_cast<float>(raw_) * kInverseOneFloat; }

std::string Fixed::ToString() const { return engine::FloatToString(ToFloat()); }

Fixed Fixed::MultiplyByFloat(Fixed a, float x) {
  return FromRaw(engine::SaturateToInt32(static_cast<float>(a.raw_) * x));
}

Fixed Fixed::DivideByFloat(Fixed a, float x) {
  return FromRaw(engine::SaturateToInt64(static_cast<float>(a.raw_) / x));
}

namespace {

// q: the value truncated through float; r: what float lost against the raw
// value. Large raw values round in float, so r may be of either sign.
struct Split {
  int32_t q;
  int64_t r;
};

Split SplitRaw(int64_t raw) {
  const int32_t q = engine::SaturateToInt32(static_cast<float>(raw) * kInverseOneFloat);
  const int64_t back = engine::SaturateToInt64(static_cast<float>(q) * kOneFloat);
  const int64_t r = static_cast<int64_t>(static_cast<uint64_t>(raw) - static_cast<uint64_t>(back));
  return {q, r};
}

// Past +-2^31 the conversion of q has already saturated; stepping on from a
// limit keeps the limit instead of wrapping to the other end.
int32_t Step(int32_t q, int32_t by) {
  const int64_t v = int64_t{q} + by;
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

int32_t Fixed::RoundToInt() const {
  const Split s = SplitRaw(raw_);
  if (s.r > kOneRaw / 2) return Step(s.q, 1);
  if (s.r < -kOneRaw / 2) return Step(s.q, -1);
  return s.q;
}

int32_t Fixed::CeilToInt() const {
  const Split s = SplitRaw(raw_);
  return s.r > 0 ? Step(s.q, 1) : s.q;
}

int32_t Fixed::FloorToInt() const {
  const Split s = SplitRaw(raw_);
  return s.r < 0 ? Step(s.q, -1) : s.q;
}

Fixed Fixed::Sqrt(Fixed a) {
  const int64_t x = a.raw_;
  if (x < 0) {
    BattleLog::Log("Fixed.Sqrt: negative argument " + std::to_string(x));
    return Zero;
  }
  if (x == 0) return Zero;

  int64_t lo = 0;
  if (x <= 0x400000) {
    // Up to 2048.0: the squares stay far inside 64 bits.
    int64_t hi = 10 * x;
    const int64_t target = x << kFractionBits;
    while (hi - lo > 1) {
      const int64_t mid = (lo + hi) / 2;
      if (mid * mid > target) {
        hi = mid;
      } else {
        lo = mid;
      }
    }
  } else {
    int64_t hi = 100;
    while (hi < kSqrtBoundCap && (hi / kOneRaw) * hi < x) hi *= 10;
    // hi <= 10^11 keeps mid * (s / 4096) below 4.9e18.
    while (hi - lo >= 2) {
      const int64_t s = lo + hi;
      const int64_t mid = s / 2;
      if (mid * (s / 4096) > x) {
        hi = mid;
      } else {
        lo = mid;
      }
    }
  }
  return FromRaw(lo == 0 ? 1 : lo);
}

}  // namespace game
