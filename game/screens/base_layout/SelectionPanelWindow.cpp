/*
 * Runs the panel that confirms or cancels a held map object. The base view and the selection
 * controller reach it through the function slots that GiveBaseSteps fills, and each slot looks the
 * window up when it is called. Opening sets the target first, since Open runs Refresh, which hands
 * that target to the follow label. Both buttons ask first whether the layout editor is open: if so
 * its move is settled, otherwise the selection controller acts.
 */
#include "game/screens/base_layout/SelectionPanelWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/models/SceneRefs.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UILabel3D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

constexpr int32_t kWindowRow = 265;

}  // namespace

engine::GameObject* SelectionPanelWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("PlacementConfirm", parent);
  auto* panel = b.Window<SelectionPanelWindow>();
  panel->followLabel = b.root()->AddComponent<UILabel3D>();
  b.Button("Confirm", {-70, -180}, {120, 64}).Text("OK").Bind(panel->confirmButton);
  b.Button("Cancel", {70, -180}, {120, 64}).Text("X").Bind(panel->cancelButton);
  b.Label("Hint", {0, -250}, {300, 32}).TextKey("layout_move_hint").Hidden().Bind(panel->hintElement);
  // It follows a building over the world: its texts stand on chips.
  WindowBackdrop::FillUnderTexts(*b.root()->transform());
  return b.root();
}

void SelectionPanelWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<SelectionPanelWindow>(kWindowRow, std::string(kPrefabPath),
                                                         WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &SelectionPanelWindow::BuildPrefab);
  GiveBaseSteps();
}

void SelectionPanelWindow::GiveBaseSteps() {
  // This is only a question, so it uses Get and creates no window; a null panel counts as closed.
  BaseView::screenSteps.selectionPanelOpen = [] {
    const SelectionPanelWindow* panel = WindowManager::Instance().Get<SelectionPanelWindow>();
    return panel != nullptr && panel->IsOpen();
  };
  MapSelectionController::screenSteps.closePlacementPanel = [] {
    SelectionPanelWindow* panel = WindowManager::Instance().Get<SelectionPanelWindow>();
    if (panel != nullptr && panel->IsOpen()) panel->Close();
  };
  // False tells the caller that no panel could be had. SetTarget must come before Open, or the
  // label would follow the previous target.
  MapSelectionController::screenSteps.openPlacementPanel = [](engine::GameObject* object) {
    SelectionPanelWindow* panel = WindowManager::Instance().GetOrCreate<SelectionPanelWindow>();
    if (panel == nullptr) return false;
    panel->SetTarget(object);
    panel->Open();
    return true;
  };
  // The verdict reaches only an open panel. While it is closed, confirmEnabled keeps its last
  // value.
  BaseView::screenSteps.placementConfirmEnabled = [](bool valid) {
    if (auto* panel = WindowManager::Instance().Get<SelectionPanelWindow>(); panel != nullptr && panel->IsOpen()) {
      panel->SetConfirmEnabled(valid);
    }
  };
}

void SelectionPanelWindow::Show() {
  Screen2DHandler::Show();
  if (followLabel) followLabel->SetCamera(SceneRefs::mainCamera.Get());
  if (confirmButton) {
    confirmButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &SelectionPanelWindow::OnConfirm));
  }
  if (cancelButton) {
    cancelButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &SelectionPanelWindow::OnCancel));
  }
}

void SelectionPanelWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void SelectionPanelWindow::Refresh() {
  if (followLabel) followLabel->SetTarget(target ? target->transform() : nullptr);
  if (hintElement) hintElement->SetVisible(false);
}

void SelectionPanelWindow::SetTarget(engine::GameObject* object) {
  target = engine::Ref<engine::GameObject>(object);
  confirmed = false;
}

void SelectionPanelWindow::SetConfirmEnabled(bool enabled) {
  // Stored before the button is tested, because OnConfirm goes by this flag and not by the
  // button's look.
  confirmEnabled = enabled;
  if (!confirmButton) return;
  if (enabled) {
    confirmButton->ShowAvailable();
    confirmButton->Enable();
  } else {
    confirmButton->ShowUnavailable();
    confirmButton->Disable();
  }
}

void SelectionPanelWindow::OnConfirm(const UiEvent&) {
  if (!confirmEnabled) return;
  if (BaseLayoutWindow* editor = BaseLayoutWindow::GetOpen()) {
    if (confirmed) return;
    // Set before Close and ConfirmMove, so a confirm that comes in during either call returns at
    // the check above.
    confirmed = true;
    Close();
    editor->ConfirmMove();
    return;
  }
  // Neither sets confirmed nor closes the panel here; the controller holds the closePlacementPanel
  // step for that.
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->ConfirmPlacement();
}

void SelectionPanelWindow::OnCancel(const UiEvent&) { Cancel(); }

void SelectionPanelWindow::Cancel() {
  confirmed = false;
  if (BaseLayoutWindow* editor = BaseLayoutWindow::GetOpen()) {
    editor->CancelMove();
    // Asked after CancelMove, as the panel may have been closed by then.
    if (IsOpen()) Close();
    return;
  }
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Deselect();
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  // RegisterWindow gives the same steps again; they are plain assignments, so the repeat only
  // replaces them.
  SelectionPanelWindow::GiveBaseSteps();
  return true;
}();

}  // namespace

}  // namespace game
