#pragma once
// The game's side of the social network: every other part asks it instead
// of the network's library. So far the login state, the login and the share
// of the game's link; the friends and invite lists join it with the social
// screens.

#include <functional>
#include <string>
#include <string_view>

namespace engine {
struct LoginResult;
}

namespace game {

class FacebookGameBridge {
 public:
  static constexpr int kShareLinkIndex = 0;  // the server configuration's shared link

  static bool IsInitialized();
  static bool IsLoggedIn();
  // Stores the callback; initialises the library first when it is not ready
  // (the caller tries again later); does nothing when logged in already.
  static void Login(std::function<void()> callback);
  // Posts the game's shared link with the name as its name and caption;
  // nothing while logged out.
  static void ShareLink(const std::string& name, const std::string& description);

  static void ResetForTesting();

 private:
  static void InitSdk();
  static void OnLoginResult(const engine::LoginResult& result);
};

}  // namespace game
