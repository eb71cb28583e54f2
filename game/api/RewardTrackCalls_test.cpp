// The timed buff list (350001) against the fake game server: what the reply
// leaves in the buff model (its tasks, countdown, premium mode and buffs,
// the first buff of an id kept), also when it is refused part-way.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiStore.h"
#include "game/core/ClientSession.h"
#include "game/json/JsonCodec.h"
#include "game/models/BuffModel.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

class RewardTrackCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    // Set back by hand because it is a static member that the tests write directly, and a
    // left-over value would shift the display end of later buffs.
    BuffModel::displayHours = 0;
    ApiTest::TearDown();
  }
  static BuffModel& Model() { return BuffModel::Instance(); }
};

TEST_F(RewardTrackCallTest, TheListFillsTheModelAndTheFirstBuffOfAnIdStays) {
  BuffModel::displayHours = 2;
  // Numbers come both as text and plain. The first buff ends at 100 + 50 = 150, and two display
  // hours add 7200 seconds, giving 7350. The second entry repeats id 71 with 99 percent and must
  // not replace the 10.
  ScriptReply(350001, JsonCodec::Deserialize(R"({"first_number":"4","buff_ids":[1,"2"],
      "settings":{"slots":[{"slot":1,"value":"2","second_value":3,"fourth_value":4,"buff_ids":5}],
                  "ratio":"12.5","buff_mode":"2"},
      "buffs":[{"building_id":"71","effect_kind":"71","category":"1","value":"10","buff_start":"100",
                "duration":"50","active":"1"},
               {"building_id":"71","effect_kind":"2","category":"1","value":"99"}]})"));
  ServerApi::RequestRewardTrack();
  Exchange();
  ASSERT_EQ(Model().tasks.size(), 1u);
  // The fifth value comes from the slot's own "buff_ids", not from the list of that name at the
  // top of the reply.
  EXPECT_EQ(Model().tasks[0].values[4], 5);
  EXPECT_FLOAT_EQ(Model().countdownSeconds, 12.5f);
  EXPECT_EQ(Model().premiumMode, 2);
  ASSERT_EQ(Model().buffs.size(), 1u);
  const BuffModel::TimedBuff& buff = Model().buffs.at(71);
  EXPECT_EQ(buff.percent, 10);  // the first buff of an id stays
  EXPECT_EQ(buff.endTime, 150);
  EXPECT_EQ(buff.displayEnd, 150 + 2 * 3600);
  EXPECT_TRUE(buff.active);
}

TEST_F(RewardTrackCallTest, ARefusedListLeavesWhatItReadBeforeItWentWrong) {
  // Three old tasks, so that finding one afterwards shows the list was emptied before the new slot
  // was added.
  Model().tasks.resize(3);
  // The settings have no "buff_mode" here. The slot and the ratio come before that point and stay
  // in the model; the buffs come after it and are not reached.
  ScriptReply(350001, JsonCodec::Deserialize(R"({"settings":{"slots":[{"slot":1,"value":2,"second_value":3,
      "fourth_value":4,"buff_ids":5}],"ratio":"3"},"buffs":[{"building_id":"1"},2]})"));
  ServerApi::RequestRewardTrack();
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(Model().tasks.size(), 1u);
  EXPECT_FLOAT_EQ(Model().countdownSeconds, 3.0f);
  EXPECT_TRUE(Model().buffs.empty()) << "the reading stopped in the settings, before the buffs";
  // Answers the error box and lets things settle, so that the second run below waits for a box of
  // its own instead of finding this one.
  for (auto& box : boxes()) box.onButton();
  Settle();

  // Without settings the tasks end up empty. The buffs are read one by one: id 1 is stored, then
  // the bare 2 ends the reading, and nothing already stored is taken back.
  ScriptReply(350001, JsonCodec::Deserialize(R"({"buffs":[{"building_id":"1"},2]})"));
  ServerApi::RequestRewardTrack();
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(Model().tasks.empty());
  ASSERT_EQ(Model().buffs.size(), 1u);
  EXPECT_TRUE(Model().buffs.contains(1));
  for (auto& box : boxes()) box.onButton();
  Settle();
}

}  // namespace
}  // namespace game
