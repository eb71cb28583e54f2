// The healing abilities through the registry: the aura after its delay, the
// zone at once, the drop once it has landed; whom a tick heals and by how
// much.
#include "game/battle/abilities/HealingZoneAbility.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/abilities/HealingAuraAbility.h"
#include "game/battle/abilities/HealingDropAbility.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/core/ObjectPool.h"

namespace game {
namespace {

class HealingAbilityTest : public SelfRunningAbilityTest {
 protected:
  // Heal 10 within radius 3 every `interval` seconds, for 5 s.
  static void HealRow(int32_t type, float interval = 1.0f, float radius = 3.0f) {
    Row(type, [&](CombatDataLevel& l) {
      l.Amount = F(10);
      l.Radius = F(radius);
      l.Duration = F(5);
      l.Param3 = F(interval);
    });
  }
};

// The step of each type's first tick (the tick timer starts at 1.0), and
// whom it heals: the wounded near the point, to at most the maximum; not
// the unit at full health, the dead one or the one beyond the radius.
TEST_F(HealingAbilityTest, TheFirstActiveStepHealsTheWoundedWithinTheRadiusUpToTheirMaximum) {
  struct Case {
    const char* name;
    int32_t type;
    float interval;
    int firstHealStep;  // 1/64 s steps after the cast
  };
  const Case cases[] = {
      {"zone, interval 1.0", HealingZoneAbility::kTypeId, 1.0f, 1},
      {"zone, interval 0.5", HealingZoneAbility::kTypeId, 0.5f, 1},
      {"aura after its delay of 1.0 s", HealingAuraAbility::kTypeId, 1.0f, 64},
      {"drop once open at 2.0 s", HealingDropAbility::kTypeId, 1.0f, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HealRow(c.type, c.interval);
    BattleUnit* caster = Target(0, 0);
    BattleUnit* wounded = Target(1, 1);
    wounded->SetHealth(F(50));
    BattleUnit* almostFull = Target(-1, 0);
    almostFull->SetHealth(F(95));
    BattleUnit* full = Target(0, 1);
    BattleUnit* dead = Target(1, 0);
    dead->SetHealth(F(20));
    dead->ChangeState(CombatEntity::kStateDead);
    BattleUnit* far = Target(5, 0);
    far->SetHealth(F(20));
    Wait(60);  // past the throttle of 111 and 112
    ASSERT_NE(Cast<BattleAbility>(c.type, caster), nullptr);
    for (int i = 1; i < c.firstHealStep; ++i) Tick();
    EXPECT_EQ(wounded->GetHealth(), F(50)) << "not before its first active step";
    Tick();
    EXPECT_EQ(wounded->GetHealth(), F(60));
    EXPECT_EQ(almostFull->GetHealth(), F(100)) << "never above the maximum";
    EXPECT_EQ(full->GetHealth(), F(100));
    EXPECT_EQ(dead->GetHealth(), F(20)) << "state 4 is not healed";
    EXPECT_EQ(far->GetHealth(), F(20));
    AbilityRegistry::Instance().Reset();
    CombatDataRegistry::Instance().GetEntries().clear();
    for (BattleUnit* u : {caster, wounded, almostFull, full, dead, far}) {
      engine::Object::DestroyImmediate(u->gameObject());
    }
  }
}

TEST_F(HealingAbilityTest, TheDropLandsAsItsTimerReachesOneSecondAndEndsTwoSecondsAfterTheDuration) {
  HealRow(HealingDropAbility::kTypeId);
  Wait(60);
  auto* drop = Cast<HealingDropAbility>(HealingDropAbility::kTypeId, nullptr, FixedVector::FromFloats(10, 10));
  ASSERT_NE(drop, nullptr);
  engine::GameObject* crate = drop->dropObject.Get();
  ASSERT_NE(crate, nullptr);
  const engine::Vector3 target = crate->transform()->parent()->InverseTransformPoint(drop->targetWorldPosition);
  const engine::Ref<HealingDropAbility> alive(drop);
  for (int i = 1; i < 64; ++i) Tick();
  EXPECT_FALSE(drop->landingEffect) << "still falling";
  EXPECT_GT((crate->transform()->localPosition() - target).magnitude(), 0.1f);
  Tick();
  EXPECT_TRUE(drop->landingEffect) << "landed at 1.0 s";
  EXPECT_LT((crate->transform()->localPosition() - target).magnitude(), 1e-4f) << "on the point at 1.0 s";
  int steps = 64;
  while (alive && steps < 1000) {
    Tick();
    ++steps;
  }
  EXPECT_EQ(steps, 7 * 64) << "duration 5 s plus the fall and the zone's delay";
}

// The skills' one-shot special-effect flag: with it the drop lands in its
// other look; only a commander of kind 5 then hides the landing's crate and
// uses the flag up, another caster leaves both.
TEST_F(HealingAbilityTest, TheSpecialEffectFlagPicksTheOtherLandingAndKindFiveUsesItUp) {
  ObjectPool::SetFactory([](const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    engine::GameObject* crate = engine::GameObject::Create(HealingDropAbility::kLandingChildName, root->transform());
    crate->AddComponent<engine::MeshRenderer>();
    return root;
  });
  struct Case {
    const char* name;
    bool flag;
    int32_t commanderId;
    const char* landing;
    bool crateHidden;
    bool flagAfter;
  };
  const Case cases[] = {
      {"no flag", false, 1, HealingDropAbility::kLandingEffectName, true, false},
      {"flag, kind 5", true, HealingDropAbility::kZoneCommanderA, HealingDropAbility::kAlternativeLandingEffectName,
       true, false},
      {"flag, another kind", true, 1, HealingDropAbility::kAlternativeLandingEffectName, false, true},
  };
  HealRow(HealingDropAbility::kTypeId);
  Wait(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host().specialEffectFlag = c.flag;
    CommanderUnit* caster = Commander(0, 0, c.commanderId);
    auto* drop = Cast<HealingDropAbility>(HealingDropAbility::kTypeId, caster, FixedVector::FromFloats(10, 10));
    ASSERT_NE(drop, nullptr);
    for (int i = 0; i < 128; ++i) Tick();
    ASSERT_TRUE(drop->zoneOpened);
    engine::GameObject* landing = drop->landingEffect.Get();
    ASSERT_NE(landing, nullptr);
    EXPECT_EQ(landing->name(), c.landing);
    const engine::Transform* crate = landing->transform()->Find(HealingDropAbility::kLandingChildName);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(!crate->gameObject()->GetComponent<engine::MeshRenderer>()->enabled(), c.crateHidden);
    EXPECT_EQ(host().specialEffectFlag, c.flagAfter);
    AbilityRegistry::Instance().Reset();
    engine::Object::DestroyImmediate(caster->gameObject());
  }
}

TEST_F(HealingAbilityTest, TheAuraEndsWhenItsCasterFallsDuringTheDelayBeforeAnyEffect) {
  HealRow(HealingAuraAbility::kTypeId);
  BattleUnit* caster = Target(0, 0);
  auto* aura = Cast<HealingAuraAbility>(HealingAuraAbility::kTypeId, caster);
  ASSERT_NE(aura, nullptr);
  const engine::Ref<HealingAuraAbility> alive(aura);
  Wait(10);
  caster->SetHealth(Fixed::Zero);
  Tick();
  EXPECT_FALSE(alive);
  EXPECT_EQ(caster->transform()->childCount(), 0) << "no aura effect was shown";
}

}  // namespace
}  // namespace game
