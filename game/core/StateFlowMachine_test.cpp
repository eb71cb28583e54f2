// The visitor cycle's price, the replies' effect on the count of awaited
// replies, and the visitor building's marker and effect (the cycle against
// the server is in the server API's tests).

#include "game/core/StateFlowMachine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/VisitorBuilding.h"
#include "game/core/ClientSettings.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class StateFlowMachineTest : public ::testing::Test {
 protected:
  void SetUp() override { ClientSettings::ResetForTesting(); }
  void TearDown() override {
    ClientSettings::ResetForTesting();
    StateFlowMachine::Instance().Reset();
    StateFlowMachine::Instance().RefreshBasePrice = StateFlowMachine::kDefaultRefreshPrice;
  }
};

TEST_F(StateFlowMachineTest, ThePriceIsTheFloatProductRoundedUp) {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  for (int32_t p = 1; p <= 100; ++p) {
    ClientSettings::Instance().SetSecondCostPercent(p);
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


class StateFlowVisitorTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSettings::ResetForTesting();
    BaseView::Instance().Reset();
    auto record = std::make_shared<MapObjectData>();
    record->id = 5;
    record->kind = StateFlowMachine::kVisitorBuildingKind;
    record->state = Building::kStateIdle;
    Building* building = BaseView::Instance().CreateBuildingObject(record);
    component_ = building->gameObject()->AddComponent<VisitorBuilding>();
    component_->effect = engine::GameObject::Create("effect");
    component_->marker = engine::GameObject::Create("marker");
  }
  void TearDown() override {
    StateFlowMachine::Instance().Reset();
    BaseView::Instance().Reset();
    ClientSettings::ResetForTesting();
    RuntimeTest::TearDown();
  }
  VisitorBuilding* component_ = nullptr;
};

TEST_F(StateFlowVisitorTest, HidingAndShowingRestoresMarkerAndEffect) {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  machine.SetMarkerVisible(true);
  machine.SetMarkerHeight(2.5f);
  EXPECT_FLOAT_EQ(component_->marker->transform()->localPosition().y, 2.5f);
  machine.SetEffectVisible(false);
  machine.HideVisitors();
  EXPECT_TRUE(machine.VisitorsHidden);
  EXPECT_FALSE(component_->marker->activeSelf());
  EXPECT_TRUE(machine.MarkerShown);  // remembered
  machine.ShowVisitors();
  EXPECT_TRUE(component_->marker->activeSelf());
  EXPECT_FALSE(component_->effect->activeSelf());
  EXPECT_FALSE(machine.VisitorsHidden);
}

TEST_F(StateFlowVisitorTest, TheEffectShowsOnlyOnDevicesThatCanAffordIt) {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  machine.SetEffectVisible(true);
  EXPECT_TRUE(machine.EffectShown);
  const bool expected = ClientSettings::Instance().GetDeviceMemory() > 512 &&
                        ClientSettings::Instance().GetGraphicsLevel() == 0;
  EXPECT_EQ(component_->effect->activeSelf(), expected);
}

}  // namespace
}  // namespace game
