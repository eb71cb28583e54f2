// The opponent search end to end against the test server: the search finds an
// opponent and gives the battle id, and the loader asks for that battle's
// opponent base and keeps it.

#include <gtest/gtest.h>

#include <array>

#include "game/base/PlayerDataLoader.h"
#include "game/core/ClientSession.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/models/FriendListService.h"
#include "game/json/JsonCodec.h"
#include "game/api/NetTestFixture_test.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/messages/battles/OpponentBaseRequest.h"

namespace game {
namespace {

class OpponentSearchFlowTest : public NetTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    NetTest::SetUp();
    // A won battle is the baseline: with no mark and no challenge it gives search kind 1. Tests
    // that need another kind change these inputs themselves.
    BattleStatsModel::Instance().hasWon = true;
  }
  void TearDown() override {
    ClientSession::Restart();
    NetTest::TearDown();
  }

  void Reply(int32_t command, int64_t code, const char* payload) {
    // The handler outlives this call, so it holds its own copy of the text and parses it anew for
    // each command it answers.
    const std::string text = payload;
    server_->SetReply(command, [code, text](const FakeGameServer::Command&) {
      return FakeGameServer::Element(code, JsonCodec::Deserialize(text));
    });
  }

  // The reference points into the command, so the command must outlive its use. The tests keep the
  // list from CommandsOf in a local or read it within one expression.
  static const JsonObject& Params(const FakeGameServer::Command& c) { return c.params.Get<JsonObject>(); }

  static GameFlowController& flow() { return GameFlowController::Instance(); }
  static PlayerDataLoader& loader() { return PlayerDataLoader::Instance(); }
};

TEST_F(OpponentSearchFlowTest, SearchGivesTheBattleWhoseOpponentBaseIsLoaded) {
  // The battle id is 2^53 + 1, the first whole number a double cannot hold; passing through one
  // would turn it into 9007199254740992. The payload sends it as text, and the test expects the
  // exact value both here and in the later base request.
  Reply(210002, 0, R"({"battle_id":"9007199254740993","opponent_id":"opp-7","name":"Rook","avatar":"a3",
                       "level":"21","flow_value":"210","clan_name":"Wolves","record1":"500","record2":"600",
                       "record3":"70","record4":"12","record5":"-3"})");
  Reply(210003, 0, R"({"kind_records":[{"record_kind":"kind1","value1":"1","value2":"2","value3":"3"}],
                       "ids_a":["5"],"ids_b":[],"ids_c":[],"ids_d":[],
                       "stock_records":[{"building_id":"40","record_kind":"res1","amount":"500","second_amount":"0"}],
                       "base_extra":"9"})");

  flow().RequestOpponent();
  // The flag has to be down right after the request, or the wait below would end before any reply.
  EXPECT_FALSE(flow().IsReplyReceived());
  Advance(1.0f);  // the search is not urgent: it waits for the batch interval
  ASSERT_TRUE(PumpUntil([] { return flow().IsReplyReceived(); }));
  EXPECT_TRUE(flow().GetOpponent().opponentFound);
  EXPECT_EQ(flow().GetOpponent().battleId, 9007199254740993);
  const auto searches = server_->CommandsOf(210002);
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_EQ(Params(searches[0]).at("opponent_id").Get<std::string>(), "");
  EXPECT_EQ(Params(searches[0]).at("kind").Get<int64_t>(), 1);
  // The opponent's profile goes to the friends service, the loot on offer and
  // the two point figures to the battle record.
  const PlayerSummary* opponent = FriendListService::Instance().GetTargetProfile();
  ASSERT_NE(opponent, nullptr);
  EXPECT_EQ(opponent->userId, "opp-7");
  EXPECT_EQ(opponent->nickname, "Rook");
  EXPECT_EQ(opponent->level, 21);
  EXPECT_EQ(opponent->clanName, "Wolves");
  EXPECT_EQ(opponent->noteText, ProtocolKeys::kYesText);
  const auto& counters = flow().GetBattleRecord().counters;
  // record1 to record3 land in counters 0 to 2, while record4 and record5 land in 35 and 36. The
  // value -3 shows that the sign survives.
  EXPECT_EQ((std::array<int32_t, 5>{counters[0], counters[1], counters[2], counters[35], counters[36]}),
            (std::array<int32_t, 5>{500, 600, 70, 12, -3}));

  loader().RequestBattleTarget("opp-7");
  // The bit goes up with the request and comes down with the reply, so an empty mask serves as the
  // end of the wait.
  EXPECT_EQ(loader().GetPendingMask(), PlayerDataLoader::kBattleTargetBit);
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([] { return loader().GetPendingMask() == 0; }));
  const auto bases = server_->CommandsOf(210003);
  ASSERT_EQ(bases.size(), 1u);
  // Only the opponent's id was passed to RequestBattleTarget, so this battle id must come from the
  // search result.
  EXPECT_EQ(Params(bases[0]).at("battle_id").Get<int64_t>(), 9007199254740993);
  EXPECT_EQ(Params(bases[0]).at("opponent_id").Get<std::string>(), "opp-7");

  const auto reply = loader().battleTargetReply;
  ASSERT_NE(reply, nullptr);
  ASSERT_EQ(reply->kindRecords.size(), 1u);
  // The text "kind1" arrives as the number 1, whereas the resource kind below stays text.
  EXPECT_EQ(reply->kindRecords[0].kind, 1);
  EXPECT_EQ(reply->idListA, std::vector<int32_t>{5});
  ASSERT_EQ(reply->stockRecords.size(), 1u);
  EXPECT_EQ(reply->stockRecords[0].resourceKind, "res1");
  EXPECT_EQ(reply->stockRecords[0].amount, 500);
  EXPECT_EQ(reply->baseExtraValue, 9);
}

TEST_F(OpponentSearchFlowTest, SearchWithoutAnOpponentEndsAnswered) {
  // Set beforehand so that the test can see an empty reply leave the old battle id in place;
  // opponentFound is what tells that nobody was found.
  flow().OpponentForTesting().battleId = 5;
  Reply(210002, 0, "[]");
  flow().BattleRecordForTesting().opponentId = "u-2";
  flow().BattleRecordForTesting().isMarked = true;
  flow().RequestOpponent();
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([] { return flow().IsReplyReceived(); }));
  EXPECT_FALSE(flow().GetOpponent().opponentFound);
  EXPECT_EQ(flow().GetOpponent().battleId, 5);
  const auto searches = server_->CommandsOf(210002);
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_EQ(Params(searches[0]).at("opponent_id").Get<std::string>(), "u-2");
  // The record is marked and SetUp left hasWon true, which gives kind 2.
  EXPECT_EQ(Params(searches[0]).at("kind").Get<int64_t>(), 2);
}

TEST_F(OpponentSearchFlowTest, TheSearchKindTakesTheLastRuleThatHolds) {
  struct Case {
    bool marked, hasWon, challenge;
    int64_t kind;
  };
  // Each rule overrides the ones before it: 1 to begin with, 2 when marked, 3 when the last battle
  // was not won, 4 for a challenge. A marked record without a win passes 2 and ends at 3, and the
  // same with a challenge ends at 4.
  const Case cases[] = {
      {false, true, false, 1}, {true, true, false, 2}, {true, false, false, 3},
      {false, false, false, 3}, {true, false, true, 4}, {false, true, true, 4},
  };
  Reply(210002, 0, "[]");
  for (const Case& c : cases) {
    // All three inputs are written for each case, so nothing is left over from the case before.
    flow().BattleRecordForTesting().isMarked = c.marked;
    flow().OpponentForTesting().isChallenge = c.challenge;
    BattleStatsModel::Instance().hasWon = c.hasWon;
    flow().RequestOpponent();
    Advance(1.0f);
    ASSERT_TRUE(PumpUntil([] { return flow().IsReplyReceived(); }));
    // The server's list grows with each case, so the newest search is the last element.
    EXPECT_EQ(Params(server_->CommandsOf(210002).back()).at("kind").Get<int64_t>(), c.kind)
        << c.marked << c.hasWon << c.challenge;
  }
  EXPECT_EQ(FriendListService::Instance().GetTargetProfile(), nullptr) << "no opponent, no profile";
}

TEST_F(OpponentSearchFlowTest, WaitTimeReplyClearsItsBit) {
  Reply(210001, 0, R"({"wait_seconds":"45"})");
  loader().RequestWaitTime();
  EXPECT_EQ(loader().GetPendingMask(), PlayerDataLoader::kWaitTimeBit);
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([] { return loader().GetPendingMask() == 0; }));
  EXPECT_EQ(loader().waitSeconds, 45);
}

// A request the transport drops leaves no flag set that its reply would clear.
TEST_F(OpponentSearchFlowTest, DroppedRequestsClearTheirFlags) {
  // One row per request: send issues it, and cleared tells whether its waiting state is gone.
  struct Case {
    const char* name;
    int32_t command;
    std::function<void()> send;
    std::function<bool()> cleared;
  };
  // For the search, cleared means answered but without an opponent, so code waiting for the reply
  // is released after an error too. For the two loader requests it means an empty pending mask.
  const Case cases[] = {
      {"search", 210002, [] { flow().RequestOpponent(); },
       [] { return flow().IsReplyReceived() && !flow().GetOpponent().opponentFound; }},
      {"wait time", 210001, [] { loader().RequestWaitTime(); }, [] { return loader().GetPendingMask() == 0; }},
      {"battle target", 210003, [] { loader().RequestBattleTarget("opp-7"); },
       [] { return loader().GetPendingMask() == 0 && loader().battleTargetReply == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied so that the box awaited below belongs to this case and is found at index 0.
    boxes().clear();
    Reply(c.command, 10001007, "{}");  // an error code the transport does not retry
    c.send();
    // Without this check, a request that never raised its flag would pass the one after the error.
    EXPECT_FALSE(c.cleared());
    Advance(1.0f);
    // Waits for the error box and not for the flag, which leaves the flag to be tested on its own
    // in the next line.
    ASSERT_TRUE(PumpUntil([&] { return !boxes().empty(); }));
    EXPECT_TRUE(c.cleared());
    ASSERT_TRUE(Settle());
    boxes()[0].onButton();
  }
}

}  // namespace
}  // namespace game
