#pragma once
// The window of the buff reward track. What stands is what the track entry
// claim uses: redrawing its rows from BuffModel. Its elements come with
// pending(BuffDetailWindow::BuildPrefab).

#include <array>
#include <cstdint>
#include <vector>

#include "game/models/BuffModel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class BuffDetailWindow : public Screen2DHandler {
 public:
  // The rows again: the track entries, the tiers and the progress.
  void Refresh();

  // As last drawn.
  std::vector<BuffModel::BuffTask> entries;
  std::array<int32_t, BuffModel::kStepCount> tierStates = {};
  int32_t progress = 0;
};

}  // namespace game
