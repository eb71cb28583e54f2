#include "game/core/DeferredCallRunner.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetsTestFixture_test.h"
#include "engine/assets/Prefabs.h"
#include "game/ui/windows/InterfaceRootLoader.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class DeferredCallRunnerTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    DeferredCallRunner::ResetForTesting();
  }
  void TearDown() override {
    DeferredCallRunner::ResetForTesting();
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
  runner->Enqueue(2, b);
  runner->Enqueue(1, a);
  runner->Enqueue(1, fromA);
  runner->Enqueue(3, a);  // no such queue
  runner->Enqueue(1, a);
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

class InterfaceRootLoaderTest : public engine::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    InterfaceRootLoader::ResetForTesting();
    WindowManager::ResetForTesting();
    for (int k : {0, 1, 3}) {  // root 3 names no prefab
      engine::Prefabs::Register(std::string(InterfaceRootLoader::kRootPaths[static_cast<size_t>(k)]),
                                [k](engine::Transform* parent) {
                                  return engine::GameObject::Create("Root" + std::to_string(k + 1), parent);
                                });
    }
  }
  void TearDown() override {
    InterfaceRootLoader::ResetForTesting();
    WindowManager::ResetForTesting();
    AssetsTest::TearDown();
  }
};

TEST_F(InterfaceRootLoaderTest, RootsLoadOneAfterAnotherIntoTheWindowManager) {
  EXPECT_FALSE(InterfaceRootLoader::IsLoaded());
  EXPECT_FALSE(InterfaceRootLoader::Request(0)) << "nothing starts before Begin";

  InterfaceRootLoader::Begin();
  int frames = 0;
  while (!InterfaceRootLoader::IsLoaded() && frames < 20) {
    // Each load starts only after the one before it is done.
    for (int k = 1; k < 4; ++k) {
      if (InterfaceRootLoader::Request(k)) {
        EXPECT_TRUE(InterfaceRootLoader::Request(k - 1)->isDone());
      }
    }
    Step();
    ++frames;
  }
  ASSERT_TRUE(InterfaceRootLoader::IsLoaded());
  WindowManager& windows = WindowManager::Instance();
  EXPECT_EQ(windows.GetPrefabSlot(3)->name(), "Root1");
  EXPECT_EQ(windows.GetPrefabSlot(11)->name(), "Root2");
  EXPECT_EQ(windows.GetPrefabSlot(4), nullptr) << "a missing prefab leaves its slot empty";
  EXPECT_EQ(windows.GetPrefabSlot(30)->name(), "Root4");

  // A later run of the flow: root 1 is kept and root 2's load is not started again.
  const auto second = InterfaceRootLoader::Request(1);
  InterfaceRootLoader::Begin();
  Step();
  EXPECT_TRUE(InterfaceRootLoader::IsLoaded());
  EXPECT_EQ(InterfaceRootLoader::Request(1), second);
}

}  // namespace
}  // namespace game
