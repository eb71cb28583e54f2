// The battle starts the screens and replies call, the battle scene's
// set-up per mode, and the flow's per-battle reset.

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/api/ServerApiBattle.h"
#include "game/base/BaseView.h"
#include "game/models/BattleState.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/PlayerProfile.h"
#include "game/models/Squad.h"
#include "game/models/SquadSet.h"
#include "game/base/EnvironmentPreset.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/ChapterRow.h"
#include "game/data/rows/MainBuildingLevelRow.h"
#include "game/data/rows/StageRow.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/units/BattleMap.h"
#include "game/core/DebugLog.h"
#include "game/flow/FlowBattleHost.h"
#include "game/flow/TutorialManager.h"
#include "game/core/BoardEntry.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/SceneRefs.h"
#include "game/models/BaseLayout.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/PlayerData.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/FlowScreens.h"
#include "game/models/FriendListService.h"
#include "game/base/Building.h"
#include "game/models/UnitStatsModel.h"
#include "game/battle/control/BattleInputController.h"
#include "game/models/DeployBarModel.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/models/PickupRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/CommanderRow.h"
#include "game/models/ProgressRecord.h"
#include "engine/object/Transform.h"
#include "game/data/rows/BuildingKind.h"

namespace game {

namespace {

// The user id of the player the friend service holds as its target; the
// empty text without one.
std::string TargetUserId() {
  const PlayerSummary* target = FriendListService::Instance().GetTargetProfile();
  return target != nullptr ? target->userId : std::string();
}

}  // namespace

// ---- battle starts ----

void GameFlowController::StartFriendBattle() {
  mode_ = GameMode::Attack;
  battleRecord.isFriendly = true;
  SetOpponentAndSearch(TargetUserId());
}

void GameFlowController::StartPlayerBattle(const std::string& opponentId, int32_t value1, int32_t value2,
                                           int32_t value3) {
  mode_ = GameMode::Attack;
  battleRecord.isFriendly = false;
  opponent_.AcceptChallenge(value1, value2, value3);
  SetOpponentAndSearch(opponentId);
}

void GameFlowController::RequestRematch() {
  // The opponent of a challenge has a decimal id; any other text asks for
  // nothing.
  const std::string& id = battleRecord.opponentId;
  int32_t userId = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), userId);
  if (id.empty() || error != std::errc() || end != id.data() + id.size()) return;
  ServerApi::RequestChallenge(userId, opponent_.challengeLayoutValue);
}

void GameFlowController::StartClanWarBattle() {
  FlowScreens::Run(FlowScreens::steps.clearMatchResultPending);
  StartMode(GameMode::ClanWar);
  // The target, not the preset opponent the mode start stored.
  SetOpponentId(TargetUserId());
  SetState(FlowState::BattleLoading);
}

void GameFlowController::StartMarkedPlayerBattle() {
  mode_ = GameMode::Attack;
  battleRecord.isMarked = true;
  SetOpponentAndSearch(TargetUserId());
}

void GameFlowController::StartAttack() { StartMode(GameMode::Attack); }

void GameFlowController::StartLobbyBattle() { StartMode(GameMode::Lobby); }

void GameFlowController::StartUnitScreenMode() { StartMode(GameMode::UnitScreen); }

}  // namespace game

namespace game {

namespace {

// The lobby battle row of the selected stage; null when the selection or
// its row is missing.
std::shared_ptr<const LobbyBattleRow> SelectedLobbyRow() {
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  const int32_t index = lobby.SelectedStage - 1;
  if (index < 0 || static_cast<size_t>(index) >= lobby.stageList.size()) return nullptr;
  return GameDataRegistry::Instance().GetLobbyBattleRow(lobby.stageList[static_cast<size_t>(index)].value2);
}

// The main building's level row; null for a level without one.
std::shared_ptr<const MainBuildingLevelRow> MainLevelRow(int32_t level) {
  return PlayerProfile::Instance().GetLevelRowOf<MainBuildingLevelRow>(1, level);
}

}  // namespace

// ---- the per-battle reset ----

void GameFlowController::ResetBattleState() {
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  roster.ResetForBattle();
  fallenCommanderIds_.clear();
  report_.ResetForBattle();
  timers_.ResetForBattle();
  Squad& squad = SquadSet::Instance().ownSquad;
  battleRecord.ResetForBattle(static_cast<int32_t>(squad.CollectBusyMembers().size()));
  lobbyBoard_.ResetOutcome();
  home_.ResetForBattle();
  scene_.ResetForBattle(PlayerData::GetBattleToggle());

  GameDataRegistry& data = GameDataRegistry::Instance();
  const auto ownRow = MainLevelRow(PlayerProfile::Instance().GetValue(1));
  const auto opponentRow = MainLevelRow(BaseView::Instance().GetClampedMainLevel());
  opponent_.SetLevelRows(ownRow.get(), opponentRow.get());
  const GameConstants* constants = data.GetGameConstants();
  const bool opponentCapacity = constants != nullptr && constants->BattleValueFromSetup;
  const bool slotsFollow = opponent_.ownMainLevelRow != nullptr;
  // A mode whose row is missing keeps the capacity it had.
  std::optional<int32_t> capacity;
  if ((mode_ == GameMode::Attack || mode_ == GameMode::ClanWar) && opponentCapacity) {
    if (opponentRow) capacity = opponentRow->battleCount;
  } else if (mode_ == GameMode::Lobby) {
    if (const auto lobbyRow = SelectedLobbyRow()) capacity = lobbyRow->battleValue;
  } else if (ownRow) {
    capacity = ownRow->battleCount;
  }
  std::vector<int32_t> squadUnitTypes;
  for (const SquadUnitEntry& entry : squad.BuildUnitCounts()) squadUnitTypes.push_back(TroopIndex(entry.unitId));
  deploy_.ResetForBattle(squadUnitTypes, static_cast<int32_t>(roster.GetAvailableRecords().size()), capacity,
                         slotsFollow);
  TutorialManager::Instance().SetBattleEndedFlag(false);
  // A mode without a loot star keeps the percent it had.
  std::optional<int32_t> lootStarPercent;
  if (constants != nullptr) {
    if (mode_ == GameMode::Campaign || mode_ == GameMode::Lobby) {
      lootStarPercent = constants->BattleValueModes16;
    } else if (mode_ == GameMode::Attack || mode_ == GameMode::Replay || mode_ == GameMode::ClanWar) {
      lootStarPercent = constants->BattleValueModes235;
    }
  }
  tally_.ResetForBattle(lootStarPercent);
}

}  // namespace game

namespace game {

namespace {

// A board battle always runs four minutes.
constexpr int32_t kBoardTimeLimit = 240;

void OpenHub() { FlowScreens::Run(FlowScreens::steps.openHub); }

// An open server-wait window's end: finished, then back to no wait.
void FinishWaitWindow(bool resetWait) {
  using Step = FlowScreens::WaitStep;
  FlowScreens::WaitOrder order;
  order.steps = resetWait ? std::vector<Step>{Step::Finish, Step::ResetWait} : std::vector<Step>{Step::Finish};
  FlowScreens::Wait(order);
}

}  // namespace

// ---- the battle scene's set-up ----

void GameFlowController::OnSceneLoaded() {
  // The battle (or the replay) this scene starts asks the flow.
  FlowBattleHost::Install();
  const FlowState setupState = state_;
  switch (mode_) {
    case GameMode::Campaign:
      OpenHub();
      SetupCampaignBattle();
      if (state_ != setupState) break;  // the set-up could not go on
      // Recorded as an attack is, so that its report replays it.
      BattleCommandLog::Instance().StartRecording();
      if (skills_.firstTutorialBattle) {
        // The tutorial drives its first battle: no deployment state here.
        if (const auto& offer = FlowScreens::steps.offerHubTabs) offer(false, false, false);
        home_.returnHomeAfterResult = false;
        break;
      }
      FinishWaitWindow(true);
      SetState(FlowState::Deployment);
      break;
    case GameMode::Attack:
    case GameMode::ClanWar:
      OpenHub();
      BaseLayout::Instance().Load(false);
      SetupAttackBattle();
      FinishWaitWindow(true);
      SetState(FlowState::Deployment);
      break;
    case GameMode::Replay: {
      // The map battle just played: the same map again, as it was built.
      std::string mapName = std::exchange(scene_.replayMapName, std::string());
      const std::string& report = BattleCommandLog::Instance().ReportText;
      if (!mapName.empty()) {
        scene_.watchedReport = report;
        scene_.watchedMapName = mapName;
      } else if (!scene_.watchedMapName.empty() && scene_.watchedReport == report) {
        mapName = scene_.watchedMapName;
      } else {
        scene_.watchedReport.clear();
        scene_.watchedMapName.clear();
      }
      // A wave-defence stage's replay is fought on the base its start record
      // keeps, the player's own as the stage read it.
      BattleState& waveMode = BattleState::Instance();
      if (!mapName.empty()) {
        if (BeginMapSetup() && BuildBattleMap(mapName)) LayOutBattleMap();
      } else {
        waveMode.EnterStageReplay();
        BaseLayout::Instance().Load(false);
      }
      FinishWaitWindow(false);
      StartReplayDisplay();
      ResetBattleState();
      BattleCommandLog::Instance().StartReplay();
      // Its stage steps again from the replay's seed.
      if (mapName.empty()) waveMode.BeginStageReplay();
      // The replay shows no hub, but scores the star the battle earned at its
      // start when there was nothing to loot.
      EarnLootStarWhenNothingToLoot();
      break;
    }
    case GameMode::OwnBase:
      SetState(FlowState::OwnBaseBattle);
      break;
    case GameMode::Lobby:
    case GameMode::Board:
      OpenHub();
      if (mode_ == GameMode::Lobby) {
        SetupLobbyBattle();
      } else {
        SetupBoardBattle();
      }
      if (state_ != setupState) break;
      FinishWaitWindow(true);
      SetState(FlowState::Deployment);
      break;
    default:
      break;
  }
  MarkBaseBuildings();
}

void GameFlowController::StartReplayDisplay() {
  FlowScreens::Run(FlowScreens::steps.showReplayBar);
}

void GameFlowController::AbandonSetup(const std::string& reason) {
  DebugLog::Warning("battle set-up: " + reason);
  AbandonWait(kLoadFailedText);
}

bool GameFlowController::BeginMapSetup() {
  engine::GameObject* root = engine::GameObject::Find(std::string(kWorldRootName));
  engine::GameObject* grid = engine::GameObject::Find(std::string(kMapGridName));
  if (root == nullptr || grid == nullptr) {
    AbandonSetup("the scene has no battle map root");
    return false;
  }
  scene_.worldRoot = root->transform();
  scene_.mapLoader = std::make_shared<BattleMap>(root->transform(), grid->GetComponent<engine::AudioSource>());
  return true;
}

bool GameFlowController::BuildBattleMap(const std::string& mapName) {
  MapLoadResult result;
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  // The battle's base is the map's: the layout places and spawns its
  // structures from these records.
  loader.targetPlacements = scene_.mapLoader->Build(mapName, GetLootAvailable(0), GetLootAvailable(1),
                                             GetLootAvailable(2), &result);
  if (!result.ok()) {
    AbandonSetup("battle map " + mapName + ": " + result.message);
    return false;
  }
  if (!result.found) DebugLog::Warning("battle set-up: no battle map " + mapName);
  return true;
}

void GameFlowController::LayOutBattleMap() {
  BaseLayout& layout = BaseLayout::Instance();
  layout.placements = &PlayerDataLoader::Instance().targetPlacements;
  // The map's defenders are already in the world.
  layout.Build(false, true, true);
  scene_.mapLoader->SetActive(true);
}

void GameFlowController::EndMapSetup(bool markerPass) {
  LayOutBattleMap();
  if (mode_ == GameMode::Board) PlaceBoardCommanders();
  if (markerPass) {
    // The map's armed structures, pointed out to a beginner.
    for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(2)) {
      engine::GameObject* go = object.Get();
      if (ArmedStructure* structure = go != nullptr ? go->GetComponent<ArmedStructure>() : nullptr) {
        structure->SetMarkerShown(true);
      }
    }
  }
  PickupRegistry::Instance().BindToMapObjects();
  ResetBattleState();
  PrepareBattleHud();
  scene_.battleSceneReady = true;
  if (mode_ != GameMode::Board) RunSetupTutorialStep();
  EnvironmentPreset* environment = SceneRefs::environment.Get();
  if (environment == nullptr) return;
  if (mode_ == GameMode::Board) {
    environment->Apply(1);
    return;
  }
  // The chapter's own preset; 1 for a chapter without a row.
  GameDataRegistry& data = GameDataRegistry::Instance();
  const auto chapter = data.GetChapterRow(CampaignProgressModel::Instance().currentChapter);
  environment->Apply(chapter ? chapter->column8 : 1);
  const GameConstants* constants = data.GetGameConstants();
  if (skills_.firstTutorialBattle && constants != nullptr) environment->Apply(constants->EnvironmentPresetId);
}

void GameFlowController::RunSetupTutorialStep() {
  if (TutorialManager::Instance().GetStep() != kSetupTutorialStep) return;
  if (CampaignProgressModel::Instance().currentStage != kSetupTutorialStage) return;
  engine::Transform* root = scene_.worldRoot.Get();
  BattleInputController* input = SceneRefs::inputController.Get();
  if (root != nullptr && input != nullptr) {
    // The tutorial's scripted deployment of the unit the open hub's bar has armed.
    const int32_t unitType = FlowScreens::GetHubState().open ? DeployBarModel::Instance().GetArmedUnitType() : 0;
    input->DeployAt(unitType, 0, root->TransformPoint(kSetupTutorialPoint));
  }
  TutorialManager::Instance().ReportAction(kSetupTutorialAction);
}

void GameFlowController::PlaceBoardCommanders() {
  PlayerStateModel& board = PlayerStateModel::Instance();
  const BoardEntry* entry = board.FindEntry(board.battleEntryId);
  if (entry == nullptr) return;
  // Commander id first, its level fourth and variant fifth; a slot of id 0
  // is empty.
  for (const std::array<int32_t, 6>& slot : entry->commanders) {
    if (slot[0] != 0) PlaceBoardCommander(slot[0], slot[3], slot[4]);
  }
  // The claiming player's commander: after the user id, one place later.
  if (entry->guest && (*entry->guest)[1] != 0) {
    const std::array<int32_t, 6>& claim = *entry->guest;
    PlaceBoardCommander(claim[1], claim[4], claim[5]);
  }
}

void GameFlowController::PlaceBoardCommander(int32_t commanderId, int32_t level, int32_t variant) {
  const auto row = GameDataRegistry::Instance().GetCommanderRow(commanderId);
  Building* main = BaseView::Instance().FindBuildingOfType(1);
  CombatEntity* mainEntity = main != nullptr ? main->GetBattleEntity() : nullptr;
  if (!row || mainEntity == nullptr) {
    DebugLog::Warning("board battle: commander " + std::to_string(commanderId) + " cannot be placed");
    return;
  }
  ProgressRecord record(commanderId);
  record.level = level;
  record.variant = variant;
  BattleUnit* unit = ProgressRecordManager::SpawnCommanderUnit(record.GetPrefabName());
  if (unit == nullptr) return;
  UnitStatsModel& stats = UnitStatsModel::Instance();
  const int32_t battleId = stats.GetNextUnitId();
  stats.SetNextUnitId(battleId + 1);
  unit->SetId(battleId);
  // It defends the entry at the main building.
  unit->seeker = true;
  ProgressRecordManager::SetupBattleEntity(*unit, *row, record, mainEntity->GetPosition(), true, nullptr);
  unit->AddEventHandler(3, [](CombatEntity& e) { GameFlowController::Instance().OnUnitTargetChanged(e); });
  unit->AddEventHandler(1, [](CombatEntity& e) { GameFlowController::Instance().OnUnitLost(e); });
  const int32_t unitLayer = SceneRefs::layers[0];
  if (unitLayer >= 0) unit->gameObject()->SetLayer(unitLayer);
}

void GameFlowController::SetupCampaignBattle() {
  CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  const auto stage = GameDataRegistry::Instance().GetStageRow(campaign.currentChapter, campaign.currentStage);
  if (!stage) {
    AbandonSetup("no stage row " + std::to_string(campaign.currentChapter) + "/" +
                 std::to_string(campaign.currentStage));
    return;
  }
  if (!BeginMapSetup()) return;
  SetLootAvailable(0, campaign.GetStageValue1(*stage));
  SetLootAvailable(1, campaign.GetStageValue2(*stage));
  SetLootAvailable(2, campaign.GetStageValue3(*stage));
  timers_.battleModifierId = stage->modifierId;
  scene_.hudInfoValue = stage->battleValue;
  if (!BuildBattleMap(stage->mapName)) return;
  scene_.replayMapName = stage->mapName;
  timers_.battleTimeLimit = scene_.mapLoader->GetTimeLimit();
  EndMapSetup(campaign.currentChapter == 1);
}

void GameFlowController::SetupBoardBattle() {
  const PlayerStateModel& board = PlayerStateModel::Instance();
  const BoardEntry* entry = board.FindEntry(board.battleEntryId);
  if (entry == nullptr) {
    AbandonSetup("no board entry " + std::to_string(board.battleEntryId));
    return;
  }
  if (!BeginMapSetup()) return;
  for (size_t n = 0; n < 3; ++n) SetLootAvailable(n, 0);
  timers_.battleModifierId = 1;
  scene_.hudInfoValue = 1;
  if (!BuildBattleMap(std::to_string(entry->kindValue))) return;
  timers_.battleTimeLimit = kBoardTimeLimit;
  EndMapSetup(true);
}

void GameFlowController::SetupLobbyBattle() {
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  const int32_t index = lobby.SelectedStage - 1;
  if (index < 0 || static_cast<size_t>(index) >= lobby.stageList.size()) {
    AbandonSetup("lobby stage " + std::to_string(lobby.SelectedStage) + " of " +
                 std::to_string(lobby.stageList.size()));
    return;
  }
  const auto row = SelectedLobbyRow();
  if (!row) {
    AbandonSetup("no lobby battle row " + std::to_string(lobby.stageList[static_cast<size_t>(index)].value2));
    return;
  }
  if (!BeginMapSetup()) return;
  // The stage's army space: its troops go down only while what stands on
  // the field leaves room for them (none was room for none). The field is
  // empty at the start: the battle screen, kept for the process, zeroes the
  // space only at its first show, and the battles before would fill it.
  lobbyBoard_.lobbySpaceCapacity = row->battleValue;
  lobbyBoard_.lobbySpaceInUse = 0;
  // With the loot the lobby screens left in the record.
  if (!BuildBattleMap(row->column2)) return;
  timers_.battleTimeLimit = row->column7;
  EndMapSetup(CampaignProgressModel::Instance().currentChapter == 1);
}

void GameFlowController::SetupAttackBattle() {
  scene_.replayMapName.clear();
  // The opponent's base is laid out: its building-bound pickups find their buildings.
  PickupRegistry::Instance().BindToMapObjects();
  ResetBattleState();
  PrepareBattleHud();
  BattleCommandLog::Instance().StartRecording();
  scene_.battleSceneReady = true;
}

void GameFlowController::MarkBaseBuildings() {
  BaseView& view = BaseView::Instance();
  for (BuildingKind kind : {BuildingKind::Resource, BuildingKind::Production, BuildingKind::Visitor,
                            BuildingKind::MainBuilding, BuildingKind::Storage, BuildingKind::ArmyCamp,
                            BuildingKind::CommanderPost, BuildingKind::SquadDrop, BuildingKind::Clan,
                            BuildingKind::FlyingModel}) {
    const std::vector<Building*> buildings = view.GetBuildingsOfKind(kind);
    MarkEffectsStop(&buildings);
  }
  const std::vector<Building*> hidden = view.GetBuildingsOfKind(BuildingKind::Obstacle);
  MarkHidden(&hidden);
}

}  // namespace game
