#include "app/MainJobLegibility.h"

namespace app {

// Generated from a run of the main job and lowered as windows are mended;
// a window or screen that reaches 0 on every count leaves the table. L1-L7
// measure 0 everywhere; what is listed are the counts of the texts' ink
// (L8: most are texts fitted under their font's size, whose glyphs lose
// columns) and contrast (L9), of windows opened later over the one measured
// (L10) and of hosted pages outside their host (L12), let through while
// their windows are mended. Behind a slow or lossy server some windows show
// another state (the standings, the commander's portrait): their counts
// are those of the seeded 5 % loss run.
const std::map<std::string, std::array<int, Legibility::kCounts>>& LegibilityBaseline() {
  static const std::map<std::string, std::array<int, Legibility::kCounts>> baseline = {
      {"AccountFormWindow", {0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0}},
      {"BannerLinkWindow", {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0}},
      {"BattleModeLauncherWindow", {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"BattleScreenWindow", {0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0}},
      {"BattleStatsWindow", {0, 0, 0, 0, 0, 0, 0, 39, 0, 0, 0, 0}},
      {"BoardStandingsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 0}},
      {"BoardTransitionWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0}},
      {"ChatWindow", {0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0}},
      {"ClanResourceRequestWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15}},
      {"ClanWindow", {0, 0, 0, 0, 0, 0, 0, 12, 13, 0, 0, 0}},
      {"CommanderPortraitWindow", {0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0}},
      {"DefenseReportWindow", {0, 0, 0, 0, 0, 0, 0, 0, 14, 1, 0, 0}},
      {"EntryAssignWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {"EntryBoardWindow", {0, 0, 0, 0, 0, 0, 0, 27, 0, 1, 0, 0}},
      {"GraphicsSettingsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 2}},
      {"HomeHubWindow", {0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0}},
      {"InboxWindow", {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}},
      {"LadderWindow", {0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0}},
      {"LevelUpPopup", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"MainHudWindow", {0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}},
      {"MapLabelWindow", {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0}},
      {"MetaEventCompanionWindow", {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"ModeFrameWindow", {0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0}},
      {"OptionsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}},
      {"PlainPanelWindow", {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"PlayerRowsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0}},
      {"RankWindow", {0, 0, 0, 0, 0, 0, 0, 8, 2, 0, 0, 0}},
      {"SelectionPanelWindow", {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0}},
      {"SocialListWindow", {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}},
      {"TextEditWindow", {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"TimedEntryWindow", {0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0}},
      {"UnitDetailWindow", {0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0}},
      {"UnitSelectWindow", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"WorkshopWindow", {0, 0, 0, 0, 0, 0, 0, 17, 0, 0, 0, 0}},
      {"battle screen", {0, 0, 0, 0, 0, 0, 0, 5, 3, 0, 0, 0}},
      {"home screen", {0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}},
  };
  return baseline;
}

}  // namespace app
