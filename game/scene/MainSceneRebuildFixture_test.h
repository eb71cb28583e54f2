#pragma once
// Test support only: the main scene's controller on the battle fixture,
// with the scene's flags, the layout and the loader reset around each test
// and the network off.

#include <cstdint>

#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "game/base/BaseView.h"
#include "game/core/BuildConfig.h"
#include "game/core/GameClock.h"
#include "game/core/ServerConfig.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/windows/SceneSwitcher.h"

namespace game {

// A test of a table picks its case by the parameter.
class SceneRebuildTest : public FlowBattleTest, public ::testing::WithParamInterface<size_t> {
 protected:
  using Controller = MainSceneController;

  void SetUp() override {
    FlowBattleTest::SetUp();
    Reset();
    BuildConfig::NoNetwork = true;
    controller_ = engine::GameObject::Create("Main")->AddComponent<MainSceneController>();
  }
  void TearDown() override {
    FlowBattleTest::TearDown();
    Reset();
    BuildConfig::NoNetwork = false;
  }
  static void Reset() {
    Controller::ResetSceneFlags();
    Controller::resumeMode = false;
    Controller::promptPending = false;
    Controller::promptShown = false;
    BaseView::Instance().Reset();
    engine::Time::SetTimeScale(1.0f);
  }
  static void SetFlags(bool base, bool visit, bool own) {
    Controller::baseView = base;
    Controller::visitView = visit;
    Controller::ownBaseBattle = own;
  }
  // The player leaves the home scene and comes back after the time allowed
  // away (the background limit times factor), or a second after it.
  void AwayAndBack(float factor, bool tooLong) {
    SceneSwitcher::Instance().SetCurrentScene(2);
    Controller::resumeMode = false;
    engine::WallClock::SetFixedUtcMillis(1'700'000'000'000);
    controller_->OnApplicationFocus(false);
    const auto allowedMs = static_cast<int64_t>(ServerConfig::backgroundLimit() * factor * 1000.0f);
    engine::WallClock::AdvanceMillis(allowedMs + (tooLong ? 1000 : 0));
    controller_->OnApplicationFocus(true);
  }
  MainSceneController* controller_ = nullptr;
};

}  // namespace game
