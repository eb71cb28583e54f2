/*
 * The scale follows elapsed time, while the turn adds up frame by frame and is undone from the
 * rotation kept in Start.
 */
#include "game/battle/core/PopInEffect.h"

#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace game {

void PopInEffect::Awake() { own_ = transform(); }

void PopInEffect::Start() {
  if (engine::Transform* own = own_.Get()) startRotation_ = own->rotation();
}

void PopInEffect::Update() {
  engine::Transform* own = own_.Get();
  if (own == nullptr) return;
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ <= duration) {
    // Halfway, at 0.15 s of 0.3 s, a start of 10 gives 5.5.
    const float s = engine::Mathf::Lerp(startScale, 1.0f, elapsed_ / duration);
    own->SetLocalScale({s, s, s});
    own->Rotate(engine::Vector3::up, turnStep);
    return;
  }
  own->SetLocalScale({1.0f, 1.0f, 1.0f});
  own->SetRotation(startRotation_);
  engine::Object::Destroy(this);
}

}  // namespace game
