// The wave-defence lobby's values: entries and their regeneration, the
// entry price, the unlock test and the loadout's time left.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/runtime/WallClock.h"
#include "game/base/PlayerProfile.h"
#include "game/battle/control/BattleState.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/flow/TutorialManager.h"

namespace game {
namespace {

// Fits in 32 bits, which the casts to the loadout's end time below rely on.
constexpr int64_t kNow = 1'700'000'000;

// Pins the wall clock to kNow, so elapsed times come out exact. The profile and tutorial
// singletons are reset afterwards because the unlock test writes to them.
class BattleLobbyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WallClock::SetFixedUtcMillis(kNow * 1000);
    GameClock::ResetForTesting();
    BattleState::Instance().Reset();
  }
  void TearDown() override {
    BattleState::Instance().Reset();
    PlayerProfile::Instance().Reset();
    TutorialManager::ResetForTesting();
    GameClock::ResetForTesting();
    engine::WallClock::Reset();
  }
  static BattleState& State() { return BattleState::Instance(); }
};

TEST_F(BattleLobbyTest, UsingAnEntryStartsTheClockOnlyWhenTheStockWasFull) {
  struct Case {
    int32_t entries;
    int32_t left;
    int64_t clock;
  };
  // The maximum is 3 until the game constants say otherwise.
  for (const Case c : {Case{3, 2, kNow}, Case{2, 1, 500}, Case{0, 0, 500}}) {
    SCOPED_TRACE(c.entries);
    State().entries = c.entries;
    State().entryRegenStart = 500;
    State().ConsumeEntry();
    EXPECT_EQ(State().GetEntries(), c.left);
    EXPECT_EQ(State().entryRegenStart, c.clock);
  }
}

TEST_F(BattleLobbyTest, RegenerationCreditsWholePeriodsUpToTheMaximum) {
  struct Case {
    const char* name;
    int64_t elapsed;
    int32_t entries;
    int32_t after;
    int64_t clockMoved;
    int32_t secondsToNext;
  };
  // 43200 s a period: 30 h are two periods and 6 h into the third.
  for (const Case c : {Case{"30 h, capped", 108000, 2, 3, 86400, 21600}, Case{"30 h", 108000, 0, 2, 86400, 21600},
                       Case{"inside the first period", 100, 1, 1, 0, 43100}}) {
    SCOPED_TRACE(c.name);
    State().entries = c.entries;
    State().entryRegenStart = kNow - c.elapsed;
    EXPECT_EQ(State().UpdateEntries(), c.secondsToNext);
    EXPECT_EQ(State().GetEntries(), c.after);
    EXPECT_EQ(State().entryRegenStart, kNow - c.elapsed + c.clockMoved);
    EXPECT_EQ(State().AreEntriesFull(), c.after == 3);
  }
}

TEST_F(BattleLobbyTest, AnEntryIsPaidForOnlyWhenNoneIsLeft) {
  State().SetEntryPrice(50);
  State().entries = 1;
  // The stored price of 50 is kept while entries remain; the getter reports 0 until the stock is
  // empty.
  EXPECT_EQ(State().GetEntryPrice(), 0);
  State().entries = 0;
  EXPECT_EQ(State().GetEntryPrice(), 50);
}

TEST_F(BattleLobbyTest, TheModeOpensAtTheMainLevelOnceTheTutorialIsPastItsStep) {
  struct Case {
    int32_t level;
    bool done;
    int32_t step;
    bool open;
  };
  // The required level is 4 here. Step 3001 itself is not enough, a finished tutorial makes the
  // step irrelevant, and neither makes up for level 3.
  for (const Case c : {Case{4, false, 3002, true}, Case{4, false, 3001, false}, Case{4, true, 1, true},
                       Case{3, true, 3002, false}}) {
    SCOPED_TRACE(std::to_string(c.level) + " at step " + std::to_string(c.step));
    PlayerProfile::Instance().SetValue(1, c.level);
    TutorialManager::Instance().SetDone(c.done);
    TutorialManager::Instance().SetStep(c.step);
    EXPECT_EQ(BattleState::IsLevelFeatureUnlocked(), c.open);
  }
}

TEST_F(BattleLobbyTest, TheLoadoutShowsItsTimeLeftOrThatItHasExpired) {
  State().loadoutEndTime = static_cast<int32_t>(kNow + 90);
  EXPECT_EQ(State().GetLoadoutRemainingText(), DurationFormatter::Format(90));
  // An end time equal to now already counts as expired, not as 0 seconds left.
  for (const int64_t end : {kNow, kNow - 5}) {
    State().loadoutEndTime = static_cast<int32_t>(end);
    EXPECT_EQ(State().GetLoadoutRemainingText(), BattleState::kLoadoutExpiredText);
  }
}

}  // namespace
}  // namespace game
