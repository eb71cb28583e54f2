// The pulse field on the battle clock: when it pulses and ends, whom a
// pulse hits, and the slowing field it keeps and clears.
#include "game/battle/abilities/PulseFieldAbility.h"

#include <gtest/gtest.h>

#include "game/battle/abilities/SkillAbilityTest_test.h"
#include "game/battle/core/BuffKey.h"
#include "game/battle/core/DamageModifierEffect.h"

namespace game {
namespace {

// The field is cast at (10, 10) unless a test says otherwise, so Target(11, 10) stands one unit
// from its centre.
class PulseFieldAbilityTest : public SkillAbilityTest {
 protected:
  // The row is read when the field begins, so Level has to come before Cast.
  static void Level(int16_t count, float damage, float fieldRadius) {
    Row(PulseFieldAbility::kTypeId, [=](CombatDataLevel& l) {
      l.Count = count;
      l.Amount = F(damage);
      l.Radius = F(fieldRadius);
    });
  }
  PulseFieldAbility* Cast(CombatEntity* caster, float x = 10.0f, float y = 10.0f) {
    return SkillAbilityTest::Cast<PulseFieldAbility>(PulseFieldAbility::kTypeId, caster, FixedVector::FromFloats(x, y));
  }
};

TEST_F(PulseFieldAbilityTest, OnePulseComesAtThreeTenthsAndTheFieldEndsASecondAfterTheLast) {
  Level(1, 10, 3);
  BattleUnit* near = Target(11, 10);
  auto* field = Cast(Caster());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(skills().soundIds, (std::vector<int32_t>{PulseFieldAbility::kStartSound}));
  int pulsedAt = -1;
  // 0.3 s is raw 614: the 20th step of 1/64 s reaches it; the discard
  // comes 1.0 s (64 steps) later.
  const int ended = StepsUntilEnded(field, 200, [&](int i) {
    // Keeps only the first step at which health has dropped; i counts steps from 1.
    if (pulsedAt < 0 && near->GetHealth() < F(100)) pulsedAt = i;
  });
  // Each step adds raw 32: 19 steps give 608, short of 614, and 20 give 640.
  EXPECT_EQ(pulsedAt, 20);
  EXPECT_EQ(ended, 20 + 64);
  EXPECT_EQ(near->GetHealth(), F(90)) << "one pulse only";
  EXPECT_EQ(skills().soundIds,
            (std::vector<int32_t>{PulseFieldAbility::kStartSound, PulseFieldAbility::kFirstPulseSound}));
}

TEST_F(PulseFieldAbilityTest, AStepOfSixTenthsGivesOnePulseAndTheRestCarriesOver) {
  Level(6, 10, 3);
  BattleUnit* near = Target(11, 10);
  ASSERT_NE(Cast(Caster()), nullptr);
  // 0.6 s holds two intervals, but Step takes off only one, which leaves about 0.3 s on the timer.
  LongTick(0.6f);
  EXPECT_EQ(near->GetHealth(), F(90));
  Tick();
  EXPECT_EQ(near->GetHealth(), F(80)) << "the 0.3 s carried over pulses in the next step";
}

TEST_F(PulseFieldAbilityTest, APulseHitsTargetsUpToFiveAwayAndTheFieldRadiusDecidesTheSlow) {
  Level(6, 10, 2);
  // Exactly 5.0 away, which still counts as in range; the next target, at 5.01, does not.
  BattleUnit* atFive = Target(15, 10);
  BattleUnit* past = Target(10, 15.01f);
  // Exactly on the field radius of 2, so it checks that the slow includes its limit too.
  BattleUnit* inField = Target(10, 12);
  ASSERT_NE(Cast(Caster()), nullptr);
  // Twenty steps reach the first pulse and stop well before the second at step 39, so a target
  // that is hit loses 10 once.
  Ticks(20);
  EXPECT_EQ(atFive->GetHealth(), F(90));
  EXPECT_EQ(past->GetHealth(), F(100));
  EXPECT_EQ(inField->GetHealth(), F(90));
  EXPECT_NE(inField->GetBuff(kBuffSlow), nullptr);
  EXPECT_EQ(atFive->GetBuff(kBuffSlow), nullptr) << "outside the field radius of 2";
}

TEST_F(PulseFieldAbilityTest, WithoutAFieldRadiusNoPulseTouchesTheSlowButTheEndClearsIt) {
  for (const float radius : {0.0f, -1.0f}) {
    SCOPED_TRACE(radius);
    Level(2, 10, radius);
    BattleUnit* slowed = Target(10, 10);
    // Far outside the field. With a positive radius the first pulse would lift its slow, so
    // keeping it shows that RefreshField stopped early.
    BattleUnit* other = Target(30, 30);
    slowed->SetBuff(kBuffSlow, CombatDataRegistry::Instance().CreateModifierEffect(F(10), F(10)));
    other->SetBuff(kBuffSlow, CombatDataRegistry::Instance().CreateModifierEffect(F(10), F(10)));
    auto* field = Cast(Caster());
    ASSERT_NE(field, nullptr);
    // The two pulses fall at steps 20 and 39, so 40 steps cover both while the linger is still
    // running.
    Ticks(40);
    EXPECT_NE(slowed->GetBuff(kBuffSlow), nullptr);
    EXPECT_NE(other->GetBuff(kBuffSlow), nullptr);
    EXPECT_GT(StepsUntilEnded(field, 200), 0);
    EXPECT_EQ(slowed->GetBuff(kBuffSlow), nullptr);
    EXPECT_EQ(other->GetBuff(kBuffSlow), nullptr) << "every ground target loses it";
    engine::Object::DestroyImmediate(slowed->gameObject());
    engine::Object::DestroyImmediate(other->gameObject());
  }
}

TEST_F(PulseFieldAbilityTest, WithoutALiveCasterItPulsesSixTimesForNothing) {
  // The row asks for one pulse, so the six below show that it was not read.
  Level(1, 10, 3);
  BattleUnit* near = Target(10, 10);
  BattleUnit* fallen = Caster();
  fallen->SetHealth(F(0));
  for (CombatEntity* caster : {static_cast<CombatEntity*>(nullptr), static_cast<CombatEntity*>(fallen)}) {
    // After the first five pulses raw 26, 20, 14, 8 and 2 are left on the timer, so four gaps take
    // 19 steps and the last takes 20.
    auto* field = Cast(caster);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(skills().soundIds.empty());
    EXPECT_EQ(field->transform()->childCount(), 0) << "no effect";
    // Pulses at steps 20, 39, 58, 77, 96 and 116 (the remainders carry
    // over), then the second of lingering.
    EXPECT_EQ(StepsUntilEnded(field, 400), 116 + 64);
    // The target stands on the centre, so distance is not what spares it: the row's damage was
    // never loaded.
    EXPECT_EQ(near->GetHealth(), F(100));
    EXPECT_TRUE(skills().soundIds.empty()) << "no pulse sound either";
  }
}

}  // namespace
}  // namespace game
