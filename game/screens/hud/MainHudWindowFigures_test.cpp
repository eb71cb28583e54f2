// The heads-up display and the home base's figures: every flying-model type
// gets its one model, and the action bar's showcase button, touched as a
// player touches it, shows the close-up until the exit popup gives the base
// back.

#include <gtest/gtest.h>

#include "engine/object/Transform.h"
#include "game/base/presentation/FiguresFixture_test.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/hud/SpawnModeExitPopup.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kHudRow = 901;
constexpr std::string_view kHudPath = "UI/Windows/FiguresHud";

using MainHudWindowFiguresTest = testing::FiguresTest;

TEST_F(MainHudWindowFiguresTest, TheHudGivesEveryKindSixteenTypeOneFlyingModel) {
  Make(70, 770, 1, Building::kStateIdle, {10, 10});
  Make(71, 770, 1, Building::kStateIdle, {20, 10});
  Make(72, 771, 1, Building::kStateIdle, {30, 10});
  MainHudWindow::SpawnBuildingCompanions();
  ASSERT_EQ(Spawns().buildingModels.size(), 2u);
  EXPECT_EQ(Spawns().buildingModels[0]->GetId(), 770);
  EXPECT_EQ(Spawns().buildingModels[1]->GetId(), 771);
  MainHudWindow::SpawnBuildingCompanions();
  EXPECT_EQ(Spawns().buildingModels.size(), 2u) << "none added twice";
}

// The showcase type's bar, touched as a player touches it: its showcase
// shows the close-up model from the rig at its anchor, with the HUD out of
// the way; the popup's Exit gives the base back once the view has settled.
TEST_F(MainHudWindowFiguresTest, TheShowcaseButtonShowsTheCloseUpUntilThePopupsExitAfterItSettled) {
  testing::ScopedKitRoot kit;
  server_->SetDefaultReply([](const FakeGameServer::Command& c) {
    return FakeGameServer::HudReply(c.command).value_or(FakeGameServer::Element(0));
  });
  engine::Prefabs::Register(std::string(kHudPath), [](engine::Transform* parent) {
    PrefabBuilder b("Hud", parent);
    b.Window<MainHudWindow>();
    return b.root();
  });
  WindowManager::Instance().AddRow<MainHudWindow>(kHudRow, std::string(kHudPath));
  MainHudWindow* hud = WindowManager::Instance().GetOrCreate<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  hud->Open();
  const auto hudShown = [hud] { return hud->screen && hud->screen->gameObject()->activeInHierarchy(); };
  ASSERT_TRUE(hudShown());
  Building* showcase = Make(75, MainMenuPanel::kShowcaseType, 1);
  MainHudWindow::SpawnBuildingCompanions();
  engine::GameObject* model = Spawns().closeUpModel.Get();
  ASSERT_NE(model, nullptr) << "the showcase type's model row names the close-up model";
  engine::GameObject* anchor = engine::GameObject::Create(std::string(SpawnManager::kCloseUpName), model->transform());
  engine::Prefabs::Register(std::string(SpawnManager::kCloseUpRigResource),
                            [](engine::Transform* parent) { return engine::GameObject::Create("rig", parent); });
  SpawnModeExitPopup::RegisterWindow();
  MainMenuPanel::RegisterWindow();
  auto* bar = WindowManager::Instance().GetOrCreate<MainMenuPanel>();
  ASSERT_NE(bar, nullptr);
  bar->Open();
  bar->ShowContextButtons(showcase->gameObject(), showcase);
  Button2D* button = nullptr;
  for (int32_t i = 0; i < bar->buttonCount; ++i) {
    const auto slot = static_cast<size_t>(i);
    if (bar->actionCodes[slot] == MainMenuPanel::kActionShowcase && bar->slots[slot]) {
      button = bar->slots[slot]->button.Get();
    }
  }
  ASSERT_NE(button, nullptr) << "the bar offers the showcase";
  const auto frame = [this] { Step(); };
  EXPECT_EQ(testing::TappedAtCentreOf(*button, frame), button);

  EXPECT_FALSE(bar->IsOpen());
  ASSERT_TRUE(Spawns().closeUpActive);
  const engine::Ref<engine::GameObject> rig = Spawns().closeUpRig;
  ASSERT_TRUE(rig);
  EXPECT_EQ(rig->transform()->parent(), anchor->transform());
  EXPECT_EQ(rig->transform()->localPosition(), engine::Vector3(5.0f, 5.0f, -5.0f));
  auto* popup = WindowManager::Instance().Get<SpawnModeExitPopup>();
  ASSERT_TRUE(popup != nullptr && popup->IsOpen() && popup->exitButton);
  EXPECT_FALSE(hudShown()) << "the HUD makes way for the view";

  // A tap before the view settled does nothing.
  testing::TappedAtCentreOf(*popup->exitButton, frame);
  EXPECT_TRUE(Spawns().closeUpActive);
  EXPECT_TRUE(popup->IsOpen());
  StepSeconds(0.25f);
  EXPECT_EQ(testing::TappedAtCentreOf(*popup->exitButton, frame), popup->exitButton.Get());
  Step();
  EXPECT_FALSE(Spawns().closeUpActive);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FALSE(rig) << "no rig is left";
  EXPECT_TRUE(hud->IsOpen() && hudShown()) << "the HUD is back";
  engine::Prefabs::Unregister(SpawnManager::kCloseUpRigResource);
  engine::Prefabs::Unregister(kHudPath);
}

}  // namespace
}  // namespace game
