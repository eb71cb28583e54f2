// The damage bonus on the battle clock: after its delays the caster's
// attack mode and weakening switch carry the bonus, at the end they are
// given back; a fallen caster ends it and keeps what it has.
#include "game/battle/abilities/UnitDamageBonusAbility.h"

#include <gtest/gtest.h>

#include "game/battle/abilities/SkillAbilityTest_test.h"
#include "game/battle/units/CommanderUnit.h"

namespace game {
namespace {

class UnitDamageBonusAbilityTest : public SkillAbilityTest {
 protected:
  static constexpr int32_t kOwnMode = 3;
  // A bonus of 40 % for half a second (32 steps).
  void SetUp() override {
    SkillAbilityTest::SetUp();
    Row(UnitDamageBonusAbility::kTypeId, [](CombatDataLevel& l) {
      l.Amount = F(40);
      l.Duration = F(0.5);
    });
  }
  CommanderUnit* Bonused() {
    CommanderUnit* c = Commander(2, 2, 4);
    c->SetHealth(F(100));
    c->attackMode = kOwnMode;
    return c;
  }
  UnitDamageBonusAbility* Cast(CommanderUnit* caster, float delay) {
    auto* bonus = SkillAbilityTest::Cast<UnitDamageBonusAbility>(UnitDamageBonusAbility::kTypeId, caster);
    if (bonus != nullptr) bonus->startDelay = delay;
    return bonus;
  }
};

TEST_F(UnitDamageBonusAbilityTest, TheBonusRunsFromTheDelaysToTheDurationAfterThemAndIsGivenBack) {
  CommanderUnit* caster = Bonused();
  UnitDamageBonusAbility* bonus = Cast(caster, 0.25f);  // 16 steps
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->savedAttackMode, kOwnMode);
  int onFrom = -1;
  int offFrom = -1;
  const int ended = StepsUntilEnded(bonus, 200, [&](int i) {
    if (onFrom < 0 && caster->weakeningSwitch) {
      onFrom = i;
      EXPECT_EQ(caster->weakeningBonus, F(40));
      EXPECT_EQ(caster->attackMode, UnitDamageBonusAbility::kBonusAttackMode);
    }
    if (onFrom > 0 && offFrom < 0 && !caster->weakeningSwitch) offFrom = i;
  });
  EXPECT_EQ(onFrom, 16);
  EXPECT_EQ(offFrom, 48);
  EXPECT_EQ(ended, 48);
  EXPECT_EQ(caster->weakeningBonus, Fixed::Zero);
  EXPECT_EQ(caster->attackMode, kOwnMode);
}

// A caster at health 0 or below ends the bonus at its next step and keeps
// the bonus as it was.
TEST_F(UnitDamageBonusAbilityTest, AFallenCasterEndsTheBonusWithoutGivingItBack) {
  for (const double health : {0.0, -3.0}) {
    SCOPED_TRACE(health);
    CommanderUnit* caster = Bonused();
    UnitDamageBonusAbility* bonus = Cast(caster, 0.0f);
    ASSERT_NE(bonus, nullptr);
    Tick();
    ASSERT_TRUE(caster->weakeningSwitch);
    caster->SetHealth(F(health));
    const int ended = StepsUntilEnded(bonus, 10);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(caster->weakeningSwitch);
    EXPECT_EQ(caster->attackMode, UnitDamageBonusAbility::kBonusAttackMode);
  }
}

TEST_F(UnitDamageBonusAbilityTest, WithoutACasterTheAbilityStaysInertUntilTheReset) {
  UnitDamageBonusAbility* bonus = SkillAbilityTest::Cast<UnitDamageBonusAbility>(UnitDamageBonusAbility::kTypeId, nullptr);
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(StepsUntilEnded(bonus, 100), -1);
  EXPECT_EQ(bonus->timer, Fixed::Zero);
}

}  // namespace
}  // namespace game
