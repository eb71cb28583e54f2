// Buying a building through the catalogue, end to end against the test
// server through the real transport and the frame loop: the HUD's catalogue
// button opens the window once the store entries arrive, a tap on a row and
// on the buy button closes it and holds the building on the map, a drag by
// touch (through the input driver) moves it, the confirmation sends the
// placement, and the server's wallet comes back to the HUD.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreenFixture_test.h"

#include "engine/physics/BoxCollider.h"
#include "game/base/Building.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/BattleInputTestRig_test.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/base_layout/SelectionPanelWindow.h"
#include "game/screens/hud/MainHudWindow.h"

namespace game {
namespace {

using StageWallet = FakeGameServer::StageMode::Wallet;

class HubRunTest : public testing::BaseViewTest,
                   protected testing::HubScreenPart<HubRunTest>,
                   protected BattleInputRigPart {
  friend class testing::HubScreenPart<HubRunTest>;

 protected:
  using HubScreenPart::WriteTexts;  // the part's, over the transport's

  void SetUp() override {
    ClientSession::Restart();  // before the base view's fixture sets its services up
    // The own base loads with the tutorial where it starts, not done.
    SetUpHubScreen(false);
    StartRig(*this);
    // The own base, whatever visit an earlier test left shown.
    MainSceneController::visitView = false;
    // The HUD's refresh is answered as the server answers it; the rest reads nothing.
    server_->SetDefaultReply([](const FakeGameServer::Command& c) {
      return FakeGameServer::HudReply(c.command).value_or(FakeGameServer::Element(0));
    });
    LoadOwnBase(R"(["1|1|1|10|10"])");
    TutorialManager::Instance().SetDone(true);
    SceneRefs::rectLayoutView = engine::GameObject::Create("footprint")->AddComponent<ObjectLayoutView>();
    SceneRefs::gridLayoutView = engine::GameObject::Create("validity")->AddComponent<ObjectLayoutView>();
    Register<MainMenuPanel>(9001);
    Register<SelectionPanelWindow>(9002);
    PlayerData::SetCapacity1(100000);
    PlayerData::SetCapacity2(100000);
    SetWallet(5000, 5000, 5000, 100);
    PlayerData::GetInfo().workerCount = 5;
    MainHudWindow::RegisterWindow();
    hud_ = WindowManager::Instance().GetOrCreate<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
    hud_->Open();
    rig_->transform()->SetPosition({25.0f, 0.0f, 25.0f});
    // The server keeps its own wallet and takes a placement's level-1 cost.
    for (int32_t command : {140006, 140028}) {
      server_->SetReply(command, [this](const FakeGameServer::Command& c) {
        return FakeGameServer::PlacementReply(
            c.params,
            [](int32_t type) {
              return std::optional<StageWallet>(type < 700 ? StageWallet{100, 10, 0, 0} : StageWallet{});
            },
            [this](const StageWallet& delta) {
              for (size_t i = 0; i < delta.size(); ++i) serverWallet_[i] += delta[i];
              return serverWallet_;
            },
            [this](const FakeGameServer::Placement& placed) { booked_.push_back(placed); });
      });
    }
    Step(kFrame);
  }
  void TearDown() override {
    StopRig();
    TearDownHubScreen();
    ClientSession::Restart();
  }
  static Building* Held() { return BaseView::Instance().GetSelectedBuilding(); }
  // The HUD's catalogue button, then the replies that open the catalogue.
  HubScreen* OpenThroughTheHud() {
    Tap(hud_->catalogueButton.Get());
    Exchange();
    EXPECT_EQ(server_->CommandsOf(250010).size(), 1u);
    return Hub();
  }
  // A held building dragged by touch from its standing point by (dx, dz) cells.
  void Drag(Building* held, float dx, float dz) {
    engine::GameObject* object = held->gameObject();
    object->SetLayer(SceneRefs::layers[BattleInputController::kMapObjectLayer]);
    const GridPoint size = held->GetFootprintSize();
    // The base view gives a building its footprint box; this rig's camera
    // finds it on the rig's layer.
    auto* box = object->GetComponent<engine::BoxCollider>();
    if (box == nullptr) box = object->AddComponent<engine::BoxCollider>();
    box->SetSize({static_cast<float>(size.x), 1.0f, static_cast<float>(size.y)});
    box->SetEnabled(true);
    const GridPoint cell = held->GetCell();
    const float x = static_cast<float>(cell.x) + static_cast<float>(size.x) / 2.0f;
    const float z = static_cast<float>(cell.y) + static_cast<float>(size.y) / 2.0f;
    Down(ScreenOf(x, z));
    ASSERT_TRUE(input_->draggingBuilding);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      Move(ScreenOf(x + dx * f * 1.05f, z + dz * f * 1.05f));
    }
    Up();
  }

  MainHudWindow* hud_ = nullptr;
  StageWallet serverWallet_{5000, 5000, 5000, 100};
  std::vector<FakeGameServer::Placement> booked_;
};

TEST_F(HubRunTest, ACatalogueBuildingIsBoughtPlacedByTouchAndSent) {
  HubScreen* hub = OpenThroughTheHud();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(hub->IsOpen());
  ASSERT_EQ(hub->GetCurrentTab(), 1) << "the HUD's button opens the first tab";
  const auto& entries = hub->tabEntries;
  const auto wall = std::find_if(entries.begin(), entries.end(), [](const auto& row) { return row->id == 8; });
  ASSERT_NE(wall, entries.end());
  const auto row = static_cast<int32_t>(wall - entries.begin());
  Tap(Cell(row));
  Tap(hub->buyButton.Get());
  EXPECT_FALSE(hub->IsOpen());
  Building* held = Held();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetTypeId(), 8);
  const GridPoint from = held->GetCell();
  Drag(held, 3.0f, 2.0f);
  const GridPoint to = held->GetCell();
  EXPECT_EQ(to.x - from.x, 3) << "moved by touch";
  EXPECT_EQ(to.y - from.y, 2);

  // The placement panel's confirm button stands in the bar's window.
  SceneRefs::selection->ConfirmPlacement();
  Exchange();
  const auto sent = server_->CommandsOf(140006);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(booked_.size(), 1u);
  EXPECT_EQ(booked_[0].typeId, 8);
  EXPECT_EQ(booked_[0].gridX, to.x);
  EXPECT_EQ(booked_[0].gridY, to.y);
  EXPECT_EQ(Wallet()[0], 4900) << "the server's wallet";
  Building* placed = BaseView::Instance().FindBuildingById(booked_[0].buildingId);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetState(), Building::kStateWorking) << "under construction";
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  EXPECT_EQ(hud_->resourceLabels[0]->GetText(), "4,900") << "the HUD counted down";
}

TEST_F(HubRunTest, ASpecialBuildingIsPlacedWithItsOwnCommand) {
  HubScreen* hub = OpenThroughTheHud();
  ASSERT_NE(hub, nullptr);
  hub->SelectTab(4);
  ASSERT_EQ(Tab4Types()[1], 760);
  Tap(Cell(1));
  Tap(hub->buyButton.Get());
  Building* held = Held();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetTypeId(), 760);
  SceneRefs::selection->ConfirmPlacement();
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(140006).empty());
  ASSERT_EQ(server_->CommandsOf(140028).size(), 1u);
  ASSERT_EQ(booked_.size(), 1u);
  EXPECT_EQ(booked_[0].typeId, 760);
  EXPECT_NE(BaseView::Instance().FindBuildingById(booked_[0].buildingId), nullptr);
}

}  // namespace
}  // namespace game
