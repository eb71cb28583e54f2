// What puts the home base's figures out besides the main scene's tick: a unit
// finished in a production building, the owned-unit counts asked for again,
// and the figures and workers put away while the layout editor has the base
// view (the editor's own part: BaseLayoutWindowFiguresTest).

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
#include "game/base/presentation/MotionManager.h"

namespace game {
namespace {

class FigureCallersTest : public testing::FiguresTest {
 protected:
};

TEST_F(FigureCallersTest, AFinishedUnitWalksOutOfItsBuildingWhileItsTypeHasTwentyOrFewer) {
  Make(40, SpawnManager::kCampTypeId, 1, Building::kStateIdle, {30, 30});
  auto* barracks = dynamic_cast<ProductionBuilding*>(Make(50, 2, 1, Building::kStateIdle, {10, 20}));
  ASSERT_NE(barracks, nullptr);
  UnitStatsModel::Instance().AddUnits(TroopType{1}, 18);
  Spawns().Tick();
  const size_t shown = Spawns().units.size();

  barracks->DeliverUnit(TroopType{1}, true);  // the 19th
  ASSERT_EQ(Spawns().units.size(), shown + 1);
  BattleUnit* unit = Spawns().units.back().Get();
  ASSERT_NE(unit, nullptr);
  const engine::Vector3 door = barracks->transform()->localPosition();
  // A rifleman leaves from the side: half the 3-cell footprint off the building's x.
  EXPECT_EQ(unit->transform()->localPosition(), engine::Vector3(door.x - 1.5f, 0.0f, door.z));
  ASSERT_NE(unit->gameObject()->GetComponent<CampUnitBehaviour>(), nullptr);
  EXPECT_EQ(unit->gameObject()->GetComponent<CampUnitBehaviour>()->phase, CampUnitBehaviour::kPhaseWalkingIn);

  barracks->DeliverUnit(TroopType{1}, true);  // the 20th still shows
  EXPECT_EQ(Spawns().units.size(), shown + 2);
  barracks->DeliverUnit(TroopType{1}, true);  // the 21st joins the army unseen
  EXPECT_EQ(Spawns().units.size(), shown + 2);
  barracks->DeliverUnit(TroopType{1}, false);
  EXPECT_EQ(Spawns().units.size(), shown + 2);
  EXPECT_EQ(UnitStatsModel::Instance().GetUnitCount(TroopType{1}), 22);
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

// What the layout editor asks while it has the base view: the figures and
// the workers put away, then given back.
TEST_F(FigureCallersTest, PutAwayFiguresAndWorkersComeBackWhenGivenBack) {
  Make(1, 1, 1);
  BuilderWorker* worker = MotionManager::Instance().SpawnWorker();
  ASSERT_NE(worker, nullptr);
  Spawns().SetEnabled(false);
  MotionManager::Instance().SetEnabled(false);
  EXPECT_FALSE(Spawns().IsEnabled());
  EXPECT_FALSE(worker->gameObject()->activeSelf());
  Spawns().SetEnabled(true);
  MotionManager::Instance().SetEnabled(true);
  EXPECT_TRUE(Spawns().IsEnabled());
  EXPECT_TRUE(worker->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
