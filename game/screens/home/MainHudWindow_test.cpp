// The heads-up display's badges: the battle-list badge follows the battle
// list, the achievement badge the claimable count, and nothing changes while
// another player's base is shown.

#include "game/screens/home/MainHudWindow.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/flow/FriendBattleList.h"
#include "game/platform/AchievementService.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Gives each test a bare display with only the two badges under test bound. The battle list and
// the achievement service are shared, so they are reset both before and after a test.
class MainHudBadgeTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    FriendBattleList::Instance().Reset();
    AchievementService::ResetForTesting();
    hud_ = engine::GameObject::Create("hud")->AddComponent<MainHudWindow>();
    hud_->achievementBadge = engine::GameObject::Create("achievements")->AddComponent<Label2D>();
    hud_->friendBattleBadge = engine::GameObject::Create("battles")->AddComponent<Element2D>();
    // Turned on beforehand, so the first refresh has to hide it; a badge that was hidden from the
    // start would prove nothing.
    hud_->achievementBadge->SetVisible(true);
  }
  void TearDown() override {
    // The flag is static and would otherwise carry over into the next test.
    MainSceneController::visitView = false;
    FriendBattleList::Instance().Reset();
    AchievementService::ResetForTesting();
    RuntimeTest::TearDown();
  }
  MainHudWindow* hud_ = nullptr;
};

TEST_F(MainHudBadgeTest, TheBattleListBadgeShowsWhileTheListHoldsABattle) {
  hud_->RefreshAchievementBadges();
  EXPECT_FALSE(hud_->achievementBadge->IsVisible()) << "nothing to claim";
  EXPECT_FALSE(hud_->friendBattleBadge->IsVisible());

  FriendBattleList::Instance().entriesB.emplace_back();
  // The list already holds a battle here, so a badge that stays hidden is due to the visit and not
  // to an empty list.
  MainSceneController::visitView = true;
  hud_->RefreshAchievementBadges();
  EXPECT_FALSE(hud_->friendBattleBadge->IsVisible()) << "not on a visited base";

  // The list is unchanged; only the flag flips before the refresh that must show the badge.
  MainSceneController::visitView = false;
  hud_->RefreshAchievementBadges();
  EXPECT_TRUE(hud_->friendBattleBadge->IsVisible());
}

}  // namespace
}  // namespace game
