#pragma once
// The unit upgrade window of a kind-7 building. What stands is what the
// action bar's default action calls: the building whose upgrade lanes it
// shows, and the resource info panel over its bar (ResourceInfoWindow). Its
// rows come with pending(UnitUpgradeWindow::BuildPrefab).

#include "engine/object/Ref.h"
#include "game/base/Building.h"
#include "game/screens/training/ResourceInfoWindow.h"

namespace game {

class UnitUpgradeWindow : public ResourceInfoWindow {
 public:
  UnitUpgradeWindow() : ResourceInfoWindow(false) {}

  void ShowBuilding(Building* building) { shown = building; }

  engine::Ref<Building> shown;
};

}  // namespace game
