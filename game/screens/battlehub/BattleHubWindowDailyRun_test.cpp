// The battle hub's daily run and the reward panel's uses against the daily
// run's replies from the fake game server (210021, 210022).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/BattleCallFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/DurationFormatter.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/flow/GameFlowController.h"

namespace game {
namespace {

using Amounts = WalletAmounts;

class BattleHubDailyRunTest : public BattleCallTest {};

TEST_F(BattleHubDailyRunTest, TheDailyRunStatusMakesANewRecordAndTheFinishSettlesIt) {
  BattleHubWindow::RegisterWindow();
  BattleHubWindow* hub = WindowManager::Instance().GetOrCreate<BattleHubWindow>();
  ASSERT_NE(hub, nullptr);
  hub->Open();
  CountUpRewardPanel::RegisterWindow();
  CountUpRewardPanel* panel = WindowManager::Instance().GetOrCreate<CountUpRewardPanel>();
  ASSERT_TRUE(panel);
  panel->Open();
  Reply(210021, R"({"seconds_left":"30","reward_value":"4","status":"2","reward_used":"1","reward_limit":"3"})");
  ServerApi::RequestDailyRun();
  Exchange();
  const DailyRunRecord* run = GameFlowController::Instance().GetDailyRun();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->state, RunState::Finished);
  EXPECT_EQ(run->count, 4);
  EXPECT_EQ(run->seconds, 30);
  EXPECT_EQ(DailyUsageModel::Instance().freeUseLimit, 3);
  EXPECT_EQ(DailyUsageModel::Instance().freeUseCount, 2);
  EXPECT_EQ(hub->dailyStateLabel->GetText(), "#1400");
  EXPECT_EQ(hub->dailyCountdownLabel->GetText(), DurationFormatter::FormatClock(30));
  EXPECT_EQ(hub->dailyCountLabel->GetText(), "4");
  EXPECT_NE(panel->remainingUsesLabel->GetText(), "");

  // The stored uses beyond the limit and the run's finish: BattleCallTest.
}

}  // namespace
}  // namespace game
