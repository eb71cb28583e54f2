// The timed notice asked for by the player data loader: its pending bit, the
// notice the reply gives the model, and a drop that frees the bit.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/base/PlayerDataLoader.h"
#include "game/json/JsonCodec.h"
#include "game/net/DailyTimeModel.h"
#include "game/net/messages/EventNoticeRequest.h"

namespace game {
namespace {

using testing::ApiTest;

class DailyTimesCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    PlayerDataLoader::ResetForTesting();
    DailyTimeModel::Instance().Reset();
  }
  void TearDown() override {
    PlayerDataLoader::ResetForTesting();
    DailyTimeModel::Instance().Reset();
    ApiTest::TearDown();
  }
};

TEST_F(DailyTimesCallTest, TheReplyBecomesTheNoticeAndFreesTheBit) {
  server_->SetReply(EventNoticeRequest::kCommand, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(
        0, JsonCodec::Deserialize(R"({"notice_id":"7","start":"2215000000","end_time":"2215003600",
            "active":"1","link":"https://example.com/n","title":"Raid week","notice_text":"more",
            "picture":"https://example.com/p.png"})"));
  });
  DailyTimeModel::Instance().extraText = "kept";
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestDailyTimes();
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

TEST_F(DailyTimesCallTest, ADroppedRequestFreesTheBitAndKeepsTheNotice) {
  server_->SetReply(EventNoticeRequest::kCommand,
                    [](const FakeGameServer::Command&) { return FakeGameServer::Element(5); });
  DailyTimeModel::Instance().id = 3;
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestDailyTimes();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(loader.GetPendingMask(), 0);
  EXPECT_EQ(DailyTimeModel::Instance().id, 3);
}

}  // namespace
}  // namespace game
