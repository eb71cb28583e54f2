#pragma once
// The window that shows one building. What stands is what the base selection
// uses: the building it shows. Its elements come with
// pending(BuildingDetailWindow::BuildPrefab).

#include "engine/object/Ref.h"
#include "game/base/Building.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class BuildingDetailWindow : public Screen2DHandler {
 public:
  void SetTarget(Building* building) { target = engine::Ref<Building>(building); }

  engine::Ref<Building> target;
};

}  // namespace game
