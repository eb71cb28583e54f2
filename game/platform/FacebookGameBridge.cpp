#include "game/platform/FacebookGameBridge.h"

#include <optional>

#include "engine/platform/SocialSdk.h"
#include "game/core/DebugLog.h"
#include "game/json/JsonCodec.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ServerConfig.h"

namespace game {
namespace {

struct BridgeState {
  std::function<void()> loginCallback;
  bool initPending = true;
  std::function<void()> friendsCallback;
  std::optional<std::vector<PlayerSummary>> friends;
  std::vector<PlayerSummary> inviteList;
  bool inviteListReady = false;
};

BridgeState& state() {
  static BridgeState s;
  return s;
}

}  // namespace

bool FacebookGameBridge::IsInitialized() { return engine::SocialSdk::isInitialized(); }

bool FacebookGameBridge::IsLoggedIn() { return engine::SocialSdk::isLoggedIn(); }

void FacebookGameBridge::InitSdk() {
  if (!state().initPending) return;
  state().initPending = false;
  engine::SocialSdk::Init([] { DebugLog::Log("FacebookGameBridge: ready"); },
                          [](bool shown) { DebugLog::Log(shown ? "FacebookGameBridge: game shown" : "FacebookGameBridge: game hidden"); });
}

void FacebookGameBridge::Login(std::function<void()> callback) {
  state().loginCallback = std::move(callback);
  if (!IsInitialized()) {
    InitSdk();
    return;
  }
  if (IsLoggedIn()) return;
  engine::SocialSdk::LogInWithReadPermissions({"public_profile", "email", "user_friends"}, &OnLoginResult);
}

void FacebookGameBridge::OnLoginResult(const engine::LoginResult&) {
  // The stored callback stays for the next login.
  if (state().loginCallback) state().loginCallback();
}

void FacebookGameBridge::ShareLink(const std::string& name, const std::string& description) {
  if (!IsLoggedIn()) return;
  engine::FeedShareRequest request;
  request.link = ServerConfig::GetLink(kShareLinkIndex);
  request.linkName = name;
  request.linkCaption = name;
  request.linkDescription = description;
  engine::SocialSdk::FeedShare(request);
}

std::string FacebookGameBridge::GetAccessToken() {
  const auto token = engine::SocialSdk::currentAccessToken();
  return IsLoggedIn() && token ? token->tokenString : std::string();
}

std::string FacebookGameBridge::GetUserId() {
  const auto token = engine::SocialSdk::currentAccessToken();
  return IsLoggedIn() && token ? token->userId : std::string();
}

void FacebookGameBridge::LoadFriends(std::function<void()> callback) {
  state().friendsCallback = std::move(callback);
  state().inviteListReady = false;
  engine::SocialSdk::API(std::string(kFriendsQuery), engine::HttpMethod::Get, [](const engine::GraphResult& result) {
    std::vector<PlayerSummary> friends;
    if (result.error.empty()) {
      try {
        const JsonData reply = JsonCodec::Deserialize(result.rawResult);
        const JsonObject* root = reply.If<JsonObject>();
        const JsonData* data = root ? root->find(ProtocolKeys::kData) : nullptr;
        if (const JsonList* entries = data ? data->If<JsonList>() : nullptr) {
          for (const JsonData& entry : *entries) {
            const JsonObject* fields = entry.If<JsonObject>();
            const JsonData* id = fields ? fields->find("id") : nullptr;
            if (id == nullptr || !id->IsString()) continue;
            PlayerSummary summary;
            summary.userId = id->Get<std::string>();
            if (const JsonData* name = fields->find("name"); name != nullptr && name->IsString()) {
              summary.nickname = name->Get<std::string>();
            }
            friends.push_back(std::move(summary));
          }
        }
      } catch (const std::exception&) {
        DebugLog::Warning("FacebookGameBridge: the friends answer is not readable");
      }
    } else {
      DebugLog::Warning("FacebookGameBridge: the friends query failed");
    }
    state().friends = std::move(friends);
    if (state().friendsCallback) state().friendsCallback();
  });
}

const std::vector<PlayerSummary>* FacebookGameBridge::GetFriends() {
  return state().friends ? &*state().friends : nullptr;
}

const std::vector<PlayerSummary>* FacebookGameBridge::GetInviteList() {
  return state().inviteListReady ? &state().inviteList : nullptr;
}

const std::vector<PlayerSummary>& FacebookGameBridge::PendingInvites() { return state().inviteList; }

void FacebookGameBridge::SetInviteList(const std::vector<std::string>& userIds) {
  std::vector<PlayerSummary> list;
  for (size_t i = 0; i < userIds.size() && i < kMaxInvites; ++i) {
    PlayerSummary entry;
    entry.userId = userIds[i];
    list.push_back(std::move(entry));
  }
  state().inviteList = std::move(list);
}

void FacebookGameBridge::SendInviteList() {}

void FacebookGameBridge::ResetForTesting() { state() = BridgeState{}; }

}  // namespace game
