#pragma once
// The window of a unit production building. What stands is its class, by
// which the tutorial asks whether it is open (its steps wait for it to
// close), the building it shows of a list of buildings, and the resource
// info panel over its bar (ResourceInfoWindow), whose button follows the
// view. Its elements and the production queue come with
// pending(UnitProductionWindow::BuildPrefab) and
// pending(UnitProductionWindow::DrawQueue).

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "game/base/Building.h"
#include "game/screens/training/ResourceInfoWindow.h"

namespace game {

class UnitProductionWindow : public ResourceInfoWindow {
 public:
  UnitProductionWindow() : ResourceInfoWindow(true) {}

  // Registered and open.
  static bool IsShowing();
  // Shows the building at the position of the list (a position outside it
  // shows the first).
  void ShowBuilding(const std::vector<Building*>& list, int32_t position);

  // Class-wide: off while the window closes and briefly after.
  static inline bool ready = true;
  std::vector<engine::Ref<Building>> buildings;
  int32_t shownPosition = 0;
};

}  // namespace game
