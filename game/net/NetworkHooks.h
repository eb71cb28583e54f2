#pragma once
// The call the transport makes into a subsystem that is not part of the game
// yet: the session token of the account session. Start-up sets it on
// NetworkManager::hooks(); tests set recording stand-ins. An empty hook is
// skipped: its effect is simply absent (no token), so the transport runs
// without it. The hook goes once its owner exists and the transport calls it
// directly, as it already calls AccountSession for the user id, PopupManager
// for the boxes and indicators, SceneSwitcher for the restart, ServerCallParams
// for the keepalive and PlayerData for the player-data request.

#include <functional>
#include <string>

namespace game {

struct NetworkHooks {
  // AccountSession.GetSessionToken (the session has no token yet). The token
  // is a secret: never logged.
  std::function<std::string()> sessionToken;
};

}  // namespace game
