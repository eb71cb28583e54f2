/*
 * Watches for three quick taps in a screen corner and flips a flag on the third. While the debug
 * switch is on, each frame's Update passes through CheckCornerTap, which reduces touch or mouse
 * input to single taps, and RegisterTap, which does the timing. The two static helpers at the end
 * are independent of the tap state.
 */
#include "game/models/DebugTapToggle.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/text/NumberText.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/core/BuildConfig.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

bool InCorner(float x, float y) {
  // The edges count as inside: (100, 100) is in the corner, (101, 10) is not.
  return x <= DebugTapToggle::kCornerPixels && y <= DebugTapToggle::kCornerPixels;
}

}  // namespace

void DebugTapToggle::Awake() {
  SingletonBehaviour<DebugTapToggle>::Awake();
  engine::Object::DontDestroyOnLoad(gameObject());
}

void DebugTapToggle::Update() {
  if (BuildConfig::switches[kDebugToolsSwitch]) CheckCornerTap();
}

void DebugTapToggle::CheckCornerTap() {
  using engine::RuntimePlatform;
  switch (engine::Application::platform()) {
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::Android: {
      if (engine::Input::touchCount() != 1) return;
      const engine::Touch touch = engine::Input::GetTouch(0);
      // A touch lasts several frames; acting only on its Ended phase counts it once.
      if (touch.phase != engine::TouchPhase::Ended) return;
      if (InCorner(touch.position.x, touch.position.y)) RegisterTap();
      return;
    }
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::OSXPlayer:
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor: {
      if (!engine::Input::GetMouseButtonUp(0)) return;
      const engine::Vector3 mouse = engine::Input::mousePosition();
      // Logs releases anywhere on the screen, before the corner test, so misses can be seen too.
      if (logTaps) {
        DebugLog::Log("DebugTapToggle: release at " + engine::FormatG(mouse.x, 6) + ", " +
                      engine::FormatG(mouse.y, 6));
      }
      if (InCorner(mouse.x, mouse.y)) RegisterTap();
      return;
    }
    default:
      return;
  }
}

void DebugTapToggle::RegisterTap() {
  const int64_t now = GameClock::NowMilliseconds();
  // Taps at 0, 900 and 1800 ms take tapCount to 1, then 2, and the third finds 2, flips the flag
  // and resets to 0. The next tap then starts at 1. A gap of 1001 ms makes the late tap the first
  // of a new series.
  if (lastTapTime != 0 && tapCount > 0) {
    // Wrapping difference: the corrected clock is outside input.
    const auto gap = static_cast<int64_t>(static_cast<uint64_t>(now) - static_cast<uint64_t>(lastTapTime));
    if (gap > kSeriesGapMs) {
      tapCount = 1;
    } else if (tapCount++ == 2) {
      toggled = !toggled;
      tapCount = 0;
    }
  } else {
    tapCount = 1;
  }
  // Updated on every tap, so the gap runs from the previous tap and not from the start of the
  // series.
  lastTapTime = now;
}

void DebugTapToggle::SetAllWindowsVisible(bool visible) {
  for (const auto& [key, window] : WindowManager::Instance().GetWindows()) {
    if (window) window->gameObject()->SetActive(visible);
  }
}

void DebugTapToggle::DisableUnlessDebug(engine::MonoBehaviour* behaviour) {
  // Works one way only: it never enables a behaviour again when the switch is turned on later.
  if (behaviour != nullptr && !BuildConfig::switches[kDebugToolsSwitch]) behaviour->SetEnabled(false);
}

// Enters the client session.
namespace {
// Constructed during static initialisation, so the reset function is handed over without any call
// from the class.
const ClientSession::Part kSessionPart(SessionPart::DebugTapToggle, &DebugTapToggle::ResetToStart);
}  // namespace

}  // namespace game
