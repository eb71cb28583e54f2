// The attack boost through the registry: the raise it gives the ground
// commanders, and the damage each gets back, however boosts overlap.
#include "game/battle/abilities/AttackBoostAbility.h"

#include <gtest/gtest.h>

#include "game/battle/abilities/AbilityTestSupport_test.h"

namespace game {
namespace {

class AttackBoostAbilityTest : public SelfRunningAbilityTest {
 protected:
  void SetUp() override {
    SelfRunningAbilityTest::SetUp();
    // 50 % at both levels, for 1 s at level 1 and 2 s at level 2.
    Row(AttackBoostAbility::kTypeId, [](CombatDataLevel& l) {
      l.Amount = F(50);
      l.Duration = F(1);
    });
    CombatDataLevel second = (*CombatDataRegistry::Instance().Find(AttackBoostAbility::kTypeId)->Levels)[0];
    second.Id = 2;
    second.Level = 2;
    second.Duration = F(2);
    CombatDataRegistry::Instance().Find(AttackBoostAbility::kTypeId)->Levels->push_back(second);
  }
  CommanderUnit* Boosted(int32_t commanderId, double damage, int32_t layer = 0) {
    CommanderUnit* c = Commander(0, 0, commanderId, layer);
    c->SetAttackDamage(F(damage));
    return c;
  }
  void Boost(int32_t level) { AbilityRegistry::Instance().Activate(AttackBoostAbility::kTypeId, level, {}, nullptr); }
};

TEST_F(AttackBoostAbilityTest, FiftyPercentOnFortyGivesSixtyForTheDurationOnTheGroundOnly) {
  CommanderUnit* ground = Boosted(1, 40);
  CommanderUnit* air = Boosted(2, 40, 1);
  BattleUnit* plain = Target(1, 1);
  plain->SetAttackDamage(F(40));
  Boost(1);
  EXPECT_EQ(ground->GetAttackDamage(), F(60));
  EXPECT_EQ(air->GetAttackDamage(), F(40)) << "the air list is not boosted";
  EXPECT_EQ(plain->GetAttackDamage(), F(40)) << "not a commander";
  Wait(63);
  EXPECT_EQ(ground->GetAttackDamage(), F(60));
  Wait(1);
  EXPECT_EQ(ground->GetAttackDamage(), F(40)) << "given back when the time is up";
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
}

// Two boosts that overlap stack while both run and end at the damage the
// first saved, whichever ends last; a commander of the same id that came
// later keeps its own damage.
TEST_F(AttackBoostAbilityTest, OverlappingBoostsEndAtTheBaseDamage) {
  struct Case {
    const char* name;
    int32_t firstLevel, secondLevel;
    double whileOneLeft;
  };
  for (const Case c : {Case{"the later ends last", 1, 2, 60}, Case{"the earlier ends last", 2, 1, 60}}) {
    SCOPED_TRACE(c.name);
    CommanderUnit* commander = Boosted(3, 40);
    Boost(c.firstLevel);
    Wait(10);
    Boost(c.secondLevel);
    EXPECT_EQ(commander->GetAttackDamage(), F(90));
    CommanderUnit* later = Boosted(3, 70);
    // Past the end of the 1 s boost.
    Wait(64);
    EXPECT_EQ(AbilityRegistry::Instance().GetActive().size(), 1u);
    EXPECT_EQ(commander->GetAttackDamage(), F(c.whileOneLeft));
    Wait(128);
    EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
    EXPECT_EQ(commander->GetAttackDamage(), F(40));
    EXPECT_EQ(later->GetAttackDamage(), F(70)) << "joined after the boosts: no saved damage";
    for (CommanderUnit* u : {commander, later}) engine::Object::DestroyImmediate(u->gameObject());
  }
}

TEST_F(AttackBoostAbilityTest, TheBattlesEndGivesTheDamageBack) {
  CommanderUnit* commander = Boosted(4, 40);
  Boost(2);
  EXPECT_EQ(commander->GetAttackDamage(), F(60));
  AbilityRegistry::Instance().Reset();
  EXPECT_EQ(commander->GetAttackDamage(), F(40));
}

}  // namespace
}  // namespace game
