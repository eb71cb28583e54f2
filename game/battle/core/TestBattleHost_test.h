#pragma once
// Test support only: a battle host whose answers a test sets (the plain
// host's by default), installed for as long as it lives and the host
// before it put back afterwards (unless another was installed meanwhile).
// It notes what the battle hands it (the trigger zones fired, the groups
// activated) and, once taken (TakeShown), what the battle queued for the
// view: the sounds played, the aim frozen or cleared, and so on. What an
// earlier test left queued is dropped when it is made.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/Shader.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleViewEvents.h"
#include "game/battle/core/PlainBattleHost.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/EffectMode.h"
#include "game/core/EnumCode.h"

namespace game {

class TestBattleHost : public PlainBattleHost {
 public:
  TestBattleHost() : previous_(&BattleHost::Current()) {
    BattleHost::Install(this);
    BattleViewEvents::Instance().Clear();
    aim = {};
  }
  // A host the test installed over this one meanwhile stays.
  ~TestBattleHost() override {
    if (&BattleHost::Current() == this) BattleHost::Install(previous_);
  }
  TestBattleHost(const TestBattleHost&) = delete;
  TestBattleHost& operator=(const TestBattleHost&) = delete;

  // Takes what the battle queued for the view into the records below.
  void TakeShown() {
    BattleViewEvents::Instance().Drain([this](const BattleViewEvent& event) { Show(event); });
  }

  game::GameMode GameMode() const override { return mode; }
  std::vector<MapItemEntry> MapItems() const override {
    std::vector<MapItemEntry> live;
    for (const MapItemEntry& item : mapItems) {
      if (item.object) live.push_back(item);
    }
    return live;
  }
  std::vector<MapItemEntry> mapItems;
  std::vector<std::shared_ptr<TargetSensor>> SetupSensors() const override { return setupSensors; }
  std::vector<std::shared_ptr<TargetSensor>> setupSensors;
  bool InBattlePhase() const override { return inBattlePhase; }
  void PrepareBattleState() override { ++battleStatePrepared; }
  bool InEarlyTutorial() const override { return earlyTutorial; }
  bool TutorialDone() const override { return tutorialDone; }
  int32_t TutorialStep() const override { return tutorialStep; }
  bool TutorialAwaitsAction(int32_t code) const override { return awaitedTutorialAction == code; }
  void ReportTutorialAction(int32_t code) override { reportedTutorialActions.push_back(code); }
  int64_t BattleStatsValue(std::string_view key) const override {
    const auto it = battleStats.find(std::string(key));
    return it == battleStats.end() ? 0 : it->second;
  }
  BattleFigures Figures() const override { return figures; }
  std::vector<PlacedUnitSnapshot> PlacementMarks() const override { return marks; }
  void CollectReport(BattleReport& report) const override {
    report.playerName = playerName;
    report.opponentName = opponentName;
  }
  bool ReplayEnds(bool timeUp) override { return replayAtEnd || timeUp; }
  void ActivateGroup(int32_t groupId) override { activatedGroups.push_back(groupId); }
  CombatEntity* FindBaseEntity(int32_t id) const override {
    const auto it = baseEntities.find(id);
    return it == baseEntities.end() ? nullptr : it->second;
  }
  int32_t BaseBuildingType(int32_t id) const override {
    const auto it = baseBuildingTypes.find(id);
    return it == baseBuildingTypes.end() ? 0 : it->second;
  }
  int32_t ShownBaseCount(int32_t id) const override {
    const auto it = shownBaseCounts.find(id);
    return it == shownBaseCounts.end() ? 0 : it->second;
  }
  std::shared_ptr<const CombatLevelRow> StructureLevelRow(int32_t type, int32_t level) const override {
    const auto it = structureLevelRows.find({type, level});
    return it == structureLevelRows.end() ? nullptr : it->second;
  }
  void OnTriggerFired(CombatEntity& trigger) override { firedTriggers.push_back(&trigger); }
  BattleScene Scene() const override { return {mainCamera.Get(), audio.Get(), layers}; }
  int32_t WaveAbilityLevel() const override { return waveAbilityLevel; }
  int32_t WavePhase() const override { return wavePhase; }
  int32_t SpawnDoubling() const override { return spawnDoubling; }
  void SetSpawnDoubling(int32_t value) override { spawnDoubling = value; }
  bool SetUpSummonedUnit(BattleUnit& unit, int32_t troopRowId, TroopType unitType, FixedVector point, int32_t battleId,
                         bool preview, int32_t level) override {
    summonSetUps.push_back({troopRowId, unitType, battleId, preview, level});
    return setUpSummon ? setUpSummon(unit, unitType, point, battleId) : false;
  }
  bool InFirstTutorialBattle() const override { return firstTutorialBattle; }
  int32_t TutorialExpectedAction() const override { return expectedTutorialAction; }
  void RunTutorialUpdates(int32_t times) override { tutorialUpdates += times; }
  bool BaseBuildingPosition(int32_t type, engine::Vector3& position) const override {
    const auto it = buildingPositions.find(type);
    if (it == buildingPositions.end()) return false;
    position = it->second;
    return true;
  }
  void ContinueTutorialAfterStrike() override { ++tutorialContinued; }
  std::shared_ptr<engine::Shader> FindShader(const std::string& name) const {
    ++shaderLookUps;
    const auto it = shaders.find(name);
    return it == shaders.end() ? nullptr : it->second;
  }

  game::GameMode mode = GameMode::None;
  bool inBattlePhase = false;
  int32_t battleStatePrepared = 0;
  bool earlyTutorial = false;
  bool tutorialDone = true;
  int32_t tutorialStep = 0;
  // The action the first tutorial battle's step waits for; 0 for none.
  int32_t awaitedTutorialAction = 0;
  std::vector<int32_t> reportedTutorialActions;
  std::vector<int32_t> tutorialNotices;
  std::map<std::string, int64_t> battleStats;
  BattleFigures figures;
  // The battlefield's marks and the players' names a report is written with.
  std::vector<PlacedUnitSnapshot> marks;
  std::string playerName;
  std::string opponentName;
  // A replay bar at its end ends a replay whose stored frames are used up.
  bool replayAtEnd = false;
  std::map<int32_t, CombatEntity*> baseEntities;
  std::map<int32_t, int32_t> baseBuildingTypes;
  std::map<int32_t, int32_t> shownBaseCounts;
  std::map<std::pair<int32_t, int32_t>, std::shared_ptr<const CombatLevelRow>> structureLevelRows;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::AudioSource> audio;
  std::array<int32_t, 6> layers{};
  int32_t waveAbilityLevel = 1;
  int32_t wavePhase = 0;
  int32_t spawnDoubling = 0;
  // What the battle asked of the unit set-up, and the set-up itself (none:
  // no unit is set up).
  struct SummonSetUp {
    int32_t troopRowId;
    TroopType unitType;
    int32_t battleId;
    bool preview;
    int32_t level;
  };
  std::vector<SummonSetUp> summonSetUps;
  std::function<bool(BattleUnit&, TroopType unitType, FixedVector point, int32_t battleId)> setUpSummon;
  // The battle's aim, which a client's touch input would write; none
  // until a test sets it.
  AbilityAim& aim = Battle::Current().aim();
  int32_t graphicsLevel = 0;

  std::vector<int32_t> activatedGroups;
  std::vector<CombatEntity*> firedTriggers;
  std::vector<std::string> sounds;
  bool aimFrozen = false;
  int32_t aimsCleared = 0;
  int32_t panelReleases = 0;
  // The effects level, and the one kept while an ability lowered it.
  int32_t effectsLevel = 1;
  int32_t keptEffectsLevel = 0;
  std::vector<bool> overlays;
  std::vector<float> timesLeft;
  std::vector<bool> firingLooks;
  bool firstTutorialBattle = false;
  int32_t expectedTutorialAction = 0;
  int32_t tutorialUpdates = 0;
  std::vector<bool> guideOverlays;
  // The battle camera's height eases asked for: height and time.
  std::vector<std::pair<float, float>> cameraEases;
  std::map<int32_t, engine::Vector3> buildingPositions;
  int32_t tutorialContinued = 0;
  // The scene's look: effect mode (with each mode and value set), quality
  // level, what a lowered look keeps to give back, texture swaps asked
  // for, and the shaders it has by name.
  EffectMode effectMode = EffectMode::Off;
  std::vector<std::pair<EffectMode, int32_t>> effectModesSet;
  int32_t qualityLevel = 3;
  EffectMode keptEffectMode{};
  int32_t keptQualityLevel = 0;
  std::vector<bool> textureSwaps;
  std::map<std::string, std::shared_ptr<engine::Shader>> shaders;
  mutable int32_t shaderLookUps = 0;

 protected:
  // Notes one view event; a test's own host adds the kinds it keeps.
  virtual void Show(const BattleViewEvent& event) {
    std::visit([this](const auto& e) { Note(e); }, event);
  }

 private:
  void Note(const SoundPlayed& e) { sounds.push_back(e.name); }
  void Note(const CameraHeightEased& e) { cameraEases.push_back({e.height, e.t}); }
  void Note(const AimFrozen& e) { aimFrozen = e.frozen; }
  void Note(const AimCleared& /*e*/) { ++aimsCleared; }
  void Note(const AbilityPanelsReleased& /*e*/) { ++panelReleases; }
  void Note(const EffectsLevelLowered& e) {
    keptEffectsLevel = effectsLevel;
    if (e.evenWhenOff || keptEffectsLevel != 0) effectsLevel = 0;
  }
  void Note(const EffectsLevelRestored& e) {
    if (e.evenWhenOff || keptEffectsLevel != 0) effectsLevel = keptEffectsLevel > 0 ? 1 : 0;
  }
  void Note(const OverlayPlayed& e) { overlays.push_back(e.on); }
  void Note(const AbilityTimeLeftShown& e) { timesLeft.push_back(e.seconds); }
  void Note(const AbilityFiringShown& e) { firingLooks.push_back(e.firing); }
  void Note(const GuideOverlayShown& e) { guideOverlays.push_back(e.shown); }
  void Note(const TutorialNoticeShown& e) { tutorialNotices.push_back(e.textId); }
  void SetEffectMode(EffectMode mode, int32_t value) {
    effectMode = mode;
    effectModesSet.push_back({mode, value});
  }
  void Note(const SceneLookLowered& e) {
    keptEffectMode = effectMode;
    SetEffectMode(EffectMode::Off, e.effectValue);
    keptQualityLevel = qualityLevel;
    qualityLevel = 0;
  }
  void Note(const SceneLookRestored& e) {
    const bool withEffect = keptEffectMode == EffectMode::FirstEffect || keptEffectMode == EffectMode::SecondEffect;
    SetEffectMode(keptEffectMode, withEffect ? e.effectValue : e.plainValue);
    qualityLevel = keptQualityLevel;
  }
  void Note(const SceneTextureSwapped& e) { textureSwaps.push_back(e.apply); }
  void Note(const ThermalLookSwitched& e) {
    if (BattleAbility* ability = e.ability.Get()) {
      ability->ShowThermalLook(e.on, [this](const std::string& name) { return FindShader(name); });
    }
  }
  void Note(const GraphicsLevelApplied& e) {
    if (CombatEntity* entity = e.entity.Get()) entity->ShowAtGraphicsLevel(graphicsLevel);
  }
  template <class Other>
  void Note(const Other& /*e*/) {}

  BattleHost* previous_;
};

}  // namespace game
