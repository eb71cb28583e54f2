#pragma once
// The screen's aspect ratio (width / height): 1.6 until Measure reads the
// screen.

namespace game {

class ScreenAspectInfo {
 public:
  static ScreenAspectInfo& Instance();
  // The kit's screen width divided by its height; a screen without height
  // keeps the ratio it had.
  void Measure();

  float aspect = 1.6f;
};

}  // namespace game
