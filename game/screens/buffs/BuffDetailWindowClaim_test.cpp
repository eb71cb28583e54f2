// The open buff detail redraws its tiers from a claimed track entry (the
// call's part: TimedCallTest).

#include <gtest/gtest.h>

#include <array>
#include "engine/runtime/Time.h"
#include "game/api/ServerApiTimed.h"
#include "game/models/BuffModel.h"
#include "game/screens/TimedCallScreensFixture_test.h"
#include "game/screens/buffs/BuffDetailWindow.h"

namespace game {
namespace {

using BuffDetailWindowClaimTest = TimedCallScreensTest;

TEST_F(BuffDetailWindowClaimTest, AClaimedTrackEntryRedrawsTheOpenDetailsTiers) {
  BuffModel& model = BuffModel::Instance();
  // The track's reset lies far ahead: the open window's timed refresh (350001
  // once its reset time has passed) stays out of the claims, however many
  // frames a slow run takes.
  model.countdownSeconds = 3600.0f;
  model.countdownReceivedAt = engine::Time::realtimeSinceStartup();
  BuffDetailWindow* detail = Opened<BuffDetailWindow>();
  // The opening's track request is answered first: its reset takes the
  // thresholds from whatever constants are loaded.
  Exchange();
  model.thresholds = {1, 5, 10};
  struct Case {
    const char* reply;
    std::array<int32_t, 3> states;
  } cases[] = {
      {R"({"point_total":0})", {0, 0, 0}},
      {R"({"point_total":"5"})", {1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    model.rewardStates = {1, 2, 1};
    model.tasks.assign(2, BuffModel::BuffTask{});
    Reply(350005, c.reply);
    ServerApi::ClaimTrackEntry(70, 1);
    Exchange();
    EXPECT_EQ(detail->tierStates, c.states);
    CloseBox();
  }
}

}  // namespace
}  // namespace game
