/*
 * Animates ground rings that pop open and shrink away, and applies the result to a ring object
 * with two children. RingAnimation holds the bounds, the clock and the flags: Open and Close set
 * them, and Advance turns a frame's time into a scale and an alpha. RangeRing looks up its
 * children in Awake and takes their materials in Start. Its Update passes the animation's frame to
 * helpers that accept a missing child or material, then spins the rings or destroys the object.
 */
#include "game/battle/core/RangeRing.h"

#include <algorithm>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace game {

float RingEaseOpen(float t, float from, float to, float overshoot) {
  const float peak = to * overshoot;
  if (t <= 0.5f) {
    const float d = 2.0f * t;
    return from + d * d * (peak - from);
  }
  const float u = (t - 0.5f) * 2.0f;
  return peak - (u - 2.0f) * u * (to - peak);
}

void RingAnimation::Open(float radius) {
  fromScale = radius * 0.8f;
  toScale = radius;
  elapsed = 0.0f;
  opening = true;
  closing = false;
}

void RingAnimation::Close() {
  elapsed = 0.0f;
  opening = false;
  closing = true;
  // The target must become the start before it is halved: a ring of 10 closes from 10 to 5. The
  // shrink begins at the full target even if the opening was still running.
  fromScale = toScale;
  toScale = toScale * 0.5f;
}

RingAnimation::Frame RingAnimation::Advance(float dt, float openTime, float overshoot, float closeShare,
                                            float maxProgress) {
  Frame frame;
  elapsed += dt;
  if (opening) {
    // Once the time is up std::min returns maxProgress itself, so the exact comparison below
    // holds, and an overlong frame still shows the curve's value at maxProgress.
    const float t = std::min(elapsed / openTime, maxProgress);
    frame = {true, RingEaseOpen(t, fromScale, toScale, overshoot), t, false};
    if (t == maxProgress) opening = false;
  } else if (closing) {
    const float t = std::min(elapsed / (openTime * closeShare), maxProgress);
    frame = {true, fromScale + t * t * (toScale - fromScale), 1.0f - t, t == maxProgress};
    if (frame.closed) closing = false;
  }
  // With neither flag set this is the default frame, and its animated = false tells the caller to
  // leave scale and tint alone.
  return frame;
}

std::shared_ptr<engine::Material> TakeRingMaterial(engine::Transform* child, float alpha) {
  if (child == nullptr) return nullptr;
  auto* renderer = child->gameObject()->GetComponent<engine::Renderer>();
  if (renderer == nullptr) return nullptr;
  std::shared_ptr<engine::Material> material = renderer->material();
  TintRing(material, alpha);
  return material;
}

void TintRing(const std::shared_ptr<engine::Material>& material, float alpha) {
  // The shared pointer can outlive the engine object, so being non-null is not enough.
  if (material && material->alive()) material->SetColor(RangeRing::kTintProperty, engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

void ScaleRing(engine::Transform* child, float scale) {
  if (child != nullptr) child->SetLocalScale({scale, scale, scale});
}

void SpinRing(engine::Transform* child, float angle) {
  if (child != nullptr) child->RotateAround(child->position(), engine::Vector3::up, angle);
}

void DestroyMaterialNow(std::shared_ptr<engine::Material>& material) {
  if (material && material->alive()) engine::Object::DestroyImmediate(material.get());
  material.reset();
}

void RangeRing::Awake() {
  innerRing_ = transform()->Find(kInnerRingName);
  outerRing_ = transform()->Find(kOuterRingName);
}

void RangeRing::Start() {
  // Alpha 0 keeps the rings invisible until an opening tints them.
  innerMaterial_ = TakeRingMaterial(innerRing_.Get(), 0.0f);
  outerMaterial_ = TakeRingMaterial(outerRing_.Get(), 0.0f);
}

void RangeRing::OnDestroy() {
  DestroyMaterialNow(innerMaterial_);
  DestroyMaterialNow(outerMaterial_);
}

void RangeRing::Show(float x, float y, float z, float radius) {
  transform()->SetLocalPosition({x, y, z});
  animation_.Open(radius);
  ScaleChildren(animation_.fromScale);
}

void RangeRing::SetRadius(float radius) {
  animation_.fromScale = radius * 0.8f;
  ScaleChildren(animation_.fromScale);
  animation_.toScale = radius;
}

void RangeRing::Hide() { animation_.Close(); }

float RangeRing::EaseOpen(float t) const {
  return RingEaseOpen(t, animation_.fromScale, animation_.toScale, overshoot);
}

void RangeRing::Update() {
  const float dt = engine::Time::deltaTime();
  // The closing takes a hundredth of the opening: in practice one frame.
  const RingAnimation::Frame frame = animation_.Advance(dt, openTime, overshoot, 0.01f, maxProgress);
  // Applied before the destroy below, so a closing ring goes at its final scale and alpha.
  if (frame.animated) {
    ScaleChildren(frame.scale);
    Tint(frame.alpha);
  }
  if (frame.closed) {
    engine::Object::Destroy(gameObject());
    return;
  }
  if (spinSpeed > 0.0f) {
    SpinRing(innerRing_.Get(), spinSpeed * dt);
    SpinRing(outerRing_.Get(), -2.0f * spinSpeed * dt);
  }
}

void RangeRing::ScaleChildren(float s) {
  ScaleRing(innerRing_.Get(), s);
  ScaleRing(outerRing_.Get(), s);
}

void RangeRing::Tint(float alpha) {
  TintRing(innerMaterial_, alpha);
  TintRing(outerMaterial_, alpha);
}

}  // namespace game
