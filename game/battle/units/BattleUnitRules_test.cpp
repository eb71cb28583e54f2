// A battle unit's attack choice by its target, the wall climbers'
// registration, and the spawned units' list it leaves when removed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/io/QualitySettings.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/GroundHeightFollower.h"
#include "game/battle/units/MovementLayer.h"
#include "game/core/ClientSession.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/PrefabSpawner.h"

namespace game {
namespace {

// Checks battle unit rules one table row at a time: which attack state a target leads to, who
// follows ground height and accepts a partial path, when the effect child is switched off, and how
// far a scripted area strike reaches. Each row resets the battle, builds a 20 by 20 map, sets up
// one unit, compares the outcome with the row, then destroys what it spawned so nothing carries
// over into the next. A separate fixture built on the data services writes a small effect bundle,
// spawns two units from it and watches the spawned list as one is destroyed.
constexpr const char* kBothAttacks = "5;act=30,t=1|13;act=30,t=1";
// Has no block for state 13, the alternate attack. With this script a flyer no longer forces the
// main attack, so a unit preferring the alternate still enters 13.
constexpr const char* kMainAttackOnly = "5;act=30,t=1";

enum class Target { None, Flyer, Walker, StructureLayer1, StructureLayer0, Other };

struct AttackCase {
  const char* name;
  int32_t commanderId;  // 0: a plain unit
  const char* script;
  // The attacker's preference: true leads to state 13 and false to state 5, unless the kind of
  // target overrides it.
  bool useAlternateAttack;
  bool holdMode;
  Target target;
  std::optional<int32_t> state;  // none: no attack begins
};

class BattleUnitRulesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    MakeMap(20, 20);
  }
  // Puts the attacker at (5, 5), half a unit from where MakeTarget places its targets. The
  // position is set before RegisterInWorld, and callers rely on a primary sensor being there
  // afterwards.
  template <class T>
  T* Fighter(int32_t commanderId, const std::string& script, bool alternate, int32_t attackMode) {
    T* u = Spawn<T>("fighter", [&](T& f) {
      f.scriptText = script;
      f.useAlternateAttack = alternate;
      f.attackMode = attackMode;
      f.commanderId = commanderId;
    });
    u->SetPosition(F(5), F(5));
    u->RegisterInWorld();
    return u;
  }
  // Returns nullptr for None, which callers must handle. Flyer and Walker differ only in their
  // movement layer.
  CombatEntity* MakeTarget(Target kind) {
    switch (kind) {
      case Target::None:
        return nullptr;
      case Target::Flyer:
      case Target::Walker:
      case Target::Other: {
        auto* u = Spawn<BattleUnit>("target", [kind](BattleUnit& b) {
          b.movementLayer = kind == Target::Flyer ? kLayerAir : kLayerGround;
        });
        // Still a BattleUnit on the ground layer like the walker; only the category differs. The
        // row therefore shows that the choice follows the category and not the C++ class.
        if (kind == Target::Other) u->category = kCategoryBuilding;
        u->SetPosition(F(5.5), F(5));
        return u;
      }
      case Target::StructureLayer1:
      case Target::StructureLayer0: {
        auto* s = Spawn<ArmedStructure>("structure");
        // This value alone separates the two structure rows: with the same attacker and no
        // preference for the alternate, 1 leads to state 13 and 0 to state 5.
        s->targetLayers = kind == Target::StructureLayer1 ? 1 : 0;
        s->SetPosition(F(5.5), F(5));
        return s;
      }
    }
    return nullptr;
  }
};

TEST_F(BattleUnitRulesTest, TheAttackStateFollowsTheTargetsKindAndTheAttackersOwnChoice) {
  const AttackCase cases[] = {
      {"a flyer takes the main attack", 0, kBothAttacks, true, false, Target::Flyer, 5},
      {"without the alternate animation the preference holds", 0, kMainAttackOnly, true, false, Target::Flyer, 13},
      {"commander 16 keeps its own choice", 16, kBothAttacks, true, false, Target::Flyer, 13},
      {"commander 9 keeps its own choice", 9, kBothAttacks, true, false, Target::Flyer, 13},
      {"another commander takes the main attack", 3, kBothAttacks, true, false, Target::Flyer, 5},
      {"a walker meets the preference", 0, kBothAttacks, true, false, Target::Walker, 13},
      {"a walker meets the main attack", 0, kBothAttacks, false, false, Target::Walker, 5},
      {"a structure aiming at flyers takes the alternate", 0, kBothAttacks, false, false, Target::StructureLayer1, 13},
      {"another structure meets the preference", 0, kBothAttacks, false, false, Target::StructureLayer0, 5},
      {"anything else in hold mode takes the alternate", 0, kBothAttacks, false, true, Target::Other, 13},
      {"anything else outside hold mode meets the preference", 0, kBothAttacks, false, false, Target::Other, 5},
      {"no target, no attack", 0, kBothAttacks, true, false, Target::None, std::nullopt},
  };
  for (const AttackCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBattle();
    MakeMap(20, 20);
    // Attack mode 4 is what puts the fresh unit in hold mode; the IsInHoldMode check below
    // confirms it before the row relies on it.
    const int32_t mode = c.holdMode ? 4 : 0;
    BattleUnit* u = c.commanderId != 0
                        ? static_cast<BattleUnit*>(Fighter<CommanderUnit>(c.commanderId, c.script, c.useAlternateAttack, mode))
                        : Fighter<BattleUnit>(0, c.script, c.useAlternateAttack, mode);
    ASSERT_NE(u->GetPrimarySensor(), nullptr);
    EXPECT_EQ(u->IsInHoldMode(), c.holdMode);
    CombatEntity* t = MakeTarget(c.target);
    if (t != nullptr) {
      // Hands the target straight to the sensor, so the row does not depend on the unit's own
      // search. The cast requires the primary sensor to be a UnitSensor.
      ASSERT_TRUE(static_cast<UnitSensor*>(u->GetPrimarySensor().get())->SetTarget(t));
    }
    // Read before BeginAttack, so that a row without an expected state can prove a refused attack
    // leaves the state as it was.
    const int32_t before = u->GetState();
    EXPECT_EQ(u->BeginAttack(), c.state.has_value());
    EXPECT_EQ(u->GetState(), c.state.value_or(before));
    engine::Object::DestroyImmediate(u->gameObject());
    if (t != nullptr) engine::Object::DestroyImmediate(t->gameObject());
  }
}

// Commanders 7, 8 and 13 end up with a height follower that the test never adds, while a plain
// unit has one only if it is given one. Partial paths need both a follower and an attacker:
// commander 13 defending has the follower but still refuses them.
TEST_F(BattleUnitRulesTest, WallClimbingAttackersWalkRoutesThatEndAtAWall) {
  struct Case {
    const char* name;
    int32_t commanderId;  // 0: a plain unit
    bool climber;         // a plain unit carrying a height follower
    bool defending;
    bool follower;
    bool acceptsPartial;
  };
  const Case cases[] = {
      {"commander 7 attacking", 7, false, false, true, true},
      {"commander 8 attacking", 8, false, false, true, true},
      {"commander 13 defending", 13, false, true, true, false},
      {"commander 3 attacking", 3, false, false, false, false},
      {"a climbing unit attacking", 0, true, false, true, true},
      {"a climbing unit defending", 0, true, true, true, false},
      {"a plain unit attacking", 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBattle();
    MakeMap(20, 20);
    const auto setup = [&](BattleUnit& u) {
      u.commanderId = c.commanderId;
      u.seeker = c.defending;
      u.pathAgentMode = PathAgent::kModeHunt;
    };
    BattleUnit* u = c.commanderId != 0 ? static_cast<BattleUnit*>(Spawn<CommanderUnit>("unit", setup))
                                       : Spawn<BattleUnit>("unit", setup);
    // Added before RegisterInWorld, because the path agent's acceptPartialPath is expected to
    // reflect the follower once registration is done.
    if (c.climber) u->gameObject()->AddComponent<GroundHeightFollower>();
    u->SetPosition(F(5), F(5));
    u->RegisterInWorld();
    ASSERT_NE(u->GetPathAgent(), nullptr);
    EXPECT_EQ(u->gameObject()->GetComponent<GroundHeightFollower>() != nullptr, c.follower);
    EXPECT_EQ(u->GetPathAgent()->acceptPartialPath, c.acceptsPartial);
    engine::Object::DestroyImmediate(u->gameObject());
  }
}

TEST_F(BattleUnitRulesTest, AtTheLowestTextureQualityAnActiveUnitKeepsItsEffectChildOff) {
  struct Case {
    const char* name;
    int32_t textureLimit;
    bool active;
    bool effectShown;
  };
  const Case cases[] = {
      {"lowest quality", 4, true, false},
      {"another quality", 1, true, true},
      {"lowest quality, an inactive unit", 4, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBattle();
    MakeMap(20, 20);
    engine::QualitySettings::SetMasterTextureLimit(c.textureLimit);
    engine::GameObject* effect = nullptr;
    auto* u = Spawn<BattleUnit>("unit", [&](BattleUnit& b) {
      // Created in the setup callback under the name kEffectChild, and kept in the outer pointer
      // so the test can switch it on later.
      effect = engine::GameObject::Create(BattleUnit::kEffectChild, b.transform());
      b.active = c.active;
    });
    u->SetPosition(F(5), F(5));
    // After this frame the unit must hold its effect child, even in the inactive row. Only then
    // does the test switch the child on, so the second frame shows whether the unit turns it off
    // again.
    Step(1.0f / 30.0f);
    ASSERT_TRUE(u->effectChild);
    effect->SetActive(true);  // what a shown quality level does
    Step(1.0f / 30.0f);
    EXPECT_EQ(effect->activeSelf(), c.effectShown);
    engine::Object::DestroyImmediate(u->gameObject());
  }
}

// The area strike of the attack script reaches the structures within the
// area radius, the bound included; the types that ignore their events and
// an inactive unit strike nothing.
TEST_F(BattleUnitRulesTest, TheAreaStrikeOfTheAttackScriptReachesTheAreaRadius) {
  struct Case {
    const char* name;
    int32_t type;
    bool active;
    bool struck;
  };
  const Case cases[] = {
      {"a plain unit", 3, true, true},
      {"type 303 ignores its events", 303, true, false},
      {"type 304 ignores its events", 304, true, false},
      {"an inactive unit", 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBattle();
    MakeMap(20, 20);
    auto* u = Spawn<BattleUnit>("striker", [&](BattleUnit& b) {
      b.scriptText = "5;act=30,t=0.05";
      b.active = c.active;
    });
    u->SetTypeId(c.type);
    // From x = 5 the radius of 2 ends at x = 7. The structure at 7 lies exactly on the bound and
    // the one at 7.1 is 2.1 away, just outside.
    u->areaRadius = F(2);
    u->SetPosition(F(5), F(5));
    const auto structureAt = [](ArmedStructure* s, double x) {
      s->SetMaxHealth(F(100));
      s->SetPosition(F(x), F(5));
      s->seekerSensor = BattleWorld::Instance().RegisterSeeker(s, 0, SensorKind::Default, s->range, s->outerRange);
      return s;
    };
    ArmedStructure* atBound = structureAt(Spawn<ArmedStructure>("at the bound"), 7);
    ArmedStructure* beyond = structureAt(Spawn<ArmedStructure>("beyond"), 7.1);
    Step(1.0f / 30.0f);
    // Forces the attack state without BeginAttack or a target on the sensor, so the strike depends
    // on the script event alone.
    u->ChangeState(BattleUnit::kStateAttacking);
    // Four frames last about 0.133 s, well past the script's t=0.05, so a row without damage
    // cannot be explained by an event not yet due.
    for (int frame = 0; frame < 4; ++frame) Step(1.0f / 30.0f);
    EXPECT_EQ(atBound->GetHealth() < atBound->GetMaxHealth(), c.struck);
    // Holds in every row, including the one where the strike lands.
    EXPECT_EQ(beyond->GetHealth(), beyond->GetMaxHealth());
    // The next case's structures must not meet this striker.
    for (CombatEntity* e : {static_cast<CombatEntity*>(u), static_cast<CombatEntity*>(atBound),
                            static_cast<CombatEntity*>(beyond)}) {
      engine::Object::DestroyImmediate(e->gameObject());
    }
  }
}

class SpawnedUnitListTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();  // before the data fixture sets its services up
    DataTest::SetUp();
    // The bundle entry "unit" refers to this path, so the factory and AddPrefab must use the same
    // string. The BattleUnit component is what receives the spawned value.
    engine::Prefabs::Register("prefabs/unit", [](engine::Transform* parent) {
      engine::GameObject* unit = engine::GameObject::Create("Unit", parent);
      unit->AddComponent<BattleUnit>();
      return unit;
    });
    engine::AssetBundleWriter writer;
    writer.AddPrefab("unit", "prefabs/unit");
    writer.AddTextAsset("1|effects", "");
    writer.SetMainAsset("1|effects");
    WriteBundle(PrefabSpawner::kEffectBundle, writer);
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the data fixture goes first, then the session restarts so later
    // tests start with a new one.
    DataTest::TearDown();
    ClientSession::Restart();
  }
};

TEST_F(SpawnedUnitListTest, ARemovedUnitLeavesTheSpawnedUnitsList) {
  engine::GameObject* gone = BattleUnit::SpawnEffectWithValue("unit", 1);
  engine::GameObject* kept = BattleUnit::SpawnEffectWithValue("unit", 2);
  ASSERT_NE(gone, nullptr);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(PrefabSpawner::SpawnedList(3).size(), 2u);
  engine::Object::DestroyImmediate(gone);
  // Asserted rather than expected, since the next line indexes the list. Comparing the remaining
  // entry with the second unit shows that the right one was removed, which the count alone would
  // not.
  ASSERT_EQ(PrefabSpawner::SpawnedList(3).size(), 1u);
  EXPECT_EQ(PrefabSpawner::SpawnedList(3)[0].Get(), kept);
}

}  // namespace
}  // namespace game
