#pragma once
// Scene-wide look: fog and the ambient light. Headless these are settings a
// drawing backend would read.

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

enum class FogMode : int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
 public:
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(const Color& color);
  static FogMode fogMode();
  static void SetFogMode(FogMode mode);
  static float fogDensity();
  static void SetFogDensity(float density);
  // Linear fog only.
  static float fogStartDistance();
  static void SetFogStartDistance(float distance);
  static float fogEndDistance();
  static void SetFogEndDistance(float distance);
  static Color ambientLight();
  static void SetAmbientLight(const Color& color);

  // Fog off, grey, exponential squared at density 0.01 (linear 0 to 300),
  // ambient light dark grey.
  static void ResetToStart();
};

}  // namespace engine
