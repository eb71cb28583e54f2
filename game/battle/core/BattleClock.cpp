/*
 * Counts each engine frame once into the clock of the calling thread's battle; the first call in a
 * frame fixes the delta that later ones read.
 */
#include "game/battle/core/BattleClock.h"

#include "engine/runtime/Time.h"
#include "game/battle/core/Battle.h"

namespace game {

BattleClock::State& BattleClock::state() { return Battle::Current().clock(); }

void BattleClock::ResetForTesting() { state() = State{}; }

void BattleClock::Advance(Fixed given) {
  State& s = state();
  const int32_t f = engine::Time::frameCount();
  if (f == s.lastFrame) return;
  s.lastFrame = f;
  // A given delta must arrive before anything else asks in the frame, or the engine's time is
  // already counted.
  s.delta = given != Fixed::Zero ? given : Fixed::FromFloat(engine::Time::deltaTime());
  s.elapsed = s.elapsed + s.delta;
}

Fixed BattleClock::CountedDelta() {
  Advance(Fixed::Zero);
  return state().delta;
}

Fixed BattleClock::GetTime() {
  Advance(Fixed::Zero);
  return state().elapsed;
}

void BattleClock::ForgetFrame() { state().lastFrame = -1; }

void BattleClock::AddTime(Fixed t) { state().elapsed = state().elapsed + t; }

Fixed BattleClock::LimitDelta(Fixed low, Fixed high) {
  Advance(Fixed::Zero);
  State& s = state();
  const Fixed limited = Fixed::Clamp(s.delta, low, high);
  // Elapsed already holds the old delta: 10.0 with 0.5 limited to 0.2 becomes 9.7.
  s.elapsed = s.elapsed - s.delta + limited;
  s.delta = limited;
  return limited;
}

}  // namespace game
