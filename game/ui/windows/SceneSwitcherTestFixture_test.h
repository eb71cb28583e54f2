#pragma once
// Test support only: a fresh scene switcher with its fade prefab, and scene
// 3 registered as a load counter.

#include <gtest/gtest.h>

#include "engine/assets/AssetsTestFixture_test.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "game/core/ClientSession.h"
#include "game/ui/windows/SceneFade.h"
#include "game/ui/windows/SceneSwitcher.h"

namespace game {

class SceneSwitcherTest : public engine::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    ClientSession::Restart();
    SceneSwitcher::RegisterPrefabs();
    engine::SceneManager::RegisterScene(3, "Battle", [this] { ++battleLoads_; });
  }
  void TearDown() override {
    ClientSession::Restart();
    AssetsTest::TearDown();
  }
  static SceneSwitcher& switcher() { return SceneSwitcher::Instance(); }
  static int FadeCount() { return static_cast<int>(engine::GameObject::FindObjectsOfType<SceneFade>().size()); }
  int battleLoads_ = 0;
};

}  // namespace game
