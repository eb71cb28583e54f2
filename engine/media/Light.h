#pragma once
// A light in the scene. Headless nothing is lit; the settings are kept for
// the game (colour tweens) and a drawing backend.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/object/Component.h"

namespace engine {

enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2, Area = 3 };

class Light : public Behaviour {
 public:
  Light() = default;

  LightType type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  Color color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  float range() const { return range_; }
  void SetRange(float range) { range_ = range; }
  // Degrees, spot lights only.
  float spotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
  int32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(int32_t mask) { cullingMask_ = mask; }

 private:
  LightType type_ = LightType::Point;
  Color color_ = Color::white;
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
  int32_t cullingMask_ = -1;
};

}  // namespace engine
