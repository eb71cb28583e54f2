#include "game/screens/action_bar/MainMenuPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "game/base/BaseView.h"
#include "game/base/CommanderPostBuilding.h"
#include "game/base/SpawnManager.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/platform/ClientSettings.h"
#include "game/core/LocalizedStringTable.h"
#include "game/flow/ResourceBuilding.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/models/SceneRefs.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/screens/training/UnitUpgradeWindow.h"
#include "game/screens/menus/ServerWaitWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/entry_board/CommanderEntryWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/shop_items/ItemSlotsWindow.h"
#include "game/screens/shop_items/ObjectPlacementWindow.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/screens/upgrade/CommanderSlotWindow.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/data/rows/BuildingKind.h"

namespace game {

namespace {


engine::IEnumerator ReadyAfter(engine::Ref<MainMenuPanel> bar, uint32_t run, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (bar && bar->actionsReadyRun() == run) bar->actionsReady = true;
}

}  // namespace

void MainMenuPanel::ShowContextButtons(engine::GameObject* object, Building* building) {
  contextObject = object;
  selectedObject = building;
}

void MainMenuPanel::OnShowcase() {
  Close();
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(nullptr);
  SpawnManager::Instance().EnterCloseUp();
}

int32_t MainMenuPanel::DefaultActionCode(int32_t kind, int32_t level) {
  switch (static_cast<BuildingKind>(kind)) {
    case BuildingKind::Production:
      return kActionProduction;
    case BuildingKind::UnitUpgrade:
      return kActionUnitUpgrade;
    case BuildingKind::Clan:
      return level > 0 ? kActionClanWindow : 0;
    case BuildingKind::CommanderPost:
      return kActionCommanderSlots;
    case BuildingKind::SquadDrop:
      return kActionKind17Window;
    case BuildingKind::ItemSlots:
      return kActionItemSlots;
    default:
      return kActionInfo;
  }
}

void MainMenuPanel::BlockActionsBriefly(float delay) {
  actionsReady = false;
  StartCoroutine(ReadyAfter(engine::Ref<MainMenuPanel>(this), ++blockRun_, delay + kActionBlockSeconds));
}

void MainMenuPanel::RunDefaultAction() {
  Building* building = selectedObject.Get();
  if (building == nullptr) return;
  BlockActionsBriefly(0.0f);
  if (auto* production = WindowManager::Instance().Get<UnitProductionWindow>();
      production != nullptr && production->IsOpen() && !UnitProductionWindow::ready) {
    return;
  }
  if (!MainHudWindow::hudInputReady) return;
  // The item window, open or about to open, keeps the bar passive.
  if (ObjectPlacementWindow::GetOpen() != nullptr) return;
  if (MainHudWindow* hud = MainHudWindow::GetOpen(); hud != nullptr && hud->keyedListOpenPending) return;
  RunAction(DefaultActionCode(building->GetKind(), building->GetLevel()));
}

void MainMenuPanel::RunAction(int32_t code) {
  Building* building = selectedObject.Get();
  lastDefaultAction = code;
  WindowManager& windows = WindowManager::Instance();
  switch (code) {
    case kActionInfo:
      if (auto* info = windows.GetOrCreate<BuildingLevelWindow>()) {
        info->Open();
        info->ShowBuilding(building, true);
      }
      break;
    case kActionProduction: {
      const std::vector<Building*> order = BaseView::Instance().GetDisplayOrder();
      if (order.empty()) break;
      const auto at = std::find(order.begin(), order.end(), building);
      const int32_t position = at == order.end() ? 0 : static_cast<int32_t>(at - order.begin());
      if (auto* production = windows.GetOrCreate<UnitProductionWindow>()) {
        production->Open();
        production->ShowBuilding(order, position);
      }
      break;
    }
    case kActionUnitUpgrade:
      if (auto* upgrade = windows.GetOrCreate<UnitUpgradeWindow>()) {
        upgrade->Open();
        upgrade->ShowBuilding(building);
      }
      break;
    case kActionClanWindow:
      if (auto* clan = windows.GetOrCreate<ClanWindow>()) clan->Open();
      break;
    case kActionCommanderSlots:
      if (auto* post = dynamic_cast<CommanderPostBuilding*>(building)) {
        if (auto* slots = windows.GetOrCreate<CommanderSlotWindow>()) {
          slots->SetBuilding(post);
          slots->Open();
        }
      }
      break;
    case kActionItemSlots:
      if (auto* items = windows.GetOrCreate<ItemSlotsWindow>()) {
        items->Open();
        items->SetSource(building->GetDataId(), building->GetLevel());
      }
      break;
    case kActionKind17Window:
      if (auto* entry = windows.GetOrCreate<CommanderEntryWindow>()) entry->Open();
      break;
    default:
      break;
  }
}

void MainMenuPanel::OnButtonClick(const UiEvent& event) {
  const auto* button = event.GetSenderAs<Element2D>();
  if (button == nullptr || button->index < 0 || static_cast<size_t>(button->index) >= actionCodes.size()) return;
  const int32_t code = actionCodes[static_cast<size_t>(button->index)];
  if (ClientSettings::Instance().IsInputLocked() && code != kActionRotateGroup) return;
  if (!MainHudWindow::hudInputReady) return;
  lastDispatchedCode = code;
  switch (code) {
    case kActionInfo:
    case kActionProduction:
    case kActionUnitUpgrade:
    case kActionClanWindow:
    case kActionCommanderSlots:
    case kActionKind17Window:
    case kActionItemSlots:
      RunAction(code);
      break;
    case kActionReturnHome:
      OnReturnHome();
      break;
    case kActionShowcase:
      OnShowcase();
      break;
    default:
      if (code >= kActionCollectFirst && code <= kActionCollectLast) OnCollect();
      // The paid and confirmed actions, and the rest of the bar's own
      // actions, come with their screens.
      break;
  }
}

void MainMenuPanel::OnCollect() {
  auto* building = dynamic_cast<ResourceBuilding*>(selectedObject.Get());
  if (building == nullptr) return;
  if (building->CheckStorage()) {
    building->Collect();
  } else {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                            LocalizedStringTable::Instance().GetText(kNoStorageRoomText));
  }
}

void MainMenuPanel::OnReturnHome() {
  WindowManager& windows = WindowManager::Instance();
  if (auto* battle = windows.Get<BattleScreenWindow>(); battle != nullptr && battle->IsOpen()) return;
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->Close();
  if (auto* wait = windows.GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    wait->BeginBoardSync();
  }
  Close();
}

}  // namespace game
