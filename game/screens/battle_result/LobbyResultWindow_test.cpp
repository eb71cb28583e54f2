#include "game/screens/battle_result/LobbyResultWindow.h"

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/base/FeatureLobbyModel.h"
#include "game/flow/GameFlowController.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

using testing::ApiTest;

class LobbyResultWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    FeatureLobbyModel::Instance().Reset();
    GameFlowController::ResetForTesting();
    LobbyResultWindow::RegisterWindow();
    window_ = WindowManager::Instance().GetOrCreate<LobbyResultWindow>();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    FeatureLobbyModel::Instance().Reset();
    GameFlowController::ResetForTesting();
    ApiTest::TearDown();
  }
  static LobbyTroopEntry Troop(int32_t type, int32_t count) {
    LobbyTroopEntry e;
    e.troopTypeId = type;
    e.level = 2;
    e.count = count;
    return e;
  }
  static LobbyCommanderEntry Commander(int32_t id, int32_t gain) {
    LobbyCommanderEntry e;
    e.commanderId = id;
    e.level = 3;
    e.value = gain;
    return e;
  }
  LobbyResultWindow* window_ = nullptr;
};

TEST_F(LobbyResultWindowTest, ZeroCountsTakeNoRowAndEmptyRewardsHideTheirSection) {
  FeatureLobbyModel& model = FeatureLobbyModel::Instance();
  model.troopList = {Troop(1, 0), Troop(2, 4), Troop(3, 0), Troop(4, 7)};
  model.commanderList = {Commander(5, 0)};
  GameFlowController::Instance().SetWonForTesting(true);
  window_->Open();
  EXPECT_TRUE(window_->unitRows[0]->IsVisible());
  EXPECT_EQ(window_->unitRows[0]->GetChildComponent<Label2D>(LobbyResultWindow::kCountName)->GetText(), "4");
  EXPECT_EQ(window_->unitRows[1]->GetChildComponent<Label2D>(LobbyResultWindow::kCountName)->GetText(), "7");
  EXPECT_FALSE(window_->unitRows[2]->IsVisible());
  EXPECT_TRUE(window_->unitSection->IsVisible());
  EXPECT_FALSE(window_->commanderSection->IsVisible());  // no gain of 1 or more
  EXPECT_TRUE(window_->wonLayout->IsVisible());
  EXPECT_FALSE(window_->lostLayout->IsVisible());
  EXPECT_EQ(Sounds().back(), 105);

  model.troopList = {Troop(1, 0)};
  GameFlowController::Instance().SetWonForTesting(false);
  window_->Open();
  EXPECT_FALSE(window_->unitSection->IsVisible());
  EXPECT_TRUE(window_->lostLayout->IsVisible());
  EXPECT_FALSE(window_->lossHiddenElement->IsVisible());
  EXPECT_EQ(Sounds().back(), 106);
}

TEST_F(LobbyResultWindowTest, TheNextStageShowsAfterTheOpeningAndTheHomeButtonGoesHome) {
  FeatureLobbyModel& model = FeatureLobbyModel::Instance();
  model.stageList = {LobbyStageEntry{1, 10, 1}, LobbyStageEntry{2, 11, 1}};  // every stage done
  // The result state the window closes: going home leaves it for state 0.
  GameFlowController::Instance().SetStateForTesting(FlowState::LobbyResult);
  window_->Open();
  EXPECT_FALSE(window_->nextStagePanel->IsVisible());
  window_->introAnimation->RaiseAnimationEnd();
  EXPECT_TRUE(window_->nextStagePanel->IsVisible());
  window_->homeButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window_->IsOpen());
  EXPECT_EQ(GameFlowController::Instance().GetState(), FlowState::Idle);
}

}  // namespace
}  // namespace game
