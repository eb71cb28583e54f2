#pragma once
// The ring a unit's model view opens under a unit: the object itself and its
// first part scale and turn together (the second part is only shown or
// hidden with the first); the tint sits on a third child's material. It
// opens and closes as RangeRing does, the closing taking half the opening
// time. Presentation only.

#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/battle/core/RangeRing.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace game {

class UnitRing : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPartAName = "part_a";
  static constexpr const char* kPartBName = "part_b";
  static constexpr const char* kGlowName = "glow";

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Show(float x, float y, float z, float radius);
  void Hide();
  void SetPartsActive(bool active);
  float EaseOpen(float t) const;

  float openTime = 0.5f;
  float overshoot = 1.2f;
  float spinSpeed = 0.2f;

  float fromScale() const { return animation_.fromScale; }
  float toScale() const { return animation_.toScale; }
  bool opening() const { return animation_.opening; }
  bool closing() const { return animation_.closing; }
  engine::Transform* partA() const { return partA_.Get(); }
  engine::Transform* partB() const { return partB_.Get(); }
  const std::shared_ptr<engine::Material>& ringMaterial() const { return ringMaterial_; }

 private:
  void ScaleParts(float s);

  RingAnimation animation_;
  engine::Ref<engine::Transform> own_;
  engine::Ref<engine::Transform> partA_;
  engine::Ref<engine::Transform> partB_;
  std::shared_ptr<engine::Material> ringMaterial_;
};

}  // namespace game
