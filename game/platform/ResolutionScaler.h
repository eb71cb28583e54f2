#pragma once
// Lowers the rendering resolution on the player's request: graphics level 0
// renders at full size, levels 1 and 2 at three quarters of the screen
// height first seen, the width following the screen's aspect ratio. The
// first size seen is kept, so repeated changes scale from it and not from a
// size already lowered.

#include <cstdint>

namespace game {

// Width and height in pixels; -1 while unknown.
struct ScreenSize {
  float width = -1.0f;
  float height = -1.0f;
};

class ResolutionScaler {
 public:
  static constexpr float kLowScale = 0.75f;
  static constexpr int32_t kMinHeight = 360;
  static constexpr int32_t kCapHeight = 1080;
  static constexpr int32_t kUncappedFrom = 1280;

  static ResolutionScaler& Instance();

  // Keeps the kit's screen size as the base size the first time, then
  // ApplyQuality.
  void Apply();
  // Re-reads the settings; then either only resets the graphics level to 0
  // (after RequestReset) or sets the resolution the level asks for.
  void ApplyQuality();
  void RequestReset() { ResetPending = true; }

  // The integer part of height x scale; below 360 gives 360, 1081 to 1279
  // give 1080, 1280 and above stay.
  static int32_t ScaledHeight(float baseHeight, float scale);

  float AspectRatio = 1.6f;
  bool ResetPending = false;
  static inline ScreenSize BaseScreenSize;

  static void ResetToStart();
};

}  // namespace game
