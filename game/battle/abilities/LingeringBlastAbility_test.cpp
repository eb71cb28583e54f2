// The lingering blast on the battle clock: its effect, burst and pulses,
// whom they hit and mark, and its end.
#include "game/battle/abilities/LingeringBlastAbility.h"

#include <gtest/gtest.h>

#include "game/battle/abilities/SkillAbilityTest_test.h"

namespace game {
namespace {

class LingeringBlastAbilityTest : public SkillAbilityTest {
 protected:
  static constexpr int kBurstStep = 224;  // 3.5 s

  static void Level(float seconds, float radius, float burst, float periodic) {
    Row(LingeringBlastAbility::kTypeId, [=](CombatDataLevel& l) {
      l.Duration = F(seconds);
      l.DamageRadius = F(radius);
      l.Amount = F(burst);
      l.Param2 = F(periodic);
    });
  }
  // A defending unit at (x, y): on the ground seekers' list.
  BattleUnit* Defender(float x, float y, float health = 100.0f) {
    auto* unit = Spawn<BattleUnit>("defender", [health](BattleUnit& u) { u.SetMaxHealth(F(health)); });
    unit->Step();  // the first step readies it for damage
    unit->SetHealth(F(health));
    unit->SetPosition(F(x), F(y));
    unit->seeker = true;
    unit->secondarySensor = BattleWorld::Instance().RegisterSeeker(unit, 0, SensorKind::Default, F(5), F(5));
    return unit;
  }
  LingeringBlastAbility* Cast() {
    return SkillAbilityTest::Cast<LingeringBlastAbility>(LingeringBlastAbility::kTypeId, nullptr,
                                                         FixedVector::FromFloats(10, 10));
  }
};

TEST_F(LingeringBlastAbilityTest, TheBurstHitsAndMarksTheSurvivorsAndThePulsesFollowEveryTwoSeconds) {
  Level(8, 3, 30, 5);
  BattleUnit* survivor = Defender(11, 10);
  BattleUnit* outside = Defender(14, 10);
  auto* blast = Cast();
  ASSERT_NE(blast, nullptr);
  Ticks(95);
  EXPECT_FALSE(blast->effect) << "the effect comes at 1.5 s";
  Tick();
  ASSERT_TRUE(blast->effect);
  EXPECT_EQ(blast->effect->transform()->parent(), blast->transform());
  Ticks(kBurstStep - 97);
  EXPECT_EQ(survivor->GetHealth(), F(100));
  Tick();
  EXPECT_EQ(survivor->GetHealth(), F(70));
  EXPECT_EQ(outside->GetHealth(), F(100));
  EXPECT_TRUE(blast->IsMarked(survivor));
  EXPECT_NE(survivor->GetStatusMarker(), nullptr);
  EXPECT_FALSE(blast->IsMarked(outside));
  EXPECT_FALSE(blast->effect) << "gone with the burst";

  // One pulse 2.0 s after the burst (its step counts): 127 steps on. A
  // newcomer is hit, never marked.
  BattleUnit* newcomer = Defender(9, 10);
  Ticks(126);
  EXPECT_EQ(survivor->GetHealth(), F(70));
  Tick();
  EXPECT_EQ(survivor->GetHealth(), F(65));
  EXPECT_EQ(newcomer->GetHealth(), F(95));
  EXPECT_FALSE(blast->IsMarked(newcomer));

  // The end at 9.5 s takes the marks away.
  EXPECT_EQ(StepsUntilEnded(blast, 400), 9 * 64 + 32 - kBurstStep - 127);
  EXPECT_EQ(survivor->GetStatusMarker(), nullptr);
}

TEST_F(LingeringBlastAbilityTest, AStepLongerThanTheIntervalGivesOnePulse) {
  Level(20, 3, 10, 5);
  BattleUnit* target = Defender(10, 10);
  ASSERT_NE(Cast(), nullptr);
  Ticks(kBurstStep);
  ASSERT_EQ(target->GetHealth(), F(90));
  LongTick(3.0f);
  EXPECT_EQ(target->GetHealth(), F(85));
  Tick();
  EXPECT_EQ(target->GetHealth(), F(85)) << "the remainder waits for its own interval";
}

TEST_F(LingeringBlastAbilityTest, WithoutALevelItEndsAtOneAndAHalfSecondsWithNothingShown) {
  BattleUnit* target = Defender(10, 10);
  const engine::Ref<LingeringBlastAbility> blast(Cast());
  ASSERT_TRUE(blast);
  bool effectSeen = false;
  EXPECT_EQ(StepsUntilEnded(blast.Get(), 400, [&](int) { effectSeen = effectSeen || (blast && blast->effect); }),
            96);
  EXPECT_FALSE(effectSeen);
  EXPECT_EQ(target->GetHealth(), F(100));
}

}  // namespace
}  // namespace game
