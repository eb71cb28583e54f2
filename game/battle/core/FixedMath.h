#pragma once
// Range tests on Fixed values for target sensors, abilities and area effects
// (a box test first, then the squared distance), their float forms and float
// easing curves for presentation code. One lazily created instance.

#include <memory>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace game {

class FixedMath {
 public:
  static FixedMath& Instance();

  // True when b lies within range of a: |dx| and |dy| at most limit, and the
  // squared distance at most rangeSquared (the caller's Multiply square of
  // limit). A point outside the box is out even if the circle would admit it.
  bool WithinRange(Fixed ax, Fixed ay, Fixed bx, Fixed by, Fixed limit, Fixed rangeSquared) const;
  // 1.0 at a, falling linearly with the squared distance to 0 at the edge;
  // 0 outside the range.
  Fixed Falloff(Fixed ax, Fixed ay, Fixed bx, Fixed by, Fixed limit, Fixed rangeSquared) const;
  // Circle test only, no box.
  bool InCircle(Fixed ax, Fixed ay, Fixed bx, Fixed by, Fixed r) const;

  bool WithinRangeFloat(float ax, float ay, float bx, float by, float limit, float rangeSquared) const;
  bool InCircleFloat(float ax, float ay, float bx, float by, float r) const;

  // (start, end, t): t is not clamped.
  float EaseInQuad(float start, float end, float t) const;
  float EaseOutQuad(float start, float end, float t) const;
  float EaseInOutQuad(float start, float end, float t) const;
  float EaseInCubic(float start, float end, float t) const;
  float EaseOutCubic(float start, float end, float t) const;
  float EaseInOutCubic(float start, float end, float t) const;

  // ---- battle assets ----
  // Objects of the model bundle's prefabs, so that no caller spells a prefab
  // name; none when the prefab is missing.
  static constexpr std::string_view kHealthBarPrefab = "battle_healthbar";
  static constexpr std::string_view kSpawnMarkerAPrefab = "battle_marker_miss";
  static constexpr std::string_view kSpawnMarkerBPrefab = "battle_marker_critical";
  static constexpr std::string_view kSpawnMarkerATexture = "marker_miss";
  static constexpr std::string_view kSpawnMarkerBTexture = "marker_critical";
  // Texture path: prefix, name, separator, suffix.
  static constexpr std::string_view kTexturePrefix = "Textures/";
  static constexpr std::string_view kTextureSeparator = "_";

  // The bar carries a HealthBarView.
  static engine::GameObject* CreateHealthBar();
  // The markers give their first child's shared material the marker's
  // texture; that changes every object sharing the material.
  engine::GameObject* CreateSpawnMarkerA();
  engine::GameObject* CreateSpawnMarkerB();
  // The texture of the battle settings' material variant, else of the
  // default variant.
  std::shared_ptr<engine::Texture> LoadMarkerTexture(std::string_view name);
  static std::shared_ptr<engine::Texture> LoadTexture(std::string_view name, std::string_view suffix);

  // The battle's move marker; units move it to themselves when they are set
  // up. May be empty.
  engine::Ref<engine::GameObject> moveMarker;

 private:
  friend class Battle;
  FixedMath() = default;
  engine::GameObject* CreateSpawnMarker(std::string_view prefab, std::string_view texture);
};

}  // namespace game
