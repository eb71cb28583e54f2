#pragma once
// The game's side of the social network: every other part asks it instead
// of the network's library. So far the login state, the login and the share
// of the game's link; the friends and invite lists join it with the social
// screens.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/PlayerSummary.h"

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

  // ---- the account session's social link and friend suggestions ----
  static constexpr size_t kMaxInvites = 50;
  static constexpr std::string_view kFriendsQuery = "me/friends";
  // The current access token's text and user id; empty while logged out.
  // The token is a secret: never logged.
  static std::string GetAccessToken();
  static std::string GetUserId();
  // Asks the network for the friends who play; the callback runs after the
  // answer (also a failed one).
  static void LoadFriends(std::function<void()> callback);
  // None before a friends answer arrived.
  static const std::vector<PlayerSummary>* GetFriends();
  // The invite list only once the server's answer was merged into it.
  static const std::vector<PlayerSummary>* GetInviteList();
  // The invite list as set, whether or not the server's answer is in.
  static const std::vector<PlayerSummary>& PendingInvites();
  // A new invite list of the first 50 ids, in order.
  static void SetInviteList(const std::vector<std::string>& userIds);
  // The invite list goes to the server's invite-candidates command, which
  // joins with the social screens; until then the list stays here.
  static void SendInviteList();

  static void ResetForTesting();

 private:
  static void InitSdk();
  static void OnLoginResult(const engine::LoginResult& result);
};

}  // namespace game
