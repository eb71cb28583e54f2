#include "game/screens/MainSceneWindows.h"

#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/action_bar/StartWorkWindow.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/screens/base_layout/MapLabelWindow.h"
#include "game/screens/base_layout/SelectionPanelWindow.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/battle_result/LobbyResultWindow.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/inbox/RewardInboxWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/chat/ChatChannelPanel.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/chat/PlayerTargetWindow.h"
#include "game/screens/clan/ClanBadgeWindow.h"
#include "game/screens/clan/ClanResourceRequestWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clanwar/IconSlotGridWindow.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/clanwar/MatchRoomWindow.h"
#include "game/screens/clanwar/MatchStatusWindow.h"
#include "game/screens/clanwar/MatchSummaryWindow.h"
#include "game/screens/clanwar/UnitSelectWindow.h"
#include "game/screens/entry_board/BoardStandingsWindow.h"
#include "game/screens/entry_board/BoardTransitionWindow.h"
#include "game/screens/entry_board/EntryAssignWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/settings/ExternalLinksWindow.h"
#include "game/screens/settings/LinkConsentWindow.h"
#include "game/screens/entry_board/MaterialSlotWindow.h"
#include "game/screens/entry_board/StationedUnitsWindow.h"
#include "game/screens/settings/AccountFormWindow.h"
#include "game/screens/side_menu/BannerLinkWindow.h"
#include "game/screens/buffs/BuffDetailWindow.h"
#include "game/screens/buffs/BuffListWindow.h"
#include "game/screens/hud/CameraOverlayWindow.h"
#include "game/screens/ranking/CategoryTrackWindow.h"
#include "game/screens/battle_list/ChallengePostWindow.h"
#include "game/screens/inbox/ChoicePopup.h"
#include "game/screens/battle_list/DefenseReportWindow.h"
#include "game/screens/settings/GraphicsSettingsWindow.h"
#include "game/screens/inbox/InboxWindow.h"
#include "game/screens/rewards/LevelUpPopup.h"
#include "game/screens/side_menu/NoticeImageWindow.h"
#include "game/screens/settings/OptionsWindow.h"
#include "game/screens/ranking/RankWindow.h"
#include "game/screens/rewards/RewardCalendarWindow.h"
#include "game/screens/rewards/RewardGridWindow.h"
#include "game/screens/hud/SceneStateWindow.h"
#include "game/screens/social/SocialListWindow.h"
#include "game/screens/items/TimedEntryWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/launcher/GuideMissionWindow.h"
#include "game/screens/launcher/PlainPanelWindow.h"
#include "game/screens/settings/AccountLinkWindow.h"
#include "game/screens/profile/BattleStatsWindow.h"
#include "game/screens/upgrade/BuildingBoostWindow.h"
#include "game/screens/upgrade/BuildingDetailWindow.h"
#include "game/screens/campaign/CampaignWindow.h"
#include "game/screens/commanders/CommanderPortraitWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/replay/ReplayControlWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/screens/inbox/TextEntryWindow.h"
#include "game/screens/store/TimedListWindow.h"
#include "game/screens/hud/WalletBarWindow.h"
#include "game/screens/workshop/WorkshopWindow.h"
#include "game/screens/profile/ClanProfileWindow.h"
#include "game/screens/profile/PlayerProfileWindow.h"
#include "game/screens/profile/AchievementWindow.h"
#include "game/screens/hud/InfoSheetWindow.h"
#include "game/screens/clan/MetaEventCompanionWindow.h"
#include "game/screens/clan/MetaEventWindow.h"
#include "game/screens/settings/PagedInfoWindow.h"
#include "game/screens/settings/TextEditWindow.h"
#include "game/api/TransportNotices.h"
#include "game/screens/rewards/AttendanceRewardWindow.h"
#include "game/screens/BlankPanelWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/screens/store/RotatingShopWindow.h"
#include "game/screens/upgrade/TimeSkipWindow.h"
#include "game/screens/training/ArmyWindow.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/screens/training/TroopInfoWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/screens/training/UnitUpgradeWindow.h"
#include "game/screens/profile/AvatarPickerWindow.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/screens/upgrade/CommanderSlotWindow.h"
#include "game/screens/upgrade/GarrisonWindow.h"
#include "game/screens/profile/ListPickerWindow.h"
#include "game/screens/profile/ProfilePictureWindow.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

void MainSceneWindows::RegisterAll() {
  MainHudWindow::RegisterWindow();
  HomeHubWindow::RegisterWindow();
  ServerWaitWindow::RegisterWindow();
  CountUpRewardPanel::RegisterWindow();
  EntryAssignWindow::RegisterWindow();
  EntryBoardWindow::RegisterWindow();
  BoardStandingsWindow::RegisterWindow();
  ReplayControlWindow::RegisterWindow();
  BattleStatsWindow::RegisterWindow();
  BuildingBoostWindow::RegisterWindow();
  GarrisonWindow::RegisterWindow();
  CommanderSlotWindow::RegisterWindow();
  StationedUnitsWindow::RegisterWindow();
  MaterialSlotWindow::RegisterWindow();
  BoardTransitionWindow::RegisterWindow();
  LinkConsentWindow::RegisterWindow();
  ExternalLinksWindow::RegisterWindow();
  ObjectPlacementWindow::RegisterWindow();
  LadderWindow::RegisterWindow();
  BattleScreenWindow::RegisterWindow();
  // The side menu and the small menu windows.
  ModeFrameWindow::RegisterWindow();
  CommanderPortraitWindow::RegisterWindow();
  // A player's profile, the chat's player window, the HUD card's list
  // picker and the HUD's information sheet.
  PlayerProfileWindow::RegisterWindow();
  PlayerTargetWindow::RegisterWindow();
  ListPickerWindow::RegisterWindow();
  InfoSheetWindow::RegisterWindow();
  WalletBarWindow::RegisterWindow();
  TextEntryWindow::RegisterWindow();
  // The shared popups, the reward grid and the info windows.
  RewardGridWindow::RegisterWindow();
  RewardCalendarWindow::RegisterWindow();
  InboxWindow::RegisterWindow();
  CameraOverlayWindow::RegisterWindow();
  ChallengePostWindow::RegisterWindow();
  LevelUpPopup::RegisterWindow();
  ChoicePopup::RegisterWindow();
  // Every two-choice question of the popup manager asks through it.
  PopupManager::Instance().SetTwoChoiceBox(&ChoicePopup::AskTwoChoice);
  TextEditWindow::RegisterWindow();
  PagedInfoWindow::RegisterWindow();
  PlainPanelWindow::RegisterWindow();
  // Skipping a building's work and the blank panel.
  TimeSkipWindow::RegisterWindow();
  BlankPanelWindow::RegisterWindow();
  // The base action bar, its start-work confirmation and the placement's
  // confirm panel.
  MainMenuPanel::RegisterWindow();
  StartWorkWindow::RegisterWindow();
  SelectionPanelWindow::RegisterWindow();
  // The base layout editor and the placed object's label.
  BaseLayoutWindow::RegisterWindow();
  MapLabelWindow::RegisterWindow();
  // The catalogue.
  HubScreen::RegisterWindow();
  // The reward inbox.
  RewardInboxWindow::RegisterWindow();
  // The battle hub, the campaign window and the troop detail window.
  BattleHubWindow::RegisterWindow();
  CampaignWindow::RegisterWindow();
  TroopInfoWindow::RegisterWindow();
  // A building's level window and the selected building's detail panel.
  BuildingLevelWindow::RegisterWindow();
  BuildingDetailWindow::RegisterWindow();
  // The battle-mode launcher and the tutorial's guide dialogs.
  BattleModeLauncherWindow::RegisterWindow();
  GuideMissionWindow::RegisterWindow();
  // Chat.
  ChatWindow::RegisterWindow();
  ChatChannelPanel::RegisterWindow();
  // The unit upgrade window (the lobby registers its battle table itself).
  UnitUpgradeWindow::RegisterWindow();
  // The stores.
  TimedListWindow::RegisterWindow();
  RotatingShopWindow::RegisterWindow();
  AttendanceRewardWindow::RegisterWindow();
  // Unit training and the army window.
  UnitProductionWindow::RegisterWindow();
  ArmyWindow::RegisterWindow();
  // The player's avatar and profile picture pickers.
  AvatarPickerWindow::RegisterWindow();
  ProfilePictureWindow::RegisterWindow();
  // The commander window.
  UnitDetailWindow::RegisterWindow();
  // The clan screens.
  ClanWindow::RegisterWindow();
  // The clan war's room and overview.
  MatchRoomWindow::RegisterWindow();
  MatchResultWindow::RegisterWindow();
  // The workshop and the account link window.
  WorkshopWindow::RegisterWindow();
  AccountLinkWindow::RegisterWindow();
  // The buff, notice, social and timed entry windows.
  BuffDetailWindow::RegisterWindow();
  SceneStateWindow::RegisterWindow();
  BuffListWindow::RegisterWindow();
  BannerLinkWindow::RegisterWindow();
  NoticeImageWindow::RegisterWindow();
  SocialListWindow::RegisterWindow();
  // The clan war's participant card, summary, picker and reinforcements.
  MatchStatusWindow::RegisterWindow();
  MatchSummaryWindow::RegisterWindow();
  IconSlotGridWindow::RegisterWindow();
  UnitSelectWindow::RegisterWindow();
  ClanBadgeWindow::RegisterWindow();
  ClanResourceRequestWindow::RegisterWindow();
  AchievementWindow::RegisterWindow();
  ClanProfileWindow::RegisterWindow();
  // The rankings, rank, defense report and settings windows.
  CategoryTrackWindow::RegisterWindow();
  DefenseReportWindow::RegisterWindow();
  RankWindow::RegisterWindow();
  GraphicsSettingsWindow::RegisterWindow();
  OptionsWindow::RegisterWindow();
  AccountFormWindow::RegisterWindow();
  // The timed entry window.
  TimedEntryWindow::RegisterWindow();
  // Opened by the HUD and the battle hub, the home sequence and a lobby
  // battle's end.
  PlayerRowsWindow::RegisterWindow();
  LobbyResultWindow::RegisterWindow();
  // The clan event window and its companion.
  MetaEventWindow::RegisterWindow();
  MetaEventCompanionWindow::RegisterWindow();
  // The transport's errors and waits, shown as boxes and the wait indicator.
  TransportNotices::Subscribe();
}

}  // namespace game
