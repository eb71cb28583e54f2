/*
 * Checks the per-class instance storage with two empty component classes: the first to wake is
 * kept, and a destroyed one makes room for the next. The stored reference is static and outlasts a
 * test, so SetUp empties it for both classes once the runtime fixture is up.
 */
#include "game/core/SingletonBehaviour.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class First : public SingletonBehaviour<First> {};
class Second : public SingletonBehaviour<Second> {};

class SingletonBehaviourTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    First::ResetToStart();
    Second::ResetToStart();
  }
};

TEST_F(SingletonBehaviourTest, FirstRegisteredComponentIsTheInstance) {
  EXPECT_FALSE(First::Instance());
  auto* one = engine::GameObject::Create("one")->AddComponent<First>();
  auto* two = engine::GameObject::Create("two")->AddComponent<First>();
  EXPECT_EQ(First::Instance().Get(), one);
  EXPECT_TRUE(engine::Ref<First>(two));  // the newcomer stays in the scene
  EXPECT_FALSE(Second::Instance());      // each class keeps its own instance
}

TEST_F(SingletonBehaviourTest, DestroyedInstanceIsReplacedByTheNextOne) {
  auto* one = engine::GameObject::Create("one")->AddComponent<First>();
  // The immediate form is needed because the next line already expects the stored reference to
  // read false, with no frame stepped in between.
  engine::Object::DestroyImmediate(one->gameObject());
  EXPECT_FALSE(First::Instance());
  // What a derived creation operation does: create when absent.
  if (!First::Instance()) engine::GameObject::Create("again")->AddComponent<First>();
  ASSERT_TRUE(First::Instance());
  EXPECT_EQ(First::Instance()->gameObject()->name(), "again");
}

}  // namespace
}  // namespace game
