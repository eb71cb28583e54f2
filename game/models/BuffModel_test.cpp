// The buff model's rules: the time-skip discount of a running buff and the
// three-step reward track.

#include "game/core/ClientSession.h"
#include "game/models/BuffModel.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/WallClock.h"
#include "game/core/GameClock.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

constexpr int64_t kNow = 1710072000;  // seconds

class BuffModelTest : public engine::RuntimeTest {
 protected:
  // The model is one shared instance, so each test starts from a known track. The thresholds are
  // written after Reset, since Reset may take them from the game constants, and the expected
  // states below count on 20, 50 and 100.
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    engine::WallClock::SetFixedUtcMillis(kNow * 1000);
    model().Reset();
    model().thresholds = {20, 50, 100};
    model().rewardStates = {};
    model().progress = 0;
  }
  void TearDown() override {
    model().Reset();
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  static BuffModel& model() { return BuffModel::Instance(); }
  static void AddDiscount(int32_t id, int32_t percent, bool active, int64_t start, int64_t duration) {
    BuffModel::TimedBuff buff;
    buff.id = id;
    buff.type = BuffModel::kDiscountType;
    buff.percent = percent;
    buff.active = active;
    buff.startTime = start;
    buff.duration = duration;
    model().buffs[id] = buff;
  }
};

// A buff runs from its start, that second included, to start + duration, that second excluded:
// started at kNow it gives 100 x 0.9 = 90, while a start at kNow - 100 with duration 100 has ended
// and leaves 100. The floor of 1 holds without a buff too, so an amount of 0 becomes 1.
TEST_F(BuffModelTest, TheDiscountAppliesOnlyWhileItsBuffRuns) {
  const struct {
    const char* name;
    bool withBuff, active;
    int64_t start, duration;
    int32_t amount, expected;
  } cases[] = {
      {"no buff keeps the amount", false, false, 0, 0, 15, 15},
      {"no buff: 1 stays 1", false, false, 0, 0, 1, 1},
      {"no buff: 0 costs 1", false, false, 0, 0, 0, 1},
      {"10 % of 15 truncates 13.5", true, true, kNow - 10, 100, 15, 13},
      {"starts exactly now", true, true, kNow, 100, 100, 90},
      {"ended exactly now", true, true, kNow - 100, 100, 100, 100},
      {"not started yet", true, true, kNow + 1, 100, 100, 100},
      {"inactive", true, false, kNow - 10, 100, 100, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share the model, so a buff left by an earlier case would discount a case that has
    // none.
    model().buffs.clear();
    if (c.withBuff) AddDiscount(5, 10, c.active, c.start, c.duration);
    EXPECT_EQ(model().ApplyDiscount(c.amount), c.expected);
  }
}

// The lookup stops at the first buff of the type, running or not: id 4 is inactive and hides id 9,
// which runs at 50 percent, so the discount is 0. Id 1 is lower still but has type 49 and is
// passed over.
TEST_F(BuffModelTest, TheFirstDiscountBuffInIdOrderDecides) {
  BuffModel::TimedBuff other;
  other.id = 1;
  other.type = 49;
  model().buffs[1] = other;
  AddDiscount(9, 50, true, kNow - 1, 100);
  AddDiscount(4, 0, false, kNow - 1, 100);  // inactive, and first of its type
  ASSERT_NE(model().FindBuffOfType(BuffModel::kDiscountType), nullptr);
  EXPECT_EQ(model().FindBuffOfType(BuffModel::kDiscountType)->id, 4);
  EXPECT_EQ(model().GetDiscountPercent(), 0);
  EXPECT_EQ(model().FindBuffOfType(3), nullptr);
}

TEST_F(BuffModelTest, TheTrackFollowsItsProgress) {
  model().SetProgress(50);
  EXPECT_EQ(model().GetProgress(), 50);
  EXPECT_EQ(model().GetRewardState(0), BuffModel::kClaimable);
  EXPECT_EQ(model().GetRewardState(1), BuffModel::kClaimable);
  EXPECT_EQ(model().GetRewardState(2), BuffModel::kLocked);
  // The result tells whether the track started again, not whether the claim worked: this claim
  // succeeds and still gives false.
  EXPECT_FALSE(model().ClaimReward(0));
  model().SetProgress(60);  // a claimed step stays claimed while reached
  EXPECT_EQ(model().GetRewardState(0), BuffModel::kClaimed);
  model().SetProgress(30);  // step 2 is no longer reached
  EXPECT_EQ(model().GetRewardState(0), BuffModel::kClaimed);
  EXPECT_EQ(model().GetRewardState(1), BuffModel::kLocked);
  // Outside the track: nothing happens.
  EXPECT_EQ(model().GetRewardState(3), BuffModel::kLocked);
  EXPECT_EQ(model().GetRewardState(-1), BuffModel::kLocked);
  EXPECT_FALSE(model().ClaimReward(3));
  EXPECT_FALSE(model().ClaimReward(-1));
}

TEST_F(BuffModelTest, ClaimingTheLastStepStartsTheTrackAgain) {
  model().SetProgress(100);
  // The steps are claimed out of order to show that the restart depends on all three being
  // claimed, not on which comes last.
  EXPECT_FALSE(model().ClaimReward(2));
  EXPECT_FALSE(model().ClaimReward(0));
  EXPECT_TRUE(model().ClaimReward(1));
  EXPECT_EQ(model().GetProgress(), 0);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(model().GetRewardState(i), BuffModel::kLocked) << i;
}

// With progress 60 and flags 1, 0, 0 the first step is claimed, the second is claimable as 60 >=
// 50, and the third locks although it was claimed before: a 0 flag overrides a local claim. A
// single flag rewrites just the first step.
TEST_F(BuffModelTest, TheServersStatesSetEachFlaggedStep) {
  const struct {
    const char* name;
    int32_t progress;
    std::vector<int32_t> flags;
    std::array<int32_t, 3> before, after;
  } cases[] = {
      {"claimed, reached, locked", 60, {1, 0, 0}, {0, 0, 2}, {2, 1, 0}},
      {"a claimed flag wins below the threshold", 0, {0, 0, 1}, {0, 0, 0}, {0, 0, 2}},
      {"steps past the flags keep theirs", 100, {0}, {2, 2, 2}, {1, 2, 2}},
      {"exactly the threshold is reached", 20, {0, 0, 0}, {2, 2, 2}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model().rewardStates = c.before;
    model().SetProgressStates(c.progress, c.flags);
    EXPECT_EQ(model().progress, c.progress);
    EXPECT_EQ(model().rewardStates, c.after);
  }
}

}  // namespace
}  // namespace game
