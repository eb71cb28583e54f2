// The action bar against the flow percent's reply from the fake game server
// (230004): it marks the percent fetched only for a kind-13 selection.

#include <gtest/gtest.h>

#include "game/api/AccountCallFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCalls.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/action_bar/MainMenuPanel.h"

namespace game {
namespace {

class MainMenuPanelFlowPercentTest : public AccountCallTest {};

// The percent is stored whatever is selected; the bar marks it fetched only
// for a selection that still qualifies.
TEST_F(MainMenuPanelFlowPercentTest, TheFlowPercentIsMarkedFetchedOnlyForAKindThirteenSelection) {
  MainMenuPanel& panel = OpenTestWindow<MainMenuPanel>("UI/Test/MainMenuPanel", 92);
  Building* other = AddBuilding(3, 100, 1);
  panel.selected = engine::Ref<Building>(other);
  Reply(230004, JsonObject{{K(ProtocolKeys::kValue), "35"}});
  ServerApi::RequestFlowAmountPercent();
  Exchange();
  EXPECT_EQ(ClientSettings::Instance().GetSecondCostPercent(), 35);
  EXPECT_FALSE(panel.flowPercentKnown);

  Building* flow = AddBuilding(4, 100, 1, {10, 10});
  flow->record()->kind = BuildingKind::Visitor;
  panel.selected = engine::Ref<Building>(flow);
  Reply(230004, JsonObject{});
  ServerApi::RequestFlowAmountPercent();
  Exchange();
  EXPECT_EQ(ClientSettings::Instance().GetSecondCostPercent(), 0);
  EXPECT_TRUE(panel.flowPercentKnown);
}

}  // namespace
}  // namespace game
