/*
 * Puts combat entities through hits, buffs, events, hit effects and the health bar, and checks the
 * outcome as exact Fixed values, often as raw numbers in which 2048 is 1.0. Started spawns an
 * entity and steps it once, since hits before the first step are ignored; Hit then builds the
 * damage, and Ability or FlatBuff the buffs. Several tests use kind 3 on armour class 0, where the
 * multiplier is 1.0, so an unshielded hit of 40 costs exactly 40. Shields, the command log and the
 * object pool are shared state, set before the entity that depends on them is made.
 */
#include "game/battle/units/CombatEntity.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/HealthBarView.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/PathLineRenderer.h"

namespace game {
namespace {

// A buff with a flat amount; `Expire` ends it.
class FlatBuff : public StatEffect {
 public:
  explicit FlatBuff(Fixed amount) : StatEffect(1) { amount_ = amount; }
  // Clears the flag directly, so the buff is already inactive at the entity's next read, with no
  // Update in between.
  void Expire() { active_ = false; }
};

// A permanent buff cannot run out while a test steps. With active false the buff comes back
// already ended, which shows the keys that need a running buff apart from those that count by
// presence alone.
std::shared_ptr<AbilityEffect> Ability(int32_t key, Fixed amount, bool active = true) {
  auto e = std::make_shared<AbilityEffect>(1, key, amount);
  e->SetPermanent(true);
  if (!active) {
    e->SetPermanent(false);
    e->Update();  // duration 0: ends at once
  }
  return e;
}

class CombatEntityTest : public BattleTest {
 protected:
  // A started entity of the category, with maximum health 100.
  CombatEntity* Started(int32_t category = kCategoryUnit, int32_t armourClass = 1) {
    // The category and armour class are set in the spawn callback so that they are in place before
    // the first step.
    auto* e = Spawn<CombatEntity>("e", [&](CombatEntity& c) {
      c.category = category;
      c.SetArmourClass(armourClass);
    });
    e->Step();
    return e;
  }
  // Amount and kind are what the tests vary; the kind picks the armour multiplier and decides
  // whether a shield is bypassed.
  static DamageMessage Hit(double amount, int32_t kind) { return DamageMessage(F(amount), "", 0, kind); }
};

TEST_F(CombatEntityTest, StartSetsHealthToTheMaximum) {
  auto* e = Spawn<CombatEntity>("e");
  EXPECT_EQ(e->GetMaxHealth().Raw(), 100 * 2048);
  // An unstarted entity reports 10000 health, far above its maximum of 100; the first step brings
  // it down to the maximum.
  EXPECT_EQ(e->GetHealth().Raw(), 10000 * 2048);
  EXPECT_FALSE(e->IsReady());
  e->TakeDamage(Hit(40, 0));  // before the start: ignored
  e->Step();
  EXPECT_TRUE(e->IsReady());
  EXPECT_EQ(e->GetHealth().Raw(), 100 * 2048);
  EXPECT_EQ(e->GetState(), 0);
}

TEST_F(CombatEntityTest, ArmourMultipliersAndTheDamageKindTable) {
  struct Case {
    int32_t kind;
    int32_t armour;
    int64_t healthLeft;  // raw, from 100.0 after a hit of 40
  };
  const Case cases[] = {
      {0, 1, 204800 - 65536},  // 0.8: 32 taken
      {0, 0, 204800 - 81920},  // 1.0
      {1, 0, 204800 - 51200},  // 0.625
      {1, 2, 204800 - 65536},  // 0.8
      {2, 0, 204800 - 65536},  // 0.8
      {2, 1, 204800 - 81920},  // 1.0
      {3, 0, 204800 - 81920},  // 1.0
  };
  // A new entity per case keeps the hits from adding up. 204800 is 100.0 raw, so kind 0 on armour
  // class 1 takes 40 x 0.8 = 32, raw 65536.
  for (const Case& c : cases) {
    CombatEntity* e = Started(3, c.armour);
    e->TakeDamage(Hit(40, c.kind));
    EXPECT_EQ(e->GetHealth().Raw(), c.healthLeft) << "kind " << c.kind << " armour " << c.armour;
  }
  // A row for kind 0 replaces the multiplier of armour classes 0 and 1 only.
  testing::ScopedBattleData data;
  // After the kind, the row holds the multiplier for armour class 1 and then the one for class 0:
  // a hit of 40 takes 20 from class 1 (x 0.5) and 10 from class 0 (x 0.25). Class 2 still takes
  // the full 40.
  data.WriteTable(std::string(DamageKindTable::kTableName), {{"0", "0.5", "0.25"}});
  CombatEntity* one = Started(3, 1);
  one->TakeDamage(Hit(40, 0));
  EXPECT_EQ(one->GetHealth().Raw(), 204800 - 40960);
  CombatEntity* zero = Started(3, 0);
  zero->TakeDamage(Hit(40, 0));
  EXPECT_EQ(zero->GetHealth().Raw(), 204800 - 20480);
  CombatEntity* two = Started(3, 2);
  two->TakeDamage(Hit(40, 0));
  EXPECT_EQ(two->GetHealth().Raw(), 204800 - 81920);
}

TEST_F(CombatEntityTest, ShieldTakesTheHitAndPassesTheOverflow) {
  BattleSettings::ShieldsEnabled = true;
  CombatEntity* e = Started(3, 0);
  e->SetMaxShield(F(10));
  e->SetShield(F(10));
  // Kind 2 on a shield: 40 x 0.625 = 25; the shield's 10 go, the overflow 15
  // is scaled back by 1.6 (24) and taken at the unshielded 0.8: 19.2, in
  // Fixed with float products truncated.
  e->TakeDamage(Hit(40, 2));
  EXPECT_EQ(e->GetShield().Raw(), 0);
  // 19.2 x 2048 is 39321.6, and truncation leaves 39321.
  EXPECT_EQ(e->GetHealth().Raw(), 204800 - 39321);

  CombatEntity* held = Started(3, 0);
  held->SetMaxShield(F(50));
  held->SetShield(F(50));
  // Kind 0 meets the shield at 0.625 as well: 40 costs it 25 (raw 51200), and since 25 of its 50
  // remain, no overflow reaches the health.
  held->TakeDamage(Hit(40, 0));
  EXPECT_EQ(held->GetShield().Raw(), 102400 - 51200);
  EXPECT_EQ(held->GetHealth().Raw(), 204800);
  // Kind 3 bypasses the shield.
  held->TakeDamage(Hit(40, 3));
  EXPECT_EQ(held->GetShield().Raw(), 102400 - 51200);
  EXPECT_EQ(held->GetHealth().Raw(), 204800 - 81920);

  // Switching shields off hides the 25 still held at once, and setting a shield while they are off
  // leaves the maximum at 0.
  BattleSettings::ShieldsEnabled = false;
  EXPECT_EQ(held->GetShield().Raw(), 0);
  held->SetShield(F(5));
  EXPECT_EQ(held->GetMaxShield().Raw(), 0);
}

TEST_F(CombatEntityTest, AKindOneHitMeetsAShieldAtFullStrength) {
  // Kind 1 on a shield: m = 1.0, so the shield takes all 40; an overflow is
  // not scaled back (m is not below 1) and is taken at the unshielded
  // multiplier: 0.625 on armour class 0, 0.8 otherwise.
  BattleSettings::ShieldsEnabled = true;
  // A shield of 50 holds the whole hit, so the armour class makes no difference; a shield of 10
  // breaks and lets 30 through, where the class decides the loss.
  const struct {
    int32_t armour;
    double shield;
    int64_t shieldLeft, healthLeft;  // raw
  } cases[] = {
      {0, 50, 10 * 2048, 204800},          // 50 - 40
      {1, 50, 10 * 2048, 204800},
      {0, 10, 0, 204800 - 38400},          // (40 - 10) x 0.625 = 18.75
      {1, 10, 0, 204800 - 49152},          // (40 - 10) x 0.8 = 24
  };
  for (const auto& c : cases) {
    CombatEntity* e = Started(3, c.armour);
    e->SetMaxShield(F(c.shield));
    e->SetShield(F(c.shield));
    e->TakeDamage(Hit(40, 1));
    EXPECT_EQ(e->GetShield().Raw(), c.shieldLeft) << c.armour << " " << c.shield;
    EXPECT_EQ(e->GetHealth().Raw(), c.healthLeft) << c.armour << " " << c.shield;
  }
}

TEST_F(CombatEntityTest, DeathAtZeroRecordsAndRaisesTheDeathEvent) {
  Step();
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.StartRecording();
  CombatEntity* e = Started(3, 0);
  e->SetId(31);
  int deaths = 0, hits = 0;
  // Key 1 is raised by a death and key 0 by a hit that is taken. The killing hit raises both,
  // hence two hits and one death at the end.
  e->AddEventHandler(1, [&](CombatEntity&) { ++deaths; });
  e->AddEventHandler(0, [&](CombatEntity&) { ++hits; });
  e->TakeDamage(Hit(99.5, 3));
  EXPECT_EQ(e->GetHealth().Raw(), 1024);  // 0.5 left: alive
  EXPECT_EQ(e->GetState(), 0);
  e->TakeDamage(Hit(0.5, 3));  // exactly 0 kills
  EXPECT_EQ(e->GetHealth().Raw(), 0);
  EXPECT_EQ(e->GetState(), 4);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(hits, 2);
  e->TakeDamage(Hit(10, 3));  // dead: dropped without an event
  EXPECT_EQ(hits, 2);

  CombatEntity* building = Started(1, 0);
  building->SetId(32);
  building->TakeDamage(Hit(500, 3));
  ASSERT_EQ(log.Records->size(), 2u);
  // The middle number depends on the category, 42 for category 3 and 41 for category 1; the last
  // is the entity's id.
  EXPECT_EQ((*log.Records)[0], (CommandRecord{0, 42, 31}));
  EXPECT_EQ((*log.Records)[1], (CommandRecord{0, 41, 32}));
}

TEST_F(CombatEntityTest, ADeathRemovesTheEntitysRouteLine) {
  PathLineRenderer& lines = PathLineRenderer::Instance();
  CombatEntity* dying = Started(3, 0);
  CombatEntity* living = Started(3, 0);
  lines.SetLine(dying->gameObject(), {{0, 0, 0}, {1, 0, 1}});
  lines.SetLine(living->gameObject(), {{0, 0, 0}, {2, 0, 2}});
  ASSERT_EQ(lines.Count(), 2);
  // The survivor is hit too, which shows that damage alone leaves a line in place and that a death
  // removes just the line of its own game object.
  living->TakeDamage(Hit(10, 3));
  dying->TakeDamage(Hit(500, 3));
  EXPECT_EQ(lines.GetLine(dying->gameObject()), nullptr);
  EXPECT_NE(lines.GetLine(living->gameObject()), nullptr);
}

TEST_F(CombatEntityTest, AHitDuringAReplayWithoutItsDeathRecordNeverKills) {
  BattleCommandLog::Instance().State = CommandLogState::Replaying;
  CombatEntity* e = Started(3, 0);
  e->TakeDamage(Hit(500, 3));
  // The hit of 500 would take the health far below 0, but during a replay it stops at 1.0 (raw
  // 2048) and the state stays 0.
  EXPECT_EQ(e->GetHealth().Raw(), 2048);
  EXPECT_EQ(e->GetState(), 0);
}

TEST_F(CombatEntityTest, HealthBuffsReplaceTheirAmount) {
  CombatEntity* e = Started();
  e->SetBuff(3, Ability(3, F(20)));
  e->SetBuff(3, Ability(3, F(30)));
  // The second buff under key 3 takes the place of the first: 100 + 30, not 100 + 20 + 30. Current
  // health rises along with the maximum.
  EXPECT_EQ(e->GetMaxHealth().Raw(), 130 * 2048);
  EXPECT_EQ(e->GetHealth().Raw(), 130 * 2048);
  // An expired key-3 buff is taken off by the next health read.
  auto buff = std::make_shared<FlatBuff>(F(10));
  e->SetBuff(3, buff);
  EXPECT_EQ(e->GetMaxHealth().Raw(), 110 * 2048);
  buff->Expire();
  // The health is read first, so the maximum and GetBuff below see the buff already taken off.
  EXPECT_EQ(e->GetHealth().Raw(), 100 * 2048);
  EXPECT_EQ(e->GetMaxHealth().Raw(), 100 * 2048);
  EXPECT_EQ(e->GetBuff(3), nullptr);
}

TEST_F(CombatEntityTest, DamageReductionInvulnerabilityAndVulnerability) {
  CombatEntity* reduced = Started(3, 0);
  reduced->SetBuff(8, Ability(8, F(50)));
  reduced->TakeDamage(Hit(40, 3));
  // (1 - raw 20 x 50.0) x 40: 0.01 is raw 20, so 1 - 0.48828 keeps 20.46875.
  EXPECT_EQ(reduced->GetHealth().Raw(), 204800 - Fixed::Multiply(R(2048 - 1000), F(40)).Raw());

  CombatEntity* expired = Started(3, 0);
  // An ended buff under key 8 no longer reduces anything: the full 40 is taken and the hit drops
  // the buff.
  expired->SetBuff(8, Ability(8, F(50), false));
  expired->TakeDamage(Hit(40, 3));
  EXPECT_EQ(expired->GetHealth().Raw(), 204800 - 81920);
  EXPECT_EQ(expired->GetBuff(8), nullptr);

  CombatEntity* guarded = Started(3, 0);
  // Key 16 blocks the hit entirely although the buff has ended and its amount is 0, so its
  // presence is what counts.
  guarded->SetBuff(16, Ability(16, F(0), false));
  guarded->TakeDamage(Hit(40, 3));
  EXPECT_EQ(guarded->GetHealth().Raw(), 204800);

  CombatEntity* weak = Started(3, 0);
  weak->SetBuff(17, Ability(17, F(50), false));  // counts while present
  weak->TakeDamage(Hit(40, 3));
  // An amount of 50 adds half again: 40 x 1.5 = 60, raw 122880.
  EXPECT_EQ(weak->GetHealth().Raw(), 204800 - 122880);
}

TEST_F(CombatEntityTest, BuffedGetters) {
  CombatEntity* e = Started();
  EXPECT_EQ(e->ApplyAttackBuff(F(10)), F(10));
  e->SetBuff(1, Ability(1, F(100)));  // percent: doubles
  EXPECT_EQ(e->ApplyAttackBuff(F(10)).Raw(), 40960);
  // The kind of effect decides how the amount is used: an AbilityEffect of 100 turns 10 into 20,
  // while this plain StatEffect of 3 gives 10 + 3.
  e->SetBuff(1, std::make_shared<FlatBuff>(F(3)));  // flat: adds
  EXPECT_EQ(e->ApplyAttackBuff(F(10)), F(13));

  // The ended buff under key 12 adds nothing and is removed by the read, so just key 18 acts: 80 -
  // 20 = 60.
  e->SetBuff(12, Ability(12, F(5), false));
  e->SetBuff(18, Ability(18, F(20)));  // an ability under 18 lowers
  EXPECT_EQ(e->ApplyBuff12Or18(F(80)), F(60));
  EXPECT_EQ(e->GetBuff(12), nullptr);

  EXPECT_FALSE(e->IsDisabled());
  e->SetBuff(10, Ability(10, F(0)));
  EXPECT_TRUE(e->IsDisabled());
  e->SetBuff(10, Ability(10, F(0), false));
  EXPECT_FALSE(e->IsDisabled());
  // The flag works apart from the buff: the entity counts as disabled even though the buff under
  // key 10 has ended.
  e->SetDisabled(true);
  EXPECT_TRUE(e->IsDisabledForward());
}

TEST_F(CombatEntityTest, EventHandlersRunInOrderAndCopyByKey) {
  CombatEntity* a = Started();
  CombatEntity* b = Started();
  std::vector<int> order;
  // The returned value identifies the handler for removal. The first raise runs both in the order
  // added, the second just the one left, giving 1, 2, 2.
  auto first = a->AddEventHandler(5, [&](CombatEntity&) { order.push_back(1); });
  a->AddEventHandler(5, [&](CombatEntity&) { order.push_back(2); });
  a->RaiseEvent(5);
  a->RemoveEventHandler(5, first);
  a->RaiseEvent(5);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));

  b->AddEventHandler(5, [&](CombatEntity&) { order.push_back(9); });
  CombatEntity* none = Started();
  b->CopyEventHandlers(5, *none);  // nothing to copy: b keeps its list
  b->RaiseEvent(5);
  EXPECT_EQ(order.back(), 9);
  // Copying replaces b's list instead of adding to it: the handler that pushes 9 no longer runs,
  // and a's remaining one does.
  b->CopyEventHandlers(5, *a);
  order.clear();
  b->RaiseEvent(5);
  EXPECT_EQ(order, (std::vector<int>{2}));
}

TEST_F(CombatEntityTest, DamageArrivesBySendMessage) {
  CombatEntity* e = Started(3, 0);
  e->gameObject()->SendMessage(CombatEntity::kDamageMessage, DamageMessage(F(10), "", 0, 3),
                               engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(e->GetHealth(), F(90));
}

TEST_F(CombatEntityTest, AHitEffectGivesWayOnlyToAHigherPriority) {
  int spawned = 0;
  ObjectPool::SetFactory([&](const std::string& name) {
    ++spawned;
    return engine::GameObject::Create(name);
  });
  CombatEntity* e = Started();
  // Priority 0 and an empty name each show nothing, and nothing is spawned for them.
  e->ShowHitEffect("spark", 0, true);
  e->ShowHitEffect("", 3, true);
  EXPECT_EQ(e->GetHitEffect(), nullptr);
  EXPECT_EQ(spawned, 0);
  e->ShowHitEffect("spark", 3, true);
  engine::GameObject* first = e->GetHitEffect();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform()->parent(), e->transform());
  // A lower and an equal priority are both refused while the first effect lives, before anything
  // is spawned, so the final count stays at 2.
  e->ShowHitEffect("flash", 2, false);
  e->ShowHitEffect("flash", 3, false);
  EXPECT_EQ(e->GetHitEffect(), first);
  // Once the shown effect is destroyed its priority no longer blocks, so priority 2 gets through.
  // The last argument decides whether the effect is parented to the entity.
  engine::Object::DestroyImmediate(first);
  e->ShowHitEffect("flash", 2, false);
  ASSERT_NE(e->GetHitEffect(), nullptr);
  EXPECT_EQ(e->GetHitEffect()->transform()->parent(), nullptr) << "a detached effect stays where it was shown";
  EXPECT_EQ(spawned, 2);
}

TEST_F(CombatEntityTest, HealthBarShowsFractions) {
  host().mode = GameMode::Attack;
  testing::ScopedBattleData data;
  engine::Prefabs::Register("test/healthbar", [](engine::Transform* parent) {
    engine::GameObject* bar = engine::GameObject::Create("bar", parent);
    bar->AddComponent<HealthBarView>();
    return bar;
  });
  // The bundle maps the prefab's name to the path registered above. The mapping, the game mode and
  // the anchor child are all in place before the first step, after which the bar is expected to
  // exist.
  data.WriteModelBundle({{std::string(FixedMath::kHealthBarPrefab), "test/healthbar"}});
  auto* e = Spawn<CombatEntity>("e", [](CombatEntity& c) {
    engine::GameObject::Create(CombatEntity::kHealthBarAnchorName, c.transform());
    c.category = kCategoryUnit;
    c.SetTypeId(8);
    c.SetArmourClass(0);
  });
  e->Step();
  ASSERT_NE(e->GetHealthBar(), nullptr);
  EXPECT_EQ(e->GetHealthBar()->displayValue, 1.0f);
  e->TakeDamage(Hit(25, 3));
  EXPECT_FLOAT_EQ(e->GetHealthBar()->healthFraction(), 0.75f);
}

}  // namespace
}  // namespace game
