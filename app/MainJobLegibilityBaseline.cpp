#include "app/MainJobLegibility.h"

namespace app {

// Generated from a run of the main job and lowered as windows are mended;
// a window or screen that reaches 0 on every count leaves the table. What is
// listed: contrast under 4.5 (L9) behind a lossy server only: the standings,
// the commander's portrait and the battle list show another state there,
// their counts those of the seeded 5 % loss run. Two windows the later
// steps show count against the local server too, found by the tally after
// the tour and not mended: the result panel of an attack lost with nothing
// won (its loss amounts in the loss red, under 4.5 on the panel; two figures
// and the fourth amount without a mark; a button without its caption), and
// the event window once its reward is claimed (the disabled claim button's
// face loses the level's mark).
const std::map<std::string, std::array<int, Legibility::kCounts>>& LegibilityBaseline() {
  static const std::map<std::string, std::array<int, Legibility::kCounts>> baseline = {
      {"BoardStandingsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 0, 0, 0, 0}},
      {"CommanderPortraitWindow", {0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0}},
      {"CountUpRewardPanel", {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 3, 0, 1}},
      {"MetaEventWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"PlayerRowsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0}},
  };
  return baseline;
}

}  // namespace app
