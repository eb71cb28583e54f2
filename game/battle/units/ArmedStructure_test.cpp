/*
 * Exercises a structure that fights, from its hit-mode records and damage scaling up to whole
 * battles on a laid-out base. The tests spawn entities, drive them by Step, Think, group passes or
 * ticks, and read back state, target, sensors and health. Placement carries much of the meaning:
 * an attacker's distance from the tower against its range decides which state is expected next.
 * The entities meet in one shared battle world, so a structure finds an attacker only once that
 * attacker is registered there as a target. Host answers, battle settings and the command log are
 * shared too, and are set before the calls that read them.
 */
#include "game/battle/units/ArmedStructure.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/ReachWatch.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/core/SelectionSensor.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/UnitTestFixture_test.h"
#include "game/battle/units/RepairWorker.h"

namespace game {
namespace {

class ArmedStructureTest : public BattleTest {};

TEST_F(ArmedStructureTest, ConstructionDefaultsAndConeRecords) {
  // Nothing but hitMode is set, inside the spawn callback, and the record is there without a step
  // or a setter call. Each mode fills its own record and leaves the other null, so callers can
  // tell the mode from which getter answers.
  ArmedStructure* cone = Spawn<ArmedStructure>("cone", [](ArmedStructure& a) { a.hitMode = 3; });
  EXPECT_EQ(cone->GetCategory(), 2);
  EXPECT_EQ(cone->GetRange(), F(5));
  EXPECT_EQ(cone->outerRange, F(10));
  EXPECT_EQ(cone->hitValue, F(100));
  EXPECT_TRUE(cone->seeker);
  ASSERT_NE(cone->GetConeRecord(), nullptr);
  EXPECT_EQ(cone->GetConeRecord()->angle, 20.0f);
  EXPECT_EQ(cone->GetConeRecord()->value1, F(50));
  EXPECT_EQ(cone->GetConeRecord()->value2, F(50));
  EXPECT_EQ(cone->GetLingeringConeRecord(), nullptr);
  ArmedStructure* lingering = Spawn<ArmedStructure>("l", [](ArmedStructure& a) { a.hitMode = 4; });
  ASSERT_NE(lingering->GetLingeringConeRecord(), nullptr);
  EXPECT_EQ(lingering->GetConeRecord(), nullptr);
  // The arguments go amount, timing1, timing2, angle, so the F(3) read back is the third one.
  lingering->SetLingeringConeRecord(F(1), F(2), F(3), 45.0f);
  EXPECT_EQ(lingering->GetLingeringConeRecord()->timing2, F(3));
}

// A lock sets the target in whatever state the structure is, but changes the state only from 7.
// Idle in 0 it takes the flyer and stays in 0.
TEST_F(ArmedStructureTest, TryLockTargetChangesOnlyAWaitingStructure) {
  ArmedStructure* s = Spawn<ArmedStructure>("s", [](ArmedStructure& a) { a.scriptText = "0|5|7|13"; });
  s->Step();
  // The sensor is registered by hand because StartAttacking would also move the structure to state
  // 7, and the first lock has to be seen in state 0.
  s->seekerSensor = BattleWorld::Instance().RegisterSeeker(s, 2, SensorKind::Default, s->range, s->outerRange);
  BattleUnit* flyer = Spawn<BattleUnit>("u", [](BattleUnit& u) { u.movementLayer = 1; });
  flyer->SetPosition(F(2), F(0));
  flyer->Step();
  EXPECT_TRUE(s->TryLockTarget(flyer));
  EXPECT_EQ(s->GetState(), 0);
  EXPECT_EQ(s->GetTarget(), flyer);
  EXPECT_EQ(s->GetLookTargetEntity(), flyer);
  s->ChangeState(7);
  EXPECT_TRUE(s->TryLockTarget(flyer));
  EXPECT_EQ(s->GetState(), 13);  // flying target, and a list for 13
  BattleUnit* walker = Spawn<BattleUnit>("w");
  walker->Step();
  s->ChangeState(7);
  EXPECT_TRUE(s->TryLockTarget(walker));
  EXPECT_EQ(s->GetState(), 5);
  // At 9 the walker is past the range of 5 though still inside the outer range of 10, and the lock
  // is refused.
  walker->SetPosition(F(9), F(0));
  EXPECT_FALSE(s->TryLockTarget(walker));
  // With no seeker sensor there is nothing to lock through, so the answer is false rather than a
  // crash.
  ArmedStructure* none = Spawn<ArmedStructure>("none");
  EXPECT_FALSE(none->TryLockTarget(walker));
}

// Just the secondary sensor is given a target here, which shows that the unit falls back on it
// when the primary has none to offer.
TEST_F(ArmedStructureTest, UnitSensorTargetsComeFromThePrimarySensorFirst) {
  BattleUnit* u = Spawn<BattleUnit>("u");
  EXPECT_EQ(u->GetSensorTarget(), nullptr);
  ArmedStructure* prey = Spawn<ArmedStructure>("prey");
  prey->SetPosition(F(1), F(0));
  ArmedStructure* holder = Spawn<ArmedStructure>("holder");
  // The sensor is built directly instead of through the world, so it takes the prey by TryTake
  // without any search being run.
  auto sensor = std::make_shared<SelectionSensor>(holder, 0, SensorKind::Default, F(5), F(5));
  ASSERT_TRUE(sensor->TryTake(prey));
  u->secondarySensor = sensor;
  EXPECT_EQ(u->GetSensorTarget(), prey);
  EXPECT_EQ(u->GetSensorSightedTarget(), prey);
}

// What the battle asks its host: the tutorial's early steps, the type of
// the shown base's building of a structure's id, the shown base's counts.
// (The client's answers: FlowBattleHost_test.)
TEST_F(ArmedStructureTest, TheHostsAnswersScaleDamageAndHealth) {
  BattleUnit* u = Spawn<BattleUnit>("u");
  u->SetAttackDamage(F(10));
  EXPECT_EQ(u->GetAttackDamage(), F(10));
  host().earlyTutorial = true;
  EXPECT_EQ(u->GetAttackDamage(), F(20)) << "early in the tutorial a unit's damage doubles";
  ArmedStructure* s = Spawn<ArmedStructure>("s", [](ArmedStructure& a) { a.SetId(3); });
  s->SetAttackDamage(F(20));
  // The tutorial's cut applies only to a structure that has a sensor, so one must be in place
  // before the damage is read.
  s->seekerSensor = BattleWorld::Instance().RegisterSeeker(s, 0, SensorKind::Default, s->range, s->outerRange);
  // One whole is raw 2048, and a hundredth of that in whole raw steps is 20. Damage 20 therefore
  // becomes about 0.195, not exactly 0.2, which is why the expected value is multiplied out in
  // fixed point.
  EXPECT_EQ(s->GetAttackDamage(), Fixed::Multiply(F(20), R(20))) << "and a sensing structure's all but goes";
  host().earlyTutorial = false;

  BattleSettings::BonusStructureType = 4;
  BattleSettings::BonusStructurePercent = 50;
  // The bonus type is set, but the host does not yet say that building 3 is of that type, so the
  // damage stays at its base.
  EXPECT_EQ(s->GetAttackDamage(), F(20));
  host().baseBuildingTypes[3] = 4;
  // 20 raised by 50 per cent is 30. The link is the entity id: the structure was spawned with id
  // 3, and the host is asked about that building.
  EXPECT_EQ(s->GetAttackDamage(), F(30)) << "the shown base's building 3 is of the bonus type";

  // The count has to stand before the new structure's first step, since the health bonus is
  // applied once, at its start. A count of 10 lifts 1000 to about 1100 here.
  host().shownBaseCounts[ArmedStructure::kHealthBonusCountId] = 10;
  ArmedStructure* raised = Spawn<ArmedStructure>("raised", [](ArmedStructure& a) { a.SetMaxHealth(F(1000)); });
  raised->Step();
  EXPECT_NEAR(raised->GetMaxHealth().ToFloat(), 1100, 0.01);
}

// A defending structure next to two attackers, one on foot and one flying.
class ArmedStructureThinkTest : public ArmedStructureTest {
 protected:
  void SetUp() override {
    ArmedStructureTest::SetUp();
    MakeMap(20, 20);
    structure = Spawn<ArmedStructure>("tower", [](ArmedStructure& a) {
      a.scriptText = "0|5|7|13";
      a.targetLayers = 2;  // ground, then air
      a.range = F(4);
      a.outerRange = F(4);
    });
    // Two cells each way from cell 9 cover 9 to 11, so the footprint's centre is the point (10,
    // 10) given as the position next.
    BattleWorld::Instance().PlaceFootprint(structure, 1, 9, 9, 2, 2);
    structure->SetPosition(F(10), F(10));
    structure->Step();
  }
  // Puts an attacker on the tower's own row, so its distance is simply x minus 10: 13 is 3 away
  // and inside the range of 4, 15 is 5 away and outside. The flag doubles as the movement layer, 0
  // for ground and 1 for air.
  BattleUnit* Attacker(bool flying, double x) {
    BattleUnit* u = Spawn<BattleUnit>(flying ? "flyer" : "walker", [&](BattleUnit& b) { b.movementLayer = flying; });
    u->SetPosition(F(x), F(10));
    // Without this registration the tower's seeker sensor would have no entry for the unit and
    // would never find it, however close it stood.
    u->primarySensor = BattleWorld::Instance().RegisterTarget(u, 0, SensorKind::Default, F(1), F(1));
    u->Step();
    return u;
  }
  ArmedStructure* structure = nullptr;
};

TEST_F(ArmedStructureThinkTest, ScansAttacksAndFallsBack) {
  structure->StartAttacking();
  EXPECT_EQ(structure->GetState(), 7);
  ASSERT_NE(structure->GetSecondarySensor(), nullptr);
  EXPECT_EQ(structure->GetPrimarySensor(), nullptr);
  // Holding the shared pointer keeps the first sensor alive, so an equal pointer after the second
  // call means the same sensor and not a new one at a reused address.
  const auto sensor = structure->GetSecondarySensor();
  structure->StartAttacking();  // registers once
  EXPECT_EQ(structure->GetSecondarySensor(), sensor);

  EXPECT_FALSE(structure->Think());  // nobody near
  BattleUnit* walker = Attacker(false, 16);
  EXPECT_FALSE(structure->Think());  // too far
  walker->SetPosition(F(13), F(10));
  EXPECT_TRUE(structure->Think());
  EXPECT_EQ(structure->GetState(), 5);
  EXPECT_EQ(structure->GetTarget(), walker);
  EXPECT_FALSE(structure->Think());  // still in reach
  walker->SetPosition(F(15), F(10));
  EXPECT_TRUE(structure->Think());
  EXPECT_EQ(structure->GetState(), 7);

  // The walker stays registered at distance 5, out of reach, so the flyer at distance 2 is the one
  // candidate.
  BattleUnit* flyer = Attacker(true, 12);
  EXPECT_TRUE(structure->Think());
  EXPECT_EQ(structure->GetState(), 13);  // an air target, and a list for 13

  // Stunned: the attack stops, and scanning finds nothing while it lasts.
  structure->SetDisabled(true);
  EXPECT_TRUE(structure->Think());
  EXPECT_EQ(structure->GetState(), 7);
  EXPECT_FALSE(structure->Think());
  EXPECT_EQ(structure->GetTarget(), nullptr);
  structure->SetDisabled(false);
  // The flyer never moved, so the first look after the stun finds it again and the state changes
  // once more.
  EXPECT_TRUE(structure->Think());

  structure->StopAttacking();
  EXPECT_EQ(structure->GetState(), 0);
  EXPECT_EQ(structure->GetSecondarySensor(), nullptr);
  // Dropping the structure's own pointer is not enough; the world's list must lose the sensor as
  // well, or it would go on holding a stopped structure.
  EXPECT_TRUE(BattleWorld::Instance().GetCategory2Sensors().empty());
  (void)flyer;
}

// Watching with nothing near for a few searches, a tower rests out of the
// group step. An attacker filed in a cell of its reach wakes it in time to
// be fired at in that pass, as is a list turning short enough to be read
// whole; moves beyond its reach leave it resting, and its fall ends the watch.
TEST_F(ArmedStructureThinkTest, AWatchingTowerRestsTillSomethingComesWithinReach) {
  structure->StartAttacking();
  BattleEntity::simulationRunning = true;
  const ReachWatch& watch = BattleWorld::Instance().reachWatch();
  // Passes go through the group step and not through structure->Step, because resting means being
  // left out of that group step.
  const auto pass = [](int ticks) {
    for (int i = 0; i < ticks; ++i) BattleEntity::StepAllGroups();
  };
  // Enough of them for the search to ask the list's grid; their cells lie
  // right of the reach's (the reach spans 6 to 14, cells of four).
  std::vector<BattleUnit*> far;
  for (int i = 0; i < 24; ++i) far.push_back(Attacker(false, 19));
  // Each pass makes one search and eight quiet ones in a row are needed, so seven passes fall one
  // short and the eighth starts the watch.
  pass(7);
  EXPECT_EQ(watch.watching(), 0u) << "a few quiet searches come first";
  pass(1);
  EXPECT_EQ(watch.watching(), 1u);
  far[0]->SetPosition(F(19), F(2));
  pass(2);
  EXPECT_EQ(watch.watching(), 1u) << "a move beyond the reach wakes nothing";
  // The move alone ends the watch, before any pass has run; the next pass then finds the tower
  // stepping again and attacking.
  far[1]->SetPosition(F(13), F(10));
  EXPECT_EQ(watch.watching(), 0u);
  pass(1);
  EXPECT_EQ(structure->GetState(), 5);
  EXPECT_EQ(structure->GetTarget(), far[1]);

  far[1]->SetPosition(F(19), F(10));
  // Nine passes leave room for one that gives up the lost target and eight quiet searches after
  // it.
  pass(9);
  EXPECT_EQ(structure->GetState(), 7);
  EXPECT_EQ(watch.watching(), 1u);
  BattleWorld::Instance().UnregisterTarget(far[2]->primarySensor);
  EXPECT_EQ(watch.watching(), 0u) << "23 entries: the search reads the list whole";
  pass(9);
  EXPECT_EQ(watch.watching(), 0u) << "and finds candidates in it";

  // Back at 24 entries the search uses the grid again, and the quiet count has to run its full
  // eight once more.
  far[2]->primarySensor = BattleWorld::Instance().RegisterTarget(far[2], 0, SensorKind::Default, F(1), F(1));
  pass(8);
  ASSERT_EQ(watch.watching(), 1u);
  // Destroyed at once rather than at the end of a frame, so the watch can be checked without a
  // further step.
  engine::Object::DestroyImmediate(structure->gameObject());
  EXPECT_EQ(watch.watching(), 0u);
}

TEST_F(ArmedStructureThinkTest, WithoutAnAirListAFlyerIsAttackedInState5) {
  // It stands on the same point as the fixture's tower, which is never started in this test and so
  // has no sensor to compete with.
  ArmedStructure* plain = Spawn<ArmedStructure>("plain", [](ArmedStructure& a) {
    a.scriptText = "0|5|7";
    a.targetLayers = 1;
  });
  plain->SetPosition(F(10), F(10));
  plain->Step();
  plain->StartAttacking();
  Attacker(true, 11);
  EXPECT_TRUE(plain->Think());
  EXPECT_EQ(plain->GetState(), 5);
}

TEST_F(ArmedStructureThinkTest, DestructionTakesTheStructureOffTheMap) {
  testing::ScopedBattleData data;
  engine::Prefabs::Register("test/rangering", [](engine::Transform* parent) {
    engine::GameObject* ring = engine::GameObject::Create("ring", parent);
    ring->AddComponent<RangeRing>();
    return ring;
  });
  engine::Prefabs::Register("test/selection", [](engine::Transform* parent) {
    return engine::GameObject::Create("selection", parent);
  });
  // The structure looks its ring models up by asset name, so the names are pointed at the prefabs
  // registered above. This must precede StartAttacking, which is what brings the rings up.
  data.WriteModelBundle({{std::string(FixedMath::AssetName(2)), "test/rangering"},
                         {std::string(FixedMath::AssetName(3)), "test/rangering"},
                         {std::string(FixedMath::AssetName(5)), "test/selection"}});
  engine::GameObject::Create(ArmedStructure::kFallenChildName, structure->transform());
  structure->showRange = true;
  // A minimum of 0 or less means there is none, so the inner ring needs a positive value to
  // appear.
  structure->minimumRange = F(1);
  structure->StartAttacking();
  ASSERT_NE(structure->GetRangeRing(), nullptr);
  ASSERT_NE(structure->GetInnerRing(), nullptr);
  // The rings are scaled by the distances they mark: 4 for the range, 1 for the minimum range.
  EXPECT_EQ(structure->GetRangeRing()->toScale(), 4.0f);
  EXPECT_EQ(structure->GetInnerRing()->toScale(), 1.0f);
  EXPECT_EQ(structure->GetRangeRing()->transform()->parent(), structure->transform());
  structure->SetSelectionRing(true);
  // The selection ring is the lookups' selection effect, laid flat under the structure.
  ASSERT_NE(structure->GetSelectionRing(), nullptr);
  EXPECT_EQ(structure->GetSelectionRing()->name().rfind("selection", 0), 0u) << "the selection effect's prefab";
  EXPECT_EQ(structure->GetSelectionRing()->transform()->parent(), structure->transform());
  EXPECT_EQ(structure->GetSelectionRing()->transform()->localScale().x, 3.0f);
  EXPECT_EQ(structure->GetSelectionRing()->transform()->localPosition().y, 0.01f);
  int deaths = 0;
  structure->AddEventHandler(1, [&](CombatEntity&) { ++deaths; });

  // The state, the event, the sensors and the map cell are checked right after this call with no
  // step between, so the fall takes effect within it.
  structure->TakeDamage(DamageMessage(F(1000), "", 0, 0));
  EXPECT_EQ(structure->GetState(), 4);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(structure->GetSecondarySensor(), nullptr);
  EXPECT_TRUE(BattleWorld::Instance().GetCategory2Sensors().empty());
  EXPECT_EQ(BattleWorld::Instance().EntityAtCell(9, 9), nullptr);
  Step(0.02f);  // destruction happens at the end of the frame
  EXPECT_EQ(structure->transform()->Find(ArmedStructure::kFallenChildName), nullptr);
  EXPECT_EQ(structure->GetRangeRing(), nullptr);
  EXPECT_EQ(structure->GetSelectionRing(), nullptr);
  EXPECT_FALSE(structure->Think());  // no sensor left
}

class ArmedStructureBattleTest : public UnitTest {};

TEST_F(ArmedStructureBattleTest, ATowerShootsAnAttackerDead) {
  MakeMap(64, 64);
  BattleWorld& world = BattleWorld::Instance();
  BattleCommandLog::Instance().StartRecording();
  // The tower's real script is used, because the shot timing checked below comes from its clock.
  const std::string script = content().FindPrefab("tower")->script;
  ArmedStructure* tower = Spawn<ArmedStructure>("tower", [&](ArmedStructure& a) {
    a.scriptText = script;
    a.SetMaxHealth(F(5000));
    a.SetAttackDamage(F(40));
    a.range = F(6);
    a.outerRange = F(6);
    a.damageKind = 3;  // no armour multiplier: 40 a hit
  });
  world.PlaceFootprint(tower, 1, 20, 20, 2, 2);
  tower->SetPosition(F(21), F(21));
  tower->Step();
  tower->StartAttacking();
  // It starts 9 cells from the tower, beyond the range of 6, so the tower has to wait in state 7
  // until it walks in.
  BattleUnit* brawler = SpawnUnit(kBrawler, 30, 21);
  Tick();  // its start: full health
  const Fixed full = brawler->GetHealth();
  ASSERT_EQ(full, F(120));

  // The tower turns to attacking when the brawler walks into its range; each
  // attack fires when the script clock reaches 0.5 s (16 ticks of raw 68:
  // 15 give 1020 < 1024) and turns back to scanning, which finds the target
  // again in the same step.
  int attackStart = -1;
  std::vector<int> hits;
  std::vector<Fixed> healths;
  Fixed last = full;
  // The cap ends the test if the brawler never dies. Stopping on the tick of its death also lets
  // it be read afterwards, before another tick can take it off the field.
  for (int tick = 0; tick < 900 && brawler->GetState() != CombatEntity::kStateDead; ++tick) {
    Tick();
    if (attackStart < 0 && tower->GetState() == 5) attackStart = tick;
    if (brawler->GetHealth() != last) {
      hits.push_back(tick);
      healths.push_back(brawler->GetHealth());
      last = brawler->GetHealth();
    }
  }
  ASSERT_GE(attackStart, 0);
  EXPECT_EQ(brawler->GetState(), CombatEntity::kStateDead);
  ASSERT_EQ(hits.size(), 3u);  // 120 health, 40 a shot
  // No tick is lost between shots: had the attack begun on tick 100, the hits would fall on 116,
  // 132 and 148. The motion kind is left at 0, which makes shots instant, so each hit shows on the
  // tick it is fired.
  for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i], attackStart + 16 * static_cast<int>(i + 1)) << i;
  EXPECT_EQ(healths[0], full - F(40));
  EXPECT_EQ(healths[2], Fixed::Zero);
  // The death is on the record, and the tower scans again.
  const auto& records = *BattleCommandLog::Instance().Records;
  ASSERT_FALSE(records.empty());
  // In a record, index 1 holds the command code and index 2 the id of the entity it concerns.
  EXPECT_EQ(records.back()[1], static_cast<int64_t>(CommandCode::KillEntity));
  EXPECT_EQ(records.back()[2], brawler->GetId());
  Tick();
  EXPECT_EQ(tower->GetState(), 7);
  // The log is shared, so it is emptied here to keep these records out of later tests.
  BattleCommandLog::Instance().Reset();
}

TEST_F(ArmedStructureBattleTest, TheDemoBaseHoldsOffASmallAttackAndRepairsItsDefences) {
  const Layout layout = PlaceLayout();
  ASSERT_EQ(layout.towers.size(), 2u);
  ASSERT_EQ(layout.stations.size(), 1u);
  ASSERT_EQ(layout.walls.size(), 10u);
  BattleWorld& world = BattleWorld::Instance();
  EXPECT_EQ(world.GetCategory2Sensors().size(), 3u);  // two towers, the repair sensor
  EXPECT_EQ(world.GetCategory6Records().size(), 10u);
  ASSERT_NE(layout.stations[0]->GetWorker(), nullptr);

  // Held by handle: a fallen attacker leaves the field.
  const std::vector<engine::Ref<BattleUnit>> attackers = {SpawnUnit(kBrawler, 17, 4), SpawnUnit(kBrawler, 23, 4),
                                                          SpawnUnit(kMarksman, 20, 3)};
  int repairs = 0;
  std::vector<Fixed> towerHealth;
  for (ArmedStructure* t : layout.towers) towerHealth.push_back(t->GetHealth());
  auto alive = [&] {
    int n = 0;
    // An empty handle counts as fallen, just as a unit in the dead state does.
    for (const engine::Ref<BattleUnit>& u : attackers) n += u && u->GetState() != CombatEntity::kStateDead;
    return n;
  };
  int tick = 0;
  // A tick is raw 68 of 2048, about 0.033 seconds, so 3600 ticks allow roughly two minutes of
  // battle.
  for (; tick < 3600 && alive() > 0; ++tick) {
    Tick();
    for (size_t i = 0; i < layout.towers.size(); ++i) {
      const Fixed h = layout.towers[i]->GetHealth();
      // Compares health across a whole tick, so a repair outweighed by damage in the same tick is
      // not counted.
      if (h > towerHealth[i]) ++repairs;
      towerHealth[i] = h;
    }
  }
  EXPECT_EQ(alive(), 0) << "after " << tick << " ticks";
  for (ArmedStructure* t : layout.towers) EXPECT_NE(t->GetState(), CombatEntity::kStateDead);
  // The hurt defences are worked back to full health by the station's worker.
  auto hurt = [&] {
    int n = 0;
    for (ArmedStructure* t : layout.towers) n += t->GetHealth() < t->GetMaxHealth();
    return n;
  };
  // Without a hurt tower the repair phase would pass having shown nothing.
  ASSERT_GT(hurt(), 0);
  for (int more = 0; more < 900 && hurt() > 0; ++more) {
    Tick();
    for (size_t i = 0; i < layout.towers.size(); ++i) {
      const Fixed h = layout.towers[i]->GetHealth();
      if (h > towerHealth[i]) ++repairs;
      towerHealth[i] = h;
    }
  }
  EXPECT_EQ(hurt(), 0);
  EXPECT_GT(repairs, 0);
  // Nothing is left to repair: the worker walks home.
  RepairWorker* worker = layout.stations[0]->GetWorker();
  for (int more = 0; more < 300 && worker->GetMode() != RepairWorker::kModeHome; ++more) Tick();
  EXPECT_EQ(worker->GetMode(), RepairWorker::kModeHome);
}

}  // namespace
}  // namespace game
