#pragma once
// The ring on the ground that shows a reach around a building or unit (a
// trap's or revealing building's radius, an attack range, a bonus area): a
// component on a ring prefab of two children, an inner and an outer ring,
// each scaled uniformly to the radius. It opens with an overshooting pop and
// a fade-in, turns slowly (the children in opposite directions) and closes
// with a very short shrink and fade-out, after which it destroys its object.
// Presentation only: it runs on the engine's frame time and nothing in the
// simulation reads it.

#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

// The opening curve the rings share: a quadratic ease-in from `from` to the
// peak (to × overshoot) over the first half, a quadratic ease-out back to
// `to` (reached at t = 1) over the second.
float RingEaseOpen(float t, float from, float to, float overshoot);

// The opening and closing that the rings of this family share (RangeRing,
// UnitRing, SingleRing): an opening from 0.8 of the radius over openTime with
// the fade-in, a closing to half the radius over closeShare x openTime with
// the fade-out.
struct RingAnimation {
  // What one frame gives the ring: a scale and a tint alpha to show (when
  // animated), and whether the closing ended (the ring then goes).
  struct Frame {
    bool animated = false;
    float scale = 0.0f;
    float alpha = 0.0f;
    bool closed = false;
  };

  void Open(float radius);
  void Close();
  Frame Advance(float dt, float openTime, float overshoot, float closeShare, float maxProgress);

  float fromScale = 0.0f;
  float toScale = 0.0f;
  float elapsed = 0.0f;
  bool opening = false;
  bool closing = false;
};

// A child's own material instance, tinted; empty where the child or its
// renderer is missing.
std::shared_ptr<engine::Material> TakeRingMaterial(engine::Transform* child, float alpha);
void TintRing(const std::shared_ptr<engine::Material>& material, float alpha);
void ScaleRing(engine::Transform* child, float scale);
// Turns about the world up axis through the child's own position.
void SpinRing(engine::Transform* child, float angle);
// Destroys a live material at once and forgets it.
void DestroyMaterialNow(std::shared_ptr<engine::Material>& material);

class RangeRing : public engine::MonoBehaviour {
 public:
  static constexpr const char* kInnerRingName = "inner";
  static constexpr const char* kOuterRingName = "outer";
  static constexpr const char* kTintProperty = "_TintColor";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // At the local position; opens from 0.8 of the radius (restarts an
  // opening or a closing).
  void Show(float x, float y, float z, float radius);
  // Changes the size in place: flags and time stay.
  void SetRadius(float radius);
  // Closes to half the radius, then the object goes.
  void Hide();
  float EaseOpen(float t) const;

  float openTime = 0.5f;
  float overshoot = 1.2f;
  float spinSpeed = 0.2f;
  float maxProgress = 1.0f;

  float fromScale() const { return animation_.fromScale; }
  float toScale() const { return animation_.toScale; }
  float elapsed() const { return animation_.elapsed; }
  bool opening() const { return animation_.opening; }
  bool closing() const { return animation_.closing; }
  engine::Transform* innerRing() const { return innerRing_.Get(); }
  engine::Transform* outerRing() const { return outerRing_.Get(); }
  const std::shared_ptr<engine::Material>& innerMaterial() const { return innerMaterial_; }
  const std::shared_ptr<engine::Material>& outerMaterial() const { return outerMaterial_; }

 private:
  void ScaleChildren(float s);
  void Tint(float alpha);

  RingAnimation animation_;
  engine::Ref<engine::Transform> innerRing_;
  engine::Ref<engine::Transform> outerRing_;
  std::shared_ptr<engine::Material> innerMaterial_;
  std::shared_ptr<engine::Material> outerMaterial_;
};

}  // namespace game
