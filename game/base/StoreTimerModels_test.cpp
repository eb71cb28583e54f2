// The store timer models: the timed list asked for until its reply, its first
// active value, and the store bonus's factors and remaining time.

#include <gtest/gtest.h>

#include "engine/runtime/WallClock.h"
#include "game/models/StoreBonusModel.h"
#include "game/models/TimedList.h"
#include "game/core/ClientSession.h"
#include "game/data/DataTestFixture_test.h"
#include "game/net/NetworkManager.h"

namespace game {
namespace {

// The session restarts on both sides of a test, so list entries or bonus values set by one test do
// not reach the next. The clock is reset too, because the last test fixes it.
class StoreTimerModelsTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    DataTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    engine::WallClock::Reset();
    DataTest::TearDown();
  }
};

TEST_F(StoreTimerModelsTest, TheTimedListIsAskedForUntilItsReplyCompletes) {
  TimedList& list = TimedList::Instance();
  // This entry stands for stale content: Refresh has to empty the list while it waits for the
  // reply.
  list.entries.push_back({});
  list.Refresh();
  list.Refresh();
  const auto& queued = NetworkManager::Instance().commands();
  ASSERT_EQ(queued.size(), 2u) << "loaded only once a reply has completed";
  EXPECT_TRUE(list.entries.empty());
  // The cast is unchecked and relies on the first queued command being the one the first Refresh
  // sent.
  auto& reply = static_cast<TimedListRequest&>(*queued[0]);
  reply.entries.push_back({.id = 4, .extra1 = 7});
  reply.Complete();
  EXPECT_TRUE(list.loaded);
  ASSERT_EQ(list.entries.size(), 1u);
  list.Refresh();
  EXPECT_EQ(NetworkManager::Instance().commands().size(), 2u);
}

TEST_F(StoreTimerModelsTest, TheFirstActiveValueSkipsEntriesWithoutAStoreProductRow) {
  // Package 1 is a store product, 2 is not, 3 has no row.
  WriteTable(std::string(ResourceNames::kPackageTable),
             {{"1", "1", "", "", "", "", "0", "p1", "", "", "0", "", "", "0", "", "", "", ""},
              {"2", "0", "", "", "", "", "0", "p2", "", "", "0", "", "", "0", "", "", "", ""}});
  TimedList& list = TimedList::Instance();
  EXPECT_EQ(list.GetFirstActiveValue(), 0);
  // The reading stops at the first entry that passes: 3 has no row, 2 is no store product, the
  // first 1 has value 0, so the second 1 gives 5.
  list.entries = {{.id = 3, .extra1 = 9}, {.id = 2, .extra1 = 8}, {.id = 1, .extra1 = 0}, {.id = 1, .extra1 = 5}};
  EXPECT_EQ(list.GetFirstActiveValue(), 5);
}

TEST_F(StoreTimerModelsTest, TheBonusFactorsAndRemainingTime) {
  StoreBonusModel& bonus = StoreBonusModel::Instance();
  // The factors go to fixed keys by position. The ninth belongs to key 8, which is why 9 appears
  // fourth in the key-ordered text.
  bonus.SetFactors({1, 2, 3, 4, 5, 6, 7, 8, 9});
  std::string keys;
  for (const auto& [key, factor] : bonus.factors) keys += std::to_string(key) + "=" + std::to_string(int(factor)) + " ";
  EXPECT_EQ(keys, "2=1 3=2 7=3 8=9 550=4 1200=5 2600=6 7000=7 15000=8 ");

  engine::WallClock::SetFixedUtcMillis(1'800'000'000'000);
  const int64_t now = 1'800'000'000;
  // The end itself already counts as over, a past end is held at 0 instead of -5, and states 2 and
  // 3 give 0 despite 90 seconds to go.
  struct Case {
    int32_t state;
    int64_t end;
    int32_t left;
  } cases[] = {{1, now + 90, 90}, {1, now, 0}, {1, now - 5, 0}, {2, now + 90, 0}, {3, now + 90, 0}};
  for (const Case& c : cases) {
    bonus.state = StoreBonusState{c.state};
    bonus.endTime = c.end;
    EXPECT_EQ(bonus.GetRemainingSeconds(), c.left) << c.state << " " << c.end - now;
  }
  bonus.text = "x";
  bonus.flag = true;
  bonus.Reset();
  EXPECT_EQ(bonus.state, StoreBonusState::None);
  EXPECT_TRUE(bonus.text.empty());
  EXPECT_FALSE(bonus.flag);
  EXPECT_EQ(bonus.factors.size(), 9u) << "the factors stay until the next store timers";
}

}  // namespace
}  // namespace game
