/*
 * Shows a confirm and a cancel button and turns their clicks into calls on the selection
 * controller, which either confirms the placement or clears the selection. The prefab builder
 * fills the button references, and Show attaches the click listeners to them. Whether confirming
 * is allowed is kept in a flag of the panel's own, which the confirm handler checks before it
 * calls the controller.
 */
#include "game/screens/base_layout/PlacementConfirmPanel.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/models/SceneRefs.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

constexpr int32_t kWindowRow = 265;

}  // namespace

engine::GameObject* PlacementConfirmPanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("PlacementConfirm", parent);
  auto* panel = b.Window<PlacementConfirmPanel>();
  b.Button("Confirm", {-70, -180}, {120, 64}).Text("OK").Bind(panel->confirmButton);
  b.Button("Cancel", {70, -180}, {120, 64}).Text("X").Bind(panel->cancelButton);
  return b.root();
}

void PlacementConfirmPanel::RegisterWindow() {
  WindowManager::Instance().AddRow<PlacementConfirmPanel>(kWindowRow, std::string(kPrefabPath),
                                                          WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &PlacementConfirmPanel::BuildPrefab);
}

void PlacementConfirmPanel::Show() {
  Screen2DHandler::Show();
  if (confirmButton) {
    confirmButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &PlacementConfirmPanel::OnConfirm));
  }
  if (cancelButton) {
    cancelButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &PlacementConfirmPanel::OnCancel));
  }
}

void PlacementConfirmPanel::SetConfirmEnabled(bool enabled) {
  // Stored before the button check, so the setting still governs OnConfirm when no button is
  // bound.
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

void PlacementConfirmPanel::OnConfirm(const UiEvent&) {
  // The handler relies on the flag and not on the button's state, so a click that arrives while
  // confirming is off ends here.
  if (!confirmEnabled) return;
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->ConfirmPlacement();
}

void PlacementConfirmPanel::OnCancel(const UiEvent&) {
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Deselect();
}

}  // namespace game
