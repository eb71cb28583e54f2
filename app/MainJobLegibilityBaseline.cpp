#include "app/MainJobLegibility.h"

namespace app {

// Generated from a run of the main job and lowered as windows are mended;
// a window or screen that reaches 0 on every count leaves the table. L1-L8,
// L11 and L12 measure 0 everywhere. What is listed are windows opened later
// drawn over the one measured (L10: a board's passage under the board it
// opens), contrast under 4.5 (L9, behind a lossy server only) and stat
// numbers with no label or icon beside them (L13), let through while their
// windows are mended. Behind a slow or lossy server some windows show
// another state (the standings, the commander's portrait, the battle
// list): their L9 counts are those of the seeded 5 % loss run.
const std::map<std::string, std::array<int, Legibility::kCounts>>& LegibilityBaseline() {
  static const std::map<std::string, std::array<int, Legibility::kCounts>> baseline = {
      {"AchievementWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
      {"ArmyWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21}},
      {"BaseLayoutWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}},
      {"BatchFinishPopup", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
      {"BattleHubWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}},
      {"BattleScreenWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}},
      {"BattleStatsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20}},
      {"BoardStandingsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 0, 7}},
      {"BoardTransitionWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}},
      {"BuffDetailWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10}},
      {"BuffListWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"BuildingBoostWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
      {"BuildingLevelWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
      {"CampaignWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
      {"CategoryTrackWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}},
      {"ChatChannelPanel", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"ClanBadgeWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"ClanResourceRequestWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"ClanWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21}},
      {"CommanderPortraitWindow", {0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0}},
      {"ConstantInfoPopup", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"CountUpRewardPanel", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
      {"EntryAssignWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"EntryBoardWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
      {"GarrisonWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"HomeHubWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13}},
      {"HubScreen", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}},
      {"LadderBattleTableWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
      {"LadderWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16}},
            {"LoadingWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"LobbyResultWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
      {"MainHudWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"MatchResultWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13}},
      {"MatchRoomWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"MatchStatusWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}},
      {"MatchSummaryWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32}},
      {"MaterialSlotWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}},
      {"MetaEventWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10}},
      {"ObjectPlacementWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
      {"PagedInfoWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"PlayerRowsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 6}},
      {"QuantityPickerPopup", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
      {"RankWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25}},
      {"ReplayControlWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}},
      {"RewardCalendarWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"RewardGridWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"RotatingShopWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13}},
      {"StationedUnitsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"TimeSkipWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"TimedEntryWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}},
      {"TimedListWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15}},
      {"TroopInfoWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}},
      {"UnitDetailWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}},
      {"UnitProductionWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10}},
      {"UnitSelectWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
      {"UnitUpgradeWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11}},
      {"WalletBarWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
      {"WorkshopWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24}},
      {"battle screen", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16}},
      {"home screen", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"result screen", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
  };
  return baseline;
}

}  // namespace app
