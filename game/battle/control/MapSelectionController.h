#pragma once
// The scene component that holds the base's selection: the selected scene
// object and the list of companion objects that move together with it (a
// group being dragged or turned). Published in SceneRefs::selection.
//
// This is the part the base editing relies on; the panels a selection
// opens, the selection sound and the home popup sequence are not built yet.

#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MapSelectionController : public engine::MonoBehaviour {
 public:
  using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

  // Replaces the selection (null clears it); the companion list is dropped.
  void Select(engine::GameObject* object, bool silent = false);
  engine::GameObject* GetSelected() const { return current_.Get(); }
  // Appends the object unless listed already (the list is made when absent).
  void AddCompanion(engine::GameObject* object);
  // Every listed building still on its way goes back to its home cell; then
  // the list is gone.
  void ClearCompanions();
  // The companions, or null when there is no list.
  const ObjectList* GetCompanions() const { return hasCompanions_ ? &companions_ : nullptr; }

 private:
  engine::Ref<engine::GameObject> current_;
  ObjectList companions_;
  bool hasCompanions_ = false;
};

}  // namespace game
