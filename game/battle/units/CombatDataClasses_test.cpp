// The combat data entries by their class: what each one's sweep reaches
// when the registry dispatches it by its target mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/object/GameObject.h"
#include "game/battle/core/AuraStatEffect.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/core/ZoneStatEffect.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/MovementLayer.h"

namespace game {
namespace {

// Default StatKey for Entry, read as a buff key by kind 1 and as the damage kind by kind 2. It
// differs from 4, the health key the first case passes itself, because that case expects an armour
// class filter.
constexpr int32_t kKey = 11;

// Both tests call TearDown and SetUp by hand for each case, so buffs, damage and a fired trap from
// one case cannot reach the next.
class CombatDataClassesTest : public BattleTest {
 protected:
  // The attackers stand near (1, 1), the defenders near (5, 5) and the trap at (9, 9). The groups
  // are more than 5 apart, so the sweeps of radius 1 and 2 stay within one group.
  void SetUp() override {
    BattleTest::SetUp();
    MakeMap(20, 20);
    BattleWorld& world = BattleWorld::Instance();
    // Attackers (side-2 targets) by armour class, one of them dead.
    armoured = Unit("armoured", 1.0, 1.0, 1);
    plain = Unit("plain", 1.5, 1.0, 0);
    dead = Unit("dead", 1.0, 1.5, 1);
    for (BattleUnit* u : {armoured, plain, dead}) world.RegisterTarget(u, 0, SensorKind::Default, F(1.0), {});
    // The state changes only after registration, so this unit was put on the target list just like
    // the other two.
    dead->ChangeState(CombatEntity::kStateDead);
    // Defenders: an armed structure and a ground unit.
    structure = Spawn<ArmedStructure>("tower_exempt", [](ArmedStructure& s) { s.position = {F(5.0), F(5.0)}; });
    world.RegisterSeeker(structure, 2, SensorKind::Default, F(1.0), {});
    defender = Unit("defender", 5.5, 5.0, 0);
    defender->seeker = true;
    world.RegisterSeeker(defender, 2, SensorKind::Default, F(1.0), {});
    trap = Spawn<HiddenTrap>("trap", [](HiddenTrap& t) { t.position = {F(9.0), F(9.0)}; });
    world.RegisterSeeker(trap, 2, SensorKind::Default, F(1.0), {});
    trap->ChangeState(HiddenTrap::kStateVisible);
    // The dead unit and the trap are left out, since the cases check only the buff of the one and
    // the state of the other.
    for (CombatEntity* e : std::initializer_list<CombatEntity*>{armoured, plain, structure, defender}) {
      // Ready for damage, as after its first battle step.
      e->CombatEntity::OnStart();
      // The expected values count down from this 100: one hit of the level's 10 leaves 90.
      e->SetMaxHealth(F(100));
      e->SetHealth(F(100));
    }
    // Kept different from the level amount of 10, so the damage cases can tell the two apart: 90
    // left means the level's amount was dealt, while 20 would have left 80.
    armoured->SetAttackDamage(F(20));
  }
  BattleUnit* Unit(const std::string& name, double x, double y, int32_t armour) {
    BattleUnit* u = Spawn<BattleUnit>(name, [&](BattleUnit& b) {
      b.position = {F(x), F(y)};
      b.movementLayer = kLayerGround;
    });
    u->SetArmourClass(armour);
    return u;
  }
  // An entry made as a table row of this kind and id is, with one level.
  static CombatDataEntry& Entry(CombatDataKind kind, int32_t id, int32_t mode, int32_t side, Fixed radius,
                                Fixed damageRadius, int32_t statKey = kKey) {
    // Create only picks the class from kind and id and passes neither on, so both are set again
    // below.
    std::shared_ptr<CombatDataEntry> e = CombatDataEntry::Create(kind, id);
    e->Id = id;
    e->Kind = kind;
    e->TargetMode = mode;
    e->TargetSide = side;
    e->AmountMode = 1;
    e->StatKey = statKey;
    // The single level has id 1, the number every use passes last; another id would find no level.
    // The amount is 10 and the duration 5, while the cast range stays zero.
    e->SetSingleLevel(1, 1, F(10), radius, {}, damageRadius, F(5));
    // Replaces an entry already held under this id. The registry's share keeps the object alive,
    // so the returned reference outlives the local pointer.
    CombatDataRegistry::Instance().GetEntries()[id] = e;
    return *e;
  }
  // Takes the last effect in the container's own order, or null when there is none. Each case
  // starts from a fresh SetUp and applies one entry.
  StatEffect* LastEffect() {
    const auto& effects = CombatDataRegistry::Instance().GetEffects();
    return effects.empty() ? nullptr : effects.rbegin()->second.get();
  }
  // Each SetUp points these at newly spawned objects, so read them only after it and keep no copy
  // across a TearDown.
  BattleUnit* armoured = nullptr;
  BattleUnit* plain = nullptr;
  BattleUnit* dead = nullptr;
  BattleUnit* defender = nullptr;
  ArmedStructure* structure = nullptr;
  HiddenTrap* trap = nullptr;
};

TEST_F(CombatDataClassesTest, EachClassReachesWhatItsSweepCovers) {
  CombatDataRegistry& registry = CombatDataRegistry::Instance();
  const FixedVector nearStructure{F(5.0), F(5.0)};
  struct Case {
    const char* what;
    std::function<void()> use;
    std::function<void()> expect;
  };
  // The lambdas capture by reference and so read the unit pointers when they are called, after the
  // loop's SetUp has spawned new units. Copies taken here would still name the units of the first
  // SetUp.
  const Case cases[] = {
      {"stat skill around its source, health key 4: armour class 1 only, never the dead",
       [&] {
         // All three attackers lie within the radius of 2, the source at distance 0 and the others
         // at 0.5, so distance cannot be what leaves plain and dead without the buff.
         Entry(CombatDataKind::Kind1, 50, 2, 0, F(2), {}, 4);
         registry.ApplyAround(armoured, 50, "", 0, 1);
       },
       [&] {
         EXPECT_NE(armoured->GetBuff(4), nullptr);
         EXPECT_EQ(plain->GetBuff(4), nullptr);
         EXPECT_EQ(dead->GetBuff(4), nullptr);
       }},
      {"stat skill on its target",
       [&] {
         Entry(CombatDataKind::Kind1, 51, 5, 2, {}, {});
         registry.ApplyToTarget(armoured, defender, 51, "", 0, 1);
       },
       [&] { EXPECT_EQ(defender->GetBuff(kKey), LastEffect()); }},
      {"zone centred on the point",
       [&] {
         Entry(CombatDataKind::Kind1, 147, 3, 2, F(3), {});
         registry.ApplyAtPoint(armoured, {F(3), F(4)}, 147, "", 0, 1);
       },
       [&] {
         // The cast shows which effect class id 147 leads to. A failed ASSERT returns from this
         // lambda only, which keeps the next line from using a null effect, and the loop goes on.
         ASSERT_NE(dynamic_cast<ZoneStatEffect*>(LastEffect()), nullptr);
         EXPECT_EQ(LastEffect()->GetCenter(), (FixedVector{F(3), F(4)}));
       }},
      {"aura centred on the point",
       [&] {
         Entry(CombatDataKind::Kind1, 108, 3, 2, F(3), {});
         registry.ApplyAtPoint(armoured, {F(2), F(2)}, 108, "", 0, 1);
       },
       [&] {
         ASSERT_NE(dynamic_cast<AuraStatEffect*>(LastEffect()), nullptr);
         EXPECT_EQ(LastEffect()->GetCenter(), (FixedVector{F(2), F(2)}));
       }},
      {"area stat skill: the defenders around the point",
       [&] {
         // With a radius of 1 around (5, 5), the structure is at 0 and the defender at 0.5, while
         // the source is about 5.66 away.
         Entry(CombatDataKind::Kind1, 109, 3, 2, F(1), {});
         registry.ApplyAtPoint(armoured, nearStructure, 109, "", 0, 1);
       },
       [&] {
         EXPECT_NE(structure->GetBuff(kKey), nullptr);
         EXPECT_NE(defender->GetBuff(kKey), nullptr);
         EXPECT_EQ(armoured->GetBuff(kKey), nullptr);
       }},
      {"attack data: the armed structures around the point",
       [&] {
         // Same point and radius as for id 109, so the defender at 0.5 is in reach and only the
         // entry's class keeps it out.
         Entry(CombatDataKind::Kind1, 105, 3, 2, F(1), {});
         registry.ApplyAtPoint(armoured, nearStructure, 105, "", 0, 1);
       },
       [&] {
         EXPECT_NE(structure->GetBuff(kKey), nullptr);
         EXPECT_EQ(defender->GetBuff(kKey), nullptr);
       }},
      {"attack data 114 passes over a structure named exempt",
       [&] {
         // Same setup as for id 105, where the structure does get the buff; only the id differs.
         Entry(CombatDataKind::Kind1, 114, 3, 2, F(1), {});
         registry.ApplyAtPoint(armoured, nearStructure, 114, "", 0, 1);
       },
       [&] { EXPECT_EQ(structure->GetBuff(kKey), nullptr); }},
      {"damage skill on its target: the source's flat amount",
       [&] {
         Entry(CombatDataKind::Kind2, 60, 5, 2, {}, {});
         registry.ApplyToTarget(armoured, defender, 60, "", 0, 1);
       },
       [&] { EXPECT_EQ(defender->GetHealth(), F(90)); }},
      {"splash of side 0: the structure and the ground defender",
       [&] {
         // The area comes from the damage radius here; the plain radius is left at zero.
         Entry(CombatDataKind::Kind2, 61, 3, 0, {}, F(1));
         registry.ApplyAtPoint(armoured, nearStructure, 61, "", 0, 1);
       },
       [&] {
         EXPECT_EQ(structure->GetHealth(), F(90));
         EXPECT_EQ(defender->GetHealth(), F(90));
         EXPECT_EQ(armoured->GetHealth(), F(100));
       }},
      {"splash of side 1: the air defenders only",
       [&] {
         Entry(CombatDataKind::Kind2, 62, 3, 1, {}, F(1));
         registry.ApplyAtPoint(armoured, nearStructure, 62, "", 0, 1);
       },
       [&] {
         EXPECT_EQ(structure->GetHealth(), F(100));
         EXPECT_EQ(defender->GetHealth(), F(100));
       }},
      {"trap trigger at the point sets the armed trap off",
       [&] {
         // The point is 1.9 from the trap's centre, beyond the damage radius of 1, so the hit
         // depends on the trap's own extent being counted.
         Entry(CombatDataKind::Kind2, 113, 3, 2, {}, F(1));
         registry.ApplyAtPoint(armoured, {F(9), F(10.9)}, 113, "", 0, 1);
       },
       [&] { EXPECT_EQ(trap->GetState(), HiddenTrap::kStateFired); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The test framework has already run SetUp once, so that world goes first. The world built for
    // the last case is left to the framework's own TearDown.
    TearDown();
    SetUp();
    c.use();
    c.expect();
  }
}

// The trap's edge counts: a footprint of 2 at distance 3.0 is reached with
// a damage radius of 2.0 (reach 3.0, the bound included), not with 1.9.
TEST_F(CombatDataClassesTest, ATrapTriggerReachesTheTrapsEdge) {
  for (const auto& [radius, fired] : {std::pair{2.0, true}, std::pair{1.9, false}}) {
    SCOPED_TRACE(radius);
    TearDown();
    SetUp();
    trap->SetFootprint(2, 2);
    // Id 70 gives a DamageSkillData, not the TrapTriggerData of id 113, so this covers mode 16
    // through ApplyAround.
    Entry(CombatDataKind::Kind2, 70, 16, 2, {}, F(radius));
    // Stands at (9, 6), exactly 3.0 from the trap's centre. Half the footprint adds 1 to the
    // damage radius: 2.0 reaches 3.0, while 1.9 reaches only 2.9.
    BattleUnit* source = Unit("source", 9.0, 6.0, 0);
    CombatDataRegistry::Instance().ApplyAround(source, 70, "", 0, 1);
    EXPECT_EQ(trap->GetState() == HiddenTrap::kStateFired, fired);
  }
}

}  // namespace
}  // namespace game
