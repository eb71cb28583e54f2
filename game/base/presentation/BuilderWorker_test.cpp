// Builder figures: made at the main building when a building's work runs,
// placed at the site for a base loaded with work, walking out of the main
// building (1 s, sound 83) for work started now; held while the building
// moves, sent home when released; the corners of a footprint in turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/object/Transform.h"
#include "game/base/presentation/BuilderWorker.h"
#include "game/base/presentation/FiguresFixture_test.h"
#include "game/base/presentation/MotionManager.h"
#include "game/battle/core/PathAgent.h"
#include "game/platform/ClientSettings.h"

namespace game {
namespace {

class BuilderWorkerTest : public testing::FiguresTest {
 protected:
  static MotionManager& Motion() { return MotionManager::Instance(); }
};

// Only buildings 5 and 6 may own a figure: 1 is idle and 7 is a wall. The test steps no frame
// between making the buildings and checking them, so the figures must already stand at their sites
// without any walk.
TEST_F(BuilderWorkerTest, ABaseLoadedWithWorkShowsEachWorkerAtItsSite) {
  Make(1, 1, 1, Building::kStateIdle, {20, 20});
  Make(5, 2, 1, Building::kStateWorking, {10, 12});
  Make(6, 3, 0, Building::kStateWorking, {30, 8});
  Make(7, 8, 1, Building::kStateWorking, {5, 5});  // walls build without a worker
  ASSERT_EQ(Motion().workers.size(), 2u);
  struct Expect {
    int32_t building;
    float x, z;
  };
  for (const Expect& e : std::vector<Expect>{{5, 10.0f, 12.0f}, {6, 30.0f, 8.0f}}) {
    BuilderWorker* worker = Motion().FindWorkerByBuilding(e.building);
    ASSERT_NE(worker, nullptr) << e.building;
    EXPECT_EQ(worker->state, BuilderWorker::kStateWorking);
    EXPECT_EQ(worker->transform()->localPosition(), engine::Vector3(e.x, 0.0f, e.z));
    EXPECT_EQ(worker->unit()->GetState(), BuilderWorker::kUnitWorking);
  }
}

TEST_F(BuilderWorkerTest, WorkStartedNowSendsAWorkerOutOfTheMainBuildingForOneSecondWithItsSound) {
  Building* home = Make(1, 1, 1, Building::kStateIdle, {20, 20});
  Building* site = Make(5, 2, 1, Building::kStateIdle, {10, 12});
  // Two idle buildings give no figure, so the one found below can only come from StartWork.
  EXPECT_TRUE(Motion().workers.empty());
  site->StartWork();
  BuilderWorker* worker = Motion().FindWorkerByBuilding(5);
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->state, BuilderWorker::kStateLeaving);
  EXPECT_NE(std::find(Sounds().begin(), Sounds().end(), BuilderWorker::kLeaveSound), Sounds().end());
  EXPECT_EQ(worker->home(), home);
  // The two steps bracket the one-second walk out: 0.75 s is still inside it, and 0.75 + 0.5 =
  // 1.25 s is past it, so the check does not depend on the exact frame of the change.
  StepSeconds(0.75f);
  EXPECT_EQ(worker->state, BuilderWorker::kStateLeaving);
  StepSeconds(0.5f);
  EXPECT_EQ(worker->state, BuilderWorker::kStateWalkingToSite);
  EXPECT_NE(worker->unit()->GetPathAgent(), nullptr);
  // The path must aim at the building's own position; both sides are fixed-point values, so they
  // can be compared for exact equality.
  EXPECT_EQ(worker->unit()->GetPathAgent()->GetTargetPoint(), FixedVector::FromFloats(10.0f, 12.0f));
}

TEST_F(BuilderWorkerTest, AMovedBuildingHoldsItsWorkerAndAReleasedWorkerGoesHome) {
  Make(1, 1, 1, Building::kStateIdle, {20, 20});
  Building* site = Make(5, 2, 1, Building::kStateWorking, {10, 12});
  BuilderWorker* worker = Motion().FindWorkerByBuilding(5);
  ASSERT_NE(worker, nullptr);
  site->SetState(Building::kStateMovingWhileWorking);
  EXPECT_EQ(worker->state, BuilderWorker::kStateStopped);
  EXPECT_EQ(worker->targetId, 5) << "held, not released";
  // A frame passes to show that the stop lasts and that Update does not send a held worker on by
  // itself.
  Step();
  EXPECT_EQ(worker->state, BuilderWorker::kStateStopped);

  // The worker is already outside, so resumed work starts with the walk to the site and not with
  // the walk out of the main building.
  site->SetState(Building::kStateWorking);
  EXPECT_EQ(Motion().FindWorkerByBuilding(5), worker) << "the same worker goes on";
  EXPECT_EQ(worker->state, BuilderWorker::kStateWalkingToSite);

  // Release clears the target at once, so the lookup by building fails while the figure still
  // exists. The walk home is checked only after a frame.
  site->FinishWork();
  EXPECT_TRUE(worker->returning);
  EXPECT_EQ(worker->targetId, -1);
  EXPECT_EQ(Motion().FindWorkerByBuilding(5), nullptr);
  Step();
  EXPECT_EQ(worker->state, BuilderWorker::kStateWalkingHome);
}

TEST_F(BuilderWorkerTest, WithoutAMainBuildingNoWorkerIsMadeAndAWorkerWhoseHomeIsGoneIsRemoved) {
  Make(5, 2, 1, Building::kStateWorking, {10, 12});
  EXPECT_TRUE(Motion().workers.empty());
  Building* home = Make(1, 1, 1, Building::kStateIdle, {20, 20});
  BuilderWorker* worker = Motion().SpawnWorker();
  ASSERT_NE(worker, nullptr);
  // The reference is taken while the worker is alive, because the raw pointer may not be used
  // after removal; the reference then tests false.
  const engine::Ref<BuilderWorker> ref(worker);
  engine::Object::DestroyImmediate(home->gameObject());
  worker->Release();
  // Two frames are stepped before the check, so the test does not fix which of them removes the
  // worker.
  Step();
  Step();
  EXPECT_TRUE(Motion().workers.empty());
  EXPECT_FALSE(ref);
  Motion().RemoveWorker(99);  // unknown: nothing
}

TEST_F(BuilderWorkerTest, WorkSpotsGoRoundTheFootprintCorners) {
  Make(1, 1, 1, Building::kStateIdle, {20, 20});
  Building* site = Make(5, 2, 1, Building::kStateIdle, {10, 12});  // 3 x 3
  BuilderWorker* worker = Motion().SpawnWorker();
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->NextWorkSpot(), engine::Vector3::zero) << "no target";
  worker->PlaceAtTarget(site);
  // A 3 x 3 footprint at (10, 12) has its corners at x 10 or 13 and z 12 or 15. The building's own
  // corner (10, 12) comes last in the round, and the fifth entry repeats the first to show that
  // the cycle closes after four.
  const std::vector<engine::Vector3> corners = {
      {10.0f, 0.0f, 15.0f}, {13.0f, 0.0f, 12.0f}, {13.0f, 0.0f, 15.0f}, {10.0f, 0.0f, 12.0f}, {10.0f, 0.0f, 15.0f}};
  for (const engine::Vector3& corner : corners) EXPECT_EQ(worker->NextWorkSpot(), corner);
}

TEST_F(BuilderWorkerTest, AWorkerMovesOnAfterFiveSecondsAtACornerAndNotWhileInputIsLocked) {
  Make(1, 1, 1, Building::kStateIdle, {20, 20});
  Make(5, 2, 1, Building::kStateWorking, {10, 12});
  BuilderWorker* worker = Motion().FindWorkerByBuilding(5);
  ASSERT_NE(worker, nullptr);
  ClientSettings::Instance().SetInputLocked(true);
  // Six seconds would be enough to move on if locked time counted. After unlocking, 4 s must still
  // be too short, which shows that none of the locked time was kept, and 4 + 1.5 = 5.5 s passes
  // the limit of five.
  StepSeconds(6.0f);
  EXPECT_FALSE(worker->moving);
  ClientSettings::Instance().SetInputLocked(false);
  StepSeconds(4.0f);
  EXPECT_FALSE(worker->moving);
  StepSeconds(1.5f);
  EXPECT_TRUE(worker->moving);
  EXPECT_EQ(worker->spotIndex, 1);
}

}  // namespace
}  // namespace game
