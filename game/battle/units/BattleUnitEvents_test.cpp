// Battle units' graves, raising and converting, the drop-in's payload and
// the range buff forms: demo units with their type changed to the roles
// under test, on a host that notes what the units ask it to spawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/Random.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BuffKey.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/DamageOverTimeEffect.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/StateScript.h"
#include "game/battle/core/StatEffect.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/UnitTestFixture_test.h"
#include "game/core/EnumCode.h"
#include "game/data/rows/TroopType.h"

namespace game {
namespace {

// Sets its amount but passes none of the AbilityEffect arguments, so the range test can give both
// kinds the same key and the same 50 and see how GetAttackRange treats each.
struct FlatBuff : StatEffect {
  explicit FlatBuff(Fixed amount) : StatEffect(1) { amount_ = amount; }
};

// Notes the spawns the units ask for; spawns nothing itself.
class UnitEventHost : public TestBattleHost {
 public:
  struct Spawn {
    TroopType type;
    FixedVector at;
    int32_t level;
  };
  // Null tells the raiser or converter that no unit came of the request, so the notes in spawns
  // are the only trace a test can check.
  engine::GameObject* SpawnAbilityUnitAt(TroopType type, FixedVector at, int32_t level) override {
    spawns.push_back({type, at, level});
    return nullptr;
  }
  // The value and the two flags are dropped. The side goes into a parallel list, so
  // payloadSides[i] belongs to payloads[i] and both must grow together.
  engine::GameObject* SpawnPayloadUnit(TroopType type, int32_t /*value*/, int32_t level, bool defendingSide,
                                       bool /*notCounted*/, bool /*flagged*/, FixedVector at) override {
    payloads.push_back({type, at, level});
    payloadSides.push_back(defendingSide);
    return nullptr;
  }
  std::vector<Spawn> spawns;
  std::vector<Spawn> payloads;
  std::vector<bool> payloadSides;
};

class UnitEventTest : public UnitTest {
 protected:
  // The base set-up runs first, then the map is made for the units to stand on. The hub flag is
  // set because an attacker removed without it leaves no grave.
  void SetUp() override {
    UnitTest::SetUp();
    MakeMap(64, 64);
    Battle::Current().homeHubShown() = true;
  }
  // A demo unit playing the type.
  BattleUnit* UnitOfType(int32_t type, double x, double y, bool defending = false) {
    // The type id changes only after the spawn, so the unit keeps what it got as a brawler while
    // code that asks for its type sees the role. Values a role depends on, such as areaRadius,
    // must therefore be set by the test itself.
    BattleUnit* u = SpawnUnit(kBrawler, x, y, defending);
    u->SetTypeId(type);
    return u;
  }
  BattleUnit* UnitOfType(TroopType type, double x, double y, bool defending = false) {
    return UnitOfType(TroopIndex(type), x, y, defending);
  }
  // The grave forms during removal, so a step follows the destroy call to carry it out. Treat the
  // pointer as dangling afterwards; whatever a test needs from the unit, such as its id, is read
  // before.
  void Remove(BattleUnit* u) {
    u->DestroySelf();
    Step(kTick);
  }
  UnitEventHost events_;
};

TEST_F(UnitEventTest, ARangeBuffTakesItsPercentageOrAddsItsFlatAmount) {
  BattleUnit* u = SpawnUnit(kMarksman, 10, 10);
  u->attackRange = F(2);
  // As a percentage the buff gives 2 + 2 * 50 / 100 = 3.
  u->SetBuff(6, std::make_shared<AbilityEffect>(1, 6, F(50)));
  EXPECT_EQ(u->GetAttackRange(), F(3));
  // The same key replaces the first buff. The flat amount gives 2 + 50 = 52, where keeping both
  // would give more.
  u->SetBuff(6, std::make_shared<FlatBuff>(F(50)));
  EXPECT_EQ(u->GetAttackRange(), F(52));
}

TEST_F(UnitEventTest, RemovedAttackersOfTheGraveTypesLeaveGravesByExactPosition) {
  Remove(UnitOfType(3, 10, 10));
  Remove(UnitOfType(3, 10, 10));
  BattleUnit* apart = UnitOfType(3, 10, 10);
  apart->SetPosition(apart->position.x + R(1), apart->position.y);
  Remove(apart);
  // A reference, so the size check at the end of the test sees the removals that follow as well.
  const std::vector<Battle::Grave>& graves = Battle::Current().graves();
  ASSERT_EQ(graves.size(), 2u);
  EXPECT_EQ(graves[0].count, 2);
  EXPECT_EQ(graves[1].count, 1) << "one raw unit away is a grave of its own";

  // None for another type, a defender, a converted unit, or without the hub.
  Remove(UnitOfType(6, 20, 20));
  Remove(UnitOfType(3, 21, 20, true));
  BattleUnit* converted = UnitOfType(302, 22, 20);
  // The id has to be listed before the removal, since that is when the unit is looked at for a
  // grave.
  Battle::Current().convertedUnitIds().push_back(converted->GetId());
  Remove(converted);
  // Cleared last, because from here on no unit leaves a grave and the earlier cases would pass for
  // the wrong reason.
  Battle::Current().homeHubShown() = false;
  Remove(UnitOfType(17, 23, 20));
  EXPECT_EQ(graves.size(), 2u);
}

TEST_F(UnitEventTest, AFallenUnitLeavesTheFieldWhenItsDeathListEndsAndAnAttackerLeavesItsGrave) {
  // One without a death list, one whose death list plays half a second, a
  // defender; all of them killed by a hit in the battle.
  BattleUnit* quick = UnitOfType(3, 10, 10);
  BattleUnit* slow = UnitOfType(3, 20, 20);
  slow->scriptText = "4;act=0,t=0.5";
  BattleUnit* defender = UnitOfType(3, 30, 20, true);
  // These refs turn false once their unit is destroyed, which the raw pointers can't show. After
  // that point only the refs may be asked.
  const engine::Ref<BattleUnit> q(quick), s(slow), d(defender);
  Tick();
  // Copied while the unit exists, to compare with its grave after it has gone.
  const FixedVector quickAt = quick->position;
  for (BattleUnit* u : {quick, slow, defender}) u->TakeDamage(DamageMessage::Plain(F(100000)));
  ASSERT_EQ(quick->GetState(), CombatEntity::kStateDead);
  std::vector<Battle::Grave>& graves = Battle::Current().graves();
  EXPECT_TRUE(graves.empty()) << "the grave forms with the removal, not the death";

  // Killed between ticks: the death counts with the next tick, and the
  // unit leaves in the one after it.
  Tick();
  EXPECT_TRUE(q) << "still in the tick its death counts with";
  Tick();
  EXPECT_FALSE(q) << "nothing left to play: gone on its next step";
  EXPECT_FALSE(d);
  ASSERT_TRUE(s) << "still falling";
  ASSERT_EQ(graves.size(), 1u) << "a defender leaves none";
  EXPECT_EQ(graves[0].position, quickAt);
  EXPECT_EQ(graves[0].count, 1);
  const FixedVector slowAt = slow->position;
  // Stops as soon as the unit has gone; the limit of 20 ticks keeps a unit that never leaves from
  // hanging the test.
  for (int i = 0; i < 20 && s; ++i) Tick();
  EXPECT_FALSE(s) << "gone once its death list ended";
  ASSERT_EQ(graves.size(), 2u);
  EXPECT_EQ(graves[1].position, slowAt);
}

TEST_F(UnitEventTest, TheRaiserRaisesEveryFallenOfTheGravesWithinItsRadiusAndClearsThem) {
  BattleUnit* raiser = UnitOfType(TroopType::GraveRaiser, 10, 10, true);
  raiser->areaRadius = F(3);
  raiser->SetLevel(4);
  std::vector<Battle::Grave>& graves = Battle::Current().graves();
  // This grave is 1 away, inside the radius of 3, and its count of 3 asks for three spawns. The
  // next one is about 14.1 away and must be left alone.
  graves.push_back({FixedVector{F(11), F(10)}, 3});
  graves.push_back({FixedVector{F(20), F(20)}, 2});
  raiser->RaiseOrConvert();
  ASSERT_EQ(events_.spawns.size(), 3u);
  for (const UnitEventHost::Spawn& s : events_.spawns) {
    EXPECT_EQ(s.type, TroopType::Risen);
    EXPECT_EQ(s.at, (FixedVector{F(11), F(10)}));
    // The risen take the raiser's level, set to 4 above.
    EXPECT_EQ(s.level, 4);
  }
  ASSERT_EQ(graves.size(), 1u) << "the grave outside the radius stays";
  EXPECT_EQ(graves[0].count, 2);
}

TEST_F(UnitEventTest, ConversionTakesOnlyTheGraveTypesOnTheBattleRollsAndRecordsThem) {
  // Started before the conversion so that its kill commands are recorded; the records are counted
  // below.
  BattleCommandLog::Instance().StartRecording();
  BattleUnit* converter = UnitOfType(24, 10, 10, true);
  converter->areaRadius = F(4);
  const std::vector<int32_t> types = {1, 2, 3, 4, 5, 17, 302, 6, 13, 16, 305, 400};
  std::vector<BattleUnit*> units;
  // The 48 units run through the 12 types four times. Their x goes from 9.5 to 9.85, at most 0.5
  // from the converter, so its radius of 4 leaves nobody out and only type and roll decide.
  for (size_t i = 0; i < 48; ++i) {
    units.push_back(UnitOfType(types[i % types.size()], 9.5 + 0.05 * static_cast<double>(i % 8), 10));
  }
  // Both generators get a fixed seed here. The second run repeats the battle seed and changes only
  // the engine's, which shows which of the two the rolls use.
  BattleRandom::Seed(7);
  engine::Random::InitState(1);
  converter->RaiseOrConvert();
  // A copy, because the battle is restarted below and the second run's list is compared with this
  // one.
  const std::vector<int32_t> taken = Battle::Current().convertedUnitIds();
  // With nobody taken, the checks below would hold without testing anything.
  ASSERT_FALSE(taken.empty());
  for (BattleUnit* u : units) {
    const bool wasTaken = std::find(taken.begin(), taken.end(), u->GetId()) != taken.end();
    EXPECT_EQ(wasTaken, u->convertedMark);
    if (wasTaken) {
      EXPECT_TRUE(BattleUnit::LeavesGrave(u->GetTroopType())) << "type " << u->GetTypeId();
      EXPECT_FALSE(u->IsTargetable());
    }
  }
  // One spawn for each unit taken, so a conversion is a swap: the old unit is marked and made
  // untargetable, and a Converted unit is asked for in its place.
  EXPECT_EQ(events_.spawns.size(), taken.size());
  EXPECT_TRUE(std::all_of(events_.spawns.begin(), events_.spawns.end(),
                          [](const UnitEventHost::Spawn& s) { return s.type == TroopType::Converted; }));
  size_t recorded = 0;
  ASSERT_TRUE(BattleCommandLog::Instance().Records.has_value());
  for (const CommandRecord& r : *BattleCommandLog::Instance().Records) {
    // The second value of a record is its command code.
    if (r[1] == static_cast<int64_t>(CommandCode::KillEntity)) ++recorded;
  }
  EXPECT_EQ(recorded, taken.size());

  // The same battle seed takes over the same units whatever the engine's generator.
  Restart();
  MakeMap(64, 64);
  converter = UnitOfType(24, 10, 10, true);
  converter->areaRadius = F(4);
  // Same types, places and order as in the first run, so that the rolls fall on the same units and
  // the ids can be compared.
  for (size_t i = 0; i < 48; ++i) UnitOfType(types[i % types.size()], 9.5 + 0.05 * static_cast<double>(i % 8), 10);
  BattleRandom::Seed(7);
  engine::Random::InitState(99);
  converter->RaiseOrConvert();
  EXPECT_EQ(Battle::Current().convertedUnitIds(), taken);
}

TEST_F(UnitEventTest, ADropInWithoutPayloadRowReleasesFiveUnitsOneEvery07SecondsAndGoes) {
  BattleUnit* dropIn = UnitOfType(TroopType::DropIn, 12, 14);
  const engine::Ref<BattleUnit> alive(dropIn);
  Tick();
  EXPECT_FALSE(dropIn->active);
  EXPECT_FALSE(dropIn->IsTargetable());
  // The division is cut to a whole number and one tick added, so the wait never falls short of the
  // span but may run over it by up to a tick.
  auto ticksFor = [](double seconds) { return static_cast<int>(seconds / kTick) + 1; };
  for (int i = 0; i < ticksFor(2.4); ++i) Tick();
  EXPECT_TRUE(events_.payloads.empty()) << "nothing before 2.5 s";
  // Takes the clock from about 2.4 s to 2.6 s, just past the release at 2.5 s.
  for (int i = 0; i < ticksFor(0.2); ++i) Tick();
  EXPECT_EQ(dropIn->GetState(), BattleUnit::kStateRegenerating);
  // The first unit comes at once and the fifth after four gaps, 4 * 0.7 = 2.8 s, so 3.5 s covers
  // all five and would also show a sixth.
  for (int i = 0; i < ticksFor(0.7 * 5); ++i) Tick();
  std::vector<int32_t> released;
  for (const UnitEventHost::Spawn& s : events_.payloads) {
    released.push_back(TroopIndex(s.type));
    // The expected point goes through float too, since that conversion may not keep every raw bit
    // of a Fixed.
    EXPECT_EQ(s.at, FixedVector::FromFloats(dropIn->position.x.ToFloat(), dropIn->position.y.ToFloat()));
  }
  EXPECT_EQ(released, (std::vector<int32_t>{400, 401, 402, 400, 401}));
  EXPECT_EQ(events_.payloadSides, std::vector<bool>(5, false)) << "on the drop-in's side";
  // 3.5 s have passed since the release, so 8.5 s more make 12 s, which is 14.5 s on the
  // sequence's clock.
  for (int i = 0; i < ticksFor(12.0 - 3.5); ++i) Tick();
  EXPECT_FALSE(alive) << "destroyed 12 s after the release";
}

// Builds the script action for event code 20, the model change, with the '#'-separated variant
// names as its name.
ScriptAction ModelEvent(const std::string& name) {
  ScriptAction a;
  a.Add(std::string(ScriptKeys::Action), int16_t{20});
  a.Add(std::string(ScriptKeys::Name), name);
  return a;
}

TEST_F(UnitEventTest, AModelEventPicksItsVariantByIdAndLevelsTheLevelZeroTypes) {
  struct Case {
    TroopType type;
    int32_t levelAfter;
  };
  // Both types start at level 0 and get the same event; type 201 is raised to level 1 and type 203
  // stays at 0.
  for (const Case& c : {Case{TroopType::Type201, 1}, Case{TroopType::Type203, 0}}) {
    BattleUnit* u = UnitOfType(c.type, 10, 10);
    u->SetId(7);
    u->SetLevel(0);
    // False even though the model changes: the answer doesn't tell whether the event was handled.
    EXPECT_FALSE(u->OnAnimationEvent(ModelEvent("mdl_a#mdl_b#mdl_c")));
    EXPECT_EQ(u->GetModelName(), "mdl_b") << "7 mod 3 = 1";
    EXPECT_EQ(u->GetLevel(), c.levelAfter) << "type " << TroopIndex(c.type);
  }

  // The current model again changes nothing, except while collecting an
  // item that has not been picked yet.
  BattleUnit* u = UnitOfType(3, 12, 12);
  u->OnAnimationEvent(ModelEvent("mdl_a"));
  u->OnAnimationEvent(ModelEvent("mdl_a"));
  EXPECT_FALSE(u->itemJustCollected);
  // The state is what makes the repeated name count: the same event was ignored just before, and
  // now it marks the item as collected and clears itemPickedFlag.
  u->ChangeState(BattleUnit::kStateCollecting);
  u->OnAnimationEvent(ModelEvent("mdl_a"));
  EXPECT_TRUE(u->itemJustCollected);
  EXPECT_FALSE(u->itemPickedFlag);
}

TEST_F(UnitEventTest, TurningRefreshesTheSensorsRangeAndWalkingToAnItemIsState17) {
  BattleUnit* u = SpawnUnit(kMarksman, 10, 10);
  // A range that differs from the unit's own, so the check below can pass only if turning sets it
  // again.
  u->primarySensor->SetRange(F(0.5));
  u->ApplyOrientation(FixedVector{F(1), F(0)});
  EXPECT_EQ(u->primarySensor->GetRange(), u->GetAttackRange());
  u->StartMovingToItem();
  EXPECT_EQ(u->GetState(), BattleUnit::kStateToItem);
}

TEST(BattleUnitConeTest, TheConeTestMatchesTheAngleWithoutARoot) {
  struct Case {
    double dx, dy, cosLimit;
    bool inside;
    const char* what;
  };
  // The arguments after the offset are the direction (1, 0), the squared radius 4 and the cosine
  // limit: an offset of 3 fails because 9 is more than 4. Squaring loses signs, hence the cases on
  // both sides: (-1, 0) must fail a limit of 0.5 although 1 exceeds 0.25, while (-0.17, 0.98),
  // with a cosine of about -0.17, lies inside a limit of -0.5.
  const Case cases[] = {
      {1, 0, 0.5, true, "straight ahead"},
      {3, 0, 0.5, false, "past the radius"},
      {-1, 0, 0.5, false, "behind a narrow cone"},
      {0, 1, 0.0, false, "exactly on the edge of a non-negative cosine"},
      {-0.17, 0.98, -0.5, true, "100 degrees inside a 120-degree cone"},
      {-1, 0, -0.5, false, "straight behind a 120-degree cone"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BattleProjectile::InSector(F(c.dx), F(c.dy), F(1), F(0), F(4), F(c.cosLimit)), c.inside) << c.what;
  }
}

TEST_F(UnitEventTest, TheOpeningConeHitsWhatLiesWithin30DegreesAndItsReach) {
  BattleUnit* u = SpawnUnit(kMarksman, 10, 10);
  u->attackRange = F(3);
  ArmedStructure* ahead = PlaceStructure(1, 11, 9);    // centre (12, 10)
  ArmedStructure* behind = PlaceStructure(2, 7, 9);    // (8, 10)
  ArmedStructure* aside = PlaceStructure(3, 9, 11);    // (10, 12): 90 degrees off
  ArmedStructure* far = PlaceStructure(4, 14, 9);      // (15, 10): past 3 + half its size
  Tick();
  // The cone points at the sensor's target, so the target is set by hand right before the attack.
  ASSERT_TRUE(static_cast<UnitSensor*>(u->primarySensor.get())->SetTarget(ahead));
  // Called directly, so the unit needs neither the commander id nor a launch event to arm the
  // cone.
  u->ConeAttack();
  EXPECT_TRUE(u->coneAttackDone);
  // Only some loss is asked for, not an exact amount, as each hit is rolled.
  EXPECT_LT(ahead->GetHealth(), ahead->GetMaxHealth());
  for (ArmedStructure* missed : {behind, aside, far}) EXPECT_EQ(missed->GetHealth(), missed->GetMaxHealth());
}

// One burn entry is made for the sensor's target and set on what the cone
// hits; a second opening restarts a burn that is there already.
TEST_F(UnitEventTest, TheOpeningConeLeavesABurnOnWhatItHitsAndRestartsOneThatBurns) {
  BattleUnit* u = SpawnUnit(kMarksman, 10, 10);
  u->attackRange = F(3);
  ArmedStructure* ahead = PlaceStructure(1, 11, 9);
  ArmedStructure* behind = PlaceStructure(2, 7, 9);
  Tick();
  ASSERT_TRUE(static_cast<UnitSensor*>(u->primarySensor.get())->SetTarget(ahead));
  // The difference in the last effect id counts the entries made, so the check after the attack
  // shows that one entry serves the whole cone.
  const int32_t effectsBefore = CombatDataRegistry::Instance().GetLastEffectId();
  u->ConeAttack();
  EXPECT_EQ(CombatDataRegistry::Instance().GetLastEffectId(), effectsBefore + 1);
  // The cast gives null for a missing buff or one of another kind, and the assertion then ends the
  // test before the pointer is used.
  auto* burn = dynamic_cast<DamageOverTimeEffect*>(ahead->GetBuff(kBuffConeBurn));
  ASSERT_NE(burn, nullptr);
  EXPECT_EQ(burn->target.Get(), ahead);
  EXPECT_EQ(burn->duration, F(6));
  EXPECT_EQ(burn->message.amount, u->GetAttackDamage());
  EXPECT_EQ(behind->GetBuff(kBuffConeBurn), nullptr);

  // Run down by hand from 6; otherwise the remaining time would read 6 with or without a restart.
  burn->remaining = F(1);
  u->ConeAttack();
  EXPECT_EQ(ahead->GetBuff(kBuffConeBurn), burn) << "the burn there is kept";
  EXPECT_EQ(burn->remaining, F(6)) << "and restarted";
}

}  // namespace
}  // namespace game
