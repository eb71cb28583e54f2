// The battle's factor table call against the fake game server: the reply's
// entries go into BattleState's table, and a reply that does not read wholly,
// or names an id the table holds, leaves the table empty.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/BattleState.h"
#include "game/net/messages/lobby/BattleFactorTableRequest.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

// Works on the factor table inside the shared BattleState, which is reset before and after each
// test so that no entry carries over. A test first puts entries in by hand, then scripts and sends
// one reply, runs the exchange and looks at what is left of both.
class FactorTableCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    BattleState::Instance().Reset();
  }
  void TearDown() override {
    BattleState::Instance().Reset();
    ApiTest::TearDown();
  }
  static const engine::OrderedMap<int32_t, BattleFactorEntry>& Table() { return BattleState::Instance().FactorTable; }
  static void Hold(int32_t id) { BattleState::Instance().FactorTable.insert_or_assign(id, BattleFactorEntry{id}); }
  // Only scripts the reply and makes the call; the table can't change until the test runs the
  // exchange itself.
  void Reply(std::string_view payload) {
    ScriptReply(BattleFactorTableRequest::kCommand, JsonCodec::Deserialize(payload));
    ServerApi::RequestPlacementValues();
  }
};

TEST_F(FactorTableCallTest, TheReplysEntriesJoinTheTable) {
  Hold(9);
  // Ids and factors may come as numbers or as text, exponents included: "1e-2" must read as 0.01.
  Reply(R"([{"id":4,"factor1":"0.5","factor2":1.25,"factor3":"2","factor4":-3},
            {"id":"7","factor1":0,"factor2":0,"factor3":0,"factor4":"1e-2"}])");
  Exchange();
  ASSERT_EQ(Table().size(), 3u);
  EXPECT_FLOAT_EQ(Table().at(4).factor2, 1.25f);
  EXPECT_EQ(Table().at(7).factor4, 0.01f);
  EXPECT_TRUE(Table().contains(9));
}

TEST_F(FactorTableCallTest, APayloadThatIsNoListChangesNothing) {
  Hold(9);
  // An object in place of the list is no error: the held entry stays, unlike after a list with a
  // bad entry.
  Reply("{}");
  Exchange();
  EXPECT_EQ(Table().size(), 1u);
}

TEST_F(FactorTableCallTest, AnIdTheTableHoldsEmptiesIt) {
  Hold(4);
  Hold(9);
  // The new id 5 comes first and the clash on 4 second, yet neither 5 nor the unrelated 9
  // survives.
  Reply(R"([{"id":5,"factor1":1,"factor2":1,"factor3":1,"factor4":1},
            {"id":4,"factor1":1,"factor2":1,"factor3":1,"factor4":1}])");
  Exchange();
  EXPECT_TRUE(Table().empty());
}

TEST_F(FactorTableCallTest, AReplyThatDoesNotReadWhollyEmptiesTheTable) {
  Hold(9);
  // The first entry is well formed, but "x" in the second costs the whole table, the held 9
  // included.
  Reply(R"([{"id":4,"factor1":1,"factor2":1,"factor3":1,"factor4":1},{"id":5,"factor1":"x"}])");
  const auto message = Last();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(message->resultCode, 401);
  EXPECT_TRUE(Table().empty());
}

}  // namespace
}  // namespace game
