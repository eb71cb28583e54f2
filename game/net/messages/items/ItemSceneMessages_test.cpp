// The item use, scene state, reward, account flag and id/kind commands: what
// each posts and how each reads its reply, end to end through the network
// manager against a small item table, and case by case on the reader.

#include <gtest/gtest.h>

#include "game/data/AssetBundleManager.h"
#include "game/data/DataItemFixture_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/net/messages/items/AccountFlagsRequest.h"
#include "game/net/messages/CatalogueFlow_test.h"
#include "game/net/messages/lobby/EffectEndTimesRequest.h"
#include "game/net/messages/items/ItemIdKindRequest.h"
#include "game/net/messages/items/ItemUseRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/net/messages/items/RewardCollectRequest.h"
#include "game/net/messages/items/SceneStateRequest.h"
#include "game/core/BuildConfig.h"

namespace game {
namespace {

// Fixture that adds a six-row item table to the catalogue flow. The second value of a row is its
// item type, chosen so that the tests meet an ordinary item, a numbered reward, timed effects and
// a type just past their range.
class ItemSceneMessagesTest : public CatalogueFlowTest {
 protected:
  void SetUp() override {
    CatalogueFlowTest::SetUp();
    WriteDataItemBundle({DataItemFixtureRow("hammer", 9), DataItemFixtureRow("ticket", 21),
                         DataItemFixtureRow("gold", 12), DataItemFixtureRow("shield", 52),
                         DataItemFixtureRow("banner", 53), DataItemFixtureRow("speed", 50)});
  }
  // Counts what the server has received since the test began, so a test with several sends must
  // compare against an earlier count.
  size_t EffectTimeRequests() const { return server_->CommandsOf(EffectEndTimesRequest::kCommand).size(); }
};

// Sends five commands in one go, then checks the posted parameters and what the scene reply left
// in its message.
TEST_F(ItemSceneMessagesTest, EveryCommandTravelsAndReadsItsFixtureReply) {
  const std::string userId = "u-31";
  auto use = std::make_shared<ItemUseRequest>(nullptr);
  // The count is above 0 and the extra value is set, so both optional parameters must show up in
  // the posted text below.
  use->userId = userId, use->useItemKey = "hammer", use->itemUseCount = 7, use->useExtra = JsonData(std::string("x"));
  auto scene = std::make_shared<SceneStateRequest>(nullptr);
  scene->sceneKey = "chest", scene->userId = userId;
  auto reward = std::make_shared<RewardCollectRequest>(nullptr);
  reward->userId = userId, reward->rewardId = "r9";
  auto flags = std::make_shared<AccountFlagsRequest>(nullptr);
  flags->accountFlag1 = true;
  auto pair = std::make_shared<ItemIdKindRequest>(nullptr);
  pair->userId = userId, pair->pairId = 4, pair->pairKind = 2;

  // The scene list has one element for each path through the reader: shown up to the limit,
  // recorded as a numbered reward, no room left, no row, another mode, no item key, and an element
  // that is not an object. The result is one shown item and two records.
  const auto posted = SendAll({
      {use, "null"},
      {scene, R"({"res1":"1","res2":"2","res3":"3","premium":"4","capped_points":"5","scene_value1":"11",
                  "scene_value2":"12","scene_value10":"20",
                  "scene_items":[{"item_key":"hammer","count":"20"},{"item_key":"ticket","count":"4"},
                                 {"item_key":"gold","count":"1"},{"item_key":"unknown","count":"1"},
                                 {"item_key":"letter","count":"3","item_mode":"2"},{"count":"1"},"skip"]})"},
      {reward, "null"},
      {flags, "null"},
      {pair, "{}"},
  });
  // The element type is spelled out because the pointers are to different classes and need their
  // common base.
  for (const ServerRequest* m : std::initializer_list<const ServerRequest*>{use.get(), scene.get(), reward.get(),
                                                                           flags.get(), pair.get()}) {
    EXPECT_TRUE(m->answered) << m->command;
  }
  // Dumping the id as JSON gives it its quotes, ready to be joined into the expected texts.
  const nlohmann::ordered_json user = userId;
  // Whole texts are compared, so the order of the parameters counts as well: the user id comes
  // first here, the item key first in 340004.
  EXPECT_EQ(posted.at(340002).dump(),
            R"({"user_id":)" + user.dump() + R"(,"item_key":"hammer","use_count":7,"use_extra":"x"})");
  EXPECT_EQ(posted.at(340004).dump(), R"({"item_key":"chest","user_id":)" + user.dump() + "}");
  EXPECT_EQ(posted.at(340006).dump(), R"({"user_id":)" + user.dump() + R"(,"extra1":"r9"})");
  EXPECT_EQ(posted.at(340007).dump(), R"({"account_flag1":true,"account_flag2":false})");
  EXPECT_EQ(posted.at(340008).dump(), R"({"user_id":)" + user.dump() + R"(,"pair_id":4,"kind":2})");

  // The three amounts are 1, 2 and 3; the sum covers them in one check.
  EXPECT_EQ(scene->sceneAmount1 + scene->sceneAmount2 + scene->sceneAmount3, 6);
  EXPECT_EQ(scene->scenePremium, 4);
  EXPECT_EQ(scene->sceneCappedPoints, 5);
  EXPECT_EQ(scene->sceneValues[0], 11);
  EXPECT_EQ(scene->sceneValues[1], 12);
  // scene_value10 belongs at index 9, which shows that names count from 1 and the array from 0.
  EXPECT_EQ(scene->sceneValues[9], 20);
  // An ordinary item twenty times is shown fifteen times; then there is no
  // room left for the gold, and the unknown key has no row.
  ASSERT_EQ(scene->sceneItems.size(), 1u);
  EXPECT_EQ(scene->sceneItems[0].itemKey, "hammer");
  EXPECT_EQ(scene->sceneItems[0].copies, SceneStateRequest::kMaxSceneItems);
  ASSERT_EQ(scene->sceneRecords.size(), 2u);
  EXPECT_EQ(scene->sceneRecords[0].recordItemKey, "ticket");
  EXPECT_EQ(scene->sceneRecords[0].recordCount, 4);
  // The ticket's element names no mode, so the record carries the default of 1.
  EXPECT_EQ(scene->sceneRecords[0].recordMode, 1);
  // Another mode is recorded without looking the item up.
  EXPECT_EQ(scene->sceneRecords[1].recordItemKey, "letter");
  EXPECT_EQ(scene->sceneRecords[1].recordMode, 2);
  // The hammer's type is not a timed effect, and none of the five messages may lead to a request
  // for the end times.
  EXPECT_EQ(EffectTimeRequests(), 0u);
}

// Uses one item per case and checks the flag that ReadReply derives from the item's row, since the
// payload itself is null each time.
TEST_F(ItemSceneMessagesTest, TheItemUseReplyTellsWhetherTheEffectEndTimesChanged) {
  struct Case {
    const char* key;
    bool changed;
  };
  // Types 52 and 50 change the timed effects; 53, 9 and a key without a row do not.
  const Case cases[] = {{"shield", true}, {"speed", true}, {"banner", false}, {"hammer", false}, {"unknown", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Taken anew in each round, so that a request from one case cannot be counted against the
    // next.
    const size_t before = EffectTimeRequests();
    auto use = std::make_shared<ItemUseRequest>(nullptr);
    use->useItemKey = c.key;
    const auto posted = SendAll({{use, "null"}});
    // An unanswered message would still hold the flag's default of false and let the false cases
    // pass without a reply being read.
    ASSERT_TRUE(use->answered);
    // A count of 0 and no extra value send neither.
    EXPECT_EQ(posted.at(ItemUseRequest::kCommand).size(), 2u);
    EXPECT_EQ(use->effectTimesChanged, c.changed);
    // The message asks for nothing itself: the call's reply does.
    Advance(2.0f);
    // Checked after time has moved on, so a request that was merely delayed would be noticed too.
    EXPECT_EQ(EffectTimeRequests(), before);
  }
}

// Feeds single replies to fresh messages; the last value of a case is whether the reply is
// accepted.
TEST(ItemSceneMessagesReplyTest, ReadersStopWhereTheReplyGoesWrong) {
  // Numbers must arrive as decimal text, so a JSON number such as 1 is refused. An item list of
  // the wrong kind or an empty item key is passed over, while a bad count fails the reply even
  // though its element has no item key.
  const AnswerCase cases[] = {
      {"scene: no payload", Make<SceneStateRequest>(), "null", false},
      {"scene: a list", Make<SceneStateRequest>(), "[]", false},
      {"scene: an amount that is a number", Make<SceneStateRequest>(), R"({"res1":1})", false},
      {"scene: a value that is no number", Make<SceneStateRequest>(), R"({"scene_value7":"x"})", false},
      {"scene: an item list that is no list", Make<SceneStateRequest>(), R"({"scene_items":{}})", true},
      {"scene: a count that is a number", Make<SceneStateRequest>(), R"({"scene_items":[{"count":2}]})", false},
      {"scene: an empty item key", Make<SceneStateRequest>(), R"({"scene_items":[{"item_key":""}]})", true},
      {"item use: any payload", Make<ItemUseRequest>(), R"("x")", true},
      {"reward: any payload", Make<RewardCollectRequest>(), "[]", true},
  };
  CheckAnswers(cases, [] {});
}

}  // namespace
}  // namespace game
