#pragma once
// The unit upgrade window of a kind-7 building. What stands is what the
// action bar's default action calls: the building whose upgrade lanes it
// shows. Its rows come with pending(UnitUpgradeWindow::BuildPrefab).

#include "engine/object/Ref.h"
#include "game/base/Building.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class UnitUpgradeWindow : public Screen2DHandler {
 public:
  void ShowBuilding(Building* building) { shown = building; }

  engine::Ref<Building> shown;
};

}  // namespace game
