/*
 * Moves its game object onto the preview layer at start, then checks the CombatEntity each frame
 * until its model exists and moves the whole tree in one pass. The same per-frame step turns the
 * object. Without a CombatEntity, Update returns before both steps, so the object does not turn
 * either.
 */
#include "game/scene/PreviewModelComponent.h"

#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/units/CombatEntity.h"

namespace game {
namespace {

void SetLayerOfTree(engine::Transform* t, int layer) {
  t->gameObject()->SetLayer(layer);
  for (int i = 0; i < t->childCount(); ++i) SetLayerOfTree(t->GetChild(i), layer);
}

int PreviewLayer() { return engine::LayerMask::NameToLayer(std::string(PreviewModelComponent::kPreviewLayer)); }

}  // namespace

void PreviewModelComponent::Start() {
  if (const int layer = PreviewLayer(); layer >= 0) gameObject()->SetLayer(layer);
  entity_ = gameObject()->GetComponent<CombatEntity>();
}

void PreviewModelComponent::Update() {
  CombatEntity* entity = entity_.Get();
  if (entity == nullptr) return;
  // The entity's model may come a few frames after the object: its parts
  // join the layer once it stands.
  if (!childrenMoved_ && entity->GetModel() != nullptr) {
    // Set before the layer lookup, so the walk is tried once, even when the lookup gives a
    // negative number; children added later keep their own layer.
    childrenMoved_ = true;
    if (const int layer = PreviewLayer(); layer >= 0) SetLayerOfTree(transform(), layer);
  }
  if (!noSpin) transform()->Rotate({0.0f, speed * engine::Time::deltaTime(), 0.0f});
}

}  // namespace game
