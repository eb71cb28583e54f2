#pragma once
// A debug tool, made at run time by a chat debug command that also turns the
// debug-tools switch (build switch 48) on. While the switch is on, three
// quick taps in the bottom-left corner flip `toggled`: each tap within
// 1000 ms of the one before continues the series, the third flips and ends
// it. Kept across scene loads.

#include <cstdint>

#include "game/core/SingletonBehaviour.h"

namespace engine {
class MonoBehaviour;
}  // namespace engine

namespace game {

class DebugTapToggle : public SingletonBehaviour<DebugTapToggle> {
 public:
  static constexpr int kDebugToolsSwitch = 48;
  static constexpr float kCornerPixels = 100.0f;
  static constexpr int64_t kSeriesGapMs = 1000;

  void Awake() override;
  void Update() override;

  // One tap in the corner square, by platform: a single finger lifted on the
  // phones, a left-button release on the desktops, never elsewhere.
  void CheckCornerTap();
  void RegisterTap();
  // The root of every registered window shown or hidden.
  static void SetAllWindowsVisible(bool visible);
  // Switches the behaviour off unless the debug tools are on.
  static void DisableUnlessDebug(engine::MonoBehaviour* behaviour);

  bool logTaps = false;
  bool toggled = false;
  int32_t tapCount = 0;
  int64_t lastTapTime = 0;  // server-corrected Unix ms; 0 before the first
};

}  // namespace game
