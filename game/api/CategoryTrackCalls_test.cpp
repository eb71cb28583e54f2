// The ranking list and reward claim calls against the fake game server.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/models/CategoryTrackModel.h"
#include "game/json/JsonCodec.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {

using testing::ApiTest;
using Category = CategoryTrackModel::Category;
using ClaimKind = CategoryTrackModel::ClaimKind;

// Every test works on the one shared CategoryTrackModel, so the fixture clears it before and after
// each test. Base setup runs first and base teardown last, which keeps the fake server's fixture
// in place during both cleanups.
class CategoryTrackCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Model().Reset();
    // The claim tests read these three fields back, so they start from zero and a 50 or a 4 seen
    // later must come from the reply.
    Model().claimResult = Model().claimAmount = Model().claimEcho = 0;
  }
  void TearDown() override {
    Model().Reset();
    // The switches live in PlayerData, outside the model, so a claim that turned on 1, 3 and 5
    // would otherwise carry over into the next test.
    for (int32_t n = 1; n <= 6; ++n) PlayerData::SetFeatureSwitch(n, false);
    ApiTest::TearDown();
  }
  static CategoryTrackModel& Model() { return CategoryTrackModel::Instance(); }
  // Moves time on half a second before flushing, so a queued command gets its reply. A failed
  // assertion here ends only this helper; the calling test goes on to its own checks.
  void Settle() {
    Advance(0.5f);
    ASSERT_TRUE(Flush());
  }
  // Values go in as JSON strings, the form the replies here use for switches. A key given twice
  // keeps its last value.
  static JsonObject Switches(std::vector<std::pair<std::string, std::string>> values) {
    JsonObject o;
    for (auto& [k, v] : values) o.insert_or_assign(k, JsonData(v));
    return o;
  }
};

TEST_F(CategoryTrackCallTest, ACategoryRequestFillsItsLists) {
  server_->SetReply(310001, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(
        0, JsonObject{{"season_end", "99"},
                      {"clans1", JsonList{JsonObject{{"clan_id", "5"}, {"score", "300"}}}},
                      {"players2", JsonList{JsonObject{{"user_id", "u"}, {"name", "N"}, {"score", "7"}}}}});
  });
  Model().RequestCategory(Category::Third, true);
  // 1 means the request is still pending; it falls back to 0 once the reply has been read.
  EXPECT_EQ(Model().PollState(), 1);
  Settle();
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(310001).at(0).params), R"({"ranking":"3"})");
  EXPECT_EQ(Model().PollState(), 0);
  // The size is asserted, not just expected, because the next line indexes the first element.
  ASSERT_EQ(Model().GetClanListA(Category::Third).size(), 1u);
  EXPECT_EQ(Model().GetClanListA(Category::Third)[0].score, 300);
  ASSERT_EQ(Model().GetPlayerListB(Category::Third).size(), 1u);
  EXPECT_EQ(Model().GetPlayerListB(Category::Third)[0].name, "N");
  EXPECT_EQ(Model().seasonEnd, 99);
}

TEST_F(CategoryTrackCallTest, AClaimSendsItsValueAndSetsTheSwitchesInTheirOrder) {
  server_->SetReply(310002, [this](const FakeGameServer::Command&) {
    return FakeGameServer::Element(
        0, JsonObject{{"variant", "4"},
                      {"result", "1"},
                      {"amount", "50"},
                      {"switches", Switches({{"switch1", "1"}, {"switch2", "0"}, {"switch3", "1"},
                                             {"switch4", "2"}, {"switch5", "1"}, {"switch6", "0"}})}});
  });
  Model().SelectKind(ClaimKind::Clan, Category::First);
  // The model keeps the plain category, while the command carries one value for kind and category
  // together: Clan with First is sent as "4".
  EXPECT_EQ(Model().RankingKind, Category::First);
  Settle();
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(310002).at(0).params), R"({"ranking":"4"})");
  EXPECT_EQ(Model().PollState(), 0);
  EXPECT_EQ(Model().GetClaimResult(), 1);
  EXPECT_EQ(Model().GetClaimAmount(), 50);
  EXPECT_EQ(Model().claimEcho, 4);
  // Only "1" turns a switch on here: switch4 arrives as "2" and stays off, just like the "0" of
  // switch2 and switch6.
  const bool expected[6] = {true, false, true, false, true, false};
  for (int32_t n = 1; n <= 6; ++n) EXPECT_EQ(PlayerData::GetFeatureSwitch(n), expected[n - 1]) << n;
}

TEST_F(CategoryTrackCallTest, AClaimWithoutAReadableReplyIsReportedAsFailedOnce) {
  // An unreadable reply ends with code 401, whichever part is at fault, while a refusal by the
  // server keeps its own code, 1031002.
  const struct {
    const char* name;
    JsonData element;
    int64_t code;
  } cases[] = {
      {"a switch missing", FakeGameServer::Element(0, JsonObject{{"result", "1"}, {"switches", Switches({{"switch1", "1"}})}}),
       401},
      {"switches that are no object", FakeGameServer::Element(0, JsonObject{{"switches", "1"}}), 401},
      {"no payload object", FakeGameServer::Element(0, JsonList{}), 401},
      {"a refusal code", FakeGameServer::Element(1031002), 1031002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    net().Reset();
    server_->SetReply(310002, [&](const FakeGameServer::Command&) { return c.element; });
    Model().SelectKind(ClaimKind{7}, Category::Third);
    // Taken right after the call, while the claim is the newest command in the queue, so its
    // dropped flag and result code can be checked after the failure.
    auto message = net().commands().back();
    Advance(0.5f);
    ASSERT_TRUE(RunUntilErrorBox());
    EXPECT_TRUE(message->dropped);
    EXPECT_EQ(message->resultCode, c.code);
    // Reading the failure clears it: the first poll gives 2 and the second 0, so the order of
    // these two lines matters.
    EXPECT_EQ(Model().PollState(), 2);
    EXPECT_EQ(Model().PollState(), 0);
    for (auto& box : boxes()) box.onButton();
    Settle();
  }
}

// A reply refused part-way fills the lists as far as it was read and leaves
// the request pending.
TEST_F(CategoryTrackCallTest, ARefusedCategoryReplyKeepsWhatItReadAndStaysPending) {
  server_->SetReply(310001, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(
        0, JsonObject{{"season_end", "99"},
                      {"clans1", JsonList{JsonObject{{"clan_id", "5"}}, JsonObject{{"clan_id", "6"}, {"score", 3}}}}});
  });
  Model().RequestCategory(Category::Third, true);
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(Model().seasonEnd, 99);
  // Of the two clans sent, only clan 5 reaches the list.
  ASSERT_EQ(Model().GetClanListA(Category::Third).size(), 1u);
  EXPECT_EQ(Model().GetClanListA(Category::Third)[0].clanId, 5);
  // Unlike a failed claim, which reports 2 once, a failed list request still polls as 1.
  EXPECT_EQ(Model().PollState(), 1);
  for (auto& box : boxes()) box.onButton();
  Settle();
}

}  // namespace
}  // namespace game
