// The local server's unit training on the demo troop table: a sent queue
// charged and refunded by what it gained and lost (whatever the client
// claims), a reported delivery joining the army, the queues advanced by the
// server's clock at a login, a queue or all of them finished at the
// server's price, and the presets saved and bought.

#include "tools/localserver/LocalTraining.h"

#include <gtest/gtest.h>

#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::JsonCodec;
using Amounts = LocalTraining::Amounts;

std::string Payload(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* data = object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
  return data != nullptr ? JsonCodec::Serialize(*data) : "?";
}

// The demo's scout (type 5): 25 of resource 1, 20 s; its rifleman (type 1)
// 10 of resource 1 and 2 of resource 2.
constexpr int32_t kScout = 5;

class LocalTrainingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    training_.Serve(server_,
                    [this](const Amounts& delta) {
                      for (size_t i = 0; i < wallet_.size(); ++i) wallet_[i] += delta[i];
                      return wallet_;
                    },
                    [this] { return now_; }, [](int32_t seconds) { return int64_t{seconds} / 10; });
  }
  // 150001 of building 7 as the client sends it, its wallet left out.
  std::string Send(const std::string& counts, int32_t delivered = 0) {
    return Payload(training_.QueueReply(JsonCodec::Deserialize(
        R"([{"building_id":7,"extra_value":)" + std::to_string(delivered) +
        R"(,"queue_seconds":1,"unit_counts":)" + counts + "}]")));
  }
  static std::map<int32_t, game::JsonData> Scripted() {
    return {{150003, JsonCodec::Deserialize(R"([{"1":"20"}])")}};
  }
  LocalTraining training_{LOCALSERVER_TEST_CONTENT_DIR, Scripted()};
  game::FakeGameServer server_;
  Amounts wallet_{1000, 1000, 0, 100};
  int64_t now_ = 1'700'000'000;
};

TEST_F(LocalTrainingTest, AQueueIsPaidByWhatItGainedAndRefundedByWhatItLost) {
  ASSERT_EQ(training_.CostOf(kScout), (Amounts{-25, 0, 0, 0}));
  const struct {
    const char* counts;
    Amounts wallet;
    int32_t queued;
  } steps[] = {
      {R"({"5":"3"})", {925, 1000, 0, 100}, 3},
      {R"({"5":"3","1":"4"})", {885, 992, 0, 100}, 7},  // riflemen in both resources
      {R"({"5":"2","1":"4"})", {910, 992, 0, 100}, 6},  // a scout cancelled
      {R"({"5":"900"})", {910, 992, 0, 100}, 6},        // short: the server's queue stands
      {R"({"5":"2","99":"1"})", {910, 992, 0, 100}, 6}, // a type the table lacks
      {R"({"5":"-4"})", {910, 992, 0, 100}, 6},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.counts);
    const std::string reply = Send(s.counts);
    EXPECT_EQ(wallet_, s.wallet);
    EXPECT_EQ(reply, R"({"res1":")" + std::to_string(s.wallet[0]) + R"(","res2":")" + std::to_string(s.wallet[1]) +
                         R"(","res3":"0","premium":"100"})");
    int32_t queued = 0;
    for (const auto& [type, count] : training_.QueueOf(7).items) queued += count;
    EXPECT_EQ(queued, s.queued);
  }
  // A delivered scout joins the army and is not refunded.
  Send(R"({"5":"1","1":"4"})", kScout);
  EXPECT_EQ(wallet_, (Amounts{910, 992, 0, 100}));
  EXPECT_EQ(training_.Army(), (LocalTraining::Units{{1, 20}, {kScout, 1}}));
}

TEST_F(LocalTrainingTest, ALoginSeesTheQueuesAdvancedByTheServersClockAndAFinishIsPricedByTheServer) {
  Send(R"({"5":"3"})");
  now_ += 45;  // two scouts done, the third 5 s along
  EXPECT_EQ(Payload(training_.QueuesReply()), R"([{"building_id":"7","elapsed":"5","unit_counts":{"5":"1"}}])");
  EXPECT_EQ(Payload(training_.ArmyReply()), R"([{"1":"20","5":"2"}])");
  // 15 s left cost 1 premium here, whatever the client names.
  Payload(training_.FinishNowReply(JsonCodec::Deserialize(R"({"building_id":7,"premium":0,"unit_counts":{"5":"1"}})")));
  EXPECT_EQ(wallet_, (Amounts{925, 1000, 0, 99}));
  EXPECT_TRUE(training_.QueueOf(7).items.empty());
  EXPECT_EQ(training_.Army(), (LocalTraining::Units{{1, 20}, {kScout, 3}}));
  EXPECT_EQ(Payload(training_.QueuesReply()), "[]");
}

// Every building's queue finished at once, each priced on its own and
// summed; a premium short of the sum finishes none.
TEST_F(LocalTrainingTest, AllQueuesAreFinishedForTheSumOfTheirPricesOrNoneWhenShort) {
  Send(R"({"5":"3"})");  // 60 s: 6 premium
  Payload(training_.QueueReply(JsonCodec::Deserialize(
      R"([{"building_id":8,"extra_value":0,"queue_seconds":1,"unit_counts":{"5":"2"}}])")));  // 40 s: 4
  now_ += 5;  // 55 s and 35 s left: 5 + 3
  const game::JsonData request = JsonCodec::Deserialize(R"({"premium":"1","units":[{"unit_id":5,"unit_count":1}]})");
  wallet_[3] = 7;
  EXPECT_EQ(Payload(training_.FinishAllReply(request)), R"({"res1":"875","res2":"1000","res3":"0","premium":"7"})");
  EXPECT_EQ(training_.QueueOf(7).items.size() + training_.QueueOf(8).items.size(), 2u);
  wallet_[3] = 100;
  EXPECT_EQ(Payload(training_.FinishAllReply(request)), R"({"res1":"875","res2":"1000","res3":"0","premium":"92"})");
  EXPECT_TRUE(training_.QueueOf(7).items.empty() && training_.QueueOf(8).items.empty());
  EXPECT_EQ(training_.Army(), (LocalTraining::Units{{1, 20}, {kScout, 5}}));
  // Nothing left to finish costs nothing; a request without its price is refused.
  Payload(training_.FinishAllReply(request));
  Payload(training_.FinishAllReply(JsonCodec::Deserialize("{}")));
  EXPECT_EQ(wallet_[3], 92);
}

TEST_F(LocalTrainingTest, PresetsAreSavedAsTypeCountTextsAndBoughtOneAfterAnother) {
  EXPECT_EQ(Payload(training_.PresetsReply()), R"({"1":[]})");
  EXPECT_EQ(Payload(training_.SavePresetReply(
                JsonCodec::Deserialize(R"({"value":1,"unit_counts":[{"3":30},{"1":5}]})"))),
            R"({"result":1})");
  EXPECT_EQ(training_.Presets().at(1), (std::vector<std::string>{"3_30", "1_5"}));
  EXPECT_EQ(Payload(training_.PresetsReply()), R"({"1":[{"3":"30"},{"1":"5"}]})");
  EXPECT_EQ(Payload(training_.SavePresetReply(JsonCodec::Deserialize(R"({"value":2,"unit_counts":[{"3":1}]})"))),
            R"({"result":0})")
      << "preset 2 is not owned yet";
  for (int32_t owned = 2; owned <= 3; ++owned) {
    EXPECT_EQ(Payload(training_.UnlockPresetReply()).substr(0, 11), R"({"result":1)");
    EXPECT_EQ(training_.Presets().size(), static_cast<size_t>(owned));
  }
  EXPECT_EQ(Payload(training_.UnlockPresetReply()), R"({"result":0})");
}

// Presets kept before a job's presses are the presets after they are put
// back, the bought ones gone; with nothing kept, nothing changes.
TEST_F(LocalTrainingTest, KeptPresetsArePutBackAsTheyWereOnceOnly) {
  EXPECT_FALSE(training_.KeepPresets(false)) << "nothing kept to put back";
  ASSERT_TRUE(training_.KeepPresets(true));
  training_.SavePresetReply(JsonCodec::Deserialize(R"({"value":1,"unit_counts":[{"3":2}]})"));
  training_.UnlockPresetReply();
  ASSERT_EQ(training_.Presets().size(), 2u);
  EXPECT_TRUE(training_.KeepPresets(false));
  EXPECT_EQ(Payload(training_.PresetsReply()), R"({"1":[]})");
  EXPECT_FALSE(training_.KeepPresets(false)) << "put back once";
}

}  // namespace
}  // namespace localserver
