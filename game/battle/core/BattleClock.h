#pragma once
// The battle's time. It fixes one Fixed delta per rendered frame however many
// parts of the battle ask for it, and accumulates the elapsed battle time.
// During a replay the command log feeds it the recorded deltas. The clock is
// the battle's (Battle) and starts with it; its users work with differences
// of the elapsed time.

#include <cstdint>

#include "engine/runtime/Time.h"
#include "game/core/Fixed.h"

namespace game {

class BattleClock {
 public:
  // Counts the current engine frame once: delta becomes `given`, or the
  // engine's frame time when given is 0, and is added to the elapsed time.
  // Later calls in the same frame do nothing.
  static void Advance(Fixed given);
  // Advance(0), then the frame's delta. Asked by every entity on every
  // tick: once the frame is counted, a read without a call.
  static Fixed GetDeltaTime() {
    if (const State* s = counted_; s != nullptr && s->lastFrame == engine::Time::frameCount()) return s->delta;
    return CountedDelta();
  }
  static Fixed GetTime();       // Advance(0), then the elapsed time
  // The next Advance in this frame counts the frame again (an extra tick of
  // a fast replay gets a delta of its own).
  static void ForgetFrame();
  // Adds time spent in the background; delta and the counted frame stay.
  static void AddTime(Fixed t);
  // Counts the frame (as GetDeltaTime does), then brings its delta into
  // [low, high], taking the difference off the elapsed time too. The command
  // log caps a live delta to what its 16-bit record can hold before anything
  // of the frame uses it, so the battle and its replay step alike.
  static Fixed LimitDelta(Fixed low, Fixed high);

  static void ResetForTesting();

 private:
  friend class Battle;
  struct State {
    int32_t lastFrame = -1;
    Fixed delta = Fixed::FromFloat(0.01f);  // raw 20
    Fixed elapsed;
  };
  static State& state();
  static Fixed CountedDelta();
  // The current battle's clock (Battle sets it as it becomes current).
  static inline thread_local State* counted_ = nullptr;
};

}  // namespace game
