/*
 * Builds and runs the reward scene's overlay, from the opening step that the scene logic calls to
 * the end of its fade. Opening suspends the main display if it is open, and closing resumes it
 * only if this overlay did the suspending. A leave click only asks the scene controller to claim;
 * the controller's change listener then starts the fade. While the fading flag is set, Update
 * lowers the cover's alpha frame by frame, and at zero it turns the fog off and closes the window.
 */
#include "game/screens/hud/SceneStateWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/RenderSettings.h"
#include "engine/runtime/Time.h"
#include "game/base/SoundPlayer.h"
#include "game/models/RewardSceneController.h"
#include "game/models/SceneRefs.h"
#include "game/models/SceneStateController.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7772;

void PlaySound(int32_t id) {
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(id);
}

}  // namespace

engine::GameObject* SceneStateWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("SceneState", parent);
  auto* w = b.Window<SceneStateWindow>();
  w->cover = b.Quad("Cover", b.root()->transform(), {960, 640}, 1.0f);
  // The cover fades to show the scene: the leave text stands on a chip.
  WindowBackdrop::FillUnder(
      *b.Button("Leave", {400, -270}, {140, 60}).TextKey("scene_leave").Bind(w->leaveButton).get());
  for (size_t i = 0; i < w->sceneObjects.size(); ++i) {
    // The names count from 1, so the three slots become SceneObject1 to SceneObject3; only the
    // game object of each image is kept.
    w->sceneObjects[i] = b.Image("SceneObject" + std::to_string(i + 1), {0, 0}, {10, 10})->gameObject();
  }
  b.Label("Title", {0, 260}, {600, 40}).Bind(w->titleLabel);
  return b.root();
}

void SceneStateWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<SceneStateWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &SceneStateWindow::BuildPrefab);
}

void SceneStateWindow::OnDestroy() {
  // The listener captures this window, so it must go before the window does, or a later change
  // would call into a destroyed object. Zero stands for no listener.
  if (milestoneListener_ != 0) SceneStateController::RemoveListener(milestoneListener_);
  milestoneListener_ = 0;
  Screen2DHandler::OnDestroy();
}

void SceneStateWindow::Show() {
  Screen2DHandler::Show();
  // The zero test keeps a repeated Show from adding a second listener.
  if (milestoneListener_ == 0) {
    milestoneListener_ = SceneStateController::AddListener([this](SceneStateController::Change) {
      // The kind of change is not looked at: any change reported while the overlay is open fades
      // it, and one reported while it is closed does nothing.
      if (IsOpen()) UnwireAndFade();
    });
  }
  if (leaveButton) {
    const UiEventHandler click = UiEventHandler::Bind(this, &SceneStateWindow::OnLeaveClicked);
    // UnwireAndFade and HideLeaveButton strip the button's click listeners, so Show is where the
    // click is wired again.
    BindClick(leaveButton, click);
  }
}

void SceneStateWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  // The reward scene takes the screen: the base's display waits under it.
  if (auto* hud = WindowManager::Instance().Get<MainHudWindow>(); hud != nullptr && hud->state() == kOpen) {
    hud->Suspend();
    // Set only when this call did the suspending; a display that was already suspended fails the
    // state test above and leaves the flag alone.
    suspendedHud_ = true;
  }
  Refresh();
}

void SceneStateWindow::Close(bool flag) {
  Screen2DHandler::Close(flag);
  // Only the display this overlay put aside: one another window suspended
  // stays so.
  if (suspendedHud_) {
    if (auto* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->Resume();
  }
  // Cleared so that a second Close cannot resume a display that another window has suspended in
  // the meantime.
  suspendedHud_ = false;
}

void SceneStateWindow::Refresh() {
  // Each opening starts with the button hidden; whoever wants it shown must do so after Open.
  if (leaveButton) leaveButton->SetVisible(false);
  PlaySound(kOpenSound);
}

void SceneStateWindow::Update() {
  if (!fading) return;
  // At 1.5 per second a 0.1 s frame takes off 0.15: from 1.0 the alpha is 0.1 after six frames,
  // and the seventh brings it below zero and closes the overlay. Without a cover the count starts
  // at zero, so the first frame ends the fade.
  float a = (cover ? cover->alpha : 0.0f) - engine::Time::deltaTime() * kFadePerSecond;
  if (a <= 0.0f) {
    fading = false;
    // The running scene's controller switches the fog; without one the render setting is switched
    // directly, so the fog goes off either way.
    if (const engine::Ref<RewardSceneController> scene = RewardSceneController::Instance()) {
      scene->SetFog(false);
    } else {
      engine::RenderSettings::SetFog(false);
    }
    Close();
    // The last step usually overshoots below zero, so the cover gets exactly 0.
    a = 0.0f;
  }
  if (cover) {
    // The field is what the next frame subtracts from, so it must be written along with the
    // SetAlpha call.
    cover->alpha = a;
    cover->SetAlpha(a);
  }
}

void SceneStateWindow::OnLeaveClicked(const UiEvent&) {
  if (fading) return;
  // Nothing fades here: the overlay stays as it is until the controller reports a change to the
  // listener added in Show.
  SceneStateController::Instance().Claim();
}

void SceneStateWindow::UnwireAndFade() {
  // Unlike HideLeaveButton this keeps the button in view during the fade, but its clicks no longer
  // reach a handler.
  if (leaveButton) leaveButton->RemoveAllListeners(UiEventKind::Click);
  fading = true;
}

void SceneStateWindow::HideLeaveButton() {
  if (leaveButton) {
    leaveButton->RemoveAllListeners(UiEventKind::Click);
    leaveButton->SetVisible(false);
  }
  NotifySceneExit();
}

void SceneStateWindow::HideLeaveButtonWithSound() {
  // The click listeners stay, so making the button visible again is enough to use it.
  if (leaveButton) leaveButton->SetVisible(false);
  PlaySound(kHideSound);
}

void SceneStateWindow::CloseAndShowSceneObjects() {
  Close(false);
  // Runs after the close and still finds the window, because its row is registered as kept for the
  // process.
  ShowSceneObjects();
}

void SceneStateWindow::ShowSceneObjects() {
  SceneStateWindow* window = WindowManager::Instance().Get<SceneStateWindow>();
  if (window == nullptr) return;
  for (const engine::Ref<engine::GameObject>& object : window->sceneObjects) {
    if (object) object->SetActive(true);
  }
}

void SceneStateWindow::NotifySceneExit() {
  if (const engine::Ref<RewardSceneController> scene = RewardSceneController::Instance()) {
    // A scene object without a handler for the message is accepted; without a running reward scene
    // nothing is sent.
    scene->gameObject()->SendMessage(std::string(kExitMessage), engine::SendMessageOptions::DontRequireReceiver);
  }
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  SceneStateController::openOverlayStep = [] {
    SceneStateWindow* overlay = WindowManager::Instance().GetOrCreate<SceneStateWindow>();
    if (overlay == nullptr) return;
    // The kept window may still carry a fade from before, which Update would go on with, so it is
    // stopped before opening. The leave button is shown last because Open calls Refresh, which
    // hides it.
    overlay->fading = false;
    if (overlay->cover) overlay->cover->SetAlpha(1.0f);
    overlay->Open();
    // The scene's own claim leads out: its leave button joins it.
    if (overlay->leaveButton) overlay->leaveButton->SetVisible(true);
  };
  return true;
}();

}  // namespace

}  // namespace game
