/*
 * Draws numbers from two words held by the current Battle, so callers share one sequence and an
 * extra or missing draw shifts later results. Next advances the words through Step, and the range
 * methods reduce its result to their bounds. Seed must precede the draws it governs.
 */
#include "game/battle/core/BattleRandom.h"

#include "game/battle/core/Battle.h"

namespace game {

BattleRandom::State& BattleRandom::state() { return Battle::Current().random(); }

void BattleRandom::ResetForTesting() { state() = State{}; }

void BattleRandom::Seed(int32_t s) {
  state().w0 = static_cast<uint32_t>(s);
  // The complement keeps the words from both being zero, a state Step could never leave.
  state().w1 = ~static_cast<uint32_t>(s);
}

int32_t BattleRandom::SeedFromFrameCount(int32_t frameCount) {
  return static_cast<int32_t>(static_cast<uint32_t>(frameCount) & 0xFFFFu);
}

uint32_t BattleRandom::Step(uint32_t& w0, uint32_t& w1) {
  // The low half is the value, the high half the carry from the previous step.
  w0 = 18000u * (w0 & 0xFFFFu) + (w0 >> 16);
  w1 = 36969u * (w1 & 0xFFFFu) + (w1 >> 16);
  return w0 + (w1 << 16);
}

int32_t BattleRandom::Next() {
  State& s = state();
  return static_cast<int32_t>(Step(s.w0, s.w1));
}

int32_t BattleRandom::RangeInt(int32_t first, int32_t end) {
  // The width wraps in 32 bits as the original's int arithmetic did.
  const int32_t d = static_cast<int32_t>(static_cast<uint32_t>(end) - static_cast<uint32_t>(first));
  if (d <= 0) return first;
  const int32_t v = Next();
  // The magnitude as unsigned, so that -2^31 gives 2^31 and the result stays
  // inside [first, end).
  const uint32_t m = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  // A draw of -7 for [10, 13) gives m = 7, 7 % 3 = 1 and the result 11.
  return static_cast<int32_t>(static_cast<uint32_t>(first) + m % static_cast<uint32_t>(d));
}

uint32_t BattleRandom::RangeUInt(uint32_t first, uint32_t end) {
  if (end <= first) return first;
  const uint32_t d = end - first;
  // Takes the draw's raw bits, not its magnitude: -1 counts as 4294967295.
  return first + static_cast<uint32_t>(Next()) % d;
}

namespace {

// True when the upper 32 bits are all zeros or all ones.
bool FitsLowWord(int64_t v) {
  const uint32_t high = static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32);
  return high == 0u || high == 0xFFFFFFFFu;
}

int32_t LowWord(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
int32_t HighWord(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32)); }

}  // namespace

int64_t BattleRandom::RangeLong(int64_t first, int64_t end) {
  if (FitsLowWord(first) && FitsLowWord(end)) return RangeInt(LowWord(first), LowWord(end));
  const int32_t hi = RangeInt(HighWord(first), HighWord(end));
  // Drawn after the high word; swapping the two would change replayed values. Unsigned, so its top
  // bit cannot spread into the high word.
  const uint32_t lo = static_cast<uint32_t>(Next());
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(hi)) << 32) | lo);
}

}  // namespace game
