/*
 * Checks boost times, a daily notice's window and the rebuild of the boost list from a server
 * reply, all against a fixed wall clock. The fixture restarts the client session and resets the
 * notice model around each test, so nothing set in one reaches the next. Times are UTC seconds
 * that SetNow turns into the clock's milliseconds.
 */
#include "game/models/TimedBoostList.h"

#include <gtest/gtest.h>

#include "engine/runtime/WallClock.h"
#include "game/core/GameClock.h"
#include "game/models/DailyTimeModel.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/net/messages/buffs/TimedBoostListRequest.h"
#include "game/core/ClientSession.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class TimedModelsTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Reset();
  }
  // Resets before the base teardown, the reverse order of SetUp, so the models are cleared while
  // the runtime fixture still stands.
  void TearDown() override {
    Reset();
    RuntimeTest::TearDown();
  }
  static void Reset() {
    ClientSession::Restart();
    DailyTimeModel::Instance().Reset();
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
    // Both cases share the list, so without this reset the 2040 case would find four entries of
    // type 3 instead of two.
    list.Reset();
    // The longer end of type 3 is added second, so taking the first match would give 100, not 300.
    // Both ends of type 4 have passed, so their plain maximum would be -1; the expected 0 shows
    // the floor.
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

  // Hiding goes with the notice id: it is done while the id is 7, and changing the id to 8 is
  // enough to make the notice active again.
  notice.SetShowState(0);
  EXPECT_EQ(notice.GetShowState(), 0);
  EXPECT_FALSE(notice.IsActive());
  notice.id = 8;  // a new notice shows again
  EXPECT_TRUE(notice.IsActive());

  // Notice 8 was not hidden, so each check below fails for one reason: first the switch, then a
  // start one second after now.
  notice.enabled = false;
  EXPECT_FALSE(notice.IsActive());
  notice.enabled = true;
  notice.startTime = 2215000001;
  EXPECT_FALSE(notice.IsActive());
}

// The list reply rebuilds the list as far as it was read, also a reply
// refused part-way; one that read no count leaves the list as it was.
TEST_F(TimedModelsTest, TheListReplyRebuildsTheListAsFarAsItWasRead) {
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    std::vector<int32_t> types;
    int32_t value;
  };
  // An expected {7} with 5 is the state seeded in the loop, so the reply left the list alone. An
  // expected {} with 1 means the list was emptied and the count taken before the reply was
  // refused.
  const Case cases[] = {
      {"a first table that is a text still reads the second",
       R"({"count":"1","boost_table1":"none","boost_table2":{"4":"10"}})", true, {4}, 1},
      {"a second table that is no object", R"({"count":2,"boost_table1":{"2":"10"},"boost_table2":[]})", true, {2}, 2},
      {"no second table", R"({"count":1,"boost_table1":{"2":"10"}})", false, {2}, 1},
      {"no first table", R"({"count":1,"boost_table2":{"2":"10"}})", false, {}, 1},
      {"no count keeps the list", R"({"boost_table1":{},"boost_table2":{}})", false, {7}, 5},
      {"a type that is no number", R"({"count":1,"boost_table1":{"x":"10"},"boost_table2":{}})", false, {}, 1},
      {"an end time that is a number", R"({"count":1,"boost_table1":{"2":10},"boost_table2":{}})", false, {}, 1},
      {"no payload keeps the list", "null", false, {7}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientSession::Restart();
    TimedBoostList& list = TimedBoostList::Instance();
    list.value = 5;
    list.Add({7, 1});
    TimedBoostListRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    // Applied even when the reply was refused, because what a partly read reply does to the list
    // is the point of the test.
    list.ApplyList(m);
    std::vector<int32_t> types;
    for (const TimedBoostEntry& e : list.boosts) types.push_back(e.type);
    EXPECT_EQ(types, c.types);
    EXPECT_EQ(list.value, c.value);
  }
}

}  // namespace
}  // namespace game
