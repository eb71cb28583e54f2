// Data sets the player data loader asks for: their pending bits, what the
// replies give the models, and drops that free the bits.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/base/PlayerDataLoader.h"
#include "game/core/ClientSession.h"
#include "game/data/GameDataRegistry.h"
#include "game/json/JsonCodec.h"
#include "game/models/CommanderSlotModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/messages/base/CommanderSlotsRequest.h"
#include "game/models/DailyTimeModel.h"
#include "game/net/messages/store/EventNoticeRequest.h"
#include "game/data/MapObjectData.h"

namespace game {
namespace {

using testing::ApiTest;

// Checks the loader's requests from the call to the changed model. A request sets its bit in the
// pending mask at once, the command goes out with a later batch, and the bit falls when the reply
// has been applied or the request was dropped. The tests therefore script the reply first, call
// the loader, check the mask and pump until it is 0 before they look at the models. Loader and
// models are shared instances, so the session is restarted around each test.
class LoaderCallTest : public ApiTest {
 protected:
  // The restart comes before the base set-up, so what the base prepares belongs to the new session
  // and is not thrown away again.
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }
};

TEST_F(LoaderCallTest, TheReplyBecomesTheNoticeAndFreesTheBit) {
  server_->SetReply(EventNoticeRequest::kCommand, [](const FakeGameServer::Command&) {
    // The numbers arrive as text, so this also covers their conversion: "7" becomes the id 7 and
    // "1" becomes true.
    return FakeGameServer::Element(
        0, JsonCodec::Deserialize(R"({"notice_id":"7","start":"2215000000","end_time":"2215003600",
            "active":"1","link":"https://example.com/n","title":"Raid week","notice_text":"more",
            "picture":"https://example.com/p.png"})"));
  });
  // The reply has no value for this field. Its survival shows that the reply is written into the
  // existing model without clearing the rest.
  DailyTimeModel::Instance().extraText = "kept";
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestDailyTimes();
  // The bit is already set here, before anything has been sent, so a caller can wait for the mask
  // from the moment of the call.
  EXPECT_EQ(loader.GetPendingMask(), PlayerDataLoader::kDailyTimesBit);
  Advance(0.6f);  // not sent at once: it waits for the batch interval
  ASSERT_TRUE(PumpUntil([&] { return loader.GetPendingMask() == 0; }));
  const DailyTimeModel& notice = DailyTimeModel::Instance();
  EXPECT_EQ(notice.id, 7);
  EXPECT_EQ(notice.startTime, 2215000000);  // past 2038
  EXPECT_EQ(notice.endTime, 2215003600);
  EXPECT_TRUE(notice.enabled);
  EXPECT_EQ(notice.link, "https://example.com/n");
  EXPECT_EQ(notice.text, "Raid week");  // the title is what the notice window shows
  EXPECT_EQ(notice.secondText, "more");
  EXPECT_EQ(notice.imageAddress, "https://example.com/p.png");
  EXPECT_EQ(notice.extraText, "kept");
}

TEST_F(LoaderCallTest, ADroppedRequestFreesTheBitAndKeepsTheNotice) {
  // The element carries 5 where the successful replies carry 0, which makes the request end in an
  // error box instead of a result.
  server_->SetReply(EventNoticeRequest::kCommand,
                    [](const FakeGameServer::Command&) { return FakeGameServer::Element(5); });
  // A value from before the request, to show that a failed one leaves the notice as it was.
  DailyTimeModel::Instance().id = 3;
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestDailyTimes();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(loader.GetPendingMask(), 0);
  EXPECT_EQ(DailyTimeModel::Instance().id, 3);
}

// Timer pairs reach only known placements with a time above 0; the work
// timers give state 1, the second timers state 5.
TEST_F(LoaderCallTest, TimerPairsGiveKnownPlacementsTheirStateAndTime) {
  struct Case {
    const char* name;
    int32_t command;
    // A pointer to the loader's method, so both timer requests run through the same body with
    // their own command, bit and state.
    void (PlayerDataLoader::*request)();
    int32_t bit;
    int32_t state;
  };
  const Case cases[] = {
      {"work timers", 140002, &PlayerDataLoader::RequestBuildingTimers, PlayerDataLoader::kBuildingTimersBit, 1},
      {"second timers", 140016, &PlayerDataLoader::RequestSecondTimers, PlayerDataLoader::kSecondTimersBit, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round needs fresh placements and an empty mask, since the first round has already
    // changed placement 4.
    RestartSession();
    PlayerDataLoader& loader = PlayerDataLoader::Instance();
    for (int32_t id : {4, 5, 6}) {
      auto placement = std::make_shared<MapObjectData>();
      placement->id = id;
      // State 2 is neither of the states the timers give, 1 and 5, so an untouched placement can
      // be told from a changed one.
      placement->state = 2;
      loader.ownPlacements.insert_or_assign(id, placement);
    }
    // The pairs are spread over two objects of one array, and each key is a placement id with its
    // seconds as value. The key x is no id and must not disturb the pairs beside it.
    server_->SetReply(c.command, [](const FakeGameServer::Command&) {
      return FakeGameServer::Element(
          0, JsonCodec::Deserialize(R"([{"4":"30","5":"0"},{"9":"12","x":"3","6":"2215000000"}])"));
    });
    (loader.*c.request)();
    EXPECT_EQ(loader.GetPendingMask(), c.bit);
    ASSERT_TRUE(PumpUntil([&] { return loader.GetPendingMask() == 0; }));
    // Reads state and time of a placement through the found entry without a check, so it may be
    // called just for the ids put in above.
    auto at = [&](int32_t id) { return std::make_pair((*loader.ownPlacements.find(id))->state,
                                                     (*loader.ownPlacements.find(id))->timerStart); };
    // The reply counts in seconds and the placement in milliseconds: 30 becomes 30000.
    EXPECT_EQ(at(4), std::make_pair(c.state, int64_t{30000}));
    EXPECT_EQ(at(5), std::make_pair(2, int64_t{0}));  // no time left: unchanged
    EXPECT_EQ(at(6), std::make_pair(2, int64_t{0}));  // not a 32-bit number of seconds
    EXPECT_EQ(loader.ownPlacements.size(), 3u);       // 9 is not added
  }
}

class CommanderSlotsCallTest : public LoaderCallTest {
 protected:
  // The reset reloads the content, so it has to come before the item table is written for this
  // test.
  void SetUp() override {
    LoaderCallTest::SetUp();
    Reset();
    // Item type 201 grants skill 501.
    WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kItemTable),
                                       {{"201", "0", "501", "1", "100", "0", "name", "icon", "", "", "0"}})});
  }
  // Clears the records and the content while the session of this test is still there, then lets
  // the base classes finish in reverse order.
  void TearDown() override {
    Reset();
    LoaderCallTest::TearDown();
  }
  static void Reset() {
    ProgressRecordManager::Instance().Reset();
    ClientSession::ReloadContent();
  }
};

// The own table is emptied when the request goes out and filled from the
// reply with the slots whose ids and level are all 0 or more.
TEST_F(CommanderSlotsCallTest, TheReplyFillsTheOwnSlotTable) {
  // Four slots, two of them usable: the third has a negative building id and the fourth a negative
  // level. Ids come both as text and as numbers, and both forms must read.
  server_->SetReply(CommanderSlotsRequest::kCommand, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonCodec::Deserialize(R"([
        {"building_id":"4","commander_id":"2","level":"5","commander_variant":"1",
         "item_list":[{"item_id":"9","id":"201","item_text":"1:0.15:0:1,3:12:0:0"}]},
        {"building_id":7,"commander_id":0,"level":1},
        {"building_id":-3,"commander_id":2,"level":1},
        {"building_id":8,"commander_id":6,"level":-2}])"));
  });
  CommanderSlotModel& model = CommanderSlotModel::Instance();
  // An entry for building 99 that the reply does not mention. It must be gone as soon as the
  // request is made, so old slots cannot mix with the new ones.
  model.Assign(99, 5, 1, 0, true, false, {});
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestCommanderSlots();
  EXPECT_TRUE(model.GetOwnTable().empty()) << "emptied before sending";
  EXPECT_EQ(loader.GetPendingMask(), PlayerDataLoader::kCommanderSlotsBit);
  ASSERT_TRUE(PumpUntil([&] { return loader.GetPendingMask() == 0; }));

  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(CommanderSlotsRequest::kCommand).at(0).params),
            R"({"user_id":")" + userId_ + R"("})");
  // Building 7 keeps its key although its commander is 0, so a key in the table does not mean that
  // a commander is assigned.
  EXPECT_EQ(model.GetOwnTable().keys(), (std::vector<int32_t>{4, 7}));
  EXPECT_EQ(model.GetAssigned(7, true), nullptr) << "commander 0: the slot stays, empty";
  std::shared_ptr<ProgressRecord> record = model.GetAssigned(4, true);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(std::make_pair(record->commanderId, record->level), std::make_pair(2, 5));
  ASSERT_TRUE(record->ItemValues);
  std::vector<std::pair<int32_t, int64_t>> values;
  // Compares the raw fixed-point numbers, which makes the check exact and free of rounding
  // tolerance.
  for (const auto& [type, value] : *record->ItemValues) values.emplace_back(Code(type), value.Raw());
  // The first value is the item type's own skill 501 from the table. The others come from the item
  // text, where "1:0.15:0:1" gives type 1 the value 0.15 and "3:12:0:0" gives type 3 the value 12.
  EXPECT_EQ(values, (std::vector<std::pair<int32_t, int64_t>>{
                        {7, Fixed::FromFloat(501.0f).Raw()}, {1, Fixed::FromFloat(0.15f).Raw()}, {3, Fixed::FromFloat(12.0f).Raw()}}));
  EXPECT_TRUE(model.GetVisitedTable().empty());
}

TEST_F(CommanderSlotsCallTest, ADroppedRequestFreesTheBit) {
  server_->SetReply(CommanderSlotsRequest::kCommand,
                    [](const FakeGameServer::Command&) { return FakeGameServer::Element(5); });
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestCommanderSlots();
  // Checked before the failure, since a mask of 0 at the end would say nothing if the bit had
  // never been set.
  EXPECT_EQ(loader.GetPendingMask(), PlayerDataLoader::kCommanderSlotsBit);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(loader.GetPendingMask(), 0);
}

}  // namespace
}  // namespace game
