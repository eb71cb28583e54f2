#include "game/scene/SceneBuilders.h"

#include <string>
#include <string_view>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/runtime/SceneManager.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/base/presentation/CameraMover.h"
#include "game/base/presentation/EffectModeSwitch.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/HomeScreenMode.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/base/presentation/GridOverlay.h"
#include "game/base/presentation/ModelPresenter.h"
#include "game/base/presentation/IntensityEffect.h"
#include "game/base/presentation/SceneComponents.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/base/EnvironmentPreset.h"
#include "game/data/FootprintFrame.h"
#include "game/flow/BootSequence.h"
#include "game/flow/MusicPlayer.h"
#include "game/flow/StartupMusic.h"
#include "game/models/AccountWatcher.h"
#include "game/models/ObjectLayoutView.h"
#include "game/models/SceneRefs.h"
#include "game/scene/BoardSceneHolder.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/clan/ClanBadgeWindow.h"
#include "game/screens/clan/ClanResourceRequestWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/clanwar/MatchRoomWindow.h"
#include "game/screens/clanwar/IconSlotGridWindow.h"
#include "game/screens/clanwar/MatchStatusWindow.h"
#include "game/screens/clanwar/MatchSummaryWindow.h"
#include "game/screens/clanwar/UnitSelectWindow.h"
#include "game/screens/profile/ClanProfileWindow.h"
#include "game/screens/shared/AchievementWindow.h"
#include "game/screens/shared/MetaEventCompanionWindow.h"
#include "game/screens/shared/MetaEventWindow.h"
#include "game/screens/shared/TransportNotices.h"
#include "game/screens/battlehub/RewardInboxWindow.h"
#include "game/screens/catalogue/HubScreen.h"
#include "game/screens/chat/ChatChannelPanel.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/menus/BuildingDetailWindow.h"
#include "game/screens/menus/CommanderPortraitWindow.h"
#include "game/screens/chat/PlayerTargetWindow.h"
#include "game/screens/profile/PlayerProfileWindow.h"
#include "game/screens/shared/InfoSheetWindow.h"
#include "game/screens/upgrade/ListPickerWindow.h"
#include "game/screens/upgrade/AvatarPickerWindow.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/screens/menus/ModeFrameWindow.h"
#include "game/screens/menus/BattleStatsWindow.h"
#include "game/screens/menus/BuildingBoostWindow.h"
#include "game/screens/upgrade/CommanderSlotWindow.h"
#include "game/screens/upgrade/GarrisonWindow.h"
#include "game/screens/upgrade/ProfilePictureWindow.h"
#include "game/screens/menus/ReplayControlWindow.h"
#include "game/screens/menus/ServerWaitWindow.h"
#include "game/screens/menus/TextEntryWindow.h"
#include "game/screens/menus/WalletBarWindow.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/battle_result/LobbyResultWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/screens/shared/SceneSurfaceSet.h"
#include "game/platform/AccountWebClient.h"
#include "game/platform/AccountWebService.h"
#include "game/platform/SessionKeeper.h"
#include "game/screens/entry_board/StationedUnitsWindow.h"
#include "game/screens/entry_board/EntryAssignWindow.h"
#include "game/screens/entry_board/BoardTransitionWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/entry_board/BoardStandingsWindow.h"
#include "game/screens/entry_board/ExternalLinksWindow.h"
#include "game/screens/entry_board/LinkConsentWindow.h"
#include "game/screens/entry_board/MaterialSlotWindow.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/shop_items/ObjectPlacementWindow.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/screens/training/LadderWindow.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowManager.h"
#include "game/screens/features/ChoicePopup.h"
#include "game/screens/features/LevelUpPopup.h"
#include "game/screens/features/CameraOverlayWindow.h"
#include "game/screens/features/ChallengePostWindow.h"
#include "game/screens/features/BannerLinkWindow.h"
#include "game/screens/features/BuffDetailWindow.h"
#include "game/screens/features/BuffListWindow.h"
#include "game/screens/features/InboxWindow.h"
#include "game/screens/features/NoticeImageWindow.h"
#include "game/screens/features/SceneStateWindow.h"
#include "game/screens/features/SocialListWindow.h"
#include "game/screens/features/RewardCalendarWindow.h"
#include "game/screens/features/RewardGridWindow.h"
#include "game/screens/features/CategoryTrackWindow.h"
#include "game/screens/features/DefenseReportWindow.h"
#include "game/screens/features/RankWindow.h"
#include "game/screens/features/GraphicsSettingsWindow.h"
#include "game/screens/features/OptionsWindow.h"
#include "game/screens/features/AccountFormWindow.h"
#include "game/screens/features/TimedEntryWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/launcher/GuideMissionWindow.h"
#include "game/screens/launcher/PlainPanelWindow.h"
#include "game/screens/shared/PagedInfoWindow.h"
#include "game/screens/shared/TextEditWindow.h"
#include "game/screens/shop_items/BlankPanelWindow.h"
#include "game/screens/shop_items/TimeSkipWindow.h"
#include "game/screens/menus/TimedListWindow.h"
#include "game/screens/shop_items/RotatingShopWindow.h"
#include "game/screens/shop_items/AttendanceRewardWindow.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/menus/CampaignWindow.h"
#include "game/screens/menus/AccountLinkWindow.h"
#include "game/screens/menus/WorkshopWindow.h"
#include "game/screens/training/TroopInfoWindow.h"
#include "game/screens/training/UnitUpgradeWindow.h"
#include "game/screens/training/ArmyWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/screens/action_bar/StartWorkWindow.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/screens/base_layout/MapLabelWindow.h"
#include "game/screens/base_layout/SelectionPanelWindow.h"
#include "game/screens/upgrade/unit_detail/UnitDetailWindow.h"

namespace game {
namespace {

engine::GameObject* Named(std::string_view name) { return engine::GameObject::Create(std::string(name)); }

// The base's middle cell, which the camera rig starts over.
constexpr float kBaseCentre = 25.0f;

}  // namespace

void SceneBuilders::RegisterAll() {
  NameLayers();
  engine::SceneManager::RegisterScene(0, *SceneSwitcher::GetSceneName(0), &BuildBootScene);
  engine::SceneManager::RegisterScene(BootSequence::kHomeScene, *SceneSwitcher::GetSceneName(BootSequence::kHomeScene),
                                      &BuildMainScene);
  RegisterMainSceneWindows();
  engine::SceneManager::RegisterScene(kSplashSceneIndex, kSplashSceneName, &BuildSplashScene);
  RegisterSplashLogo();
  TransportNotices::Subscribe();
}

void SceneBuilders::NameLayers() {
  static_assert(kModelPreviewLayer > kFirstGameLayer + static_cast<int>(SceneRefs::kLayerNames.size()),
                "the preview layer comes after the scene's own");
  for (size_t i = 0; i < SceneRefs::kLayerNames.size(); ++i) {
    engine::LayerMask::SetLayerName(kFirstGameLayer + static_cast<int>(i), std::string(SceneRefs::kLayerNames[i]));
  }
  engine::LayerMask::SetLayerName(kFirstGameLayer + static_cast<int>(SceneRefs::kLayerNames.size()),
                                  std::string(SceneRefs::kExtraLayerName));
  // The models the windows' 3D elements show, the layer their preview
  // cameras draw alone.
  engine::LayerMask::SetLayerName(kModelPreviewLayer, std::string(ModelPresenter::kModelLayerName));
}

void SceneBuilders::RegisterMainSceneWindows() {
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
}

void SceneBuilders::BuildBootScene() {
  BuildInterfaceRoot();
  // The session's keeper and watcher survive scene loads: a reloaded boot
  // scene finds them and makes no second pair.
  if (!AccountWatcher::Instance()) {
    engine::GameObject* session = Named("session");
    session->AddComponent<SessionKeeper>();
    session->AddComponent<AccountWatcher>();
    // The account web service's session and the client that fills it (its
    // sign-in with the platform's identity proof).
    session->AddComponent<AccountWebService>();
    session->AddComponent<AccountWebClient>();
  }
  Named("Boot")->AddComponent<BootSequence>();
  // Beside it, the start-up music on its own object (it outlives the boot
  // scene's load, then removes itself); the demo content has no clip for it.
  engine::GameObject* music = Named("StartupMusic");
  music->AddComponent<engine::AudioSource>();
  music->AddComponent<StartupMusic>();
}

engine::GameObject* SceneBuilders::BuildInterfaceRoot() {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(VeskerUI::kRootPrefabPath);
  if (prefab == nullptr) return nullptr;
  engine::GameObject* root = engine::Instantiate(prefab);
  root->SetName(std::string(SceneRefs::kInterfaceRootName));
  WindowManager::Instance().SetRoot(root->transform());
  return root;
}

void SceneBuilders::BuildMainScene() {
  // The references first: their start step runs before the others' and
  // publishes what those look up.
  Named("refs")->AddComponent<SceneRefs>();

  engine::GameObject* rig = Named("camera_rig");
  rig->transform()->SetPosition({kBaseCentre, 0.0f, kBaseCentre});
  engine::GameObject* cameraObject = engine::GameObject::Create(CameraMover::kCameraName, rig->transform());
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetLocalPosition({0.0f, 30.0f, -25.0f});
  cameraObject->transform()->SetLocalEulerAngles({50.0f, 0.0f, 0.0f});
  cameraObject->AddComponent<engine::Camera>();
  BuildCameraEffects(cameraObject);
  auto* mover = rig->AddComponent<CameraMover>();

  engine::GameObject* world = Named(SceneRefs::kWorldRootName);
  auto* holder = world->AddComponent<BoardSceneHolder>();
  holder->overlay = engine::GameObject::Create(std::string(BoardSceneHolder::kOverlayName), world->transform());
  // The ground the touches of the base and the battle hit.
  engine::GameObject* ground = Named("ground");
  ground->AddComponent<engine::PlaneCollider>();
  ground->SetLayer(kFirstGameLayer + static_cast<int>(BattleInputController::kGroundLayer));
  Named(SceneRefs::kSpawnRootName);
  Named(SceneRefs::kBattleRootName)->AddComponent<engine::AudioSource>();
  Named(SceneRefs::kLayoutViewAName)->AddComponent<ObjectLayoutView>();
  Named(SceneRefs::kLayoutViewBName)->AddComponent<ObjectLayoutView>();
  Named(SceneRefs::kGridOverlayName)->AddComponent<GridOverlay>();
  Named(SceneRefs::kFootprintFrameName)->AddComponent<FootprintFrame>();
  Named(SceneRefs::kLayoutMarkerName);
  Named(SceneRefs::kEnvironmentName)->AddComponent<EnvironmentPreset>();
  engine::GameObject* ui = BuildInterfaceRoot();
  if (ui == nullptr) ui = Named(SceneRefs::kInterfaceRootName);
  ui->AddComponent<MapSelectionController>();
  ui->AddComponent<WorldLabelManager>();
  Named(SceneRefs::kAudioName)->AddComponent<engine::AudioSource>();
  engine::GameObject* sound = Named(SceneRefs::kSoundName);
  sound->AddComponent<SoundPlayer>();
  Named(SceneRefs::kMusicName)->AddComponent<MusicPlayer>();

  engine::GameObject* controller = Named(SceneRefs::kControllerName);
  controller->AddComponent<FrameGuard>();
  controller->AddComponent<HomeScreenMode>();
  auto* input = controller->AddComponent<BattleInputController>();
  input->cameraMover = mover;
  controller->AddComponent<MainSceneController>();

  // The ground's surface that sinks under high views, with the texture pair
  // a battle ability's special view borrows between.
  engine::GameObject* surfaces = Named("surfaces");
  for (std::string_view child : {SceneSurfaceSet::kSurfaceName, SceneSurfaceSet::kTextureSourceName,
                                 SceneSurfaceSet::kTextureTargetName}) {
    engine::GameObject::Create(std::string(child), surfaces->transform());
  }
  surfaces->AddComponent<SceneSurfaceSet>();
  BuildEnvironmentEffects();
  BuildSceneHelpers();
}

void SceneBuilders::BuildEnvironmentEffects() {
  // The environment's two effects, then the switch that finds them by name.
  Named(EffectModeSwitch::kFirstEffectName)->AddComponent<IntensityEffect>();
  engine::GameObject* second = Named(EffectModeSwitch::kSecondEffectName);
  for (std::string_view part : EffectPartObjects::kPartNames) {
    engine::GameObject::Create(std::string(part), second->transform());
  }
  second->AddComponent<EffectPartObjects>();
  Named("environment_effects")->AddComponent<EffectModeSwitch>();
}

}  // namespace game
