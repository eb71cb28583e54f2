#include "game/core/ClientSession.h"
#include "game/core/DeferredCallRunner.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetsTestFixture_test.h"

namespace game {
namespace {

class DeferredCallRunnerTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
};

TEST_F(DeferredCallRunnerTest, OneRunnerRunsEachQueueOnceInOrder) {
  DeferredCallRunner* runner = DeferredCallRunner::EnsureExists();
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(DeferredCallRunner::EnsureExists(), nullptr);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<DeferredCallRunner>().size(), 1u);
  EXPECT_TRUE(runner->gameObject()->keptAcrossLoads());

  std::vector<std::string> ran;
  DeferredCall a = MakeDeferredCall([&] { ran.push_back("a"); });
  DeferredCall lost = MakeDeferredCall([&] { ran.push_back("lost"); });
  DeferredCall b = MakeDeferredCall([&] { ran.push_back("b"); });
  DeferredCall fromA = MakeDeferredCall([&] {
    ran.push_back("fromA");
    runner->AddA(lost);  // added to the running queue: dropped with it
    runner->AddB(b);     // the other queue: runs in this step
  });
  runner->Enqueue(DeferredQueue::B, b);
  runner->Enqueue(DeferredQueue::A, a);
  runner->Enqueue(DeferredQueue::A, fromA);
  runner->Enqueue(DeferredQueue{3}, a);  // no such queue
  runner->Enqueue(DeferredQueue::A, a);
  runner->RemoveA(a);  // the last occurrence
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "fromA", "b", "b"}));
  ran.clear();
  Step();
  EXPECT_TRUE(ran.empty());

  // The main scene's body queued every frame runs once per frame.
  for (int i = 0; i < 3; ++i) {
    runner->AddB(b);
    Step();
  }
  EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
}  // namespace game
