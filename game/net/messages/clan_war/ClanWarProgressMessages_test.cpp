// The clan war's progress and statistics commands end to end through the
// transport; the member statistics are read for the war's participants the
// message names.

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/clan_war/ClanWarMemberStatsRequest.h"
#include "game/net/messages/clan_war/ClanWarProgressRequest.h"
#include "game/net/messages/clan_war/ClanWarSideStatsRequest.h"

namespace game {
namespace {

using ClanWarProgressTest = CatalogueTest;

// The checks are given the base class. The cast is not verified at run time, so T must be the type
// the case was made with.
template <class T>
T& As(ServerRequest& m) {
  return static_cast<T&>(m);
}

TEST_F(ClanWarProgressTest, ProgressReadsTheWarsCourse) {
  const auto progress = Make<ClanWarProgressRequest>();
  // A case gives its name, the message, the parameters expected to be sent, the reply, whether the
  // reply is to be accepted, and a check of the message afterwards. A null check leaves only the
  // outcome to be tested.
  const RoundTrip cases[] = {
      {"whole reply", progress, "{}", 0,
       R"({"result":"1","phase_time1":"-1","phase_time2":"30","phase_time3":"60",
           "side_block":{"notice_flag":"1","notice_member":"own0","side_value_a":"3","side_value_b":"4",
                         "own_participants":[{"member_id":"own0","member_value_a":"5","member_value_b":"6"},"skip"],
                         "opponent_side_value_a":"7","opponent_side_value_b":"8",
                         "opponent_participants":[{"member_id":"opp0","member_value_a":"9"}]},
           "news_block":{"latest_attacks":[{"attacker_id":"own0","defender_id":"opp0"}],"own_stars":"2",
                         "opponent_stars":"1",
                         "own_updates":[{"member_id":"own0","attacks_used":"1","attack1_text_a":"opp0",
                                         "attack1_value_c":"3","defence_text_a":"d","stars_lost":"2",
                                         "defence_value":"70"},7],
                         "opponent_updates":[{"member_id":"opp0","attacks_used":"2","defence_value":"007"}]},
           "achievement_block":{"achievement_value":"25"}})",
       true,
       [](ServerRequest& m) {
         const auto& p = As<ClanWarProgressRequest>(m);
         EXPECT_EQ(p.progressState, 1);
         // The numbers arrive as texts, and a negative one has to come through with its sign.
         EXPECT_EQ(p.phaseTime1, -1);
         EXPECT_EQ(p.phaseTime3, 60);
         // An assertion rather than an expectation, because the lines below dereference both sides
         // and must not run without them.
         ASSERT_TRUE(p.ownProgress && p.opponentProgress);
         EXPECT_TRUE(p.ownProgress->noticeFlag);
         EXPECT_EQ(p.ownProgress->noticeMemberId, "own0");
         EXPECT_EQ(p.ownProgress->sideValueB, 4);
         // The reply's list also holds the text "skip", so a count of one shows that an element
         // which is no object is passed over.
         ASSERT_EQ(p.ownProgress->members.size(), 1u);
         EXPECT_EQ(p.ownProgress->members[0].memberValueB, 6);
         EXPECT_EQ(p.opponentProgress->sideValueA, 7);
         ASSERT_EQ(p.opponentProgress->members.size(), 1u);
         EXPECT_EQ(p.opponentProgress->members[0].memberValueA, 9);
         // This list is stricter than the participant lists: the case further down with a bare 1
         // in it expects the reply to be refused.
         ASSERT_EQ(p.latestAttacks->size(), 1u);
         EXPECT_EQ(p.latestAttacks->at(0).defenderId, "opp0");
         EXPECT_EQ(p.ownStars, 2);
         EXPECT_EQ(p.opponentStars, 1);
         // The bare 7 after the first update is passed over in the same way as "skip" above.
         ASSERT_EQ(p.ownUpdates->size(), 1u);
         EXPECT_EQ(p.ownUpdates->at(0).attack1TextA, "opp0");
         EXPECT_EQ(p.ownUpdates->at(0).defenceValue, 70);
         // The update keeps the defence value as text as well as a number: "007" must hold its
         // zeros here, while the own side's "70" is checked as the number 70.
         EXPECT_EQ(p.opponentUpdates->at(0).defenceValueText, "007");
         EXPECT_EQ(p.achievementValue, 25);
       }},
      {"empty", progress, "{}", 0, "{}", true,
       [](ServerRequest& m) {
         const auto& p = As<ClanWarProgressRequest>(m);
         // Without an achievement block the value is -1, which sets it apart from an achievement
         // value of 0.
         EXPECT_EQ(p.achievementValue, -1);
         // One expectation covers four optionals: it fails as soon as any of them holds a value.
         EXPECT_FALSE(p.ownProgress || p.latestAttacks || p.ownUpdates || p.opponentUpdates);
       }},
      {"side block a list", progress, "{}", 0, R"({"side_block":[],"news_block":{"own_stars":"3"}})", true,
       [](ServerRequest& m) {
         // A side block of the wrong kind is passed over and the reading goes on, which the own
         // stars of 3 prove. The next case shows that a news block of the wrong kind refuses the
         // reply instead, with the phase time read before it kept.
         EXPECT_FALSE(As<ClanWarProgressRequest>(m).ownProgress);
         EXPECT_EQ(As<ClanWarProgressRequest>(m).ownStars, 3);
       }},
      {"news block a list", progress, "{}", 0, R"({"phase_time1":"5","news_block":[]})", false,
       [](ServerRequest& m) { EXPECT_EQ(As<ClanWarProgressRequest>(m).phaseTime1, 5); }},
      {"own updates not a list", progress, "{}", 0, R"({"news_block":{"own_updates":{}}})", false, nullptr},
      {"attack notice not an object", progress, "{}", 0, R"({"news_block":{"latest_attacks":[1]}})", false, nullptr},
      {"achievement block a list", progress, "{}", 0, R"({"achievement_block":[]})", false, nullptr},
      {"phase time not a number", progress, "{}", 0, R"({"phase_time2":"soon"})", false, nullptr},
      {"payload list", progress, "{}", 0, "[]", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

// A member's values in reading order; "-" for a value the reply left out.
std::string MemberValues(const ClanWarMemberStatsEntry& e) {
  // Puts a whole entry into one string so that a single comparison covers its values. A member
  // own0 with only level 4 gives "own0:-,4,-,-,-,-,complete".
  std::string out = e.userId + ":";
  // The expected strings below depend on this order, so a value added or moved here changes all of
  // them.
  for (const std::optional<int32_t>& v :
       {e.markerNumber, e.level, e.sideValueA, e.sideValueB, e.lineupValue1, e.lineupValue2}) {
    out += (v ? std::to_string(*v) : std::string("-")) + ",";
  }
  // The last word tells a member read to its end from one whose reading broke off, which the
  // values alone cannot show.
  return out + (e.complete ? "complete" : "stopped");
}

TEST_F(ClanWarProgressTest, MemberStatisticsReadTheWarsParticipants) {
  // The kind has to match the parameters the case expects, such as {"kind":2} for make(2). The
  // participants are the same two for both kinds, so "stranger" in the first reply is not one of
  // them.
  const auto make = [](int32_t kind) {
    return Make<ClanWarMemberStatsRequest>([kind](auto& m) {
      m.kind = kind;
      m.participantIds = {"own0", "opp0"};
    });
  };
  const RoundTrip cases[] = {
      {"opponents", make(2), R"({"kind":2})", 0,
       R"({"rank_block":{"x":{"member_id":"opp0","rank_value":"1"},"y":{"member_id":5,"rank_value":"2"}},
           "war_members":[{"member_id":"opp0","marker_number":"3","level":"12","first_member_value":"40",
                           "second_member_value":"41","lineup_value1":"","lineup_value2":"8"},
                          {"member_id":"stranger","first_member_value":"x"},{"level":"2"}]})",
       true,
       [](ServerRequest& m) {
         const ClanWarMemberStatsRequest& s = As<ClanWarMemberStatsRequest>(m);
         // The keys "x" and "y" of the rank block appear nowhere in the result; only their values
         // become entries. Both stay, since the ranking is not filtered by participant.
         ASSERT_EQ(s.ranking->size(), 2u);
         EXPECT_EQ(s.ranking->at(0).userId, "opp0");
         EXPECT_EQ(s.ranking->at(1).userId, "") << "an id that is no text";
         EXPECT_EQ(s.ranking->at(1).rankValue, 2);
         // A member who is no participant is passed over unread, and one without an id.
         ASSERT_EQ(s.members->size(), 1u);
         // The first member value of "stranger" is "x", which would refuse the reply if it were
         // read, so the accepted reply also proves the member was skipped before its values.
         EXPECT_EQ(MemberValues(s.members->at(0)), "opp0:3,12,40,41,0,8,complete") << "an empty lineup text is 0";
       }},
      {"own by default", make(1), R"({"kind":1})", 0, "[]", true,
       [](ServerRequest& m) {
         // A list as payload is accepted before either result is created, so both are none rather
         // than empty.
         EXPECT_FALSE(As<ClanWarMemberStatsRequest>(m).ranking);
         EXPECT_FALSE(As<ClanWarMemberStatsRequest>(m).members);
       }},
      {"member not an object", make(1), R"({"kind":1})", 0, R"({"war_members":[{"member_id":"own0","level":"4"},1]})",
       false,
       [](ServerRequest& m) {
         const ClanWarMemberStatsRequest& s = As<ClanWarMemberStatsRequest>(m);
         // The bare 1 after own0 refuses the reply, but own0 had already been read to its end and
         // is therefore complete.
         ASSERT_EQ(s.members->size(), 1u) << "what was read stays";
         EXPECT_EQ(MemberValues(s.members->at(0)), "own0:-,4,-,-,-,-,complete");
       }},
      {"a value that does not read", make(1), R"({"kind":1})", 0,
       R"({"war_members":[{"member_id":"own0","level":"4","first_member_value":"x"}]})", false,
       [](ServerRequest& m) {
         // Level comes before the first member value in the reading order, so 4 is kept, the value
         // "x" stays none and the member is marked as stopped.
         EXPECT_EQ(MemberValues(As<ClanWarMemberStatsRequest>(m).members->at(0)), "own0:-,4,-,-,-,-,stopped");
       }},
      {"rank entry not an object", make(1), R"({"kind":1})", 0, R"({"rank_block":{"x":1}})", false, nullptr},
      {"none", make(1), R"({"kind":1})", 0, "null", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

TEST_F(ClanWarProgressTest, SideStatisticsReadBothSides) {
  const auto stats = Make<ClanWarSideStatsRequest>();
  const RoundTrip cases[] = {
      {"both", stats, "{}", 0,
       R"({"war_value":"3","opponent_war_value":"4","own_statistics":{"statistic1":"1","statistic10":"10",
           "tie_break":"7"},"opponent_statistics":{"statistic5":"5"}})",
       true,
       [](ServerRequest& m) {
         const auto& s = As<ClanWarSideStatsRequest>(m);
         // The war value stands at the top level of the reply and the statistics in a nested
         // object, yet both end up in the same side's record. The opponent's pair is checked the
         // same way with 4 and 5.
         EXPECT_EQ(s.ownStats->warValue, 3);
         EXPECT_EQ(s.ownStats->statValue1, 1);
         EXPECT_EQ(s.ownStats->statValue10, 10);
         EXPECT_EQ(s.ownStats->tieBreakValue, 7);
         EXPECT_EQ(s.opponentStats->warValue, 4);
         EXPECT_EQ(s.opponentStats->statValue5, 5);
       }},
      {"own only", stats, "{}", 0, R"({"opponent_war_value":"4","own_statistics":{"statistic2":"2"}})", true,
       [](ServerRequest& m) {
         // The reply has no opponent statistics, but the opponent's record must exist all the same
         // to carry the war value of 4.
         const ClanWarSideStats& o = *As<ClanWarSideStatsRequest>(m).opponentStats;
         EXPECT_EQ(o.warValue, 4);
         // Statistics the reply leaves out count as 0; the sum checks two of them at once.
         EXPECT_EQ(o.statValue2 + o.tieBreakValue, 0);
       }},
      {"statistics a list", stats, "{}", 0, R"({"own_statistics":[]})", false, nullptr},
      {"payload list", stats, "{}", 0, "[]", false,
       [](ServerRequest& m) { EXPECT_TRUE(As<ClanWarSideStatsRequest>(m).ownStats); }},
      {"none", stats, "{}", 0, "null", false,
       [](ServerRequest& m) { EXPECT_FALSE(As<ClanWarSideStatsRequest>(m).ownStats); }},
  };
  // The last two cases differ in how far a refused reply gets: a list as payload still leaves an
  // own record behind, while null leaves none.
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
