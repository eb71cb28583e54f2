// The local server's unit levels on the demo files: a lane started for the
// table's resources on the run's clock, its end only once its time ran out,
// the finish-now and the instant buy priced by the tables whatever the
// client sends, the free finish, and the replies as the client's readers
// take them.

#include "tools/localserver/LocalUnitLevels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/messages/lobby/BattleFactorTableRequest.h"
#include "game/net/messages/production/UnitLevelLanesRequest.h"
#include "game/net/messages/production/UnitLevelStartRequest.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::JsonCodec;
using game::JsonData;

JsonData Payload(const JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const JsonData* data = object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
  return data != nullptr ? *data : JsonData();
}

JsonData Params(const std::string& text) { return JsonCodec::Deserialize(text); }

// Demo type 16 (lane 3): level 2 costs 300 and 50 and takes 1800 s.
constexpr const char* kType16 = R"({"unit_type":"16","lane":"3"})";

class LocalUnitLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    levels_.Serve(
        server_,
        [this](const LocalUnitLevels::Amounts& delta) {
          for (size_t i = 0; i < wallet_.size(); ++i) wallet_[i] += delta[i];
          return wallet_;
        },
        [this] { return now_; },
        // One premium a minute of time, one per hundred of a resource.
        [](size_t list, int32_t amount) -> int64_t {
          return list == LocalUnitLevels::kTimeList ? (amount + 59) / 60 : (amount + 99) / 100;
        });
  }
  // The wallet reply as the client's reader takes it.
  static std::string Premium(const JsonData& element) {
    game::UnitLevelStartRequest message(nullptr);
    const JsonData payload = Payload(element);
    EXPECT_TRUE(message.ReadReply(&payload));
    return message.replyWallet4.value_or("?");
  }

  LocalUnitLevels levels_{LOCALSERVER_TEST_CONTENT_DIR};
  game::FakeGameServer server_;
  LocalUnitLevels::Amounts wallet_{1000, 1000, 1000, 100};
  int64_t now_ = 10000;
};

TEST_F(LocalUnitLevelsTest, ALaneRunsOnTheClockForTheTablesResources) {
  levels_.StartReply(Params(kType16));
  EXPECT_EQ(wallet_[0], 700);
  EXPECT_EQ(wallet_[1], 950);
  EXPECT_EQ(levels_.lane(3).unitType, 16);
  // The lane is taken: another type of it waits.
  levels_.StartReply(Params(R"({"unit_type":"12","lane":"3"})"));
  EXPECT_EQ(levels_.lane(3).unitType, 16);
  EXPECT_EQ(wallet_[0], 700);

  auto lanes = std::make_shared<game::UnitLevelLanesRequest>(nullptr);
  const JsonData payload = Payload(levels_.LanesReply());
  ASSERT_TRUE(lanes->ReadReply(&payload));
  EXPECT_EQ(lanes->lane3Unit, 16);
  EXPECT_EQ(lanes->lane3Start, 10000);
  EXPECT_EQ(lanes->lane1Unit, 0);

  now_ += 1799;
  levels_.DoneReply(Params(kType16));
  EXPECT_EQ(levels_.level(16), 1) << "its time has not run out";
  now_ += 1;
  levels_.DoneReply(Params(kType16));
  EXPECT_EQ(levels_.level(16), 2);
  EXPECT_EQ(levels_.lane(3).unitType, 0);
}

TEST_F(LocalUnitLevelsTest, FinishNowAndTheInstantBuyArePricedByTheTables) {
  levels_.StartReply(Params(kType16));
  now_ += 600;
  // 1200 s left: 20 premium, whatever the client names.
  EXPECT_EQ(Premium(levels_.FinishNowReply(Params(R"({"unit_type":"16","lane":"3","premium":"1"})"))), "80");
  EXPECT_EQ(levels_.level(16), 2);
  // Level 3 at once: 5400 s (90) and 900 and 40 (9 + 1).
  wallet_[3] = 99;
  EXPECT_EQ(Premium(levels_.InstantReply(Params(R"({"unit_type":"16","premium":"5"})"))), "99") << "one short";
  EXPECT_EQ(levels_.level(16), 2);
  wallet_[3] = 100;
  EXPECT_EQ(Premium(levels_.InstantReply(Params(R"({"unit_type":"16","premium":"5"})"))), "0");
  EXPECT_EQ(levels_.level(16), 3);
}

TEST_F(LocalUnitLevelsTest, AFreeFinishEndsOnlyARunningLane) {
  levels_.FreeFinishReply(Params(R"({"type_id":"16","lane":"3"})"));
  EXPECT_EQ(levels_.level(16), 1);
  levels_.StartReply(Params(kType16));
  levels_.FreeFinishReply(Params(R"({"type_id":"16","lane":"3"})"));
  EXPECT_EQ(levels_.level(16), 2);
  EXPECT_EQ(levels_.lane(3).unitType, 0);
}

TEST_F(LocalUnitLevelsTest, TheFactorTableReadsOnTheClient) {
  auto message = std::make_shared<game::BattleFactorTableRequest>(nullptr);
  const JsonData payload = Payload(levels_.FactorReply());
  ASSERT_TRUE(message->ReadReply(&payload));
  ASSERT_TRUE(message->entries);
  ASSERT_EQ(message->entries->size(), 3u);
  EXPECT_FLOAT_EQ(message->entries->find(1)->factor1, 1.5f);
}

}  // namespace
}  // namespace localserver
