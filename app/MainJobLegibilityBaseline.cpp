#include "app/MainJobLegibility.h"

namespace app {

// Generated from a run of the main job and lowered as windows are mended;
// a window or screen that reaches 0 on every count leaves the table. L1-L8,
// L10-L12 and L14 measure 0 everywhere. What is listed are contrast under
// 4.5 (L9, behind a lossy server only) and stat numbers with no label or icon
// beside them (L13), let through while their windows are mended. Behind a
// slow or lossy server some windows show another state (the standings,
// the commander's portrait, the battle list): their L9 counts are those of
// the seeded 5 % loss run.
const std::map<std::string, std::array<int, Legibility::kCounts>>& LegibilityBaseline() {
  static const std::map<std::string, std::array<int, Legibility::kCounts>> baseline = {
      {"AchievementWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0}},
      {"BatchFinishPopup", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}},
      {"BattleScreenWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0}},
      {"BoardStandingsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 0, 7, 0}},
      {"CategoryTrackWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0}},
      {"ChatChannelPanel", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"ClanWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"CommanderPortraitWindow", {0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0}},
      {"ConstantInfoPopup", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"LadderBattleTableWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0}},
      {"MainHudWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"MatchRoomWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0}},
      {"MatchStatusWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0}},
      {"PlayerRowsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0}},
      {"QuantityPickerPopup", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}},
      {"RankWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0}},
      {"ReplayControlWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"RewardGridWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"RotatingShopWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0}},
      {"TimedEntryWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0}},
      {"TroopInfoWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0}},
      {"UnitDetailWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0}},
      {"UnitProductionWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0}},
      {"WorkshopWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}},
      {"battle screen", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0}},
      {"home screen", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
  };
  return baseline;
}

}  // namespace app
