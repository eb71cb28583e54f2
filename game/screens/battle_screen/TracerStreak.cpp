#include "game/screens/battle_screen/TracerStreak.h"

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace game {

void TracerStreak::Update() {
  // A step a frame, not scaled by the frame time; the spread is the view's
  // own (engine random).
  const float step = speed + engine::Random::Range(-speed / 6.0f, speed / 6.0f);
  engine::Transform* t = transform();
  t->SetPosition(t->position() + direction * step);
  age += engine::Time::deltaTime();
  if (t->position().y < 0.0f || age > kLifetime) engine::Object::Destroy(gameObject());
}

}  // namespace game
