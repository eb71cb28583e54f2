// An obstacle's clearing on the laid-out home base: the start sends a worker
// from the main building, the finish request frees the obstacle's cells and
// sends the worker home.

#include "game/base/ClearableObstacle.h"

#include <gtest/gtest.h>

#include "engine/runtime/WallClock.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/units/WallGrid.h"
#include "game/base/presentation/BuilderWorker.h"
#include "game/base/presentation/FiguresFixture_test.h"
#include "game/base/presentation/MotionManager.h"
#include "game/core/ClientSession.h"
#include "game/models/BaseLayout.h"

namespace game {
namespace {

class ClearableObstacleTest : public testing::FiguresTest {
 protected:
  // The wall grid takes the layout's own dimensions and every nav cell starts walkable, so a cell
  // that reads as occupied later can only come from what the test places.
  void SetUp() override {
    ClientSession::Restart();
    FiguresTest::SetUp();
    // The clock stands still until a test moves it, so no clearing time passes between the start
    // and the step.
    engine::WallClock::SetFixedUtcMillis(kNowMs);
    WallGrid::Instance().SetSize(BaseLayout::GridRows, BaseLayout::GridColumns);
    BaseLayout& layout = BaseLayout::Instance();
    layout.navGrid->Fill(BaseLayout::NavWalkable);
    layout.placements = &PlayerDataLoader::Instance().ownPlacements;
  }
  void TearDown() override {
    ClientSession::Restart();
    FiguresTest::TearDown();  // the wall grid with the battle
  }
  // A 3x3 obstacle of no clearing time placed at (10, 10).
  static ClearableObstacle* PlaceObstacle(int32_t id) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = 3;
    record->level = 1;
    record->objectClass = MapObjectData::kClassObstacle;
    record->state = Building::kStateIdle;
    record->cell = {10, 10};
    auto* obstacle = dynamic_cast<ClearableObstacle*>(BaseView::Instance().CreateBuildingObject(record));
    if (obstacle == nullptr) return nullptr;
    // The row carries nothing but its level. Its other fields keep their defaults, which leaves
    // the clearing without a duration.
    auto row = std::make_shared<BuildingLevelRow>();
    row->level = 1;
    obstacle->SetCurrentLevelRow(row);
    // Set before AddPlacement so that the placement is booked under the obstacle's own id, the one
    // the tests look it up by.
    PlayerDataLoader::Instance().nextOwnPlacementId = id;
    BaseLayout::Instance().AddPlacement(obstacle);
    return obstacle;
  }
  static constexpr int64_t kNowMs = 1800000000000;
};

TEST_F(ClearableObstacleTest, TheClearingSendsAWorkerAndItsFinishFreesTheCells) {
  Make(1, 1, 1, Building::kStateIdle, {20, 20});
  ClearableObstacle* obstacle = PlaceObstacle(77);
  ASSERT_NE(obstacle, nullptr);
  BaseLayout& layout = BaseLayout::Instance();
  ASSERT_TRUE(layout.GetPlacement(77));
  // An obstacle at (10, 10) covers cells 10 to 12 both ways, so (11, 11) is its middle and shows
  // that more than the corner cell is taken.
  ASSERT_TRUE(layout.IsOccupied(11, 11));

  obstacle->StartClearing();
  BuilderWorker* worker = MotionManager::Instance().FindWorkerByBuilding(77);
  ASSERT_NE(worker, nullptr) << "a worker from the main building";
  EXPECT_EQ(worker->target(), obstacle);
  EXPECT_EQ(worker->state, BuilderWorker::kStateLeaving);

  // One millisecond past the start is enough to end a clearing of no duration.
  engine::WallClock::AdvanceMillis(1);
  obstacle->StepClearing();  // its time is up: the finish request goes out
  EXPECT_TRUE(obstacle->IsFinishing());
  EXPECT_FALSE(layout.GetPlacement(77));
  EXPECT_FALSE(layout.IsOccupied(11, 11));
  EXPECT_EQ(worker->targetId, -1) << "sent home";
  EXPECT_EQ(MotionManager::Instance().FindWorkerByBuilding(77), nullptr);
}

TEST_F(ClearableObstacleTest, AnObstacleWithItsWorkerAlreadyOutKeepsIt) {
  Make(1, 1, 1, Building::kStateIdle, {20, 20});
  ClearableObstacle* obstacle = PlaceObstacle(78);
  ASSERT_NE(obstacle, nullptr);
  // The worker is out and assigned before the start, so StartClearing has to find it. A count of
  // one afterwards proves that no second one was spawned.
  BuilderWorker* worker = MotionManager::Instance().SpawnWorker();
  ASSERT_NE(worker, nullptr);
  worker->AssignTo(obstacle);
  obstacle->StartClearing();
  EXPECT_EQ(MotionManager::Instance().workers.size(), 1u);
  EXPECT_EQ(MotionManager::Instance().FindWorkerByBuilding(78), worker);
}

}  // namespace
}  // namespace game
