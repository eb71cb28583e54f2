#pragma once
// The social network's client library: initialisation, login with read or
// publish permissions, logout, the current access token, graph requests and
// the share-link and app-request dialogs.
//
// Every answer arrives in the next frame (PlatformQueue). Headless nobody
// answers a dialog, so an unscripted login, share or app request ends
// cancelled, and an unscripted graph query fails. Graph replies are scripted
// by query text. Access tokens are never logged.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"

namespace engine {

struct AccessToken {
  std::string tokenString;
  std::string userId;
  std::vector<std::string> permissions;
  int64_t expirationTimeMillis = 0;  // Unix ms; 0: not given
};

struct LoginResult {
  std::string error;  // empty unless the login failed
  bool cancelled = false;
  std::string rawResult;
  std::optional<AccessToken> accessToken;  // set after a successful login
};

struct GraphResult {
  std::string error;  // empty on success
  std::string rawResult;
};

struct DialogResult {
  std::string error;
  bool cancelled = false;
  std::string rawResult;
};

enum class HttpMethod { Get, Post, Delete };

struct FeedShareRequest {
  std::string toId;
  std::string link;
  std::string linkName;
  std::string linkCaption;
  std::string linkDescription;
  std::string picture;
  std::string mediaSource;
};

struct AppRequestOptions {
  std::string message;
  std::vector<std::string> to;
  std::vector<std::string> filters;  // each filter as its text
  std::vector<std::string> excludeIds;
  std::optional<int32_t> maxRecipients;
  std::string data;
  std::string title;
};

class SocialSdk {
 public:
  using LoginCallback = std::function<void(const LoginResult&)>;
  using GraphCallback = std::function<void(const GraphResult&)>;
  using DialogCallback = std::function<void(const DialogResult&)>;

  // The init callback runs next frame, once the library is ready. The hide
  // callback would be told when the library covers the game; headless it
  // never does.
  static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHide = {});
  static bool isInitialized();
  static bool isLoggedIn();

  static void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback);
  static void LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginCallback callback);
  static void LogOut();
  // The token of the signed-in user; none while logged out.
  static std::optional<AccessToken> currentAccessToken();

  static void API(const std::string& query, HttpMethod method, GraphCallback callback,
                  const OrderedMap<std::string, std::string>& formData = {});
  // Callbacks may be empty.
  static void FeedShare(const FeedShareRequest& request, DialogCallback callback = {});
  static void AppRequest(const AppRequestOptions& request, DialogCallback callback = {});

  // ---- tests ----
  static void ScriptNextLoginSuccess(AccessToken token);
  static void ScriptNextLoginCancelled();
  static void ScriptNextLoginError(std::string error);
  // Replies for a query text, from now on.
  static void ScriptGraphReply(const std::string& query, std::string rawResult);
  static void ScriptGraphError(const std::string& query, std::string error);
  static void ScriptNextShare(DialogResult result);
  static void ScriptNextAppRequest(DialogResult result);

  struct GraphCall {
    std::string query;
    HttpMethod method = HttpMethod::Get;
    OrderedMap<std::string, std::string> formData;
  };
  struct Calls {
    int32_t init = 0;
    std::vector<std::vector<std::string>> readLogins;  // the permissions asked
    std::vector<std::vector<std::string>> publishLogins;
    int32_t logouts = 0;
    std::vector<GraphCall> graph;
    std::vector<FeedShareRequest> shares;
    std::vector<AppRequestOptions> appRequests;
  };
  static const Calls& calls();
  static void ResetToStart();
};

}  // namespace engine
