#pragma once
// The client's battle host: the battle's questions answered from the game
// flow and the client's models. Each answer first plays what the battle
// queued for the view before it asked (FlowBattleView), as the battle
// expects to find it shown. The flow installs it when it is created or
// reset and again where a battle or a replay starts, so no battle of the
// client runs on the plain host.

#include "game/battle/core/BattleHost.h"

namespace game {

class FlowBattleHost : public BattleHost {
 public:
  static FlowBattleHost& Instance();
  // Makes it the battle's host.
  static void Install();

  // ---- the game around the battle ----
  game::GameMode GameMode() const override;
  bool InBattlePhase() const override;
  void PrepareBattleState() override;
  bool InEarlyTutorial() const override;
  bool TutorialDone() const override;
  int32_t TutorialStep() const override;
  bool TutorialAwaitsAction(int32_t code) const override;
  void ReportTutorialAction(int32_t code) override;
  int64_t BattleStatsValue(std::string_view key) const override;
  BattleFigures Figures() const override;

  // ---- the record (FlowBattleHostReport.cpp) ----
  std::vector<PlacedUnitSnapshot> PlacementMarks() const override;
  void CollectReport(BattleReport& report) const override;
  void ApplyReport(const BattleReport& report) override;
  bool ReplayEnds(bool timeUp) override;
  BattleUnit* DeployReplayedTroop(const ReplayDeploy& deploy) override;
  CombatEntity* DeployReplayedCommander(const ReplayDeployCommander& deploy) override;
  void ActivateGroup(int32_t groupId) override;

  // ---- the base ----
  CombatEntity* FindBaseEntity(int32_t id) const override;
  int32_t BaseBuildingType(int32_t id) const override;
  int32_t ShownBaseCount(int32_t id) const override;
  std::shared_ptr<const CombatLevelRow> StructureLevelRow(int32_t type, int32_t level) const override;
  int32_t LobbyStructureLevel(int32_t type) const override;
  void OnTriggerFired(CombatEntity& trigger) override;

  // ---- units ----
  engine::GameObject* SpawnAbilityUnit(TroopType type, int32_t levelOverride, float x, float z) override;
  engine::GameObject* SpawnAbilityUnitAt(TroopType type, FixedVector position, int32_t prefabLevel) override;

  // ---- the scene ----
  BattleScene Scene() const override;
  std::shared_ptr<const AuraSlotEntry> CommanderSlotEntry(int32_t commanderId, int32_t level) const override;
  bool HasCommanderRecord(int32_t commanderId) const override;
  int32_t SlotBattleFlag() const override;
  bool SpecialEffectFlag() const override;
  void ClearSpecialEffectFlag() override;
  bool FacingFlag() const override;

  // ---- abilities (FlowBattleHostAbilities.cpp) ----
  int32_t WaveAbilityLevel() const override;
  int32_t WavePhase() const override;
  bool WaveDefenceBattle() const override;
  void StepBattleMode() override;
  void CollectReplayedDrop(int32_t dropId) override;
  void ReplayStageTurn(const std::vector<int64_t>& record) override;
  void LowerLiveUnitCount(const BattleUnit& unit) override;
  int32_t SpawnDoubling() const override;
  void SetSpawnDoubling(int32_t value) override;
  bool SetUpSummonedUnit(BattleUnit& unit, int32_t troopRowId, TroopType unitType, FixedVector point, int32_t battleId,
                         bool preview, int32_t level) override;
  void SetAbilityInProgress(bool inProgress) override;
  bool InFirstTutorialBattle() const override;
  int32_t TutorialExpectedAction() const override;
  void RunTutorialUpdates(int32_t times) override;
  bool BaseBuildingPosition(int32_t type, engine::Vector3& position) const override;
  void ContinueTutorialAfterStrike() override;
  // The spawned pickups whose object is still there.
  std::vector<MapItemEntry> MapItems() const override;
  std::vector<std::shared_ptr<TargetSensor>> SetupSensors() const override;

  // ---- abilities that run by themselves (FlowBattleHostSkills.cpp) ----
  BattleUnit* FindBattleCommander(int32_t commanderId) const override;
  bool SetUpAbilityUnit(BattleUnit& unit, int32_t troopId, TroopType unitType, FixedVector point, int32_t battleId,
                        int32_t level) override;
  engine::GameObject* SpawnPayloadUnit(TroopType type, int32_t value, int32_t level, bool defendingSide,
                                       bool notCounted, bool flagged, FixedVector position) override;

 private:
  FlowBattleHost() = default;
};

}  // namespace game
