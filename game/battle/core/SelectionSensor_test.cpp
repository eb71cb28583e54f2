#include "game/battle/core/SelectionSensor.h"

#include <gtest/gtest.h>

#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"

namespace game {
namespace {

class SelectionSensorTest : public BattleTest {
 protected:
  BattleWorld& world() { return BattleWorld::Instance(); }

  ArmedStructure* Tower(int32_t kind, double range, double outer, double minimum = 0, bool seeker = true,
                        int32_t layers = 0) {
    ArmedStructure* s = Spawn<ArmedStructure>("tower", [&](ArmedStructure& a) {
      a.range = F(range);
      a.outerRange = F(outer);
      a.minimumRange = F(minimum);
      a.seeker = seeker;
      a.kind = kind;
      a.targetLayers = layers;
    });
    s->Step();
    if (seeker) {
      s->seekerSensor = world().RegisterSeeker(s, layers, kind, s->range, s->outerRange);
    } else {
      s->targetSensor = world().RegisterTarget(s, layers, kind, s->range, s->outerRange);
    }
    return s;
  }
  static SelectionSensor& SensorOf(ArmedStructure* s) {
    return static_cast<SelectionSensor&>(s->seeker ? *s->seekerSensor : *s->targetSensor);
  }
  BattleUnit* Unit(double x, double y, double health, int32_t layer = 0, bool seeker = false) {
    BattleUnit* u = Spawn<BattleUnit>("unit", [&](BattleUnit& b) {
      b.movementLayer = layer;
      b.seeker = seeker;
    });
    u->SetPosition(F(x), F(y));
    u->Step();
    u->SetHealth(F(health));
    u->primarySensor =
        seeker ? world().RegisterSeeker(u, 0, 0, F(1), F(1)) : world().RegisterTarget(u, 0, 0, F(1), F(1));
    return u;
  }
  CombatEntity* Building(double x, double y, double health) {
    CombatEntity* b = Spawn<CombatEntity>("building", [](CombatEntity& c) { c.category = kCategoryBuilding; });
    b->SetPosition(F(x), F(y));
    b->Step();
    b->SetHealth(F(health));
    world().RegisterRecord(b);
    return b;
  }
};

TEST_F(SelectionSensorTest, BoxAndDeadZone) {
  ArmedStructure* t = Tower(0, 5, 3, 2);
  EXPECT_EQ(SensorOf(t).GetBoxHalfSize(), F(5));  // outer range below range
  EXPECT_EQ(SensorOf(t).GetMinRangeSquared(), F(4));
  EXPECT_EQ(SensorOf(Tower(0, 5, 8)).GetBoxHalfSize(), F(8));

  BattleUnit* close = Unit(1, 0, 50);
  SensorOf(t).Search();
  EXPECT_EQ(SensorOf(t).GetTarget(), nullptr);  // inside the minimum range
  EXPECT_EQ(SensorOf(t).GetSightedTarget(), close);
  EXPECT_EQ(SensorOf(t).GetState(), 3);
  EXPECT_FALSE(SensorOf(t).TryTake(close));
  BattleUnit* ok = Unit(3, 0, 50);
  SensorOf(t).Search();
  EXPECT_EQ(SensorOf(t).GetTarget(), ok);
  EXPECT_EQ(SensorOf(t).GetState(), 4);
}

TEST_F(SelectionSensorTest, StrategiesByKind) {
  struct Case {
    int32_t kind;
    int expected;  // index of the chosen unit
  };
  // Units at distance 4, 2, 3 and 2.5 with health 50, 80, 80 and 20.
  const Case cases[] = {{1, 1}, {2, 3}, {3, 1}, {0, 0}};
  for (const Case& c : cases) {
    BattleWorld::ResetForTesting();
    BattleUnit* units[] = {Unit(4, 0, 50), Unit(0, 2, 80), Unit(-3, 0, 80), Unit(0, -2.5, 20)};
    ArmedStructure* t = Tower(c.kind, 5, 5);
    SensorOf(t).Search();
    EXPECT_EQ(SensorOf(t).GetTarget(), units[c.expected]) << "kind " << c.kind;
  }
}

TEST_F(SelectionSensorTest, EqualHealthKeepsTheFirstAndTheLowestIgnoresTies) {
  BattleUnit* a = Unit(1, 0, 60);
  Unit(2, 0, 60);
  ArmedStructure* highest = Tower(1, 5, 5);
  SensorOf(highest).Search();
  EXPECT_EQ(SensorOf(highest).GetTarget(), a);
  ArmedStructure* lowest = Tower(2, 5, 5);
  SensorOf(lowest).Search();
  EXPECT_EQ(SensorOf(lowest).GetTarget(), a);
}

TEST_F(SelectionSensorTest, UntargetableAndDeadCandidatesAreSkipped) {
  BattleUnit* hidden = Unit(1, 0, 50);
  hidden->SetTargetable(false);
  BattleUnit* visible = Unit(3, 0, 50);
  ArmedStructure* t = Tower(3, 5, 5);
  SensorOf(t).Search();
  EXPECT_EQ(SensorOf(t).GetTarget(), visible);
  visible->ChangeState(4);
  EXPECT_FALSE(SensorOf(t).ValidateTarget());
  EXPECT_EQ(SensorOf(t).GetSightedTarget(), nullptr);
}

TEST_F(SelectionSensorTest, NonSeekersHuntTheSeekerSideThenBuildings) {
  ArmedStructure* t = Tower(3, 5, 5, 0, false, 0);
  BattleUnit* air = Unit(2, 0, 50, 1, true);  // list 7, though the layers say ground
  SensorOf(t).Search();
  EXPECT_EQ(SensorOf(t).GetTarget(), air);
  air->SetDestroyed(true);
  Building(1, 0, 50);
  CombatEntity* last = Building(4, 0, 50);
  SensorOf(t).Search();
  EXPECT_EQ(SensorOf(t).GetTarget(), last);  // pass 2 of the nearest search keeps the last
}

TEST_F(SelectionSensorTest, TryTakeHonoursTheLayers) {
  ArmedStructure* ground = Tower(0, 5, 5, 0, true, 0);
  BattleUnit* flyer = Unit(2, 0, 50, 1);
  EXPECT_FALSE(SensorOf(ground).TryTake(flyer));
  ArmedStructure* both = Tower(0, 5, 5, 0, true, 2);
  EXPECT_TRUE(SensorOf(both).TryTake(flyer));
  EXPECT_EQ(SensorOf(both).GetTarget(), flyer);
  BattleUnit* far = Unit(7, 0, 50, 1);
  EXPECT_FALSE(SensorOf(both).TryTake(far));
}

TEST_F(SelectionSensorTest, RepairPicksTheMostDamagedUnclaimedFriend) {
  ArmedStructure* repair = Spawn<ArmedStructure>("repair", [](ArmedStructure& a) { a.kind = 5; });
  repair->Step();
  repair->SetHealth(F(10));  // damaged, but never itself
  repair->seekerSensor = world().RegisterSeeker(repair, 0, 5, F(3), F(3));
  auto& sensor = static_cast<RepairSensor&>(*repair->seekerSensor);
  CombatEntity* full = Building(1, 0, 100);
  CombatEntity* claimed = Building(1, 1, 5);
  world().Claim(claimed);
  CombatEntity* first = Building(2, 0, 40);
  CombatEntity* tie = Building(0, 2, 40);
  ArmedStructure* exempt = Tower(0, 5, 5);
  exempt->repairExempt = true;
  exempt->SetHealth(F(1));
  (void)full;
  (void)tie;
  sensor.Search();
  EXPECT_EQ(sensor.GetTarget(), first);
  EXPECT_EQ(sensor.GetState(), 0);
  first->SetHealth(F(100));
  EXPECT_FALSE(sensor.ValidateTarget());
}

}  // namespace
}  // namespace game
