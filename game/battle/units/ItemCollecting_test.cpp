// Units of the collecting agent mode: they walk to the nearest map item the
// host lists, collect it (healed up to their maximum, the item's object
// gone) and look for the next until their count reaches the limit.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/battle/core/BattleItemRegistry.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/units/UnitTestFixture_test.h"
#include "game/data/GameConstants.h"

namespace game {
namespace {

class ItemCollectingTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    MakeMap(30, 30);
  }
  engine::GameObject* AddItem(int32_t key, double x, double y) {
    engine::GameObject* object = engine::GameObject::Create("item");
    host().mapItems.push_back({key, object, FixedVector{F(x), F(y)}});
    return object;
  }
  // A brawler that collects, hurt to half its health.
  BattleUnit* Collector(double x, double y) {
    BattleUnit* u = SpawnUnit(kBrawler, x, y);
    if (u == nullptr) return nullptr;
    u->GetPathAgent()->SetMode(PathAgent::kModeItems);
    Tick();  // its start fills its health
    u->SetHealth(Fixed::Multiply(u->GetMaxHealth(), F(0.5)));
    return u;
  }
  // Ticks until the object is gone; the ticks it took, or -1.
  int TicksUntilGone(engine::GameObject* object, int bound = 600) {
    const engine::Ref<engine::GameObject> ref(object);
    for (int t = 0; t < bound; ++t) {
      Tick();
      if (!ref) return t;
    }
    return -1;
  }
};

TEST_F(ItemCollectingTest, ACollectorWalksToTheNearestItemAndIsHealedByIt) {
  BattleUnit* u = Collector(5, 5);
  ASSERT_NE(u, nullptr);
  engine::GameObject* far = AddItem(1, 5, 20);
  engine::GameObject* near = AddItem(2, 12, 5);
  const Fixed before = u->GetHealth();
  ASSERT_GT(TicksUntilGone(near), 0);
  EXPECT_TRUE(engine::Ref<engine::GameObject>(far)) << "the nearer first";
  EXPECT_EQ(u->GetHealth(), Fixed::AddFloat(before, 20.0f));
  EXPECT_EQ(u->itemCount, 2);
  EXPECT_TRUE(u->itemJustCollected);
  // Then the next, the heal never above the maximum.
  u->SetHealth(u->GetMaxHealth() - F(5));
  ASSERT_GT(TicksUntilGone(far), 0);
  EXPECT_EQ(u->GetHealth(), u->GetMaxHealth());
  EXPECT_EQ(u->itemCount, 3);
}

TEST_F(ItemCollectingTest, AtTheLimitACollectorLooksForNoMoreItems) {
  BattleUnit* u = Collector(5, 5);
  ASSERT_NE(u, nullptr);
  u->itemCount = GameConstants().MapItemLimit;
  engine::GameObject* item = AddItem(1, 8, 5);
  EXPECT_EQ(TicksUntilGone(item, 300), -1);
  EXPECT_NE(u->GetState(), BattleUnit::kStateCollecting);
  EXPECT_NE(u->GetState(), BattleUnit::kStateToItem);
}

TEST_F(ItemCollectingTest, TwoCollectorsNeverClaimTheSameItem) {
  BattleUnit* a = Collector(5, 5);
  BattleUnit* b = Collector(5, 6);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  engine::GameObject* first = AddItem(1, 12, 5);
  engine::GameObject* second = AddItem(2, 12, 14);
  for (int t = 0; t < 10; ++t) Tick();
  ASSERT_TRUE(a->currentItem && b->currentItem);
  EXPECT_NE(a->currentItem->key, b->currentItem->key);
  TicksUntilGone(first);
  TicksUntilGone(second);
  EXPECT_EQ(a->itemCount + b->itemCount, 4);
}

}  // namespace
}  // namespace game
