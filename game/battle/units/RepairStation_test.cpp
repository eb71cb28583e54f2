/*
 * Plays a station, its worker and one damaged structure through battle ticks and checks the full
 * repair with the walk home, a stun at work and at home, and the station's destruction. The
 * registered prefab carries only a BattleUnit, so CreateWorker has to add the RepairWorker
 * component. The fixture leaves the structure at 75 of 100 health and the worker at home without a
 * target; the handover comes with the first tick, unless a test heals the structure before it.
 */
#include "game/battle/units/RepairStation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/PathRequestManager.h"
#include "game/battle/units/RepairWorker.h"

namespace game {
namespace {

// A station at cells (4, 4)-(5, 5) (centre (5, 5)) with a range of 8 and a
// repair amount of 10, its worker set up at the root, and a damaged armed
// structure at cells (10, 4)-(11, 5) (centre (11, 5)) in reach.
class RepairStationTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    engine::Prefabs::Register(RepairStation::kWorkerPrefab, [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("worker", parent);
      go->AddComponent<BattleUnit>();
      return go;
    });
    MakeMap(32, 32);  // navigation 64 x 64: the search takes square power-of-two grids
    // With this set the station steps the worker, and the worker's own Update does nothing.
    BattleEntity::simulationRunning = true;
    BattleWorld& world = BattleWorld::Instance();
    station = Spawn<RepairStation>("station", [](RepairStation& s) { s.range = F(8); });
    world.PlaceFootprint(station, 1, 4, 4, 2, 2);
    station->SetPosition(F(5), F(5));
    // Must come before CreateWorker, which takes the attack damage as the worker's repair amount.
    station->SetAttackDamage(F(10));
    hurt = Spawn<ArmedStructure>("hurt", [](ArmedStructure& a) { a.SetMaxHealth(F(100)); });
    world.PlaceFootprint(hurt, 2, 10, 4, 2, 2);
    hurt->SetPosition(F(11), F(5));
    hurt->seekerSensor = world.RegisterSeeker(hurt, 0, SensorKind::Default, hurt->range, hurt->outerRange);
    Tick();  // both start: full health
    hurt->SetHealth(F(75));
    station->StartAttacking();
    worker = station->CreateWorker(true, 1);
  }
  void TearDown() override {
    BattleTest::TearDown();
  }
  // One battle tick of 1/30 s.
  void Tick() {
    Step(1.0f / 30.0f);
    BattleStep::Run();
  }

  RepairStation* station = nullptr;
  ArmedStructure* hurt = nullptr;
  RepairWorker* worker = nullptr;
};

TEST_F(RepairStationTest, TheWorkerRepairsCornerByCornerUntilFullThenWalksHome) {
  ASSERT_NE(worker, nullptr);
  BattleUnit* unit = worker->GetUnit();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetTroopType(), RepairWorker::kUnitType);
  EXPECT_EQ(unit->GetPosition(), (FixedVector{F(5), F(5)}));
  EXPECT_EQ(worker->GetRepairAmount(), F(10));
  EXPECT_EQ(station->CreateWorker(true, 1), worker);  // one worker

  std::vector<Fixed> repairTimes;
  std::vector<FixedVector> repairPlaces;
  Fixed last = hurt->GetHealth();
  // The worker starts in kModeHome, so without the exception for tick 0 the loop would end before
  // it began. The limit of 600 ticks is 20 s of battle time.
  for (int tick = 0; tick < 600 && (tick == 0 || worker->GetMode() != RepairWorker::kModeHome); ++tick) {
    Tick();
    if (tick == 0) {
      EXPECT_EQ(station->GetTrackedTarget(), hurt);
      EXPECT_EQ(worker->GetTarget(), hurt);
      EXPECT_TRUE(BattleWorld::Instance().IsClaimed(hurt));
    }
    // A change of health marks a repair. The unit is still standing at its corner in this tick, so
    // its state and position can be read after the fact.
    if (hurt->GetHealth() != last) {
      EXPECT_EQ(unit->GetState(), RepairWorker::kStateRepairing);
      repairTimes.push_back(BattleClock::GetTime());
      repairPlaces.push_back(unit->GetPosition());
      last = hurt->GetHealth();
    }
  }
  // 75 -> 85 -> 95 -> 100: never above the maximum; then the station has no
  // target left and the worker goes home.
  EXPECT_EQ(hurt->GetHealth(), F(100));
  ASSERT_EQ(repairTimes.size(), 3u);
  // The worker leaves a corner only once its timer has passed the two-second period, and the walk
  // to the next corner comes on top, so two seconds is a lower bound.
  for (size_t i = 1; i < repairTimes.size(); ++i) EXPECT_GE(repairTimes[i] - repairTimes[i - 1], F(2));
  // At corners (10, 4), (10, 6) and (12, 4) of the footprint, each reached
  // within a cell.
  const FixedVector corners[3] = {{F(10), F(4)}, {F(10), F(6)}, {F(12), F(4)}};
  // The structure's centre (11, 5) less half its 2 x 2 footprint gives (10, 4); the next index
  // adds the depth, the one after it the width.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_LE(Fixed::Abs(repairPlaces[i].x - corners[i].x), F(1)) << i;
    EXPECT_LE(Fixed::Abs(repairPlaces[i].y - corners[i].y), F(1)) << i;
  }
  EXPECT_EQ(worker->GetMode(), RepairWorker::kModeHome);
  EXPECT_EQ(unit->GetState(), 7);
  EXPECT_FALSE(BattleWorld::Instance().IsClaimed(hurt));
  EXPECT_LE(FixedVector::Distance(unit->GetPosition(), station->GetPosition()), F(1.5));
}

TEST_F(RepairStationTest, AStunnedStationHaltsItsWorker) {
  for (int tick = 0; tick < 300 && worker->GetMode() != RepairWorker::kModeAtTarget; ++tick) Tick();
  ASSERT_EQ(worker->GetMode(), RepairWorker::kModeAtTarget);
  // The step that notices the arrival only changes the mode; Work first runs in the following
  // step, so the health is still untouched here.
  EXPECT_EQ(hurt->GetHealth(), F(75));
  Tick();
  const Fixed health = hurt->GetHealth();
  EXPECT_EQ(health, F(85));  // the first repair comes with the first work step
  station->SetDisabled(true);
  for (int tick = 0; tick < 150; ++tick) Tick();  // 5 s: two periods had passed
  EXPECT_EQ(hurt->GetHealth(), health);
  EXPECT_EQ(worker->GetMode(), RepairWorker::kModeAtTarget);
  station->SetDisabled(false);
  // The stun held the timer, so the rest of the period and the walk to the next corner still lie
  // ahead. The loop stops at the first change: 95 shows that one repair follows and the stunned
  // time is not made up.
  for (int tick = 0; tick < 300 && hurt->GetHealth() == health; ++tick) Tick();
  EXPECT_EQ(hurt->GetHealth(), F(95));
}

TEST_F(RepairStationTest, AWorkerAtHomeIdlesWhileItsStationIsStunned) {
  // Healed before the first tick, so the sensor has nothing to report and the worker never sets
  // out.
  hurt->SetHealth(F(100));  // nothing to repair
  Tick();
  EXPECT_EQ(worker->GetMode(), RepairWorker::kModeHome);
  station->SetDisabled(true);
  Tick();
  EXPECT_EQ(worker->GetUnit()->GetState(), 0);
  station->SetDisabled(false);
  Tick();
  EXPECT_EQ(worker->GetUnit()->GetState(), 7);
}

TEST_F(RepairStationTest, ADestroyedStationReleasesItsWorker) {
  for (int tick = 0; tick < 5; ++tick) Tick();
  // Fetched before the kill, because Release clears the worker's own reference to its unit. The
  // Ref to the object shows later whether that object is gone.
  BattleUnit* unit = worker->GetUnit();
  engine::Ref<engine::GameObject> workerObject(worker->gameObject());
  station->TakeDamage(DamageMessage(F(1000), "", 0, 0));
  EXPECT_EQ(station->GetState(), 4);
  EXPECT_EQ(unit->GetState(), 4);
  // The worker component can still be asked here: death only releases it, and its object goes when
  // the station is removed.
  EXPECT_EQ(worker->GetStation(), nullptr);
  EXPECT_TRUE(BattleWorld::Instance().GetCategory2Sensors().size() == 1);  // the hurt structure's only
  // Removing the station leads through OnRemoved to DestroyWorker, which asks for a second object
  // to be destroyed; two engine steps pass before the check.
  engine::Object::Destroy(station->gameObject());
  Step(0.02f);
  Step(0.02f);
  EXPECT_FALSE(workerObject);
}

}  // namespace
}  // namespace game
