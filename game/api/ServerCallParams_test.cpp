#include "game/core/ClientSession.h"
#include "game/net/ServerCallParams.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/io/IosDevice.h"
#include "game/core/DeviceUtil.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/models/FriendListService.h"
#include "game/api/NetTestFixture_test.h"
#include "game/ui/windows/NoticePopup.h"

namespace game {
namespace {

class KeepaliveTest : public NetTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    NetTest::SetUp();
    server_->ServeSigned("/session/keepalive", kSessionSuffix, [this](const FakeGameServer::Signed&) {
      return "{\"data\":{\"result\":\"" + std::to_string(result_.load()) + "\"}}";
    });
    net().MarkLoggedIn();  // resets the session state and sends the first keepalive
    ASSERT_TRUE(Flush());
  }
  void TearDown() override {
    ClientSession::Restart();
    NetTest::TearDown();
  }
  // The parameter of the last signed request, by key.
  std::string LastParam(std::string_view key) {
    const auto requests = server_->signedRequests();
    for (const auto& [k, v] : requests.back().params) {
      if (k == key) return v;
    }
    return "<missing>";
  }
  std::string KeepaliveRound() {
    ServerCallParams::Instance().SendKeepalive();
    EXPECT_TRUE(Flush());
    return LastParam(ProtocolKeys::kSessionChanged) + LastParam(ProtocolKeys::kSceneState);
  }
  std::string NoticeText() {
    NoticePopup* notice = PopupManager::Instance().GetNotice();
    return notice && notice->IsOpen() && notice->activeLabel() ? notice->activeLabel()->GetText() : std::string();
  }
  std::atomic<int> result_{1};
};

TEST_F(KeepaliveTest, EveryThirdKeepaliveInTheMainSceneIsFull) {
  // The first one after login reports a changed session; its reply confirms it.
  const auto first = server_->signedRequests().back();
  EXPECT_TRUE(first.signatureOk);
  EXPECT_TRUE(first.sortedKeys);
  EXPECT_EQ(first.path, "/session/keepalive");
  EXPECT_EQ(LastParam(ProtocolKeys::kSessionChanged), "1");
  EXPECT_EQ(LastParam(ProtocolKeys::kSession), token_);
  EXPECT_EQ(LastParam(ProtocolKeys::kClientNumber), std::to_string(ServerCallParams::kClientNumber));
  EXPECT_EQ(ServerCallParams::Instance().ConfirmedSessionValue, token_);

  // The login keepalive was full outside the main scene, so the next one in it is full too.
  SceneSwitcher::Instance().SetCurrentScene(2);
  std::vector<std::string> rounds;
  for (int i = 0; i < 7; ++i) rounds.push_back(KeepaliveRound());
  EXPECT_EQ(rounds, (std::vector<std::string>{"02", "01", "01", "02", "01", "01", "02"}));

  // Outside the main scene every keepalive after the third is full but says 1.
  SceneSwitcher::Instance().SetCurrentScene(0);
  rounds.clear();
  for (int i = 0; i < 4; ++i) rounds.push_back(KeepaliveRound());
  EXPECT_EQ(rounds, (std::vector<std::string>{"01", "01", "01", "01"}));
  EXPECT_EQ(ServerCallParams::Instance().KeepaliveCount, 4);

  // A new session value is reported as changed until a reply confirms it.
  AccountSession::Instance().SetSessionToken("token-new");
  result_ = 0;  // a reply with a result below 1 still confirms
  EXPECT_EQ(KeepaliveRound(), "11");
  EXPECT_EQ(KeepaliveRound(), "01");

  // Neither the session value nor the signing suffix reaches a log.
  for (const auto& line : log().lines()) {
    EXPECT_EQ(line.text.find(token_), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kSessionSuffix), std::string::npos) << line.text;
  }
}

TEST_F(KeepaliveTest, ReplyStatusBits) {
  // 1: nothing at all.
  result_ = 1;
  KeepaliveRound();
  EXPECT_EQ(ServerCallParams::Instance().StatusFlags, 0);
  EXPECT_EQ(NoticeText(), "");

  // 9: both bits kept, notice 3915; the friends lists stay.
  result_ = 9;
  KeepaliveRound();
  EXPECT_EQ(ServerCallParams::Instance().StatusFlags, 9);
  EXPECT_TRUE(ServerCallParams::Instance().HasStatusFlag(56));
  EXPECT_EQ(NoticeText(), "#3915");

  // 24: only the first notice, and nothing marked stale.
  PopupManager::Instance().CloseNotice();
  FriendListService::Instance().friendsFetchTime = 5.0f;
  result_ = 24;
  KeepaliveRound();
  EXPECT_EQ(NoticeText(), "#3915");
  EXPECT_EQ(FriendListService::Instance().friendsFetchTime, 5.0f);

  // 16 alone marks them stale.
  result_ = 16;
  KeepaliveRound();
  EXPECT_EQ(NoticeText(), "#3916");
  EXPECT_EQ(FriendListService::Instance().friendsFetchTime, FriendListService::kStaleTime);

  // 6: the take-over box; the queue stops; its button goes back to the boot scene.
  result_ = 6;
  KeepaliveRound();
  ASSERT_FALSE(boxes().empty());
  EXPECT_EQ(boxes().back().text, "#1218");
  EXPECT_FALSE(net().IsEnabled());
  EXPECT_FALSE(net().loggedIn());
  SceneSwitcher::Instance().SetCurrentScene(2);
  boxes().back().onButton();
  EXPECT_EQ(SceneSwitcher::Instance().GetCurrentScene(), 0);
  EXPECT_EQ(restarts_, 1);
}

TEST_F(KeepaliveTest, DeviceAndUserReports) {
  engine::IosDevice::SetAdvertisingIdentifier("ad-1");
  engine::IosDevice::SetAdvertisingTrackingEnabled(false);
  EXPECT_EQ(ServerCallParams::Instance().GetAdvertisingId(), "") << "tracking off";
  engine::IosDevice::SetAdvertisingTrackingEnabled(true);
  EXPECT_EQ(ServerCallParams::Instance().GetAdvertisingId(), "") << "computed once per process";

  server_->ServeSigned("/session/device", kSessionSuffix);
  ServerCallParams::Instance().SendDeviceReport();
  ASSERT_TRUE(Flush());
  const auto requests = server_->signedRequests();
  EXPECT_EQ(requests.back().path, "/session/device");
  EXPECT_TRUE(requests.back().signatureOk);
  EXPECT_EQ(LastParam(ProtocolKeys::kDeviceId), DeviceUtil::GetDeviceId());
  EXPECT_EQ(LastParam(ProtocolKeys::kClientCode), "1");

  // The user report's reply "1" ends the session.
  server_->ServeSigned("/session/report", kSessionSuffix,
                       [](const FakeGameServer::Signed&) { return std::string("{\"data\":{\"result\":\"1\"}}"); });
  ServerCallParams::Instance().SendUserReport();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(LastParam(ProtocolKeys::kUserList), "[\"" + userId_ + "\"]");
  ASSERT_FALSE(boxes().empty());
  EXPECT_EQ(boxes().back().text, "#3911");
  EXPECT_FALSE(net().IsEnabled());
  const size_t count = server_->signedRequests().size();
  ServerCallParams::Instance().SendUserReport();  // the queue is stopped: not sent
  Advance(1.0f);
  EXPECT_EQ(server_->signedRequests().size(), count);
}

}  // namespace
}  // namespace game
