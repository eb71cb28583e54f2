/*
 * Checks how sensors are filed in the world's lists and what the trigger, healer, building and
 * detector sensors pick from them. The helpers place a unit or trap, register it and keep the
 * sensor in the entity. A test then calls Search and reads the target, the sighted entity and the
 * state code. The world is shared within a test, so whatever was registered earlier is still a
 * candidate later, and the order of registration can decide a result.
 */
#include "game/battle/core/TargetSensor.h"

#include <gtest/gtest.h>

#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/FirstInRangeSensor.h"
#include "game/battle/core/HealerSensor.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/core/PassiveSensor.h"
#include "game/battle/core/TriggerSensor.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/BattleUnit.h"

namespace game {
namespace {

class TargetSensorTest : public BattleTest {
 protected:
  BattleWorld& world() { return BattleWorld::Instance(); }

  // The extra settings go in through the spawn callback, so flags such as stealth, seeker and
  // detector are set before a test registers the unit, which is when they decide its lists.
  BattleUnit* Unit(double x, double y, int32_t layer = 0, const std::function<void(BattleUnit&)>& more = {}) {
    BattleUnit* u = Spawn<BattleUnit>("unit", [&](BattleUnit& b) {
      b.movementLayer = layer;
      if (more) more(b);
    });
    u->SetPosition(F(x), F(y));
    u->Step();  // started: health at its maximum
    return u;
  }
  // A ground (or air) unit registered as a target.
  BattleUnit* Target(double x, double y, int32_t layer = 0) {
    BattleUnit* u = Unit(x, y, layer);
    u->primarySensor = world().RegisterTarget(u, 0, SensorKind::Default, F(1), F(1));
    return u;
  }
  // The filter is set at spawning because registration hands it on to the sensor: a trap made with
  // 3 answers 3 from GetClassFilter.
  HiddenTrap* Trap(double x, double y, int32_t layers, double range, int32_t filter = 0) {
    HiddenTrap* t = Spawn<HiddenTrap>("trap", [&](HiddenTrap& h) { h.triggerFilter = filter; });
    t->SetPosition(F(x), F(y));
    t->sensor = world().RegisterSeeker(t, layers, SensorKind::Default, F(range), F(range));
    return t;
  }
  // The cast is unchecked, so pass only a trap made by Trap, whose registration gives it a
  // TriggerSensor.
  static TriggerSensor& Trigger(HiddenTrap* t) { return static_cast<TriggerSensor&>(*t->sensor); }
};

TEST_F(TargetSensorTest, RegistrationsAreFiledByCategoryLayerAndFlags) {
  BattleUnit* ground = Unit(0, 0, 0, [](BattleUnit& u) { u.stealth = true; });
  BattleUnit* air = Unit(0, 0, 1);
  BattleUnit* walker16 = Unit(0, 0, 0, [](BattleUnit& u) { u.SetTypeId(16); });
  auto g = world().RegisterTarget(ground, 0, SensorKind::MapObjects, F(3), F(3));
  auto a = world().RegisterTarget(air, 0, SensorKind::Default, F(3), F(3));
  auto w = world().RegisterTarget(walker16, 0, SensorKind::Default, F(3), F(3));
  EXPECT_EQ(g->code, 2);
  EXPECT_EQ(a->code, 3);
  EXPECT_FALSE(g->seeker);
  EXPECT_TRUE(g->mapObjectTargeting);
  EXPECT_TRUE(g->hidden);
  EXPECT_NE(dynamic_cast<UnitSensor*>(g.get()), nullptr);
  // Two ground units were registered but only the stealth one counts here; the same entry is also
  // the one hidden target counted below.
  EXPECT_EQ(world().GetSide2Targets().size(), 1u);  // the type-16 unit is not listed
  EXPECT_EQ(world().GetSide3Targets().size(), 1u);
  EXPECT_EQ(world().GetHiddenTargets().size(), 1u);

  BattleUnit* defender = Unit(0, 0, 0, [](BattleUnit& u) {
    u.seeker = true;
    u.stealth = true;
    u.detector = true;
  });
  auto d = world().RegisterSeeker(defender, 0, SensorKind::Healer, F(3), F(3));
  EXPECT_NE(dynamic_cast<HealerSensor*>(d.get()), nullptr);
  EXPECT_TRUE(d->seeker);
  // One registration is filed three times: among the side's sensors, for stealth among the hidden
  // seekers, and for the detector flag among the flagged.
  EXPECT_EQ(world().GetSide2Sensors().size(), 1u);
  EXPECT_EQ(world().GetHiddenSeekers().size(), 1u);
  EXPECT_EQ(world().GetFlagged().size(), 1u);
  HiddenTrap* trap = Trap(0, 0, 0, 1, 3);
  EXPECT_EQ(trap->sensor->code, 7);
  EXPECT_EQ(Trigger(trap).GetClassFilter(), 3);
  EXPECT_EQ(world().GetCategory7Sensors().size(), 1u);
  // A trap can be registered as a seeker but not as a target, and a null entity gives a null
  // sensor.
  EXPECT_EQ(world().RegisterTarget(trap, 0, SensorKind::Default, F(1), F(1)), nullptr);
  EXPECT_EQ(world().RegisterSeeker(nullptr, 0, SensorKind::Default, F(1), F(1)), nullptr);

  // Unregistering must take an entry out of every list it was filed in, or the loop below finds a
  // list that is not empty. A null sensor is accepted too.
  world().UnregisterTarget(g);
  world().UnregisterTarget(a);
  world().UnregisterTarget(w);
  world().UnregisterSeeker(d);
  world().UnregisterSeeker(trap->sensor);
  world().UnregisterTarget(nullptr);
  for (auto* list : {&world().GetSide2Targets(), &world().GetSide3Targets(), &world().GetHiddenTargets(),
                     &world().GetSide2Sensors(), &world().GetHiddenSeekers(), &world().GetFlagged(),
                     &world().GetCategory7Sensors()}) {
    EXPECT_TRUE(list->empty());
  }
}

TEST_F(TargetSensorTest, UnitSensorBandsScaleWithShortRanges) {
  BattleUnit* u = Unit(0, 0);
  // Built directly on the stack and not registered, since the band limits depend only on the
  // constructor's arguments.
  UnitSensor shortRange(u, 0, SensorKind::FixedRadius, F(2));
  EXPECT_TRUE(shortRange.HasFixedRadius());
  // For range 2 the first three limits are one, two and three times the range, and the last two
  // are 2 and 4 again. For range 6 the third limit is 12, not 18, so the multiples do not hold for
  // longer ranges.
  const Fixed expected[] = {F(2), F(4), F(6), F(2), F(4)};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(shortRange.GetBandLimit(i), expected[i - 1]) << i;
  UnitSensor longRange(u, 0, SensorKind::Default, F(6));
  EXPECT_EQ(longRange.GetBandLimit(3), F(12));
}

TEST_F(TargetSensorTest, TriggerLooksOnlyAtItsLayers) {
  Target(0.5, 0, 1);  // air
  HiddenTrap* groundTrap = Trap(0, 0, 0, 1);
  Trigger(groundTrap).Search();
  EXPECT_EQ(Trigger(groundTrap).GetState(), 0);

  BattleUnit* ground = Target(0.5, 0, 0);
  HiddenTrap* airTrap = Trap(0, 0, 1, 1);
  Trigger(airTrap).Search();
  // The air unit's pointer was not kept, so two checks identify it: state 4 says a target is
  // present, and it is not the ground unit at the same spot.
  EXPECT_NE(Trigger(airTrap).GetTarget(), ground);
  EXPECT_EQ(Trigger(airTrap).GetState(), 4);
  Trigger(groundTrap).Search();
  EXPECT_EQ(Trigger(groundTrap).GetTarget(), ground);
}

TEST_F(TargetSensorTest, TriggerKeepsABoxCandidateSightedUntilOneInTheCircle) {
  // In a range of 1 the box test passes with 0.9 on both axes, but 0.81 + 0.81 = 1.62 exceeds the
  // squared range of 1. The near unit gives 0.25.
  BattleUnit* corner = Target(0.9, 0.9);  // inside the box, outside the circle
  BattleUnit* near = Target(0.5, 0);
  HiddenTrap* trap = Trap(0, 0, 0, 1);
  TriggerSensor& s = Trigger(trap);
  // Alone, the corner unit is only sighted.
  near->SetDestroyed(true);
  // The near unit is still registered but destroyed, so it does not count as present and the
  // search is left with the corner unit.
  s.Search();
  EXPECT_EQ(s.GetSightedTarget(), corner);
  EXPECT_EQ(s.GetTarget(), nullptr);
  EXPECT_EQ(s.GetState(), 3);
  near->SetDestroyed(false);
  s.Search();
  // The corner unit was registered first and was already sighted, yet the unit inside the circle
  // replaces it in both references.
  EXPECT_EQ(s.GetSightedTarget(), near);
  EXPECT_EQ(s.GetTarget(), near);
  EXPECT_EQ(s.GetState(), 4);
  // A class filter passes over the other armour classes.
  HiddenTrap* picky = Trap(0, 0, 0, 1, 1);
  Trigger(picky).Search();
  EXPECT_EQ(Trigger(picky).GetTarget(), nullptr);
}

TEST_F(TargetSensorTest, SomeUnitsNeverSetATrapOff) {
  struct Case {
    int32_t type;
    int32_t state;
    bool fires;
  };
  // Type 17 depends on its state: it does not fire in state 0 but does in state 5. Type 3 is the
  // ordinary unit that shows the set-up can fire at all.
  const Case cases[] = {{306, 0, false}, {16, 0, false}, {17, 0, false}, {17, 5, true}, {3, 0, true}};
  for (const Case& c : cases) {
    // Without this the unit of the case before would still stand at the same point and could be
    // found first.
    ResetBattle();  // each case a battle of its own
    BattleUnit* u = Target(0.2, 0);
    // Set after Target has registered the unit. A type 16 unit that has its type before
    // registration is left out of the target list, and the trap could not sight it.
    u->SetTypeId(c.type);
    u->ChangeState(c.state);
    HiddenTrap* trap = Trap(0, 0, 0, 1);
    Trigger(trap).Search();
    EXPECT_EQ(Trigger(trap).GetTarget() == u, c.fires) << "type " << c.type << " state " << c.state;
    // Even a unit that does not fire the trap is sighted, so the exclusion bears on the target
    // alone.
    EXPECT_EQ(Trigger(trap).GetSightedTarget(), u);
  }
}

TEST_F(TargetSensorTest, HealerTakesTheFirstCandidateNearerThanAllBeforeItAndInRange) {
  BattleUnit* healer = Unit(0, 0, 0, [](BattleUnit& u) { u.kind = SensorKind::Healer; });
  auto sensor = std::static_pointer_cast<HealerSensor>(world().RegisterTarget(healer, 0, SensorKind::Healer, F(3), F(3)));
  BattleUnit* far = Target(2.5, 0);
  BattleUnit* nearer = Target(1.0, 0);
  for (BattleUnit* u : {far, nearer}) {
    u->SetArmourClass(0);
    u->SetHealth(F(50));
  }
  BattleUnit* armoured = Target(0.5, 0);  // armour class 1: never healed
  armoured->SetHealth(F(50));
  sensor->Search();
  // The far unit was registered first. Its squared distance of 6.25 beats the starting
  // kNoCandidate and lies within 9, so it is taken although another stands at 1.0.
  EXPECT_EQ(sensor->GetTarget(), far);
  EXPECT_EQ(sensor->GetState(), 4);

  // The heal reaches every damaged class-0 candidate around the target, and
  // stops at the maximum.
  sensor->HealInRange(F(80));
  // 50 + 80 would be 130, so 100 shows the cap.
  EXPECT_EQ(far->GetHealth(), F(100));
  EXPECT_EQ(nearer->GetHealth(), F(100));
  EXPECT_EQ(armoured->GetHealth(), F(50));
  // The failed check also drops the target's state, which is why the next line reads 0 without a
  // new search.
  EXPECT_FALSE(sensor->ValidateTarget());  // healed: no longer wanted
  EXPECT_EQ(sensor->GetState(), 0);

  // Classes that change after registration count: none of class 0 left,
  // then one again.
  nearer->SetHealth(F(50));
  // Only the nearer unit is damaged at this point, so its class alone decides whether the healer
  // finds anybody.
  for (BattleUnit* u : {far, nearer}) u->SetArmourClass(2);
  sensor->Search();
  EXPECT_EQ(sensor->GetSightedTarget(), nullptr);
  nearer->SetArmourClass(0);
  sensor->Search();
  EXPECT_EQ(sensor->GetTarget(), nearer);
}

TEST_F(TargetSensorTest, SetRangeChangesTheBoxButNotTheSquaredRange) {
  BattleUnit* healer = Unit(0, 0, 0, [](BattleUnit& u) { u.kind = SensorKind::Healer; });
  auto sensor = std::static_pointer_cast<HealerSensor>(world().RegisterTarget(healer, 0, SensorKind::Healer, F(2), F(2)));
  BattleUnit* hurt = Target(1.5, 0);
  hurt->SetArmourClass(0);
  hurt->SetHealth(F(10));
  sensor->Search();
  // At range 2 the unit passes both tests: 1.5 is inside the box and 2.25 is under 4.
  ASSERT_EQ(sensor->GetTarget(), hurt);
  sensor->SetRange(F(1));
  EXPECT_EQ(sensor->GetRangeSquared(), F(4));
  // The squared distance 2.25 is still under the kept 4, so only the box can refuse it. The failed
  // check clears the target as well.
  EXPECT_FALSE(sensor->TargetInRange());  // |dx| 1.5 is outside the new box
  EXPECT_EQ(sensor->GetTarget(), nullptr);
}

TEST_F(TargetSensorTest, RevealHiddenBySeekersAndDisabledOwners) {
  BattleUnit* hidden = Unit(1, 0, 0, [](BattleUnit& u) { u.stealth = true; });
  hidden->primarySensor = world().RegisterTarget(hidden, 0, SensorKind::Default, F(1), F(1));
  BattleUnit* hiddenSeeker = Unit(1, 0, 0, [](BattleUnit& u) {
    u.seeker = true;
    u.stealth = true;
  });
  hiddenSeeker->primarySensor = world().RegisterSeeker(hiddenSeeker, 0, SensorKind::Default, F(1), F(1));
  BattleUnit* detector = Unit(0, 0, 0, [](BattleUnit& u) {
    u.seeker = true;
    u.detector = true;
  });
  detector->primarySensor = world().RegisterSeeker(detector, 0, SensorKind::Default, F(2), F(2));

  world().PeriodicPass();  // hides both, then the seeker detector reveals list 13 only
  EXPECT_TRUE(hidden->IsTargetable());
  EXPECT_TRUE(hiddenSeeker->IsTargetable());  // list 14 is not hidden by the pass
  // Hidden again by hand, at distance 1 within the detector's range of 2, so that only the
  // disabled owner can keep it from being revealed.
  hidden->SetTargetable(false);
  detector->SetDisabled(true);
  detector->primarySensor->RevealHidden();
  EXPECT_FALSE(hidden->IsTargetable());
}

TEST_F(TargetSensorTest, PassiveAndFirstInRangeSensorsOfBuildings) {
  CombatEntity* building = Spawn<CombatEntity>("b", [](CombatEntity& c) { c.category = kCategoryBuilding; });
  auto passive = world().RegisterPassive(building, 4.0f);
  ASSERT_NE(passive, nullptr);
  EXPECT_TRUE(passive->detector);
  EXPECT_EQ(passive->GetRange(), F(4));
  // Passive registration is for buildings; a plain unit gets null.
  EXPECT_EQ(world().RegisterPassive(Unit(0, 0), 4.0f), nullptr);
  passive->Search();
  EXPECT_EQ(passive->GetTarget(), nullptr);

  auto trap = world().RegisterFirstInRange(building, 1.0f);
  BattleUnit* air = Target(0.5, 0, 1);
  BattleUnit* untargetable = Target(0.2, 0);
  untargetable->SetTargetable(false);
  trap->Search();
  EXPECT_EQ(trap->GetSightedTarget(), air);  // no targetable ground target: the air one
  BattleUnit* ground = Target(0.1, 0);
  trap->Search();
  // The new ground unit is closer, at 0.1 against 0.5, but a sighted entity is not replaced until
  // it is gone.
  EXPECT_EQ(trap->GetSightedTarget(), air);  // stays while present
  air->SetDestroyed(true);
  trap->Search();
  EXPECT_EQ(trap->GetSightedTarget(), ground);
  // This sensor reports through the sighted reference only, so its target stays null even with a
  // unit in range.
  EXPECT_EQ(trap->GetTarget(), nullptr);
  world().UnregisterPassive(passive);
  world().UnregisterFirstInRange(trap);
  EXPECT_TRUE(world().GetFlagged().empty());
  EXPECT_TRUE(world().GetFirstInRangeSensors().empty());
}

}  // namespace
}  // namespace game
