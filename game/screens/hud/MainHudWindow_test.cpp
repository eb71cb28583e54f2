// The heads-up display's badges: the battle-list badge follows the battle
// list, the achievement badge the claimable count, and nothing changes while
// another player's base is shown.

#include "game/screens/hud/MainHudWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include "engine/object/GameObject.h"
#include "game/core/ClientSession.h"
#include "game/models/FriendBattleList.h"
#include "game/platform/AccountSession.h"
#include "game/models/PlayerData.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class MainHudBadgeTest : public engine::RuntimeTest {
 protected:
  ClientSession session_;

  void SetUp() override {
    RuntimeTest::SetUp();
    MainSceneController::visitView = false;
    FriendBattleList::Instance().Reset();
    hud_ = engine::GameObject::Create("hud")->AddComponent<MainHudWindow>();
    hud_->achievementBadge = engine::GameObject::Create("achievements")->AddComponent<Label2D>();
    hud_->friendBattleBadge = engine::GameObject::Create("battles")->AddComponent<Element2D>();
    hud_->achievementBadge->SetVisible(true);
  }
  void TearDown() override {
    MainSceneController::visitView = false;
    FriendBattleList::Instance().Reset();
    RuntimeTest::TearDown();
  }
  MainHudWindow* hud_ = nullptr;
};

TEST_F(MainHudBadgeTest, TheBattleListBadgeShowsWhileTheListHoldsABattle) {
  hud_->RefreshAchievementBadges();
  EXPECT_FALSE(hud_->achievementBadge->IsVisible()) << "nothing to claim";
  EXPECT_FALSE(hud_->friendBattleBadge->IsVisible());

  FriendBattleList::Instance().entriesB.emplace_back();
  MainSceneController::visitView = true;
  hud_->RefreshAchievementBadges();
  EXPECT_FALSE(hud_->friendBattleBadge->IsVisible()) << "not on a visited base";

  MainSceneController::visitView = false;
  hud_->RefreshAchievementBadges();
  EXPECT_TRUE(hud_->friendBattleBadge->IsVisible());
}

// Every opening redraws the HUD: the elements only other operations show
// go hidden, and on the own base the player panel and the work slots are
// refilled; a visited base keeps the own player's panel out.
class MainHudRefreshTest : public testing::ApiTest {
 protected:
  void TearDown() override {
    MainSceneController::visitView = false;
    ApiTest::TearDown();
  }
};

TEST_F(MainHudRefreshTest, EveryOpeningRedrawsTheHudForTheBaseOnScreen) {
  MainHudWindow::RegisterWindow();
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  AccountSession::Instance().SetNickname("Ann");
  PlayerData::GetInfo().workerCount = 3;
  for (const bool visiting : {false, true}) {
    SCOPED_TRACE(visiting ? "visiting" : "own base");
    MainSceneController::visitView = visiting;
    for (const auto* element : {&hud->optionalButtonA, &hud->optionalButtonB, &hud->playerCard, &hud->renamePanel,
                                &hud->productionHintElement, &hud->storeBadge}) {
      (*element)->SetVisible(true);
    }
    hud->achievementBadge->SetVisible(true);
    hud->playerNameLabel->SetText("");
    hud->workSlotCountLabel->SetText("");
    const int32_t before = MainHudWindow::refreshCount;
    hud->Open();
    EXPECT_EQ(MainHudWindow::refreshCount, before + 1);
    EXPECT_FALSE(hud->optionalButtonA->IsVisible());
    EXPECT_FALSE(hud->optionalButtonB->IsVisible());
    EXPECT_FALSE(hud->playerCard->IsVisible());
    EXPECT_FALSE(hud->renamePanel->IsVisible());
    EXPECT_FALSE(hud->productionHintElement->IsVisible()) << "no production building";
    EXPECT_FALSE(hud->storeBadge->IsVisible());
    EXPECT_FALSE(hud->achievementBadge->IsVisible());
    EXPECT_EQ(hud->playerNameLabel->GetText(), visiting ? "" : "Ann");
    EXPECT_EQ(hud->workSlotCountLabel->GetText().ends_with("/3"), !visiting);
  }
}

}  // namespace
}  // namespace game
