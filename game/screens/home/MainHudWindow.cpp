#include "game/screens/home/MainHudWindow.h"

#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/screens/launcher/GuideMissionWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

bool Shown(const engine::Ref<Element2D>& element) { return element && element->IsVisible(); }

void Hide(const engine::Ref<Element2D>& element) {
  if (element) element->SetVisible(false);
}

}  // namespace

MainHudWindow* MainHudWindow::GetOpen() {
  MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>();
  return hud != nullptr && hud->IsOpen() ? hud : nullptr;
}

bool MainHudWindow::IsSidePanelShown() const { return Shown(sidePanelA) || Shown(sidePanelB); }

bool MainHudWindow::IsScreenClearForTutorial() {
  if (GameFlowController::Instance().resultDelayActive) return true;
  const int32_t step = TutorialManager::Instance().GetStep();
  if (step >= 41 && step <= 60) {
    Hide(sidePanelA);
    Hide(sidePanelB);
    return true;
  }
  const std::string self = WindowManager::WindowKey<MainHudWindow>();
  const std::string dialog = WindowManager::WindowKey<GuideMissionWindow>();
  for (const auto& [key, window] : WindowManager::Instance().GetWindows()) {
    if (!window || !window->IsOpen()) continue;
    if (key == self || key == dialog || key == WindowManager::kMainMenuPanelKey) continue;
    return false;
  }
  return !IsSidePanelShown();
}

}  // namespace game
