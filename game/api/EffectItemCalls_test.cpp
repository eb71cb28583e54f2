// The end times of the timed item effects (410014) against the fake game
// server: the reply sets the game flow's end times (one the reply leaves out
// keeps its value; a refused reply sets those it read before it went wrong),
// and the use of an effect item (340002) asks for them again.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiLobby.h"
#include "game/core/BuildConfig.h"
#include "game/models/GameItem.h"
#include "game/core/ClientSession.h"
#include "game/data/DataItemFixture_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/lobby/EffectEndTimesRequest.h"
#include "game/net/messages/items/ItemUseRequest.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

// Runs each case against the shared game flow object: known end times are written into it, a reply
// is scripted, the call is made, the exchange is run and the flow is read back. Because the flow
// outlives a case, a test that skips the first step would see the end times of the case before.
// The last test starts from an item use instead and counts the end-time requests that follow it.
class EffectItemCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Reset();
    // The number beside each key is the item type that the item use test turns on. The key
    // "unknown" must stay out of this list, since that test needs one key without a row.
    WriteDataItemBundle({DataItemFixtureRow("hammer", 9), DataItemFixtureRow("shield", 52),
                         DataItemFixtureRow("banner", 53), DataItemFixtureRow("speed", 50)});
  }
  void TearDown() override {
    Reset();
    ApiTest::TearDown();
  }
  static void Reset() { ClientSession::ReloadContent(); }
  // Counts all such requests the server has had so far, so a caller in a loop must compare two
  // readings.
  size_t EndTimeRequests() const { return server_->CommandsOf(EffectEndTimesRequest::kCommand).size(); }
  static GameFlowController& Flow() { return GameFlowController::Instance(); }
};

TEST_F(EffectItemCallTest, TheReplySetsTheEndTimesItCarries) {
  struct Case {
    const char* name;
    const char* payload;
    int64_t end1, end2, end3;
  };
  // The first two times lie above 2147483647, so an end time kept in 32 bits would fail here. The
  // second comes as text and must read like a number.
  const Case cases[] = {
      {"all three, past 2038", R"({"effect_end1":4102444800,"effect_end2":"4102444801","effect_end3":7})",
       4102444800, 4102444801, 7},
      {"an empty object", "{}", 1, 2, 3},
      {"only the second", R"({"effect_end2":"20"})", 1, 20, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three different values show which field was left alone: "only the second" expects 1, 20, 3,
    // not the 4102444800 of the first case.
    Flow().SetPointsEventEnd(1), Flow().SetEventEnd2(2), Flow().SetEventEnd3(3);
    ScriptReply(EffectEndTimesRequest::kCommand, JsonCodec::Deserialize(c.payload));
    ServerApi::RequestEventTimes();
    Exchange();
    EXPECT_EQ(Flow().GetPointsEventEnd(), c.end1);
    EXPECT_EQ(Flow().GetEventEnd2(), c.end2);
    EXPECT_EQ(Flow().GetEventEnd3(), c.end3);
  }
}

TEST_F(EffectItemCallTest, ARefusedReplySetsWhatItReadBeforeItWentWrong) {
  struct Case {
    const char* payload;
    int64_t end1;
  };
  // The fields are read in order, so effect_end1 is already set to 10 when a later one fails. A
  // null field is refused, whereas an absent one is skipped.
  const Case cases[] = {
      {"null", 1},
      {R"({"effect_end1":10,"effect_end3":"soon"})", 10},
      {R"({"effect_end1":10,"effect_end2":null})", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    net().Reset();
    Flow().SetPointsEventEnd(1), Flow().SetEventEnd2(2), Flow().SetEventEnd3(3);
    ScriptReply(EffectEndTimesRequest::kCommand, JsonCodec::Deserialize(c.payload));
    ServerApi::RequestEventTimes();
    // Held from here so that its result code can still be read after the failure.
    auto message = net().commands().back();
    Advance(0.5f);
    ASSERT_TRUE(RunUntilErrorBox());
    EXPECT_EQ(message->resultCode, NetworkManager::kCodeUnreadable);
    EXPECT_EQ(Flow().GetPointsEventEnd(), c.end1);
    EXPECT_EQ(Flow().GetEventEnd2(), 2);
    EXPECT_EQ(Flow().GetEventEnd3(), 3);
    // Closes this case's error box before the next case sends its own request.
    for (auto& box : boxes()) box.onButton();
    Settle();
  }
}

TEST_F(EffectItemCallTest, UsingAnEffectItemAsksForTheEndTimesOnce) {
  struct Case {
    const char* key;
    size_t asked;
  };
  // Types 52 and 50 change the timed effects; 53, 9 and a key without a row do not.
  const Case cases[] = {{"shield", 1}, {"speed", 1}, {"banner", 0}, {"hammer", 0}, {"unknown", 0}};
  ScriptReply(ItemUseRequest::kCommand, JsonData());
  ScriptReply(EffectEndTimesRequest::kCommand, JsonData(JsonObject{{"effect_end1", "40"}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Without this the 40 set by "shield" would still be there when "banner" expects 0.
    Flow().SetPointsEventEnd(0);
    const size_t before = EndTimeRequests();
    const GameItem item(c.key);
    ServerApi::ReportItemUse(item, 0);
    // Two exchanges leave room for the item use and the request that follows it. Cases that expect
    // none run both as well, so a late request would still be counted.
    Exchange();
    Exchange();
    EXPECT_EQ(EndTimeRequests() - before, c.asked);
    EXPECT_EQ(Flow().GetPointsEventEnd(), c.asked > 0 ? 40 : 0);
  }
}

}  // namespace
}  // namespace game
