#include "game/models/TimedBoostList.h"

#include <gtest/gtest.h>

#include "engine/runtime/WallClock.h"
#include "game/core/GameClock.h"
#include "game/models/DailyTimeModel.h"
#include "game/platform/ClientSettings.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class TimedModelsTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    RuntimeTest::TearDown();
  }
  static void Reset() {
    GameClock::ResetForTesting();
    TimedBoostList::ResetForTesting();
    DailyTimeModel::Instance().Reset();
    ClientSettings::ResetForTesting();
  }
  static void SetNow(int64_t seconds) { engine::WallClock::SetFixedUtcMillis(seconds * 1000); }
};

TEST_F(TimedModelsTest, RemainingSecondsAreTheLongestOfTheTypeAndPass2038) {
  struct Case {
    const char* name;
    int64_t now;
  };
  // 2024, and 2040 (past the 32-bit seconds range).
  for (const Case& c : {Case{"2024", 1710072000}, Case{"2040", 2215000000}}) {
    SCOPED_TRACE(c.name);
    SetNow(c.now);
    TimedBoostList& list = TimedBoostList::Instance();
    list.Reset();
    list.Add({3, c.now + 100});
    list.Add({4, c.now - 5});
    list.Add({3, c.now + 300});
    list.Add({4, c.now - 1});
    EXPECT_EQ(list.GetRemainingSeconds(3), 300);
    EXPECT_EQ(list.GetRemainingSeconds(4), 0);  // all ended
    EXPECT_EQ(list.GetRemainingSeconds(9), 0);  // none
    ASSERT_EQ(list.GetByType(3).size(), 2u);
    EXPECT_EQ(list.GetByType(3)[1].endTime, c.now + 300);
  }
}

TEST_F(TimedModelsTest, ANoticeIsActiveInsideItsWindowUnlessThePlayerHidIt) {
  SetNow(2215000000);
  DailyTimeModel& notice = DailyTimeModel::Instance();
  notice.id = 7;
  notice.startTime = 2214999000;
  notice.endTime = 2215000000;  // the end second counts
  notice.enabled = true;
  EXPECT_EQ(notice.GetShowState(), 1);
  EXPECT_TRUE(notice.IsActive());

  notice.SetShowState(0);
  EXPECT_EQ(notice.GetShowState(), 0);
  EXPECT_FALSE(notice.IsActive());
  notice.id = 8;  // a new notice shows again
  EXPECT_TRUE(notice.IsActive());

  notice.enabled = false;
  EXPECT_FALSE(notice.IsActive());
  notice.enabled = true;
  notice.startTime = 2215000001;
  EXPECT_FALSE(notice.IsActive());
}

}  // namespace
}  // namespace game
