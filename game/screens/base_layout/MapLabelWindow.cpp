/*
 * Builds and drives a small window that follows a map object and offers an action button and a
 * close button. The selection logic reaches it through three steps stored in
 * MapSelectionController while the program loads: one asks whether it is open, one dismisses it,
 * one opens it on an object. Opening leads to Refresh, which passes the target to the following
 * label and decides whether the tutorial pointer shows. Clicks travel back the other way, as calls
 * on the selection controller.
 */
#include "game/screens/base_layout/MapLabelWindow.h"

#include <algorithm>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/base/Building.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/data/rows/TutorialStepRow.h"
#include "game/flow/TutorialManager.h"
#include "game/models/SceneRefs.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/kit/UILabel3D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

constexpr int32_t kWindowRow = 591;
// The two buttons side by side span this far each way from the label.
constexpr float kButtonsHalfWidth = 130.0f;

}  // namespace

engine::GameObject* MapLabelWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("MapLabel", parent);
  auto* w = b.Window<MapLabelWindow>();
  w->followLabel = b.root()->AddComponent<UILabel3D>();
  // With buttons 120 wide centred at -70 and 70, the outer edges fall at -130 and 130, the reach
  // that LateUpdate keeps on the screen.
  b.Button("Action", {-kButtonsHalfWidth + 60, -180}, {120, 64}).TextKey("map_label_action").Bind(w->actionButton);
  b.Button("Close", {kButtonsHalfWidth - 60, -180}, {120, 64}).Text("X").Bind(w->closeButton);
  b.Image("Pointer", {0, 120}, {64, 64}).Hidden().Bind(w->tutorialPointer);
  // Over the base its buttons stand on chips of their own.
  WindowBackdrop::FillUnderTexts(*b.root()->transform());
  return b.root();
}

void MapLabelWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<MapLabelWindow>(kWindowRow, std::string(kPrefabPath),
                                                   WindowLifetime::KeepForProcess);
  // The window row and the builder share one path, so both registrations must keep using
  // kPrefabPath.
  engine::Prefabs::Register(std::string(kPrefabPath), &MapLabelWindow::BuildPrefab);
}

void MapLabelWindow::LateUpdate() {
  VeskerUI* root = VeskerUI::Find();
  if (root == nullptr || !followLabel) return;
  // The screen's span in the interface's units, about its centre.
  const float right = root->visibleSize().x / 2.0f;
  const float left = -right;
  // The reach shrinks and grows with the window: at a scale of 0.5 it is 65 units each way.
  const float half = kButtonsHalfWidth * transform()->lossyScale().x;
  // On a screen narrower than both buttons the lower bound would pass the upper one, which
  // std::clamp does not allow.
  if (right - left < 2.0f * half) return;
  engine::Vector3 at = transform()->position();
  // For a visible width of 800 at scale 1 the range is -270 to 270, so an x of 350 becomes 270.
  // Height and depth stay as they were.
  const float x = std::clamp(at.x, left + half, right - half);
  if (x == at.x) return;
  at.x = x;
  transform()->SetPosition(at);
}

void MapLabelWindow::Show() {
  Screen2DHandler::Show();
  if (followLabel) followLabel->SetCamera(SceneRefs::mainCamera.Get());
  if (actionButton) {
    actionButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &MapLabelWindow::OnActionClicked));
  }
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &MapLabelWindow::OnCloseClicked));
  }
}

void MapLabelWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void MapLabelWindow::Refresh() {
  if (followLabel) followLabel->SetTarget(target ? target->transform() : nullptr);
  // Hidden before the checks, so every early return below leaves no pointer from an earlier target
  // or step.
  if (tutorialPointer) tutorialPointer->SetVisible(false);
  const TutorialManager& tutorial = TutorialManager::Instance();
  if (!tutorial.IsFirstGateActive()) return;
  const Building* building = target ? target->GetComponent<Building>() : nullptr;
  if (building == nullptr) return;
  const TutorialStepRow* step = tutorial.GetCurrentStepRow();
  if (step == nullptr || step->column3 != building->GetTypeId()) return;
  if (!tutorialPointer) return;
  if (!tutorialPointer->IsVisible()) {
    if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->PlayDefaultClip();
  }
  tutorialPointer->SetVisible(true);
}

void MapLabelWindow::SetActionEnabled(bool enabled) {
  if (!actionButton) return;
  if (enabled) {
    actionButton->ShowAvailable();
    actionButton->Enable();
  } else {
    actionButton->ShowUnavailable();
    actionButton->Disable();
  }
}

void MapLabelWindow::OnActionClicked(const UiEvent&) {
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->ConfirmPlacement();
}

void MapLabelWindow::OnCloseClicked(const UiEvent&) {
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Deselect();
}

void MapLabelWindow::Dismiss() {
  // The target is dropped even when the window is already closed, so GetTarget stops returning the
  // old object.
  target.Reset();
  if (IsOpen()) Close(false);
}

void MapLabelWindow::SetTarget(engine::GameObject* object) { target = engine::Ref<engine::GameObject>(object); }

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  MapSelectionController::ScreenSteps& steps = MapSelectionController::screenSteps;
  steps.mapLabelOpen = [] {
    const MapLabelWindow* label = WindowManager::Instance().Get<MapLabelWindow>();
    return label != nullptr && label->IsOpen();
  };
  steps.dismissMapLabel = [] {
    if (auto* label = WindowManager::Instance().Get<MapLabelWindow>(); label != nullptr && label->IsOpen()) {
      label->Dismiss();
    }
  };
  steps.openMapLabel = [](engine::GameObject* object) {
    // Only this step may create the window; the other two use Get and treat a missing window as
    // closed.
    if (auto* label = WindowManager::Instance().GetOrCreate<MapLabelWindow>()) {
      // Set before opening, because Refresh reads the target then; in the other order the label
      // would be given the previous one.
      label->SetTarget(object);
      label->Open();
    }
  };
  return true;
}();

}  // namespace

}  // namespace game
