// The local server's clan war on the demo war file, read with the client's
// own messages: who may start a search, the war's phases on the run's
// clock, the prices it checks (upgrades, the paid clan action), attacks with
// their reports and replay, the sides and the log, the one claim, and the
// lineups, the option, the statistics and the live update.

#include "tools/localserver/LocalClanWar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/io/FileIO.h"
#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/messages/clan_war/ClanWarAttackStartRequest.h"
#include "game/net/messages/clan_war/ClanWarBattleLogRequest.h"
#include "game/net/messages/clan_war/ClanWarBoostPurchaseRequest.h"
#include "game/net/messages/clan_war/ClanWarEntryStatusRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupChangeRequest.h"
#include "game/net/messages/clan_war/ClanWarReplayRequest.h"
#include "game/net/messages/clan_war/ClanWarSearchCancelRequest.h"
#include "game/net/messages/clan_war/ClanWarProgressRequest.h"
#include "game/net/messages/clan_war/ClanWarSideStatsRequest.h"
#include "game/net/messages/clan_war/ClanWarMemberStatsRequest.h"
#include "game/net/messages/clan_war/ClanWarOptionRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupValuesRequest.h"
#include "game/net/messages/clan_war/ClanWarRewardClaimRequest.h"
#include "game/net/messages/clan_war/ClanWarSearchRequest.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/net/messages/clan_war/ClanWarStatusRequest.h"
#include "game/net/messages/base/BaseLayoutModeRequest.h"
#include "game/net/messages/clan/ClanPaidActionRequest.h"
#include "game/net/messages/base/EntryListModeRequest.h"
#include "game/net/messages/exchange/UserInventoryCountsRequest.h"
#include "tools/localserver/LocalClan.h"

namespace localserver {
namespace {

using game::JsonCodec;
using game::JsonData;
namespace fs = std::filesystem;

// The ids come from the demo clan file. kLeader is also the user Ask speaks for when a test names
// none, so a request without a user is the leader's.
constexpr const char* kLeader = "clan-101-a";    // rank 1 of the open clan
constexpr const char* kMember = "clan-101-b";    // rank 3 of it
constexpr const char* kCoLeader = "clan-102-b";  // rank 2 of the other clan
constexpr int32_t kPaidPrice = 20;

JsonData P(const std::string& text) { return JsonCodec::Deserialize(text); }

// Gives -1 when the envelope has no code or holds it as something other than an int64. Such a
// reply can't pass for a success, whose code is 0, nor for a refusal compared with kRefused.
int64_t Code(const JsonData& element) {
  const JsonData* code = element.Get<game::JsonObject>().find(game::ProtocolKeys::kCode);
  return code != nullptr && code->If<int64_t>() != nullptr ? *code->If<int64_t>() : -1;
}

// The element's payload read by the client's message; false when refused.
template <class M>
bool Read(M& message, const JsonData& element) {
  // A refusal ends here, before the message sees the payload, so its fields keep the values they
  // were built with.
  if (Code(element) != 0) return false;
  return message.ReadReply(element.Get<game::JsonObject>().find(game::ProtocolKeys::kData));
}

// Gives each test a war of its own: a private content directory, the clans, the war built on them,
// and the wallet, points and clock the war reaches through callbacks. The tests speak to the war
// through Ask and change wallet_, points_ and now_ directly to set up a situation.
class LocalClanWarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The demo war beside a constants table of its own: a paid clan action
    // of 20 and an hour between free ones.
    dir_ = fs::temp_directory_path() / ("local_clan_war_test_" + std::to_string(::getpid()));
    // The process id in the name keeps two test processes running side by side out of each other's
    // files. Within one process the tests follow one another, and TearDown removes the directory
    // in between.
    fs::create_directories(dir_);
    // Overwriting lets the copy succeed when a run that ended early left a directory under the
    // same process id.
    for (const char* file : {LocalClanWar::kFile, LocalClanWar::kScoreTable, LocalClanWar::kOutcomeTable, LocalClan::kFile}) {
      fs::copy_file(fs::path(LOCALSERVER_TEST_CONTENT_DIR) / file, dir_ / file, fs::copy_options::overwrite_existing);
    }
    // An ASSERT that fails in SetUp keeps the test's body from running, so no test meets a war
    // that was never built.
    ASSERT_TRUE(engine::FileIO::WriteAllText((dir_ / LocalClanWar::kConstantsTable).string(),
                                             "# key,value\npremium_action_cost,20\nclan_action_interval_seconds,3600\n"));
    // The clans come first because the war's constructor takes a reference to them. The members
    // are declared in the same order, so the war is destroyed before the clans.
    clans_ = std::make_unique<LocalClan>(dir_.string());
    war_ = std::make_unique<LocalClanWar>(dir_.string(), *clans_);
    // Hands the war its three ties to the outside: a change to the wallet, a change to the points,
    // and the time. The state stays in the fixture, so a test can read or replace it between two
    // requests.
    war_->Attach(
        [this](const LocalClanWar::Wallet& d) {
          // The war passes a difference, negative for a price, and gets the new totals back. An
          // upgrade of 15 arrives as -15 in slot 3, the premium amount, and turns 100 into 85.
          for (size_t i = 0; i < wallet_.size(); ++i) wallet_[i] += d[i];
          return wallet_;
        },
        [this](const LocalClanWar::Points& d) {
          points_[0] += d[0];
          points_[1] += d[1];
          return points_;
        },
        [this] { return now_; });
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Calls the war's Reply directly, with no connection between. The command number selects the
  // request, and the parameters are the JSON text a client would send.
  JsonData Ask(int32_t command, const std::string& params = "{}", const std::string& user = kLeader) {
    return war_->Reply(command, P(params), user);
  }
  // Starts the war as the leader and moves the clock past its search.
  void StartWar() {
    // State 4 means the opponent is still being looked for. The 20 seconds added below are the
    // whole search, so the helper leaves the clock on the first second of the preparation, with
    // all 600 seconds of it ahead. Tests then add 600 to reach the battle and 1800 more to reach
    // the result.
    game::ClanWarSearchRequest search(nullptr);
    ASSERT_TRUE(Read(search, Ask(320002, R"({"war_size":"5","search_option":"1"})")));
    ASSERT_EQ(search.searchState, 4);
    now_ += 20;
  }

  fs::path dir_;
  std::unique_ptr<LocalClan> clans_;
  std::unique_ptr<LocalClanWar> war_;
  // Slot 3 is the premium amount, which upgrades and the paid clan action are charged to. The
  // expected sums in the tests start from these numbers, such as 3000 after a reward of 2000 in
  // slot 0.
  LocalClanWar::Wallet wallet_{1000, 1000, 0, 100};
  LocalClanWar::Points points_{0, 0};
  // The war's time moves when a test changes this number and at no other moment, so the phases
  // don't depend on how fast a test runs.
  int64_t now_ = 1'700'000'000;
};

TEST_F(LocalClanWarTest, OnlyALeaderOrCoLeaderStartsASearchAndItsSizeMustBeOffered) {
  struct Case {
    const char* user;
    const char* size;
    int64_t code;
    int32_t state;
  };
  // The rows share one war, so their order counts. The first three must leave no search behind,
  // the fourth starts it, and the fifth finds it running. A size that isn't offered is no refusal:
  // it answers code 0 with state -1, unlike a user without the rank, who gets kRefused.
  const Case cases[] = {
      {"nobody", "5", LocalClanWar::kRefused, 0},
      {kMember, "5", LocalClanWar::kRefused, 0},
      {kLeader, "7", 0, -1},
      {kCoLeader, "5", 0, 4},
      {kLeader, "5", 0, 4},  // the run's war searches already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " at " + c.size);
    const JsonData reply = Ask(320002, std::string(R"({"war_size":")") + c.size + "\"}", c.user);
    EXPECT_EQ(Code(reply), c.code);
    game::ClanWarSearchRequest search(nullptr);
    // A refused reply carries nothing for the message to read, so the state column of those rows
    // is not looked at.
    if (c.code == 0) {
      ASSERT_TRUE(Read(search, reply));
      EXPECT_EQ(search.searchState, c.state);
    }
  }
}

// A held answer comes that late, once: the search after it answers at once.
TEST_F(LocalClanWarTest, AHeldSearchAnswerComesLateOnceAndTheNextAtOnce) {
  constexpr std::chrono::milliseconds kHold{1000};
  // The hold is real waiting time and has nothing to do with now_, so the test measures it with
  // the steady clock.
  war_->HoldNextSearchAnswer(kHold);
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "the next");
    const auto start = std::chrono::steady_clock::now();
    game::ClanWarSearchRequest search(nullptr);
    ASSERT_TRUE(Read(search, Ask(320002, R"({"war_size":"5"})")));
    // Both answers say 4, because now_ stands still and the search that began with the first
    // request is still running.
    EXPECT_EQ(search.searchState, 4);
    const auto took = std::chrono::steady_clock::now() - start;
    if (held) {
      EXPECT_GE(took, kHold);
    } else {
      // The second answer is given the whole hold as its limit, a wide margin that a slow machine
      // doesn't exceed easily.
      EXPECT_LT(took, kHold);
    }
  }
}

TEST_F(LocalClanWarTest, ThePhasesFollowTheRunsClockAndTheOpponentShowsAfterTheSearch) {
  game::ClanWarStatusRequest before(nullptr);
  ASSERT_TRUE(Read(before, Ask(320001)));
  // No war: every value negative, which the client reads as a schedule
  // that is over.
  EXPECT_EQ(before.state, -1);
  EXPECT_EQ(before.value3, -1);
  EXPECT_EQ(before.value4, -1);
  // The status message reads the search's reply as well. This request also starts the war at the
  // current now_, the zero point for the times in the table below.
  ASSERT_TRUE(Read(before, Ask(320002, R"({"war_size":"5"})")));

  // The lengths are 20 seconds of search, 600 of preparation, 1800 of battle and 900 of result, so
  // the phases change at 20, 620, 2420 and 3320. A phase still to come shows its full length, the
  // running one what is left, and a finished one -1. At 520 the preparation has 620 - 520 = 100
  // left, and at 2920 the result has 3320 - 2920 = 400.
  struct Case {
    int64_t at;
    int32_t search, first, second, third;
    LocalClanWar::Phase phase;
  };
  // Seconds from the search's start; the second time as the client keeps it.
  const Case cases[] = {
      {0, 20, -1, -1, -1, LocalClanWar::Phase::Searching},  // no phase runs yet
      {20, -1, 600, 1800, 900, LocalClanWar::Phase::Preparation},
      {520, -1, 100, 1800, 900, LocalClanWar::Phase::Preparation},
      {620, -1, -1, 1800, 900, LocalClanWar::Phase::Battle},
      {2420, -1, -1, -1, 900, LocalClanWar::Phase::Result},
      {2920, -1, -1, -1, 400, LocalClanWar::Phase::Result},
      {3320, -1, -1, -1, -1, LocalClanWar::Phase::Over},
  };
  const int64_t start = now_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    // Set from the start and not added up, so a row's time doesn't depend on the rows before it.
    now_ = start + c.at;
    game::ClanWarStatusRequest status(nullptr);
    ASSERT_TRUE(Read(status, Ask(320001)));
    // The state stays 1 in every row, even once the last phase has run out. The end of a war shows
    // in its times, all at -1, and in PhaseNow.
    EXPECT_EQ(status.state, 1);
    EXPECT_EQ(status.value3, 5);
    EXPECT_EQ(status.value4, c.search);
    EXPECT_EQ(status.value5, c.first);
    EXPECT_EQ(status.value6, c.second);
    EXPECT_EQ(status.value7, c.third);
    // Unlike value7, this one doesn't count down or turn to -1: it is 900 during the search and
    // after the end too.
    EXPECT_EQ(status.value7Copy, 900) << "the last phase's full length";
    EXPECT_EQ(status.value8, 15);
    EXPECT_EQ(war_->PhaseNow(), c.phase);
  }
  // The clock goes back from 3320 to 20 seconds. That works as long as the phase is worked out
  // from the clock at the time of the question. A war that remembered being over would fail here.
  now_ = start + 20;
  game::ClanWarSearchRequest found(nullptr);
  ASSERT_TRUE(Read(found, Ask(320002, R"({"war_size":"5"})")));
  EXPECT_EQ(found.searchState, 1);
  EXPECT_EQ(found.opponentClanName, "Ember Foxes");
  EXPECT_EQ(found.opponentClanId, "901");
  // The war is running at this moment, yet the stranger gets the same -1 as before any war
  // existed.
  game::ClanWarStatusRequest stranger(nullptr);
  ASSERT_TRUE(Read(stranger, Ask(320001, "{}", "nobody")));
  EXPECT_EQ(stranger.state, -1) << "a player in no clan takes no part";
}

// A war set up for a plain member stands at the start of the phase asked
// for: the member registered and first on the own side; ended, the member
// sees no war and no registration. A search set up waits for its opponent:
// past its length it still answers a second left and no phase.
TEST_F(LocalClanWarTest, AWarSetUpForAMemberStandsAtItsPhaseAndEndsWithoutATrace) {
  struct Case {
    LocalClanWar::Phase phase;
    int32_t search, first, second, third;
  };
  // The searching row shows 1 second left instead of the usual 20, since a search set up this way
  // doesn't run down. The other rows show their phase at full length.
  const Case cases[] = {
      {LocalClanWar::Phase::Searching, 1, -1, -1, -1},
      {LocalClanWar::Phase::Preparation, -1, 600, 1800, 900},
      {LocalClanWar::Phase::Battle, -1, -1, 1800, 900},
      {LocalClanWar::Phase::Result, -1, -1, -1, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.phase));
    // Each call replaces the war of the row before it. There is no EndForSetup in between, so
    // setting up has to work over a war that exists.
    war_->BeginForSetup(kMember, c.phase);
    // The second round, 60 seconds on, is past the 20 seconds of an ordinary search. It proves
    // that the set-up search neither ends nor goes below 1.
    for (const int64_t later : {0, 60}) {
      now_ += later;
      EXPECT_EQ(war_->PhaseNow(), c.phase) << later;
      game::ClanWarStatusRequest status(nullptr);
      ASSERT_TRUE(Read(status, Ask(320001, "{}", kMember)));
      EXPECT_EQ(status.state, 1);
      EXPECT_EQ(status.value3, 5) << "the file's war size";
      EXPECT_EQ(status.value4, c.search);
      EXPECT_EQ(status.value5, c.first);
      EXPECT_EQ(status.value6, c.second);
      EXPECT_EQ(status.value7, c.third);
      // For the other phases a second round would read other numbers, such as 540 instead of 600
      // in the preparation.
      if (c.phase != LocalClanWar::Phase::Searching) break;  // the phases run on
    }
  }
  // The war of the last row, in its result phase, is still there. Its 5 entries are the file's
  // four allies and the member.
  game::ClanWarEntryStatusRequest room(nullptr);
  ASSERT_TRUE(Read(room, Ask(320004, "{}", kMember)));
  EXPECT_TRUE(room.registered);
  EXPECT_EQ(room.entryCount, 5);
  game::ClanWarSidesRequest sides(nullptr);
  ASSERT_TRUE(Read(sides, Ask(320006, "{}", kMember)));
  // Both lists may be absent, so they are checked before they are dereferenced.
  ASSERT_TRUE(sides.ownParticipants && sides.opponentParticipants);
  ASSERT_EQ(sides.ownParticipants->size(), 5u);
  EXPECT_EQ((*sides.ownParticipants)[0]->userId, kMember);
  EXPECT_EQ((*sides.ownParticipants)[0]->name, "Ashpaw");
  EXPECT_EQ(sides.opponentParticipants->size(), 5u);

  war_->EndForSetup();
  EXPECT_EQ(war_->PhaseNow(), LocalClanWar::Phase::None);
  game::ClanWarStatusRequest after(nullptr);
  ASSERT_TRUE(Read(after, Ask(320001, "{}", kMember)));
  EXPECT_EQ(after.state, -1);
  game::ClanWarEntryStatusRequest roomAfter(nullptr);
  ASSERT_TRUE(Read(roomAfter, Ask(320004, "{}", kMember)));
  EXPECT_FALSE(roomAfter.registered);
  EXPECT_EQ(roomAfter.entryCount, 4) << "the war file's allies";
  game::ClanWarSidesRequest sidesAfter(nullptr);
  ASSERT_TRUE(Read(sidesAfter, Ask(320006, "{}", kMember)));
  // Without a war the own side is absent altogether, which is different from a list with no one in
  // it.
  EXPECT_FALSE(sidesAfter.ownParticipants);
}

TEST_F(LocalClanWarTest, UpgradesAreChargedTheTablesPriceInThePreparationPhaseOnly) {
  StartWar();
  // level1 and level2 are the levels of kind 1 and kind 5 after the request. Both begin at 1, and
  // a refused purchase must leave them alone.
  struct Case {
    const char* params;
    int32_t result, level1, level2;
    int64_t premium;
  };
  // The rows build on one another. Result 1 is a purchase, 2 a request that doesn't fit, 3 too
  // little premium and 4 too few counter points; boost_flag 1 pays in premium and 2 in counter
  // points. The price depends on the level reached: kind 5 costs 30 from level 1 and 40 from level
  // 2. The premium goes 100 - 15 = 85, then 85 - 30 = 55.
  const Case cases[] = {
      {R"({"kind":"1","boost_flag":"1","boost_value":"14"})", 2, 1, 1, 100},  // not the price
      {R"({"kind":"5","boost_flag":"2","boost_value":"45"})", 4, 1, 1, 100},  // no counter points
      {R"({"kind":"7","boost_flag":"1","boost_value":"30"})", 2, 1, 1, 100},  // not the war's size
      {R"({"kind":"1","boost_flag":"1","boost_value":"15"})", 1, 2, 1, 85},
      {R"({"kind":"1","boost_flag":"1","boost_value":"20"})", 2, 2, 1, 85},  // at its top level
      {R"({"kind":"5","boost_flag":"1","boost_value":"30"})", 1, 2, 2, 55},
      {R"({"kind":"5","boost_flag":"1","boost_value":"40"})", 3, 2, 2, 55},  // premium short
  };
  wallet_[3] = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    // The 55 left by the row before would pay for the price of 40, so the wallet is lowered to 30.
    // The premium column therefore doesn't hold for this row and isn't compared.
    if (c.result == 3) wallet_[3] = 30;
    game::ClanWarBoostPurchaseRequest buy(nullptr);
    ASSERT_TRUE(Read(buy, Ask(320008, c.params)));
    EXPECT_EQ(buy.result, c.result);
    EXPECT_EQ(buy.boostCount, c.level1);
    EXPECT_EQ(buy.secondBoostCount, c.level2);
    if (c.result != 3) {
      EXPECT_EQ(wallet_[3], c.premium);
    }
  }
  now_ += 600;  // the battle phase
  game::ClanWarBoostPurchaseRequest late(nullptr);
  // With 100 in the wallet and the right price of 40, the phase is the one thing left that can
  // refuse the purchase.
  wallet_[3] = 100;
  ASSERT_TRUE(Read(late, Ask(320008, R"({"kind":"5","boost_flag":"1","boost_value":"40"})")));
  EXPECT_EQ(late.result, 2);
  EXPECT_EQ(wallet_[3], 100);
}

TEST_F(LocalClanWarTest, APaidClanActionNeedsBothChoicesAtTheTablesPriceAndAFreeOneWaitsItsInterval) {
  struct Case {
    const char* params;
    int64_t code;
    int32_t kind;
    int64_t premium;
  };
  // The clock stands still through all rows. The second is refused because the first used up the
  // free action, while the last goes through in the same second: a paid action doesn't wait for
  // the interval. The wallet is compared after the refusals too, so a price taken in error would
  // show.
  const Case cases[] = {
      {R"({"premium":"0","unit_id":"3","commander_id":"0"})", 0, 1, 100},     // free
      {R"({"premium":"0","unit_id":"3","commander_id":"0"})", LocalClanWar::kRefused, 0, 100},  // within the hour
      {R"({"premium":"20","unit_id":"3","commander_id":"0"})", LocalClanWar::kRefused, 0, 100},  // no commander
      {R"({"premium":"19","unit_id":"3","commander_id":"2"})", LocalClanWar::kRefused, 0, 100},  // not the price
      {R"({"premium":"20","unit_id":"3","commander_id":"2"})", 0, 1, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    const JsonData reply = Ask(220020, c.params);
    EXPECT_EQ(Code(reply), c.code);
    if (c.code == 0) {
      game::ClanPaidActionRequest action(nullptr);
      ASSERT_TRUE(Read(action, reply));
      EXPECT_EQ(action.resultKind, c.kind);
      EXPECT_EQ(action.squad.unitSpaceCapacity, 20);
    }
    EXPECT_EQ(wallet_[3], c.premium);
  }
  // Too little premium is not a refusal like a wrong price. The reply has code 0 and the message
  // reads kind 2, with nothing charged.
  wallet_[3] = 10;
  game::ClanPaidActionRequest shortOfIt(nullptr);
  ASSERT_TRUE(Read(shortOfIt, Ask(220020, R"({"premium":"20","unit_id":"3","commander_id":"2"})")));
  EXPECT_EQ(shortOfIt.resultKind, 2);
  EXPECT_EQ(wallet_[3], 10);
  // Exactly 3600 seconds have passed since the free action, so the boundary itself already counts
  // as free.
  now_ += 3600;
  game::ClanPaidActionRequest again(nullptr);
  ASSERT_TRUE(Read(again, Ask(220020, R"({"premium":"0","unit_id":"3","commander_id":"0"})")));
  EXPECT_EQ(again.resultKind, 1) << "free again after the interval";
}

TEST_F(LocalClanWarTest, AnAttackInTheBattlePhaseTakesStarsKeepsItsReportAndShowsInTheSidesAndTheLog) {
  StartWar();
  const std::string target = R"({"opponent_id":"9102"})";
  // An attack that can't be made answers with code 0 and found false, so the message reads it and
  // there is no error code to test for.
  game::ClanWarAttackStartRequest early(nullptr);
  ASSERT_TRUE(Read(early, Ask(320013, target)));
  EXPECT_FALSE(early.found) << "no attacks while the war prepares";

  now_ += 600;
  game::ClanWarLineupChangeRequest lateLineup(nullptr);
  ASSERT_TRUE(Read(lateLineup, Ask(320009, R"({"opponent_id":"9201","units_used":{"3":1}})")));
  EXPECT_EQ(lateLineup.changeResult, 4) << "lineups close with the preparation";
  // Neither an id that is no opponent nor an empty one finds a target. These attempts must not use
  // up one of the leader's two attacks, as the end of the test shows.
  for (const char* user : {"9109", ""}) {
    game::ClanWarAttackStartRequest none(nullptr);
    ASSERT_TRUE(Read(none, Ask(320013, std::string(R"({"opponent_id":")") + user + "\"}")));
    EXPECT_FALSE(none.found) << user;
  }
  game::ClanWarAttackStartRequest start(nullptr);
  ASSERT_TRUE(Read(start, Ask(320013, target)));
  ASSERT_TRUE(start.found);
  EXPECT_EQ(start.opponentName, "Sable");
  // The server picks the battle's id, and the reports, the replay and the log below all refer to
  // the battle by it.
  const std::string battle = std::to_string(start.battleId);
  EXPECT_EQ(Code(Ask(320014, R"({"battle_id":")" + battle + R"(","result":"3","stars":"2","percent":"70"})", kMember)),
            LocalClanWar::kRefused)
      << "only the attacker reports";
  // The first report has result 1 and 3 stars, the second result 3 and 2 stars. The sides below
  // show 2, not 3 or 5, so the second report is the one that counts.
  EXPECT_EQ(Code(Ask(320014, R"({"battle_id":")" + battle + R"(","result":"1","stars":"3"})")), 0);
  EXPECT_EQ(Code(Ask(320014, R"({"battle_id":")" + battle + R"(","result":"3","stars":"2","percent":"70",
                                "phase_client_version":"20100"})")),
            0);
  EXPECT_EQ(Code(Ask(320015, R"({"battle_id":")" + battle + R"(","client_version":"20100","report":"log-1"})")), 0);

  // The message is given the version the report was stored with, 20100, before it reads the reply.
  game::ClanWarReplayRequest replay(nullptr);
  replay.clientVersion = 20100;
  const std::optional<JsonData> kept = war_->Replay(P(R"({"battle_id":")" + battle + "\"}"));
  ASSERT_TRUE(kept);
  ASSERT_TRUE(Read(replay, *kept));
  EXPECT_EQ(replay.reportText, "log-1");
  // A battle without a kept report gives no reply at all, which the caller can tell from a
  // refusal.
  EXPECT_FALSE(war_->Replay(P(R"({"battle_id":"1"})")));

  game::ClanWarSidesRequest sides(nullptr);
  ASSERT_TRUE(Read(sides, Ask(320006)));
  EXPECT_EQ(sides.warState, 1);
  ASSERT_TRUE(sides.ownSummary && sides.opponentSummary);
  EXPECT_EQ(sides.ownSummary->stars, 2);
  EXPECT_EQ(sides.opponentSummary->stars, 2) << "the stars the allies lost";
  EXPECT_EQ(sides.opponentSummary->clanName, "Ember Foxes");
  ASSERT_EQ(sides.opponentParticipants->size(), 5u);
  // Index 1 is participant 9102, the attack's target. The stars appear in three places: the
  // attacker's summary, the target's entry and the log.
  EXPECT_EQ((*sides.opponentParticipants)[1]->starsLost, 2);
  ASSERT_EQ(sides.ownParticipants->size(), 5u);
  // The leader stands first, ahead of the file's four allies, and the entry names the target of
  // the first attack.
  EXPECT_EQ((*sides.ownParticipants)[0]->userId, kLeader);
  EXPECT_EQ((*sides.ownParticipants)[0]->attacksUsed, 1);
  EXPECT_EQ((*sides.ownParticipants)[0]->attack1TextA, "9102");
  ASSERT_TRUE(sides.rewards);
  EXPECT_EQ(sides.rewards->premiumAmount, 10) << "behind on stars: the lost war's reward";

  // One entry, though several requests were made: the early attack and those without a target
  // leave nothing in the log.
  game::ClanWarBattleLogRequest log(nullptr);
  ASSERT_TRUE(Read(log, Ask(320018, R"({"kind":"1"})")));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].battleId, start.battleId);
  EXPECT_EQ(log.entries[0].stars, 2);
  EXPECT_EQ(log.entries[0].clientVersion, 20100);

  // Two attacks a participant: the third is refused.
  game::ClanWarAttackStartRequest second(nullptr);
  // This attack is never reported on, yet it counts. Starting uses up an attack, so the third
  // start is refused.
  ASSERT_TRUE(Read(second, Ask(320013, R"({"opponent_id":"9103"})")));
  EXPECT_TRUE(second.found);
  game::ClanWarAttackStartRequest third(nullptr);
  ASSERT_TRUE(Read(third, Ask(320013, R"({"opponent_id":"9104"})")));
  EXPECT_FALSE(third.found);
}

TEST_F(LocalClanWarTest, TheRewardIsClaimedOnceAfterTheBattlePhaseIntoTheWallet) {
  StartWar();
  EXPECT_EQ(Code(Ask(320021)), LocalClanWar::kRefused) << "nothing to claim while the war prepares";
  // The preparation's 600 seconds and the battle's 1800 put the clock on the first second of the
  // result phase.
  now_ += 600 + 1800;
  // The member belongs to the leader's clan, so being in the clan is not enough for a claim.
  EXPECT_EQ(Code(Ask(320021, "{}", kMember)), LocalClanWar::kRefused) << "not a participant";
  game::ClanWarRewardClaimRequest claim(nullptr);
  ASSERT_TRUE(Read(claim, Ask(320021)));
  // The reply carries the new totals and not the gain: 1000 + 2000 and 100 + 10, with the points
  // counted up from 0. No one attacked, so this is the lost war's reward, the 10 premium also
  // shown in the attack test's sides.
  EXPECT_EQ(claim.walletAmount1, 3000);
  EXPECT_EQ(claim.premiumAmount, 110);
  EXPECT_EQ(claim.counterPoints, 20);
  EXPECT_EQ(claim.cappedPoints, 10);
  EXPECT_TRUE(war_->claimed());
  EXPECT_EQ(Code(Ask(320021)), LocalClanWar::kRefused) << "a second claim";
  EXPECT_EQ(wallet_[3], 110);
  game::ClanWarSidesRequest sides(nullptr);
  ASSERT_TRUE(Read(sides, Ask(320006)));
  ASSERT_TRUE(sides.rewards);
  // The flag tells the client that the reward has been taken.
  EXPECT_TRUE(sides.rewards->rewardFlag);
}

TEST_F(LocalClanWarTest, LineupsOptionsStatisticsAndTheLiveUpdateReadAsTheClientReadsThem) {
  StartWar();
  // A lineup change in the preparation: one unit, one commander, then full.
  const std::string ally = R"("opponent_id":"9201")";
  // Result 1 accepts a change, 3 means there is no room, and 4, seen in the attack test, that
  // lineups are closed.
  game::ClanWarLineupChangeRequest unit(nullptr);
  ASSERT_TRUE(Read(unit, Ask(320009, "{" + ally + R"(,"units_used":{"3":1}})")));
  EXPECT_EQ(unit.changeResult, 1);
  EXPECT_EQ(unit.lineupValue1, 1);
  EXPECT_EQ(unit.entryText, "u3");
  game::ClanWarLineupChangeRequest commander(nullptr);
  ASSERT_TRUE(Read(commander, Ask(320009, "{" + ally + R"(,"commander_id":["2"]})")));
  EXPECT_EQ(commander.changeResult, 1);
  EXPECT_EQ(commander.lineupValue3, 1);
  game::ClanWarLineupChangeRequest full(nullptr);
  ASSERT_TRUE(Read(full, Ask(320009, "{" + ally + R"(,"commander_id":["3"]})")));
  EXPECT_EQ(full.changeResult, 3) << "one commander a base";

  game::ClanWarLineupValuesRequest values(nullptr);
  // Ask sends no ids here, so the list doesn't reach the server. The message uses it when reading:
  // the lineups come out in this order, the leader at 0 and the ally at 1.
  values.participantIds = {kLeader, "9201"};
  ASSERT_TRUE(Read(values, Ask(320010)));
  ASSERT_EQ(values.lineups.size(), 2u);
  EXPECT_EQ(values.lineups[1].lineupValue1.value_or(-1), 1);
  EXPECT_EQ(values.lineups[1].lineupValue2.value_or(-1), 20);
  // The full lineup shows unit 3 and commander 2. Commander 3, turned down above, has left no
  // trace.
  game::ClanWarLineupRequest lineup(nullptr);
  ASSERT_TRUE(Read(lineup, Ask(320011, "{" + ally + "}")));
  ASSERT_EQ(lineup.unitEntries.size(), 1u);
  EXPECT_EQ(lineup.unitEntries[0].unitId.value_or(0), 3);
  ASSERT_EQ(lineup.commanderEntries.size(), 1u);
  EXPECT_EQ(lineup.commanderEntries[0].entryText, "c2");

  // The option: one of the offered ones, in the preparation.
  for (const auto& [choice, kept] : {std::pair{"7", 7}, std::pair{"9", 7}}) {
    // The choice 9 isn't offered. The reply is still a success and repeats the 7 that was kept, so
    // the client sees what holds.
    game::ClanWarOptionRequest option(nullptr);
    ASSERT_TRUE(Read(option, Ask(320022, std::string(R"({"option_choice":")") + choice + "\"}")));
    EXPECT_EQ(option.selectedOption, kept) << choice;
  }

  game::ClanWarMemberStatsRequest members(nullptr);
  // As with the lineups, the order here decides the order of the result, so index 1 is participant
  // 9105.
  members.participantIds = {"9101", "9105"};
  ASSERT_TRUE(Read(members, Ask(320016, R"({"kind":"2"})")));
  ASSERT_EQ(members.members->size(), 2u);
  EXPECT_EQ((*members.members)[1].level.value_or(0), 6);
  game::ClanWarSideStatsRequest stats(nullptr);
  ASSERT_TRUE(Read(stats, Ask(320017)));
  EXPECT_EQ(stats.opponentStats->warValue, 2) << "the stars the allies lost";

  // 100 seconds into the battle: the preparation reads -1, the battle has 1800 - 100 = 1700 left,
  // and the result still has its 900.
  now_ += 600 + 100;
  game::ClanWarProgressRequest progress(nullptr);
  ASSERT_TRUE(Read(progress, Ask(320023)));
  EXPECT_EQ(progress.progressState, 1);
  EXPECT_EQ(progress.phaseTime1, -1);
  EXPECT_EQ(progress.phaseTime2, 1700);
  EXPECT_EQ(progress.phaseTime3, 900);
  ASSERT_TRUE(progress.opponentUpdates);
  EXPECT_EQ(progress.opponentUpdates->size(), 5u);
  EXPECT_EQ(progress.opponentStars, 2);

  // Only a search is cancelled: the running war stays.
  game::ClanWarSearchCancelRequest cancel(nullptr);
  ASSERT_TRUE(Read(cancel, Ask(320003)));
  // The request succeeds with result 0, so a cancel that comes too late is told by the result and
  // not by an error code.
  EXPECT_EQ(cancel.result, 0);
  EXPECT_EQ(war_->PhaseNow(), LocalClanWar::Phase::Battle);
}

TEST(LocalClanWarFileTest, AFileWithoutItsSidesIsRefusedByName) {
  const fs::path dir = fs::temp_directory_path() / "local_clan_war_file_test";
  fs::create_directories(dir);
  // The file ends after the phase lengths. The error has to name the key it lacks, so whoever
  // edits the file knows where to look.
  ASSERT_TRUE(engine::FileIO::WriteAllText((dir / LocalClanWar::kFile).string(),
                                           R"({"sizes":[5],"search_seconds":1,"phase_seconds":[1,1,1]})"));
  // The clans are loaded before the try block and need their own file. An error from them can't be
  // mistaken for the one expected from the war.
  fs::copy_file(fs::path(LOCALSERVER_TEST_CONTENT_DIR) / LocalClan::kFile, dir / LocalClan::kFile,
                fs::copy_options::overwrite_existing);
  const LocalClan clans(dir.string());
  try {
    LocalClanWar war(dir.string(), clans);
    FAIL() << "a file without its sides was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"poll_seconds\""), std::string::npos) << e.what();
  }
  fs::remove_all(dir);
}

// A war attack loads its defender as a visit loads a base: the layout
// (140013) and the exchange lists (370005) of a participant, and the
// garrison owner the client reads from the defender's id as a number.
TEST_F(LocalClanWarTest, AParticipantsBaseAndListsAnswerTheAttacksLoading) {
  struct Case {
    const char* userId;
    size_t rows;  // 0: not the war's, left to the server's default
  };
  // No war is started in this test, so the answers come from the war file's participants alone.
  const Case cases[] = {{"9102", 3}, {"9105", 1}, {"9201", 0}, {"9109", 0}, {"", 0}};
  for (const Case& c : cases) {
    const std::string params = std::string(R"({"user_id":")") + c.userId + R"(","kind":2,"layout_value":-1})";
    const std::optional<JsonData> base = war_->Base(P(params));
    const std::optional<JsonData> lists = war_->Inventory(P(std::string(R"({"user_id":")") + c.userId + R"("})"));
    // 9201 is an ally: it is known and gets a reply although it has 0 rows. The other two ids with
    // 0 rows get no reply at all.
    const bool known = c.rows > 0 || std::string(c.userId) == "9201";
    ASSERT_EQ(base.has_value(), known) << c.userId;
    ASSERT_EQ(lists.has_value(), known) << c.userId;
    if (!known) continue;
    game::BaseLayoutModeRequest layout(nullptr);
    ASSERT_TRUE(Read(layout, *base)) << c.userId;
    EXPECT_EQ(layout.layouts.size(), c.rows) << c.userId << ": an ally brings no base";
    game::UserInventoryCountsRequest inventory(nullptr);
    EXPECT_TRUE(Read(inventory, *lists)) << c.userId;
    // The empty list has no garrison to read, so whether the reply is accepted depends on the id
    // set in the message.
    game::EntryListModeRequest garrisons(nullptr);
    garrisons.userId = c.userId;
    const JsonData none(game::JsonList{});
    EXPECT_TRUE(garrisons.ReadReply(&none)) << c.userId << ": a participant's id reads as a garrison owner";
  }
}

}  // namespace
}  // namespace localserver
