/*
 * Opens, spins and closes a ring by scaling, tinting and turning one child object. Awake finds the
 * child and Start takes its material; Show places the object and starts the opening, Hide starts
 * the closing, and Update advances the shared animation state until a finished closing destroys
 * the whole game object.
 */
#include "game/battle/core/SingleRing.h"

#include "engine/media/Material.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace game {

void SingleRing::Awake() { ring_ = transform()->Find(kRingName); }

void SingleRing::Start() { ringMaterial_ = TakeRingMaterial(ring_.Get(), 0.0f); }

void SingleRing::OnDestroy() {
  // The delayed destroy: the material goes at the end of the frame.
  if (ringMaterial_ && ringMaterial_->alive()) engine::Object::Destroy(ringMaterial_.get());
}

void SingleRing::Show(float x, float y, float z, float radius) {
  transform()->SetLocalPosition({x, y, z});
  animation_.Open(radius);
  // Applies the starting size at once, so the ring does not keep an older scale until the next
  // Update.
  ScaleRing(ring_.Get(), animation_.fromScale);
}

void SingleRing::Hide() { animation_.Close(); }

float SingleRing::EaseOpen(float t) const { return RingEaseOpen(t, animation_.fromScale, animation_.toScale, overshoot); }

void SingleRing::Update() {
  const float dt = engine::Time::deltaTime();
  const RingAnimation::Frame frame = animation_.Advance(dt, openTime, overshoot, 0.5f, 1.0f);
  if (frame.animated) {
    ScaleRing(ring_.Get(), frame.scale);
    TintRing(ringMaterial_, frame.alpha);
  }
  // The object is on its way out, so the spin below is skipped.
  if (frame.closed) {
    engine::Object::Destroy(gameObject());
    return;
  }
  if (spinSpeed > 0.0f) SpinRing(ring_.Get(), spinSpeed * dt);
}

}  // namespace game
