#pragma once
// What the models, the services, the scene, the base and the battle's
// control ask of the game's flow and its tutorial, and what they tell them. The flow gives the step that finds it as the
// program loads, so the levels below it and its neighbours hold one small
// door instead of the flow's controller.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/battle/core/GameMode.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/rows/TroopType.h"
#include "game/net/messages/RunState.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CombatEntity;
struct TutorialActionRow;
struct TutorialStepRow;

class FlowLink {
 public:
  // The flow; the flow's controller gives the step as the program loads.
  static FlowLink& Get() { return getStep(); }
  using GetStep = FlowLink& (*)();
  static inline GetStep getStep = nullptr;

  // The battle's mode and state.
  virtual bool IsCampaignMode() const = 0;
  virtual bool IsAttackMode() const = 0;
  virtual bool IsReplayMode() const = 0;
  virtual bool IsClanWarMode() const = 0;
  virtual bool IsLobbyBattleMode() const = 0;
  virtual bool IsBoardBattleMode() const = 0;
  virtual bool IsCampaignOrAttackResult() const = 0;
  virtual bool IsFirstTutorialBattle() const = 0;
  virtual bool IsBattleSceneReady() const = 0;
  // The battle record's marked flag.
  virtual bool IsMarked() const = 0;
  // The opponent's battle id and whether the battle is a challenge.
  virtual int64_t OpponentBattleId() const = 0;
  virtual bool OpponentIsChallenge() const = 0;
  // The battle's modifier (its timers' row).
  virtual int32_t BattleModifierId() const = 0;
  // The home window stays down after the result.
  virtual bool HomeWindowSuppressed() const = 0;
  virtual GameMode Mode() const = 0;
  virtual bool IsUnitScreenMode() const = 0;
  virtual bool IsFriendlyBattle() const = 0;
  // The battle's outcome as the flow has it.
  virtual bool HasWonBattle() const = 0;
  virtual int64_t OpponentFriendEntryId() const = 0;
  virtual int64_t BattleReference() const = 0;
  // A building of this kind counts toward the battle's destruction score.
  virtual bool IsScoredBuildingKind(BuildingKind kind) const = 0;
  // The battle record's counter at the index (BattleRecord's indices).
  virtual int32_t BattleCounter(size_t index) const = 0;
  // The lobby battle's army space: in use on the field, and its limit.
  virtual int32_t LobbySpaceInUse() const = 0;
  virtual int32_t LobbySpaceCapacity() const = 0;
  // The end times of the timed events (Unix seconds).
  virtual int64_t PointsEventEnd() const = 0;
  virtual int64_t EventEnd2() const = 0;
  virtual int64_t EventEnd3() const = 0;

  // What the scene and the battle tell the flow.
  virtual void Update() = 0;
  virtual void OnSceneLoaded() = 0;
  virtual void StartBattle() = 0;
  virtual void PlaceDropPoint(float x, float y, bool fromTouch) = 0;
  virtual void OnUnitLost(CombatEntity& entity) = 0;
  virtual void OnUnitTargetChanged(CombatEntity& entity) = 0;
  virtual void NoteFallenCommander(int32_t commanderId) = 0;
  virtual void KeepBaseExtraValue(int32_t value) = 0;
  virtual void CollectPickup(int32_t pickupKey) = 0;
  // Plays everything the battle queued for its view, in its order.
  virtual void ShowPendingBattleViews() = 0;
  // What the battle's buildings, units and commanders tell the flow.
  virtual void OnBuildingDamaged(CombatEntity& entity) = 0;
  virtual void OnBuildingDestroyed(CombatEntity& entity) = 0;
  virtual void OnGarrisonFired(CombatEntity& entity) = 0;
  virtual void OnDropBuildingFired(CombatEntity& entity) = 0;
  virtual void OnUnitDeployed(TroopType type, engine::GameObject* unit) = 0;
  virtual void OnCommanderDeployed(int32_t entityId, engine::GameObject* commander) = 0;
  virtual void TakeLobbySpace(int32_t space) = 0;
  // Counts one more use of the skill button at the position; the count before it.
  virtual int32_t CountSkillUse(size_t position) = 0;
  virtual bool AreSkillReportsBlocked() const = 0;
  virtual void NoteCommanderSkillUsed() = 0;

  // What the server's replies tell the flow.
  virtual void StartPlayerBattle(const std::string& opponentId, int32_t value1, int32_t value2, int32_t value3) = 0;
  virtual void StartClanWarBattle() = 0;
  virtual void EndBattleEarly() = 0;
  // The text with the chosen opponent's name in it.
  virtual std::string ChosenOpponentText(int32_t textId) const = 0;
  virtual void KeepStatsValue(int32_t value) = 0;
  // The daily run's status replaces the kept one; its finish ends it.
  virtual void ReplaceDailyRun(RunState state, int32_t count, int32_t seconds, float receivedAt) = 0;
  virtual void FinishDailyRun(int32_t seconds, float receivedAt) = 0;
  virtual void SetPointsEventEnd(int64_t end) = 0;
  virtual void SetEventEnd2(int64_t end) = 0;
  virtual void SetEventEnd3(int64_t end) = 0;

  // The tutorial's state, and what the base and the battle tell it.
  virtual bool IsTutorialDone() const = 0;
  virtual bool IsTutorialFinished() const = 0;
  virtual int32_t TutorialStep() const = 0;
  virtual int32_t TutorialState() const = 0;
  virtual int32_t TutorialExpectedCode() const = 0;
  virtual int32_t TutorialConfirmedStep() const = 0;
  virtual const TutorialStepRow* CurrentTutorialStepRow() const = 0;
  virtual const TutorialActionRow* CurrentTutorialActionRow() const = 0;
  virtual bool IsTutorialAwaitingAction() const = 0;
  virtual bool IsTutorialFirstGateActive() const = 0;
  virtual bool IsTutorialSecondGateActive() const = 0;
  virtual bool IsTutorialThirdGateActive() const = 0;
  // A tutorial dialog is on screen.
  virtual bool IsTutorialDialogShowing() const = 0;
  virtual void ReportTutorialAction(int32_t code) = 0;
  virtual void StartTutorial(int32_t confirmed) = 0;
  virtual bool TryStartSecondTutorialTrack() = 0;
  // The server's confirmation of a tutorial step.
  virtual void ConfirmTutorialStep(int32_t step, int32_t value) = 0;
  // The player data's marks that each of the two unit pages was seen.
  virtual void SetTutorialUnitPageSeenA(bool seen) = 0;
  virtual void SetTutorialUnitPageSeenB(bool seen) = 0;

 protected:
  ~FlowLink() = default;
};

}  // namespace game
