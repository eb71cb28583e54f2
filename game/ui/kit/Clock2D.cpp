/*
 * Keeps a number of seconds clamped to the clock's range, moves it by real time on each Update
 * while running, and splits it into four digits that pick the sprites' frames. Setters clamp
 * before storing; ShowTime only draws and leaves the stored time alone.
 */
#include "game/ui/kit/Clock2D.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Convert.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {
namespace {

float Clamp(float t) { return std::clamp(t, 0.0f, Clock2D::kMaxSeconds); }

}  // namespace

void Clock2D::Update() {
  if (!running) return;
  time = countingDown ? Clamp(time - VeskerUI::realDelta()) : Clamp(time + VeskerUI::realDelta());
  ShowTime(time);
}

// Seconds are cut, not rounded: 61.9 gives one minute and one whole second, so the digits are 0,
// 1, 0, 1.
void Clock2D::ShowTime(float x) {
  const float m = std::floor(x / 60.0f);
  const float s = std::fmod(x, 60.0f);
  const float whole = std::floor(s);
  digits_[0] = engine::SaturateToInt32(std::floor(m / 10.0f));
  digits_[1] = engine::SaturateToInt32(std::fmod(m, 10.0f));
  digits_[2] = engine::SaturateToInt32(std::floor(whole / 10.0f));
  digits_[3] = engine::SaturateToInt32(std::fmod(whole, 10.0f));
  // A clock without one of its digit sprites fails here, as a prefab error.
  tensOfMinutes->SetFrame(digits_[0]);
  minutes->SetFrame(digits_[1]);
  tensOfSeconds->SetFrame(digits_[2]);
  seconds->SetFrame(digits_[3]);
}

void Clock2D::SetTime(float t) {
  time = Clamp(t);
  ShowTime(time);
}

// Draws nothing itself; the digits follow on the next Update.
void Clock2D::StartAt(float t) {
  time = Clamp(t);
  running = true;
}

void Clock2D::StartTimer(bool down, float t) {
  countingDown = down;
  StartAt(t);
}

}  // namespace game
