#include "game/screens/battle_screen/HomeHubWindow.h"

#include <algorithm>

#include "engine/assets/Prefabs.h"
#include "engine/media/Animation.h"
#include "engine/object/GameObject.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/LocalizedStringTable.h"
#include "game/flow/GameFlowController.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/screens/menus/ServerWaitWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

void SetShown(const engine::Ref<Element2D>& element, bool visible) {
  if (element) element->SetVisible(visible);
}

void Animate(const engine::Ref<Element2D>& panel) {
  if (!panel) return;
  panel->SetVisible(true);
  if (auto* animation = panel->gameObject()->GetComponent<engine::Animation>()) animation->Play();
}

}  // namespace

HomeHubWindow* HomeHubWindow::GetOpen() {
  HomeHubWindow* hub = WindowManager::Instance().Get<HomeHubWindow>();
  return hub != nullptr && hub->IsOpen() ? hub : nullptr;
}

void HomeHubWindow::ShowPanels(bool units, bool commanders, bool third) {
  SetShown(unitPanel, units);
  SetShown(commanderPanel, commanders);
  SetShown(thirdPanel, third);
  if (units || commanders || third) SetShown(panelToggle, true);
}

void HomeHubWindow::AnimatePanels(bool units, bool commanders, bool third) {
  if (units) Animate(unitPanel);
  if (commanders) Animate(commanderPanel);
  if (third) Animate(thirdPanel);
}

void HomeHubWindow::AddCommanderButton(int32_t battleId, int32_t commanderId, bool /*isNew*/) {
  if (commanderButtons.size() >= kMaxCommanderButtons ||
      std::find(commanderButtons.begin(), commanderButtons.end(), battleId) != commanderButtons.end()) {
    return;
  }
  commanderButtons.push_back(battleId);
  commanderButtonIds.push_back(commanderId);
}

void HomeHubWindow::RemoveCommanderButton(int32_t battleId) {
  const auto at = std::find(commanderButtons.begin(), commanderButtons.end(), battleId);
  if (at == commanderButtons.end()) return;
  const auto index = static_cast<int32_t>(at - commanderButtons.begin());
  commanderButtons.erase(at);
  if (static_cast<size_t>(index) < commanderButtonIds.size()) commanderButtonIds.erase(commanderButtonIds.begin() + index);
  if (selectedButton == index) {
    selectedButton = -1;
  } else if (selectedButton > index) {
    --selectedButton;
  }
}

void HomeHubWindow::SelectCommanderButton(int32_t index) {
  selectedButton = index >= 0 && index < static_cast<int32_t>(commanderButtons.size()) ? index : -1;
}

void HomeHubWindow::OnSkillFired(int32_t skillIndex) {
  if (highlightedSkill == skillIndex) highlightedSkill = -1;
}

void HomeHubWindow::MarkStars(int32_t count) {
  if (starDisplay) starsShown = count;
}

void HomeHubWindow::ShowChallengeLayout() {
  layout = kLayoutChallenge;
  resource3PanelShown = false;
}

void HomeHubWindow::SetLootAvailable3(int32_t amount) {
  if (layout == kLayoutChallenge) return;
  lootLeft[2] = amount;
  resource3PanelShown = amount > 0;
}

bool HomeHubWindow::CanDeployCommander() const {
  const auto out = static_cast<int32_t>(commanderButtons.size());
  return out < static_cast<int32_t>(kMaxCommanderButtons) && (commanderLimit <= 0 || out < commanderLimit);
}

}  // namespace game

namespace game {

bool HomeHubWindow::IsTutorialPanelShown() const { return tutorialPanel && tutorialPanel->IsVisible(); }

int32_t HomeHubWindow::GetTapMode() const { return CombatDataRegistry::Instance().AimingState; }

int32_t HomeHubWindow::GetSteeredCommanderId() const {
  if (selectedButton < 0 || static_cast<size_t>(selectedButton) >= commanderButtonIds.size()) return 0;
  return commanderButtonIds[static_cast<size_t>(selectedButton)];
}

bool HomeHubWindow::IsSelectedSkillCoolingDown() const {
  const ProgressRecordManager::RecordPtr record = ProgressRecordManager::Instance().FindRecord(GetSteeredCommanderId());
  if (!record) return false;
  const int32_t skill = CombatDataRegistry::Instance().GetChosenSkillId();
  for (int32_t i = 0; i < record->GetSkillCount(); ++i) {
    if (record->GetSkillId(i) == skill) return record->GetSkillRemainingSeconds(i) != 0;
  }
  return false;
}

void HomeHubWindow::SetUnitCount(int32_t unitType, int32_t count) {
  for (auto& entry : unitCounts) {
    if (entry.first == unitType) {
      entry.second = count;
      return;
    }
  }
  unitCounts.emplace_back(unitType, count);
}

int32_t HomeHubWindow::GetUnitCount(int32_t unitType) const {
  for (const auto& entry : unitCounts) {
    if (entry.first == unitType) return entry.second;
  }
  return 0;
}

void HomeHubWindow::ShowBattleButtons(bool first, bool second, bool third, bool force) {
  const std::array<bool, 3> shown{first, second, third};
  if (!force && shown == battleButtonsShown) return;
  battleButtonsShown = shown;
  ++battleButtonRefreshes;
}

void HomeHubWindow::ShowFirstTutorialHint() {
  if (tutorialHints.empty()) return;
  if (Element2D* hint = tutorialHints.front().Get()) hint->SetVisible(true);
}

engine::GameObject* HomeHubWindow::BuildPrefab(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("HomeHubWindow", parent);
  root->AddComponent<HomeHubWindow>();
  return root;
}

void HomeHubWindow::RegisterWindow() {
  static constexpr int32_t kWindowRow = 145;
  static constexpr const char* kPrefabPath = "UI/Windows/HomeHub";
  WindowManager::Instance().AddRow<HomeHubWindow>(kWindowRow, kPrefabPath);
  engine::Prefabs::Register(kPrefabPath, &HomeHubWindow::BuildPrefab);
}

void HomeHubWindow::StartBoardBattle() {
  PlayerStateModel::Instance().battleActive = true;
  if (ServerWaitWindow* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    wait->SetStatusText(LocalizedStringTable::Instance().GetText(kBoardBattleWaitText));
  }
  GameFlowController::Instance().BoardBattlePhase(1);
}

}  // namespace game
