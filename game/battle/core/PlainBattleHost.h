#pragma once
// The host of a battle without a client: no game mode, the tutorial done,
// the flow's default figures, no base, no scene, no replay bar (a replay
// ends when its time is up), no spawns; nobody takes what the battle shows.

#include <map>
#include <set>
#include <utility>

#include "game/battle/core/BattleHost.h"

namespace game {

class PlainBattleHost : public BattleHost {
 public:
  static PlainBattleHost& Instance();

  game::GameMode GameMode() const override { return GameMode::None; }
  bool InBattlePhase() const override { return false; }
  void PrepareBattleState() override {}
  bool InEarlyTutorial() const override { return false; }
  bool TutorialDone() const override { return true; }
  int32_t TutorialStep() const override { return 0; }
  bool TutorialAwaitsAction(int32_t /*code*/) const override { return false; }
  void ReportTutorialAction(int32_t /*code*/) override {}
  int64_t BattleStatsValue(std::string_view /*key*/) const override { return 0; }
  BattleFigures Figures() const override { return {}; }

  std::vector<PlacedUnitSnapshot> PlacementMarks() const override { return {}; }
  void CollectReport(BattleReport& /*report*/) const override {}
  void ApplyReport(const BattleReport& /*report*/) override {}
  bool ReplayEnds(bool timeUp) override { return timeUp; }
  BattleUnit* DeployReplayedTroop(const ReplayDeploy& /*deploy*/) override { return nullptr; }
  CombatEntity* DeployReplayedCommander(const ReplayDeployCommander& /*deploy*/) override { return nullptr; }
  void ActivateGroup(int32_t /*groupId*/) override {}

  CombatEntity* FindBaseEntity(int32_t /*id*/) const override { return nullptr; }
  int32_t BaseBuildingType(int32_t /*id*/) const override { return 0; }
  int32_t ShownBaseCount(int32_t /*id*/) const override { return 0; }
  std::shared_ptr<const CombatLevelRow> StructureLevelRow(int32_t /*type*/, int32_t /*level*/) const override {
    return nullptr;
  }
  int32_t LobbyStructureLevel(int32_t /*type*/) const override { return 0; }
  void OnTriggerFired(CombatEntity& /*trigger*/) override {}

  engine::GameObject* SpawnAbilityUnit(TroopType /*type*/, int32_t /*levelOverride*/, float /*x*/,
                                       float /*z*/) override {
    return nullptr;
  }
  engine::GameObject* SpawnAbilityUnitAt(TroopType /*type*/, FixedVector /*position*/,
                                         int32_t /*prefabLevel*/) override {
    return nullptr;
  }

  BattleScene Scene() const override { return {}; }
  // The slot entries and records given to it (none by default: no
  // commander has an aura).
  std::shared_ptr<const AuraSlotEntry> CommanderSlotEntry(int32_t commanderId, int32_t level) const override;
  bool HasCommanderRecord(int32_t commanderId) const override;
  int32_t SlotBattleFlag() const override { return slotBattleFlag; }
  std::map<std::pair<int32_t, int32_t>, std::shared_ptr<const AuraSlotEntry>> auraSlots;
  std::set<int32_t> commanderRecords;
  int32_t slotBattleFlag = 0;
  bool SpecialEffectFlag() const override { return specialEffectFlag; }
  void ClearSpecialEffectFlag() override { specialEffectFlag = false; }
  bool specialEffectFlag = false;
  bool FacingFlag() const override { return facingFlag; }
  bool facingFlag = false;

  int32_t WaveAbilityLevel() const override { return 1; }
  int32_t WavePhase() const override { return 0; }
  int32_t SpawnDoubling() const override { return 0; }
  void SetSpawnDoubling(int32_t /*value*/) override {}
  bool SetUpSummonedUnit(BattleUnit& /*unit*/, int32_t /*troopRowId*/, TroopType /*unitType*/, FixedVector /*point*/,
                         int32_t /*battleId*/, bool /*preview*/, int32_t /*level*/) override {
    return false;
  }
  void SetAbilityInProgress(bool /*inProgress*/) override {}

  BattleUnit* FindBattleCommander(int32_t /*commanderId*/) const override { return nullptr; }
  bool SetUpAbilityUnit(BattleUnit& /*unit*/, int32_t /*troopId*/, TroopType /*unitType*/, FixedVector /*point*/,
                        int32_t /*battleId*/, int32_t /*level*/) override {
    return false;
  }
  engine::GameObject* SpawnPayloadUnit(TroopType /*type*/, int32_t /*value*/, int32_t /*level*/, bool /*defendingSide*/,
                                       bool /*notCounted*/, bool /*flagged*/, FixedVector /*position*/) override {
    return nullptr;
  }
  bool InFirstTutorialBattle() const override { return false; }
  int32_t TutorialExpectedAction() const override { return 0; }
  void RunTutorialUpdates(int32_t /*times*/) override {}
  bool BaseBuildingPosition(int32_t /*type*/, engine::Vector3& /*position*/) const override { return false; }
  void ContinueTutorialAfterStrike() override {}
  std::vector<MapItemEntry> MapItems() const override { return {}; }
  std::vector<std::shared_ptr<TargetSensor>> SetupSensors() const override { return {}; }
};

}  // namespace game
