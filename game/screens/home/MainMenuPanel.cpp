#include "game/screens/home/MainMenuPanel.h"

#include "engine/object/GameObject.h"

namespace game {

void MainMenuPanel::ShowContextButtons(engine::GameObject* object, Building* building) {
  contextObject = object;
  selectedObject = building;
}

}  // namespace game
