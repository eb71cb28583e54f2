#pragma once
// The window of a building's level: its information, or its upgrade. What
// stands is what the action bar's default action calls: the building it shows
// and in which mode. Its elements come with
// pending(BuildingLevelWindow::BuildPrefab).

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/base/Building.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class BuildingLevelWindow : public Screen2DHandler {
 public:
  // Information mode (true) or upgrade mode (false).
  void ShowBuilding(Building* building, bool infoMode) {
    shown = building;
    group.clear();
    this->infoMode = infoMode;
  }

  // A selected group's members, shown together.
  void ShowGroup(const std::vector<engine::Ref<engine::GameObject>>& members, bool infoMode) {
    shown = nullptr;
    group = members;
    this->infoMode = infoMode;
  }

  engine::Ref<Building> shown;
  std::vector<engine::Ref<engine::GameObject>> group;
  bool infoMode = true;
};

}  // namespace game
