/*
 * These tests drive combat data entries and the effects made from them through the shared
 * CombatDataRegistry. Most build an entry, put it under its id in the registry, create an effect
 * or apply the entry, and then read the result back from a spawned unit. Time moves by hand: the
 * tests of timed effects step the battle clock and update the registry, so the outcome depends on
 * the exact deltas given. The first two tests need no registry and check the arithmetic and level
 * lookup of a lone entry.
 */
#include <gtest/gtest.h>

#include "game/battle/core/AuraStatEffect.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/DamageModifierEffect.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/ZoneStatEffect.h"
#include "game/core/ObjectPool.h"
#include "engine/object/GameObject.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"

namespace game {
namespace {

class CombatDataTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
  }
  void TearDown() override {
    BattleTest::TearDown();
  }
  static CombatDataRegistry& registry() { return CombatDataRegistry::Instance(); }

  // An entry of kind 1 with one level (id 1) under buff key 11.
  static CombatDataEntry& AddEntry(int32_t id, Fixed amount, Fixed radius, Fixed duration, int32_t amountMode = 1) {
    auto entry = std::make_shared<CombatDataEntry>();
    entry->Id = id;
    entry->Kind = CombatDataKind::Kind1;
    entry->TargetSide = 2;
    entry->AmountMode = amountMode;
    entry->StatKey = 11;
    entry->SetSingleLevel(1, 1, amount, radius, Fixed::Zero, Fixed::Zero, duration);
    // An entry already stored under this id is replaced. The registry holds the shared pointer, so
    // the reference returned below stays valid while the entry remains in that map.
    registry().GetEntries()[id] = entry;
    return *entry;
  }
  // One battle update: the clock moves first, so the effects see the new time. The timed tests
  // count on the full delta being added at each call.
  static void Tick(Fixed delta) {
    BattleClock::ForgetFrame();
    BattleClock::Advance(delta);
    registry().UpdateEffects();
  }
};

TEST_F(CombatDataTest, ComputeAmountByMode) {
  struct Case {
    int32_t mode;
    double amount;
    int16_t count;
    double target;
    double expected;
  };
  // Mode 1 splits the amount by Count, so 10 over 4 gives 2.5, while a Count of 0 leaves 10 whole.
  // Mode 2 is a percentage of the target value: 50 percent of 200 is 100. Mode 4 yields nothing.
  const Case cases[] = {{1, 10.0, 4, 0, 2.5}, {1, 10.0, 0, 0, 10.0}, {2, 50.0, 0, 200.0, 100.0}, {4, 10.0, 0, 5, 0}};
  for (const Case& c : cases) {
    CombatDataEntry entry;
    entry.AmountMode = c.mode;
    entry.SetSingleLevel(7, 1, F(c.amount), {}, {}, {}, {});
    (*entry.Levels)[0].Count = c.count;
    EXPECT_EQ(entry.ComputeAmount(Fixed::Zero, F(c.target), 7), F(c.expected)) << "mode " << c.mode;
    EXPECT_EQ(entry.ComputeAmount(Fixed::Zero, F(c.target), 8), Fixed::Zero) << "unknown level";
  }
}

TEST_F(CombatDataTest, FindLevelForValueBracketsAndClamps) {
  CombatDataEntry entry;
  entry.Levels = std::vector<CombatDataLevel>(3);
  const int32_t numbers[] = {1, 5, 10};
  for (int i = 0; i < 3; ++i) (*entry.Levels)[i].Level = numbers[i];
  // Levels are 1, 5 and 10. An exact number finds its own level, 2, 3 and 7 all land on 5, and
  // values outside the range, below as well as above, get the last level.
  const std::pair<int32_t, int32_t> cases[] = {{5, 5}, {3, 5}, {7, 5}, {2, 5}, {0, 10}, {11, 10}, {12, 10}, {1, 1}};
  for (auto [value, level] : cases) {
    ASSERT_NE(entry.FindLevelForValue(value), nullptr);
    EXPECT_EQ(entry.FindLevelForValue(value)->Level, level) << value;
  }
}

TEST_F(CombatDataTest, EffectAppliedAsBuffExpiresAndLeavesRegistry) {
  CombatDataEntry& entry = AddEntry(30, F(7.0), {}, F(1.0));
  CombatEntity* holder = Spawn<CombatEntity>("holder");
  holder->SetEvasion(F(3.0));
  // The test keeps shared pointers to both effects to the end, so the empty registry checked later
  // means that the registry itself let go of them, not that the effects were destroyed.
  auto first = registry().CreateEffect(holder, &entry, 1);
  auto second = registry().CreateEffect(holder, &entry, 1);
  EXPECT_EQ(second->GetId(), first->GetId() + 1);
  EXPECT_EQ(registry().GetLastEffectId(), second->GetId());
  registry().GetEffects();  // both live
  ASSERT_EQ(registry().GetEffects().size(), 2u);

  entry.ApplyEffectInstance(holder, first, "", 3);
  // Base evasion 3 plus the flat amount 7. Key 11, set in AddEntry, is the one GetBuffedEvasion
  // reads.
  EXPECT_EQ(holder->GetBuffedEvasion(), F(10.0));
  EXPECT_EQ(first->GetDuration(), F(1.0));

  Tick(F(0.5));
  EXPECT_TRUE(first->IsActive());
  Tick(F(0.5));
  EXPECT_FALSE(first->IsActive());
  EXPECT_TRUE(registry().GetEffects().empty()) << "dropped in the update that ended them";
  EXPECT_EQ(holder->GetBuffedEvasion(), F(3.0)) << "the holder drops an inactive buff when it reads it";
}

TEST_F(CombatDataTest, AuraPulsesOnceMoreThanASecondGathered) {
  CombatDataEntry& entry = AddEntry(108, F(5.0), F(3.0), F(100.0));
  MakeMap(20, 20);
  BattleUnit* inside = Spawn<BattleUnit>("inside", [](BattleUnit& e) { e.position = {F(1.0), F(1.0)}; });
  BattleUnit* outside = Spawn<BattleUnit>("outside", [](BattleUnit& e) { e.position = {F(9.0), F(9.0)}; });
  BattleWorld::Instance().RegisterTarget(inside, 0, SensorKind::Default, F(1.0), Fixed::Zero);
  BattleWorld::Instance().RegisterTarget(outside, 0, SensorKind::Default, F(1.0), Fixed::Zero);

  // The aura has no holder, so its centre is set by hand. With radius 3 it covers the unit at (1,
  // 1) but not the one at (9, 9).
  auto aura = registry().CreateEffect(nullptr, &entry, 1);
  ASSERT_NE(dynamic_cast<AuraStatEffect*>(aura.get()), nullptr);
  aura->SetCenter({Fixed::Zero, Fixed::Zero});
  // Deltas of 0.5 s: the timer passes 1.0 on the third update (1.5).
  Tick(F(0.5));
  Tick(F(0.5));
  EXPECT_EQ(inside->GetBuff(11), nullptr);
  Tick(F(0.5));
  EXPECT_EQ(inside->GetBuff(11), aura.get());
  EXPECT_EQ(outside->GetBuff(11), nullptr);

  // Walked out: the next pulse (two updates later) takes it back.
  inside->SetPosition(F(9.0), F(1.0));
  // The pulse at 1.5 leaves 0.5 on the timer. This update brings it to exactly 1.0, which is not
  // yet past a second, so the buff stays until the following one.
  Tick(F(0.5));
  EXPECT_EQ(inside->GetBuff(11), aura.get());
  Tick(F(0.5));
  EXPECT_EQ(inside->GetBuff(11), nullptr);
}

TEST_F(CombatDataTest, DamageModifierFactorsAndDispatchGuards) {
  DamageModifierEffect modifier(1, F(10.0), F(10.0));
  // Both arguments are 10. The two raw values stand about nine to one, as the remaining 90 percent
  // and the 10 percent do.
  EXPECT_EQ(modifier.GetTakenFactor().Raw(), 1843);
  EXPECT_EQ(modifier.GetBonusFactor().Raw(), 204);

  // A heal around the source: kind 3 skips armour class 1.
  auto heal = std::make_shared<CombatDataEntry>();
  heal->Id = 40;
  heal->Kind = CombatDataKind::Kind3;
  heal->TargetMode = 1;
  heal->AmountMode = 1;
  heal->SetSingleLevel(1, 1, F(500.0), {}, {}, {}, {});
  registry().GetEntries()[40] = heal;
  CombatEntity* self = Spawn<CombatEntity>("self");
  self->SetMaxHealth(F(100.0));
  self->SetHealth(F(40.0));
  registry().ApplyAround(self, 40, "", 3, 1);
  EXPECT_EQ(self->GetHealth(), F(100.0)) << "a heal stops at the maximum";
  registry().ApplyAround(self, 41, "", 3, 1);  // unknown id: nothing
  registry().ApplyToTarget(self, self, 0, "", 3, 1);
}


TEST_F(CombatDataTest, AZoneShowsItsEffectOnTheWallsInsideForItsTimeLeftAndForgetsItOnLeaving) {
  // The effect shown on the wall comes from the object pool, so the pool gets a factory that makes
  // a plain object for whatever name is asked.
  ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
  CombatDataEntry& entry = AddEntry(147, F(5.0), F(3.0), F(4.0));
  MakeMap(20, 20);
  CombatEntity* wall = Spawn<CombatEntity>("wall", [](CombatEntity& e) {
    e.category = kCategoryWall;
    e.position = {F(9.0), F(9.0)};
  });
  BattleWorld::Instance().RegisterRecord(wall);
  auto zone = registry().CreateEffect(nullptr, &entry, 1);
  ASSERT_NE(dynamic_cast<ZoneStatEffect*>(zone.get()), nullptr);
  zone->SetCenter({F(9.0), F(9.0)});
  Tick(F(1.0));
  EXPECT_EQ(wall->GetBuff(11), zone.get());
  const auto* shown = wall->GetEffects(ZoneStatEffect::kZoneEffectName);
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->size(), 1u);
  // The wall walks out of the circle: the buff and the effect go.
  wall->SetPosition(F(15.0), F(15.0));
  // After 1.5 of its 4 seconds the zone is still running, so the buff ends here because the wall
  // left the circle and not because time ran out.
  Tick(F(0.5));
  EXPECT_EQ(wall->GetBuff(11), nullptr);
  // Null rather than an empty list: the name itself is gone from the wall's effects.
  EXPECT_EQ(wall->GetEffects(ZoneStatEffect::kZoneEffectName), nullptr);
}

}  // namespace
}  // namespace game
