// The local server's reward calendar on the demo file, read back with the
// client's own messages of 360006 and 360008, across the server's days.

#include "tools/localserver/LocalFeaturesE.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/buffs/SlotFeatureStateRequest.h"
#include "game/net/messages/buffs/SlotValueReportRequest.h"
#include "game/screens/rewards/RewardCalendarWindow.h"

namespace localserver {
namespace {

using game::JsonData;
using game::RewardCalendarWindow;
using game::SlotFeatureStateRequest;

class LocalFeaturesETest : public ::testing::Test {
 protected:
  bool Exchange(game::ServerRequest& message) {
    const std::optional<JsonData> params = message.GetParams();
    const JsonData payload = features_.Reply(message.command, params.value_or(JsonData()));
    return message.ReadReply(&payload);
  }
  // What the client reads of a calendar reply.
  struct Read {
    int32_t day = 0, suppress = 0, followUps = 0;
    std::vector<game::SlotEntryRecord> entries;
  };
  Read Calendar() {
    SlotFeatureStateRequest calendar(nullptr);
    EXPECT_TRUE(Exchange(calendar));
    return {calendar.CurrentDay(), calendar.ShowSuppress(), calendar.FollowUpCount(), calendar.entries};
  }
  void ClaimDay(int32_t day) {
    game::SlotValueReportRequest claim(nullptr);
    claim.reportValue = day;
    EXPECT_TRUE(Exchange(claim));
  }
  static std::vector<int32_t> ClaimMarks(const Read& calendar) {
    std::vector<int32_t> marks;
    for (const game::SlotEntryRecord& day : calendar.entries) marks.push_back(day.value);
    return marks;
  }

  int64_t now_ = 1'700'000'000;
  LocalFeaturesE features_{LOCALSERVER_TEST_CONTENT_DIR, [this] { return now_; }};
};

TEST_F(LocalFeaturesETest, TheDemoRunStartsWithTodaysRewardTakenAndSevenDaysOfRewards) {
  const Read calendar = Calendar();
  EXPECT_EQ(calendar.day, 1);
  EXPECT_EQ(calendar.suppress, 1) << "no calendar over the boot";
  EXPECT_EQ(calendar.followUps, 0);
  ASSERT_EQ(calendar.entries.size(), RewardCalendarWindow::kDays);
  EXPECT_EQ(ClaimMarks(calendar), (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0}));
  for (size_t i = 0; i + 1 < calendar.entries.size(); ++i) {
    EXPECT_TRUE(RewardCalendarWindow::IsItemReward(calendar.entries[i])) << i;
    EXPECT_GT(calendar.entries[i].count, 0) << i;
  }
  EXPECT_FALSE(RewardCalendarWindow::IsItemReward(calendar.entries.back())) << "day 7 is a commander";
  EXPECT_EQ(calendar.entries[0].entryId, 3001);
}

TEST_F(LocalFeaturesETest, TheDayMovesOnWithTheServersDayAndEachDayIsTakenOnceOnItsOwnDay) {
  Calendar();  // the run's first request: the days count from here
  const int64_t start = now_;
  // Each step: seconds since the first request, a claim sent (0 none),
  // then what the calendar says.
  const struct {
    int64_t at;
    int32_t claim;
    int32_t day, suppress;
    std::vector<int32_t> marks;
  } steps[] = {
      {86399, 0, 1, 1, {1, 0, 0, 0, 0, 0, 0}},      // the first day is not over
      {86400, 0, 2, 0, {1, 0, 0, 0, 0, 0, 0}},      // the next day is open
      {86500, 3, 2, 0, {1, 0, 0, 0, 0, 0, 0}},      // a day not yet come is not taken
      {86600, 2, 2, 1, {1, 1, 0, 0, 0, 0, 0}},      // today's is, once
      {86700, 2, 2, 1, {1, 1, 0, 0, 0, 0, 0}},
      {3 * 86400, 0, 4, 0, {1, 1, 0, 0, 0, 0, 0}},  // day 3 passed untaken
      {3 * 86400, 3, 4, 0, {1, 1, 0, 0, 0, 0, 0}},  // and stays missed
      {6 * 86400, 7, 7, 1, {1, 1, 0, 0, 0, 0, 1}},
      {7 * 86400, 8, 8, 0, {1, 1, 0, 0, 0, 0, 1}},  // past the seventh day: over, nothing taken
  };
  for (const auto& step : steps) {
    now_ = start + step.at;
    if (step.claim != 0) ClaimDay(step.claim);
    const Read calendar = Calendar();
    SCOPED_TRACE(step.at);
    EXPECT_EQ(calendar.day, step.day);
    EXPECT_EQ(calendar.suppress, step.suppress);
    EXPECT_EQ(ClaimMarks(calendar), step.marks);
  }
}

// The tour's set-up: today's reward made to wait, then taken again as it
// was; each step says what it found, and the calendar reads as it sets.
TEST_F(LocalFeaturesETest, TodaysRewardIsSetWaitingAndTakenAgainAsItWas) {
  const struct {
    bool taken;
    bool before;
    int32_t suppress;
    std::vector<int32_t> marks;
  } steps[] = {
      {false, true, 0, {0, 0, 0, 0, 0, 0, 0}},  // the demo's taken day waits
      {false, false, 0, {0, 0, 0, 0, 0, 0, 0}},
      {true, false, 1, {1, 0, 0, 0, 0, 0, 0}},  // put back: taken, as the file has it
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.taken);
    EXPECT_EQ(features_.SetTodayTakenForSetup(step.taken), step.before);
    const Read calendar = Calendar();
    EXPECT_EQ(calendar.day, 1);
    EXPECT_EQ(calendar.suppress, step.suppress);
    EXPECT_EQ(ClaimMarks(calendar), step.marks);
  }
}

// The tour's set-up of the commander's day: the server's day moved to the
// seventh, its reward claimed as the client claims it, then the claim and
// the day put back; the days still count on from the day put back.
TEST_F(LocalFeaturesETest, TheCurrentDayMovesToTheCommandersDayAndBackAsItWas) {
  EXPECT_EQ(features_.SetCurrentDayForSetup(7), 1);
  Read calendar = Calendar();
  EXPECT_EQ(calendar.day, 7);
  EXPECT_EQ(calendar.suppress, 0) << "the seventh day's reward waits";
  ASSERT_EQ(calendar.entries.size(), RewardCalendarWindow::kDays);
  EXPECT_FALSE(RewardCalendarWindow::IsItemReward(calendar.entries.back()));
  ClaimDay(7);
  calendar = Calendar();
  EXPECT_EQ(calendar.suppress, 1);
  EXPECT_EQ(ClaimMarks(calendar), (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 1}));

  EXPECT_TRUE(features_.SetTodayTakenForSetup(false));
  EXPECT_EQ(features_.SetCurrentDayForSetup(1), 7);
  calendar = Calendar();
  EXPECT_EQ(calendar.day, 1);
  EXPECT_EQ(calendar.suppress, 1);
  EXPECT_EQ(ClaimMarks(calendar), (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0}));
  now_ += LocalFeaturesE::kDaySeconds;
  EXPECT_EQ(Calendar().day, 2);
}

}  // namespace
}  // namespace localserver
