#pragma once
// Shows a time as mm:ss with four digit sprites (frame index = digit) and
// can count up or down on real time, between 0 and 99:59.

#include "engine/object/Ref.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/Sprite2D.h"

namespace game {

class Clock2D : public ComplexComponent2D {
 public:
  static constexpr float kMaxSeconds = 5999.0f;

  // Prefab settings.
  engine::Ref<Sprite2D> tensOfMinutes;
  engine::Ref<Sprite2D> minutes;
  engine::Ref<Sprite2D> tensOfSeconds;
  engine::Ref<Sprite2D> seconds;
  float time = 0.0f;
  bool running = false;
  bool countingDown = false;

  void Update() override;

  void SetTime(float t);
  void ShowTime(float t);
  void Resume() { running = true; }
  void StartAt(float t);
  void StartTimer(bool down, float t);
  void Stop() { running = false; }
  void Reset() { time = 0.0f; }
  float GetTime() const { return time; }
  // The four digits last shown.
  const int32_t* digits() const { return digits_; }

 private:
  int32_t digits_[4] = {0, 0, 0, 0};
};

}  // namespace game
