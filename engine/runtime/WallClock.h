#pragma once
// The Unix wall clock (UTC milliseconds) and the local time-zone offset.
// Real by default; tests and the client's options pin or shift them.

#include <cstdint>
#include <functional>

namespace engine {

class WallClock {
 public:
  static int64_t UtcNowMillis();
  static int64_t LocalNowMillis() { return UtcNowMillis() + int64_t{LocalOffsetSeconds()} * 1000; }
  // Seconds east of UTC of the local time zone.
  static int32_t LocalOffsetSeconds();

  // A source of UTC milliseconds; an empty function restores the system clock.
  static void SetSource(std::function<int64_t()> source);
  static void SetFixedUtcMillis(int64_t millis);
  static void AdvanceMillis(int64_t millis);  // only for a fixed clock
  static void SetLocalOffsetSeconds(int32_t seconds);
  static void ClearLocalOffset();  // back to the system's time zone
  static void Reset();
};

}  // namespace engine
