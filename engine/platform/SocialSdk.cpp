/*
 * Simulates login, graph requests and dialogs on one static state made of the ready flag, the
 * token, the scripts and a record of calls. Public methods record the request first, then settle a
 * result by checking initialisation, then where needed the token, then the scripts. The result is
 * posted to PlatformQueue and reaches the callback from there. Init and login change the state
 * only in their posted tasks, so requests that depend on them must wait for those answers; logout
 * acts immediately.
 */
#include "engine/platform/SocialSdk.h"

#include <deque>
#include <map>
#include <utility>

#include "engine/platform/PlatformQueue.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct State {
  bool initialized = false;
  std::optional<AccessToken> token;
  std::deque<LoginResult> loginScripts;
  // Keyed by the exact query text. Unlike the queues, an entry is not used up by a request.
  std::map<std::string, GraphResult> graphScripts;
  std::deque<DialogResult> shareScripts;
  std::deque<DialogResult> appRequestScripts;
  SocialSdk::Calls calls;
};

State& S() {
  static State state;
  return state;
}

constexpr const char* kNotInitialized = "the social library is not initialised";
constexpr const char* kNotLoggedIn = "not logged in";

DialogResult Cancelled() {
  DialogResult r;
  r.cancelled = true;
  return r;
}

// Shared by the read and publish logins, which take their outcomes from the same queue in call
// order.
void LogIn(const std::vector<std::string>& permissions, SocialSdk::LoginCallback callback) {
  State& s = S();
  LoginResult result;
  if (!s.initialized) {
    result.error = kNotInitialized;
  } else if (!s.loginScripts.empty()) {
    result = std::move(s.loginScripts.front());
    s.loginScripts.pop_front();
    // A scripted token without permissions is given the ones asked for, as if all were granted; a
    // token that lists its own keeps them.
    if (result.accessToken && result.accessToken->permissions.empty()) result.accessToken->permissions = permissions;
  } else {
    result.cancelled = true;
  }
  PlatformQueue::Post(&s, [result = std::move(result), callback = std::move(callback)] {
    // Stored before the callback, so isLoggedIn() is already true inside it. A cancelled or failed
    // login carries no token and leaves an earlier one in place.
    if (result.accessToken) S().token = result.accessToken;
    if (callback) callback(result);
  });
}

// The caller passes the queue of its own dialog kind. A call that fails for lack of initialisation
// or a token leaves that queue alone, so the script waits for the next dialog that gets through.
void Dialog(std::deque<DialogResult>& scripts, SocialSdk::DialogCallback callback) {
  State& s = S();
  DialogResult result;
  if (!s.initialized) {
    result.error = kNotInitialized;
  } else if (!s.token) {
    result.error = kNotLoggedIn;
  } else if (!scripts.empty()) {
    result = std::move(scripts.front());
    scripts.pop_front();
  } else {
    result = Cancelled();
  }
  PlatformQueue::Post(&s, [result = std::move(result), callback = std::move(callback)] {
    if (callback) callback(result);
  });
}

}  // namespace

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHide*/) {
  State& s = S();
  ++s.calls.init;
  PlatformQueue::Post(&s, [onInitComplete = std::move(onInitComplete)] {
    // Set in the task, not in the call: a login made right after Init, before this runs, is still
    // answered with the not-initialised error.
    S().initialized = true;
    if (onInitComplete) onInitComplete();
  });
}

bool SocialSdk::isInitialized() { return S().initialized; }
bool SocialSdk::isLoggedIn() { return S().token.has_value(); }

void SocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) {
  // Recorded before the outcome is known, so failed and cancelled logins are listed too.
  S().calls.readLogins.push_back(permissions);
  LogIn(permissions, std::move(callback));
}

void SocialSdk::LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginCallback callback) {
  S().calls.publishLogins.push_back(permissions);
  LogIn(permissions, std::move(callback));
}

void SocialSdk::LogOut() {
  ++S().calls.logouts;
  S().token.reset();
}

std::optional<AccessToken> SocialSdk::currentAccessToken() { return S().token; }

void SocialSdk::API(const std::string& query, HttpMethod method, GraphCallback callback,
                    const OrderedMap<std::string, std::string>& formData) {
  State& s = S();
  s.calls.graph.push_back({query, method, formData});
  GraphResult result;
  if (!s.initialized) {
    result.error = kNotInitialized;
  } else if (!s.token) {
    // The query text alone picks the reply; method and form data are recorded but play no part in
    // the choice.
    result.error = kNotLoggedIn;
  } else if (const auto it = s.graphScripts.find(query); it != s.graphScripts.end()) {
    result = it->second;
  } else {
    result.error = "unknown graph query";
  }
  PlatformQueue::Post(&s, [result = std::move(result), callback = std::move(callback)] {
    if (callback) callback(result);
  });
}

void SocialSdk::FeedShare(const FeedShareRequest& request, DialogCallback callback) {
  S().calls.shares.push_back(request);
  Dialog(S().shareScripts, std::move(callback));
}

void SocialSdk::AppRequest(const AppRequestOptions& request, DialogCallback callback) {
  S().calls.appRequests.push_back(request);
  Dialog(S().appRequestScripts, std::move(callback));
}

void SocialSdk::ScriptNextLoginSuccess(AccessToken token) {
  LoginResult result;
  result.accessToken = std::move(token);
  S().loginScripts.push_back(std::move(result));
}

void SocialSdk::ScriptNextLoginCancelled() {
  LoginResult result;
  result.cancelled = true;
  S().loginScripts.push_back(std::move(result));
}

void SocialSdk::ScriptNextLoginError(std::string error) {
  LoginResult result;
  result.error = error.empty() ? "login failed" : std::move(error);
  S().loginScripts.push_back(std::move(result));
}

void SocialSdk::ScriptGraphReply(const std::string& query, std::string rawResult) {
  // Replaces whatever was scripted for this query, an error included, so the last call wins.
  S().graphScripts.insert_or_assign(query, GraphResult{{}, std::move(rawResult)});
}

void SocialSdk::ScriptGraphError(const std::string& query, std::string error) {
  // An empty text would read as success, so a default takes its place.
  S().graphScripts.insert_or_assign(query, GraphResult{error.empty() ? "graph error" : std::move(error), {}});
}

void SocialSdk::ScriptNextShare(DialogResult result) { S().shareScripts.push_back(std::move(result)); }
void SocialSdk::ScriptNextAppRequest(DialogResult result) { S().appRequestScripts.push_back(std::move(result)); }

const SocialSdk::Calls& SocialSdk::calls() { return S().calls; }

void SocialSdk::ResetToStart() {
  // Cancelled before the state is cleared, since a late login or init answer would otherwise mark
  // the new state as logged in or initialised.
  PlatformQueue::Cancel(&S());
  S() = State{};
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::SocialSdk, &SocialSdk::ResetToStart);
}  // namespace

}  // namespace engine
