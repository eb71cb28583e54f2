// Deployment by touch: the pickup tap, the tap and the hold that deploy the
// unit or commander selected on the hub, the chosen squad row, and the drop
// point.

#include <string>

#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/SquadSet.h"
#include "game/battle/control/BattleInputController.h"
#include "game/models/DeployBarLink.h"
#include "game/models/DeployBarModel.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/base/presentation/GridOverlay.h"
#include "game/data/PrefabSpawner.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/FlowLink.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/BaseGrid.h"
#include "game/battle/control/TapPickup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

using engine::Vector3;

namespace {

constexpr int32_t kOutsideMapText = 4387;
constexpr int32_t kBlockedCellText = 80;
constexpr int32_t kNoUnitLeftText = 81;
constexpr int32_t kArmySpaceFullText = 4734;
constexpr int32_t kSquadTitleText = 2;
constexpr int32_t kSquadDeployedText = 2444;
// A clan-war squad of this kind gives its commander for one deployment.
constexpr int32_t kSingleDeploySquadKind = 2;
// Tutorial steps and the actions the deployments report.
constexpr int32_t kTutorialBattleStep = 130;
constexpr int32_t kTutorialBattleStage = 2;
constexpr int32_t kCommanderDeployAction = 108;
constexpr int32_t kUnitDeployAction = 102;
constexpr int32_t kFirstDeployStep = 100;
constexpr int32_t kFirstDeployReport = 1004;

void ShowText(int32_t textId) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                          LocalizedStringTable::Instance().GetText(textId));
}

// What a cell allows a deploy; the values are BaseLayout::GetBuildState's.
enum class DeployCell : int32_t {
  OffMap = 0,
  Blocked = 1,  // a grown footprint lies on it
  Free = 2,
};

DeployCell DeployStateAt(const Vector3& local) {
  return static_cast<DeployCell>(
      BaseGrid::Instance().GetBuildState(engine::SaturateToInt32(local.x), engine::SaturateToInt32(local.z)));
}

// A point just off the map is pulled onto its edge cells: 0.1 on the low
// side, the last row or column on the high side.
Vector3 PullIntoMap(Vector3 p) {
  const BaseGrid& layout = BaseGrid::Instance();
  const int32_t x = engine::SaturateToInt32(p.x);
  const int32_t z = engine::SaturateToInt32(p.z);
  if (x < 0) {
    p.x = 0.1f;
  } else if (x > layout.width - 1) {
    p.x = static_cast<float>(layout.width - 1);
  }
  if (z < 0) {
    p.z = 0.1f;
  } else if (z > layout.height - 1) {
    p.z = static_cast<float>(layout.height - 1);
  }
  return p;
}

// The deploy state of a map-local point, pulled into the map when it lies
// outside; the point is updated to where it was tested.
DeployCell ResolveDeployState(Vector3& p) {
  DeployCell state = DeployStateAt(p);
  if (state == DeployCell::OffMap) {
    p = PullIntoMap(p);
    state = DeployStateAt(p);
  }
  return state;
}

// The first chapter points the beginner at the map's defences until the
// first deployment.
constexpr int32_t kMarkedChapter = 1;

void HideStructureMarkers() {
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(2)) {
    engine::GameObject* go = object.Get();
    if (ArmedStructure* structure = go != nullptr ? go->GetComponent<ArmedStructure>() : nullptr) {
      structure->SetMarkerShown(false);
    }
  }
}

void ShowBlockedCell() {
  if (GridOverlay* overlay = SceneRefs::gridOverlay.Get()) overlay->Show(true, true, true);
  ShowText(kBlockedCellText);
}

}  // namespace

bool BattleInputController::HandlePickupTap() {
  if (!touchReleased) return false;
  engine::RaycastHit hit;
  if (!Cast(touchEndPosition, kPickupLayer, hit) || hit.collider == nullptr) return false;
  TapPickup* pickup = hit.collider->gameObject()->GetComponent<TapPickup>();
  if (pickup == nullptr) return false;
  pickup->Collect();
  return true;
}

void BattleInputController::HandleDeployTouch() {
  if (FlowLink::Get().IsBoardBattleMode() && !PlayerStateModel::Instance().battleActive) return;
  if (commanderSelected) return;
  DeployBarModel& bar = DeployBarModel::Instance();
  if (DeployBarLink::Open() == nullptr || bar.IsDeployLocked()) return;
  const int32_t unit = bar.GetArmedUnitType();
  const int32_t commander = bar.GetArmedCommanderId();
  const bool dropMode = bar.dropPointMode;
  // A chosen squad row lands where the next tap places the drop point.
  const bool squadArmed = unit == 0 && commander == 0 && bar.squadDeployArmed;
  const bool nothingToDeploy = (unit == 0 && commander == 0) || dropMode;
  engine::RaycastHit hit;

  if (touchBegan) {
    deployTimer = 0.0f;
    deployRepeating = false;
    // A unit just chosen: the first touch shows where it may land.
    if (unit != 0 && bar.IsUnitSelectionRecent()) {
      if (GridOverlay* overlay = SceneRefs::gridOverlay.Get()) overlay->Show(true, true, false);
    }
    return;
  }
  if (touchHeld) {
    if (nothingToDeploy) return;
    if (touchMoved && !deployRepeating) return;  // a drag pans the camera instead
    if (!deployRepeating) {
      deployTimer += frameRealDelta;
      if (!(deployTimer > 0.25f)) return;
      deployTimer = 0.1f;
      deployRepeating = true;
      inputEnabled = false;  // the camera stops following the finger
    }
    deployTimer += frameRealDelta;
    if (!(deployTimer >= 0.1f)) return;
    deployTimer -= 0.1f;
    if (Cast(touchPosition, kGroundLayer, hit) && DeployAt(unit, commander, hit.point)) ++deployCount;
    return;
  }
  if (!touchReleased) return;
  inputEnabled = true;
  if (deployRepeating) {
    // The release of a hold deploys nothing more.
    deployRepeating = false;
    if (deployCount > 0) deployCount = 0;
    return;
  }
  if (touchMoved) return;
  if (!nothingToDeploy) {
    if (Cast(touchEndPosition, kGroundLayer, hit)) DeployAt(unit, commander, hit.point);
    return;
  }
  if ((!dropMode && !squadArmed) || !Cast(touchEndPosition, kGroundLayer, hit)) return;
  FlowLink& flow = FlowLink::Get();
  if (!flow.IsBattleSceneReady()) return;
  Vector3 p = ToMapLocal(hit.point);
  switch (ResolveDeployState(p)) {
    case DeployCell::Free:
      flow.PlaceDropPoint(p.x, p.z, true);
      if (dropMode) bar.dropPointMode = false;
      if (squadArmed) bar.squadDeployArmed = false;
      break;
    case DeployCell::Blocked:
      ShowBlockedCell();
      break;
    case DeployCell::OffMap:
    default:
      ShowText(kOutsideMapText);
      break;
  }
}

bool BattleInputController::DeployAt(int32_t unitType, int32_t commanderId, const Vector3& worldPoint) {
  FlowLink& flow = FlowLink::Get();
  if (!flow.IsBattleSceneReady()) return false;
  Vector3 p = ToMapLocal(worldPoint);
  const DeployCell state = ResolveDeployState(p);
  if (state == DeployCell::OffMap) {
    ShowText(kOutsideMapText);
    return false;
  }
  if (state == DeployCell::Blocked) {
    ShowBlockedCell();
    return false;
  }
  if (GridOverlay* overlay = SceneRefs::gridOverlay.Get(); overlay != nullptr && overlay->IsVisible()) {
    overlay->StartAutoHide();
  }
  if (CampaignProgressModel::Instance().currentChapter == kMarkedChapter) HideStructureMarkers();
  if (unitType == 0) {
    ProgressRecordManager& roster = ProgressRecordManager::Instance();
    if (commanderId == 0 || !roster.IsReady(commanderId)) return false;
    flow.StartBattle();
    // Spawns the commander and records command 1.
    engine::GameObject* deployed = roster.Deploy(commanderId, true, p.x, p.z);
    if (deployed == nullptr) return false;
    return AfterCommanderDeployed(commanderId, deployed);
  }

  UnitStatsModel& units = UnitStatsModel::Instance();
  const TroopType type = TroopTypeOf(unitType);
  const int32_t count = units.GetUnitCount(type);
  if (count < 1) {
    ShowText(kNoUnitLeftText);
    return false;
  }
  flow.StartBattle();
  DeployBarLink* hub = DeployBarLink::Open();
  // A touch in the lobby battles is told of a full army space by its own
  // box, before the deploy's check (which stays for its other callers).
  if (hub != nullptr && flow.IsLobbyBattleMode() &&
      UnitStatsModel::ExceedsLobbySpace(UnitStatsModel::LobbyEntryOf(unitType))) {
    ShowText(kArmySpaceFullText);
    return false;
  }
  // Spawns the unit and records command 0.
  if (units.DeployUnit(type, p.x, p.z) == nullptr) return false;
  if (hub != nullptr) hub->SetUnitCount(unitType, count - 1);
  AfterUnitDeployed();
  return true;
}

bool BattleInputController::AfterCommanderDeployed(int32_t commanderId, engine::GameObject* deployed) {
  if (FlowLink::Get().IsClanWarMode()) {
    SquadSet& squads = SquadSet::Instance();
    if (commanderId == squads.squadCommanderId) {
      squads.squadCommanderDeployed = true;
      if (DeployBarLink* hub = DeployBarLink::Open()) hub->RefreshSquadRows();
      if (squads.squadKind == kSingleDeploySquadKind) {
        PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice,
                                                LocalizedStringTable::Instance().GetText(kSquadTitleText),
                                                LocalizedStringTable::Instance().GetText(kSquadDeployedText));
        return false;
      }
    }
  }
  FlowLink& tutorial = FlowLink::Get();
  if (IsTutorialFirstDeployment() && deployed != nullptr) {
    if (BattleUnit* unit = deployed->GetComponent<BattleUnit>()) {
      ProgressRecordManager::Instance().tutorialCommander = engine::Ref<BattleUnit>(unit);
    }
  }
  if (tutorial.TutorialExpectedCode() == kCommanderDeployAction) tutorial.ReportTutorialAction(kCommanderDeployAction);
  return true;
}

void BattleInputController::AfterUnitDeployed() {
  FlowLink& tutorial = FlowLink::Get();
  DeployBarLink* hub = DeployBarLink::Open();
  if (IsTutorialFirstDeployment()) {
    // The tutorial's battle waits, stopped, for this first unit.
    BattleWorld::Instance().stopped = false;
    if (hub != nullptr) hub->ShowFirstTutorialHint();
    if (BattleUnit* commander = ProgressRecordManager::Instance().GetTutorialCommander()) commander->AfterSpawnSetup();
  }
  if (tutorial.TutorialExpectedCode() == kUnitDeployAction) {
    if (hub != nullptr) hub->SetOptionalButtons(true, true, true, true);
    if (hideGuideOverlayStep) hideGuideOverlayStep();
  }
  if (tutorial.TutorialStep() == kFirstDeployStep) {
    tutorial.ReportTutorialAction(kFirstDeployReport);
    cameraLocked = false;
  }
}

bool BattleInputController::IsTutorialFirstDeployment() {
  return FlowLink::Get().TutorialStep() == kTutorialBattleStep &&
         CampaignProgressModel::Instance().currentStage == kTutorialBattleStage;
}

}  // namespace game
