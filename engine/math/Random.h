#pragma once
// The engine's global random source, for presentation only: effects, jitter,
// idle animations, picks in menus. The battle must never draw from it (it has
// its own seeded generator that replays depend on); neither may anything else
// that has to come out the same on every run.
//
// Generator: Marsaglia's xorshift128 on four 32-bit words. InitState(seed)
// fills the words with the seeding recurrence of MT19937:
//   s0 = seed, s[i] = 1812433253 * (s[i-1] ^ (s[i-1] >> 30)) + i  (mod 2^32),
// which never gives the all-zero state. Before any InitState the state is
// that of InitState(0), so a run is repeatable unless the game seeds it.
// Each thread has its own state, as it has its own runtime.
//
// Draws (each consumes one 32-bit output, n, unless stated):
//   value()           = (n & 0x7FFFFF) / 8388607: 0 and 1 both reachable.
//   Range(float a, b) = a + (b - a) * value(), both ends included.
//   Range(int a, b)   = a + n % (b - a) for a < b, so b is never returned;
//                       a for a == b; a - n % (a - b) for a > b, that is a
//                       value in (b, a]. The modulo has a bias too small to matter
//                       for the ranges the game uses.

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
 public:
  // The generator's words. Opaque to callers: save it and put it back to
  // repeat a sequence.
  struct State {
    uint32_t s0 = 0;
    uint32_t s1 = 0;
    uint32_t s2 = 0;
    uint32_t s3 = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  static void InitState(int32_t seed);
  static State state();
  static void SetState(const State& state);

  static float value();
  static float Range(float min, float max);
  static int32_t Range(int32_t min, int32_t max);
  // Uniform over the disc of radius 1 (two draws: angle, then radius).
  static Vector2 insideUnitCircle();
  // Uniform over the ball of radius 1 (three draws: z, angle, then radius).
  static Vector3 insideUnitSphere();
  // Uniform over the sphere of radius 1 (two draws: z, then angle).
  static Vector3 onUnitSphere();
  // Uniform over all rotations (three draws).
  static Quaternion rotation();

 private:
  static uint32_t Next();
};

}  // namespace engine
