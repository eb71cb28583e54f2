#pragma once
// Test support only: the account session against the fake game server's
// account service through the real transport. The session is initialised
// with the account endpoint on the server and a signing suffix of its own;
// Tick runs one frame as the account watcher would (transport, session,
// account check). A NativeBridge object carries the bridge client, so the
// session's proof requests reach the engine's social platform.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/Keychain.h"
#include "engine/platform/PlatformQueue.h"
#include "engine/platform/SocialPlatform.h"
#include "engine/platform/SocialSdk.h"
#include "game/core/ClientSession.h"
#include "game/platform/NativeBridgeClient.h"
#include "game/api/NetTestFixture_test.h"
#include "game/platform/AccountSession.h"
#include "game/platform/native/NativeBridge.h"
#include "game/core/BuildConfig.h"
#include "tools/fakeserver/FakeAccountService.h"

namespace game {

// The client's network (as NetTest has it) with the account service.
class AccountTest : public ::testing::Test,
                    protected engine::RuntimePart,
                    protected engine::ResourceRootPart,
                    protected TransportPart,
                    protected ClientPopupsPart {
 protected:
  static constexpr const char* kAccountSuffix = "account-suffix-7f3";

  void SetUp() override {
    StartRuntime();
    StartResourceRoot();
    BindClient(*this, *this, *this);
    StartTransport(*this, *this, this);
    StartAccountClient();
    accounts_ = std::make_unique<FakeAccountService>(*server_, kAccountSuffix);
  }
  // The account endpoint on the server: after the transport's StartClient,
  // what a client starting again within a test runs again.
  void StartAccountClient() {
    ServerConfig::SetEndpointAddresses(Endpoint::Account, server_->HostUrl("/"), server_->Url("/"));
  }
  void TearDown() override {
    ClientSession::Restart();
    accounts_.reset();
    StopTransport();
    StopRuntime();
    StopResourceRoot();
  }
  // A fresh client within one test, for a case of a table that must begin
  // as a test begins: the fixture's whole tear-down and set-up (a derived
  // fixture's with them), on a new runtime and a new server.
  void RestartSession() {
    TearDown();
    SetUp();
  }
  // A fresh session, initialised as the session keeper does.
  AccountSession& NewSession() {
    AccountSession::ResetToStart();
    AccountSession& session = AccountSession::Instance();
    session.SetInitialised(true);
    session.Init();
    session.SetRequestSigningSuffix(kAccountSuffix);
    return session;
  }
  static AccountSession& Session() { return AccountSession::Instance(); }

  void AddBridge() { engine::GameObject::Create(native::kBridgeObject)->AddComponent<NativeBridgeClient>(); }

  // The platform player 42 signed in, with the proof the platform will make
  // for it (and the account service expects).
  engine::IdentitySignature SignInPlayer42() {
    engine::SocialPlatform::ScriptSignedIn({"Ayla", "G:42"});
    engine::IdentitySignature proof;
    proof.publicKeyUrl = "https://keys.invalid/k1.cer";
    proof.signature = {0xde, 0xad, 0xbe, 0xef, 0x01};
    proof.salt = {0x0a, 0x0b};
    proof.timestamp = 1700000000123;
    engine::SocialPlatform::ScriptNextSignature(proof);
    return proof;
  }

  void Tick(float dt = 0.0f) {
    Frame(dt);
    Session().Update();
    Session().StepRelogin();
  }
  bool TickUntil(const std::function<bool()>& done, int maxFrames = 4000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
  }
  // Zero-length frames, as real ones pass.
  void Idle(int frames = 60) {
    for (int i = 0; i < frames; ++i) {
      Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }
  // Frames of dt seconds until that much time has passed.
  void TickFor(float seconds, float dt = 0.25f) {
    for (; seconds > 0.0f; seconds -= dt) Tick(dt);
  }

  // Signed requests to one account path.
  std::vector<FakeGameServer::Signed> RequestsTo(std::string_view path) const {
    std::vector<FakeGameServer::Signed> out;
    for (auto& request : server_->signedRequests()) {
      if (request.path == "/" + std::string(path)) out.push_back(request);
    }
    return out;
  }
  static std::map<std::string, std::string> Params(const FakeGameServer::Signed& request) {
    return {request.params.begin(), request.params.end()};
  }

  // A result callback that records what it receives.
  AccountSession::ResultCallback Record(std::vector<std::string>& into) {
    return [&into](const std::string& result) { into.push_back(result); };
  }

  std::unique_ptr<FakeAccountService> accounts_;
};

}  // namespace game
