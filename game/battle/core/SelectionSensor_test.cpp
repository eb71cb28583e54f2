/*
 * Checks how a structure's sensor chooses its target: reach and dead zone, the rule each kind
 * follows, the fallback pass, layers and the repair sensor. The fixture helpers spawn entities and
 * register them with the shared battle world, and the tests then call Search and read the target,
 * the sighted target and the state. Spawn order matters, because ties and some passes are settled
 * by an entity's place in the world's lists. The last test compares the candidates a sensor
 * gathers with a walk of the whole lists in random worlds.
 */
#include "game/battle/core/SelectionSensor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"

namespace game {
namespace {

class SelectionSensorTest : public BattleTest {
 protected:
  BattleWorld& world() { return BattleWorld::Instance(); }

  // Ranges, kind and layers are set inside the spawn callback because the registration below
  // copies them into the sensor. The tower is not positioned here: the tests count their distances
  // from its spawn point, taken as the origin.
  ArmedStructure* Tower(int32_t kind, double range, double outer, double minimum = 0, bool seeker = true,
                        int32_t layers = 0) {
    ArmedStructure* s = Spawn<ArmedStructure>("tower", [&](ArmedStructure& a) {
      a.range = F(range);
      a.outerRange = F(outer);
      a.minimumRange = F(minimum);
      a.seeker = seeker;
      a.kind = static_cast<SensorKind>(kind);  // the cases run through codes no enumerator names
      a.targetLayers = layers;
    });
    s->Step();
    // The seeker flag decides both the side of the world and the pointer that holds the sensor.
    // SensorOf reads the same flag, so the two must stay in step.
    if (seeker) {
      s->seekerSensor = world().RegisterSeeker(s, layers, s->kind, s->range, s->outerRange);
    } else {
      s->targetSensor = world().RegisterTarget(s, layers, s->kind, s->range, s->outerRange);
    }
    return s;
  }
  // The cast is unchecked: it holds for structures whose registered sensor is a SelectionSensor.
  // The repair test casts to its own sensor type instead.
  static SelectionSensor& SensorOf(ArmedStructure* s) {
    return static_cast<SelectionSensor&>(s->seeker ? *s->seekerSensor : *s->targetSensor);
  }
  // The layer and the seeker flag are set before registration, and the flag picks the world's
  // side. Health comes after the step.
  BattleUnit* Unit(double x, double y, double health, int32_t layer = 0, bool seeker = false) {
    BattleUnit* u = Spawn<BattleUnit>("unit", [&](BattleUnit& b) {
      b.movementLayer = layer;
      b.seeker = seeker;
    });
    u->SetPosition(F(x), F(y));
    u->Step();
    u->SetHealth(F(health));
    // The handle is kept on the unit, since the random test needs it to unregister the unit later.
    u->primarySensor =
        seeker ? world().RegisterSeeker(u, 0, SensorKind::Default, F(1), F(1)) : world().RegisterTarget(u, 0, SensorKind::Default, F(1), F(1));
    return u;
  }
  // A building enters the world as a plain record without a sensor of its own.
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
  // An outer range of 8 beyond the range of 5 widens the box to 8, so the half size is the larger
  // of the two.
  EXPECT_EQ(SensorOf(Tower(0, 5, 8)).GetBoxHalfSize(), F(8));

  BattleUnit* close = Unit(1, 0, 50);
  SensorOf(t).Search();
  EXPECT_EQ(SensorOf(t).GetTarget(), nullptr);  // inside the minimum range
  // A unit at distance 1 fails the minimum range of 2 (1 is below 4 when squared) but is still
  // reported as sighted. State 3 goes with a sighting alone, state 4 below with a target.
  EXPECT_EQ(SensorOf(t).GetSightedTarget(), close);
  EXPECT_EQ(SensorOf(t).GetState(), 3);
  // Offering the unit directly does not get round the dead zone.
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
  // Kind 1 meets health 80 twice and keeps the earlier unit 1, kind 2 takes the 20 of unit 3, and
  // kind 3 takes unit 1 at distance 2. Kind 0 takes unit 0, the first in the list, although it is
  // the farthest.
  for (const Case& c : cases) {
    ResetBattle();  // each case a battle of its own
    BattleUnit* units[] = {Unit(4, 0, 50), Unit(0, 2, 80), Unit(-3, 0, 80), Unit(0, -2.5, 20)};
    ArmedStructure* t = Tower(c.kind, 5, 5);
    SensorOf(t).Search();
    EXPECT_EQ(SensorOf(t).GetTarget(), units[c.expected]) << "kind " << c.kind;
  }
}

// Both units have health 60, so each search must keep the one registered first: only a strictly
// better health may replace a candidate.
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
  // Changed after registration, so the search has to look at the flag itself. The hidden unit is
  // the nearer one and would otherwise win.
  hidden->SetTargetable(false);
  BattleUnit* visible = Unit(3, 0, 50);
  ArmedStructure* t = Tower(3, 5, 5);
  SensorOf(t).Search();
  EXPECT_EQ(SensorOf(t).GetTarget(), visible);
  visible->ChangeState(4);
  // Validation alone, without a new search, must refuse the held target and drop the sighted one
  // too.
  EXPECT_FALSE(SensorOf(t).ValidateTarget());
  EXPECT_EQ(SensorOf(t).GetSightedTarget(), nullptr);
}

TEST_F(SelectionSensorTest, NonSeekersHuntTheSeekerSideThenBuildings) {
  ArmedStructure* t = Tower(3, 5, 5, 0, false, 0);
  BattleUnit* air = Unit(2, 0, 50, 1, true);  // list 7, though the layers say ground
  SensorOf(t).Search();
  EXPECT_EQ(SensorOf(t).GetTarget(), air);
  // With the only unit gone the first pass finds nothing, which lets the second pass reach the
  // buildings.
  air->SetDestroyed(true);
  // The nearer building is made first, so a choice by distance would give this one and not the one
  // at 4.
  Building(1, 0, 50);
  CombatEntity* last = Building(4, 0, 50);
  SensorOf(t).Search();
  EXPECT_EQ(SensorOf(t).GetTarget(), last);  // pass 2 of the nearest search keeps the last
}

TEST_F(SelectionSensorTest, TryTakeHonoursTheLayers) {
  ArmedStructure* ground = Tower(0, 5, 5, 0, true, 0);
  BattleUnit* flyer = Unit(2, 0, 50, 1);
  EXPECT_FALSE(SensorOf(ground).TryTake(flyer));
  // Layers 2 accept the flyer on layer 1 that layers 0 refused. TryTake sets the target itself,
  // with no search before it.
  ArmedStructure* both = Tower(0, 5, 5, 0, true, 2);
  EXPECT_TRUE(SensorOf(both).TryTake(flyer));
  EXPECT_EQ(SensorOf(both).GetTarget(), flyer);
  // The layer fits here, while the distance of 7 lies outside the range of 5.
  BattleUnit* far = Unit(7, 0, 50, 1);
  EXPECT_FALSE(SensorOf(both).TryTake(far));
}

// Each excluded entity has less health than the expected 40: the exempt tower 1, the claimed
// building 5 and the repair structure itself 10. If one of the exclusions failed, that entity
// would be chosen instead. The two buildings at 40 show that the first one wins a tie.
TEST_F(SelectionSensorTest, RepairPicksTheMostDamagedUnclaimedFriend) {
  ArmedStructure* repair = Spawn<ArmedStructure>("repair", [](ArmedStructure& a) { a.kind = SensorKind::Healer; });
  repair->Step();
  repair->SetHealth(F(10));  // damaged, but never itself
  repair->seekerSensor = world().RegisterSeeker(repair, 0, SensorKind::Healer, F(3), F(3));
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
  // The state stays 0 even with a target held, unlike the selection sensor's 4.
  EXPECT_EQ(sensor.GetState(), 0);
  // At health 100 the building no longer needs repair, so validation gives it up.
  first->SetHealth(F(100));
  EXPECT_FALSE(sensor.ValidateTarget());
}

// A sensor of a tower that shows its candidate lists and tests.
class ProbeSensor : public SelectionSensor {
 public:
  // Made directly and not registered, so a probe does not appear in the lists it is compared with.
  // Its seeker flag is set apart from the owner's, which lets one tower be probed both ways.
  ProbeSensor(ArmedStructure* owner, bool seeker_, int32_t layers)
      : SelectionSensor(owner, layers, owner->kind, owner->range, owner->outerRange) {
    seeker = seeker_;
  }
  using SelectionSensor::AnyInReach;
  using SelectionSensor::BoxTest;
  using SelectionSensor::GatherFirst;
  using SelectionSensor::GatherSecond;
  using SelectionSensor::RingTest;
};

// The lists a search walks, whole, in their order.
template <class... Lists>
std::vector<WorldRegistration*> Whole(const Lists&... lists) {
  // The fold below visits the lists from left to right, so the argument order is the search order.
  // The pointers are borrowed and hold only while the entries stay in the lists.
  std::vector<WorldRegistration*> out;
  (..., [&] {
    for (const auto& r : lists) out.push_back(r.get());
  }());
  return out;
}

// The gathered candidates against a walk of the whole lists: in the lists'
// order, and holding every entry that could pass the box or the ring test.
void ExpectSameCandidates(ProbeSensor& probe, const std::vector<WorldRegistration*>& gathered,
                          const std::vector<WorldRegistration*>& whole, const char* pass) {
  // One cursor moves forward through the whole list. With A, B, C in it, gathering A, C passes,
  // while C, A runs off the end looking for A.
  size_t at = 0;
  for (WorldRegistration* r : gathered) {
    while (at < whole.size() && whole[at] != r) ++at;
    ASSERT_LT(at, whole.size()) << pass << ": a candidate out of the lists' order";
    // Stepping past the match makes a candidate gathered twice fail as well.
    ++at;
  }
  // Only missing entries fail here. Extra candidates are allowed, as the gathering may be wider
  // than the tests.
  for (WorldRegistration* r : whole) {
    CombatEntity* e = r->Entity();
    if (e == nullptr || !(probe.BoxTest(e) || probe.RingTest(e))) continue;
    EXPECT_NE(std::find(gathered.begin(), gathered.end(), r), gathered.end())
        << pass << ": an entity at " << e->position.x.ToFloat() << ", " << e->position.y.ToFloat() << " missed";
  }
}

TEST_F(SelectionSensorTest, GridSearchMatchesTheWholeListsInRandomWorlds) {
  // A fixed seed, so a failing world comes back on the next run of the same build.
  std::mt19937 random(66);
  const auto coordinate = [&] {
    // Half of them within a few raw units of a multiple of four (where the
    // grid's cells and the boxes of the whole-numbered ranges meet), most of
    // the rest on the map, some beyond the grid's edges either way.
    const int r = static_cast<int>(random() % 100);
    // One is 2048 raw units, so the offset runs from -16 to 48 raw units around 0, 4, up to 156:
    // points fall just below, on and just above a line.
    if (r < 50) return 4.0 * static_cast<double>(random() % 40) + static_cast<double>(random() % 65) / 2048.0 - 16.0 / 2048.0;
    const double v = static_cast<double>(random() % 24000) / 100.0 - 40.0;
    // With v from -40 to just under 200, the far points lie between 260 and 500 on either side of
    // zero.
    return r < 55 ? -v - 300.0 : r < 60 ? v + 300.0 : v;
  };
  int quiet = 0;  // searches with nothing in reach
  for (int round = 0; round < 4; ++round) {
    std::vector<BattleUnit*> units;
    std::vector<ArmedStructure*> towers;
    for (int i = 0; i < 160; ++i) {
      units.push_back(Unit(coordinate(), coordinate(), 1 + random() % 90, static_cast<int32_t>(random() % 2),
                           random() % 3 == 0));
    }
    for (int i = 0; i < 30; ++i) {
      // The outer range of 0 to 15 falls on both sides of the range of 1 to 12, so either one may
      // set the box.
      ArmedStructure* t = Tower(static_cast<int32_t>(random() % 5), 1 + random() % 12, random() % 16, 0,
                                random() % 2 == 0, static_cast<int32_t>(random() % 4));
      t->SetPosition(F(coordinate()), F(coordinate()));
      towers.push_back(t);
      Building(coordinate(), coordinate(), 50);
    }
    // Each tower's probes are kept from step to step, as a structure's
    // sensor is from tick to tick, while now and then the tower moves.
    std::vector<std::unique_ptr<ProbeSensor>> probes;
    for (ArmedStructure* t : towers) {
      for (const bool seeker : {true, false}) {
        // Eight probes for each tower: both seeker modes with each layer code from 0 to 3.
        for (int32_t layers = 0; layers < 4; ++layers) probes.push_back(std::make_unique<ProbeSensor>(t, seeker, layers));
      }
    }
    for (int step = 0; step < 6; ++step) {
      for (ArmedStructure* t : towers) {
        if (random() % 4 == 0) t->SetPosition(t->position.x + F(static_cast<double>(random() % 9) - 4.0), t->position.y);
      }
      // Moves of every size, some removals and some newcomers.
      for (BattleUnit* u : units) {
        // Removed units stay in the vector, so they have to be skipped here.
        if (!BattleEntity::Present(u)) continue;
        const int r = static_cast<int>(random() % 10);
        if (r < 6) {
          u->SetPosition(u->position.x + F(static_cast<double>(random() % 200) / 100.0 - 1.0), u->position.y);
        } else if (r < 8) {
          u->SetPosition(F(coordinate()), F(coordinate()));
        } else if (r == 8 && random() % 4 == 0) {
          // A unit must leave by the side it was registered on.
          if (u->seeker) {
            world().UnregisterSeeker(u->primarySensor);
          } else {
            world().UnregisterTarget(u->primarySensor);
          }
          u->primarySensor.reset();
          u->SetDestroyed(true);
        }
      }
      for (int i = 0; i < 8; ++i) units.push_back(Unit(coordinate(), coordinate(), 40, 0, random() % 2 == 0));
      for (const auto& kept : probes) {
        ProbeSensor& probe = *kept;
        const bool seeker = probe.seeker;
        const int32_t layers = probe.targetLayers;
        std::vector<WorldRegistration*> first, second;
        probe.GatherFirst(world(), first);
        probe.GatherSecond(world(), second);
        // A search skips both passes when nothing is in reach: they
        // must then gather nothing.
        if (!probe.AnyInReach(world())) {
          ++quiet;
          // This is checked one way only: a reach that is not quiet may still gather nothing.
          EXPECT_TRUE(first.empty() && second.empty()) << "a candidate beside a quiet reach";
        }
        if (seeker) {
          // Layers 1 and 3 begin with side 3 and layers 0 and 2 with side 2. In the second pass 2
          // and 3 turn to the other side, while 0 and 1 have no second pass, so their list is
          // empty and any candidate fails.
          const bool air = layers == 1 || layers == 3;
          ExpectSameCandidates(probe, first, air ? Whole(world().GetSide3Targets()) : Whole(world().GetSide2Targets()),
                               "pass 1");
          ExpectSameCandidates(probe, second,
                               layers == 2   ? Whole(world().GetSide3Targets())
                               : layers == 3 ? Whole(world().GetSide2Targets())
                                             : std::vector<WorldRegistration*>{},
                               "pass 2");
        } else {
          // A probe that is no seeker ignores its layers: all four codes are held to the same
          // lists.
          ExpectSameCandidates(
              probe, first,
              Whole(world().GetSide2Sensors(), world().GetCategory2Sensors(), world().GetSide3Sensors()), "pass 1");
          ExpectSameCandidates(probe, second,
                               Whole(world().GetCategory1Records(), world().GetFirstInRangeSensors()), "pass 2");
        }
        // A failed ASSERT leaves only the helper, so the test has to stop itself here.
        if (HasFailure()) return;
      }
    }
    world().Clear();
  }
  // Makes sure the quiet branch ran at least once, or its check would prove nothing.
  EXPECT_GT(quiet, 0);
}

}  // namespace
}  // namespace game
