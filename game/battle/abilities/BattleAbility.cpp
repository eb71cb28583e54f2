#include "game/battle/abilities/BattleAbility.h"

#include <algorithm>
#include <array>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/control/BattleInputController.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/battle/control/BattleState.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "engine/media/Camera.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/core/BattleSettings.h"
#include "game/models/SceneRefs.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/units/CombatEntity.h"
#include "game/flow/GameFlowController.h"

namespace game {

namespace {

// Types whose end in the wave-defence mode gives back the game speed the
// battle state saved when it started them.
constexpr std::array<int32_t, 9> kSpeedRestoringTypes = {103, 104, 117, 127, 140, 141, 142, 145, 148};

// The windows the ability suspends and resumes: registered with the window
// manager and alive (a suspended window is still registered).
HomeHubWindow* HubWindow() { return WindowManager::Instance().Get<HomeHubWindow>(); }

BattleScreenWindow* BattleWindow() { return WindowManager::Instance().Get<BattleScreenWindow>(); }

engine::GameObject* MainCamera() {
  engine::Camera* camera = SceneRefs::mainCamera.Get();
  return camera != nullptr ? camera->gameObject() : nullptr;
}

}  // namespace

bool BattleAbility::IsUnitScreenMode() { return GameFlowController::Instance().mode == kUnitScreenMode; }

void BattleAbility::CentreCameraOnMap() {
  const BattleInputController* input = SceneRefs::inputController.Get();
  CameraMover* mover = input != nullptr ? input->cameraMover.Get() : nullptr;
  if (mover == nullptr) return;
  const float c = static_cast<float>(BattleWorld::Instance().GetGridWidth() / 2);
  engine::Transform* root = BattleSettings::MapRoot.Get();
  const engine::Vector3 centre = root != nullptr ? root->TransformPoint({c, 0.0f, c}) : engine::Vector3{c, 0.0f, c};
  mover->JumpTo(centre);
  mover->MoveTo(true, centre);
}

void BattleAbility::Init(int32_t type, int32_t abilityLevel, CombatEntity* castBy) {
  typeId = type;
  level = abilityLevel;
  if (IsUnitScreenMode()) level = BattleState::Instance().abilityLevel;
  caster = castBy;
}

void BattleAbility::SetTargetPoint(FixedVector point) {
  targetPoint = point;
  engine::Transform* root = BattleSettings::MapRoot.Get();
  targetWorldPosition = root ? root->TransformPoint(point.ToVector3()) : point.ToVector3();
}

void BattleAbility::SetTargetEntity(BattleEntity* entity) { targetEntity = entity; }

void BattleAbility::Begin() {
  hubWindowResumed = false;
  battleWindowResumed = false;
  BattleInputController* input = SceneRefs::inputController.Get();
  if (input != nullptr) input->aimPointsFrozen = false;

  if (usesOwnCamera) {
    if (input != nullptr) input->SetInputEnabled(false);
    if (engine::GameObject* main = MainCamera()) main->SetActive(false);
    if (engine::Camera* own = ownCamera.Get()) SceneRefs::SetActiveEffect(own);
    WorldLabelManager::SetAllVisible(false);
  }
  if (suspendsHubWindow) {
    if (Screen2DHandler* hub = HubWindow()) hub->Suspend();
  }
  if (suspendsBattleWindow) {
    if (Screen2DHandler* window = BattleWindow()) window->Suspend();
  }

  if (!panelPrefabName.empty()) {
    // A missing prefab or panel component leaves the ability without a panel.
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kPanelFolder + panelPrefabName);
    if (prefab) {
      engine::GameObject* instance = engine::Instantiate(prefab);
      panel = instance ? instance->GetComponent<AbilityPanel>() : nullptr;
      if (AbilityPanel* p = panel.Get()) {
        p->SetAbility(this);
        p->Open();
      }
    }
  }
}

void BattleAbility::ResumeWindows() {
  if (suspendsHubWindow && !hubWindowResumed) {
    if (Screen2DHandler* hub = HubWindow()) {
      hub->Resume();
      hubWindowResumed = true;
    }
  }
  if (suspendsBattleWindow && !battleWindowResumed) {
    if (BattleScreenWindow* window = BattleWindow()) {
      window->Resume();
      window->RefreshAfterAbility();
    }
    // Set even when the window is not open: it is resumed at most once.
    battleWindowResumed = true;
  }
}

void BattleAbility::OnDestroy() {
  if (IsUnitScreenMode() &&
      std::find(kSpeedRestoringTypes.begin(), kSpeedRestoringTypes.end(), typeId) != kSpeedRestoringTypes.end()) {
    if (BattleScreenWindow* window = BattleWindow()) window->SetGameSpeed(BattleState::Instance().speedBeforeAbility);
  }

  // A panel that holds the view restores it itself when it closes.
  if (usesOwnCamera && !AbilityPanel::AnyExclusiveShowing()) {
    WorldLabelManager::SetAllVisible(true);
    if (BattleInputController* input = SceneRefs::inputController.Get()) input->SetInputEnabled(true);
    if (engine::GameObject* main = MainCamera()) main->SetActive(true);
    SceneRefs::SetActiveEffect(nullptr);
  }

  ResumeWindows();

  if (AbilityPanel* p = panel.Get()) {
    p->Close();
    if (AbilityPanel* still = panel.Get()) engine::Object::DestroyImmediate(still->gameObject());
  }
  panel.Reset();
}

void BattleAbility::Start() {
  if (!BattleEntity::simulationRunning) Begin();
}

void BattleAbility::Update() {
  if (!BattleEntity::simulationRunning) Step();
}

}  // namespace game
