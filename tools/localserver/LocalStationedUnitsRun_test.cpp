// A stationing building end to end: the client boots through the real
// transport against the local server in this process, on the packed demo
// content, with the test's base holding a unit store (building type 70,
// kind 17) beside the demo's buildings. A touch on the store selects it,
// the action bar's stationing action opens the window, a unit moves in by
// touch and the close sends the net change (140038), which the server keeps
// and lists again at the next load (140037).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/media/Camera.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/json/JsonCodec.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/entry_board/StationedUnitsWindow.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/localserver/LocalEntryBoardCommands.h"
#include "tools/localserver/LocalRunFixture_test.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {
namespace {

// The unit store of the test's base: building 15 of type 70 at level 1
// (room for 10 army space), on free ground clear of the HUD's buttons.
constexpr int32_t kStoreId = 15;
constexpr const char* kStoreRow = "15|70|1|27|19";
// The demo army's one unit type the window lists (2 engineers of 3 space).
constexpr int32_t kEngineer = 16;

class StationedUnitsRun : public LocalRunPart {
 protected:
  void PrepareServer() override {
    local_->AddBuildingForSetup(kStoreRow);
    local_->entryBoardCommands().AddStationingBuilding(kStoreId);
  }
};

using StationedUnitsRunTest = LocalRunFixture<StationedUnitsRun>;

TEST_F(StationedUnitsRunTest, TheStoresActionOpensItsUnitsAndTheCloseSendsTheNetChange) {
  ASSERT_TRUE(BootToHome());
  game::Building* store = game::BaseView::Instance().FindBuildingById(kStoreId);
  ASSERT_NE(store, nullptr) << "the test's base holds the store";
  ASSERT_NE(game::CurrentEntryManager::Instance().FindEntry(kStoreId), nullptr) << "140037 lists it";

  // The store selected by a touch, then the bar's stationing action.
  ASSERT_NE(TouchBuildingAction(store, game::MainMenuPanel::kActionKind17Window), nullptr)
      << OpenWindows() << "; the touch went to " << lastPressed_;
  game::StationedUnitsWindow* w = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    w = game::WindowManager::Instance().Get<game::StationedUnitsWindow>();
    return w != nullptr && w->IsOpen();
  }, 200, kFrame)) << OpenWindows() << "; the touch went to " << lastPressed_;
  EXPECT_EQ(game::CurrentEntryManager::Instance().currentEntryId, kStoreId);
  EXPECT_EQ(w->capacityLabel->GetText(), "0/10") << "the store's level holds 10";
  ASSERT_TRUE(w->armyRowsByType.contains(kEngineer));

  // Two engineers in by touch, one back out: one stays.
  const size_t armyRow = w->armyRowsByType.at(kEngineer);
  const int32_t army = game::UnitStatsModel::Instance().FindEntry(game::TroopTypeOf(kEngineer))->count;
  TouchElement(w->armyRows[armyRow].move.Get());
  ASSERT_TRUE(w->buildingRowsByType.contains(kEngineer)) << "the touch went to " << lastPressed_;
  TouchElement(w->armyRows[w->armyRowsByType.at(kEngineer)].move.Get());
  EXPECT_EQ(w->capacityLabel->GetText(), "6/10");
  TouchElement(w->buildingRows[w->buildingRowsByType.at(kEngineer)].move.Get());
  EXPECT_EQ(game::UnitStatsModel::Instance().FindEntry(game::TroopTypeOf(kEngineer))->count, army - 1);

  // The close sends the net change once; the server keeps it.
  const size_t changes = Sent(140038);
  TouchElement(w->closeButton.Get());
  // The change goes with the next batch of the request queue.
  ASSERT_TRUE(StepUntil([&] { return Sent(140038) > changes; }, 400, 0.25f)) << "the touch went to " << lastPressed_;
  StepFor(0.5f);
  EXPECT_EQ(Sent(140038), changes + 1);
  EXPECT_FALSE(w->IsOpen());
  EXPECT_EQ(local_->entryBoardCommands().StationedUnits(kStoreId), (std::map<int32_t, int32_t>{{kEngineer, 1}}));
}

}  // namespace
}  // namespace localserver
