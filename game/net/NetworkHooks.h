#pragma once
// The calls the transport makes into subsystems that are not part of the game
// yet: the session token of the account session, the scene switcher and the
// session keepalive of the call parameters. Start-up sets them on
// NetworkManager::hooks(); tests set recording stand-ins. An empty hook is
// skipped: its effect is simply absent (no token, no restart), so the
// transport runs without them. Each hook goes once its owner exists and the
// transport calls it directly, as it already calls AccountSession for the
// user id, PopupManager for the boxes and indicators, and PlayerData for the
// player-data request.

#include <functional>
#include <string>

namespace game {

struct NetworkHooks {
  // AccountSession.GetSessionToken (the session has no token yet). The token
  // is a secret: never logged.
  std::function<std::string()> sessionToken;

  // The network error box's button: SceneSwitcher.SetCurrentScene(0) and the
  // load of the boot scene, whose boot sequence then calls
  // NetworkManager::Reset. Empty: the button only sets the state back to 0.
  std::function<void()> restartFromBoot;

  // ServerCallParams.ResetSession and ServerCallParams.SendKeepalive (which
  // queues the keepalive with NetworkManager::SendGeneric).
  std::function<void()> resetSession;
  std::function<void()> sendKeepalive;
};

}  // namespace game
