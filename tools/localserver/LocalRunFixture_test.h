#pragma once
// Test support only: a run of the client against the local server in this
// process, through the real transport, on the packed demo content. The
// client's and the server's clocks are one injected clock, moved with the
// frames; touches go through the engine's input driver.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/input/InputDriver.h"
#include "engine/io/Application.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "engine/runtime/WallClock.h"
#include "game/base/BaseView.h"
#include "game/base/PlayerDataLoader.h"
#include "game/core/BuildConfig.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/BootTestFixture_test.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/SceneBuilders.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {

class LocalRunTest : public game::BootFixture {
 protected:
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    BootFixture::SetUp();
    game::BuildConfig::SkipTutorial = true;
    engine::Application::SetBuiltInDataPath(LOCALSERVER_TEST_DEMO_DATA_DIR);
    engine::Application::SetDataRoot(Path("data"));
    game::AssetBundleManager::ResetForTesting();
    game::GameDataRegistry::ResetForTesting();
    game::UnitStatsModel::ResetForTesting();
    game::BaseView::Instance().Reset();
    game::SceneRefs::ResetForTesting();
    nowMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
    engine::WallClock::SetFixedUtcMillis(nowMs_);
    local_ = std::make_unique<LocalServer>(LOCALSERVER_TEST_CONTENT_DIR);
    const int64_t startMs = nowMs_;
    const int64_t serverTime = local_->player().serverTime;
    local_->SetRunClock([this, startMs, serverTime] { return serverTime + (nowMs_.load() - startMs) / 1000; });
    PrepareServer();
    local_->PointClientAtIt();
    game::SceneBuilders::RegisterAll();
    // The interface root the main scene puts its windows under.
    game::VeskerUI::RegisterKitContent();
  }
  void TearDown() override {
    local_.reset();
    game::WindowManager::ResetForTesting();
    game::BaseView::Instance().Reset();
    game::SceneRefs::ResetForTesting();
    game::UnitStatsModel::ResetForTesting();
    game::BuildConfig::SkipTutorial = false;
    game::AssetBundleManager::ResetForTesting();
    game::GameDataRegistry::ResetForTesting();
    engine::WallClock::Reset();
    BootFixture::TearDown();
  }
  // What a test puts into the server's run before the client points at it.
  virtual void PrepareServer() {}

  // One frame; the injected clock moves with it (the loopback replies take
  // real time, so every frame also waits a little).
  void Step(float dt = kFrame) {
    nowMs_ += static_cast<int64_t>(dt * 1000.0f);
    engine::WallClock::SetFixedUtcMillis(nowMs_);
    Tick(dt);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 4000, float dt = 0.0f) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step(dt);
    return done();
  }
  void StepFor(float seconds, float dt = 0.25f) {
    for (; seconds > 1e-4f; seconds -= dt) Step(dt);
  }

  // A touch on a screen point: down for one frame, up the next.
  void TouchAt(const engine::Vector3& screen) {
    engine::InputDriver::BeginTouch(0, {screen.x, screen.y});
    Step(0.04f);
    // What took the touch, for a failure's message.
    if (game::VeskerUI* ui = game::VeskerUI::Find()) {
      lastPressed_ = ui->pressedElement() != nullptr ? ui->pressedElement()->gameObject()->name() : "-";
    }
    engine::InputDriver::EndTouch(0);
    Step(0.04f);
  }
  void TouchElement(const game::Element2D* element) {
    ASSERT_NE(element, nullptr);
    game::VeskerUI* ui = game::VeskerUI::Find();
    ASSERT_TRUE(ui != nullptr && ui->interfaceCamera);
    TouchAt(ui->interfaceCamera->WorldToScreenPoint(element->transform()->position()));
  }

  static std::string OpenWindows() {
    std::string out = "open:";
    for (game::Screen2DHandler* h : game::Screen2DHandler::GetOpenList()) {
      out += " " + h->gameObject()->name() + "(" + std::to_string(h->state()) + ")";
    }
    return out;
  }

  std::atomic<int64_t> nowMs_{0};
  std::string lastPressed_;
  std::unique_ptr<LocalServer> local_;

  // ---- the clan run ----
  // A new session booted to the home scene, with nothing left pending.
  ::testing::AssertionResult BootToHome() {
    NewSession();
    Boot();
    const bool home = StepUntil([&] {
      return game::MainHudWindow::GetOpen() != nullptr && game::SceneRefs::sceneController &&
             !game::SceneRefs::sceneController->setupPending &&
             game::PlayerDataLoader::Instance().GetPendingMask() == 0 &&
             !game::PopupManager::Instance().IsWaitIndicatorShown();
    }, 8000, kFrame);
    if (!home) return ::testing::AssertionFailure() << "the home scene did not come up: " << OpenWindows();
    return ::testing::AssertionSuccess();
  }
};

}  // namespace localserver
