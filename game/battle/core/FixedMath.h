#pragma once
// Range tests on Fixed values for target sensors, abilities and area effects
// (a box test first, then the squared distance), their float forms and float
// easing curves for presentation code. One lazily created instance.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
class Shader;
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

  // ---- the asset slots, 1 to 25 ----
  // Slot 6 is the level markers' name stem (the building id follows it);
  // slot 25 is the texture path prefix, not a prefab.
  static constexpr std::array<std::string_view, 25> kAssetNames = {
      kHealthBarPrefab,         "battle_rangering",     "battle_structurering",  "battle_structuremarker",
      "battle_selection",       "base_levelmarker",     "base_featuremarker",    "battle_projectileroot",
      "base_buildingmarker_a",  "base_buildingmarker_b", "base_buildingmarker_c", "battle_deployeffect",
      "battle_ping",            "battle_orderline",     "battle_abilityline",    "battle_abilitymarker",
      "battle_orderpoint",      "battle_movehint",      "battle_indicator_0",    "battle_indicator_1",
      "battle_indicator_2",     kSpawnMarkerAPrefab,    kSpawnMarkerBPrefab,     "base_cornermarker",
      kTexturePrefix};
  static constexpr std::string_view AssetName(int32_t slot) { return kAssetNames.at(static_cast<size_t>(slot - 1)); }
  static constexpr std::string_view kSharedShaderName = "unit/shared_model";
  static constexpr std::string_view kPooledMarkerA = "Effects/base_marker_on";
  static constexpr std::string_view kPooledMarkerB = "Effects/base_marker_off";
  // The level markers exist for these building ids only.
  static constexpr int32_t kFirstLevelMarkerId = 2;
  static constexpr int32_t kLastLevelMarkerId = 6;

  // None while a battle is being fought: the rings show on the home base
  // and in map editing only. The ring carries a RangeRing.
  static engine::GameObject* CreateRangeRing();
  static engine::GameObject* CreateStructureRing();
  static engine::GameObject* CreateStructureMarker();
  static engine::GameObject* CreateSelectionEffect();
  // None for a building id outside 2 to 6.
  engine::GameObject* CreateLevelMarker(int32_t id);
  static engine::GameObject* CreateFeatureMarker();
  static engine::GameObject* CreateProjectileRoot();
  static engine::GameObject* CreateBuildingMarkerA();
  static engine::GameObject* CreateBuildingMarkerB();
  static engine::GameObject* CreateBuildingMarkerC();
  static engine::GameObject* CreateDeployEffect();
  static engine::GameObject* CreatePing();
  // Carries a CommandLineMesh.
  static engine::GameObject* CreateOrderLine();
  // Carries an AbilityLineMesh.
  static engine::GameObject* CreateAbilityLine();
  static engine::GameObject* CreateAbilityMarker();
  static engine::GameObject* CreateOrderPoint();
  static engine::GameObject* CreateMoveHint();
  // Kind 0 and 1 have their own prefab; every other kind shares the third.
  engine::GameObject* CreateIndicator(int32_t kind);
  static engine::GameObject* CreateCornerMarker();
  // The ring object of a commander's variant row; none when the commander
  // has no variant rows or the variant is not among them.
  engine::GameObject* CreateUnitModel(int32_t commanderId, int32_t variant);
  // Found by name once and kept while it lives; null when the engine has
  // no shader of the name.
  std::shared_ptr<engine::Shader> GetSharedShader();
  // The pooled base marker of the first name (true) or of the second.
  engine::GameObject* TakePooledMarker(bool flag);

 private:
  friend class Battle;
  FixedMath() = default;
  engine::GameObject* CreateSpawnMarker(std::string_view prefab, std::string_view texture);

  std::shared_ptr<engine::Shader> sharedShader_;
};

}  // namespace game
