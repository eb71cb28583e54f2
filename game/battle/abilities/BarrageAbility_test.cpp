// The barrage through the registry: its strikes on the battle clock, the
// battle generator's draws for their spots, whom they damage and stun.
#include "game/battle/abilities/BarrageAbility.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BuffKey.h"

namespace game {
namespace {

// Sets up a caster at the origin and a level without scatter, so each strike lands exactly on the
// cast point and an entity's distance from that point decides what happens to it.
class BarrageAbilityTest : public SelfRunningAbilityTest {
 protected:
  void SetUp() override {
    SelfRunningAbilityTest::SetUp();
    BarrageRow(0);
    caster_ = Target(0, 0);
  }
  // Damage 10 within 3, stun within 2 for 2 s, six strikes.
  static void BarrageRow(float scatter) {
    Row(BarrageAbility::kTypeId, [&](CombatDataLevel& l) {
      l.Amount = F(10);
      l.Radius = F(2);
      l.DamageRadius = F(3);
      l.Param1 = F(scatter);
      l.Duration = F(2);
      l.Count = 6;
    });
  }
  // A defending structure (world list 2) of a building type.
  ArmedStructure* Defender(double x, double y, int32_t buildingType = 5) {
    // The health is far above six strikes of amount 10, so a defender lives through the whole
    // barrage and can register every strike.
    auto* s = Spawn<ArmedStructure>("defender", [&](ArmedStructure& a) {
      a.SetMaxHealth(F(1000));
      a.SetTypeId(buildingType);
    });
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    return s;
  }
  BarrageAbility* Cast(FixedVector point = {}) {
    return SelfRunningAbilityTest::Cast<BarrageAbility>(BarrageAbility::kTypeId, caster_, point);
  }
  BattleUnit* caster_ = nullptr;
};

TEST_F(BarrageAbilityTest, SixStrikesEveryThreeTenthsThenTheAbilityEndsOneSecondAfterTheLast) {
  ArmedStructure* s = Defender(1, 0);
  // The reference turns false once the ability is destroyed, which is how the loop below finds the
  // step of its end.
  const engine::Ref<BarrageAbility> alive(Cast());
  ASSERT_TRUE(alive);
  // At raw 32 a step, the surplus after the first five strikes is 26, 20, 14, 8 and 2. The sixth
  // therefore needs a 20th step: 2 + 19 * 32 is 610, short of 614.
  std::vector<int> strikes;
  int ended = -1;
  Fixed health = s->GetHealth();
  // The limit keeps a barrage that does not end from hanging the test; the expected run takes 116
  // + 64 = 180 steps.
  for (int i = 1; i <= 400 && ended < 0; ++i) {
    Tick();
    if (s->GetHealth() < health) strikes.push_back(i);
    health = s->GetHealth();
    if (!alive) ended = i;
  }
  // 0.3 s is raw 614: a strike once 20 steps of raw 32 have gathered, then
  // every 19 or 20 as the surplus carries over.
  EXPECT_EQ(strikes, (std::vector<int>{20, 39, 58, 77, 96, 116}));
  ASSERT_FALSE(strikes.empty());
  EXPECT_EQ(ended - strikes.back(), 64) << "1.0 s after the last strike";
}

TEST_F(BarrageAbilityTest, ALongFrameMakesOneStrikeAndTheSurplusShortensTheNextWait) {
  BarrageAbility* barrage = Cast();
  ASSERT_NE(barrage, nullptr);
  // The longest frame the engine gives, 1/3 s: raw 682.
  Tick(1.0f);
  EXPECT_EQ(barrage->strikesDone, 1) << "one strike for a frame longer than 0.3 s";
  // 68 carried over: 17 steps of raw 32 reach 612, the 18th 644.
  Wait(17);
  EXPECT_EQ(barrage->strikesDone, 1);
  Wait(1);
  EXPECT_EQ(barrage->strikesDone, 2);
}

TEST_F(BarrageAbilityTest, EachStrikeDrawsItsSpotXFirstAndNothingWithoutScatter) {
  for (const float scatter : {0.0f, 2.0f}) {
    SCOPED_TRACE(scatter);
    BarrageRow(scatter);
    const FixedVector target = FixedVector::FromFloats(10, 12);
    BarrageAbility* barrage = Cast(target);
    ASSERT_NE(barrage, nullptr);
    // Seeded after the cast, so nothing drawn during activation shifts the sequence. The test
    // makes the two draws itself in the ability's order, then seeds again so that the strike
    // starts from the same state.
    BattleRandom::Seed(77);
    const Fixed dx = BattleRandom::RangeFixed(F(-scatter), F(scatter));
    const Fixed dy = BattleRandom::RangeFixed(F(-scatter), F(scatter));
    const uint64_t afterTwo = BattleRandom::GetStateWords();
    BattleRandom::Seed(77);
    const uint64_t seeded = BattleRandom::GetStateWords();
    // One frame of 0.3 s is enough for a strike, because Step accepts a timer equal to the
    // interval.
    Tick(0.3f);
    EXPECT_EQ(barrage->strikesDone, 1);
    EXPECT_EQ(barrage->strikePoint.x, target.x + dx);
    EXPECT_EQ(barrage->strikePoint.y, target.y + dy);
    EXPECT_EQ(BattleRandom::GetStateWords(), scatter > 0 ? afterTwo : seeded);
    if (scatter == 0.0f) {
      EXPECT_EQ(barrage->strikePoint.x, target.x);
      EXPECT_EQ(barrage->strikePoint.y, target.y);
    }
    // Ends the barrage, which has strikes left, before the next round. Otherwise it would go on
    // drawing from the generator that the next round compares.
    AbilityRegistry::Instance().Reset();
  }
}

TEST_F(BarrageAbilityTest, AStructureOfBuildingType19IsDamagedButNeverStunned) {
  ArmedStructure* plain = Defender(1, 0);
  // At distance 1 it is within both radii, so only its building type can spare it the stun.
  ArmedStructure* type19 = Defender(0, 1, BarrageAbility::kUnstunnedType);
  // At 2.5 it lies between the stun radius of 2 and the damage radius of 3.
  ArmedStructure* outOfStun = Defender(2.5, 0);
  ASSERT_NE(Cast(), nullptr);
  Tick(0.3f);
  EXPECT_LT(plain->GetHealth(), F(1000));
  for (ArmedStructure* s : {type19, outOfStun}) EXPECT_EQ(s->GetHealth(), plain->GetHealth());
  EXPECT_NE(plain->GetBuff(kBuffStun), nullptr);
  EXPECT_TRUE(plain->IsDisabled());
  EXPECT_EQ(type19->GetBuff(kBuffStun), nullptr);
  EXPECT_EQ(outOfStun->GetBuff(kBuffStun), nullptr) << "beyond the stun radius of 2";
}

TEST_F(BarrageAbilityTest, ACasterWhoFallsEndsTheBarrageAtOnce) {
  ArmedStructure* s = Defender(1, 0);
  const engine::Ref<BarrageAbility> alive(Cast());
  // Five steps gather raw 160 of the 614 needed, so no strike has fallen before the caster does.
  Wait(5);
  caster_->SetHealth(Fixed::Zero);
  // This frame alone is long enough for a strike, so the untouched health shows that Step tests
  // the caster before the timer.
  Tick(0.3f);
  EXPECT_FALSE(alive);
  EXPECT_EQ(s->GetHealth(), F(1000));
}

}  // namespace
}  // namespace game
