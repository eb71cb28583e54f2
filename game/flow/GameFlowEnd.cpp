// The one end of every battle, the return home, and the result steps of
// the campaign, board, lobby and attack battles.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/api/ServerApiBattle.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/units/BattleMap.h"
#include "game/battle/units/PathLineRenderer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/flow/TutorialDialogService.h"
#include "game/models/InventoryCounts.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/FlowScreens.h"
#include "game/flow/TutorialManager.h"
#include "game/core/BoardEntry.h"
#include "game/flow/FlowBattleView.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/FriendListService.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitSlotTable.h"
#include "game/models/UnitStatsModel.h"
#include "game/platform/AchievementService.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/scene/ScreenFader.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {

using ResultKind = FlowScreens::ResultFigures::Kind;

// The figures every result shows.
FlowScreens::ResultFigures Figures(ResultKind kind, int32_t stars, int32_t percent,
                                   const std::vector<int32_t>& commanderIds, const std::vector<int32_t>& entryIds,
                                   const std::vector<int32_t>& newCommanderIds) {
  // The amounts a1 to a4 are not set here. Each caller fills in the ones its battle has: the
  // campaign sets two, the board all four.
  FlowScreens::ResultFigures figures;
  figures.kind = kind;
  figures.stars = stars;
  figures.percent = percent;
  figures.commanderIds = commanderIds;
  figures.entryIds = entryIds;
  figures.newCommanderIds = newCommanderIds;
  return figures;
}

// The result's analytics event: the first deployed unit type and its count,
// at the campaign's chapter and stage or, for an attack, at the target.
constexpr std::string_view kDeployedTypeCategory = "battle_result_deployment";
// Joins chapter and stage into one place name, so chapter 2, stage 3 is sent as "2-3".
constexpr std::string_view kStageSeparator = "-";

// The map is sorted by type id, so "first" means the lowest id and not the earliest deployment:
// with {3: 5, 7: 2} the event carries type 3 and count 5. A battle with no deployments sends
// nothing.
void TrackDeployedType(const std::map<int32_t, int32_t>& deployedByType, bool atTarget) {
  if (deployedByType.empty()) return;
  const auto& [type, count] = *deployedByType.begin();
  std::string where;
  if (atTarget) {
    const PlayerSummary* target = FriendListService::Instance().GetTargetProfile();
    // Without a target profile the event still goes out, with an empty place.
    if (target != nullptr) where = target->userId;
  } else {
    const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
    where =
        std::to_string(campaign.currentChapter) + std::string(kStageSeparator) + std::to_string(campaign.currentStage);
  }
  AnalyticsBridge::TrackDesignEvent(kDeployedTypeCategory, std::to_string(type), where, count, {});
}

// A full-screen cut-in of an ability still playing holds the result back.
bool IsCutInPlaying() {
  // An active ability whose panel prefab name is empty has no cut-in and does not hold the result
  // back.
  for (const engine::Ref<BattleAbility>& ability : AbilityRegistry::Instance().GetActive()) {
    if (ability && !ability->view->panelPrefabName.empty()) return true;
  }
  return false;
}

}  // namespace

// Ends a battle of any mode. The first part decides whether the pending view shows now or after a
// cut-in, the second moves the flow on by mode and state, and the last clears the battle's
// leftovers whatever path was taken.
void GameFlowController::OnBattleFinished() {
  PathLineRenderer::Instance().ClearAll();
  if (IsCutInPlaying()) {
    ScreenFader& fader = ScreenFader::Instance();
    fader.StartFade(0.3f);
    fader.FadeOutAndIn(0.5f, 1.5f);
    // On this path the ability registry is not reset, so the ability whose cut-in is showing stays
    // active, and the delay takes the place of the direct ShowPending call.
    report_.StartDelay(2200);
    if (BattleInputController* input = SceneRefs::inputController.Get()) input->ResetTouchState();
  } else {
    AbilityRegistry::Instance().Reset();
    FlowBattleView::ShowPending();
  }

  // Set before the state moves on, so the lobby's result step already finds the battle marked as
  // ended.
  if (mode_ == GameMode::Lobby) FeatureLobbyModel::Instance().battleEnded = true;
  if (const FlowState battleState = BattleStateOf(mode_); battleState != FlowState::Idle) {
    // Before the battle began the result step runs at once, first part only.
    if (state_ == FlowState::Deployment) {
      // With the state still Deployment, BeginResultStep returns false and the step stops there:
      // the battle world is shut down, but no stars are stored, no report is sent and no result is
      // shown.
      RunResultStep(mode_);
      ReturnHome();
    } else if (state_ == battleState) {
      // Any state other than Deployment or the mode's battle state is left as it is, so a second
      // call that finds the result state already set does not enter it again.
      SetState(ResultStateOf(mode_));
    }
  } else if (mode_ == GameMode::Replay) {
    ReturnHome();
    InventoryCounts::Instance().ResetAndRequest();
  } else if (mode_ == GameMode::OwnBase) {
    home_.ownBaseBattleEnded = true;
    ReturnHome();
    const int32_t step = TutorialManager::Instance().GetStep();
    // The same tutorial range that ReturnHome treats apart: steps 1 to 59 start no fade here,
    // while 0 or 60 do.
    if (step < 1 || step > 59) ScreenFader::Instance().StartFade(0.0f);
  }
  // These clears come after the result step or the return home, so code run by either still finds
  // the battle's values.
  UnitSlotTable::Instance().SetBattleFlag(0);
  InventoryCounts::Instance().ClearOtherPlayer();
  UnitStatsModel::Instance().DestroyTypeEighteenCollider();
}

}  // namespace game

namespace game {

void GameFlowController::RunResultStep(GameMode resultMode) {
  switch (resultMode) {
    case GameMode::Campaign: CampaignResultStep(); break;
    case GameMode::Board: BoardResultStep(); break;
    case GameMode::Lobby: LobbyResultStep(); break;
    // A clan-war battle that never began closes as an attack does.
    case GameMode::Attack: case GameMode::ClanWar: AttackResultStep(); break;
    default: break;
  }
}

// Maps a unit type to the achievement event for winning with that type alone. Type 8 has none, so
// the offset drops by one after it and the events stay gapless: 1 gives 32, 7 gives 38, 9 gives 39
// and 15 gives 45. Zero means no event.
int32_t GameFlowController::SingleTypeWinEvent(int32_t unitType) {
  if (unitType >= 1 && unitType <= 7) return 31 + unitType;
  if (unitType >= 9 && unitType <= 15) return 30 + unitType;
  return 0;
}

// The part shared by the result steps. Everything up to the return takes effect even when it
// returns false; the result tells the caller whether the flow really is in the result state and
// the rest of its step may run.
bool GameFlowController::BeginResultStep(GameMode resultMode, FlowState resultState) {
  FlowScreens::Run(FlowScreens::steps.closeHub);
  const int32_t stars = GetStarCount();
  // One star wins a campaign or attack battle, a board battle needs three, and the lobby goes by
  // its outcome alone. Two stars therefore win an attack but lose a board battle.
  bool won = stars > 0;
  if (resultMode == GameMode::Board) won = stars > 2;
  if (resultMode == GameMode::Lobby) won = lobbyBoard_.lobbyOutcome == 1;
  if (won) {
    // Set on a win and never put back to false here. BoardResultStep reads it afterwards.
    report_.won = true;
    TutorialManager& tutorial = TutorialManager::Instance();
    if (resultMode == GameMode::Campaign || resultMode == GameMode::Lobby) {
      // Only these two exact steps grant the resource; a step between them, such as 105, does not.
      if (!tutorial.IsDone() && (tutorial.GetStep() == 100 || tutorial.GetStep() == 110)) {
        UnitStatsModel::Instance().ResetBattleCounts();
        MainSceneController::AddPremiumResource(5);
      }
    } else if (resultMode == GameMode::Attack) {
      tutorial.SetAttackWonFlag(true);
      BattleStatsModel::Instance().hasWon = true;
    }
  }
  StopBattleWorld();
  if (resultMode == GameMode::Attack) BattleStatsModel::Instance().attackStatsReady = false;
  // Only the collected pickups are dropped. The granted ids and their count must stay, because the
  // result steps still read them.
  tally_.collectedPickupIds.clear();
  // An attack keeps its world root and map loader at this point. The loader is released while its
  // pointer is still held, and only then let go.
  if (resultMode != GameMode::Attack) {
    scene_.worldRoot = engine::Ref<engine::Transform>();
    if (scene_.mapLoader) scene_.mapLoader->Release();
    scene_.mapLoader.reset();
    TutorialDialogService::Instance().Hide();
  }
  return state_ == resultState;
}

// With returnHomeAfterResult set, neither the stars nor the battle are recorded and no result
// opens; only the analytics event is sent.
void GameFlowController::CampaignResultStep() {
  if (!BeginResultStep(GameMode::Campaign, FlowState::CampaignResult)) return;
  if (!home_.returnHomeAfterResult) {
    TutorialManager& tutorial = TutorialManager::Instance();
    // Before step 16 of an unfinished tutorial the progress is not stored, though the result is
    // still shown.
    if (tutorial.IsDone() || tutorial.GetStep() >= 16) {
      AchievementService& achievements = AchievementService::Instance();
      // Clearing first and flushing after the stage calls keeps changes from before this result
      // out of the flush.
      achievements.ClearChanges();
      CampaignProgressModel& campaign = CampaignProgressModel::Instance();
      campaign.SetStageStars(GetStarCount());
      campaign.FindNextOpenStage();
      achievements.Flush();
      BattleStatsModel::Instance().RecordCampaignBattle(
          tally_.GetGrantedCount());
      PopupManager::Instance().CloseNotice();
    }
    const auto& counters = battleRecord.counters;
    // The campaign's result shows two resources and the percentage.
    FlowScreens::ResultFigures figures =
        Figures(ResultKind::Campaign, GetStarCount(), counters[BattleRecord::kDestructionPercent],
                deploy_.deployedCommanderEntityIds, tally_.grantedEntryIds, tally_.grantedCommanderIds);
    figures.a1 = counters[BattleRecord::kLootTaken1];
    figures.a2 = counters[BattleRecord::kLootTaken2];
    if (FlowScreens::ShowResult(figures)) {
      // The tutorial is checked once, before the loop, so all twenty updates run even if one of
      // them finishes it.
      if (!tutorial.IsDone() && tutorial.GetStep() > 15) {
        for (int32_t i = 0; i < 20; ++i) tutorial.Update();
      }
    }
  }
  TrackDeployedType(deploy_.deployedByType, false);
}

// Unlike the campaign's step, a win is credited before returnHomeAfterResult is looked at, so the
// achievement events count even when no result is shown.
void GameFlowController::BoardResultStep() {
  if (!BeginResultStep(GameMode::Board, FlowState::BoardResult)) return;
  if (report_.won) {
    PlayerStateModel& board = PlayerStateModel::Instance();
    if (const BoardEntry* entry = board.FindEntry(board.battleEntryId)) {
      AchievementService& achievements = AchievementService::Instance();
      achievements.MapEvent(46, 0, 1);
      // Becomes true once one of the three extra events has been recorded; only then does this
      // step flush.
      bool more = false;
      // Held in a slot, the board's flag, and an entry with a row of its own.
      for (const auto& [fired, event] : {std::pair{entry->ownerSlot >= 0, 49}, std::pair{lobbyBoard_.boardFlag, 47},
                                         std::pair{entry->rowId >= 0, 48}}) {
        // Slot 0 and row 0 count as present. An entry with ownerSlot 0, rowId -1 and the board
        // flag off records event 49 alone.
        if (!fired) continue;
        achievements.MapEvent(event, 0, 1);
        more = true;
      }
      if (more) achievements.Flush();
    }
  }
  if (!home_.returnHomeAfterResult) {
    const TutorialManager& tutorial = TutorialManager::Instance();
    if (tutorial.IsDone() || tutorial.GetStep() >= 16) PopupManager::Instance().CloseNotice();
    const auto& counters = battleRecord.counters;
    FlowScreens::ResultFigures figures =
        Figures(ResultKind::Board, GetStarCount(), counters[BattleRecord::kDestructionPercent],
                deploy_.deployedCommanderEntityIds, tally_.grantedEntryIds, tally_.grantedCommanderIds);
    figures.a1 = counters[BattleRecord::kLootTaken1];
    figures.a2 = counters[BattleRecord::kLootTaken2];
    figures.a3 = counters[BattleRecord::kLootTaken3];
    figures.a4 = counters[BattleRecord::kFourthAmount];
    FlowScreens::ShowResult(figures);
  }
  TrackDeployedType(deploy_.deployedByType, false);
}

// The win was already settled from lobbyOutcome in BeginResultStep, so no stars or figures are
// gathered here.
void GameFlowController::LobbyResultStep() {
  if (!BeginResultStep(GameMode::Lobby, FlowState::LobbyResult)) return;
  if (!home_.returnHomeAfterResult) {
    const TutorialManager& tutorial = TutorialManager::Instance();
    if (tutorial.IsDone() || tutorial.GetStep() >= 16) PopupManager::Instance().CloseNotice();
    // The window fills itself from the lobby's figures as it opens.
    FlowScreens::Run(FlowScreens::steps.openLobbyResult);
  }
  TrackDeployedType(deploy_.deployedByType, false);
}

// Closes an attack in two variants. A challenge sends its whole result and stops after the result
// window; an ordinary attack sends a report by battle id, then goes on to achievements, the flush
// and the garrison sync. returnHomeAfterResult plays no part here.
void GameFlowController::AttackResultStep() {
  if (!BeginResultStep(GameMode::Attack, FlowState::AttackResult)) return;
  const int32_t stars = GetStarCount();
  const bool won = stars > 0;
  auto& counters = battleRecord.counters;
  AchievementService& achievements = AchievementService::Instance();
  if (opponent_.isChallenge) {
    // The counters are a reference into the battle record, so the zeroes stay there for everything
    // that reads the record later, not just for this message.
    for (size_t index : {BattleRecord::kLootTaken1, BattleRecord::kLootTaken2, BattleRecord::kFourthAmount,
                         BattleRecord::kLootTaken3}) {
      counters[index] = 0;
    }
    engine::OrderedMap<int32_t, int32_t> deployments;
    for (const auto& [type, count] : deploy_.deployedSinceReport) deployments.insert_or_assign(type, count);
    ServerApi::SendChallengeResult(opponent_.challengeMessageId, stars, counters[BattleRecord::kDestructionPercent],
                                   opponent_.challengeValue3, deployments, deploy_.commandersSinceReport);
  } else {
    ServerApi::SendBattleReport(opponent_.battleId);
    BattleStatsModel::Instance().RecordPlayerBattle(
        tally_.GetGrantedCount(), stars);
    // Must come before the events below, or the flush near the end would lose them.
    achievements.ClearChanges();
  }
  if (won && !battleRecord.isMarked && !opponent_.isChallenge) {
    if (DeployedOnlyGround()) achievements.MapEvent(2, 0, 1);
    // A win with only type 9 records event 4 for type 9 and event 39. With a second type in the
    // map, both are skipped and event 5 still counts.
    if (deploy_.deployedByType.size() == 1) {
      const int32_t type = deploy_.deployedByType.begin()->first;
      achievements.MapEvent(4, type, 1);
      if (const int32_t event = SingleTypeWinEvent(type); event != 0) achievements.MapEvent(event, 0, 1);
    }
    achievements.MapEvent(5, 0, 1);
  }
  if (SceneRefs::sceneController) PlayerData::AddScore(counters[BattleRecord::kPointsChange]);
  FlowScreens::ShowResult(FlowScreens::PlayerResult(*this, stars, true));
  // Event 5 goes up by one on a win and down by one here on a loss; marked battles and challenges
  // change it neither way.
  if (!won && !battleRecord.isMarked) {
    if (opponent_.isChallenge) return;
    MainSceneController::RequestPostBattlePrompt(0);
    achievements.MapEvent(5, 0, -1);
  }
  // Reached by challenges that were won or marked, since the return above covers only unmarked
  // losses.
  if (opponent_.isChallenge) return;
  achievements.Flush();
  // The garrison the battle changed goes to the server (140039).
  CurrentEntryManager::Instance().SyncCurrentEntry();
  // A marked battle is still flushed and synced, but sends no analytics event.
  if (!battleRecord.isMarked) TrackDeployedType(deploy_.deployedByType, true);
}

}  // namespace game

namespace game {

// Picks the way home by tutorial step first and by mode second. Every path ends in Idle, even
// without a scene controller.
void GameFlowController::ReturnHome() {
  PathLineRenderer::Instance().ClearAll();
  MainSceneController* scene = SceneRefs::sceneController.Get();
  const int32_t step = TutorialManager::Instance().GetStep();
  // Step 20 is left out on purpose of this range and goes home by its mode, like a battle outside
  // the tutorial.
  if (step >= 1 && step <= 59 && step != 20) {
    // The tutorial's own battles go home by its rule.
    if (scene != nullptr) {
      scene->BeginReturnHome();
      // Steps 1 to 19 also rebuild the home scene at once; 21 to 59 only begin the return.
      if (step <= 19) scene->RebuildHomeScene();
    }
  } else if (mode_ == GameMode::Campaign || mode_ == GameMode::Attack || mode_ == GameMode::ClanWar ||
             mode_ == GameMode::Lobby || mode_ == GameMode::Board) {
    using Step = FlowScreens::WaitStep;
    const bool boardSync = MainSceneController::boardSync;
    FlowScreens::WaitOrder open;
    open.steps = boardSync ? std::vector<Step>{Step::BeginBoardSync} : std::vector<Step>{Step::Finish, Step::ResetWait};
    // If this first order is not taken, a second one is given that starts with the camera rise and
    // always includes the board sync. The music track changes only when the first order is taken
    // and no board sync is due.
    if (FlowScreens::Wait(open)) {
      if (!boardSync && scene != nullptr) MainSceneController::ToggleMusicTrack();
    } else {
      FlowScreens::WaitOrder opened{true, {Step::BeginCameraRise, Step::BeginBoardSync}, {}};
      FlowScreens::Wait(opened);
    }
    // The main scene rebuilds the home base under its wait.
    if (scene != nullptr) scene->BeginReturnHome();
  } else if (mode_ == GameMode::Replay) {
    FlowScreens::Wait({true, {FlowScreens::WaitStep::BeginBoardSync}, {}});
    if (scene != nullptr) scene->BeginReturnHome();
  } else if (mode_ == GameMode::OwnBase && scene != nullptr) {
    // The own base needs no wait: it is rebuilt directly and marked as rebuilt, without
    // BeginReturnHome.
    scene->RebuildHomeScene();
    scene->rebuilt = true;
  }
  // Comes last, after the branches above have chosen by mode and given their orders to the scene.
  SetState(FlowState::Idle);
}

}  // namespace game
