// The held building's confirm panel on its own prefab, and the base action
// bar a tap on a placed building opens: its buttons tapped through the kit
// reach the fake game server through the real transport.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/models/SceneRefs.h"
#include "game/net/keys/CommonKeys.h"
#include "game/models/PlayerData.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/base_layout/SelectionPanelWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowManager.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

BaseView& View() { return BaseView::Instance(); }
MapSelectionController& Selection() { return *SceneRefs::selection; }

void Tap(Button2D* button) {
  ASSERT_NE(button, nullptr);
  button->OnTouchBegan(0.0f, 0.0f);
  button->OnTouchEnded(0.0f, 0.0f);
}

// The base: main building 1 at (10, 10), producer 2 (type 2) at (20, 20).
class PlacementByTouchTest : public testing::BaseViewTest {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    ResetTables();
    GameDataRegistry::DropLevelTables();
    // A skip costs a premium unit per 100 seconds, rounded up.
    WriteTables({TablePacker::Pack("price_steps_resource1", {{"1", "1", "0", "1"}}),
                 TablePacker::Pack("price_steps_time", {{"1", "0.01", "0", "1"}})});
    MainHudWindow::hudInputReady = true;
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    LoadOwnBase(R"(["1|1|1|10|10","2|2|1|20|20"])");
    TutorialManager::Instance().SetDone(true);
    // The buttons' disabled look needs the kit's materials, which come
    // through an interface root.
    testing::MakeMaterialsRoot();
    MainMenuPanel::RegisterWindow();
    SelectionPanelWindow::RegisterWindow();
    Register<BuildingLevelWindow>(9301);
    SetWallet(5000, 5000, 5000, 100);
    PlayerData::GetInfo().workerCount = 5;
    ScriptReply(140006, JsonObject{{std::string(ProtocolKeys::kWallet1), "4900"},
                                   {std::string(ProtocolKeys::kWallet2), "4990"},
                                   {std::string(ProtocolKeys::kWallet3), "5000"},
                                   {std::string(ProtocolKeys::kPremium), "100"}});
    server_->ServeTimeSkip([this](const FakeGameServer::StageMode::Wallet& delta) {
      for (size_t i = 0; i < serverWallet_.size(); ++i) serverWallet_[i] += delta[i];
      return serverWallet_;
    });
  }
  void TearDown() override {
    View().DestroyAll();
    BaseViewTest::TearDown();
  }
  static SelectionPanelWindow* Panel() { return WindowManager::Instance().Get<SelectionPanelWindow>(); }
  static MainMenuPanel* Bar() { return WindowManager::Instance().Get<MainMenuPanel>(); }
  static Button2D* SlotButton(int32_t code) {
    MainMenuPanel* bar = Bar();
    for (int32_t i = 0; bar != nullptr && i < bar->buttonCount; ++i) {
      if (bar->actionCodes[static_cast<size_t>(i)] == code) return bar->slots[static_cast<size_t>(i)]->button.Get();
    }
    return nullptr;
  }

  FakeGameServer::StageMode::Wallet serverWallet_{5000, 5000, 5000, 100};
};

TEST_F(PlacementByTouchTest, TheConfirmButtonPlacesTheHeldBuildingAndTellsTheServer) {
  Selection().PlaceNewBuilding(2, 1, false);
  Building* held = View().GetSelectedBuilding();
  ASSERT_NE(held, nullptr);
  ASSERT_NE(Panel(), nullptr);
  ASSERT_TRUE(Panel()->IsOpen());
  const GridPoint cell = held->GetCell();
  Tap(Panel()->confirmButton.Get());
  Exchange();
  EXPECT_EQ(View().GetSelectedBuilding(), nullptr);
  const auto sent = server_->CommandsOf(140006);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params),
            R"({"kind":1,"building_id":3,"type_id":2,"grid_x":)" + std::to_string(cell.x) +
                R"(,"grid_y":)" + std::to_string(cell.y) + "}");
  EXPECT_FALSE(Panel()->IsOpen());
  Building* placed = View().FindBuildingById(3);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetState(), Building::kStateWorking) << "under construction";
}

TEST_F(PlacementByTouchTest, TheCancelButtonDiscardsTheHeldBuildingAndAnInvalidOneIsNotConfirmed) {
  Selection().PlaceNewBuilding(2, 1, false);
  ASSERT_NE(View().GetSelectedBuilding(), nullptr);
  View().GetSelectedBuilding()->SetPlacementValid(false);
  Panel()->SetConfirmEnabled(false);
  EXPECT_FALSE(Panel()->confirmButton->IsEnabled());
  Tap(Panel()->confirmButton.Get());
  EXPECT_NE(View().GetSelectedBuilding(), nullptr) << "still held";
  Tap(Panel()->cancelButton.Get());
  Exchange();
  EXPECT_EQ(View().GetSelectedBuilding(), nullptr);
  EXPECT_FALSE(Panel()->IsOpen());
  EXPECT_TRUE(server_->CommandsOf(140006).empty());
  EXPECT_EQ(View().GetBuildings().size(), 2u);
}

TEST_F(PlacementByTouchTest, ATapOnABuildingOpensTheBarWhoseButtonsReachTheServer) {
  Building* producer = View().FindBuildingById(2);
  ASSERT_NE(producer, nullptr);
  Selection().Select(producer->gameObject());
  ASSERT_NE(Bar(), nullptr);
  ASSERT_TRUE(Bar()->IsOpen());
  EXPECT_EQ(Bar()->selected.Get(), producer);

  // Upgrade: the level window opens on the building in upgrade mode.
  if (Button2D* upgrade = SlotButton(MainMenuPanel::kActionUpgrade)) {
    Tap(upgrade);
    const auto* level = WindowManager::Instance().Get<BuildingLevelWindow>();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsOpen());
    EXPECT_EQ(level->shown.Get(), producer);
    EXPECT_FALSE(level->infoMode);
  }

  // Under work, its finish-now button asks, and the confirmation pays.
  producer->StartWork();
  producer->SetRemainingWorkSeconds(1);
  Selection().Select(nullptr);
  Selection().Select(producer->gameObject());
  Button2D* finish = SlotButton(MainMenuPanel::kActionFinishNow);
  ASSERT_NE(finish, nullptr);
  Tap(finish);
  ASSERT_FALSE(boxes().empty()) << "the confirmation";
  Bar()->FinishNowPaid();
  Exchange();
  const auto sent = server_->CommandsOf(140007);
  ASSERT_EQ(sent.size(), 1u);
  // The finished building stands anew, a level up.
  Building* finished = View().FindBuildingById(2);
  ASSERT_NE(finished, nullptr);
  EXPECT_EQ(finished->GetState(), Building::kStateIdle);
  EXPECT_EQ(finished->GetLevel(), 2);
  EXPECT_EQ(Wallet()[3], serverWallet_[3]) << "the wallet as the server keeps it";
}

// A settled group move hands the bar whether the group's upgrade may run
// (what the base hands it: BaseEditTest.ASettledGroupMoveTellsTheBarWhetherItsUpgradeMayRun).
TEST_F(PlacementByTouchTest, ASettledGroupMoveTurnsTheBarsGroupUpgradeOffOnARefusedPlaceAndOnAgain) {
  MainMenuPanel* bar = WindowManager::Instance().GetOrCreate<MainMenuPanel>();
  ASSERT_NE(bar, nullptr);
  bar->Open();
  // The two group buttons, upgrade first.
  bar->actionCodes.fill(0);
  bar->actionCodes[0] = MainMenuPanel::kActionUpgrade;
  bar->actionCodes[1] = MainMenuPanel::kActionRotateGroup;
  bar->buttonCount = 2;
  bar->BuildSlots();
  ASSERT_TRUE(bar->slots[0] && bar->slots[0]->button);
  Button2D& upgrade = *bar->slots[0]->button;
  Building* producer = View().FindBuildingById(2);
  ASSERT_NE(producer, nullptr);
  // The producer becomes the selection list and starts its group move, as
  // the touch input does when a selection is dragged.
  const auto group = [producer] {
    Selection().Select(nullptr);
    Selection().AddCompanion(producer->gameObject());
    producer->BeginGroupMove();
  };
  // Onto the main building: refused, the upgrade waits.
  group();
  View().DragSelection(-10.0f, -10.0f);
  View().EndGroupDrag(false);
  EXPECT_FALSE(upgrade.IsEnabled());
  // Onto free ground: accepted, the upgrade may run again.
  producer->ReturnToHomeCell();
  group();
  View().DragSelection(5.0f, 1.0f);
  View().EndGroupDrag(false);
  EXPECT_TRUE(upgrade.IsEnabled());
  bar->Close();
}

}  // namespace
}  // namespace game
