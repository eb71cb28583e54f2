#include "app/MainJobLegibility.h"

namespace app {

// Generated from a run of the main job and lowered as windows are mended;
// a window or screen that reaches 0 on every count leaves the table.
const std::map<std::string, std::array<int, 6>>& LegibilityBaseline() {
  static const std::map<std::string, std::array<int, 6>> baseline = {
      {"BattleScreenWindow", {0, 2, 2, 17, 0, 0}},
      {"EntryBoardWindow", {0, 0, 0, 1, 0, 0}},
      {"ReplayControlWindow", {0, 8, 8, 12, 0, 0}},
      {"SelectionPanelWindow", {0, 0, 2, 7, 0, 0}},
  };
  return baseline;
}

}  // namespace app
