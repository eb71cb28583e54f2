#pragma once
// The settings pages' buttons that switch to the other page do nothing
// while the item window stands or the HUD waits to open it (the HUD's menu
// guard: its item list is being requested).

#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

inline bool SettingsPagesBlocked() {
  WindowManager& windows = WindowManager::Instance();
  if (windows.Get<ObjectPlacementWindow>() != nullptr) return true;
  const MainHudWindow* hud = windows.Get<MainHudWindow>();
  return hud != nullptr && hud->keyedListOpenPending;
}

}  // namespace game
