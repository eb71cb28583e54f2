#pragma once
// The base action bar. So far what the percent calls and the base selection
// read and set: the selected map object (whose context buttons it shows) and
// whether each of the two cost percents was fetched for a selection that
// needs it (each fetched at most once per bar).

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/base/Building.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class MainMenuPanel : public Screen2DHandler {
 public:
  engine::Ref<Building> selectedObject;
  bool costPercentFetched = false;
  bool flowPercentFetched = false;

  // The context buttons of the object's building (which ones is the
  // panel's business); an object without one shows none.
  void ShowContextButtons(engine::GameObject* object) {
    selectedObject = engine::Ref<Building>(object != nullptr ? object->GetComponent<Building>() : nullptr);
  }
  void ClearTarget() { selectedObject.Reset(); }
};

}  // namespace game
