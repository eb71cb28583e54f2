#include "game/battle/control/MapSelectionController.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "game/base/Building.h"

namespace game {

void MapSelectionController::Select(engine::GameObject* object, bool /*silent*/) {
  ClearCompanions();
  if (object == nullptr) {
    current_.Reset();
    return;
  }
  // An object that is not on the map leaves the selection as it was.
  if (object->GetComponent<MapObject>() == nullptr) return;
  current_ = engine::Ref<engine::GameObject>(object);
}

void MapSelectionController::AddCompanion(engine::GameObject* object) {
  hasCompanions_ = true;
  if (object == nullptr) return;
  const bool listed = std::any_of(companions_.begin(), companions_.end(),
                                  [&](const engine::Ref<engine::GameObject>& entry) { return entry.Get() == object; });
  if (!listed) companions_.emplace_back(object);
}

void MapSelectionController::ClearCompanions() {
  // Taken first: cancelling a move never adds to the list, but the walk
  // stays on a copy all the same.
  const ObjectList listed = std::move(companions_);
  companions_.clear();
  hasCompanions_ = false;
  for (const engine::Ref<engine::GameObject>& object : listed) {
    if (!object) continue;
    if (Building* building = object->GetComponent<Building>()) building->CancelGroupMove();
  }
}

}  // namespace game
