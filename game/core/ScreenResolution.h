#pragma once
// The screen size the kit works with: a forced size once one is set, else
// the engine's screen.

#include <cstdint>

namespace game {

class ScreenResolution {
 public:
  static int32_t GetWidth();
  static int32_t GetHeight();
  // Logs the size, keeps it as the forced size and asks the engine for it
  // (full screen).
  static void SetResolution(int32_t width, int32_t height);

  static void ResetToStart();
};

}  // namespace game
