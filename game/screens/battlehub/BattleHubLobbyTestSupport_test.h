#pragma once
// Test support only: the battle hub on a prefab holding its lobby elements
// (the stage cell's prefab with it), under the given window row, and the
// lobby's listeners wired once the window has opened.

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game::testing {

inline void RegisterLobbyHub(int32_t row) {
  BattleHubWindow::RegisterLobbyPrefabs();
  const std::string path = "Test/BattleHubLobby";
  WindowManager::Instance().AddRow<BattleHubWindow>(row, path);
  engine::Prefabs::Register(path, [](engine::Transform* parent) {
    PrefabBuilder b("BattleHub", parent);
    auto* window = b.Window<BattleHubWindow>();
    BattleHubWindow::BuildLobbyElements(b, window);
    return b.root();
  });
}

inline BattleHubWindow* OpenLobbyHub() {
  BattleHubWindow* window = WindowManager::Instance().GetOrCreate<BattleHubWindow>();
  if (window == nullptr) return nullptr;
  window->Open();
  window->WireLobbyListeners();
  return window;
}

}  // namespace game::testing
