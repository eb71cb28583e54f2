/*
 * Connects the game to the social library, or simulates a logged-in player when the offline switch
 * is set. All methods share one BridgeState; requests go out through engine::SocialSdk, and the
 * answers come back through OnLoginResult and OnFriendsResult, which update that state and then
 * run the stored callback. A login needs an initialised library, so a Login that comes too early
 * only starts the initialisation and has to be repeated. The invite list is filled by
 * SetInviteList, sent by SendInviteList and completed by ApplyFriendGameData, and GetInviteList
 * returns null until that last step.
 */
#include "game/platform/FacebookGameBridge.h"

#include <algorithm>
#include <exception>

#include "engine/platform/SocialSdk.h"
#include "game/platform/PlatformRequests.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/json/JsonCodec.h"
#include "game/core/ServerConfig.h"
#include "game/json/JsonData.h"
#include "game/platform/AchievementService.h"
#include "game/platform/FacebookTextCache.h"
#include "game/core/BuildConfig.h"
#include "game/models/FlowLink.h"

namespace game {
namespace {

struct BridgeState {
  // No value means that no query has ended since the last reset; an empty vector means that one
  // ended without a usable friend.
  std::optional<std::vector<SocialFriend>> friends;
  std::optional<std::vector<PlayerSummary>> inviteList;
  // Kept apart from inviteList because a list can be set while the server's reply is still to
  // come.
  bool inviteListReady = false;
  bool friendsBusy = false;
  bool initialised = false;
  bool offlineLoggedIn = false;
  std::function<void()> loginCallback;
  std::function<void()> friendsCallback;
  bool initPending = true;
};

// The state is built on first use, so it does not depend on the order in which static objects of
// different source files are constructed.
BridgeState& state() {
  static BridgeState s;
  return s;
}

bool Offline() { return BuildConfig::SocialOffline; }

}  // namespace

void FacebookGameBridge::InitSdk() {
  if (!state().initPending) return;
  // Cleared before the call, so a second InitSdk does not initialise again while the first is
  // still under way.
  state().initPending = false;
  engine::SocialSdk::Init([] { DebugLog::Log("FacebookGameBridge: ready"); },
                          [](bool shown) { DebugLog::Log(shown ? "FacebookGameBridge: game shown" : "FacebookGameBridge: game hidden"); });
}

void FacebookGameBridge::Init() {
  if (Offline()) {
    state().initialised = true;
    return;
  }
  if (state().initialised) return;
  engine::SocialSdk::Init(&OnInitComplete);
}

void FacebookGameBridge::OnInitComplete() { state().initialised = true; }

bool FacebookGameBridge::IsInitialized() {
  // The bridge's own flag counts only offline; online the library's answer decides.
  return engine::SocialSdk::isInitialized() || (Offline() && state().initialised);
}

bool FacebookGameBridge::IsLoggedIn() { return Offline() ? state().offlineLoggedIn : IsSdkLoggedIn(); }

bool FacebookGameBridge::IsSdkLoggedIn() { return engine::SocialSdk::isLoggedIn(); }

void FacebookGameBridge::InviteFriends(const std::string&, const std::string&) {
  if (!Offline()) static_cast<void>(IsSdkLoggedIn());
}

void FacebookGameBridge::Login(std::function<void()> callback) {
  // Stored before any of the early returns, so the callback of the latest call is the one
  // OnLoginResult runs.
  state().loginCallback = std::move(callback);
  if (Offline()) {
    Reset();
    state().offlineLoggedIn = true;
    return;
  }
  if (!IsInitialized()) {
    InitSdk();
    return;
  }
  if (IsLoggedIn()) return;
  FacebookTextCache& cache = FacebookTextCache::Instance();
  // The file is read only while no text is held, so a text already in memory is not replaced by an
  // older one.
  if (!cache.HasText() && cache.Exists()) cache.Load();
  engine::SocialSdk::LogInWithReadPermissions(
      {std::string(kPublicProfilePermission), std::string(kEmailPermission), std::string(kFriendsPermission)},
      &OnLoginResult);
}

// The result itself is not read: the library's login state decides, and the callback also runs
// after a cancelled login. That state is taken before the callback, so whatever the callback does
// cannot change whether the event is reported.
void FacebookGameBridge::OnLoginResult(const engine::LoginResult&) {
  const bool loggedIn = IsSdkLoggedIn();
  Reset();
  // The stored callback stays for the next login.
  if (state().loginCallback) state().loginCallback();
  if (loggedIn && FlowLink::Get().IsTutorialFinished()) AchievementService::Instance().ReportEvent(kLoginEvent, 0, 1);
}

void FacebookGameBridge::Logout() {
  if (Offline()) {
    state().offlineLoggedIn = false;
    return;
  }
  // A logout without a login returns before Reset, so the friends and invite lists stay as they
  // were.
  if (!IsLoggedIn()) return;
  engine::SocialSdk::LogOut();
  Reset();
}

void FacebookGameBridge::Reset() {
  BridgeState& s = state();
  s.friends.reset();
  s.inviteList.reset();
  s.inviteListReady = false;
  s.friendsBusy = false;
}

std::string FacebookGameBridge::GetAccessToken() {
  if (Offline()) return std::string(kOfflineAccessToken);
  if (!IsSdkLoggedIn()) return {};
  const auto token = engine::SocialSdk::currentAccessToken();
  return token ? token->tokenString : std::string();
}

std::string FacebookGameBridge::GetUserId() {
  if (Offline()) return BuildConfig::testSocialUserId;
  if (!IsSdkLoggedIn()) return {};
  const auto token = engine::SocialSdk::currentAccessToken();
  return token ? token->userId : std::string();
}

std::string FacebookGameBridge::GetPictureUrl() {
  if (!Offline() && !IsSdkLoggedIn()) return {};
  return std::string(kPictureUrlPrefix) + GetUserId() + std::string(kPictureUrlSuffix);
}

void FacebookGameBridge::LoadFriends(std::function<void()> callback) {
  BridgeState& s = state();
  // Replaced even while a query runs, because OnFriendsResult reads the callback only when the
  // query ends. Two calls in a row thus give one query, and only the second callback runs.
  s.friendsCallback = std::move(callback);
  if (s.friendsBusy) return;  // the running query calls the new callback
  s.friends.reset();
  s.inviteList.reset();
  s.inviteListReady = false;
  s.friendsBusy = true;
  if (Offline()) return;
  if (IsSdkLoggedIn()) {
    engine::SocialSdk::API(std::string(kFriendsQuery), engine::HttpMethod::Get,
                           [](const engine::GraphResult& result) { OnFriendsResult(&result); });
    return;
  }
  // Logged out, the call ends the same way as a query without a result: the friends become an
  // empty list, the busy flag is cleared and the callback runs.
  OnFriendsResult(nullptr);
}

void FacebookGameBridge::OnFriendsResult(const engine::GraphResult* result) {
  ParseFriends(result);
  // The query has ended: a later LoadFriends asks again.
  state().friendsBusy = false;
  if (state().friendsCallback) state().friendsCallback();
}

void FacebookGameBridge::ParseFriends(const engine::GraphResult* result) {
  // The empty list is created before any check, so every early return below leaves a list without
  // friends rather than no value.
  std::vector<SocialFriend>& friends = state().friends.emplace();
  if (result == nullptr || !result->error.empty() || result->rawResult.empty()) return;
  JsonData reply;
  try {
    reply = JsonCodec::Deserialize(result->rawResult, ServerConfig::ReplyReadOptions());
  } catch (const std::exception&) {
    DebugLog::Log("FacebookGameBridge: friends reply not readable");
    return;
  }
  const JsonObject* object = reply.If<JsonObject>();
  const JsonData* data = object ? object->find("data") : nullptr;
  if (data == nullptr || !data->IsList()) return;
  for (const JsonData& element : data->Get<JsonList>()) {
    const JsonObject* entry = element.If<JsonObject>();
    if (entry == nullptr) continue;
    const JsonData* id = entry->find("id");
    const JsonData* installed = entry->find(kInstalledKey);
    // A bad entry is skipped and the rest are still read: an "installed" that is the text "true",
    // or an id that is the number 5, drops just that entry.
    if (id == nullptr || installed == nullptr || !id->IsString() || !installed->IsBool()) continue;
    if (installed->Get<bool>()) friends.push_back({id->Get<std::string>()});
  }
}

const std::optional<std::vector<SocialFriend>>& FacebookGameBridge::GetFriends() { return state().friends; }

bool FacebookGameBridge::friendsBusy() { return state().friendsBusy; }

const std::vector<PlayerSummary>* FacebookGameBridge::GetInviteList() {
  // The pointer leads into the shared state, so it must not be kept across a Reset or a new
  // SetInviteList, both of which destroy the vector.
  return state().inviteListReady && state().inviteList ? &*state().inviteList : nullptr;
}

const std::vector<PlayerSummary>& FacebookGameBridge::PendingInvites() {
  static const std::vector<PlayerSummary> kNone;
  return state().inviteList ? *state().inviteList : kNone;
}

void FacebookGameBridge::SetInviteList(const std::vector<std::string>& userIds) {
  // Replaces the whole list, including game data merged earlier. Of 60 ids those at positions 0 to
  // 49 are taken, and an id that occurs twice gets two entries.
  std::vector<PlayerSummary>& list = state().inviteList.emplace();
  for (size_t i = 0; i < userIds.size() && i < kMaxInvites; ++i) {
    PlayerSummary entry;
    entry.userId = userIds[i];
    list.push_back(std::move(entry));
  }
}

void FacebookGameBridge::SendInviteList() {
  PlatformRequests::Get().RequestFriendGameData(state().inviteList ? &*state().inviteList : nullptr);
}

void FacebookGameBridge::ApplyFriendGameData(const std::vector<PlayerSummary>* reply) {
  BridgeState& s = state();
  // GetInviteList needs a list as well as the ready flag, so a reply without a preceding
  // SetInviteList still has to create an empty one.
  if (!s.inviteList) s.inviteList.emplace();
  std::vector<PlayerSummary>& list = *s.inviteList;
  // A null reply completes nobody, but the clean-up below still runs and the list still becomes
  // ready. Entries that got a nickname from an earlier reply stay, even if this reply leaves them
  // out.
  if (reply != nullptr) {
    for (PlayerSummary& friendEntry : list) {
      const auto known = std::find_if(reply->begin(), reply->end(),
                                      [&](const PlayerSummary& r) { return r.userId == friendEntry.userId; });
      if (known == reply->end()) continue;
      friendEntry.nickname = known->nickname;
      friendEntry.avatar = known->avatar;
      friendEntry.extraText = known->extraText;
      friendEntry.level = known->level;
      friendEntry.score = known->score;
      friendEntry.extraNumber1 = known->extraNumber1;
      // A player outside any clan leaves the friend's clan as it was.
      if (known->clanId != 0) {
        friendEntry.inClan = true;
        friendEntry.clanId = known->clanId;
        friendEntry.clanName = known->clanName;
        friendEntry.clanBadge = known->clanBadge;
      }
    }
  }
  // Friends the server does not know as players go.
  std::erase_if(list, [](const PlayerSummary& entry) { return entry.nickname.empty(); });
  s.inviteListReady = true;
}

void FacebookGameBridge::ShareLink(const std::string& name, const std::string& description) {
  // Offline is tested separately because IsLoggedIn is true during a simulated login, when there
  // is no library session to post with.
  if (Offline() || !IsLoggedIn()) return;
  engine::FeedShareRequest request;
  request.link = ServerConfig::GetLink(kShareLinkIndex);
  request.linkName = name;
  request.linkCaption = name;
  request.linkDescription = description;
  engine::SocialSdk::FeedShare(request);
}

// The social list window calls it; nothing follows from it.
void FacebookGameBridge::ShareCheck(const std::string&, const std::string&) {}

void FacebookGameBridge::ResetToStart() {
  // Goes further than Reset: the callbacks, the offline login and both initialisation flags return
  // to their starting values too.
  state() = BridgeState{};
  FacebookTextCache::ResetToStart();
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::FacebookGameBridge, &FacebookGameBridge::ResetToStart);
}  // namespace

}  // namespace game
