#pragma once
// The calls the transport makes into subsystems that are not part of the game
// yet: the account session (user id, session token), the popup manager
// (message boxes, the wait indicator), the player data, the scene switcher
// and the session keepalive of the call parameters. Start-up sets them on
// NetworkManager::hooks(); tests set recording stand-ins. An empty hook is
// skipped: its effect is simply absent (an empty user id, no box), so the
// transport runs without them. Each hook goes once its owner exists and the
// transport calls it directly.

#include <cstdint>
#include <functional>
#include <string>

namespace game {

struct NetworkHooks {
  // AccountSession.GetUserId / GetSessionToken. The token is a secret: never logged.
  std::function<std::string()> userId;
  std::function<std::string()> sessionToken;

  // PopupManager: ShowRetryIndicator(flag), HideWaitIndicator, and the message
  // box of a type (1: one button, no callback; 2: one button calling
  // onButton) with a title and a text.
  std::function<void(bool retryMarker)> showRetryIndicator;
  std::function<void()> hideWaitIndicator;
  std::function<void(int32_t type, const std::string& title, const std::string& text, std::function<void()> onButton)>
      showMessageBox;

  // PlayerData.RequestData: queues the player-data request.
  std::function<void()> requestPlayerData;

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
