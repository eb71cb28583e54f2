#pragma once
// Test support only: the start-up sequence on the account fixture, with the
// models, windows and services it touches reset before and after, pushes
// off, and the home scene registered so that its loads are counted. The
// boot's windows are its screens': a test gives their steps (a screens test
// registers the windows) and the fixture takes them back afterwards.

#include "engine/object/GameObject.h"
#include "engine/platform/NotificationServices.h"
#include "engine/runtime/SceneManager.h"
#include "game/core/ClientSession.h"
#include "game/ui/windows/InterfaceRootLoader.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/flow/BootSequence.h"
#include "game/platform/AccountTestFixture_test.h"
#include "game/core/BuildConfig.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

class BootFixture : public AccountTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    AccountTest::SetUp();
    PopupManager::RegisterPrefabs();
    givenSteps_ = BootSequence::screenSteps;
    BootSequence::screenSteps = {};
    StartBootClient();
    engine::SceneManager::RegisterScene(
        BootSequence::kHomeScene, *SceneSwitcher::GetSceneName(BootSequence::kHomeScene), [this] { ++homeLoads_; });
  }
  void TearDown() override {
    boot_.Reset();
    BootSequence::PushToken.clear();
    ClientSession::Restart();
    BootSequence::screenSteps = givenSteps_;
    AccountTest::TearDown();
  }

  // Pushes off: after the account fixture's StartAccountClient, what a
  // client starting again within a test runs again.
  static void StartBootClient() { BuildConfig::PushEnabled = false; }

  // The boot scene's object, its Start run by the first frame.
  BootSequence& Boot() {
    if (!boot_) {
      boot_ = engine::GameObject::Create("Boot")->AddComponent<BootSequence>();
      Tick();
    }
    return *boot_;
  }

  engine::Ref<BootSequence> boot_;
  int homeLoads_ = 0;
  BootSequence::ScreenSteps givenSteps_;
};

}  // namespace game
