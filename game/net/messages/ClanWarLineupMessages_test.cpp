// The clan war's lineup, reward boost and reward claim commands end to end
// through the transport; the lineup values land in the clan war model's
// participant entries.

#include <gtest/gtest.h>

#include "game/base/ClanWarModel.h"
#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/ClanWarBoostPurchaseRequest.h"
#include "game/net/messages/ClanWarBoostStatusRequest.h"
#include "game/net/messages/ClanWarLineupChangeRequest.h"
#include "game/net/messages/ClanWarLineupEntryRequest.h"
#include "game/net/messages/ClanWarLineupValuesRequest.h"
#include "game/net/messages/ClanWarRewardClaimRequest.h"
#include "game/platform/AccountSession.h"

namespace game {
namespace {

// Gives each test a war with two participants, the signed-in player and "mate", so replies can be
// checked against entries that exist and ids that do not.
class ClanWarLineupTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // ClanWarModel is a singleton, so participants from an earlier test would otherwise still be
    // there.
    ClanWarModel::Instance().Reset();
    auto self = std::make_shared<ClanWarOwnParticipant>();
    // Must be the session's id: ClanWarLineupValuesRequest compares against it to leave the player
    // out of otherParticipants.
    self->userId = AccountSession::Instance().GetUserId();
    auto mate = std::make_shared<ClanWarOwnParticipant>();
    mate->userId = "mate";
    // A value the "values" reply does not send for mate, there to show that an absent key keeps
    // the old number.
    mate->lineupValue4 = 9;
    ClanWarModel::Instance().SetParticipants({self, mate}, {});
  }
  void TearDown() override {
    // Drops the participants again so that later tests do not find them in the shared model.
    ClanWarModel::Instance().Reset();
    CatalogueTest::TearDown();
  }
};

// The cast is unchecked: T must be the type the row's Make created, or the behaviour is undefined.
template <class T>
T& As(ServerRequest& m) {
  return static_cast<T&>(m);
}

// Puts the four values in one text, such as "5,0,0,9", so a single comparison covers them and a
// failure shows them all.
std::string Lineup(const ClanWarParticipant& p) {
  return std::to_string(p.lineupValue1) + "," + std::to_string(p.lineupValue2) + "," +
         std::to_string(p.lineupValue3) + "," + std::to_string(p.lineupValue4);
}

// The rows share one model and run in order, so what one row writes is there for the next.
TEST_F(ClanWarLineupTest, LineupsTravelThroughTheTransport) {
  const std::string self = AccountSession::Instance().GetUserId();
  // Five elements for five paths: the player with all values, mate with only the first, an id with
  // no participant, an object with no id, and a plain string. The last three must be passed over
  // without failing the reply.
  const std::string values = R"([{"opponent_id":")" + self +
                             R"(","lineup_value1":"1","lineup_value2":"2","lineup_value3":"3","lineup_value4":"4"},
        {"opponent_id":"mate","lineup_value1":"5"},{"opponent_id":"stranger","lineup_value1":"6"},
        {"lineup_value1":"7"},"skipped"])";
  // A row holds a name, the message, the parameters expected, the reply, whether reading it
  // succeeds and an optional check of the result. In the "values bad" row the first element sets
  // mate's first value to 8 and the second fails on "x"; the check expects 8 because values are
  // written as they are read and not rolled back.
  const RoundTrip cases[] = {
      {"unit change", Make<ClanWarLineupChangeRequest>([](auto& m) { m.targetUserId = "mate", m.itemId = "12"; }),
       R"({"opponent_id":"mate","units_used":{"12":1}})", 0,
       R"({"lineup_value1":"1","lineup_value2":"2","lineup_value3":"3","lineup_value4":"4","change_value_a":"5",
           "change_value_b":"6","change_result":"1","change_value_c":"7","entry_text":"e"})",
       true,
       [](ServerRequest& m) {
         const auto& c = As<ClanWarLineupChangeRequest>(m);
         // Joins the first and last values as text, "1" and "4", giving "14".
         EXPECT_EQ(std::to_string(c.lineupValue1) + std::to_string(c.lineupValue4), "14");
         EXPECT_EQ(c.changeValueB, 6);
         EXPECT_EQ(c.changeResult, 1);
         EXPECT_EQ(c.changeValueC, 7);
         EXPECT_EQ(c.entryText, "e");
       }},
      {"commander change", Make<ClanWarLineupChangeRequest>([](auto& m) {
         // With isCommander set the item goes out as a list under commander_id, here ["31"],
         // instead of as a count under units_used, as in {"12":1}.
         m.targetUserId = "mate", m.isCommander = true, m.itemId = "31";
       }),
       R"({"opponent_id":"mate","commander_id":["31"]})", 0, R"({"change_result":"0"})", true,
       [](ServerRequest& m) { EXPECT_EQ(As<ClanWarLineupChangeRequest>(m).changeResult, 0); }},
      {"change list", Make<ClanWarLineupChangeRequest>(), R"({"opponent_id":"","units_used":{"":1}})", 0, "[]",
       false, nullptr},
      {"values", Make<ClanWarLineupValuesRequest>(), "{}", 0, values.c_str(), true,
       [self](ServerRequest& m) {
         const ClanWarModel& model = ClanWarModel::Instance();
         EXPECT_EQ(Lineup(*model.FindParticipant(self)), "1,2,3,4");
         // Only the first value was sent, so 5 is new, the two zeros are the defaults and 9 is the
         // one from SetUp.
         EXPECT_EQ(Lineup(*model.FindParticipant("mate")), "5,0,0,9");
         const auto& others = As<ClanWarLineupValuesRequest>(m).otherParticipants;
         ASSERT_EQ(others.size(), 1u) << "the player's own entry is left out";
         // Compares pointers: the request must hand out the model's own entry, not a copy of it.
         EXPECT_EQ(others[0], model.FindParticipant("mate"));
       }},
      {"values bad", Make<ClanWarLineupValuesRequest>(), "{}", 0,
       R"([{"opponent_id":"mate","lineup_value1":"8"},{"opponent_id":"mate","lineup_value2":"x"}])", false,
       [](ServerRequest&) { EXPECT_EQ(ClanWarModel::Instance().FindParticipant("mate")->lineupValue1, 8); }},
      {"values object", Make<ClanWarLineupValuesRequest>(), "{}", 0, "{}", false, nullptr},
      {"entry", Make<ClanWarLineupEntryRequest>([](auto& m) { m.kind = 2; }), R"({"kind":2,"entry_text":"yes"})", 0,
       "null", true, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

TEST_F(ClanWarLineupTest, RewardBoostsAndClaimTravelThroughTheTransport) {
  const RoundTrip cases[] = {
      {"boost status", Make<ClanWarBoostStatusRequest>(), "{}", 0,
       R"({"boost_count":"1","second_boost_count":"2","reward_percent":"150"})", true,
       [](ServerRequest& m) {
         const auto& s = As<ClanWarBoostStatusRequest>(m);
         // Packs three numbers into one: 1 * 1000 + 2 * 100 + 150 = 1350.
         EXPECT_EQ(s.boostCount * 1000 + s.secondBoostCount * 100 + s.rewardPercent, 1350);
       }},
      {"boost status list", Make<ClanWarBoostStatusRequest>(), "{}", 0, "[]", false, nullptr},
      {"first offer", Make<ClanWarBoostPurchaseRequest>([](auto& m) {
         // offerFlag chooses boost_flag: 1 when true, as here, and 2 when left unset, as in the
         // "second offer" row.
         m.offerFlag = true, m.kind = 1, m.offerValue = 30;
       }),
       R"({"kind":1,"boost_flag":1,"boost_value":30})", 0,
       R"({"result":"1","premium":"70","counter_points":"5","boost_count":"2","second_boost_count":"1"})", true,
       [](ServerRequest& m) {
         const auto& s = As<ClanWarBoostPurchaseRequest>(m);
         EXPECT_EQ(s.result, 1);
         EXPECT_EQ(s.premiumAmount, 70);
         EXPECT_EQ(s.counterPoints, 5);
         EXPECT_EQ(s.boostCount, 2);
         EXPECT_EQ(s.secondBoostCount, 1);
       }},
      {"second offer", Make<ClanWarBoostPurchaseRequest>([](auto& m) { m.kind = 3, m.offerValue = 10; }),
       R"({"kind":3,"boost_flag":2,"boost_value":10})", 0, R"({"premium":"lots"})", false, nullptr},
      {"claim", Make<ClanWarRewardClaimRequest>(), "{}", 0,
       R"({"res1":"1","res2":"2","res3":"3","premium":"4","counter_points":"5","reward_capped":"6"})", true,
       [](ServerRequest& m) {
         const auto& c = As<ClanWarRewardClaimRequest>(m);
         // Each field gets a different digit, so two keys read into each other's fields would
         // change "123456". The "claim partial" row then shows that absent amounts stay 0, while a
         // null payload is refused.
         EXPECT_EQ(std::to_string(c.walletAmount1) + std::to_string(c.walletAmount2) + std::to_string(c.walletAmount3) +
                       std::to_string(c.premiumAmount) + std::to_string(c.counterPoints) + std::to_string(c.cappedPoints),
                   "123456");
       }},
      {"claim partial", Make<ClanWarRewardClaimRequest>(), "{}", 0, R"({"premium":"4"})", true,
       [](ServerRequest& m) { EXPECT_EQ(As<ClanWarRewardClaimRequest>(m).walletAmount1, 0); }},
      {"claim none", Make<ClanWarRewardClaimRequest>(), "{}", 0, "null", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
