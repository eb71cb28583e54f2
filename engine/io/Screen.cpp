#include "engine/io/Screen.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct State {
  int32_t width = 1136;
  int32_t height = 640;
  float dpi = 326.0f;
  bool fullScreen = true;
  int32_t sleepTimeout = SleepTimeout::SystemSetting;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

int32_t Screen::width() { return S().width; }
int32_t Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
bool Screen::fullScreen() { return S().fullScreen; }

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen) {
  if (width <= 0 || height <= 0) {
    Debug::LogWarning("Screen.SetResolution: refused " + std::to_string(width) + "x" +
                      std::to_string(height));
    return;
  }
  State& s = S();
  s.width = width;
  s.height = height;
  s.fullScreen = fullscreen;
}

int32_t Screen::sleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int32_t timeout) { S().sleepTimeout = timeout; }

ScreenOrientation Screen::orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { S().orientation = orientation; }

void Screen::ResetToStart() { S() = State{}; }

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::Screen, &Screen::ResetToStart);
}  // namespace

}  // namespace engine
