#include "app/MainJobLegibility.h"

namespace app {

// Generated from a run of the main job and lowered as windows are mended;
// a window or screen that reaches 0 on every count leaves the table. L1-L8,
// L10, L12 and L14 measure 0 everywhere. What is listed: contrast under 4.5
// (L9, behind a lossy server only: the standings, the commander's portrait
// and the battle list show another state there, their counts those of the
// seeded 5 % loss run), list cells reaching outside their list's view (L11)
// and stat numbers with no label or icon beside them (L13), let through
// while their windows are mended.
const std::map<std::string, std::array<int, Legibility::kCounts>>& LegibilityBaseline() {
  static const std::map<std::string, std::array<int, Legibility::kCounts>> baseline = {
      {"BoardStandingsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 0, 0, 0}},
      {"CommanderPortraitWindow", {0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0}},
      {"PlayerRowsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0}},
      {"UnitProductionWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0}},
      {"UnitSelectWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}},
      {"result screen", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
  };
  return baseline;
}

}  // namespace app
