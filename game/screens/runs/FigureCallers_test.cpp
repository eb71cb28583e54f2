// What puts the home base's figures out besides the main scene's tick: a unit
// finished in a production building, the owned-unit counts asked for again,
// and the layout editor taking the base view over and giving it back.

#include <gtest/gtest.h>

#include "engine/object/Transform.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/ProductionBuilding.h"
#include "game/base/presentation/BuilderWorker.h"
#include "game/base/presentation/CampUnitBehaviour.h"
#include "game/base/presentation/FiguresFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/production/OwnedUnitsRequest.h"
#include "game/net/messages/production/ProductionQueuesRequest.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/hud/SpawnModeExitPopup.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Each test drives one entry point (a delivered unit, a server reply, a window opened or closed, a
// tapped button) and then reads the spawn manager's public state to see which figures, models or
// close-up are out. Buildings are placed first through the fixture's Make, since the spawn manager
// and the companions work from what stands in the base. Server replies are scripted before the
// request that needs them.
constexpr int32_t kHudRow = 901;
constexpr std::string_view kHudPath = "UI/Windows/FiguresHud";

class FigureCallersTest : public testing::FiguresTest {
 protected:
  // The loader and the window manager are shared by the whole process, so what one test left in
  // them would reach the next. They are reset before the base fixture takes down what it set up.
  void TearDown() override {
    PlayerDataLoader::ResetForTesting();
    WindowManager::ResetForTesting();
    FiguresTest::TearDown();
  }
};

TEST_F(FigureCallersTest, AFinishedUnitWalksOutOfItsBuildingWhileItsTypeHasTwentyOrFewer) {
  Make(40, SpawnManager::kCampTypeId, 1, Building::kStateIdle, {30, 30});
  auto* barracks = dynamic_cast<ProductionBuilding*>(Make(50, 2, 1, Building::kStateIdle, {10, 20}));
  ASSERT_NE(barracks, nullptr);
  // Eighteen leaves room for exactly two more figures under the limit of twenty, so the deliveries
  // below cross it: 18 + 1 = 19 and 20 show, 21 does not.
  UnitStatsModel::Instance().AddUnits(1, 18);
  Spawns().Tick();
  // Taken after the tick has put out the figures for the units already owned, so the checks below
  // count only what a delivery adds.
  const size_t shown = Spawns().units.size();

  barracks->DeliverUnit(1, true);  // the 19th
  ASSERT_EQ(Spawns().units.size(), shown + 1);
  BattleUnit* unit = Spawns().units.back().Get();
  ASSERT_NE(unit, nullptr);
  const engine::Vector3 door = barracks->transform()->localPosition();
  // A rifleman leaves from the side: half the 3-cell footprint off the building's x.
  EXPECT_EQ(unit->transform()->localPosition(), engine::Vector3(door.x - 1.5f, 0.0f, door.z));
  ASSERT_NE(unit->gameObject()->GetComponent<CampUnitBehaviour>(), nullptr);
  EXPECT_EQ(unit->gameObject()->GetComponent<CampUnitBehaviour>()->phase, CampUnitBehaviour::kPhaseWalkingIn);

  barracks->DeliverUnit(1, true);  // the 20th still shows
  EXPECT_EQ(Spawns().units.size(), shown + 2);
  barracks->DeliverUnit(1, true);  // the 21st joins the army unseen
  EXPECT_EQ(Spawns().units.size(), shown + 2);
  barracks->DeliverUnit(1, false);
  EXPECT_EQ(Spawns().units.size(), shown + 2);
  // 18 + 4 deliveries = 22: the count grows with every delivery, whether or not a figure came out
  // and whichever flag was passed.
  EXPECT_EQ(UnitStatsModel::Instance().GetUnitCount(1), 22);
}

TEST_F(FigureCallersTest, TheCampsAreRebuiltFromNewUnitCountsOnlyWhenTheRefreshAskedForIt) {
  Make(40, SpawnManager::kCampTypeId, 1);
  Spawns().Tick();
  // The flag must be up before the loads, or its staying up after the plain one and dropping after
  // the refresh would prove nothing.
  ASSERT_TRUE(Spawns().armyBuilt);
  const auto reply = [this] {
    // One object maps the unit type to its count, both as text: four units of type 1.
    ScriptReply(OwnedUnitsRequest::kCommand, JsonCodec::Deserialize(R"([{"1":"4"}])"));
  };
  reply();
  PlayerDataLoader::Instance().RequestUnitCounts();
  Exchange();
  EXPECT_TRUE(Spawns().armyBuilt) << "a plain load leaves the figures";

  reply();
  // The refresh gets a reply for the production queues too, which the plain load above did
  // without; the empty list stands for no queues.
  ScriptReply(ProductionQueuesRequest::kCommand, JsonCodec::Deserialize("[]"));
  PlayerDataLoader::Instance().RefreshUnits();
  Exchange();
  EXPECT_FALSE(Spawns().armyBuilt) << "rebuilt on the next tick";
  // The request to rebuild is used up by the reply it waited for, so a later plain load does not
  // rebuild the camps again.
  EXPECT_FALSE(PlayerDataLoader::Instance().refreshSpawnAfterUnits);
  Spawns().Tick();
  // The figures stand under the camp's display anchor, and their number matches the scripted count
  // of 4.
  EXPECT_EQ(UnitsOf(BaseView::Instance().FindBuildingById(40)->GetDisplayAnchor()).size(), 4u);
}

TEST_F(FigureCallersTest, TheLayoutEditorHidesTheFiguresAndWorkersUntilItCloses) {
  Make(1, 1, 1);
  BuilderWorker* worker = MotionManager::Instance().SpawnWorker();
  ASSERT_NE(worker, nullptr);
  auto* window = engine::GameObject::Create("layout")->AddComponent<BaseLayoutWindow>();
  window->BeginEdit();
  EXPECT_FALSE(Spawns().IsEnabled());
  EXPECT_FALSE(worker->gameObject()->activeSelf());
  window->Close();
  EXPECT_TRUE(Spawns().IsEnabled());
  // The same worker object is read before and after, so closing the editor must switch it back on
  // rather than spawn another.
  EXPECT_TRUE(worker->gameObject()->activeSelf());
}

TEST_F(FigureCallersTest, TheHudGivesEveryKindSixteenTypeOneFlyingModel) {
  Make(70, 770, 1, Building::kStateIdle, {10, 10});
  Make(71, 770, 1, Building::kStateIdle, {20, 10});
  Make(72, 771, 1, Building::kStateIdle, {30, 10});
  MainHudWindow::SpawnBuildingCompanions();
  // Three buildings but two types, 770 twice and 771 once, give two models.
  ASSERT_EQ(Spawns().buildingModels.size(), 2u);
  EXPECT_EQ(Spawns().buildingModels[0]->GetId(), 770);
  EXPECT_EQ(Spawns().buildingModels[1]->GetId(), 771);
  MainHudWindow::SpawnBuildingCompanions();
  EXPECT_EQ(Spawns().buildingModels.size(), 2u) << "none added twice";
}

// The showcase type's bar, touched as a player touches it: its showcase
// shows the close-up model from the rig at its anchor, with the HUD out of
// the way; the popup's Exit gives the base back once the view has settled.
TEST_F(FigureCallersTest, TheShowcaseButtonShowsTheCloseUpUntilThePopupsExitAfterItSettled) {
  testing::ScopedKitRoot kit;
  server_->SetDefaultReply([](const FakeGameServer::Command& c) {
    // HudReply may hold no value for a command; the fallback then answers it with code 0, so no
    // request stays open.
    return FakeGameServer::HudReply(c.command).value_or(FakeGameServer::Element(0));
  });
  engine::Prefabs::Register(std::string(kHudPath), [](engine::Transform* parent) {
    PrefabBuilder b("Hud", parent);
    b.Window<MainHudWindow>();
    return b.root();
  });
  // The row ties the window class to the prefab's path, so both are in place before GetOrCreate
  // builds the window from them.
  WindowManager::Instance().AddRow<MainHudWindow>(kHudRow, std::string(kHudPath));
  MainHudWindow* hud = WindowManager::Instance().GetOrCreate<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  hud->Open();
  // This looks at the screen object and not at IsOpen, because the HUD can be hidden from view by
  // other means than closing it.
  const auto hudShown = [hud] { return hud->screen && hud->screen->gameObject()->activeInHierarchy(); };
  ASSERT_TRUE(hudShown());
  Building* showcase = Make(75, MainMenuPanel::kShowcaseType, 1);
  MainHudWindow::SpawnBuildingCompanions();
  engine::GameObject* model = Spawns().closeUpModel.Get();
  ASSERT_NE(model, nullptr) << "the showcase type's model row names the close-up model";
  // The anchor is a child of the model carrying the agreed name; the rig is later expected under
  // this very object.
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
    // The button is picked by its action code, not its position, so the test holds if the bar
    // orders its buttons differently. A slot may be empty, hence the second check.
    if (bar->actionCodes[slot] == MainMenuPanel::kActionShowcase && bar->slots[slot]) {
      button = bar->slots[slot]->button.Get();
    }
  }
  ASSERT_NE(button, nullptr) << "the bar offers the showcase";
  const auto frame = [this] { Step(); };
  EXPECT_EQ(testing::TappedAtCentreOf(*button, frame), button);

  EXPECT_FALSE(bar->IsOpen());
  ASSERT_TRUE(Spawns().closeUpActive);
  // A Ref is kept instead of a raw pointer because it reads as empty once the object is destroyed,
  // which the check after the exit relies on.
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
  // A quarter of a second is enough for the view to settle, so the same tap that was ignored above
  // now counts.
  StepSeconds(0.25f);
  EXPECT_EQ(testing::TappedAtCentreOf(*popup->exitButton, frame), popup->exitButton.Get());
  Step();
  EXPECT_FALSE(Spawns().closeUpActive);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FALSE(rig) << "no rig is left";
  EXPECT_TRUE(hud->IsOpen() && hudShown()) << "the HUD is back";
  // Prefab registrations outlive the test's objects and TearDown above does not touch them, so the
  // test takes back its own.
  engine::Prefabs::Unregister(SpawnManager::kCloseUpRigResource);
  engine::Prefabs::Unregister(kHudPath);
}

}  // namespace
}  // namespace game
