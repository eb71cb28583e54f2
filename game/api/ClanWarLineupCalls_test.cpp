// The clan war's lineup and member statistics calls against the fake game
// server: their replies' values go into the war model's participant entries,
// the side values and the clan model's last lineup commander, and a reply
// refused part-way leaves them changed as far as it was read.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarRequests.h"
#include "game/net/messages/clan_war/ClanWarLineupRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupValuesRequest.h"
#include "game/net/messages/clan_war/ClanWarMemberStatsRequest.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

// Scripts a reply on the fake server, sends a lineup or statistics call through ServerApi, and
// compares the singletons the reply was written to. SetUp seeds three participants with known
// lineup numbers, so a value that was kept can be told from one that was overwritten. Tests of a
// good reply run Exchange. Tests of a refused one take the message with Last() right after the
// call and hand it to ExpectRefused. The models outlive a test, so TearDown empties the
// participants and both side details.
class ClanWarLineupCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    auto self = std::make_shared<ClanWarOwnParticipant>();
    // The first test's reply names this player literally as user-1, so userId_ has to hold that
    // text for its values to land here.
    self->userId = userId_;
    auto mate = std::make_shared<ClanWarOwnParticipant>();
    mate->userId = "mate";
    // The 9 shows how a reply treats a value it leaves out: the lineup values reply keeps it
    // (5,0,0,9), the single member's lineup reply turns it into 0 (3,0,0,0).
    mate->lineupValue4 = 9;
    auto rival = std::make_shared<ClanWarOpponentParticipant>();
    rival->userId = "rival";
    rival->lineupValue1 = 5;
    Model().ApplyParticipants({self, mate}, {rival});
  }
  void TearDown() override {
    Model().ApplyParticipants({}, {});
    ClanWarRequests::Instance().ownSideDetails.reset();
    ClanWarRequests::Instance().opponentSideDetails.reset();
    ApiTest::TearDown();
  }
  static ClanWarModel& Model() { return ClanWarModel::Instance(); }
  static JsonData Json(std::string_view text) { return JsonCodec::Deserialize(text); }
  static std::string Lineup(const std::string& userId) {
    const std::shared_ptr<ClanWarParticipant> p = Model().FindParticipant(userId);
    // An unknown user gives "none" instead of a null dereference, which also lets a test prove
    // that no entry was created.
    if (!p) return "none";
    return std::to_string(p->lineupValue1) + "," + std::to_string(p->lineupValue2) + "," +
           std::to_string(p->lineupValue3) + "," + std::to_string(p->lineupValue4);
  }
  // The command queued last is refused with the unreadable-reply code.
  void ExpectRefused(const std::shared_ptr<ServerRequest>& message) {
    // A failed ASSERT leaves only this helper, not the calling test. The caller's shared pointer
    // keeps the message alive, so its result can still be read once the transport has given it up.
    ASSERT_TRUE(RunUntilErrorBox());
    EXPECT_TRUE(message->dropped);
    EXPECT_EQ(message->resultCode, 401);
  }
};

TEST_F(ClanWarLineupCallTest, LineupValuesGoIntoTheParticipantsTheReplyNames) {
  // Three of the five elements match no entry: a stranger, an object without an id and a plain
  // text. They are passed over without refusing the reply, and the rival, whom nothing names,
  // keeps his 5.
  ScriptReply(ClanWarLineupValuesRequest::kCommand,
              Json(R"([{"opponent_id":"user-1","lineup_value1":"1","lineup_value2":"2","lineup_value3":"3",
                        "lineup_value4":"4"},
                       {"opponent_id":"mate","lineup_value1":"5"},{"opponent_id":"stranger","lineup_value1":"6"},
                       {"lineup_value1":"7"},"skipped"])"));
  ServerApi::RequestWarLineup();
  Exchange();
  EXPECT_EQ(Lineup(userId_), "1,2,3,4");
  EXPECT_EQ(Lineup("mate"), "5,0,0,9") << "a value the reply leaves out stays";
  EXPECT_EQ(Lineup("rival"), "5,0,0,0");
}

TEST_F(ClanWarLineupCallTest, ARefusedLineupValuesReplyKeepsWhatWasReadBeforeIt) {
  // Elements are applied one after the other with no rollback. The first sets value 1 to 8, then
  // the "x" in the second refuses the reply, so 8,0,0,9 stays.
  ScriptReply(ClanWarLineupValuesRequest::kCommand,
              Json(R"([{"opponent_id":"mate","lineup_value1":"8"},{"opponent_id":"mate","lineup_value2":"x"}])"));
  ServerApi::RequestWarLineup();
  const auto message = Last();
  ExpectRefused(message);
  EXPECT_EQ(Lineup("mate"), "8,0,0,9");
}

TEST_F(ClanWarLineupCallTest, AMembersLineupGoesIntoItsEntryAndTheLastCommanderIntoTheClanModel) {
  // No reply here carries 99, so the 6 and the 0 checked below can only come from the calls.
  ClanModel::Instance().selectedCommanderId = 99;
  ScriptReply(ClanWarLineupRequest::kCommand,
              Json(R"({"lineup_value1":"1","lineup_value2":"2","lineup_value4":"4",
                       "commander_ids":[{"entry_text":"c","commander_id":"4"},{"commander_id":"6"},
                                        {"entry_text":"none"}]})"));
  ServerApi::RequestWarLineupDetail("mate");
  Exchange();
  EXPECT_EQ(Lineup("mate"), "1,2,0,4") << "a value the reply leaves out becomes 0";
  EXPECT_EQ(ClanModel::Instance().selectedCommanderId, 6) << "the last commander read stays";

  // A member who is no participant changes no entry.
  ScriptReply(ClanWarLineupRequest::kCommand, Json(R"({"lineup_value1":"7"})"));
  // This call is answered under the same command as RequestWarLineupDetail, so it shares its reply
  // handling and also sets the selected commander, here from 6 back to 0.
  ServerApi::RequestWarSquads("stranger");
  Exchange();
  EXPECT_EQ(Lineup("mate"), "1,2,0,4");
  EXPECT_EQ(Lineup("stranger"), "none");
  EXPECT_EQ(ClanModel::Instance().selectedCommanderId, 0) << "no commander in the reply";
}

TEST_F(ClanWarLineupCallTest, ARefusedLineupStillClearsTheLastCommander) {
  ClanModel::Instance().selectedCommanderId = 99;
  // An array where an object is expected fails before any lineup value is stored, so the mate's 9
  // survives, unlike in the next test.
  ScriptReply(ClanWarLineupRequest::kCommand, Json("[]"));
  ServerApi::RequestWarLineupDetail("mate");
  const auto message = Last();
  ExpectRefused(message);
  EXPECT_EQ(ClanModel::Instance().selectedCommanderId, 0) << "cleared before reading";
  EXPECT_EQ(Lineup("mate"), "0,0,0,9");
}

TEST_F(ClanWarLineupCallTest, ARefusedLineupKeepsTheValuesAndCommandersReadBeforeIt) {
  ClanModel::Instance().selectedCommanderId = 99;
  // The lineup values are stored before the commanders are read: value 1 becomes 3 and the mate's
  // 9 becomes 0. Commander 4 is then taken, and the "x" after it refuses the reply.
  ScriptReply(ClanWarLineupRequest::kCommand,
              Json(R"({"lineup_value1":"3","commander_ids":[{"commander_id":"4"},{"commander_id":"x"}]})"));
  ServerApi::RequestWarSquads("mate");
  const auto message = Last();
  ExpectRefused(message);
  EXPECT_EQ(Lineup("mate"), "3,0,0,0");
  EXPECT_EQ(ClanModel::Instance().selectedCommanderId, 4);
}

TEST_F(ClanWarLineupCallTest, MemberStatisticsUpdateTheWarsParticipants) {
  // Both ranking rows count, even the one whose member_id is a number. Of the three war members
  // only the rival gets into the details, since the stranger is no participant and the last one
  // has no id.
  ScriptReply(ClanWarMemberStatsRequest::kCommand,
              Json(R"({"rank_block":{"x":{"member_id":"rival","rank_value":"1"},"y":{"member_id":5,"rank_value":"2"}},
                       "war_members":[{"member_id":"rival","marker_number":"3","level":"12",
                                       "first_member_value":"40","second_member_value":"41","lineup_value1":"",
                                       "lineup_value2":"8"},
                                      {"member_id":"stranger","first_member_value":"1"},{"level":"2"}]})"));
  ServerApi::RequestWarLineups(false);
  Exchange();
  const std::shared_ptr<ClanWarParticipant> rival = Model().FindParticipant("rival");
  EXPECT_EQ(rival->markerNumber, 3);
  EXPECT_EQ(rival->level, 12);
  // SetUp gave the rival 5 here, so the empty text is written as 0 and not skipped.
  EXPECT_EQ(rival->lineupValue1, 0) << "an empty lineup text";
  EXPECT_EQ(rival->lineupValue2, 8);
  EXPECT_EQ(Model().GetSideValueA("rival"), 40);
  EXPECT_EQ(Model().GetSideValueB("rival"), 41);
  EXPECT_FALSE(Model().sideValuesA().contains("stranger"));

  const std::shared_ptr<ClanWarMemberStats>& details = ClanWarRequests::Instance().GetSideDetails(false);
  ASSERT_TRUE(details);
  ASSERT_EQ(details->ranking->size(), 2u);
  EXPECT_EQ(details->ranking->at(0).userId, "rival");
  ASSERT_EQ(details->members->size(), 1u);
  // This compares pointers: details and model share one object, so a change through either shows
  // in both.
  EXPECT_EQ(details->members->at(0), rival) << "the model's own entry";
}

TEST_F(ClanWarLineupCallTest, ARefusedMemberStatisticsReplyKeepsTheValuesReadBeforeIt) {
  // The bare 1 refuses this reply, whereas the lineup values reply passes over an element that is
  // no object. The level read before it stands, but the side details are only set by a reply read
  // to its end.
  ScriptReply(ClanWarMemberStatsRequest::kCommand,
              Json(R"({"war_members":[{"member_id":"mate","level":"4"},1]})"));
  ServerApi::RequestWarLineups(true);
  const auto message = Last();
  ExpectRefused(message);
  EXPECT_EQ(Model().FindParticipant("mate")->level, 4);
  EXPECT_FALSE(ClanWarRequests::Instance().GetSideDetails(true)) << "no details from a refused reply";
}

}  // namespace
}  // namespace game
