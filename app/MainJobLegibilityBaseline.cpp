#include "app/MainJobLegibility.h"

namespace app {

// Generated from a run of the main job and lowered as windows are mended;
// a window or screen that reaches 0 on every count leaves the table. L1-L7,
// L11 and L12 measure 0 everywhere. What is listed are texts with no
// visible ink (L8: mostly a window opened later drawn over the one
// measured, L10) and contrast under 4.5 (L9: coloured names on grey,
// counters on the skill slots, text on a panel laid across a larger one),
// let through while their windows are mended. Behind a slow or lossy
// server some windows show another state (the standings, the commander's
// portrait): their counts are those of the seeded 5 % loss run.
const std::map<std::string, std::array<int, Legibility::kCounts>>& LegibilityBaseline() {
  static const std::map<std::string, std::array<int, Legibility::kCounts>> baseline = {
      {"BoardStandingsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 0}},
      {"BoardTransitionWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0}},
      {"ClanWindow", {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}},
      {"CommanderPortraitWindow", {0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0}},
      {"DefenseReportWindow", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"EntryAssignWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {"EntryBoardWindow", {0, 0, 0, 0, 0, 0, 0, 21, 0, 1, 0, 0}},
      {"LevelUpPopup", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"MainHudWindow", {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}},
      {"PlayerRowsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0}},
      {"UnitSelectWindow", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"home screen", {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}},
  };
  return baseline;
}

}  // namespace app
