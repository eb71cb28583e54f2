/*
 * Dismissing forgets the bound object, then closes the window if open.
 */
#include "game/screens/base_layout/MapObjectLabelWindow.h"

#include "engine/object/GameObject.h"

namespace game {

void MapObjectLabelWindow::Dismiss() {
  target.Reset();
  if (IsOpen()) Close();
}

}  // namespace game
