// The clan war status calls against the fake game server through the real
// transport: the timing reply into the war state, the search answer (code 4
// keeps the tier asked for), the war reply into the war model, and the room.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/core/ClientSession.h"
#include "game/net/messages/clan_war/ClanWarEntryStatusRequest.h"
#include "game/net/messages/clan_war/ClanWarSearchRequest.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/net/messages/clan_war/ClanWarStatusRequest.h"

namespace game {
namespace {

// Drives the static calls of ClanWarState and ClanWarModel and reads back what the replies leave
// in those two singletons. Several replies set off a follow-up request: a search answer and the
// feature switch ask for the timing, a war entry asks for the room. Such tests therefore pump to a
// chosen point, check, and then either finish the follow-up with Exchange or drop it. SetUp fixes
// the tier list and scripts a standing timing reply, and TearDown puts the saved tiers back.
class ClanWarStatusCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    savedTiers_ = State().tiers;
    // The expected numbers depend on this list: tier 20 is index 2 in the timing test, and a room
    // value of 17 finds tier 15.
    State().tiers = {10, 15, 20};
    State().Reset();
    // The search test waits for GetStatus() to become non-null, so a status left from before would
    // end that wait at once.
    State().status.reset();
    ClanWarModel::Instance().ownSummary.reset();
    ClanWarModel::Instance().opponentSummary.reset();
    ClanModel::Instance().ownMember.rank = 1;
    // Stays scripted for the whole test, so the timing requests that follow other answers get a
    // reply. A test that needs other values scripts the command again.
    ScriptReply(ClanWarStatusRequest::kCommand, Json(R"({"status":"1"})"));
  }
  void TearDown() override {
    State().tiers = savedTiers_;
    State().Reset();
    State().status.reset();
    ClanWarModel& m = ClanWarModel::Instance();
    m.ApplyParticipants({}, {});
    m.ownSummary.reset();
    m.opponentSummary.reset();
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  static ClanWarState& State() { return ClanWarState::Instance(); }
  static JsonData Json(std::string_view text) { return JsonCodec::Deserialize(text); }
  // Counts what reached the server since the test began, so a loop has to take the number before
  // its call and compare the difference.
  size_t Received(int32_t command) const { return server_->CommandsOf(command).size(); }

  std::vector<int32_t> savedTiers_;
};

TEST_F(ClanWarStatusCallTest, TheTimingReplyBecomesTheStatesTiming) {
  ScriptReply(ClanWarStatusRequest::kCommand,
              Json(R"({"status":"1","war_value3":"20","war_value4":"0","war_value5":"30","war_value6":"100",
                       "war_value7":"-5","war_value8":"10","war_value9":"2"})"));
  ClanWarState::RequestStatus();
  Exchange();
  const ClanWarTiming* t = State().GetTiming();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->participating, 1);
  EXPECT_EQ(t->tier, 20);
  EXPECT_EQ(t->phase1Seconds, 30);
  // The reply's 100 includes the first phase's 30, which leaves 70 for the second.
  EXPECT_EQ(t->phase2Seconds, 70) << "less the first phase";
  EXPECT_EQ(t->phase3Seconds, -5);
  // The negative 5 is kept as sent in phase3Seconds, while the shown value becomes -1000.
  EXPECT_EQ(t->phase3Shown, -1000);
  EXPECT_EQ(t->pollSeconds, 10);
  EXPECT_EQ(State().phaseSeconds, 30);
  EXPECT_EQ(State().tierIndex, 2);
}

TEST_F(ClanWarStatusCallTest, ASearchAnswerOfCodeFourKeepsTheTierAskedForAndMarksTheSearch) {
  struct Case {
    const char* reply;
    int32_t code, tier;
    bool retry, searching;
  };
  // Codes 4 and -1 both end as status code -1, and only IsSearching tells them apart. With code 4
  // the reply's size 20 is ignored in favour of the 15 passed to StartSearch. With code 1 the
  // reply's 20 replaces it. The lower size of 1 comes with the allowed retry.
  const Case cases[] = {
      {R"({"result":"4","war_size":"20"})", -1, 15, false, true},
      {R"({"result":"-1","war_size":"15","lower_size":"1"})", -1, 15, true, false},
      {R"({"result":"1","war_size":"20","lower_size":"0","clan_name":"Foes","emblem":"3","clan_id":"88"})", 1, 20, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    State().Reset();
    State().status.reset();
    // Earlier rounds have already asked for the timing, so this round's single request shows only
    // against the count before it.
    const size_t statusBefore = Received(ClanWarStatusRequest::kCommand);
    ScriptReply(ClanWarSearchRequest::kCommand, Json(c.reply));
    State().StartSearch(15);
    Advance(0.5f);
    ASSERT_TRUE(PumpUntil([] { return State().GetStatus() != nullptr; }));
    EXPECT_EQ(State().GetStatus()->code, c.code);
    EXPECT_EQ(State().GetStatus()->tier, c.tier);
    EXPECT_EQ(State().GetStatus()->retryAllowed, c.retry);
    EXPECT_EQ(State().IsSearching(), c.searching);
    Exchange();  // the timing asked for after the answer
    EXPECT_EQ(Received(ClanWarStatusRequest::kCommand), statusBefore + 1) << "the timing is asked for after";
  }
  // These two look at what the last case left in the state: a lower size of 0 and the opponent
  // Foes.
  EXPECT_TRUE(State().IsLowerTierOffered() == false);
  EXPECT_EQ(State().GetStatus()->opponentName, "Foes");
}

TEST_F(ClanWarStatusCallTest, TheWarReplyFillsTheModelOnlyWhileAWarRuns) {
  // The own side in the reply carries no clan id. The 5 expected in the own summary and in the
  // participant comes from here.
  ClanModel::Instance().SetClanId(5);
  ScriptReply(ClanWarSidesRequest::kCommand, Json(R"({"result":"0"})"));
  ClanWarModel::RequestWarInfo();
  Exchange();
  EXPECT_FALSE(ClanWarModel::Instance().GetOwnSummary()) << "no war: nothing applied";

  ScriptReply(ClanWarSidesRequest::kCommand,
              Json(R"({"result":"1","own_side":{"side_stars":"5","own_participants":[
                         {"member_id":"me","member_name":"Me","avatar":"p","member_value_a":"1","member_value_b":"2",
                          "attacks_used":"1","participant_number":"1","attack1_text_a":"a","attack1_value_a":"1",
                          "attack1_value_b":"2","attack1_text_b":"b","attack1_value_c":"3","attack2_text_a":"c",
                          "attack2_value_a":"4","attack2_value_b":"5","attack2_text_b":"d","attack2_value_c":"6",
                          "defence_text_b":"e","stars_lost":"2","defence_value":"7","defence_text_a":"f",
                          "war_value":"8"}]},
                       "opponent_side":{"clan_id":"88","clan_name":"Foes","emblem":"3","side_stars":"4",
                                        "opponent_participants":[]}})"));
  // Has to equal the member_id in the reply, or GetOwnParticipant has no entry to find.
  AccountSession::Instance().SetUserId("me");
  ClanWarModel::RequestWarInfo();
  Exchange();
  const ClanWarModel& m = ClanWarModel::Instance();
  ASSERT_TRUE(m.GetOwnSummary());
  ASSERT_TRUE(m.GetOpponentSummary());
  EXPECT_EQ(m.GetOwnSummary()->clanId, 5);
  // The limit follows the side's participant list: one own participant gives 3, the opponent's
  // empty list gives 0.
  EXPECT_EQ(m.GetOwnSummary()->maxStars, 3);
  EXPECT_EQ(m.GetOwnSummary()->stars, 5);
  EXPECT_EQ(m.GetOpponentSummary()->clanName, "Foes");
  EXPECT_EQ(m.GetOpponentSummary()->maxStars, 0);
  // Five own stars against the opponent's four.
  EXPECT_EQ(m.GetLeadingSide(), 1);
  ASSERT_TRUE(m.GetOwnParticipant());
  EXPECT_EQ(m.GetOwnParticipant()->name, "Me");
  EXPECT_EQ(m.GetOwnParticipant()->clanId, 5) << "the player's clan";
}

TEST_F(ClanWarStatusCallTest, TheEntryReplyAsksForTheRoomWhoseValueTheTierSearchUses) {
  ScriptReply(320005, Json("{}"));
  ScriptReply(ClanWarEntryStatusRequest::kCommand, Json(R"({"registered_count":"17","registration":"1"})"));
  ClanWarState::SendWarAnswer(true);
  Advance(0.5f);
  // Stops once the entry has reached the server. Exchange then carries its reply and the room
  // request that follows from it.
  ASSERT_TRUE(PumpUntil([this] { return Received(320005) == 1; }));
  Exchange();  // the room asked for after the entry
  ASSERT_EQ(Received(ClanWarEntryStatusRequest::kCommand), 1u);
  ASSERT_NE(State().GetRoomInfo(), nullptr);
  EXPECT_EQ(State().GetRoomInfo()->roomValue, 17);
  EXPECT_TRUE(State().GetRoomInfo()->roomFlag);
  // The room value 17 lies between tiers 15 and 20, and the lower of the two is taken.
  EXPECT_EQ(State().FindTier(), 15);
}

TEST_F(ClanWarStatusCallTest, TheFeatureSwitchAsksForTheTimingInAClanAndExplainsItselfWhenOff) {
  struct Case {
    const char* reply;
    int32_t clanId;
    bool on;
    bool timingAsked;
    size_t boxes;
  };
  // The first two cases differ only in the clan id: without a clan the feature is on but no timing
  // is asked for. Only the switched-off case opens a box.
  const Case cases[] = {
      {R"({"war_flag":"1"})", 5, true, true, 0},
      {R"({"war_flag":"1"})", 0, true, false, 0},
      {R"({"war_flag":"0"})", 5, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // A box from an earlier case would be counted again below.
    boxes().clear();
    ClanModel::Instance().SetClanId(c.clanId);
    const size_t asked = Received(120013);
    ScriptReply(120013, Json(c.reply));
    ClanWarState::RequestFeatureState();
    Advance(0.5f);
    // The request's arrival alone does not mean its reply was handled, so the wait also needs the
    // transport to be idle. The timing request is then still queued on the client, which is why it
    // is looked for there and not at the server.
    ASSERT_TRUE(PumpUntil([&] { return Received(120013) > asked && net().GetState() == NetworkManager::kStateIdle; }));
    EXPECT_EQ(State().IsFeatureOn(), c.on);
    bool timingAsked = false;
    for (const auto& m : net().commands()) timingAsked |= m->command == ClanWarStatusRequest::kCommand;
    EXPECT_EQ(timingAsked, c.timingAsked);
    EXPECT_EQ(boxes().size(), c.boxes);
    // Drops the queued timing request. Left in place, the first case's request would be found in
    // the second case, which expects none.
    net().Reset();
  }
}

}  // namespace
}  // namespace game
