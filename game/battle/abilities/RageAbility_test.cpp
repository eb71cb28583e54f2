// The rage of a caster on the battle clock: the values it lends, the states
// it drives, and what comes back at its end.
#include "game/battle/abilities/RageAbility.h"

#include <gtest/gtest.h>

#include "game/battle/abilities/SkillAbilityTest_test.h"
#include "game/battle/core/TargetSensor.h"

namespace game {
namespace {

class RageAbilityTest : public SkillAbilityTest {
 protected:
  static void Level(float damage, float seconds) {
    Row(RageAbility::kTypeId, [=](CombatDataLevel& l) {
      l.Amount = F(damage);
      l.Duration = F(seconds);
    });
  }
  // A caster with base range 3, an extra 1 and a sensor preferring air then
  // ground.
  BattleUnit* Raging() {
    BattleUnit* unit = Caster();
    unit->SetAttackRange(F(3));
    unit->SetExtraRange(F(1));
    // The 3 is the layer preference the tests expect back at the end; the range of 4 is base plus
    // extra.
    unit->primarySensor = BattleWorld::Instance().RegisterTarget(unit, 3, SensorKind::Default, F(4), F(4));
    return unit;
  }
  RageAbility* Cast(BattleUnit* caster) { return SkillAbilityTest::Cast<RageAbility>(RageAbility::kTypeId, caster); }
};

TEST_F(RageAbilityTest, TheCasterRagesForTheDurationAndGetsItsValuesBackAfter) {
  Level(40, 1.0f);
  BattleUnit* caster = Raging();
  auto* rage = Cast(caster);
  ASSERT_NE(rage, nullptr);
  EXPECT_EQ(caster->GetState(), EmpoweredAttackAbility::kStateEmpowered);
  EXPECT_EQ(rage->savedRange, F(4)) << "the range as it stood, extra range included";
  EXPECT_EQ(caster->attackRange, RageAbility::kRageRange);
  EXPECT_EQ(caster->GetPrimarySensor()->GetTargetLayers(), 0);
  // The sensor works with the extra range, 2 + 1 = 3, while attackRange holds the bare 2.
  EXPECT_EQ(caster->GetPrimarySensor()->GetRange(), F(3));

  Tick();
  EXPECT_EQ(caster->attackDamage, F(5)) << "not written outside the attack states";
  EXPECT_TRUE(caster->useAlternateAttack);
  // Each state forced from here on is followed by one step, in which the ability reacts to it:
  // thinking and walking are swapped for the rage's own states.
  caster->ChangeState(BattleUnit::kStateThinking);
  Tick();
  EXPECT_EQ(caster->GetState(), RageAbility::kStateRageThinking);
  caster->ChangeState(BattleUnit::kStateAltAttack);
  Tick();
  // The alternate attack is an attack state, so this step wrote the level's 40 over the caster's
  // own 5.
  EXPECT_EQ(caster->attackDamage, F(40));
  caster->ChangeState(BattleUnit::kStateWalking);
  Tick();
  EXPECT_EQ(caster->GetState(), BattleUnit::kStateWalkingAlt);

  // Four steps have run; the rage ends at the 64th, the ability 26 steps later.
  int endedAt = -1;
  const int removed = StepsUntilEnded(rage, 200, [&](int i) {
    if (endedAt < 0 && caster->GetState() == RageAbility::kStateRageClosing) endedAt = 4 + i;
  });
  // 1.0 s at 1/64 s a step is 64 steps, counted from the cast.
  EXPECT_EQ(endedAt, 64);
  EXPECT_EQ(4 + removed, 64 + 26);
  EXPECT_EQ(caster->attackDamage, F(5));
  EXPECT_EQ(caster->attackRange, F(4)) << "the saved range is the base range now";
  EXPECT_EQ(caster->GetPrimarySensor()->GetTargetLayers(), 3);
  EXPECT_FALSE(caster->useAlternateAttack);
}

TEST_F(RageAbilityTest, WithoutALevelTheRageEndsAtTheFirstStepAndGoesFourTenthsLater) {
  BattleUnit* caster = Raging();
  auto* rage = Cast(caster);
  ASSERT_NE(rage, nullptr);
  // No row was set, so there is no duration to run and the first step already closes the rage.
  Tick();
  EXPECT_EQ(caster->GetState(), RageAbility::kStateRageClosing);
  // 0.5 s is raw 1024 and each step takes 32: after 25 steps 224 remain, after 26 only 192, which
  // is below the raw 204 of 0.1 s.
  EXPECT_EQ(StepsUntilEnded(rage, 100), 26) << "0.5 s of wind-down, ending below 0.1 s";
}

TEST_F(RageAbilityTest, ACasterThatFallsKeepsTheRageValues) {
  Level(40, 1.0f);
  BattleUnit* caster = Raging();
  auto* rage = Cast(caster);
  ASSERT_NE(rage, nullptr);
  // The level's damage is written only in an attack state, so the caster attacks for one step
  // before it falls.
  caster->ChangeState(BattleUnit::kStateAttacking);
  Tick();
  caster->SetHealth(F(0));
  // The fall skips the closing wait, and the values checked below are still the rage's.
  EXPECT_EQ(StepsUntilEnded(rage, 10), 1);
  EXPECT_EQ(caster->attackDamage, F(40));
  EXPECT_EQ(caster->attackRange, RageAbility::kRageRange);
  EXPECT_EQ(caster->GetPrimarySensor()->GetTargetLayers(), 0);
}

}  // namespace
}  // namespace game
