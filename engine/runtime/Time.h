#pragma once
// The engine's frame clock, read by game code as static properties. The
// runtime advances it once per frame from the delta it is given, so tests
// drive time by hand. Each thread has its own, for its own runtime. Times are kept in double and read as float, as the
// engine exposed them.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled and capped by maximumDeltaTime; 0 while timeScale is 0.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeSinceLevelLoad();
  static float fixedDeltaTime();
  static float fixedTime();
  static float maximumDeltaTime();
  static float timeScale();
  static int frameCount() { return state_.frameCount; }

  static void SetTimeScale(float scale);  // negative values are clamped to 0
  static void SetFixedDeltaTime(float seconds);
  static void SetMaximumDeltaTime(float seconds);
  // Engine use: a scene finished loading now.
  static void MarkLevelLoaded();

 private:
  friend class Runtime;
  struct State {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double levelLoadTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    bool inFixedStep = false;
    int frameCount = 0;
  };
  // Inline and constant-initialized: the battle asks for the frame count
  // thousands of times a tick, and reads it without a call.
  static thread_local State state_;
  static State& state() { return state_; }
};

inline thread_local Time::State Time::state_;

}  // namespace engine
