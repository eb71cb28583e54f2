#pragma once
// Random numbers that need not be reproducible (tween shakes, loading tips,
// shuffles, random byte arrays), drawn from the engine's global generator,
// which the service seeds once from the local clock when it is created. The
// battle never draws from here: it has its own seeded generator.

#include <cstdint>
#include <span>

namespace game {

class RandomService {
 public:
  // The service; creating it seeds the engine generator.
  static RandomService& Instance();
  // Whether the service has been created (and the generator seeded).
  static bool Exists();

  // Between the two, both ends included.
  float Range(float min, float max);
  // At least min, below max.
  int32_t RangeInt(int32_t min, int32_t max);
  // Four bytes per draw over the whole int range, little-endian; the last
  // draw fills only the positions left.
  void FillBytes(std::span<uint8_t> bytes);

  // The switch the tween engine and the presentation consult before they
  // draw: while it is off they take a fixed value instead. On at creation.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // The seed Instance uses now: the low 32 bits of the local time in
  // 100-nanosecond ticks since 0001-01-01.
  static int32_t ClockSeed();

  // The next Instance creates (and seeds) a new service.
  static void ResetToStart();

 private:
  RandomService();
  bool enabled_ = true;
};

}  // namespace game
