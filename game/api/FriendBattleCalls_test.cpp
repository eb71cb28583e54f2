// The friend battle lists against the fake game server: the loaded flag falls
// when the call is made and rises once the reply's lists are in the model; a
// reply that does not read leaves the model as it was.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/ClientSession.h"
#include "game/models/FriendBattleList.h"
#include "game/json/JsonCodec.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

class FriendBattleCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }

  static JsonObject Entry(const char* battleId) {
    return JsonObject{{"battle_id", battleId}, {"commander_ids", JsonList{}}, {"squad_ids", JsonList{}}};
  }
};

TEST_F(FriendBattleCallTest, TheListsReachTheModelAndSetTheLoadedFlag) {
  server_->SetReply(210010, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(
        0, JsonObject{{"side_a", JsonObject{{"battles_a", "4"}, {"entries", JsonList{Entry("5000000000"), Entry("8")}}}},
                      {"side_b", JsonObject{{"points_a", "-20"}, {"entries", JsonList{Entry("9")}}}}});
  });
  FriendBattleList& list = FriendBattleList::Instance();
  list.listsLoaded = true;
  ServerApi::RequestFriendBattles();
  EXPECT_FALSE(list.listsLoaded);
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(210010).at(0).params), "{}");
  EXPECT_TRUE(list.listsLoaded);
  EXPECT_EQ(list.summaryA.battlesA, 4);
  EXPECT_EQ(list.summaryB.pointsA, -20);
  ASSERT_EQ(list.entriesA.size(), 2u);
  EXPECT_EQ(list.entriesA[0].battleId, 5000000000);
  ASSERT_EQ(list.entriesB.size(), 1u);
  EXPECT_EQ(list.entriesB[0].state, 6);
}

TEST_F(FriendBattleCallTest, AReplyThatDoesNotReadLeavesTheListsUnloaded) {
  server_->SetReply(210010, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"side_a", JsonObject{}}});
  });
  FriendBattleList& list = FriendBattleList::Instance();
  list.entriesB.emplace_back().battleId = 3;
  ServerApi::RequestFriendBattles();
  Advance(1.0f);
  Flush();
  EXPECT_FALSE(list.listsLoaded);
  ASSERT_EQ(list.entriesB.size(), 1u);
  EXPECT_EQ(list.entriesB[0].battleId, 3);
}

}  // namespace
}  // namespace game
