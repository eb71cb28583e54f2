#include "app/MainJobLegibility.h"

namespace app {

// Generated from a run of the main job and lowered as windows are mended;
// a window or screen that reaches 0 on every count leaves the table.
const std::map<std::string, std::array<int, 6>>& LegibilityBaseline() {
  static const std::map<std::string, std::array<int, 6>> baseline = {
      {"AccountFormWindow", {0, 1, 0, 0, 0, 0}},
      {"BattleHubWindow", {1, 0, 0, 0, 0, 0}},
      {"BattleModeLauncherWindow", {0, 1, 0, 0, 0, 0}},
      {"BattleScreenWindow", {0, 2, 2, 17, 0, 0}},
      {"BuffDetailWindow", {0, 3, 0, 0, 0, 0}},
      {"CampaignWindow", {0, 1, 0, 0, 0, 0}},
      {"CategoryTrackWindow", {0, 1, 0, 0, 0, 0}},
      {"ClanWindow", {0, 1, 0, 0, 0, 0}},
      {"EntryBoardWindow", {6, 3, 0, 1, 0, 0}},
      {"HubScreen", {0, 2, 0, 0, 0, 0}},
      {"MapLabelWindow", {0, 1, 0, 0, 0, 0}},
      {"MatchRoomWindow", {1, 0, 0, 0, 0, 0}},
      {"OptionsWindow", {0, 1, 0, 0, 0, 0}},
      {"RankWindow", {0, 1, 0, 0, 0, 0}},
      {"ReplayControlWindow", {0, 8, 8, 12, 0, 0}},
      {"RotatingShopWindow", {1, 2, 0, 0, 0, 0}},
      {"SelectionPanelWindow", {0, 0, 2, 7, 0, 0}},
      {"SocialListWindow", {0, 1, 0, 0, 0, 0}},
      {"StationedUnitsWindow", {1, 1, 0, 0, 0, 0}},
      {"TimedListWindow", {0, 1, 0, 0, 0, 0}},
      {"UnitDetailWindow", {0, 3, 0, 0, 0, 0}},
  };
  return baseline;
}

}  // namespace app
