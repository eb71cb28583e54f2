// The player data's start-up commands against the fake game server: sent in
// order with their pending bits, applied from their replies, and a reply
// that does not read clears its bit too, so the start-up never waits forever.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/models/ChatModel.h"
#include "game/models/ClanModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/models/StoreBonusModel.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/models/PlayerData.h"
#include "game/models/RankModel.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/models/TimedRewardModel.h"
#include "game/core/BuildConfig.h"
#include "game/models/PlayerWallet.h"

namespace game {
namespace {

using testing::ApiTest;

// Runs the commands that load the player's data at start-up and checks what their replies leave in
// the models. The set-up scripts a good reply for the nine commands, and a test replaces one where
// it needs another. A request raises a pending flag, the reply is applied to several shared models
// and the flag is cleared, so the tests pump until the flags are 0 before they read anything. The
// offline defaults are tested apart, without this fixture.
class PlayerStartupTest : public ApiTest {
 protected:
  // The replies use values that differ from one another where possible, so a value that lands in
  // the wrong field is noticed.
  void SetUp() override {
    ApiTest::SetUp();
    ResetStartupModels();
    Reply(110001, JsonObject{{"server_time", "1700000000"}});
    Reply(110002, JsonObject{{"reset_time", "1699920000"}});
    // This reply gives 9 capped points and the data reply below gives 8. The difference shows
    // which of the two was applied last.
    Reply(120001, JsonObject{{"player_experience", "500"},
                             {"score", "70"},
                             {"workers", "3"},
                             {"capped_points", "9"},
                             {"values", JsonObject{{"status", "1"}, {"finish_lifetime", "600"}, {"finish_limit", "300"}}},
                             {"switches", JsonObject{{"switch1", "1"}, {"switch2", "2"}, {"switch3", "1"},
                                                     {"switch4", "0"}, {"switch5", "0"}, {"switch6", "1"}}},
                             {"tutorial_option1", "0"},
                             {"clan_percent", "35"},
                             {"clan_timer", "90"},
                             {"last_chat", "1699999990"},
                             {"player_avatar", "3"}});
    Reply(130001, JsonObject{{"res1", "11"},
                             {"res2", "22"},
                             {"res3", "33"},
                             {"premium", "44"},
                             {"capped_points", "8"},
                             {"pass_price", "150"},
                             {"pass_value_a", "20"},
                             {"pass_value_b", "10"},
                             {"pass_seconds_a", "86400"},
                             {"pass_seconds_b", "7200"},
                             {"report_percent", "30"}});
    Reply(210005, JsonObject{{"effect_value", "5"}, {"end_time", "1800000000"}});
    Reply(120008, JsonObject{{"step", "12"}});
    // Status 7 lies above the highest state the model knows, to test the upper bound.
    Reply(290001, JsonObject{{"status", "7"}, {"end_time", "4102444800"}});
    // Times with a fraction, one of them negative, to show how they are turned into whole seconds.
    Reply(300001, JsonObject{{"rank_points", "40"}, {"rank_period_end", "12.9"}, {"timed_pass_end", "-3.7"}});
    Reply(290007, JsonObject{{"status", "1"}, {"end_time", "1700000100"}, {"value", "2"}, {"package_id", "4"}});
  }
  void TearDown() override {
    ResetStartupModels();
    ApiTest::TearDown();
  }
  // These models are shared instances that outlive a test, so they are reset both before and after
  // it.
  static void ResetStartupModels() {
    TimedRewardModel::Instance().Reset();
    StoreBonusModel::Instance().Reset();
    FeatureLobbyModel::Instance().Reset();
  }
  // The payload is captured by value, because the handler runs later, when the caller's object is
  // gone. A later call for the same command takes the place of the earlier reply.
  void Reply(int32_t command, JsonObject payload) {
    server_->SetReply(command,
                      [payload](const FakeGameServer::Command&) { return FakeGameServer::Element(0, payload); });
  }
  // A text parameter of a received command; empty when it has none.
  static std::string Param(const JsonData& params, std::string_view key) {
    // If gives null when the value has another type, and each step checks the one before it.
    // Parameters that are no object, a missing key and a value that is not text all end as an
    // empty string.
    const JsonObject* object = params.If<JsonObject>();
    const JsonData* value = object ? object->find(key) : nullptr;
    const std::string* text = value ? value->If<std::string>() : nullptr;
    return text ? *text : std::string();
  }
  // Flattens the received batches into one list. Commands may share a batch, so their order shows
  // just when batches and their contents are walked in sequence.
  std::vector<int32_t> CommandOrder() const {
    std::vector<int32_t> order;
    for (const auto& batch : server_->batches()) {
      for (const auto& command : batch.commands) order.push_back(command.command);
    }
    return order;
  }
};

TEST_F(PlayerStartupTest, TheEightCommandsGoInOrderAndTheirRepliesClearEveryBit) {
  // The flags are cleared first, so the full mask afterwards can only come from RequestAll.
  PlayerData::ClearPendingFlags();
  PlayerData::RequestAll();
  EXPECT_EQ(PlayerData::GetPendingFlags(), PlayerData::kPendingAll);
  ASSERT_TRUE(PumpUntil([] { return PlayerData::GetPendingFlags() == 0; }));
  // The flags do not cover the store bonus, whose command goes out last. It needs its own wait, or
  // the checks on its model could run too early.
  ASSERT_TRUE(PumpUntil([] { return StoreBonusModel::Instance().state == StoreBonusState::Running; }));
  EXPECT_EQ(CommandOrder(),
            (std::vector<int32_t>{110001, 120001, 130001, 210005, 110002, 120008, 290001, 300001, 290007}));
  EXPECT_TRUE(boxes().empty());

  // The mark comes from the reset time of command 110002, not from the server time of 110001.
  EXPECT_EQ(GameClock::GetMark(), 1699920000);
  EXPECT_EQ(PlayerData::GetExperience(), 500);
  EXPECT_EQ(PlayerData::GetScore(), 70);
  const PlayerData::Info& info = PlayerData::GetInfo();
  EXPECT_EQ(info.workerCount, 3);
  EXPECT_EQ(info.freeFinishActive, 1);
  EXPECT_EQ(info.freeFinishLifetime, 600);
  EXPECT_EQ(info.freeFinishLimit, 300);
  EXPECT_EQ(info.replyCountA, 1) << "no profile choice: 1";
  EXPECT_TRUE(PlayerData::GetFeatureSwitch(1));
  EXPECT_FALSE(PlayerData::GetFeatureSwitch(2)) << "a switch is on for 1 only";
  EXPECT_TRUE(TutorialManager::Instance().unitPageSeenA) << "a tutorial option is on for 0";
  EXPECT_EQ(ClanModel::Instance().playerInfoValue, 35);
  EXPECT_EQ(ClanModel::Instance().GetRemainingTime(), 90);
  // The last message ten seconds before the server's clock: 20 of the
  // constant's 30 seconds are left (one fewer should a second pass meanwhile).
  EXPECT_GE(ChatModel::Instance().cooldownSeconds, 19);
  EXPECT_LE(ChatModel::Instance().cooldownSeconds, 20);
  EXPECT_EQ((WalletAmounts{11, 22, 33, 44}), Wallet());
  EXPECT_EQ(PlayerData::GetCappedPoints(), 8) << "the data reply came after the info reply";
  EXPECT_EQ(PlayerData::avatarId, 3) << "the current avatar comes with the sign-in";
  // The catalogue's and the timed list's pass, and the defence report's share.
  EXPECT_EQ((std::array{PlayerData::specialPurchasePrice, PlayerData::specialPurchaseValueA,
                        PlayerData::specialPurchaseValueB, PlayerData::specialPurchaseSecondsA,
                        PlayerData::specialPurchaseSecondsB, PlayerData::reportPercentage}),
            (std::array{150, 20, 10, 86400, 7200, 30}));
  EXPECT_EQ(info.timedEndA, 1800000000);
  EXPECT_EQ(info.timedMarkA, 5);
  EXPECT_EQ(TutorialManager::Instance().GetConfirmedStep(), 12);
  EXPECT_EQ(TimedRewardModel::Instance().state, TimedRewardState::Claimed) << "7 is capped at 3";
  EXPECT_EQ(TimedRewardModel::Instance().endTime, 4102444800);
  // The fraction is cut off and not rounded: 12.9 becomes 12.
  EXPECT_EQ(PlayerData::GetRankPeriodEnd(), 12);
  // Cutting goes towards zero, so -3.7 becomes -3; rounding down would give -4.
  EXPECT_EQ(PlayerData::GetTimedPassEnd(), -3);
  EXPECT_EQ(RankModel::Instance().Points, 40);
  EXPECT_EQ(StoreBonusModel::Instance().packageId, 4);
  EXPECT_EQ(StoreBonusModel::Instance().endTime, 1700000100);

  // The player-info request told the server who the player is.
  const JsonData info120001 = server_->CommandsOf(120001).at(0).params;
  EXPECT_EQ(Param(info120001, "language"), "en");
  EXPECT_EQ(Param(info120001, "client_text1"), BuildConfig::platformText);
  EXPECT_EQ(Param(server_->CommandsOf(210005).at(0).params, "uid"), userId_);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(290007).at(0).params), R"({"request_kind":1})");
}

TEST_F(PlayerStartupTest, AReplyThatIsNoNumberClearsItsBitAppliesNothingAndShowsTheFailure) {
  PlayerData::SetScore(5);
  // Replaces the good reply from the set-up. The text "7x" starts with a digit, so a reader that
  // stopped at the first bad character would wrongly accept it as 7.
  Reply(120001, JsonObject{{"player_experience", "500"}, {"score", "7x"}, {"workers", "3"}});
  PlayerData::ClearPendingFlags();
  PlayerData::RequestPlayerInfo();
  EXPECT_EQ(PlayerData::GetPendingFlags(), PlayerData::kPendingPlayerInfo);
  ASSERT_TRUE(PumpUntil([] { return PlayerData::GetPendingFlags() == 0; }));
  // The score set before the request is still there, so the bad value was not stored as 0 or 7
  // either.
  EXPECT_EQ(PlayerData::GetScore(), 5);
  // The experience stands before the bad score in the reply and is valid. That it is not applied
  // means the values must be read completely before the first one is stored.
  EXPECT_EQ(PlayerData::GetExperience(), 0) << "nothing before the bad value either";
  // The flag can fall before the box is shown, so the box is waited for separately.
  ASSERT_TRUE(RunUntilErrorBox());
  ASSERT_FALSE(boxes().empty());
  EXPECT_NE(boxes()[0].text.find("code 0"), std::string::npos) << boxes()[0].text;
}

TEST_F(PlayerStartupTest, InTheLobbyModeTheDataReplyKeepsTheLobbysCappedPoints) {
  GameFlowController::Instance().SetModeForTesting(GameMode::Lobby);
  // The data reply says 8 points. In this mode the lobby's 77 must win, while the wallet amounts
  // of the same reply are still taken over, as the 11 below shows.
  FeatureLobbyModel::Instance().cappedPoints = 77;
  PlayerData::RequestData();
  ASSERT_TRUE(PumpUntil([] { return PlayerData::GetPendingFlags() == 0; }));
  EXPECT_EQ(PlayerData::GetCappedPoints(), 77);
  EXPECT_EQ(Wallet()[0], 11);
}

// A plain test without the fixture, since no server takes part. The restart in front gives
// InitOnce a session that has not been filled yet, and the one at the end keeps the defaults out
// of later tests.
TEST(PlayerDataDefaultsTest, TheOfflineDefaultsFillTheWalletAndTheWorkersOnce) {
  ClientSession::Restart();
  PlayerData::InitOnce();
  const ResourceBundle& wallet = PlayerWallet::GetWallet();
  EXPECT_EQ((std::array<int32_t, 4>{wallet.GetResource1(), wallet.GetResource2(), wallet.GetResource3(),
                                    wallet.GetPremium()}),
            (std::array<int32_t, 4>{210000, 210000, 210000, 3000}));
  EXPECT_EQ(PlayerData::GetInfo().workerCount, 2);
  EXPECT_EQ(PlayerData::GetExperience(), 223145);
  EXPECT_EQ(PlayerData::GetLevel(), 1) << "without a level table";
  // A premium that differs from the default of 3000. If the second call filled the wallet again,
  // the 5 would be overwritten.
  PlayerWallet::SetPremiumResource(5);
  PlayerData::InitOnce();  // a second time does nothing
  EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), 5);
  ClientSession::Restart();
}

}  // namespace
}  // namespace game
