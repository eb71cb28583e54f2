#pragma once
// Test support only: the battle hub on its own prefab, and opened with the
// test server answering the runs every opening asks for (the daily and the
// event run), so that only the lobby's own exchanges are left to a test.

#include <memory>

#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game::testing {

// The window's own row; the row argument of earlier callers is not needed.
inline void RegisterLobbyHub(int32_t /*row*/) { BattleHubWindow::RegisterWindow(); }

inline BattleHubWindow* OpenLobbyHub(FakeGameServer& server) {
  server.ServeBattleHub(std::make_shared<FakeGameServer::BattleHubRuns>(
      FakeGameServer::HubRuns{}, [](const FakeGameServer::StageMode::Wallet& delta) { return delta; },
      [] { return int64_t{0}; }));
  BattleHubWindow* window = WindowManager::Instance().GetOrCreate<BattleHubWindow>();
  if (window == nullptr) return nullptr;
  window->Open();
  return window;
}

}  // namespace game::testing
