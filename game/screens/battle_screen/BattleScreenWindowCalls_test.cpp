// The battle screen against the battle calls' replies from the fake game
// server: a kind-2 start's screen code and the selections' loadout timer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/BattleCallFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiCalls.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"

namespace game {
namespace {

// The tests open the window, issue ServerApi calls and let Flush deliver the outcome, then compare
// the battle state, the wallet and the window's own fields. Checks ahead of a Flush hold what the
// request alone does; those after it hold what the reply changed.
class BattleScreenCallTest : public BattleCallTest {};

TEST_F(BattleScreenCallTest, AKindTwoStartShowsItsScreenCodeOnTheOpenBattleScreenThenClearsIt) {
  BattleScreenWindow* screen = Open<BattleScreenWindow>();
  ASSERT_NE(screen, nullptr);
  Reply(280007, R"({"res1":"0","res2":"0","res3":"0","premium":"0"})");
  ServerApi::StartBattleOfKind2(9);
  // The request itself sets the state's code; the window still shows 0 and takes the code over
  // only once the reply is delivered.
  EXPECT_EQ(state().screenCode, 137);  // before any reply
  EXPECT_EQ(screen->shownScreenCode, 0);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(screen->shownScreenCode, 137);
  EXPECT_FALSE(screen->actionItemsShown);
  EXPECT_EQ(state().screenCode, 0);
}

TEST_F(BattleScreenCallTest, SelectionsAreOfferedBoughtAndUsedOnTheBattleScreen) {
  BattleScreenWindow* screen = Open<BattleScreenWindow>();
  ASSERT_NE(screen, nullptr);
  SetWallet(0, 0, 0, 40);
  Reply(280018, R"({"available_ids":["1","2"],"selected_ids":["3"],"selection_value":"2"})");
  ServerApi::RequestBattleSelections();
  EXPECT_TRUE(WaitShown());
  ASSERT_TRUE(Flush());
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(state().ownedAbilities, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(state().selectedAbilities, (std::vector<int32_t>{3}));
  // The text "2" of selection_value arrives as the number 2, and an end time above zero is what
  // sets the window's loadout timer going.
  EXPECT_EQ(state().loadoutEndTime, 2);
  EXPECT_TRUE(screen->loadoutTimerActive);

  // No reply body is given for this call, so the result comes from its arguments: 40 - 30 = 10
  // premium, and ability 11 joins the owned ones.
  ServerApi::BuySelection(11, 30);
  EXPECT_TRUE(WaitShown());
  ASSERT_TRUE(Flush());
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(Wallet()[3], 10);  // the cost the request carried
  EXPECT_EQ(state().ownedAbilities, (std::vector<int32_t>{1, 2, 11}));

  Reply(280020, R"({"selected_ids":["4","5"]})");
  for (const int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    PopupManager::Instance().ShowWaitIndicator();  // the caller's
    ServerApi::UseSelection(11, mode);
    ASSERT_TRUE(Flush());
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(state().selectedAbilities, (std::vector<int32_t>{4, 5}));
  }
}

}  // namespace
}  // namespace game
