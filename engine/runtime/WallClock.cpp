/*
 * Answers time queries from overrides held in one ClockState, falling back to the system. A fixed
 * time wins over a source, and a source over the system clock; the zone offset is overridden
 * separately.
 */
#include "engine/runtime/WallClock.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct ClockState {
  std::function<int64_t()> source;
  std::optional<int64_t> fixed;
  std::optional<int32_t> offset;
};

ClockState& clock() {
  static ClockState s;
  return s;
}

}  // namespace

int64_t WallClock::UtcNowMillis() {
  ClockState& s = clock();
  if (s.fixed) return *s.fixed;
  if (s.source) return s.source();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t WallClock::LocalOffsetSeconds() {
  ClockState& s = clock();
  if (s.offset) return *s.offset;
  // The offset is looked up for the clock's own moment, so a clock fixed in summer gets that
  // date's daylight-saving offset.
  std::time_t now = static_cast<std::time_t>(UtcNowMillis() / 1000);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int32_t>(local.tm_gmtoff);
}

void WallClock::SetSource(std::function<int64_t()> source) {
  // A fixed time left in place would hide the new source.
  clock().fixed.reset();
  clock().source = std::move(source);
}
void WallClock::SetFixedUtcMillis(int64_t millis) { clock().fixed = millis; }
void WallClock::AdvanceMillis(int64_t millis) {
  // With the clock fixed at 1000, advancing by 500 gives 1500; without a fixed time the call does
  // nothing.
  if (clock().fixed) *clock().fixed += millis;
}
void WallClock::SetLocalOffsetSeconds(int32_t seconds) { clock().offset = seconds; }
void WallClock::ClearLocalOffset() { clock().offset.reset(); }
void WallClock::Reset() { clock() = ClockState{}; }

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::WallClock, &WallClock::Reset);
}  // namespace

}  // namespace engine
