#pragma once
// The screen's width-to-height ratio: 1.6 until Measure reads the screen.

namespace game {

class ScreenRatioInfo {
 public:
  static ScreenRatioInfo& Instance();
  // The kit's screen width divided by its height; a screen without height
  // keeps the ratio it had.
  void Measure();

  float ratio = 1.6f;
};

}  // namespace game
