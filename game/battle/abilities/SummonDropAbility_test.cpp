// The summon drop through the registry: the fall, the landing and the set-up
// of the unit under the registry's ids, its activation and dismissal on the
// battle clock, commander 15's own unit and a drop without a level.
#include "game/battle/abilities/SummonDropAbility.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"

namespace game {
namespace {

class SummonDropAbilityTest : public SelfRunningAbilityTest {
 protected:
  void SetUp() override {
    SelfRunningAbilityTest::SetUp();
    for (const char* name : {SummonDropAbility::kUnitPrefabName, SummonDropAbility::kOwnUnitPrefabName}) {
      engine::Prefabs::Register(name, [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("summoned", parent);
        go->AddComponent<BattleUnit>();
        return go;
      });
    }
    // Troop row 7 for 1 s.
    Row(SummonDropAbility::kTypeId, [](CombatDataLevel& l) {
      l.Amount = F(7);
      l.Duration = F(1);
    });
    host().setUpSummon = [](BattleUnit& u, int32_t type, FixedVector point, int32_t id) {
      u.SetId(id);
      u.SetTypeId(type);
      u.SetMaxHealth(F(100));
      u.SetPosition(point.x, point.y);
      return true;
    };
    Wait(60);  // past the throttle of 129
  }
  SummonDropAbility* Drop(CombatEntity* caster) {
    return Cast<SummonDropAbility>(SummonDropAbility::kTypeId, caster, FixedVector::FromFloats(10, 10));
  }
  // Steps until the unit has landed and been set up; the step count.
  int UntilLanded(const SummonDropAbility& drop) {
    int steps = 0;
    while (!drop.landed && steps < 2000) {
      Tick();
      ++steps;
    }
    return steps;
  }
};

TEST_F(SummonDropAbilityTest, TheUnitFallsFromTwentyUpAndFightsFromLingerToLifetimePlusLinger) {
  SummonDropAbility* drop = Drop(Commander(0, 0, 1));
  ASSERT_NE(drop, nullptr);
  Tick();
  ASSERT_TRUE(drop->unit);
  EXPECT_FLOAT_EQ(drop->spawnPosition.y, 20.0f);
  EXPECT_TRUE(drop->unit->fixedDamage);
  const engine::Ref<SummonDropAbility> alive(drop);
  BattleUnit* unit = drop->unit.Get();
  EXPECT_GT(UntilLanded(*drop), 1);
  ASSERT_EQ(host().summonSetUps.size(), 1u);
  EXPECT_EQ(host().summonSetUps[0].troopRowId, 7);
  EXPECT_EQ(host().summonSetUps[0].unitType, SummonDropAbility::kUnitType);
  EXPECT_EQ(unit->GetId(), AbilityRegistry::kInitialEntityIds[0]);
  EXPECT_EQ(unit->GetHealth(), F(100));
  // 0.6 s is raw 1228: 39 steps of raw 32; 1.6 s is raw 3276: 103 steps.
  Wait(38);
  EXPECT_FALSE(drop->activated);
  Wait(1);
  EXPECT_TRUE(drop->activated);
  EXPECT_EQ(unit->GetState(), BattleUnit::kStateThinking) << "registered in the world";
  Wait(63);
  EXPECT_FALSE(drop->dismissed);
  Wait(1);
  EXPECT_TRUE(drop->dismissed);
  EXPECT_EQ(unit->GetState(), SummonDropAbility::kStateDismissed);
  // More than 0.2 s (raw 409) from the dismissal's step on, the ability goes.
  Wait(11);
  EXPECT_TRUE(alive);
  Wait(1);
  EXPECT_FALSE(alive);
}

TEST_F(SummonDropAbilityTest, CommanderFifteensUnitIsOfType303AndNeverDismissed) {
  host().mode = ClientMode::UnitScreen;
  SummonDropAbility* drop = Drop(Commander(0, 0, SummonDropAbility::kOwnUnitCommander));
  ASSERT_NE(drop, nullptr);
  UntilLanded(*drop);
  BattleUnit* unit = drop->unit.Get();
  ASSERT_EQ(host().summonSetUps.size(), 1u);
  EXPECT_EQ(host().summonSetUps[0].unitType, SummonDropAbility::kOwnUnitType);
  EXPECT_FALSE(host().summonSetUps[0].preview) << "never a preview unit";
  Wait(5 * 64);
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  ASSERT_TRUE(BattleEntity::Present(unit));
  EXPECT_EQ(unit->GetState(), BattleUnit::kStateThinking) << "it stays for the battle";
}

TEST_F(SummonDropAbilityTest, DropsTakeTheRegistrysIdsInTheOrderTheyLand) {
  SummonDropAbility* first = Drop(nullptr);
  Wait(60);
  SummonDropAbility* second = Drop(nullptr);
  UntilLanded(*second);
  ASSERT_TRUE(first->landed);
  EXPECT_EQ(first->unit->GetId(), 10100);
  EXPECT_EQ(second->unit->GetId(), 10101);
  EXPECT_EQ(AbilityRegistry::Instance().entityIdCounters[0], 10102);
}

TEST_F(SummonDropAbilityTest, ADropWithoutALevelEntryEndsAfterItsFirstLanding) {
  CombatDataRegistry::Instance().GetEntries().clear();
  SummonDropAbility* drop = Drop(nullptr);
  ASSERT_NE(drop, nullptr);
  const engine::Ref<SummonDropAbility> alive(drop);
  Tick();
  const engine::Ref<BattleUnit> unit(drop->unit.Get());
  int steps = 0;
  while (alive && steps < 2000) {
    Tick();
    ++steps;
  }
  EXPECT_FALSE(alive);
  EXPECT_FALSE(unit) << "the unit that was never set up goes with it";
  EXPECT_TRUE(host().summonSetUps.empty());
  EXPECT_EQ(AbilityRegistry::Instance().entityIdCounters[0], 10100) << "no id taken";
}

}  // namespace
}  // namespace game
