#pragma once
// The only random source of the battle: Marsaglia's multiply-with-carry
// generator on two 32-bit words. The command log seeds it when a battle is
// recorded and stores the seed with the battle, so a replay draws the same
// numbers in the same order. Without a seed it runs from the start words 1234
// and 4321. An empty or reversed range returns its first bound and draws
// nothing.

#include <cstdint>

#include "game/core/Fixed.h"

namespace game {

class BattleRandom {
 public:
  // w0 = s, w1 = ~s.
  static void Seed(int32_t s);
  // The seed a recording takes from the engine frame count: its low 16 bits
  // (0 to 65535).
  static int32_t SeedFromFrameCount(int32_t frameCount);

  static int32_t Next();
  // One step of the generator on words of the caller's own (Next steps the
  // battle's words with it).
  static uint32_t Step(uint32_t& w0, uint32_t& w1);
  // [first, end), from the magnitude of one draw.
  static int32_t RangeInt(int32_t first, int32_t end);
  static uint32_t RangeUInt(uint32_t first, uint32_t end);
  // Bounds that both fit 32 bits draw once through RangeInt on the low words;
  // otherwise the high word comes from RangeInt on the high words and the low
  // word from a second draw.
  static int64_t RangeLong(int64_t first, int64_t end);
  static Fixed RangeFixed(Fixed first, Fixed end) {
    return Fixed::FromRaw(RangeLong(first.Raw(), end.Raw()));
  }

  // The two state words (w0 high, w1 low), for state checks of a battle.
  static uint64_t GetStateWords() { return (uint64_t{state().w0} << 32) | state().w1; }

  static void ResetForTesting();  // back to the start words

 private:
  friend class Battle;
  struct State {
    uint32_t w0 = 1234;
    uint32_t w1 = 4321;
  };
  static State& state();
};

}  // namespace game
