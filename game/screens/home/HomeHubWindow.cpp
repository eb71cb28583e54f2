/*
 * Finds the open hub and shows or animates its three panels. Both panel methods go through local
 * helpers that skip an empty element reference, so a bare hub can be driven without checks by the
 * caller.
 */
#include "game/screens/home/HomeHubWindow.h"

#include "engine/media/Animation.h"
#include "engine/object/GameObject.h"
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
  // A panel without an Animation component is still made visible; it just has nothing to play.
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
  // Only turns the toggle on: with all three flags false the panels hide and the toggle stays as
  // it was.
  if (units || commanders || third) SetShown(panelToggle, true);
}

void HomeHubWindow::AnimatePanels(bool units, bool commanders, bool third) {
  if (units) Animate(unitPanel);
  if (commanders) Animate(commanderPanel);
  if (third) Animate(thirdPanel);
}

}  // namespace game
