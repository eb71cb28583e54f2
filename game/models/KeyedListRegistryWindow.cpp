// The registry's door to the item window.

#include "game/models/KeyedListRegistry.h"
#include "game/screens/shop_items/ObjectPlacementWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

void KeyedListRegistry::OpenItemWindow() {
  if (ObjectPlacementWindow::GetOpen() != nullptr) return;
  if (auto* window = WindowManager::Instance().GetOrCreate<ObjectPlacementWindow>()) window->Open();
}

}  // namespace game
