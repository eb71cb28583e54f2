// The local server's building windows on the demo boost table: a garrison
// saved and listed again, a post's commander kept, and a boost sold only at
// the table's price and with the premium, running until its end, and an
// avatar of the avatar table kept.

#include "tools/localserver/LocalBaseWindows.h"

#include <gtest/gtest.h>

#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::JsonCodec;

std::string Payload(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* data = object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
  return data != nullptr ? JsonCodec::Serialize(*data) : "?";
}

int64_t Code(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* code = object != nullptr ? object->find(game::ProtocolKeys::kCode) : nullptr;
  return code != nullptr && code->If<int64_t>() != nullptr ? *code->If<int64_t>() : -1;
}

class LocalBaseWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    windows_.Serve(server_,
                   [this](const LocalBaseWindows::Amounts& delta) {
                     for (size_t i = 0; i < wallet_.size(); ++i) wallet_[i] += delta[i];
                     return wallet_;
                   },
                   [this] { return now_; });
  }
  LocalBaseWindows windows_{LOCALSERVER_TEST_CONTENT_DIR};
  game::FakeGameServer server_;
  LocalBaseWindows::Amounts wallet_{1000, 1000, 0, 100};
  int64_t now_ = 1000000;
};

TEST_F(LocalBaseWindowsTest, AGarrisonIsListedAsItWasSavedAndAPostKeepsItsCommander) {
  EXPECT_EQ(Payload(windows_.GarrisonsReply()), "[]");
  EXPECT_EQ(Payload(windows_.SaveGarrisonReply(JsonCodec::Deserialize(
                R"({"user_id":"u1","preset_id":9,"units":[{"unit_id":"2"},{"unit_id":"4"},{"unit_id":"2"}]})"))),
            R"({"result":"1"})");
  EXPECT_EQ(Payload(windows_.GarrisonsReply()),
            R"([{"preset_id":"9","units":[{"unit_id":"2","unit_count":"0"},{"unit_id":"4","unit_count":"0"},)"
            R"({"unit_id":"2","unit_count":"0"}]}])")
      << "one pair per stationed unit: its type and its level, the current one";
  EXPECT_EQ(Payload(windows_.SaveGarrisonReply(JsonCodec::Deserialize(R"({"preset_id":9,"units":[]})"))),
            R"({"result":"1"})");
  EXPECT_TRUE(windows_.Garrison(9).empty()) << "emptied";

  windows_.AssignReply(JsonCodec::Deserialize(R"({"slot_id":40,"commander_id":2})"));
  EXPECT_EQ(windows_.Stationed(40), 2);
  windows_.AssignReply(JsonCodec::Deserialize(R"({"slot_id":40,"commander_id":0})"));
  EXPECT_EQ(windows_.Stationed(40), 0);
}

TEST_F(LocalBaseWindowsTest, ABoostSellsOnlyAtTheTablesPriceAndRunsUntilItsEnd) {
  // Row 1 of the demo table: a day for 22 premium.
  const struct {
    const char* params;
    int64_t code;
    int64_t premium;
  } cases[] = {
      {R"({"id":1,"boost_value":1,"premium":5})", 400, 100},  // another price
      {R"({"id":999,"boost_value":1,"premium":22})", 400, 100},  // no such row
      {R"({"id":1,"boost_value":1,"premium":22})", 0, 78},
      {R"({"id":1,"boost_value":1,"premium":22})", 0, 56},  // extends the running one
  };
  for (const auto& c : cases) {
    const game::JsonData reply = windows_.BuyBoostReply(JsonCodec::Deserialize(c.params));
    EXPECT_EQ(Code(reply), c.code) << c.params;
    EXPECT_EQ(wallet_[3], c.premium) << c.params;
  }
  EXPECT_EQ(Payload(windows_.BoostsReply()),
            R"({"count":"1","boost_table1":{"1":")" + std::to_string(now_ + 2 * 86400) + R"("},"boost_table2":{}})");
  wallet_[3] = 10;
  EXPECT_EQ(Code(windows_.BuyBoostReply(JsonCodec::Deserialize(R"({"id":1,"boost_value":1,"premium":22})"))), 400)
      << "the premium is short";
  now_ += 3 * 86400;
  EXPECT_EQ(Payload(windows_.BoostsReply()), R"({"count":"0","boost_table1":{},"boost_table2":{}})");
}

TEST_F(LocalBaseWindowsTest, AnAvatarOfTheTableIsKeptAndAnyOtherRefused) {
  const struct {
    const char* params;
    const char* reply;
    int32_t kept;
  } cases[] = {{R"({"entry_id":2})", R"({"number":"1"})", 2},
               {R"({"entry_id":"3"})", R"({"number":"1"})", 3},
               {R"({"entry_id":99})", R"({"number":"0"})", 3},
               {R"({"entry_id":"x"})", R"({"number":"0"})", 3},
               {"[]", R"({"number":"0"})", 3}};
  EXPECT_EQ(windows_.Avatar(), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    const game::JsonData element = windows_.SetAvatarReply(JsonCodec::Deserialize(c.params));
    EXPECT_EQ(Code(element), 0);
    EXPECT_EQ(Payload(element), c.reply);
    EXPECT_EQ(windows_.Avatar(), c.kept);
  }
}

}  // namespace
}  // namespace localserver
