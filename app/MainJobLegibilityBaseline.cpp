#include "app/MainJobLegibility.h"

namespace app {

// Generated from a run of the main job and lowered as windows are mended;
// a window or screen that reaches 0 on every count leaves the table. L1-L8
// and L10-L12 measure 0 everywhere. What is listed are contrast under 4.5
// (L9, behind a lossy server only) and stat numbers with no label or icon
// beside them (L13), let through while their windows are mended. Behind a
// slow or lossy server some windows show another state (the standings,
// the commander's portrait, the battle list): their L9 counts are those of
// the seeded 5 % loss run.
const std::map<std::string, std::array<int, Legibility::kCounts>>& LegibilityBaseline() {
  static const std::map<std::string, std::array<int, Legibility::kCounts>> baseline = {
      {"AchievementWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
      {"ArmyWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"BatchFinishPopup", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
      {"BattleHubWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"BattleScreenWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"BoardStandingsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 0, 7}},
      {"BuffDetailWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"BuffListWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"BuildingBoostWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
      {"BuildingLevelWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
      {"CampaignWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
      {"CategoryTrackWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}},
      {"ChatChannelPanel", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"ClanBadgeWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"ClanResourceRequestWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"ClanWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15}},
      {"CommanderPortraitWindow", {0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0}},
      {"ConstantInfoPopup", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"CountUpRewardPanel", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
      {"EntryBoardWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
      {"GarrisonWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"HubScreen", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}},
      {"LadderBattleTableWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
      {"LadderWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
      {"MainHudWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"MatchRoomWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"MatchStatusWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}},
      {"MaterialSlotWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}},
      {"MetaEventWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
      {"ObjectPlacementWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
      {"PagedInfoWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"PlayerRowsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 6}},
      {"QuantityPickerPopup", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
      {"RankWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12}},
      {"ReplayControlWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"RewardCalendarWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"RewardGridWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"RotatingShopWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"StationedUnitsWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"TimeSkipWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"TimedEntryWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
      {"TimedListWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}},
      {"TroopInfoWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}},
      {"UnitDetailWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"UnitProductionWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"UnitSelectWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
      {"UnitUpgradeWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
      {"WorkshopWindow", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
      {"battle screen", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
      {"home screen", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"result screen", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
  };
  return baseline;
}

}  // namespace app
