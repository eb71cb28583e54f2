// A non-seeker unit searches by its targeting kind: each kind prefers its
// own sort of target on a field that holds one of each, and falls back to
// the default search when it sighted nothing (kind 6 never does). The
// commanders' sensor takes the nearest candidate inside its range.
#include <gtest/gtest.h>

#include <string>

#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/MovementLayer.h"

namespace game {
namespace {

// Builds one field with a candidate of every sort, so a targeting kind shows itself by what it
// picks. From (10, 10) the armed structure is 2 away, the defender and the wall-flagged building
// 3, the commander and the second-flagged building 4, the trap and the wall 5. As the structure is
// nearest, sighting anything else is a matter of preference, not of distance.
class UnitSensorKindsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    MakeMap(30, 30);
    BattleWorld& world = BattleWorld::Instance();
    // Around the hunter at (10, 10), each sort at its own distance.
    defender = Defender<BattleUnit>("defender", 13.0);
    commander = Defender<CommanderUnit>("commander", 14.0);
    structure = Spawn<ArmedStructure>("structure", [](ArmedStructure& s) { s.position = {F(10), F(12)}; });
    world.RegisterSeeker(structure, 2, SensorKind::Default, F(1.0), {});
    // The wall-flagged building is registered first, which puts the second-flagged one at index 1
    // of the category 1 records.
    wallBuilding = Building("wall_building", 7.0, true, false);
    secondBuilding = Building("second_building", 6.0, false, true);
    trap = Spawn<HiddenTrap>("trap", [](HiddenTrap& t) { t.position = {F(10), F(15)}; });
    world.RegisterSeeker(trap, 2, SensorKind::Default, F(1.0), {});
    wall = Spawn<CombatEntity>("wall", [](CombatEntity& e) {
      e.category = kCategoryWall;
      e.position = {F(10), F(5)};
    });
    world.RegisterRecord(wall);
  }
  // The position, layer and side are set while spawning, before the registration, so the sensor is
  // created for a finished unit. The template lets plain units and commanders share this set-up.
  template <class T>
  T* Defender(const std::string& name, double x) {
    T* u = Spawn<T>(name, [&](T& b) {
      b.position = {F(x), F(10)};
      b.movementLayer = kLayerGround;
      b.seeker = true;
    });
    BattleWorld::Instance().RegisterSeeker(u, 2, SensorKind::Default, F(1.0), {});
    return u;
  }
  MapStructure* Building(const std::string& name, double x, bool wallFlag, bool secondFlag) {
    MapStructure* m = Spawn<MapStructure>(name, [&](MapStructure& s) { s.position = {F(x), F(10)}; });
    m->SetWallFlag(wallFlag);
    m->SetSecondFlag(secondFlag);
    BattleWorld::Instance().RegisterRecord(m);
    return m;
  }
  // A hunter of this targeting kind, its sensor searched once.
  UnitSensor* Hunt(int32_t kind) {
    BattleUnit* hunter = Spawn<BattleUnit>("hunter", [&](BattleUnit& b) {
      b.position = {F(10), F(10)};
      b.movementLayer = kLayerGround;
      // The kind has to be in place before the search below, as it decides what the search
      // prefers.
      b.attackMode = kind;
    });
    auto sensor = BattleWorld::Instance().RegisterTarget(hunter, 2, SensorKind::Default, F(1.0), {});
    auto* unitSensor = sensor->AsUnitSensor();
    unitSensor->Search();
    return unitSensor;
  }
  BattleUnit* defender = nullptr;
  CommanderUnit* commander = nullptr;
  ArmedStructure* structure = nullptr;
  MapStructure* wallBuilding = nullptr;
  MapStructure* secondBuilding = nullptr;
  HiddenTrap* trap = nullptr;
  CombatEntity* wall = nullptr;
};

TEST_F(UnitSensorKindsTest, EachTargetingKindSightsItsOwnSortFirst) {
  struct Case {
    int32_t kind;
    const char* what;
  };
  const Case cases[] = {
      {0, "the default: the armed structure, nearer than any unit"},
      {2, "units only: the nearest unit"},
      {3, "units, then a nearer armed structure"},
      {4, "walls"},
      {5, "buildings with the wall flag"},
      {6, "the trap"},
      {7, "buildings with the second flag"},
      {10, "commanders"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new field, so neither the hunter of the case before nor a lock it took can
    // affect the next one.
    TearDown();
    SetUp();
    // Chosen after SetUp because SetUp replaces the spawned objects; a pointer taken earlier would
    // belong to the old field.
    CombatEntity* expected = nullptr;
    switch (c.kind) {
      case 0: case 3: expected = structure; break;
      case 2: expected = defender; break;
      case 4: expected = wall; break;
      case 5: expected = wallBuilding; break;
      case 6: expected = trap; break;
      case 7: expected = secondBuilding; break;
      case 10: expected = commander; break;
      default: break;
    }
    UnitSensor* sensor = Hunt(c.kind);
    EXPECT_EQ(sensor->GetSightedTarget(), expected) << "kind " << c.kind;
    if (c.kind == 4) {
      EXPECT_TRUE(sensor->IsLocked()) << "a wall found locks the wall breaker";
    }
  }
}

TEST_F(UnitSensorKindsTest, KindsFallBackToTheDefaultSearchExceptTheTrapHunter) {
  BattleWorld& world = BattleWorld::Instance();
  // Without a second-flagged building kind 7 takes the wall-flagged one.
  const std::shared_ptr<WorldRegistration> second = world.GetCategory1Records()[1];
  world.UnregisterRecord(second);
  EXPECT_EQ(Hunt(7)->GetSightedTarget(), wallBuilding);
  // Without a trap, kind 6 sights nothing; kind 10 without a commander
  // searches the default way.
  TearDown();
  SetUp();
  trap->ChangeState(CombatEntity::kStateDead);
  trap->SetTargetable(false);
  // The armed structure still stands 2 away, and the default search would have sighted it; a null
  // target therefore shows that no fallback ran.
  EXPECT_EQ(Hunt(6)->GetSightedTarget(), nullptr);
  commander->SetTargetable(false);
  const std::shared_ptr<TargetSensor> commanderSensor = world.GetSide2Sensors()[1];
  world.UnregisterSeeker(commanderSensor);
  // The same target that kind 0 sights on the full field.
  EXPECT_EQ(Hunt(10)->GetSightedTarget(), structure);
}

TEST_F(UnitSensorKindsTest, ACommanderTakesTheNearestCandidateInsideItsRangeNotTheFirst) {
  BattleWorld& world = BattleWorld::Instance();
  // Registered last, at distance 1, while the defender at distance 3 is ahead of it in the list. A
  // sensor that took the first match would return the defender.
  BattleUnit* nearer = Defender<BattleUnit>("nearer", 11.0);
  CommanderUnit* hunter = Spawn<CommanderUnit>("hunter", [](CommanderUnit& c) {
    c.position = {F(10), F(10)};
    c.movementLayer = kLayerGround;
  });
  // A range of 3.5 covers both the defender at 3.0 and the nearer one at 1.0, so the choice is
  // between two valid targets; the commander at 4.0 lies outside.
  auto sensor = world.RegisterTarget(hunter, 2, SensorKind::Default, F(3.5), {});
  // Stops the test here if the sensor has another type, since the static_cast further down relies
  // on it.
  ASSERT_NE(dynamic_cast<CommanderSensor*>(sensor.get()), nullptr);
  sensor->Search();
  EXPECT_EQ(sensor->GetTarget(), nearer) << "the defender at 3.0 comes first in the list";
  EXPECT_EQ(sensor->GetState(), TargetSensor::kStateInRange);
  // Its own assignment takes any live entity, near or not, as its target.
  auto* commanderSensor = static_cast<CommanderSensor*>(sensor.get());
  // The wall stands 5 away, beyond the range of 3.5, and is still accepted.
  EXPECT_TRUE(commanderSensor->SetTarget(wall));
  EXPECT_EQ(commanderSensor->GetTarget(), wall);
}

}  // namespace
}  // namespace game
