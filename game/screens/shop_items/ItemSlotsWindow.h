#pragma once
// The item slots window of a building. What stands is what the action bar's
// default action calls: the source it shows, a building's data id and level.
// Its slots come with pending(ItemSlotsWindow::BuildPrefab).

#include <cstdint>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ItemSlotsWindow : public Screen2DHandler {
 public:
  void SetSource(int32_t dataId, int32_t level) {
    sourceId = dataId;
    sourceLevel = level;
  }

  int32_t sourceId = 0;
  int32_t sourceLevel = 0;
};

}  // namespace game
