#pragma once
// Test support only: the network manager against a FakeGameServer on
// 127.0.0.1 through the real WebRequest (libcurl). The protocol's time-outs
// and intervals run on the injected engine clock (Advance); a loopback reply
// needs real time to arrive, so PumpUntil steps zero-length frames with a
// short sleep until a condition holds.
//
// The transport reads the signed-in user id and session token from the
// session credentials and the call parameters queue the keepalive to the
// session endpoint. Its boxes, indicators and restarts are events the client
// shows: a fixture with a client around it (a TransportClient) puts them up
// and gives the restart a boot scene that resets the queue.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetsTestFixture_test.h"
#include "engine/io/FileIO.h"
#include "engine/net/WebTransport.h"
#include "engine/object/Ref.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/net/ServerCallParams.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/net/NetworkManager.h"
#include "game/core/ServerConfig.h"
#include "game/core/SessionCredentials.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {

// A command whose reader stores its payload and can be told to refuse or to throw.
class TestCommand : public ServerRequest {
 public:
  TestCommand(int32_t number, ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = number;
  }
  std::optional<JsonData> GetParams() override {
    JsonObject params;
    params.insert_or_assign("n", JsonData(std::to_string(command)));
    return JsonData(std::move(params));
  }
  bool ReadReply(const JsonData* payload) override {
    ++reads;
    if (throwOnRead) throw std::out_of_range("reader fault");
    payloadSeen = payload ? *payload : JsonData();
    return !refuse;
  }
  bool refuse = false;
  bool throwOnRead = false;
  int reads = 0;
  JsonData payloadSeen;
};

// The client around the transport in a fixture: it signs the user in,
// shows the transport's events, answers its restart and runs the network
// step a scene driver runs each frame.
class TransportClient {
 public:
  virtual void SetUpAccount(const std::string& userId) = 0;
  virtual void SetUpClient() = 0;
  virtual void TearDownClient() = 0;
  virtual void NetworkStep() = 0;

 protected:
  ~TransportClient() = default;
};

// The transport against its fake server, as a part a fixture holds beside
// the runtime and the resource root it steps and writes the texts in; with
// no client, the transport runs alone.
class TransportPart {
 public:

  static constexpr const char* kSessionSuffix = "session-secret";
  static constexpr int32_t kTextCount = 5021;

  void StartTransport(engine::RuntimePart& runtime, engine::ResourceRootPart& resources,
                      TransportClient* client = nullptr) {
    runtimePart_ = &runtime;
    resourcesPart_ = &resources;
    client_ = client;
    restarts_ = 0;
    completed_.clear();
    dropped_.clear();
    previousTransport_ = engine::WebTransport::SetCurrent(nullptr);
    ClientSession::Restart();
    server_ = std::make_unique<FakeGameServer>();
    server_->ServeSigned("/session/keepalive", kSessionSuffix);
    StartClient();
  }

  // The client on the running server, as it starts: the texts, the server's
  // endpoints, the signed-in user and the client around the transport. A
  // client that starts again within a test (over its saved files, on the
  // same server) runs it again after ClientSession::Restart().
  void StartClient() {
    WriteTexts(extraTexts_);
    if (knowsEndpoints_) {
      ServerConfig::SetEndpointAddresses(Endpoint::Game, server_->GameHostUrl(), server_->GameUrl());
      ServerConfig::SetEndpointAddresses(Endpoint::Session, server_->HostUrl("/"), server_->Url("/"));
    }
    if (client_ != nullptr) {
      client_->SetUpAccount(userId_);
    } else {
      SessionCredentials::Clear();
      SessionCredentials::SetUserId(userId_);
    }
    SessionCredentials::SetSessionToken(token_);
    ServerCallParams::SigningSuffix = kSessionSuffix;
    if (client_ != nullptr) client_->SetUpClient();
    // Past the first batch interval since start-up, as a running client always is.
    Advance(1.0f);
  }

  void StopTransport() {
    // The client's state goes back to its start while the server still
    // answers.
    ClientSession::Restart();
    server_.reset();
    if (client_ != nullptr) {
      client_->TearDownClient();
    } else {
      SessionCredentials::Clear();
    }
    engine::WebTransport::SetCurrent(previousTransport_);
  }

  // Text id N reads "#N" for the ids the transport uses and the extra ones.
  void WriteTexts(const std::vector<int32_t>& extra = {}) {
    std::vector<std::string> texts(kTextCount);
    for (int32_t id : {3, 84, 85, 1218, 1219, 1230, 1237, 1238, 1241, 3910, 3911, 3915, 3916, 3917, 3918, 5020}) {
      texts[static_cast<size_t>(id)] = "#" + std::to_string(id);
    }
    for (int32_t id : extra) texts.at(static_cast<size_t>(id)) = "#" + std::to_string(id);
    const std::string folder(LocalizedStringTable::kResourceFolder);
    resourcesPart_->WriteResource(folder + "lang_keys.bytes",
                                  testing::EncodeStringTable(std::vector<std::string>(kTextCount)));
    resourcesPart_->WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
    // The next load reads the files written now, as after a download.
    LocalizedStringTable::Instance().Reset();
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }

  static NetworkManager& net() { return NetworkManager::Instance(); }

  // Writes the built-in copy of bundle 0 holding these small tables (the
  // caller resets the registry and the bundle manager around its test).
  static void WriteDataTables(const std::vector<PackedTable>& tables) {
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
  }

  // One frame: the engine's pumps (web transfers), then the network step,
  // as a scene driver's Update would run it.
  void Frame(float dt = 0.0f) {
    runtimePart_->Step(dt);
    if (client_ != nullptr) {
      client_->NetworkStep();
    } else {
      net().NetworkUpdate();
    }
  }
  // Advances the injected clock by whole frames of dt.
  void Advance(float seconds, float dt = 0.25f) {
    while (seconds > 0.0f) {
      const float step = std::min(seconds, dt);
      Frame(step);
      seconds -= step;
    }
  }
  // Zero-length frames until the condition holds; false when the cap is reached.
  // At least maxFrames frames; with the default bound, on a loaded machine
  // for as long as ten seconds, as the server's answers take real time (a
  // smaller bound asks for that many frames and no more).
  static constexpr int kDefaultPumpFrames = 4000;
  bool PumpUntil(const std::function<bool()>& done, int maxFrames = kDefaultPumpFrames) {
    const auto start = std::chrono::steady_clock::now();
    const bool patient = maxFrames >= kDefaultPumpFrames;
    for (int i = 0;; ++i) {
      if (done()) return true;
      if (i >= maxFrames && (!patient || std::chrono::steady_clock::now() - start > std::chrono::seconds(10))) {
        return done();
      }
      Frame(0.0f);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }
  // Until no queue transfer and no direct transfer is in flight.
  bool Settle() {
    return PumpUntil([] {
      const int32_t s = net().GetState();
      return s != NetworkManager::kStateGeneric && s != NetworkManager::kStateBatch && net().directSenderCount() == 0;
    });
  }
  // Zero-length frames until both lists are empty and nothing is in flight.
  bool Flush() {
    return PumpUntil([] {
      return net().GetState() == NetworkManager::kStateIdle && net().commands().empty() &&
             net().genericRequests().empty() && net().directSenderCount() == 0;
    });
  }
  // Frames (and batch intervals) until the queue reaches an error box state.
  bool RunUntilErrorBox() {
    for (int i = 0; i < 40; ++i) {
      const int32_t s = net().GetState();
      if (s == NetworkManager::kStateTimeoutBox || s == NetworkManager::kStateErrorBox) return true;
      if (!Settle()) return false;
      if (net().GetState() == NetworkManager::kStateIdle) Advance(0.5f);
    }
    return false;
  }
  bool WaitForRequests(size_t count) {
    return PumpUntil([&] { return server_->requestCount() >= count; });
  }

  // A command counted by sequence number: completions and drops.
  std::shared_ptr<TestCommand> Command(int32_t number) {
    auto callback = std::make_shared<ServerRequestCallback>([this](ServerRequest& m) { ++completed_[m.sequence]; });
    auto message = std::make_shared<TestCommand>(number, callback);
    message->failureCallback = std::make_shared<ServerRequestCallback>(
        [this](ServerRequest& m) { dropped_[m.sequence].push_back(m.resultCode); });
    return message;
  }

  std::unique_ptr<FakeGameServer> server_;
  std::shared_ptr<engine::WebTransport> previousTransport_;
  std::string userId_ = "user-1";
  // Further text ids that read "#N"; a suite sets them before SetUp.
  std::vector<int32_t> extraTexts_;
  // False: the client starts knowing no endpoint of the server, as before
  // its bootstrap (a suite sets it before SetUp).
  bool knowsEndpoints_ = true;
  std::string token_ = "token-abc";
  // Restarts from the boot scene the client's fixture counted.
  int restarts_ = 0;
  // Keepalives the call parameters have queued.
  static int keepalives() { return ServerCallParams::Instance().KeepalivesSent; }
  std::map<int32_t, int> completed_;
  std::map<int32_t, std::vector<int64_t>> dropped_;

 private:
  engine::RuntimePart* runtimePart_ = nullptr;
  engine::ResourceRootPart* resourcesPart_ = nullptr;
  TransportClient* client_ = nullptr;
};

// The transport alone: no client shows its events.
class TransportTest : public ::testing::Test,
                      protected engine::RuntimePart,
                      protected engine::ResourceRootPart,
                      protected TransportPart {
 protected:
  void SetUp() override {
    StartRuntime();
    StartResourceRoot();
    StartTransport(*this, *this);
  }
  void TearDown() override {
    StopTransport();
    StopRuntime();
    StopResourceRoot();
  }
};

}  // namespace game
