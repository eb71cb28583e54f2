// The HUD's wallet counters, driven through the frame loop: the first
// refresh settles, a change counts for half a second and ends on the amount,
// a gain pulses once, a change during a run restarts that count, and the
// bars follow the storage limits.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include "engine/object/GameObject.h"
#include "game/models/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

class MainHudCounterTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    PlayerData::SetCapacity1(2000);
    PlayerData::SetCapacity2(2000);
    PlayerData::SetCapacity3(2000);
    SetWallet(100, 200, 300, 50);
    MainHudWindow::RegisterWindow();
    ObjectPlacementWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
  }
  std::string Count(size_t i) const { return hud_->resourceLabels[i]->GetText(); }
  static bool Pulsing(const engine::Ref<Element2D>& effect) {
    return effect->gameObject()->GetComponent<TimescaleIndependentAnimation>()->IsPlaying();
  }
  MainHudWindow* hud_ = nullptr;
};

TEST_F(MainHudCounterTest, TheFirstRefreshShowsTheWalletAtOnce) {
  EXPECT_EQ(Count(0), "100");
  EXPECT_EQ(Count(1), "200");
  EXPECT_EQ(Count(2), "300");
  EXPECT_EQ(hud_->premiumLabel->GetText(), "50");
  EXPECT_FALSE(hud_->countersAnimating);
  EXPECT_FLOAT_EQ(hud_->resourceBars[2]->GetValue(), 0.15f);
  EXPECT_FALSE(Pulsing(hud_->resourceGainEffects[0]));
}

TEST_F(MainHudCounterTest, NoGainEffectPlaysWhileTheCompanionWindowWasNeverMade) {
  ASSERT_EQ(WindowManager::Instance().Get<ObjectPlacementWindow>(), nullptr);
  SetWallet(1100, 200, 300, 50);
  EXPECT_TRUE(hud_->countersAnimating) << "the count runs all the same";
  EXPECT_FALSE(Pulsing(hud_->resourceGainEffects[0]));
}

TEST_F(MainHudCounterTest, AGainCountsForHalfASecondEndsExactlyAndPulsesOnce) {
  ObjectPlacementWindow* items = WindowManager::Instance().GetOrCreate<ObjectPlacementWindow>();
  ASSERT_NE(items, nullptr);
  items->Close();
  SetWallet(1100, 200, 300, 40);  // the wallet's notification refreshes the HUD
  EXPECT_TRUE(hud_->countersAnimating);
  EXPECT_TRUE(Pulsing(hud_->resourceGainEffects[0]));
  EXPECT_TRUE(Pulsing(items->gainEffects[ObjectPlacementWindow::kResource1])) << "the companion's too, made once";
  EXPECT_FALSE(Pulsing(items->gainEffects[ObjectPlacementWindow::kPremium]));
  EXPECT_FALSE(Pulsing(hud_->premiumGainEffect)) << "premium fell";
  EXPECT_FALSE(Pulsing(hud_->resourceGainEffects[1])) << "unchanged";

  std::vector<std::string> shown;
  for (int i = 0; i < 6; ++i) {
    Frame(0.1f);
    shown.push_back(Count(0));
  }
  // 2 × elapsed of the run, truncated: 0.1 s → 300, ... 0.5 s → the amount.
  EXPECT_EQ(shown, (std::vector<std::string>{"300", "500", "700", "900", "1,100", "1,100"}));
  EXPECT_EQ(hud_->premiumLabel->GetText(), "40");
  EXPECT_FALSE(hud_->countersAnimating);
  EXPECT_FLOAT_EQ(hud_->barFractions[0], 1100.0f / 2000.0f);
  EXPECT_FLOAT_EQ(hud_->resourceBars[0]->GetValue(), hud_->barFractions[0]);
}

TEST_F(MainHudCounterTest, ASecondChangeDuringARunRestartsThatCountFromTheFirstTarget) {
  SetWallet(1100, 1200, 300, 50);
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(Count(0), "500");
  // The refresh steps once with the last frame's 0.1 s: the restarted count
  // is 0.1 s into its run from 1,100, the other 0.3 s into its own.
  SetWallet(2000, 1200, 300, 50);
  EXPECT_EQ(Count(0), "1,280");
  EXPECT_EQ(Count(1), "800");
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  EXPECT_EQ(Count(0), "2,000");
  EXPECT_EQ(Count(1), "1,200");
}

TEST_F(MainHudCounterTest, ALimitChangeRedrawsEveryBarFromTheWalletAndZeroIsEmpty) {
  SetWallet(500, 500, 500, 50);
  for (int i = 0; i < 6; ++i) Frame(0.1f);
  const auto fractions = hud_->barFractions;
  PlayerData::SetCapacity1(1000);
  PlayerData::SetCapacity2(0);
  PlayerData::SetCapacity3(0);
  hud_->RefreshCurrencyCounters();
  EXPECT_FLOAT_EQ(hud_->resourceBars[0]->GetValue(), 0.5f);
  EXPECT_FLOAT_EQ(hud_->resourceBars[1]->GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(hud_->resourceBars[2]->GetValue(), 0.0f);
  EXPECT_EQ(hud_->barFractions, fractions) << "a capacity redraw alone keeps the stored fractions";
}

// Every wallet refresh shows the battle toggle's mark as the player data
// has it, on and off.
TEST_F(MainHudCounterTest, EachRefreshShowsTheBattleToggleMarkAsThePlayerDataHasIt) {
  for (const bool on : {true, false, true}) {
    SCOPED_TRACE(on);
    PlayerData::SetCapacity3(on ? 2000 : 0);
    ASSERT_EQ(PlayerData::GetBattleToggle(), on);
    SetWallet(100 + (on ? 1 : 0), 200, 300, 50);
    EXPECT_EQ(hud_->battleToggleMark->IsVisible(), on);
  }
}

}  // namespace
}  // namespace game
