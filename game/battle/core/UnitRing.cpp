/*
 * Drives a ring's scale, tint and spin from one RingAnimation. Show and Hide only start the
 * opening or closing; Update advances it, applies the result and destroys the object once the
 * closing has ended. Awake and Start look up the transforms and the material that these steps work
 * on.
 */
#include "game/battle/core/UnitRing.h"

#include "engine/media/Material.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace game {

void UnitRing::Awake() {
  own_ = transform();
  partA_ = transform()->Find(kPartAName);
  partB_ = transform()->Find(kPartBName);
}

void UnitRing::Start() { ringMaterial_ = TakeRingMaterial(transform()->Find(kGlowName), 0.0f); }

void UnitRing::OnDestroy() { DestroyMaterialNow(ringMaterial_); }

void UnitRing::Show(float x, float y, float z, float radius) {
  transform()->SetLocalPosition({x, y, z});
  animation_.Open(radius);
  // The start scale is applied at once, so the ring does not keep its old size until the next
  // Update.
  ScaleParts(animation_.fromScale);
}

void UnitRing::Hide() { animation_.Close(); }

void UnitRing::SetPartsActive(bool active) {
  for (engine::Transform* part : {partA_.Get(), partB_.Get()}) {
    if (part != nullptr) part->gameObject()->SetActive(active);
  }
}

float UnitRing::EaseOpen(float t) const { return RingEaseOpen(t, animation_.fromScale, animation_.toScale, overshoot); }

void UnitRing::Update() {
  const float dt = engine::Time::deltaTime();
  const RingAnimation::Frame frame = animation_.Advance(dt, openTime, overshoot, 0.5f, 1.0f);
  if (frame.animated) {
    ScaleParts(frame.scale);
    TintRing(ringMaterial_, frame.alpha);
  }
  // Returning here keeps the spin from being applied to an object already given up.
  if (frame.closed) {
    engine::Object::Destroy(gameObject());
    return;
  }
  if (spinSpeed > 0.0f) {
    SpinRing(own_.Get(), spinSpeed * dt);
    SpinRing(partA_.Get(), spinSpeed * dt);
  }
}

void UnitRing::ScaleParts(float s) {
  ScaleRing(own_.Get(), s);
  ScaleRing(partA_.Get(), s);
}

}  // namespace game
