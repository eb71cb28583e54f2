// Burns, periodic hits and blast zones: damage over time and over an area
// without a projectile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/BlastZone.h"
#include "game/battle/core/DamageOverTimeEffect.h"
#include "game/battle/core/PeriodicDamageEffect.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"

namespace game {
namespace {

// Keeps every message that reached its damage intake.
template <class Base>
class Taker : public Base {
 public:
  std::vector<DamageMessage> taken;
  void TakeDamage(const DamageMessage& message) override {
    taken.push_back(message);
    Base::TakeDamage(message);
  }
};
using Target = Taker<CombatEntity>;
using UnitTarget = Taker<BattleUnit>;
using StructureTarget = Taker<ArmedStructure>;

// A plain registration of an entity in a world list.
class Listed : public TargetSensor {
 public:
  explicit Listed(CombatEntity* owner) : TargetSensor(owner, Fixed::Zero) {}
};

class DamageEffectsTest : public BattleTest {
 protected:
  static CombatDataRegistry& registry() { return CombatDataRegistry::Instance(); }
  // One battle tick of the live effects with this clock delta.
  static void Tick(Fixed delta) {
    BattleClock::ForgetFrame();
    BattleClock::Advance(delta);
    registry().UpdateEffects();
  }
  // A started entity (damage reaches started entities only).
  template <class T>
  T* MakeStarted(const char* name, float x = 0.0f, float y = 0.0f) {
    T* e = Spawn<T>(name);
    e->SetMaxHealth(F(1000));
    e->SetHealth(F(1000));
    e->SetPosition(F(x), F(y));
    Step();
    return e;
  }
  static void ListAsGroundTarget(CombatEntity* e) {
    BattleWorld::Instance().GetSide2Targets().push_back(std::make_shared<Listed>(e));
  }
  static bool IsPlainMessage(const DamageMessage& m) {
    return m.hitEffectName.empty() && m.hitEffectPriority == 1000 && m.damageKind == 2 && !m.detachHitEffect;
  }
};

TEST_F(DamageEffectsTest, BurnTicksEveryTwoSecondsAndOnceMoreWhenItsTimeIsUp) {
  Target* t = MakeStarted<Target>("burning");
  auto burn = registry().CreateDamageOverTimeEffect(t, F(5.0), DamageMessage(F(100), "ignored", 5, 0));
  ASSERT_EQ(registry().GetEffects().count(burn->GetId()), 1u);
  // 409/2048 of 100.0: raw 204800 x 409 >> 11.
  const Fixed share = R(40900);
  // Deltas of 1.0 s: ticks when the gathered time reaches 2.0 and 4.0, and
  // the last when the time is used up at the fifth update.
  const size_t expected[] = {0, 1, 1, 2, 3};
  for (size_t n = 0; n < 5; ++n) {
    Tick(F(1.0));
    EXPECT_EQ(t->taken.size(), expected[n]) << "update " << n + 1;
  }
  for (const DamageMessage& m : t->taken) {
    EXPECT_EQ(m.amount, share);
    EXPECT_TRUE(IsPlainMessage(m));
  }
  EXPECT_FALSE(burn->IsActive());
  EXPECT_EQ(registry().GetEffects().count(burn->GetId()), 0u);
}

TEST_F(DamageEffectsTest, BurnOfADeadTargetStopsAtOnceWithoutItsLastTick) {
  Target* t = MakeStarted<Target>("burning");
  auto burn = registry().CreateDamageOverTimeEffect(t, F(3.0), DamageMessage(F(100), "", 0, 0));
  Tick(F(1.0));
  t->ChangeState(CombatEntity::kStateDead);
  Tick(F(5.0));  // would use the time up and tick
  EXPECT_FALSE(burn->IsActive());
  EXPECT_TRUE(t->taken.empty());
}

TEST_F(DamageEffectsTest, BurnRestartGivesTheFullTimeAgainAndKeepsTheTickTimer) {
  Target* t = MakeStarted<Target>("burning");
  auto burn = registry().CreateDamageOverTimeEffect(t, F(5.0), DamageMessage(F(100), "", 0, 0));
  Tick(F(1.0));
  burn->Restart();
  EXPECT_EQ(burn->remaining, F(5.0));
  EXPECT_EQ(burn->tickTimer, F(1.0));
  // The second second completes the first interval.
  Tick(F(1.0));
  EXPECT_EQ(t->taken.size(), 1u);
  EXPECT_EQ(burn->remaining, F(4.0));
}

TEST_F(DamageEffectsTest, PeriodicHitsAtEachIntervalUntilTheDurationEndsIt) {
  Target* t = MakeStarted<Target>("hit");
  auto periodic = registry().CreatePeriodicDamageEffect(F(1.0), F(3.5), t, DamageMessage(F(12.5), "x", 3, 1));
  // Deltas of 0.5 s: hits at 1.0, 2.0 and 3.0 s; at 3.5 s the base update
  // ends it before the countdown.
  const size_t expected[] = {0, 1, 1, 2, 2, 3, 3};
  for (size_t n = 0; n < 7; ++n) {
    Tick(F(0.5));
    EXPECT_EQ(t->taken.size(), expected[n]) << "update " << n + 1;
  }
  EXPECT_FALSE(periodic->IsActive());
  EXPECT_EQ(registry().GetEffects().count(periodic->GetId()), 0u);
  for (const DamageMessage& m : t->taken) {
    EXPECT_EQ(m.amount, F(12.5));
    EXPECT_TRUE(IsPlainMessage(m));
  }

  // ResetElapsed runs the full duration again.
  periodic->ResetElapsed();
  EXPECT_EQ(periodic->GetElapsed(), Fixed::Zero);
}

TEST_F(DamageEffectsTest, PeriodicHitEndsWhenItsTargetDiesOrIsGone) {
  Target* dying = MakeStarted<Target>("dying");
  Target* gone = MakeStarted<Target>("gone");
  auto a = registry().CreatePeriodicDamageEffect(F(1.0), F(10), dying, DamageMessage(F(5), "", 0, 0));
  auto b = registry().CreatePeriodicDamageEffect(F(1.0), F(10), gone, DamageMessage(F(5), "", 0, 0));
  EXPECT_EQ(b->GetId(), a->GetId() + 1);
  dying->ChangeState(CombatEntity::kStateDead);
  gone->SetDestroyed(true);
  Tick(F(1.0));
  EXPECT_FALSE(a->IsActive());
  EXPECT_FALSE(b->IsActive());
  EXPECT_TRUE(dying->taken.empty());
  EXPECT_TRUE(gone->taken.empty());
}

TEST_F(DamageEffectsTest, BlastHitsGroundUnitsInsideItsCircleEdgeIncludedOnly) {
  UnitTarget* edge = MakeStarted<UnitTarget>("edge", 3.0f, 0.0f);       // exactly at the radius
  UnitTarget* inside = MakeStarted<UnitTarget>("inside", 1.0f, 1.0f);
  UnitTarget* outside = MakeStarted<UnitTarget>("outside", 3.0f, 0.5f);  // in the box, out of the circle
  StructureTarget* structure = MakeStarted<StructureTarget>("structure", 0.5f, 0.0f);
  UnitTarget* air = MakeStarted<UnitTarget>("air", 0.0f, 0.0f);
  for (CombatEntity* e : std::initializer_list<CombatEntity*>{edge, inside, outside, structure}) ListAsGroundTarget(e);
  BattleWorld::Instance().GetSide3Targets().push_back(std::make_shared<Listed>(air));

  BlastZone* zone = Spawn<BlastZone>("zone");
  zone->Init(F(40), F(2), F(1), F(0));
  ASSERT_EQ(edge->taken.size(), 1u);
  EXPECT_EQ(edge->taken[0].amount, F(40));
  EXPECT_TRUE(IsPlainMessage(edge->taken[0]));
  EXPECT_EQ(inside->taken.size(), 1u);
  EXPECT_TRUE(outside->taken.empty());
  EXPECT_TRUE(structure->taken.empty());
  EXPECT_TRUE(air->taken.empty());

  // No damage or no radius: nobody is hit, the zone still lingers.
  for (auto [damage, radius] : {std::pair{-5.0, 2.0}, std::pair{0.0, 2.0}, std::pair{40.0, 0.0}}) {
    BlastZone* quiet = Spawn<BlastZone>("quiet");
    quiet->Init(F(damage), F(radius), F(1), F(0));
    EXPECT_EQ(inside->taken.size(), 1u) << damage << " " << radius;
  }
}

TEST_F(DamageEffectsTest, SpawnedBlastZoneSitsUnderTheProjectileRootAtItsCentreAndBlasts) {
  UnitTarget* unit = MakeStarted<UnitTarget>("unit", 3.0f, 1.0f);
  ListAsGroundTarget(unit);
  EXPECT_EQ(BlastZone::Spawn(F(40), 2, FixedVector{F(3), F(0)}), nullptr);  // no prefab
  ObjectPool::SetFactory([](const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<BlastZone>();
    go->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    return go;
  });
  BlastZone* zone = BlastZone::Spawn(F(40), 2, FixedVector{F(3), F(0)});
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->radius, F(2));
  EXPECT_EQ(zone->transform()->parent(), ProjectileFactory::Instance().GetRoot()->transform());
  EXPECT_EQ(zone->transform()->localPosition(), (engine::Vector3{3.0f, 0.5f, 0.0f}));
  ASSERT_EQ(unit->taken.size(), 1u);
  EXPECT_EQ(unit->taken[0].amount, F(40));
}

TEST_F(DamageEffectsTest, BlastZoneRemovesItselfOnceThirtySecondsOfFrameTimePassed) {
  BlastZone* zone = Spawn<BlastZone>("zone");
  engine::Ref<BlastZone> ref(zone);
  Steps(120, 0.25f);
  EXPECT_TRUE(ref);  // 30.0 is not past the lifetime
  Step(0.25f);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace game
