// The trap reveal around its caster: after its delay it makes the hidden
// traps within its radius targetable every step, leaves the others alone,
// and ends after its duration plus the delay or with its caster.
#include "game/battle/abilities/TrapRevealAbility.h"

#include <gtest/gtest.h>

#include "game/battle/abilities/SkillAbilityTest_test.h"
#include "game/battle/core/HiddenTrap.h"

namespace game {
namespace {

class TrapRevealAbilityTest : public SkillAbilityTest {
 protected:
  // Radius 3 for half a second.
  void SetUp() override {
    SkillAbilityTest::SetUp();
    Row(TrapRevealAbility::kTypeId, [](CombatDataLevel& l) {
      l.Radius = F(3);
      l.Duration = F(0.5);
    });
  }
  HiddenTrap* Trap(double x, double y) {
    auto* trap = Spawn<HiddenTrap>("trap");
    trap->SetPosition(F(x), F(y));
    trap->Register();
    trap->SetTargetable(false);
    return trap;
  }
  TrapRevealAbility* Cast(CombatEntity* caster) {
    return SkillAbilityTest::Cast<TrapRevealAbility>(TrapRevealAbility::kTypeId, caster);
  }
};

TEST_F(TrapRevealAbilityTest, TrapsWithinTheRadiusOfTheCasterBecomeTargetableAfterTheDelay) {
  BattleUnit* caster = Caster(10, 10);
  HiddenTrap* near = Trap(12, 10);
  HiddenTrap* edge = Trap(10, 13);
  HiddenTrap* far = Trap(13, 13);  // within the square, outside the circle
  HiddenTrap* shown = Trap(11, 11);
  shown->SetTargetable(true);
  TrapRevealAbility* reveal = Cast(caster);
  ASSERT_NE(reveal, nullptr);
  Ticks(31);
  EXPECT_FALSE(near->IsTargetable()) << "not before half a second";
  Tick();
  EXPECT_TRUE(near->IsTargetable());
  EXPECT_TRUE(edge->IsTargetable());
  EXPECT_FALSE(far->IsTargetable());
  EXPECT_TRUE(shown->IsTargetable());
  // The world's periodic pass hides them; the next step shows them again.
  near->SetTargetable(false);
  Tick();
  EXPECT_TRUE(near->IsTargetable());
  // 33 steps have run; the ability ends at one second.
  EXPECT_EQ(StepsUntilEnded(reveal, 100), 31);
}

TEST_F(TrapRevealAbilityTest, TheRevealEndsAsSoonAsItsCasterIsDownOrGone) {
  struct Case {
    const char* name;
    bool castDown;  // down before the cast: nothing starts
    int downAfter;  // steps before the caster falls
    bool destroy;   // gone rather than at no health
  };
  for (const Case& c : {Case{"falls", false, 40, false}, Case{"is gone", false, 40, true},
                        Case{"was down", true, 0, false}}) {
    SCOPED_TRACE(c.name);
    BattleUnit* caster = Caster(10, 10);
    HiddenTrap* near = Trap(11, 10);
    if (c.castDown) caster->SetHealth(F(-1));
    TrapRevealAbility* reveal = Cast(caster);
    ASSERT_NE(reveal, nullptr);
    Ticks(c.downAfter);
    if (c.destroy) {
      engine::Object::DestroyImmediate(caster->gameObject());
    } else {
      caster->SetHealth(F(0));
    }
    EXPECT_EQ(StepsUntilEnded(reveal, 10), 1);
    EXPECT_EQ(near->IsTargetable(), !c.castDown);
  }
}

}  // namespace
}  // namespace game
