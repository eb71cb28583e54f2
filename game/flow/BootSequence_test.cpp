// The start-up sequence frame by frame: the loading bar, the failure boxes,
// the version check, the waiting time, the token wait and the terms, and the
// whole boot against the fake game server through the real transport, from
// the first frame to the home scene or the tutorial's first battle.

#include "game/flow/BootSequence.h"
#include "game/flow/BootTestFixture_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/Application.h"
#include "engine/io/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/platform/NotificationServices.h"
#include "engine/runtime/SceneManager.h"
#include "game/models/CampaignProgressModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/net/keys/BootstrapKeys.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/scene/FileDownloader.h"
#include "game/ui/windows/InterfaceRootLoader.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/data/AssetBundleManager.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonCodec.h"
#include "game/platform/AchievementService.h"
#include "game/scene/BootstrapService.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "testing/PeakMemory.h"

namespace game {
namespace {

namespace K = ProtocolKeys;

std::string S(std::string_view text) { return std::string(text); }

// {"data": value}, the bootstrap services' reply shape.
std::string DataReply(JsonData value) {
  JsonObject root;
  root.insert_or_assign(S(K::kData), std::move(value));
  return JsonCodec::Serialize(JsonData(std::move(root)));
}

JsonData Endpoint(std::string_view type, const std::string& host) {
  JsonObject entry;
  entry.insert_or_assign(S(K::kBootType), JsonData(S(type)));
  entry.insert_or_assign(S(K::kBootHost), JsonData(host));
  return JsonData(std::move(entry));
}

class BootTest : public BootFixture {
 protected:
  void SetUp() override {
    extraTexts_ = {1150, 1231, 1233, 1234, 1235, 1240, 1242};
    BootFixture::SetUp();
    GiveRecordingSteps();
    // The bootstrap hands its own signing text to the account service and
    // the services named after it: here the account service's.
    BootstrapService::SigningText = kAccountSuffix;
  }

  // Frames until the boot reaches the step; a failure names where it stopped.
  ::testing::AssertionResult RunTo(int32_t step, float dt = 0.0f) {
    return RunUntil([&] { return Boot().step == step; }, dt);
  }
  // Frames until the home scene loads (which ends the boot scene and its
  // object with it).
  ::testing::AssertionResult RunToHome(float dt) {
    return RunUntil([&] { return homeLoads_ > 0; }, dt);
  }
  ::testing::AssertionResult RunUntil(const std::function<bool()>& done, float dt) {
    Boot();
    for (int i = 0; i < 6000 && boot_; ++i) {
      if (done()) return ::testing::AssertionSuccess();
      // The game clock stands while a transfer is in flight: on a loaded
      // machine the loopback reply would otherwise lose the race against the
      // request's time-out, which runs on that clock.
      const int32_t s = net().GetState();
      const bool inFlight =
          s == NetworkManager::kStateGeneric || s == NetworkManager::kStateBatch || net().directSenderCount() != 0;
      Tick(inFlight ? 0.0f : dt);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (done()) return ::testing::AssertionSuccess();
    std::string arrived;
    for (const auto& a : server_->arrivals()) {
      if (a.find("keepalive") == std::string::npos) arrived += a + " ";
    }
    for (const auto& b : boxes()) arrived += " box " + b.title + "/" + b.text;
    return ::testing::AssertionFailure() << "the boot stopped at step " << (boot_ ? boot_->step : -1)
                                         << " (the server had " << arrived << ")";
  }
  const Box* LastBox() {
    auto& all = boxes();
    return all.empty() ? nullptr : &all.back();
  }
  static std::string Text(int32_t id) { return "#" + std::to_string(id); }

  // ---- the boot's windows, recorded ----
  // The loading window is a bare handler; the waiting time's window is open
  // from its first showing to its closing, with the seconds last shown; the
  // terms notice keeps what its buttons would run.
  void GiveRecordingSteps() {
    BootSequence::ScreenSteps& steps = BootSequence::screenSteps;
    steps.openLoading = [this]() -> Screen2DHandler* {
      if (!loading_) loading_ = engine::GameObject::Create("Loading")->AddComponent<Screen2DHandler>();
      ++loadingOpens_;
      return loading_.Get();
    };
    steps.showWaitTime = [this](int32_t seconds) {
      waitOpen_ = true;
      waitSeconds_ = seconds;
    };
    steps.closeWaitTime = [this] { waitOpen_ = false; };
    steps.openTerms = [this](std::function<void()> accepted, std::function<void()> declined) {
      ++termsOpened_;
      termsAccepted_ = std::move(accepted);
      termsDeclined_ = std::move(declined);
    };
    steps.openServiceNotice = [this](int32_t seconds, int32_t reason) {
      noticeSeconds_ = seconds;
      noticeReason_ = reason;
    };
  }
  bool WaitWindowOpen() const { return waitOpen_; }

  engine::Ref<Screen2DHandler> loading_;
  int loadingOpens_ = 0;
  bool waitOpen_ = false;
  int32_t waitSeconds_ = -1;
  int termsOpened_ = 0;
  int32_t noticeSeconds_ = -1;
  int32_t noticeReason_ = -1;
  std::function<void()> termsAccepted_;
  std::function<void()> termsDeclined_;

  // ---- the served start-up ----
  void ServeBootstrap(int32_t minimumVersion) {
    const std::string host = "localhost:" + std::to_string(server_->port());
    ServerConfig::SetAddressPrefix("http://");
    ServerConfig::SetBootstrapUrls(ServerConfig::UrlList{server_->Url("/")});
    server_->ServeSigned("/" + S(ServerConfig::kDeviceReportPath), kSessionSuffix);
    server_->ServeSigned("/" + S(ServerConfig::kBootstrapEndpointsPath), kAccountSuffix,
                         [host](const FakeGameServer::Signed&) {
                           return DataReply(JsonData(JsonList{Endpoint("account", host), Endpoint("config", host),
                                                              Endpoint("achievement", host)}));
                         });
    server_->ServeSigned("/" + S(ServerConfig::kBootstrapLinksPath), kAccountSuffix, [](const FakeGameServer::Signed&) {
      JsonObject links;
      links.insert_or_assign(S(K::kBootLinkD), JsonData(S("store.example")));  // link 1
      return DataReply(JsonData(std::move(links)));
    });
    server_->ServeSigned("/" + S(ServerConfig::kBootstrapVersionsPath), kAccountSuffix,
                         [minimumVersion](const FakeGameServer::Signed&) {
                           JsonObject entry;
                           entry.insert_or_assign(S(K::kName), JsonData(S(K::kBootClientVersionName)));
                           entry.insert_or_assign(S(K::kBootVersion), JsonData(std::to_string(minimumVersion)));
                           return DataReply(JsonData(JsonList{JsonData(std::move(entry))}));
                         });
  }
  void ServeAchievements() {
    server_->ServeSigned("/" + S(AchievementService::kRegisterPath), kAccountSuffix,
                         [](const FakeGameServer::Signed&) { return S("{}"); });
    server_->ServeSigned("/" + S(AchievementService::kLoadPath), kAccountSuffix, [](const FakeGameServer::Signed&) {
      return JsonCodec::Serialize(JsonData(JsonObject{{S(K::kList), JsonData(JsonList{})}}));
    });
  }
  // The game server's side of the start-up: lists answer empty, the
  // commands whose replies are objects get the least they need.
  void ServeGame(int32_t termsStatus, int32_t savedTutorialStep) {
    server_->SetDefaultReply(
        [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, JsonCodec::Deserialize("[]")); });
    const auto reply = [this](int32_t command, JsonObject payload) {
      server_->SetReply(command,
                        [payload](const FakeGameServer::Command&) { return FakeGameServer::Element(0, payload); });
    };
    reply(120018, JsonObject{{S(K::kStatus), JsonData(termsStatus)}});
    reply(210001, JsonObject{{S(K::kWaitSeconds), JsonData(S("0"))}});
    reply(120008, JsonObject{{S(K::kStep), JsonData(std::to_string(savedTutorialStep))}});
    reply(110001, JsonObject{{"server_time", "1700000000"}});
    reply(110002, JsonObject{{"reset_time", "1699920000"}});
    reply(120001, JsonObject{{"player_experience", "500"}, {"score", "70"}, {"workers", "3"}});
    reply(130001, JsonObject{{"res1", "11"}, {"res2", "22"}, {"res3", "33"}, {"premium", "44"}});
    reply(210005, JsonObject{{"effect_value", "0"}, {"end_time", "0"}});
    reply(290001, JsonObject{{"status", "0"}, {"end_time", "0"}});
    reply(300001, JsonObject{{"rank_points", "0"}, {"rank_period_end", "0"}, {"timed_pass_end", "0"}});
    reply(290007, JsonObject{{"status", "0"}, {"end_time", "0"}, {"value", "0"}, {"package_id", "0"}});
    reply(220011, JsonObject{{S(K::kClanId), "0"}});
    reply(240001, JsonObject{});
    reply(370004, JsonObject{});
    reply(280002, JsonObject{{S(K::kAttemptsLeft), "1"}, {S(K::kBestLevel), "1"}, {S(K::kStartLevel), "1"},
                             {S(K::kRefillTime), "0"}});
    reply(430018, JsonObject{});
    reply(250010, JsonObject{});
    reply(360003, JsonObject{{"preset_a", "0"}, {"preset_b", "0"}});
    reply(410017, JsonObject{{S(K::kStatus), "0"}});
    reply(360015, JsonObject{{"count", "0"}, {"boost_table1", JsonObject{}}, {"boost_table2", JsonObject{}}});
    reply(180022, JsonObject{});
    reply(410014, JsonObject{});
  }
  void AddTheAccount() {
    AccountSession& session = NewSession();
    accounts_->AddAccount(session.GetStoredIdentity(), {"u7", "Ayla", "", "av3", token_, "", "0", "0"});
  }

};

TEST_F(BootTest, TheBarFollowsTheStepThatRan) {
  const std::pair<int32_t, float> cases[] = {{3, 0.1f},  {4, 0.2f},  {7, 0.3f},   {8, 0.4f},  {12, 0.5f},
                                             {13, 0.6f}, {14, 0.7f}, {16, 0.75f}, {17, 0.8f}, {18, 0.85f},
                                             {19, 0.9f}, {20, 0.95f}, {21, 1.0f}};
  for (const auto& [step, bar] : cases) EXPECT_FLOAT_EQ(BootSequence::BarValue(step), bar) << step;
  for (int32_t step : {0, 1, 2, 9, 10, 11, 22, 23, 24, 25}) EXPECT_LT(BootSequence::BarValue(step), 0.0f) << step;
}

TEST_F(BootTest, EachFailureShowsItsTextsAndItsButtonStartsOver) {
  struct Case {
    const char* name;
    int32_t step;
    std::function<void()> arrange;
    int32_t title, text, failureStep;
  };
  const Case cases[] = {
      {"endpoints failed", 7, [] { BootstrapService::Instance().flags = BootstrapService::kFlagFailed; }, 1240, 1241,
       BootSequence::kEndpointsFailed},
      {"server status", 7, [] { BootstrapService::Instance().flags = BootstrapService::kFlagPlatformMismatch; }, 1240,
       1231, BootSequence::kBootstrapFailed},
      {"links failed", 8, [] { BootstrapService::Instance().flags = BootstrapService::kFlagFailed; }, 1230, 1234,
       BootSequence::kBootstrapFailed},
      {"versions failed", 9, [] { BootstrapService::Instance().flags = BootstrapService::kFlagFailed; }, 1230, 1233,
       BootSequence::kBootstrapFailed},
      {"download error", 11, [] { FileDownloader::Instance().DownloadStatus = 2; }, 1230, 1235,
       BootSequence::kDownloadFailed},
      {"download stalled", 11, [] { FileDownloader::Instance().DownloadStatus = 3; }, 1230, 1241,
       BootSequence::kDownloadFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    Boot().step = c.step;
    c.arrange();
    Tick();
    ASSERT_EQ(Boot().step, c.failureStep);
    const Box* box = LastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, Text(c.title));
    EXPECT_EQ(box->text, Text(c.text));
    // The failure step only waits.
    Tick();
    EXPECT_EQ(Boot().step, c.failureStep);
    Boot().RetryFromStart(UiEvent(UiEventKind::Click, nullptr));
    EXPECT_EQ(Boot().step, 1);
  }
}

TEST_F(BootTest, ALoginResultThatIsNoSuccessShowsTitleAndText1237) {
  Boot().step = 13;
  Boot().OnLoginResult(AccountSession::FailureText);
  EXPECT_EQ(Boot().step, BootSequence::kLoginFailed);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->title, Text(1237));
  EXPECT_EQ(LastBox()->text, Text(1237));
}

TEST_F(BootTest, AServiceNoticeHoldsTheBootAtTheLogin) {
  Boot().step = 13;
  AccountSession::Instance().SetWaitSeconds(600);
  AccountSession::Instance().SetWaitReason(10001);
  Boot().OnLoginResult(AccountSession::AcceptedTextA);
  EXPECT_EQ(Boot().step, 13);
  EXPECT_EQ(noticeSeconds_, 600);
  EXPECT_EQ(noticeReason_, 10001);
  Tick();
  EXPECT_EQ(Boot().step, 13);
}

TEST_F(BootTest, TheWaitingTimeCountsDownAndIsAskedAgainEvery30Seconds) {
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  Boot().step = 14;
  loader.waitSeconds = 75;
  Tick(0.0f);
  ASSERT_EQ(Boot().step, 16);
  EXPECT_FLOAT_EQ(Boot().countdown, 75.0f);
  EXPECT_TRUE(WaitWindowOpen());
  EXPECT_EQ(waitSeconds_, 75);

  // 30 s on, the time is asked again; the reply replaces the countdown.
  server_->SetReply(210001, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{S(K::kWaitSeconds), JsonData(S("40"))}});
  });
  // (Frames of a quarter second: the engine caps a frame at a third.)
  for (int i = 0; i < 124 && !Boot().recheckPending; ++i) Tick(0.25f);
  ASSERT_TRUE(Boot().recheckPending);
  EXPECT_NE(loader.GetPendingMask() & PlayerDataLoader::kWaitTimeBit, 0);
  ASSERT_TRUE(TickUntil([&] { return !Boot().recheckPending; }));
  EXPECT_FLOAT_EQ(Boot().countdown, 40.0f);
  EXPECT_EQ(waitSeconds_, 40);

  // The next recheck's reply says 0: the window closes and the boot goes on.
  server_->SetReply(210001, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{S(K::kWaitSeconds), JsonData(S("0"))}});
  });
  for (int i = 0; i < 124 && !Boot().recheckPending; ++i) Tick(0.25f);
  ASSERT_TRUE(RunTo(17));
  EXPECT_FALSE(WaitWindowOpen());
  EXPECT_EQ(server_->CommandsOf(210001).size(), 2u);
}

TEST_F(BootTest, ACountdownThatRunsOutAsksForTheTimeOnceMore) {
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  Boot().step = 14;
  loader.waitSeconds = 5;
  Tick(0.0f);
  ASSERT_EQ(Boot().step, 16);
  for (int i = 0; i < 19; ++i) Tick(0.25f);
  EXPECT_EQ(Boot().step, 16);
  Tick(0.25f);
  EXPECT_EQ(Boot().step, 14);
  EXPECT_FALSE(WaitWindowOpen());
  EXPECT_NE(loader.GetPendingMask() & PlayerDataLoader::kWaitTimeBit, 0);
  server_->SetReply(210001, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{S(K::kWaitSeconds), JsonData(S("0"))}});
  });
  ASSERT_TRUE(RunTo(17));
  EXPECT_EQ(server_->CommandsOf(210001).size(), 1u);
}

TEST_F(BootTest, RegainingTheFocusRestartsAndKeepsTheLoadingWindow) {
  ASSERT_TRUE(RunTo(3));
  engine::Ref<Screen2DHandler> loading = Boot().loadingWindow;
  ASSERT_TRUE(loading);
  EXPECT_EQ(loading.Get(), loading_.Get());
  Boot().step = 14;
  PlayerDataLoader::Instance().waitSeconds = 50;
  Tick();
  ASSERT_EQ(Boot().step, 16);
  Boot().OnApplicationFocus(false);
  Tick(0.25f);
  EXPECT_EQ(Boot().step, 16);
  EXPECT_FLOAT_EQ(Boot().countdown, 50.0f);  // paused: nothing ran
  Boot().OnApplicationFocus(true);
  EXPECT_EQ(Boot().step, 1);
  EXPECT_FALSE(WaitWindowOpen());
  EXPECT_EQ(Boot().loadingWindow.Get(), loading.Get());
  EXPECT_EQ(loadingOpens_, 1) << "the restart opens no second loading window";
}

// Coming back to the app restarts the start-up from its first step, except
// while the bundles download (step 11) and once it is done (step 0).
TEST_F(BootTest, RegainingTheFocusDuringTheBundleDownloadRestartsNothing) {
  ASSERT_TRUE(RunTo(3));
  for (const auto& [step, after] : {std::pair{11, 11}, std::pair{0, 0}, std::pair{12, 1}, std::pair{9, 1}}) {
    SCOPED_TRACE(step);
    Boot().step = step;
    Boot().OnApplicationFocus(false);
    EXPECT_TRUE(Boot().paused);
    Boot().OnApplicationFocus(true);
    EXPECT_FALSE(Boot().paused);
    EXPECT_EQ(Boot().step, after);
  }
}

TEST_F(BootTest, TheTokenWaitEndsAfterThreeSecondsOrWithTheToken) {
  BuildConfig::PushEnabled = true;
  Boot().step = 18;
  for (int i = 0; i < 11; ++i) Tick(0.25f);
  EXPECT_EQ(Boot().step, 18);  // 2.75 s
  Tick(0.25f);
  EXPECT_EQ(Boot().step, 19);
  EXPECT_TRUE(BootSequence::PushToken.empty());

  engine::LogCapture capture;
  engine::NotificationServices::ScriptNextRegistration({0xab, 0x01, 0xff});
  engine::NotificationServices::RegisterForNotifications(engine::kAllNotificationTypes);
  Tick();  // the registration is answered in the next frame
  Boot().step = 18;
  Boot().countdown = 0.0f;
  Tick();
  EXPECT_EQ(Boot().step, 19);
  EXPECT_EQ(BootSequence::PushToken, "ab01ff");
  EXPECT_FALSE(capture.Contains("ab01ff"));  // the token is never logged
}

TEST_F(BootTest, TermsNotYetAcceptedOpenTheNoticeWhoseAcceptanceReturnsToTheVersionCheck) {
  server_->SetReply(120019, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, nullptr); });
  Boot().step = 13;
  Boot().OnTermsState(0);
  EXPECT_EQ(Boot().step, 23);
  ASSERT_EQ(termsOpened_, 1);
  ASSERT_TRUE(termsAccepted_ && termsDeclined_);
  termsAccepted_();
  // Back at the version check, which passes again at once.
  ASSERT_TRUE(PumpUntil([&] { return Boot().step == 12; }));
  EXPECT_EQ(server_->CommandsOf(120019).size(), 1u);

  // A late acceptance or decline after the boot moved on changes nothing.
  Boot().OnTermsAccepted();
  Boot().OnTermsDeclined();
  EXPECT_EQ(Boot().step, 12);
}

// ---- the whole boot through the real transport ----

TEST_F(BootTest, AnOutdatedClientShowsTheStorePageAndNeverLogsIn) {
  ServeBootstrap(BuildConfig::GetVersionNumber() + 1);
  AddTheAccount();
  ASSERT_TRUE(RunTo(10, 0.05f));
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->title, Text(1150));
  EXPECT_EQ(LastBox()->text, Text(1242));
  // Held: no other box replaces it.
  EXPECT_FALSE(PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 1230, 1230));

  auto* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  box->singleButton->Raise(UiEventKind::Click);
  EXPECT_EQ(Boot().step, 1);
  ASSERT_FALSE(engine::Application::OpenedUrls().empty());
  EXPECT_EQ(engine::Application::OpenedUrls().back(), ServerConfig::GetLink(BootSequence::kStoreLinkIndex));
  ASSERT_TRUE(RunTo(10, 0.05f));  // the same message again
  EXPECT_EQ(accounts_->logins(), 0);
}

TEST_F(BootTest, AFinishedDownloadRunsTheBootstrapAgainFromTheBundleInspection) {
  ServeBootstrap(BuildConfig::GetVersionNumber());
  AddTheAccount();
  ASSERT_TRUE(RunTo(12, 0.05f));
  Boot().step = 11;
  Boot().bundleRestart = true;
  FileDownloader::Instance().DownloadStatus = 0;
  Tick();
  EXPECT_EQ(Boot().step, 4);
  ASSERT_TRUE(RunTo(12, 0.05f));
  EXPECT_FALSE(Boot().bundleRestart);
  for (std::string_view path : {ServerConfig::kBootstrapEndpointsPath, ServerConfig::kBootstrapLinksPath,
                                ServerConfig::kBootstrapVersionsPath}) {
    EXPECT_EQ(RequestsTo(path).size(), 2u) << path;
  }
}

TEST_F(BootTest, FromTheFirstFrameToTheHomeScene) {
  ServeBootstrap(BuildConfig::GetVersionNumber());
  ServeAchievements();
  ServeGame(1, 12);
  AddTheAccount();
  ASSERT_TRUE(RunToHome(0.05f));
  EXPECT_EQ(homeLoads_, 1);
  EXPECT_EQ(SceneSwitcher::Instance().GetCurrentScene(), BootSequence::kHomeScene);
  EXPECT_EQ(accounts_->logins(), 1);
  EXPECT_EQ(AccountSession::Instance().GetUserId(), "u7");
  // The two requests of the end go out from the home scene's frames.
  Advance(0.6f);
  ASSERT_TRUE(Flush());
  // Terms asked, waiting time asked, the start-up data, the two of the end.
  for (int32_t command : {120018, 210001, 120008, 130001, 430018, 250010}) {
    EXPECT_EQ(server_->CommandsOf(command).size(), 1u) << command;
  }
  EXPECT_TRUE(server_->CommandsOf(120019).empty());
  EXPECT_EQ(GameFlowController::Instance().GetMode(), GameMode::None);
}

// A reply of 4 MiB holding a value every three bytes, at any of the
// start-up's signed requests, is refused by the value budget as a batch
// reply is: the boot stops at that request's failure step and the memory
// the reply took stays within the batch path's bound.
TEST_F(BootTest, AHugeNestedReplyAtTheEndpointsLinksOrLoginIsRefusedWithinTheBudget) {
  std::string huge = "{\"" + S(K::kData) + "\":[";
  const size_t target = static_cast<size_t>(ServerConfig::maxReplyBytes()) - 16;
  huge.reserve(target + 16);
  while (huge.size() < target) huge += "[],";
  huge += "[]]}";
  enum class At { Endpoints, Links, Login };
  const struct {
    const char* name;
    At at;
    int32_t failureStep;
  } cases[] = {
      {"endpoints", At::Endpoints, BootSequence::kEndpointsFailed},
      {"links", At::Links, BootSequence::kBootstrapFailed},
      {"login", At::Login, BootSequence::kLoginFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServeBootstrap(BuildConfig::GetVersionNumber());
    ServeAchievements();
    ServeGame(1, 12);
    AddTheAccount();
    accounts_->SetLoginReply(std::nullopt);
    const auto hostile = [&huge](const FakeGameServer::Signed&) { return huge; };
    if (c.at == At::Endpoints) server_->ServeSigned("/" + S(ServerConfig::kBootstrapEndpointsPath), kAccountSuffix, hostile);
    if (c.at == At::Links) server_->ServeSigned("/" + S(ServerConfig::kBootstrapLinksPath), kAccountSuffix, hostile);
    if (c.at == At::Login) accounts_->SetLoginReply(huge);
    const bool measured = engine::PeakMemory::Reset();
    ASSERT_TRUE(RunTo(c.failureStep, 0.05f));
    if (measured) {
      EXPECT_LT(engine::PeakMemory::GrowthBytes(), 64u << 20);
    }
    Boot().RetryFromStart(UiEvent(UiEventKind::Click, nullptr));
  }
}

// The keepalive and the device report fail quietly: a refused one calls back
// once and leaves the queue, with no retry and no error box, and the boot
// goes on to the home scene.
TEST_F(BootTest, ARefusedKeepaliveOrDeviceReportLeavesTheBootGoing) {
  ServeBootstrap(BuildConfig::GetVersionNumber());
  ServeAchievements();
  ServeGame(1, 12);
  AddTheAccount();
  // The keepalive answered with nothing at all.
  server_->ServeSigned("/" + S(ServerConfig::kKeepalivePath), kSessionSuffix,
                       [](const FakeGameServer::Signed&) { return std::string(); });
  // The device report is the first signed request queued at step 8.
  ASSERT_TRUE(RunTo(8, 0.05f));
  server_->InjectFault(FakeGameServer::Fault::Http500, 1, FakeGameServer::Target::Signed);
  ASSERT_TRUE(RunToHome(0.05f));
  EXPECT_TRUE(boxes().empty()) << boxes().front().title << " " << boxes().front().text;
  size_t refusedReports = 0;
  for (const auto& r : server_->signedRequests()) {
    refusedReports += r.path == "/" + S(ServerConfig::kDeviceReportPath) ? 1 : 0;
  }
  EXPECT_EQ(refusedReports, 1u);  // not sent again
  EXPECT_GE(ServerCallParams::Instance().KeepalivesSent, 1);
  EXPECT_EQ(net().genericRetries(), 0);
}

TEST_F(BootTest, APlayerWithoutAConfirmedStepStartsTheTutorialsFirstBattle) {
  ServeBootstrap(BuildConfig::GetVersionNumber());
  ServeAchievements();
  ServeGame(1, 0);
  AddTheAccount();
  ASSERT_TRUE(RunToHome(0.05f));
  EXPECT_EQ(homeLoads_, 1);
  const GameFlowController& flow = GameFlowController::Instance();
  EXPECT_EQ(flow.GetMode(), GameMode::Campaign);
  EXPECT_TRUE(flow.GetSkillReportFlags().firstTutorialBattle);
  EXPECT_EQ(flow.GetState(), FlowState::TutorialBattleWait);
  EXPECT_EQ(CampaignProgressModel::Instance().currentChapter, 0);
  EXPECT_EQ(CampaignProgressModel::Instance().currentStage, 1);
}

}  // namespace
}  // namespace game
