// The HUD's buttons that open a window of their own, its shared press
// handler, the item list's two-step opening and the intro overlay's second
// half.
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "game/base/PlayerDataLoader.h"
#include "game/core/AnalyticsBridge.h"
#include "game/platform/AnalyticsListener.h"
#include "game/screens/battlehub/RewardInboxWindow.h"
#include "game/screens/features/CategoryTrackWindow.h"
#include "game/screens/features/LevelRewardWindow.h"
#include "game/screens/shared/AchievementWindow.h"
#include "game/screens/shared/InfoSheetWindow.h"
#include "game/models/SceneRefs.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/shop_items/ObjectPlacementWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

TimescaleIndependentAnimation* AnimationOf(Element2D* element) {
  return element != nullptr ? element->gameObject()->GetComponent<TimescaleIndependentAnimation>() : nullptr;
}

constexpr std::string_view kCategoryTrackScope = "category_track";
constexpr std::string_view kAchievementScope = "achievements";
constexpr int32_t kBootScene = 0;

template <class W>
W* OpenWindow() {
  W* window = WindowManager::Instance().GetOrCreate<W>();
  if (window != nullptr) window->Open();
  return window;
}

}  // namespace

void MainHudWindow::OnRewardInboxButton(const UiEvent&) {
  LockButtons(0.0f);
  OpenWindow<RewardInboxWindow>();
}

// The side toggle folds in after these three with
// pending(MainHudWindow::RefreshSideToggleIndicator).
void MainHudWindow::OnCategoryTrackButton(const UiEvent&) {
  LockButtons(0.0f);
  OpenWindow<CategoryTrackWindow>();
  AnalyticsBridge::TrackEventName(kCategoryTrackScope);
  AnalyticsListener::RecordMilestone(kCategoryTrackScope);
}

void MainHudWindow::OnLevelRewardButton(const UiEvent&) {
  LockButtons(0.0f);
  // The rank button is a fixed part of the layout.
  if (OpenWindow<LevelRewardWindow>() != nullptr) rankButton->SetVisible(true);
}

void MainHudWindow::OnAchievementButton(const UiEvent&) {
  LockButtons(0.0f);
  OpenWindow<AchievementWindow>();
  AnalyticsBridge::TrackEventName(kAchievementScope);
  AnalyticsListener::RecordMilestone(kAchievementScope);
}

void MainHudWindow::OpenInfoSheet() { OpenWindow<InfoSheetWindow>(); }

void MainHudWindow::RestartFromBoot() {
  SceneSwitcher::Instance().SetCurrentScene(kBootScene);
  if (std::optional<std::string> name = SceneSwitcher::GetSceneName(kBootScene)) engine::SceneManager::LoadScene(*name);
}

void MainHudWindow::OnButtonPressed(const UiEvent& e) {
  if (auto* animation = AnimationOf(e.GetSenderAs<Element2D>())) animation->PlayDefault();
  CloseSideMenu();
}

void MainHudWindow::OnItemListButton(const UiEvent&) {
  keyedListOpenPending = true;
  LockButtons(kItemListLockDelay);
  PlayerDataLoader::Instance().RequestKeyedLists();
}

void MainHudWindow::OpenItemListWhenReady() {
  if (keyedListOpenPending) {
    if (auto* window = WindowManager::Instance().GetOrCreate<ObjectPlacementWindow>()) window->Open();
  }
  keyedListOpenPending = false;
}

void MainHudWindow::CloseObjectPlacementWindow() {
  ObjectPlacementWindow* window = WindowManager::Instance().Get<ObjectPlacementWindow>();
  if (window != nullptr && window->IsOpen()) window->Close();
}

void MainHudWindow::OnIntroAnimationFinished(const UiEvent&) {
  TimescaleIndependentAnimation* animation = AnimationOf(overlayAnimatedElement.Get());
  if (animation != nullptr && animation->GetCurrentClipName() == kIntroClip) overlayStepPending = true;
}

void MainHudWindow::StepIntroAnimation() {
  if (!overlayStepPending) return;
  overlayStepPending = false;
  // The overlay's elements are fixed parts of the layout: an empty one
  // stops the step (the runtime reports it).
  overlayHiddenElement->SetVisible(false);
  if (auto* animation = AnimationOf(overlayAnimatedElement.Get())) animation->Play(std::string(kIntroOutClip));
  SceneRefs::DisableCameraComponent(SceneRefs::mainCamera.Get());
  HideOverlayLater();
}

void MainHudWindow::HideOverlayLater() {
  StartTimer(kOverlayHideSeconds, [this] { overlayPanel->SetVisible(false); });
}

}  // namespace game
