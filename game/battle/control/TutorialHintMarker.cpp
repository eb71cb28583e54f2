/*
 * Keeps one marker object alive through current_: Show reuses it or creates it, then moves it, and
 * its destruction frees the place for a new one.
 */
#include "game/battle/control/TutorialHintMarker.h"

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/SceneObjects.h"

namespace game {

TutorialHintMarker* TutorialHintMarker::Show(float x, float y, float z) {
  TutorialHintMarker* marker = current_.Get();
  if (marker == nullptr) {
    engine::GameObject* root = SceneObjects::objectRoot.Get();
    engine::GameObject* object =
        engine::GameObject::Create(kObjectName, root != nullptr ? root->transform() : nullptr);
    marker = object->AddComponent<TutorialHintMarker>();
    current_ = engine::Ref<TutorialHintMarker>(marker);
  }
  marker->transform()->SetLocalPosition(engine::Vector3{x, y, z});
  return marker;
}

void TutorialHintMarker::OnDestroy() {
  // The comparison keeps another instance's destruction from clearing the marker that current_
  // holds.
  if (current_.Get() == this) current_.Reset();
}

}  // namespace game
