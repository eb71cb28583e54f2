/*
 * Answers the battle's questions and carries out its requests by handing them to the game flow,
 * the tutorial, the scene and the client's models. The host keeps no state of its own, so an
 * answer is read afresh when it is asked for. The battle's view queue is played before a model is
 * read or changed, which means that even a const question can have visible effects. That call has
 * to stay first in a method, ahead of any value read for the answer.
 */
#include "game/flow/FlowBattleHost.h"
#include "game/flow/FlowBattleView.h"

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/BattleSetup.h"
#include "game/base/Building.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/base/PlayerProfile.h"
#include "game/models/BattleState.h"
#include "game/data/rows/CombatLevelRow.h"
#include "game/core/LocalizedStringTable.h"
#include "game/flow/FlowScreens.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/InventoryCounts.h"
#include "game/models/PickupRegistry.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitSlotTable.h"
#include "game/models/SceneObjects.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/BaseGrid.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {
// The tutorial's steps up to this one scale the battle's damage.
constexpr int32_t kLastEarlyTutorialStep = 14;
}  // namespace

// Created on first use and kept until the program ends, so the pointer given to the battle by
// Install stays valid. The private constructor leaves this as the way to get the host.
FlowBattleHost& FlowBattleHost::Instance() {
  static FlowBattleHost host;
  return host;
}

// Plays nothing from the view queue, and hands over the same pointer however often it is called.
void FlowBattleHost::Install() { BattleHost::Install(&Instance()); }

// ---- the game around the battle ----

GameMode FlowBattleHost::GameMode() const {
  // Within the class the name GameMode means this method, which hides the type of the same name;
  // the header therefore writes the type as game::GameMode.
  FlowBattleView::ShowPending();
  return GameFlowController::Instance().GetMode();
}

bool FlowBattleHost::InBattlePhase() const {
  FlowBattleView::ShowPending();
  return BattleState::IsInBattle();
}

void FlowBattleHost::PrepareBattleState() {
  FlowBattleView::ShowPending();
  // The result is dropped on purpose: asking for the instance is what makes sure the state is
  // there.
  BattleState::Instance();
}

bool FlowBattleHost::InEarlyTutorial() const {
  FlowBattleView::ShowPending();
  const TutorialManager& tutorial = TutorialManager::Instance();
  // Step 14 still counts and step 15 does not. A finished tutorial is never early, whatever step
  // number it holds.
  return !tutorial.IsDone() && tutorial.GetStep() <= kLastEarlyTutorialStep;
}

bool FlowBattleHost::TutorialDone() const {
  FlowBattleView::ShowPending();
  return TutorialManager::Instance().IsDone();
}

int32_t FlowBattleHost::TutorialStep() const {
  FlowBattleView::ShowPending();
  return TutorialManager::Instance().GetStep();
}

bool FlowBattleHost::TutorialAwaitsAction(int32_t code) const {
  FlowBattleView::ShowPending();
  // Outside the first tutorial battle the answer is false, even if the tutorial expects this very
  // code.
  return GameFlowController::Instance().IsFirstTutorialBattle() && TutorialManager::Instance().GetExpectedCode() == code;
}

void FlowBattleHost::ReportTutorialAction(int32_t code) {
  FlowBattleView::ShowPending();
  TutorialManager::Instance().ReportAction(code);
}

int64_t FlowBattleHost::BattleStatsValue(std::string_view key) const {
  FlowBattleView::ShowPending();
  return BattleStatsModel::Instance().GetValue(key);
}

BattleFigures FlowBattleHost::Figures() const {
  FlowBattleView::ShowPending();
  const GameFlowController& flow = GameFlowController::Instance();
  // Filled as a snapshot: timers that change later do not reach figures already handed out, so the
  // battle has to ask again.
  BattleFigures figures;
  const BattleTimers& timers = flow.GetTimers();
  figures.deploySeconds = timers.deploySeconds;
  figures.timeLimitSeconds = timers.recordedTimeLimit;
  figures.modifierId = timers.battleModifierId;
  figures.environmentPreset = flow.GetEnvironmentIndex();
  return figures;
}

// ---- the record ----

bool FlowBattleHost::ReplayEnds(bool timeUp) {
  FlowBattleView::ShowPending();
  // A replay without any bar (one run headless) counts as having an open
  // bar that is not at its end, so the battle's time ends it.
  const FlowScreens::ReplayBarState bar = FlowScreens::GetReplayBarState();
  // With no bar, barOpen is true and atEnd is false, so the result is simply timeUp. With an open
  // bar, either its end or the time is enough. A bar that exists but is closed holds the replay
  // back even when the time is up.
  const bool barOpen = !bar.exists || bar.open;
  const bool atEnd = bar.exists && bar.stopReached;
  if (!barOpen || !(atEnd || timeUp)) return false;
  // Sent only when the replay really ends, and only to a bar that exists; a headless replay just
  // returns true.
  if (bar.exists) FlowScreens::ReplayBar({{FlowScreens::ReplayCall::SetEndState, 1}});
  return true;
}

BattleUnit* FlowBattleHost::DeployReplayedTroop(const ReplayDeploy& deploy) {
  FlowBattleView::ShowPending();
  return UnitStatsModel::Instance().ReplayDeployUnit(deploy);
}

CombatEntity* FlowBattleHost::DeployReplayedCommander(const ReplayDeployCommander& deploy) {
  FlowBattleView::ShowPending();
  return ProgressRecordManager::Instance().ReplayDeploy(deploy);
}

void FlowBattleHost::ActivateGroup(int32_t groupId) {
  FlowBattleView::ShowPending();
  BattleSetup::Instance().ActivateGroup(groupId);
}

// ---- the base ----

CombatEntity* FlowBattleHost::FindBaseEntity(int32_t id) const {
  FlowBattleView::ShowPending();
  return BaseGrid::Instance().FindEntity(id);
}

int32_t FlowBattleHost::BaseBuildingType(int32_t id) const {
  FlowBattleView::ShowPending();
  const Building* building = BaseView::Instance().FindBuildingById(id);
  // 0 stands for no building with that id, so the caller needs no null check.
  return building != nullptr ? building->GetTypeId() : 0;
}

int32_t FlowBattleHost::ShownBaseCount(int32_t id) const {
  FlowBattleView::ShowPending();
  // The flag is negated: a visit asks with false, otherwise the question goes out with true.
  return InventoryCounts::Instance().GetValue(!MainSceneController::visitView, id);
}

std::shared_ptr<const CombatLevelRow> FlowBattleHost::StructureLevelRow(int32_t type, int32_t level) const {
  FlowBattleView::ShowPending();
  return PlayerProfile::Instance().GetLevelRowOf<CombatLevelRow>(type, level);
}

int32_t FlowBattleHost::LobbyStructureLevel(int32_t type) const {
  FlowBattleView::ShowPending();
  return FeatureLobbyModel::GetScaledValueA(type);
}

void FlowBattleHost::OnTriggerFired(CombatEntity& trigger) {
  FlowBattleView::ShowPending();
  GameFlowController::Instance().OnMapObjectFired(trigger);
}

// ---- units ----

engine::GameObject* FlowBattleHost::SpawnAbilityUnit(TroopType type, int32_t levelOverride, float x, float z) {
  // Takes the point as two floats and a level override, while SpawnAbilityUnitAt takes a
  // fixed-point position and a prefab level.
  FlowBattleView::ShowPending();
  return UnitStatsModel::Instance().SpawnAbilityUnit(type, levelOverride, x, z);
}

engine::GameObject* FlowBattleHost::SpawnAbilityUnitAt(TroopType type, FixedVector position, int32_t prefabLevel) {
  FlowBattleView::ShowPending();
  return UnitStatsModel::Instance().SpawnAbilityUnitAt(type, position, prefabLevel);
}

// ---- the scene ----

std::shared_ptr<const AuraSlotEntry> FlowBattleHost::CommanderSlotEntry(int32_t commanderId, int32_t level) const {
  FlowBattleView::ShowPending();
  return UnitSlotTable::Instance().FindAuraEntry(commanderId, level);
}

bool FlowBattleHost::HasCommanderRecord(int32_t commanderId) const {
  FlowBattleView::ShowPending();
  // Only whether a record exists is told; the record itself stays with its manager.
  return ProgressRecordManager::Instance().FindRecord(commanderId) != nullptr;
}

int32_t FlowBattleHost::SlotBattleFlag() const {
  FlowBattleView::ShowPending();
  return UnitSlotTable::Instance().GetBattleFlag();
}

bool FlowBattleHost::SpecialEffectFlag() const {
  FlowBattleView::ShowPending();
  return ProgressRecordManager::Instance().GetSpecialEffectFlag();
}

// Separate from SpecialEffectFlag, so the battle decides when the flag has been used.
void FlowBattleHost::ClearSpecialEffectFlag() {
  FlowBattleView::ShowPending();
  ProgressRecordManager::Instance().ClearSpecialEffectFlag();
}

bool FlowBattleHost::FacingFlag() const {
  FlowBattleView::ShowPending();
  return MainSceneController::facingFlag;
}

BattleScene FlowBattleHost::Scene() const {
  FlowBattleView::ShowPending();
  // Put together on each call rather than kept, since the scene's objects can be replaced or
  // destroyed between two battles.
  BattleScene scene;
  scene.mainCamera = SceneObjects::mainCamera.Get();
  scene.audio = SceneObjects::audioSource.Get();
  scene.layers = SceneObjects::layers;
  // The root is tested because its transform is asked for; without a root, worldRoot keeps its
  // default. The camera and the audio source are passed on as they come.
  if (engine::GameObject* root = SceneObjects::objectRoot.Get()) scene.worldRoot = root->transform();
  return scene;
}

// ---- units ----

engine::GameObject* FlowBattleHost::SpawnPayloadUnit(TroopType type, int32_t value, int32_t level, bool defendingSide,
                                                     bool notCounted, bool flagged, FixedVector position) {
  FlowBattleView::ShowPending();
  // The order changes here: the battle gives notCounted before flagged, the model takes flagged
  // before notCounted. A defending, uncounted, unflagged unit goes out as 1, 0, true. Since bool
  // and int convert silently, a swap of the two would still compile.
  return UnitStatsModel::Instance().SpawnPayloadUnit(type, value, level, defendingSide ? 1 : 0, flagged ? 1 : 0,
                                                     notCounted, position);
}

// ---- map items ----

std::vector<MapItemEntry> FlowBattleHost::MapItems() const {
  FlowBattleView::ShowPending();
  std::vector<MapItemEntry> items;
  for (const auto& [key, entry] : PickupRegistry::Instance().Entries()) {
    // An entry needs both the spawned state and an object that is still there; either one missing
    // leaves it out of the list.
    if (entry.state != PickupEntry::kStateSpawned || !entry.object) continue;
    // The place is the one recorded in the entry, not read from the object, and is turned into the
    // battle's fixed-point form.
    items.push_back({key, entry.object, FixedVector::FromVector3(entry.position)});
  }
  return items;
}

// ---- the battle set-up's sensors ----

std::vector<std::shared_ptr<TargetSensor>> FlowBattleHost::SetupSensors() const {
  FlowBattleView::ShowPending();
  // The caller gets a list of its own, whose shared pointers keep the sensors alive for as long as
  // it is held.
  return BattleSetup::Instance().GetSpawnedSensors();
}

}  // namespace game
