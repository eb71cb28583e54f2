#pragma once
// The base action bar. So far what the percent calls read and set: the
// selected map object and whether each of the two cost percents was fetched
// for a selection that needs it (each fetched at most once per bar).

#include "engine/object/Ref.h"
#include "engine/object/GameObject.h"
#include "game/base/Building.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class MainMenuPanel : public Screen2DHandler {
 public:
  engine::Ref<Building> selectedObject;
  bool costPercentFetched = false;
  bool flowPercentFetched = false;

  // Shows the context buttons of the building on the object.
  void ShowContextButtons(engine::GameObject* object, Building* building);
  engine::Ref<engine::GameObject> contextObject;

  // The showcase button: the bar closes, nothing stays selected and the
  // close-up of the base's flying model begins.
  void OnShowcase();
};

}  // namespace game
