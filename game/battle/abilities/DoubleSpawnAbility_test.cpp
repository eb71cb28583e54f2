// The double spawn through the registry: the value it gives the battle
// state's spawn doubling, and every way it ends clearing it.
#include "game/battle/abilities/DoubleSpawnAbility.h"

#include <gtest/gtest.h>

#include "game/battle/abilities/AbilityTestSupport_test.h"

namespace game {
namespace {

using DoubleSpawnAbilityTest = SelfRunningAbilityTest;

TEST_F(DoubleSpawnAbilityTest, TheLevelValueTruncatesToTheDoublingValue) {
  struct Case {
    float value;
    int32_t doubling;
  };
  for (const Case c : {Case{1.9f, 1}, Case{0.99f, 0}, Case{2.0f, 2}}) {
    SCOPED_TRACE(c.value);
    Row(DoubleSpawnAbility::kTypeId, [&](CombatDataLevel& l) {
      l.Amount = F(c.value);
      l.Duration = F(1);
    });
    ASSERT_NE(Cast<DoubleSpawnAbility>(DoubleSpawnAbility::kTypeId, Target(0, 0)), nullptr);
    EXPECT_EQ(host().spawnDoubling, c.doubling);
    AbilityRegistry::Instance().Reset();
    EXPECT_EQ(host().spawnDoubling, 0) << "the battle's end clears it";
  }
}

// Each way out clears the value on the step it happens: the first step
// whose remaining time is below 0 (not at exactly 0), the caster's fall,
// the battle state's phase 2.
TEST_F(DoubleSpawnAbilityTest, EveryEndClearsTheDoublingOnTheStepItHappens) {
  struct Case {
    const char* name;
    int endStep;
    std::function<void(BattleUnit&, TestBattleHost&, int)> each;
  };
  const Case cases[] = {
      // 0.5 s is 32 steps of raw 32: 0 after 32, below 0 after 33.
      {"time up", 33, {}},
      {"caster falls", 10,
       [](BattleUnit& c, TestBattleHost&, int i) {
         if (i == 10) c.SetHealth(Fixed::Zero);
       }},
      {"phase 2", 5,
       [](BattleUnit&, TestBattleHost& h, int i) {
         if (i == 5) h.wavePhase = DoubleSpawnAbility::kEndingPhase;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host().wavePhase = 0;
    Row(DoubleSpawnAbility::kTypeId, [](CombatDataLevel& l) {
      l.Amount = F(1);
      l.Duration = F(0.5);
    });
    BattleUnit* caster = Target(0, 0);
    auto* ability = Cast<DoubleSpawnAbility>(DoubleSpawnAbility::kTypeId, caster);
    ASSERT_NE(ability, nullptr);
    const engine::Ref<DoubleSpawnAbility> alive(ability);
    int ended = -1;
    for (int i = 1; i <= 64 && ended < 0; ++i) {
      if (c.each) c.each(*caster, host(), i);
      Tick();
      if (!alive) ended = i;
      EXPECT_EQ(host().spawnDoubling, alive ? 1 : 0) << i;
    }
    EXPECT_EQ(ended, c.endStep);
    engine::Object::DestroyImmediate(caster->gameObject());
  }
}

}  // namespace
}  // namespace game
