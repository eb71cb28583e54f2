// The visitor cycle's price and the replies' effect on the count of awaited
// replies (the cycle against the server is in the server API's tests).

#include "game/core/StateFlowMachine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/ClientSettings.h"

namespace game {
namespace {

class StateFlowMachineTest : public ::testing::Test {
 protected:
  // Settings are shared by the whole test program, so each test starts from reset ones whatever
  // ran before.
  void SetUp() override { ClientSettings::ResetForTesting(); }
  void TearDown() override {
    ClientSettings::ResetForTesting();
    StateFlowMachine::Instance().Reset();
    // The price test leaves the base price at 30; the machine is a shared instance, so the default
    // must be put back for later tests.
    StateFlowMachine::Instance().RefreshBasePrice = StateFlowMachine::kDefaultRefreshPrice;
  }
};

TEST_F(StateFlowMachineTest, ThePriceIsTheFloatProductRoundedUp) {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  for (int32_t p = 1; p <= 100; ++p) {
    ClientSettings::Instance().SetSecondCostPercent(p);
    // The expected price is computed in float as well, because the ceiling would turn a tiny
    // rounding excess into a whole extra unit.
    const float fraction = static_cast<float>(p) / 100.0f;
    const float product = 100.0f * fraction;
    EXPECT_EQ(machine.GetRefreshPrice(), static_cast<int32_t>(std::ceil(product))) << p;
  }
  ClientSettings::Instance().SetSecondCostPercent(33);
  EXPECT_EQ(machine.GetRefreshPrice(), 33);
  ClientSettings::Instance().SetSecondCostPercent(75);
  machine.RefreshBasePrice = 30;
  EXPECT_EQ(machine.GetRefreshPrice(), 23);  // 22.5 rounded up
}

TEST_F(StateFlowMachineTest, RepliesNeverTakeTheAwaitedCountBelowZero) {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  machine.PendingReplies = 0;
  // With nothing awaited, replies still deliver their data: the 4 comes from the status reply, the
  // 456 from the later dismiss reply.
  machine.OnStatusReply(123, 4);
  machine.OnReplyRefused();
  machine.OnDismissReply(456);
  EXPECT_EQ(machine.PendingReplies, 0);
  EXPECT_EQ(machine.NextVisitTime, 456);
  EXPECT_EQ(machine.PaidRefreshesLeft, 4);
  machine.PendingReplies = 2;
  machine.OnRewardReply(RewardSet{});
  EXPECT_EQ(machine.PendingReplies, 1);
  EXPECT_TRUE(machine.CurrentRewardSet);
}

}  // namespace
}  // namespace game
