#pragma once
// The game's side of the social network: every other part asks it instead
// of the network's library. It keeps the login state, the friends who also
// play and the list of players that can be invited. A build switch
// (BuildConfig::SocialOffline) simulates a logged-in player without the
// library.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/PlayerSummary.h"

namespace engine {
struct LoginResult;
struct GraphResult;
}  // namespace engine

namespace game {

// A friend who plays: the friend's social user id.
struct SocialFriend {
  std::string userId;
};

class FacebookGameBridge {
 public:
  static constexpr int kShareLinkIndex = 0;  // the server configuration's shared link
  static constexpr size_t kMaxInvites = 50;
  // The friends query and the key that marks a friend who plays.
  static constexpr std::string_view kFriendsQuery = "/me/friends?fields=id,installed";
  static constexpr std::string_view kInstalledKey = "installed";
  static constexpr std::string_view kPictureUrlPrefix = "https://graph.facebook.com/";
  static constexpr std::string_view kPictureUrlSuffix = "/picture?type=square";
  static constexpr std::string_view kSharePicturePath = "share/icon.png";
  static constexpr std::string_view kOfflineAccessToken = "offline-social-token";
  static constexpr std::string_view kPublicProfilePermission = "public_profile";
  static constexpr std::string_view kEmailPermission = "email";
  static constexpr std::string_view kFriendsPermission = "user_friends";
  // The achievement event of a completed login (after the tutorial).
  static constexpr int32_t kLoginEvent = 7;

  // Initialises the library once per process (later calls do nothing).
  static void InitSdk();
  // Offline: marks the bridge initialised. Otherwise initialises the library
  // unless it is.
  static void Init();
  static void OnInitComplete();
  static bool IsInitialized();
  static bool IsLoggedIn();
  static bool IsSdkLoggedIn();
  static bool IsAvailable() { return true; }
  // Stores the callback; initialises the library first when it is not ready
  // (the caller tries again later); does nothing when logged in already.
  static void Login(std::function<void()> callback);
  static void OnLoginResult(const engine::LoginResult& result);
  static void Logout();
  // The invitation of friends: the bridge opens no request dialog of its
  // own; online it only reads the login state (the texts go nowhere).
  static void InviteFriends(const std::string& title, const std::string& message);
  // Empties the friends and invite lists; initialised and the offline login stay.
  static void Reset();
  static std::string GetAccessToken();
  static std::string GetUserId();
  static std::string GetPictureUrl();

  // Asks for the friends who play; the callback runs when the query ends.
  // While one runs, a new call only replaces the callback.
  static void LoadFriends(std::function<void()> callback);
  static void OnFriendsResult(const engine::GraphResult* result);
  static void ParseFriends(const engine::GraphResult* result);
  static const std::optional<std::vector<SocialFriend>>& GetFriends();
  static bool friendsBusy();

  // The invite list only once the server's reply has been merged into it.
  static const std::vector<PlayerSummary>* GetInviteList();
  // The invite list as set, whether or not the server's reply is in.
  static const std::vector<PlayerSummary>& PendingInvites();
  // One entry per id, the first 50.
  static void SetInviteList(const std::vector<std::string>& userIds);
  // Asks the game server which of the invite list's players it knows.
  static void SendInviteList();
  // Completes each entry with the game data of the first reply entry of the
  // same user id (its clan only when it is in one), drops the entries still
  // without a nickname (friends who do not play), and marks the list ready.
  static void ApplyFriendGameData(const std::vector<PlayerSummary>* reply);

  // Posts the game's shared link with the name as its name and caption;
  // nothing while logged out or offline.
  static void ShareLink(const std::string& name, const std::string& description);
  static void ShareCheck(const std::string& first, const std::string& second);

  static void ResetToStart();
};

}  // namespace game
