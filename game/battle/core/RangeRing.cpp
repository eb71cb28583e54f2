#include "game/battle/core/RangeRing.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace game {

RangeRing* RangeRing::Create(const std::string& model) {
  engine::GameObject* go = engine::GameObject::Create(model);
  go->SetActive(false);
  return go->AddComponent<RangeRing>();
}

void RangeRing::Show(engine::Transform* parent, const engine::Vector3& localPosition, float radius) {
  engine::Transform* t = transform();
  if (parent != nullptr) t->SetParent(parent, false);
  t->SetLocalPosition(localPosition);
  radius_ = radius;
  const float d = 2.0f * radius;
  t->SetLocalScale({d, 1.0f, d});
  gameObject()->SetActive(true);
}

void RangeRing::Hide() { engine::Object::Destroy(gameObject()); }

}  // namespace game
