// The object pool by name, and the timer that returns pooled objects.

#include "game/core/ClientSession.h"
#include "game/core/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/core/PoolReturnTimer.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Replaces the prefab loading with a factory that builds objects in code and counts its calls,
// which tells a reused object from a new one. The name picks the kind: "plain" has no PooledItem,
// "missing" gives nothing, and "timed" also gets the return timer.
class ObjectPoolTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    // Set after the restart, because the pool's session reset puts the default factory back. The
    // lambda captures this fixture, so it must be replaced before the fixture goes.
    ObjectPool::SetFactory([this](const std::string& name) -> engine::GameObject* {
      ++made_;
      lastName_ = name;
      if (name == "plain") return engine::GameObject::Create(name);
      if (name == "missing") return nullptr;
      engine::GameObject* object = engine::GameObject::Create("copy");
      object->AddComponent<PooledItem>();
      if (name == "timed") object->AddComponent<PoolReturnTimer>();
      return object;
    });
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  static ObjectPool& Pool() { return ObjectPool::Instance(); }
  static PooledItem* Item(engine::GameObject* o) { return o->GetComponent<PooledItem>(); }

  int made_ = 0;
  std::string lastName_;
};

TEST_F(ObjectPoolTest, AReturnedObjectIsHandedOutAgain) {
  engine::GameObject* a = Pool().Get("spark");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(lastName_, "spark");
  // The factory named it "copy"; Get renamed it to the part after the '|'.
  EXPECT_EQ(a->name(), "spark");
  EXPECT_EQ(Item(a)->poolKey, "pool|spark");
  engine::GameObject* b = Pool().Get("spark");
  EXPECT_NE(a, b);
  EXPECT_EQ(Pool().ListOf("pool|spark")->size(), 2u);

  Pool().Return(Item(a));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(Item(a)->inUse);
  EXPECT_EQ(a->transform()->parent(), Pool().GetRoot()->transform());
  // b is still in use, so a is the only free entry. The count of 2 below shows that this third Get
  // made nothing.
  EXPECT_EQ(Pool().Get("spark"), a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(made_, 2);
}

TEST_F(ObjectPoolTest, UntrackedMissingDestroyedAndCleared) {
  engine::GameObject* p1 = Pool().Get("plain");
  engine::GameObject* p2 = Pool().Get("plain");
  EXPECT_NE(p1, p2);  // no PooledItem: a new one every time, never listed
  EXPECT_TRUE(Pool().ListOf("pool|plain")->empty());
  EXPECT_EQ(Pool().Get("missing"), nullptr);

  engine::GameObject* a = Pool().Get("spark");
  engine::GameObject* b = Pool().Get("spark");
  Pool().Return(Item(a));
  engine::Object::DestroyImmediate(a);  // destroyed by other code while free
  // The entry of a is dead and b is in use, so a new object is made: one dead entry, b and c make
  // 3.
  engine::GameObject* c = Pool().Get("spark");
  EXPECT_NE(c, nullptr);
  EXPECT_EQ(Pool().ListOf("pool|spark")->size(), 3u);  // the dead entry stays ...
  Pool().Return(Item(b));
  EXPECT_EQ(Pool().ListOf("pool|spark")->size(), 2u);  // ... until the next return

  // b was just returned and hangs under the root, so it should go with it.
  engine::Ref<engine::GameObject> parked(b);
  Pool().Clear();
  // Lets the destroy take effect before the ref is read.
  Step(0.0f);
  EXPECT_FALSE(parked);  // parked objects go with the root
  const int before = made_;
  Pool().Get("spark");
  EXPECT_EQ(made_, before + 1);
}

TEST_F(ObjectPoolTest, TheTimerReturnsItsObjectOncePerEnable) {
  engine::GameObject* o = Pool().Get("timed");
  auto* timer = o->GetComponent<PoolReturnTimer>();
  ASSERT_NE(timer, nullptr);
  // Called by hand so that the timer starts counting from a known point.
  timer->OnEnable();
  // 0.25 is exact in binary, so four steps add up to 1.0 with no rounding error. The item is freed
  // only past that, at 1.25 s.
  Steps(4, 0.25f);
  EXPECT_TRUE(Item(o)->inUse);  // exactly 1.0 s: not yet
  Step(0.25f);
  EXPECT_FALSE(Item(o)->inUse);
  EXPECT_FALSE(timer->Armed);
}

}  // namespace
}  // namespace game
