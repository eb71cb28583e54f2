#pragma once
// A one-child twin of RangeRing: only its ring child scales and turns (the
// object itself is placed by Show), and the closing takes half the opening
// time. No code of the game opens one, so a SingleRing on a prefab stays
// closed and transparent. Presentation only.

#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/battle/core/RangeRing.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace game {

class SingleRing : public engine::MonoBehaviour {
 public:
  static constexpr const char* kRingName = "ring";

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Show(float x, float y, float z, float radius);
  void Hide();
  float EaseOpen(float t) const;

  float openTime = 0.5f;
  float overshoot = 1.2f;
  float spinSpeed = 0.2f;

  float toScale() const { return animation_.toScale; }
  bool opening() const { return animation_.opening; }
  bool closing() const { return animation_.closing; }
  engine::Transform* ring() const { return ring_.Get(); }
  const std::shared_ptr<engine::Material>& ringMaterial() const { return ringMaterial_; }

 private:
  RingAnimation animation_;
  engine::Ref<engine::Transform> ring_;
  std::shared_ptr<engine::Material> ringMaterial_;
};

}  // namespace game
