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
#include "game/net/messages/OwnedUnitsRequest.h"
#include "game/net/messages/ProductionQueuesRequest.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/shared/SpawnModeExitPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class FigureCallersTest : public testing::FiguresTest {
 protected:
  void TearDown() override {
    PlayerDataLoader::ResetForTesting();
    FiguresTest::TearDown();
  }
};

TEST_F(FigureCallersTest, AFinishedUnitWalksOutOfItsBuildingWhileItsTypeHasTwentyOrFewer) {
  Make(40, SpawnManager::kCampTypeId, 1, Building::kStateIdle, {30, 30});
  auto* barracks = dynamic_cast<ProductionBuilding*>(Make(50, 2, 1, Building::kStateIdle, {10, 20}));
  ASSERT_NE(barracks, nullptr);
  UnitStatsModel::Instance().AddUnits(1, 18);
  Spawns().Tick();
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
  EXPECT_EQ(UnitStatsModel::Instance().GetUnitCount(1), 22);
}

TEST_F(FigureCallersTest, TheCampsAreRebuiltFromNewUnitCountsOnlyWhenTheRefreshAskedForIt) {
  Make(40, SpawnManager::kCampTypeId, 1);
  Spawns().Tick();
  ASSERT_TRUE(Spawns().armyBuilt);
  const auto reply = [this] {
    ScriptReply(OwnedUnitsRequest::kCommand, JsonCodec::Deserialize(R"([{"1":"4"}])"));
  };
  reply();
  PlayerDataLoader::Instance().RequestUnitCounts();
  Exchange();
  EXPECT_TRUE(Spawns().armyBuilt) << "a plain load leaves the figures";

  reply();
  ScriptReply(ProductionQueuesRequest::kCommand, JsonCodec::Deserialize("[]"));
  PlayerDataLoader::Instance().RefreshUnits();
  Exchange();
  EXPECT_FALSE(Spawns().armyBuilt) << "rebuilt on the next tick";
  EXPECT_FALSE(PlayerDataLoader::Instance().refreshSpawnAfterUnits);
  Spawns().Tick();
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
  EXPECT_TRUE(worker->gameObject()->activeSelf());
}

TEST_F(FigureCallersTest, TheHudGivesEveryKindSixteenTypeOneFlyingModel) {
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

TEST_F(FigureCallersTest, TheActionBarsShowcaseButtonClosesTheBarAndStartsTheCloseUp) {
  Spawns().AddBuildingModel(*Make(71, 771, 1));
  ASSERT_NE(Spawns().closeUpModel.Get(), nullptr);
  engine::GameObject::Create(std::string(SpawnManager::kCloseUpName), Spawns().closeUpModel->transform());
  engine::Prefabs::Register(std::string(SpawnManager::kCloseUpRigResource),
                            [](engine::Transform* parent) { return engine::GameObject::Create("rig", parent); });
  SpawnModeExitPopup::RegisterWindow();
  auto* bar = engine::GameObject::Create("bar")->AddComponent<MainMenuPanel>();
  bar->Open();
  ASSERT_TRUE(bar->IsOpen());
  bar->OnShowcase();
  EXPECT_FALSE(bar->IsOpen());
  EXPECT_TRUE(Spawns().closeUpActive);
  StepSeconds(0.25f);
  Spawns().LeaveCloseUp();
  if (auto* popup = WindowManager::Instance().Get<SpawnModeExitPopup>()) popup->Close();
  engine::Prefabs::Unregister(SpawnManager::kCloseUpRigResource);
}

}  // namespace
}  // namespace game
