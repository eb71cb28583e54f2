#pragma once
// The screen the client reports: size in pixels, density, orientation and the
// sleep setting. Headless nothing is shown; the values are settings read by the
// interface kit's layout. Defaults: 1136x640 landscape, 326 dpi, full screen.

#include <cstdint>

namespace engine {

enum class ScreenOrientation : int32_t {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  Landscape = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

// Special values of Screen::sleepTimeout (others are seconds).
struct SleepTimeout {
  static constexpr int32_t NeverSleep = -1;
  static constexpr int32_t SystemSetting = -2;
};

class Screen {
 public:
  static int32_t width();
  static int32_t height();
  static float dpi();
  static void SetDpi(float dpi);
  static bool fullScreen();
  // A size that is not positive is refused (logged) and the old one kept:
  // layout divides by both sides.
  static void SetResolution(int32_t width, int32_t height, bool fullscreen);

  static int32_t sleepTimeout();
  static void SetSleepTimeout(int32_t timeout);

  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation orientation);

  static void ResetToStart();
};

}  // namespace engine
