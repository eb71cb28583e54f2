// The buff window's calls against the fake game server: the list reply goes
// into BuffModel's list and state, a buff use's rewards into its reward
// texts, each as far as the reply was read, also when it was refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiStore.h"
#include "game/core/EnumCode.h"
#include "game/models/BuffModel.h"
#include "game/net/messages/buffs/BuffListRequest.h"
#include "game/net/messages/buffs/BuffUseRequest.h"
#include "game/net/messages/items/KeyedListRequest.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

class BuffCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Model().Reset();
  }
  void TearDown() override {
    Model().Reset();
    ApiTest::TearDown();
  }
  static BuffModel& Model() { return BuffModel::Instance(); }
  // Runs the command queued last to its end: answered, or refused with the
  // unreadable-reply code and the error box closed again.
  void Finish(bool answered) {
    const auto message = Last();
    if (answered) {
      Exchange();
      EXPECT_TRUE(message->answered);
      return;
    }
    ASSERT_TRUE(RunUntilErrorBox());
    EXPECT_TRUE(message->dropped);
    EXPECT_EQ(message->resultCode, 401);
    for (auto& box : boxes()) box.onButton();
    ASSERT_TRUE(Flush());
  }
};

TEST_F(BuffCallTest, TheBuffListReplacesTheModelsListOnlyWhenItHoldsEntries) {
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    std::vector<int32_t> ids;  // the model's list afterwards
    int32_t listState;
  };
  const Case cases[] = {
      {"no payload changes nothing", "null", true, {1}, 9},
      {"an empty list keeps the entries", R"({"buff_box":{"buff_entries":[],"list_state":3}})", true, {1}, 3},
      {"a new list", R"({"buff_box":{"buff_entries":[{"buff_entry":7,"buff_value1":0,"buff_value2":0,
          "buff_value3":0,"buff_value4":0}],"list_state":0}})",
       true, {7}, 0},
      // Fails after the list: the list is replaced, the state keeps its value.
      {"no list state", R"({"buff_box":{"buff_entries":[{"buff_entry":7,"buff_value1":0,"buff_value2":0,
          "buff_value3":0,"buff_value4":0}]}})",
       false, {7}, 9},
      {"an element without its fourth value",
       R"({"buff_box":{"buff_entries":[{"buff_entry":7,"buff_value1":0,"buff_value2":0,"buff_value3":0}],
           "list_state":0}})",
       false, {}, 9},
      {"a container that is no object", R"({"buff_box":[]})", false, {1}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model().buffEntries = {BuffListEntry{1, 0, 0, 0, 0}};
    Model().listState = TrackPurchaseState{9};
    ScriptReply(BuffListRequest::kCommand, JsonCodec::Deserialize(c.payload));
    ServerApi::BuyTrackItem(5, 0);
    Finish(c.answered);
    std::vector<int32_t> ids;
    for (const BuffListEntry& e : Model().buffEntries) ids.push_back(e.entryId);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(Code(Model().listState), c.listState);
    EXPECT_FALSE(WaitShown());
  }
}

TEST_F(BuffCallTest, ABuffUsesRewardsBecomeRewardTextsAsFarAsTheyWereRead) {
  // An answered use asks for the keyed lists.
  ScriptReply(KeyedListRequest::kCommand, JsonData(JsonList{}));
  Model().extraList = {"old"};
  ScriptReply(BuffUseRequest::kCommand, JsonCodec::Deserialize(R"([{"reward_id":1001,"amount":"3"},
                                                                   {"reward_id":"20","amount":1}])"));
  ServerApi::ClaimBuffEntry(3, 49, 10, 7, 5);
  Finish(true);
  EXPECT_EQ(Model().extraList, (std::vector<std::string>{"old", "1001_3", "20_1"}));

  ScriptReply(BuffUseRequest::kCommand, JsonCodec::Deserialize(R"([{"reward_id":4,"amount":2},"x"])"));
  ServerApi::ClaimBuffEntry(3, 49, 10, 7, 5);
  Finish(false);
  EXPECT_EQ(Model().extraList, (std::vector<std::string>{"old", "1001_3", "20_1", "4_2"}));
}

}  // namespace
}  // namespace game
