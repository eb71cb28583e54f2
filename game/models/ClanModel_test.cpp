// The clan model: the own-clan refresh interval, the unit-request cooldown
// (its one state request through the fake server), rank texts, the local
// member changes, the clan record's level and score, and the reply
// appliers on hand-made replies.

#include "game/models/ClanModel.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/WallClock.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/base/PlayerProfile.h"
#include "game/models/BuildingLevels.h"
#include "game/core/BuildConfig.h"
#include "game/core/GameClock.h"
#include "game/core/ServerConfig.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/UnitLevelIndex.h"
#include "game/net/messages/clan/ClanInfoRequest.h"
#include "game/net/messages/clan/ClanMemberValuesRequest.h"
#include "game/net/messages/clan/ClanPlayerEntryListRequest.h"
#include "game/net/messages/clan/ClanSearchRequest.h"
#include "game/ui/windows/NoticePopup.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {
namespace {

// Ten minutes, written into the test table by SetUp and used as the boundary in the cooldown
// cases.
constexpr int32_t kInterval = 600;  // the unit-request interval of the test table

// Fixture that gives each test a small known clan table, a frozen clock and a fresh level index.
// The helpers below build reply objects and members by hand, so the appliers can be tested without
// a server exchange.
class ClanModelTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    // The text ids are listed before the base SetUp runs, so it can already see them. In these
    // tests a text reads as its id with a hash, such as "#59" for id 59.
    extraTexts_ = {59, 60, 61, 1232, 4384};
    ApiTest::SetUp();
    ResetAll();
    TableGrid constants = DemoTable("game_constants");
    // Only the value cell of two existing rows is replaced. A key absent from the demo table is
    // not added, so both rows must stay in that table for the interval and unlock level to hold.
    for (auto& row : constants) {
      if (!row.empty() && row[0] == "clan_action_interval_seconds") row.at(1) = std::to_string(kInterval);
      if (!row.empty() && row[0] == "clan_feature_main_level") row.at(1) = "3";
    }
    // Level 1 from 0 experience (limit 2 members), 2 from 100, 3 from 300.
    WriteDataTables({TablePacker::Pack("game_constants", constants),
                     TablePacker::Pack("clan_levels", {{"1", "0", "2"}, {"2", "100", "20"}, {"3", "300", "30"}})});
    GameDataRegistry::Instance().PreloadBattleTables();  // the constants; the battle tables are not needed
    // Freezes the clock at 1,000,000 seconds. Tests that move time add their offsets to this same
    // number, so a change here must be repeated there.
    AtMs(1'000'000'000);
  }
  // The level index and the wall clock outlive a single test. Without this, the level 5 given to a
  // troop or a frozen time would carry over into the next one.
  void TearDown() override {
    UnitLevelIndex::Instance().InitLevels();
    engine::WallClock::Reset();
    ApiTest::TearDown();
  }
  // The level index, which the session does not hold.
  static void ResetAll() { UnitLevelIndex::Instance().InitLevels(); }
  static void AtMs(int64_t ms) { engine::WallClock::SetFixedUtcMillis(ms); }
  static ClanModel& Clan() { return ClanModel::Instance(); }

  // Builds one member as a reply carries it. The rank must sit at index 4 of the values and the
  // score at index 5; the other numbers are filler that no test here checks. The nickname is
  // derived from the id, so "user-1" becomes "n-user-1".
  static ClanMemberData MemberData(const std::string& userId, int32_t rank, int32_t score = 0, bool flag5 = false) {
    ClanMemberData d;
    d.userId = userId;
    d.nickname = "n-" + userId;
    d.values = {5, 77, 1, 2, rank, score, 0, 0};
    d.flags[3] = flag5;
    return d;
  }
  // Builds a clan reply that is never sent, hence the null argument. Experience 150 lies between
  // the table's 100 and 300, so an own clan filled from it is level 2 with 20 places. The 4 in
  // option1 is later read back as the required level.
  static std::unique_ptr<ClanInfoRequest> ClanReply(int32_t id, std::vector<ClanMemberData> members) {
    auto m = std::make_unique<ClanInfoRequest>(nullptr);
    m->clan.clanId = id;
    m->clan.name = "Wolves";
    m->clan.description = "ours";
    m->clan.experience = 150;
    m->clan.option1 = 4;
    m->clan.option2 = 500;
    m->members = std::move(members);
    return m;
  }
  // The text of the open notice (where message boxes of type 2 go).
  static std::optional<std::string> NoticeText() {
    // A missing notice, a closed one and one without an active label all give nullopt, so a test
    // can check "nothing was said" with a single expectation.
    NoticePopup* notice = PopupManager::Instance().GetNotice();
    if (notice == nullptr || !notice->IsOpen() || !notice->activeLabel()) return std::nullopt;
    return notice->activeLabel()->GetText();
  }
  static ClanMember Scored(int32_t score) {
    ClanMember m;
    m.score = score;
    return m;
  }
  // The first of the three values ends up as the applicant's level, as the applier test checks
  // with 12.
  static ClanPlayerEntry ApplicantEntry(int32_t entryId, const std::string& userId, const std::string& name,
                                        std::array<int32_t, 3> values) {
    ClanPlayerEntry e;
    e.entryId = entryId;
    e.userId = userId;
    e.displayText = name;
    e.values = values;
    return e;
  }
  static ClanMember Applicant(const std::string& userId) {
    ClanMember m;
    m.userId = userId;
    return m;
  }
};

TEST_F(ClanModelTest, OwnClanRefreshWaitsTenSecondsAfterEachRefresh) {
  // Asking three times shows that the question alone does not start the wait while no own clan has
  // been applied.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Clan().ShouldRefreshOwnClan()) << "before the first own clan";
  // Applying the reply starts the ten-second wait, even though no refresh was asked for through
  // the model.
  Clan().ApplyOwnClan(*ClanReply(7, {MemberData(userId_, 3)}));
  const int64_t t0 = GameClock::NowMilliseconds();
  struct Case {
    int64_t atMs;
    bool refresh;
  };
  // The wait must be exceeded, not just reached: 10000 is still false and 10001 is true. That true
  // answer restarts the wait, so 20001 (exactly 10000 later) is false and 20002 is true. The rows
  // depend on each other and must stay in this order.
  const Case cases[] = {{0, false}, {10000, false}, {10001, true}, {10002, false}, {20001, false}, {20002, true}};
  for (const Case& c : cases) {
    AtMs(1'000'000'000 + c.atMs);
    EXPECT_EQ(Clan().ShouldRefreshOwnClan(), c.refresh) << c.atMs << " ms after " << t0;
  }
}

TEST_F(ClanModelTest, TheCooldownAsksItsStateOnceAndWaitsPastTheInterval) {
  // The reply is scripted before the first question, because that question already queues the
  // request.
  ScriptReply(220018, JsonData(JsonObject{{"user_id", userId_}, {"squad_first", "0"}}));
  // Until the reply arrives the state is unknown and counts as not ready. The second call must not
  // queue another request, which the count of one command below confirms.
  EXPECT_FALSE(Clan().IsTimedActionReady());
  EXPECT_FALSE(Clan().IsTimedActionReady());
  EXPECT_EQ(Clan().GetTimedActionRemaining(), 0) << "not received yet";
  // Runs the queued request and its reply; the known flag and the start time are filled only from
  // here on.
  Exchange();
  EXPECT_EQ(server_->CommandsOf(220018).size(), 1u) << "asked once";
  EXPECT_EQ(Params(220018), R"({"user_id":"user-1"})");
  EXPECT_TRUE(Clan().requestCooldownKnown);
  EXPECT_TRUE(Clan().IsTimedActionReady()) << "a known start of 0";

  const int64_t now = GameClock::NowSeconds();
  struct Case {
    int64_t startAgo;
    bool ready;
    int32_t remaining;
  };
  // Remaining is 600 minus the seconds since the start: 0 ago gives 600, 600 ago gives 0, 601 ago
  // gives -1. Ready needs more than the interval, so a remaining time of 0 is still not ready, and
  // a ready action shows a negative number.
  const Case cases[] = {{0, false, kInterval}, {kInterval, false, 0}, {kInterval + 1, true, -1}};
  for (const Case& c : cases) {
    // The start is set directly instead of moving the clock, so every row is measured from the
    // same moment.
    Clan().requestCooldownStart = static_cast<int32_t>(now - c.startAgo);
    EXPECT_EQ(Clan().IsTimedActionReady(), c.ready) << c.startAgo;
    EXPECT_EQ(Clan().GetTimedActionRemaining(), c.remaining) << c.startAgo;
  }
  // Once the state is known, further questions are answered locally and send nothing.
  EXPECT_EQ(server_->CommandsOf(220018).size(), 1u);
}

TEST_F(ClanModelTest, RankTextsAndMemberChanges) {
  struct Case {
    int32_t rank;
    const char* model;
    const char* member;
  };
  // The two functions agree on ranks 1 to 3 and differ outside them: the model falls back to the
  // plain member text, while the member record returns an empty text.
  const Case cases[] = {{1, "#59", "#59"}, {2, "#60", "#60"}, {3, "#61", "#61"}, {4, "#61", ""}, {0, "#61", ""}};
  for (const Case& c : cases) {
    ClanMember m;
    m.rank = c.rank;
    EXPECT_EQ(ClanModel::GetRankText(c.rank), c.model) << c.rank;
    EXPECT_EQ(m.GetRankText(), c.member) << c.rank;
  }

  // Rank 1 is the leader, 2 an officer and 3 a plain member. The player starts as leader because
  // handing over the leadership must also lower the player's own rank.
  Clan().ApplyOwnClan(*ClanReply(7, {MemberData(userId_, 1), MemberData("u2", 3), MemberData("u3", 3)}));
  Clan().PromoteToLeader("u2");
  EXPECT_EQ(Clan().FindMember("u2")->rank, 1);
  EXPECT_EQ(Clan().FindMember(userId_)->rank, 3);
  // The player's rank is held twice, in the member list and in ownMember, so a rank change has to
  // reach both.
  EXPECT_EQ(Clan().ownMember.rank, 3) << "the player is demoted in the same step";
  Clan().PromoteToOfficer("u3");
  EXPECT_EQ(Clan().FindMember("u3")->rank, 2);
  Clan().DemoteToMember("u3");
  EXPECT_EQ(Clan().FindMember("u3")->rank, 3);
  // An unknown id must neither fail nor create a member; the count of 2 at the end covers this
  // too.
  Clan().PromoteToOfficer("nobody");
  Clan().RemoveMember("u3");
  EXPECT_EQ(Clan().FindMember("u3"), nullptr);
  EXPECT_EQ(Clan().ownClan.CountMembers(), 2);
}

TEST_F(ClanModelTest, ApplicantsLeaveUnderEveryEntryIdOfTheirUser) {
  Clan().ApplyOwnClan(*ClanReply(7, {MemberData(userId_, 1)}));
  // Applicants are keyed by entry id, not by user, so user "a" can stand in the list twice, under
  // 10 and 12.
  Clan().applicants.insert_or_assign(10, Applicant("a"));
  Clan().applicants.insert_or_assign(11, Applicant("b"));
  Clan().applicants.insert_or_assign(12, Applicant("a"));
  Clan().AcceptApplicant(99);
  EXPECT_EQ(Clan().GetApplicantCount(), 3) << "an unknown id does nothing";
  // Accepting entry 12 looks up its user and removes all entries of that user, so 10 goes as well
  // and only 11 is left. The accepted user also joins the member list at once.
  Clan().AcceptApplicant(12);
  EXPECT_EQ(Clan().GetApplicantCount(), 1);
  EXPECT_TRUE(Clan().applicants.contains(11));
  ASSERT_NE(Clan().FindMember("a"), nullptr);
  // Rejecting clears the entry in the same way but adds no member.
  Clan().RejectApplicant(11);
  EXPECT_EQ(Clan().GetApplicantCount(), 0);
  EXPECT_EQ(Clan().FindMember("b"), nullptr);
}

TEST_F(ClanModelTest, ClanLevelCapacityScoreAndReset) {
  ClanInfo clan;
  // A level begins exactly at its threshold: 300 experience is already level 3, which allows 30
  // members.
  clan.SetExperience(300);
  EXPECT_EQ(clan.GetStoredLevel(), 3);
  EXPECT_EQ(clan.GetMemberCapacity(), 30);
  clan.score = 40;
  EXPECT_EQ(clan.GetScore(), 40) << "no members: the stored score";
  clan.members.insert_or_assign("a", Scored(5));
  clan.members.insert_or_assign("b", Scored(7));
  // With members present the score is their sum, 5 + 7 = 12, and the getter also writes it back
  // over the stored 40. Reading the score therefore changes the record.
  EXPECT_EQ(clan.GetScore(), 12);
  EXPECT_EQ(clan.score, 12);
  // Below the lowest threshold of 0 no table row matches, and the capacity is then 0 rather than
  // that of level 1.
  clan.SetExperience(-5);
  EXPECT_EQ(clan.GetMemberCapacity(), 0) << "no level row";
  clan.description = "x";
  clan.requiredLevel = 9;
  // Level and required level go back to 1, not 0; experience and required score go back to 0.
  clan.Reset();
  EXPECT_EQ(clan.GetStoredLevel(), 1);
  EXPECT_EQ(clan.experience, 0);
  EXPECT_TRUE(clan.description.empty());
  EXPECT_EQ(clan.requiredLevel, 1);
  EXPECT_EQ(clan.requiredScore, 0);
  EXPECT_EQ(clan.CountMembers(), 0);

  // A free slot needs a level row with room.
  Clan().ApplyOwnClan(*ClanReply(7, {MemberData(userId_, 1)}));
  // The reply's 150 experience would allow 20 members. Setting it to 0 gives level 1 with a limit
  // of 2, so one more member is enough to fill the clan.
  Clan().ownClan.SetExperience(0);
  EXPECT_TRUE(Clan().HasFreeSlot());
  Clan().ownClan.members.insert_or_assign("u2", ClanMember{});
  EXPECT_FALSE(Clan().HasFreeSlot());
}

TEST_F(ClanModelTest, OwnClanAppliers) {
  // The own clan with members: rank 4 becomes the player's record, a member
  // listed twice keeps its first entry, flag 5 of any member flags the clan.
  Clan().applicants.insert_or_assign(1, Applicant("x"));
  // This request and the applicant are leftovers from before the reply; both lists must be empty
  // once the own clan has been applied.
  Clan().memberRequests.insert_or_assign("x", ClanMemberRequest{});
  // "u2" comes twice on purpose. Its first entry, rank 3 with score 20, must win, which makes the
  // clan score 10 + 20 = 30; the 99 of the second entry must not count.
  Clan().ApplyOwnClan(*ClanReply(7, {MemberData(userId_, 2, 10), MemberData("u2", 3, 20, true), MemberData("u2", 1, 99)}));
  EXPECT_TRUE(Clan().inClan && Clan().ownClanLoaded && Clan().ownClanChanged);
  EXPECT_EQ(Clan().ownClan.GetStoredLevel(), 2);
  EXPECT_EQ(Clan().ownClan.requiredLevel, 4);
  EXPECT_EQ(Clan().ownClan.description, "ours");
  EXPECT_EQ(Clan().ownClan.CountMembers(), 2);
  EXPECT_EQ(Clan().FindMember("u2")->rank, 3) << "the first entry stays";
  EXPECT_EQ(Clan().FindMember("u2")->score, 20);
  EXPECT_EQ(Clan().ownClan.GetScore(), 30);
  EXPECT_EQ(Clan().ownMember.nickname, "n-user-1");
  EXPECT_TRUE(Clan().ownClan.anyMemberFlagged);
  // The player's own entry was sent without the flag. It is u2's flag that marks the clan, and the
  // player gets it from there through the officer rank.
  EXPECT_TRUE(Clan().ownMember.statusFlags[4]) << "an officer takes the clan's flag";
  EXPECT_TRUE(Clan().applicants.empty() && Clan().memberRequests.empty());

  // Clan id 0: out of the clan, applicants and requests emptied, the rest kept.
  Clan().applicants.insert_or_assign(1, Applicant("x"));
  Clan().memberRequests.insert_or_assign("x", ClanMemberRequest{});
  // Even the empty member list of this reply must not clear the old members: with clan id 0 the
  // stored clan record is left as it was, so the name and both members can still be read.
  Clan().ApplyOwnClan(*ClanReply(0, {}));
  EXPECT_FALSE(Clan().inClan);
  EXPECT_EQ(Clan().GetClanId(), 0);
  EXPECT_TRUE(Clan().applicants.empty() && Clan().memberRequests.empty());
  EXPECT_EQ(Clan().ownClan.name, "Wolves");
  EXPECT_EQ(Clan().ownClan.CountMembers(), 2);

  // Only the player listed: the clan is flagged; a plain member keeps flag 5 off.
  Clan().ApplyOwnClan(*ClanReply(8, {MemberData(userId_, 3)}));
  // No member carries the flag in this reply, so here the clan is flagged because the player is
  // alone in it.
  EXPECT_TRUE(Clan().ownClan.anyMemberFlagged);
  EXPECT_FALSE(Clan().ownMember.statusFlags[4]);
}

TEST_F(ClanModelTest, ViewedListedAndApplicantAppliers) {
  // Names the user whose entry becomes viewedMember, so it has to be set before the reply is
  // applied.
  Clan().viewedUserId = "u2";
  auto viewed = ClanReply(9, {MemberData("u2", 1), MemberData("u2", 3)});
  // Set on the entry that wins over its duplicate, so the check of statusFlags[0] below shows that
  // the flag is dropped and not merely absent.
  viewed->members[0].flag = true;
  Clan().ApplyViewedClan(*viewed);
  EXPECT_EQ(Clan().viewedClan.id, 9);
  EXPECT_TRUE(Clan().viewedClan.description.empty()) << "another clan's description is never kept";
  EXPECT_EQ(Clan().viewedClan.CountMembers(), 1);
  EXPECT_EQ(Clan().viewedMember.rank, 1);
  EXPECT_FALSE(Clan().viewedMember.statusFlags[0]) << "no status flags for a viewed clan";

  ClanSearchRequest list(nullptr);
  // A null reply is read successfully but holds no list. That differs from the empty list further
  // down, which opens a notice.
  ASSERT_TRUE(list.ReadReply(nullptr));
  // A leftover clan, so that the emptiness check shows the applier clears old results.
  Clan().clanList.emplace_back();
  Clan().ApplyClanList(list);
  EXPECT_TRUE(Clan().clanList.empty()) << "no list: emptied, nothing said";
  EXPECT_FALSE(NoticeText());
  // The numbers arrive as text. clan_further2 becomes the capacity and clan_further3 the score;
  // with no members listed, GetScore returns that stored 55.
  const JsonData reply(JsonList{JsonData(JsonObject{{"clan_id", "3"}, {"emblem", "1"}, {"name", "A"},
                                                    {"join_mode", "1"}, {"option1", "1"}, {"option2", "0"},
                                                    {"clan_further1", "4"}, {"clan_further2", "20"},
                                                    {"clan_further3", "55"}})});
  ASSERT_TRUE(list.ReadReply(&reply));
  Clan().ApplyClanList(list);
  ASSERT_EQ(Clan().clanList.size(), 1u);
  EXPECT_EQ(Clan().clanList[0].GetStoredLevel(), 1) << "a listed clan without its level";
  EXPECT_EQ(Clan().clanList[0].memberCapacity, 20);
  EXPECT_EQ(Clan().clanList[0].GetScore(), 55);
  // A list that is present but empty means the search found nothing: the old result is cleared and
  // the player is told so with text 4384.
  const JsonData none(JsonList{});
  ASSERT_TRUE(list.ReadReply(&none));
  Clan().ApplyClanList(list);
  EXPECT_TRUE(Clan().clanList.empty());
  EXPECT_EQ(NoticeText(), "#4384");

  ClanPlayerEntryListRequest applicants(nullptr);
  applicants.clanId = 6;
  applicants.entries.push_back(ApplicantEntry(4, "p", "Pat", {12, 300, 1}));
  // Shares entry id 4 with "Pat", and the entry read first is kept.
  applicants.entries.push_back(ApplicantEntry(4, "q", "Quin", {}));
  Clan().ApplyApplicants(applicants);
  EXPECT_EQ(Clan().GetApplicantCount(), 1) << "a repeated entry id is skipped";
  EXPECT_EQ(Clan().GetApplicantName(4), "Pat");
  EXPECT_EQ(Clan().GetApplicantName(5), std::nullopt);
  EXPECT_EQ(Clan().applicants.find(4)->level, 12);
  EXPECT_EQ(Clan().applicantTotal, 6);

  // The clan is applied before the requests because applying an own clan empties memberRequests;
  // the other order would lose them.
  Clan().ApplyOwnClan(*ClanReply(7, {MemberData(userId_, 1), MemberData("u2", 3)}));
  ClanMemberValuesRequest requests(nullptr);
  // Two entries for "u2" and one for a user outside the clan. The first value of a user wins, and
  // "gone" is still recorded, so two requests remain from three entries.
  requests.entries = {{"u2", 40}, {"u2", 50}, {"gone", 60}};
  Clan().ApplyMemberRequests(requests);
  EXPECT_EQ(Clan().memberRequests.size(), 2u);
  EXPECT_TRUE(Clan().HasMemberRequest("gone"));
  const ClanMember* u2 = Clan().FindMember("u2");
  EXPECT_TRUE(u2->hasOpenRequest);
  EXPECT_EQ(u2->openRequestValue, 40) << "the first entry of a user";
  // The value is in seconds and the time in milliseconds, so 40 becomes 40000.
  EXPECT_EQ(u2->openRequestTimeMs, 40000);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(ClanModelTest, TheClanFeatureNeedsTheUnlockLevelTheSwitchAndAClan) {
  struct Case {
    int32_t mainLevel;
    bool featureSwitch;
    int32_t clanId;
    bool active;
  };
  // SetUp puts the unlock level at 3. The first row meets all three conditions and each later row
  // breaks exactly one: level 2, switch off, or clan id 0, which means no clan.
  const Case cases[] = {{3, true, 7, true}, {2, true, 7, false}, {3, false, 7, false}, {3, true, 0, false}};
  for (const Case& c : cases) {
    BuildingLevels::Instance().mainBuildingLevel = c.mainLevel;
    BuildConfig::switches[84] = c.featureSwitch;
    Clan().SetClanId(c.clanId);
    EXPECT_EQ(ClanModel::IsClanFeatureActive(), c.active) << c.mainLevel << c.featureSwitch << c.clanId;
  }
  PlayerProfile::Instance().Reset();
}

TEST_F(ClanModelTest, LocalClanChangesAndTheRequestInFlight) {
  // Set before the clan is created, because the new leader's record takes its nickname from the
  // session.
  AccountSession::Instance().SetNickname("Me");
  // Builds the clan without any reply. The player becomes its only member, with rank 1, and the
  // clan is flagged just as when a reply lists the player alone.
  Clan().CreateOwnClanLocally("New", 4, "desc", ClanJoinMode::OnRequest, 10, 300);
  EXPECT_TRUE(Clan().inClan);
  EXPECT_EQ(Clan().ownClan.name, "New");
  EXPECT_EQ(Clan().ownClan.joinMode, ClanJoinMode::OnRequest);
  EXPECT_TRUE(Clan().ownClan.anyMemberFlagged);
  ASSERT_NE(Clan().FindMember(userId_), nullptr);
  EXPECT_EQ(Clan().ownMember.rank, 1);
  EXPECT_TRUE(Clan().ownMember.GetStatusFlag(1));
  EXPECT_EQ(Clan().ownMember.nickname, "Me");
  EXPECT_TRUE(ClanModel::IsOwnUserId(userId_));

  // Donations: a second unit of a type grows its entry; the gain adds up.
  UnitLevelIndex::Instance().SetLevel(TroopType{3}, 5);
  // The donated entry carries the troop's level from the level index, so the level 5 has to be set
  // there first.
  Clan().AddDonatedUnit(TroopType{3});
  Clan().AddDonatedUnit(TroopType{3});
  Clan().AddDonatedCommander(8);
  ASSERT_EQ(Clan().donationTarget.units.size(), 1u);
  EXPECT_EQ(Clan().donationTarget.units[0].count, 2);
  EXPECT_EQ(Clan().donationTarget.units[0].level, 5);
  EXPECT_EQ(Clan().donationTarget.commanders.at(0).commanderId, 8);
  // The 120 passes the 100 needed for level 2 and stays below the 300 for level 3. The final 2 is
  // added to the player's donation count and total.
  Clan().donationResult = {1, 0, 120, 2};
  Clan().ApplyDonationGain();
  EXPECT_EQ(Clan().ownClan.GetStoredLevel(), 2);
  EXPECT_EQ(Clan().ownMember.donationCount, 2);
  EXPECT_EQ(Clan().ownMember.donationTotal, 2);

  // The request bookkeeping: nothing taken before the reply, one callback after.
  int successes = 0;
  std::vector<int64_t> failures;
  // Both callbacks are stored for later; beginning the request only brings up the wait display.
  Clan().BeginRequest([&] { ++successes; }, [&](int64_t code) { failures.push_back(code); });
  EXPECT_TRUE(WaitShown());
  EXPECT_FALSE(ClanModel::TakeReply());
  // CompleteRequest returns false for code 1008 but still marks the reply as arrived, so TakeReply
  // can hand it out once.
  EXPECT_FALSE(Clan().CompleteRequest(1008));
  EXPECT_TRUE(ClanModel::TakeReply());
  EXPECT_FALSE(ClanModel::TakeReply()) << "taken once";
  EXPECT_FALSE(WaitShown());
  // The failure callback receives the code kept from CompleteRequest. Both callbacks are invoked
  // by hand here, so each must run exactly once.
  Clan().InvokeFailure();
  Clan().InvokeSuccess();
  EXPECT_EQ(failures, std::vector<int64_t>{1008});
  EXPECT_EQ(successes, 1);

  // Leaving: out of the clan, the members gone; the viewed clan and the own
  // record are kept by the reset.
  Clan().viewedClan.name = "Other";
  // The clan record goes back to an empty level 1 without waiting for a server answer.
  Clan().LeaveClanLocally();
  EXPECT_FALSE(Clan().inClan);
  EXPECT_EQ(Clan().GetClanId(), 0);
  EXPECT_EQ(Clan().ownClan.CountMembers(), 0);
  EXPECT_EQ(Clan().ownClan.GetStoredLevel(), 1);
  EXPECT_EQ(Clan().viewedClan.name, "Other");
  EXPECT_EQ(Clan().ownMember.nickname, "Me");
  EXPECT_FALSE(Clan().waitingForReply);
}

TEST_F(ClanModelTest, PresenceAsksOnlyWhenSignedInAndReplacesTheSetFromADictionary) {
  ServerConfig::SetEndpointAddresses(Endpoint::Service, server_->HostUrl("/"), server_->Url("/"));
  std::vector<FakeGameServer::Signed> asked;
  // The 7 is a number in the reply but is looked up as the text "7", so ids of either form must
  // end up as text.
  std::string replyText = R"({"users":["a",7]})";
  // The handler holds references to asked and replyText, so both must live as long as the server
  // can still be called in this test.
  server_->ServeSigned("/clan/presence", kSessionSuffix, [&](const FakeGameServer::Signed& s) {
    asked.push_back(s);
    return replyText;
  });
  ClanPresence& presence = ClanPresence::Instance();
  const std::vector<std::string> ids{"a", "b"};
  const std::vector<std::string> none;
  // The first of three calls that must send nothing: not signed in, then a null list, then an
  // empty one. The frame and the settling afterwards give a wrongly sent request time to reach the
  // server before the check.
  presence.Request(&ids);  // not signed in yet
  net().MarkLoggedIn();
  presence.Request(nullptr);
  presence.Request(&none);
  Frame();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(asked.empty());

  presence.Request(&ids);
  Frame();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].signatureOk);
  using Params = std::vector<std::pair<std::string, std::string>>;
  // The ids travel as one parameter holding a JSON list as text.
  EXPECT_EQ(asked[0].params, (Params{{"client", BuildConfig::ClientCode}, {"users", R"(["a","b"])"}}));
  EXPECT_TRUE(presence.updated);
  EXPECT_TRUE(presence.IsOnline("a") && presence.IsOnline("7"));
  EXPECT_FALSE(presence.IsOnline("b"));

  // Not a dictionary, or unreadable: nothing changes. A dictionary without
  // the list keeps the set and still marks the update.
  for (const char* text : {"[1]", "{", R"({"other":1})"}) {
    // Cleared in every round, so a true value can only come from the reply under test.
    presence.updated = false;
    presence.ApplyReply(text);
    EXPECT_EQ(presence.updated, std::string(text) == R"({"other":1})") << text;
    // The two users are still "a" and "7" from the first reply, since none of these texts carries
    // a new list.
    EXPECT_EQ(presence.CountOnline(), 2u) << text;
  }
}

}  // namespace
}  // namespace game
