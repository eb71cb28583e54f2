// The daily reward reply of an unclaimed day opens the calendar on that
// reply (when it opens: TimedCallTest).

#include <gtest/gtest.h>

#include "game/api/ServerApiTimed.h"
#include "game/screens/TimedCallScreensFixture_test.h"
#include "game/screens/rewards/RewardCalendarWindow.h"

namespace game {
namespace {

using RewardCalendarWindowReplyTest = TimedCallScreensTest;

TEST_F(RewardCalendarWindowReplyTest, AnUnclaimedDayOpensTheCalendarOnTheReply) {
  Reply(360006, R"({"slot_first":1,"slot_second":2,"slot_third":3,"slot_fourth":0,"slot_fifth":0,)"
                R"("slot_values":[50],"slot_entries":[{"slot_entry_id":7,"slot_count":1,"kind":2}]})");
  ServerApi::RequestDailyRewards();
  Exchange();
  RewardCalendarWindow* window = Shown<RewardCalendarWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->reply.currentDay, 3);
  ASSERT_EQ(window->reply.days.size(), 1u);
  EXPECT_EQ(window->reply.days[0].entryId, 7);
  EXPECT_EQ(window->reply.days[0].value, 50);
  window->Close();
}

}  // namespace
}  // namespace game
