/*
 * Keeps the object and building the bar stands for, and leaves the bar for the close-up: it closes
 * first, then the map selection is cleared, then SpawnManager takes over.
 */
#include "game/screens/home/MainMenuPanel.h"

#include "engine/object/GameObject.h"
#include "game/base/SpawnManager.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/models/SceneRefs.h"

namespace game {

void MainMenuPanel::ShowContextButtons(engine::GameObject* object, Building* building) {
  contextObject = object;
  selectedObject = building;
}

void MainMenuPanel::OnShowcase() {
  Close();
  // With no selection controller present, the close-up still starts.
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(nullptr);
  SpawnManager::Instance().EnterCloseUp();
}

}  // namespace game
