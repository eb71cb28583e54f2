/*
 * Reads and adjusts the calling thread's clock state; advancing it is left to Runtime, a friend of
 * the class.
 */
#include "engine/runtime/Time.h"

#include <cmath>

namespace engine {

float Time::deltaTime() {
  const State& s = state();
  // During a fixed step, deltaTime and time answer with the fixed values, so the same game code
  // works in either kind of step.
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::time() {
  const State& s = state();
  return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
double Time::timeAsDouble() { return state().time; }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(state().realtime); }
// Subtracts in double before narrowing, which keeps small differences exact enough when the total
// time is large.
float Time::timeSinceLevelLoad() { return static_cast<float>(state().time - state().levelLoadTime); }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::maximumDeltaTime() { return state().maximumDeltaTime; }
float Time::timeScale() { return state().timeScale; }

void Time::SetTimeScale(float scale) {
  // NaN fails every ordering test, so it needs its own check to become 0.
  state().timeScale = (std::isnan(scale) || scale < 0.0f) ? 0.0f : scale;
}
void Time::SetFixedDeltaTime(float seconds) {
  // Zero, negative and NaN values are ignored and the old step stays.
  if (seconds > 0.0f) state().fixedDeltaTime = seconds;
}
void Time::MarkLevelLoaded() { state().levelLoadTime = state().time; }

void Time::SetMaximumDeltaTime(float seconds) {
  if (seconds > 0.0f) state().maximumDeltaTime = seconds;
}

}  // namespace engine
