/*
 * Checks the chained loading of the interface roots against a real WindowManager, with one root
 * left unregistered to cover a missing prefab. The fixture restarts the client session around each
 * test, because the loader keeps its requests and flags in statics that would otherwise carry
 * over.
 */
#include "game/core/ClientSession.h"
#include "game/ui/windows/InterfaceRootLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetsTestFixture_test.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class InterfaceRootLoaderTest : public engine::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    ClientSession::Restart();
    // Indices are zero-based, so leaving out 2 skips Root3, whose window row is 4.
    for (int k : {0, 1, 3}) {  // root 3 names no prefab
      engine::Prefabs::Register(std::string(InterfaceRootLoader::kRootPaths[static_cast<size_t>(k)]),
                                [k](engine::Transform* parent) {
                                  return engine::GameObject::Create("Root" + std::to_string(k + 1), parent);
                                });
    }
  }
  void TearDown() override {
    ClientSession::Restart();
    AssetsTest::TearDown();
  }
};

TEST_F(InterfaceRootLoaderTest, RootsLoadOneAfterAnotherIntoTheWindowManager) {
  EXPECT_FALSE(InterfaceRootLoader::IsLoaded());
  EXPECT_FALSE(InterfaceRootLoader::Request(0)) << "nothing starts before Begin";

  InterfaceRootLoader::Begin();
  // The frame limit makes a chain that never completes fail at the assertion below instead of
  // looping forever.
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
  // Begin replaces only request 0. Row 3 is already filled, so IsLoaded skips slot 0 without
  // calling StartLoad(1), and the pointer saved from request 1 must still match.
  InterfaceRootLoader::Begin();
  Step();
  EXPECT_TRUE(InterfaceRootLoader::IsLoaded());
  EXPECT_EQ(InterfaceRootLoader::Request(1), second);
}

}  // namespace
}  // namespace game
