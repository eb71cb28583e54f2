#pragma once
// What the scene, the base and the battle's control ask of the game's flow
// and its tutorial, and what they tell them. The flow gives the step that finds it as the
// program loads, so the levels below it and its neighbours hold one small
// door instead of the flow's controller.

#include <cstdint>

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

 protected:
  ~FlowLink() = default;
};

}  // namespace game
