#include "game/battle/core/HiddenTrap.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/ProjectileTestFixture_test.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/PrefabSpawner.h"

namespace game {
namespace {

class HiddenTrapTest : public ProjectileTest {
 protected:
  static BattleWorld& world() { return BattleWorld::Instance(); }

  // A started trap at (x, 0); `name` decides whether it starts targetable.
  HiddenTrap* Trap(const std::string& name = "trap", double x = 0) {
    HiddenTrap* t = Spawn<HiddenTrap>(name, [](HiddenTrap& h) {
      h.range = F(2);
      h.damage = F(30);
      h.areaRadius = F(1);
    });
    t->SetPosition(F(x), F(0));
    t->Step();
    return t;
  }
  // A ground unit at (x, 0), listed as a target.
  BattleUnit* Target(double x) {
    BattleUnit* u = Spawn<BattleUnit>("unit", [](BattleUnit& b) { b.SetMaxHealth(F(100)); });
    u->SetPosition(F(x), F(0));
    u->Step();
    u->primarySensor = world().RegisterTarget(u, 0, SensorKind::Default, F(1), F(1));
    return u;
  }
};

// The trigger skills set off only a waiting trap (state 6 or 7).
TEST_F(HiddenTrapTest, TriggerSetsOffOnlyAWaitingTrap) {
  for (const int32_t state : {0, HiddenTrap::kStateFired, HiddenTrap::kStateVisible, HiddenTrap::kStateHidden}) {
    HiddenTrap* trap = Trap();
    trap->ChangeState(state);
    trap->Trigger();
    const bool waiting = state == HiddenTrap::kStateVisible || state == HiddenTrap::kStateHidden;
    EXPECT_EQ(trap->GetState(), waiting ? HiddenTrap::kStateFired : state) << state;
  }
}

// The set-up puts the trap in wait with its trigger sensor; the tear-down
// takes it back to 0 and the sensor out of the world (a destroyed trap
// stays destroyed).
TEST_F(HiddenTrapTest, RegisterAndUnregisterMoveTheSensorAndTheState) {
  HiddenTrap* trap = Trap();
  trap->Register();
  EXPECT_EQ(trap->GetState(), HiddenTrap::kStateHidden);
  ASSERT_NE(trap->GetSensor(), nullptr);
  EXPECT_EQ(trap->GetSecondarySensor(), trap->GetSensor());
  EXPECT_EQ(world().GetCategory7Sensors().size(), 1u);
  trap->Unregister();
  EXPECT_EQ(trap->GetState(), 0);
  EXPECT_EQ(trap->GetSensor(), nullptr);
  EXPECT_TRUE(world().GetCategory7Sensors().empty());

  trap->Register();
  trap->ChangeState(CombatEntity::kStateDead);
  EXPECT_EQ(trap->GetSensor(), nullptr) << "destruction drops the sensor";
  trap->Unregister();
  EXPECT_EQ(trap->GetState(), CombatEntity::kStateDead);
}

// A trap starts unseen unless its name carries the mark; once the world's
// reveal makes it targetable, the next check shows it (state 6), and hiding
// it again shows state 7. A target in range sets it off instead.
TEST_F(HiddenTrapTest, TheTriggerCheckFollowsTheRevealAndSetsOffOnATargetInRange) {
  EXPECT_TRUE(Trap(std::string("trap") + std::string(HiddenTrap::kTargetableMark))->IsTargetable());
  HiddenTrap* trap = Trap();
  EXPECT_FALSE(trap->IsTargetable());
  trap->Register();
  EXPECT_FALSE(trap->CheckTrigger());
  EXPECT_EQ(trap->GetState(), HiddenTrap::kStateHidden);
  trap->SetTargetable(true);
  EXPECT_FALSE(trap->CheckTrigger());
  EXPECT_EQ(trap->GetState(), HiddenTrap::kStateVisible);
  trap->SetTargetable(false);
  EXPECT_FALSE(trap->CheckTrigger());
  EXPECT_EQ(trap->GetState(), HiddenTrap::kStateHidden);

  BattleUnit* target = Target(1.5);
  EXPECT_TRUE(trap->CheckTrigger());
  EXPECT_EQ(trap->GetState(), HiddenTrap::kStateFired);
  EXPECT_EQ(trap->GetTarget(), target);
  EXPECT_FALSE(trap->CheckTrigger()) << "a trap set off checks nothing";
}

// A fire action without the switch hits with the trap's damage; with the
// switch off the shot carries none; without a sensor nothing is fired.
TEST_F(HiddenTrapTest, TheFireActionHitsWithDamageUnlessItsSwitchIsOff) {
  RegisterProjectile("trapshot");
  struct Case {
    const char* name;
    bool withSwitch;
    bool switchOn;
    bool registered;
    double health;
  };
  const Case cases[] = {
      {"no switch", false, false, true, 70.0},
      {"switch on", true, true, true, 70.0},
      {"switch off", true, false, true, 100.0},
      {"no sensor", false, false, false, 100.0},
  };
  // Each case far from the others.
  double x = 0;
  for (const Case& c : cases) {
    x += 20;
    HiddenTrap* trap = Trap("trap", x);
    trap->damageKind = 3;  // no armour multiplier
    trap->hitMode = 0;
    if (c.registered) trap->Register();
    BattleUnit* target = Target(x + 1.5);
    if (c.registered) {
      ASSERT_TRUE(trap->CheckTrigger()) << c.name;
    }
    ScriptAction fire;
    fire.Add(std::string(ScriptKeys::Action), static_cast<int16_t>(kActionLaunch));
    fire.Add(std::string(ScriptKeys::Name), std::string("trapshot"));
    if (c.withSwitch) fire.Add(std::string(ScriptKeys::Switch), c.switchOn);
    trap->OnScriptAction(fire);
    Frames(2);
    EXPECT_EQ(target->GetHealth(), F(c.health)) << c.name;
  }
}

// The map and the placing ability spawn traps into the spawner's seventh
// list; a removed trap leaves it and the others stay.
TEST_F(HiddenTrapTest, ARemovedTrapLeavesTheSpawnersSeventhList) {
  testing::ScopedBattleData data;
  engine::Prefabs::Register("test/listed_trap", [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("listed", parent);
    go->AddComponent<HiddenTrap>();
    return go;
  });
  data.WriteEffectBundle({{"ListedTrap", "test/listed_trap"}});
  engine::GameObject* gone = PrefabSpawner::SpawnEffectC("ListedTrap");
  engine::GameObject* kept = PrefabSpawner::SpawnEffectC("ListedTrap");
  ASSERT_NE(gone, nullptr);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(PrefabSpawner::SpawnedList(7).size(), 2u);
  engine::Object::DestroyImmediate(gone);
  ASSERT_EQ(PrefabSpawner::SpawnedList(7).size(), 1u);
  EXPECT_EQ(PrefabSpawner::SpawnedList(7)[0].Get(), kept);
  PrefabSpawner::ClearSpawnedList(7);
}

}  // namespace
}  // namespace game
