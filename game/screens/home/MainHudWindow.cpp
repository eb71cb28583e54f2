/*
 * Refreshes single parts of the heads-up display from the game's models and answers whether the
 * tutorial may use the screen. Each refresh reads its model anew and skips elements that are not
 * bound, so callers must call again after a change. GetOpen gives the window only while it is
 * open.
 */
#include "game/screens/home/MainHudWindow.h"

#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/screens/launcher/GuideMissionWindow.h"
#include "engine/object/GameObject.h"
#include "game/base/PlayerProfile.h"
#include "game/data/ResourceLoader.h"
#include "game/platform/AccountSession.h"
#include "game/screens/clan/SlotEntryModel.h"
#include "game/scene/PlayerData.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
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

// More than a query: during steps 41 to 60 it also hides both side panels. The result delay is
// tested first, so while it is active the panels stay untouched.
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
    // The display itself, the guide mission window and the main menu panel may stay open; one open
    // window of another kind makes the screen count as occupied.
    if (key == self || key == dialog || key == WindowManager::kMainMenuPanelKey) continue;
    return false;
  }
  return !IsSidePanelShown();
}

void MainHudWindow::RefreshCountText(bool withEffect) {
  if (Label2D* label = workSlotCountLabel.Get()) {
    // Shown as free slots over total, so 2 free of 5 reads "2/5".
    const int32_t total = PlayerData::GetInfo().workerCount;
    label->SetText(std::to_string(PlayerProfile::Instance().GetFreeWorkSlots()) + "/" + std::to_string(total));
  }
  // Separate from the label, so the effect can play even when no label is bound.
  if (!withEffect || !workSlotCountEffect) return;
  if (auto* animation = workSlotCountEffect->gameObject()->GetComponent<TimescaleIndependentAnimation>()) {
    animation->PlayDefault();
  }
}

void MainHudWindow::ShowProductionHint() {
  if (productionHintElement) productionHintElement->SetVisible(true);
}

void MainHudWindow::HideOptionalButtons() {
  Hide(optionalButtonA);
  Hide(optionalButtonB);
}

void MainHudWindow::RefreshSlotEntryMarker() {
  if (!slotEntryMarker) return;
  const SlotEntryModel& model = SlotEntryModel::Instance();
  // The percent must lie strictly between 0 and 100: 50 can show the marker, while 0 and 100 hide
  // it. HasNoUnlockedEntry hides it at any percent.
  slotEntryMarker->SetVisible(model.pricePercent > 0 && model.pricePercent < 100 && !model.HasNoUnlockedEntry());
}

void MainHudWindow::SetMarkerVisible(bool visible) {
  if (ownedItemsMarker) ownedItemsMarker->SetVisible(visible);
}

void MainHudWindow::RefreshAvatar() {
  if (!avatarIcon) return;
  avatarIcon->SetTexture(ResourceLoader::Instance().LoadAvatarIcon(AccountSession::Instance().GetAvatarId(), false));
}

}  // namespace game
