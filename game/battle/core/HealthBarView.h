#pragma once
// The bar above a combat entity that shows its health and shield: redrawn
// when they change, fully visible for holdTime seconds after the last Show,
// then faded out over fadeTime and hidden. Each bar takes a colour step of
// its fraction (the first colour for a full bar, the last for an almost
// empty one). It runs on the engine's frame time; nothing in the simulation
// reads it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace game {

class HealthBarView : public engine::MonoBehaviour {
 public:
  static constexpr const char* kHealthBarName = "health";
  static constexpr const char* kShieldBarName = "shield";
  static constexpr const char* kHealthBackName = "health_back";
  static constexpr const char* kShieldBackName = "shield_back";
  // Both bars while views are highlighted; the health bar; its background.
  static constexpr const char* kHighlightShader = "ui/bar_highlight";
  static constexpr const char* kBarShader = "ui/bar";
  static constexpr const char* kBackShader = "ui/bar_back";
  static constexpr const char* kColourProperty = "_Color";

  // The colour step of a fraction over n colours: the smallest d in 1 .. n
  // with fraction <= d / n gives n - d; 0 when there is none (above 1).
  static int32_t ColourIndex(float fraction, float step, int32_t count);

  // Called whenever health or shield change; fractions 0 to 1. A health
  // fraction of 0 or less hides the bar and changes nothing else.
  void Show(float shieldFraction, float healthFraction);
  // Activates or deactivates the bar's object when that changes.
  void SetVisible(bool visible);
  void MarkDirty() { dirty_ = true; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  float healthFraction() const { return healthFraction_; }
  float shieldFraction() const { return shieldFraction_; }
  bool visible() const { return visible_; }
  float alpha() const { return alpha_; }
  const std::shared_ptr<engine::Material>& healthMaterial() const { return healthMaterial_; }
  const std::shared_ptr<engine::Material>& shieldMaterial() const { return shieldMaterial_; }

  // Prefab data: each holds at least one colour.
  std::vector<engine::Color> healthColours;
  std::vector<engine::Color> shieldColours;
  float holdTime = 2.0f;
  float fadeTime = 0.5f;
  // 1.0 for the units whose bar is always drawn at full size.
  float displayValue = 0.5f;

 private:
  void Redraw(int32_t healthIndex, int32_t shieldIndex);
  // Scales the bar to the fraction, shrinking toward its +x end.
  void PlaceBar(engine::Transform* bar, const engine::Vector3& position, float fraction) const;
  void Fade(int32_t healthIndex, int32_t shieldIndex);

  bool dirty_ = false;
  float healthFraction_ = 0.0f;
  float shieldFraction_ = 0.0f;
  std::shared_ptr<engine::Material> healthBackMaterial_;
  std::shared_ptr<engine::Material> shieldBackMaterial_;
  std::shared_ptr<engine::Material> healthMaterial_;
  std::shared_ptr<engine::Material> shieldMaterial_;
  engine::Ref<engine::Transform> healthBar_;
  engine::Ref<engine::Transform> shieldBar_;
  engine::Ref<engine::Transform> healthBack_;
  engine::Ref<engine::Transform> shieldBack_;
  engine::Vector3 barScale_ = engine::Vector3::one;
  float barWidth_ = 0.0f;
  engine::Vector3 healthBarPosition_;
  engine::Vector3 shieldBarPosition_;
  bool visible_ = false;
  float shownAt_ = 0.0f;
  float alpha_ = 0.0f;
  float healthStep_ = 1.0f;
  float shieldStep_ = 1.0f;
};

}  // namespace game
