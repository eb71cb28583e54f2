#include "game/platform/FacebookGameBridge.h"

#include "engine/platform/SocialSdk.h"
#include "game/core/DebugLog.h"
#include "game/net/ServerConfig.h"

namespace game {
namespace {

struct BridgeState {
  std::function<void()> loginCallback;
  bool initPending = true;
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

void FacebookGameBridge::ResetForTesting() { state() = BridgeState{}; }

}  // namespace game
