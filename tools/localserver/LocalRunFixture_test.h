#pragma once
// Test support only: a run of the client against the local server in this
// process, through the real transport, on the packed demo content. The
// client's and the server's clocks are one injected clock, moved with the
// frames; touches go through the engine's input driver.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <vector>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/input/InputDriver.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/io/Application.h"
#include "engine/media/Camera.h"
#include "game/battle/control/BattleInputController.h"
#include "game/base/presentation/CameraMover.h"
#include "engine/physics/Physics.h"
#include "engine/object/Transform.h"
#include "engine/runtime/WallClock.h"
#include "game/base/Building.h"
#include "game/models/DeployBarModel.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/core/ClientSession.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceNames.h"
#include "game/base/PlayerDataLoader.h"
#include "game/core/BuildConfig.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/BootTestFixture_test.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/net/NetworkManager.h"
#include "game/scene/SceneBuilders.h"
#include "game/screens/MainSceneWindows.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {

// A run of the client against the local server, as a part a run fixture
// holds beside the boot fixture (LocalRunFixture below wires the two): the
// server, the one clock of both, the frames and a player's touches. A
// feature's runs build on it with what they put into the server and the
// steps they share.
class LocalRunPart {
 protected:
  static constexpr float kFrame = 0.05f;

  ~LocalRunPart() = default;

  // After the boot fixture's set-up: the packed demo content, the clock,
  // the server with what PrepareServer puts in, the client pointed at it.
  void StartLocalRun(const engine::ResourceRootPart& resources) {
    engine::Application::SetBuiltInDataPath(LOCALSERVER_TEST_DEMO_DATA_DIR);
    engine::Application::SetDataRoot(resources.Path("data"));
    // The packed demo content's resources (its string tables), not the
    // scratch folder of the fixture's resource root: what the client read
    // from there is read again from here.
    engine::Resources::SetRoot("");
    game::ClientSession::ReloadContent();
    nowMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
    engine::WallClock::SetFixedUtcMillis(nowMs_);
    local_ = std::make_unique<LocalServer>(LOCALSERVER_TEST_CONTENT_DIR);
    const int64_t startMs = nowMs_;
    const int64_t serverTime = local_->player().serverTime;
    local_->SetRunClock([this, startMs, serverTime] { return serverTime + (nowMs_.load() - startMs) / 1000; });
    PrepareServer();
    StartRunClient();
  }
  // The client pointed at the local server, with the main scene's builders,
  // windows and interface root: after the boot fixture's client set-up, what
  // a client starting again within a run runs again.
  void StartRunClient() {
    game::BuildConfig::SkipTutorial = true;
    local_->PointClientAtIt();
    game::SceneBuilders::RegisterAll();
    game::MainSceneWindows::RegisterAll();
    // The interface root the main scene puts its windows under.
    game::VeskerUI::RegisterKitContent();
  }
  // Before the boot fixture's tear-down.
  void StopLocalRun() {
    FinishRun();
    local_.reset();
    // The own clan's load stamp too: a test whose clocks jumped on leaves it
    // in the next test's future, which then never reloads its clan.
    game::ClientSession::Restart();
    engine::WallClock::Reset();
  }
  // What a test puts into the server's run before the client points at it.
  virtual void PrepareServer() {}
  // What a run undoes while its server is still there.
  virtual void FinishRun() {}

  // The fixture's: one frame of the client, and a new account session
  // whose boot object has run its first frame.
  virtual void ClientFrame(float dt) = 0;
  virtual game::BootSequence& BootNewSession() = 0;
  virtual void RestartClient() = 0;

  // One frame; the injected clock moves with it (the loopback replies take
  // real time, so every frame also waits a little).
  void Step(float dt = kFrame) {
    nowMs_ += static_cast<int64_t>(dt * 1000.0f);
    engine::WallClock::SetFixedUtcMillis(nowMs_);
    ClientFrame(dt);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  // A reply still on its way when the frames run out is waited for (a
  // loaded machine answers the loopback late), up to kLateReplyFrames more.
  static constexpr int kLateReplyFrames = 4000;
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 4000, float dt = 0.0f) {
    const auto replyOut = [] { return game::NetworkManager::Instance().GetState() != game::NetworkManager::kStateIdle; };
    for (int i = 0; !done() && (i < maxFrames || (replyOut() && i < maxFrames + kLateReplyFrames)); ++i) Step(dt);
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
  // A finger on a point of the world through the base camera. A point out
  // of view, or under the interface, is brought to the middle first: the
  // map glides there, as a player pans to it.
  void TouchWorld(const engine::Vector3& world) {
    engine::Camera* camera = game::SceneRefs::mainCamera.Get();
    if (camera == nullptr) return;
    if (!Reachable(*camera, camera->WorldToScreenPoint(world))) {
      const game::BattleInputController* input = game::SceneRefs::inputController.Get();
      if (game::CameraMover* mover = input != nullptr ? input->cameraMover.Get() : nullptr) {
        mover->MoveTo(true, world);
        StepUntil([mover] { return !mover->moving; }, 200, kFrame);
      }
    }
    TouchAt(camera->WorldToScreenPoint(world));
  }
  // On the screen and under no element of the interface.
  static bool Reachable(const engine::Camera& camera, const engine::Vector3& screen) {
    if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x >= static_cast<float>(camera.pixelWidth()) ||
        screen.y >= static_cast<float>(camera.pixelHeight())) {
      return false;
    }
    const game::VeskerUI* ui = game::VeskerUI::Find();
    if (ui == nullptr || !ui->interfaceCamera) return true;
    engine::RaycastHit hit;
    return !engine::Physics::Raycast(ui->interfaceCamera->ScreenPointToRay({screen.x, screen.y, 0.0f}), hit,
                                     engine::Physics::kInfinity, ui->rayMask());
  }
  void TouchElement(const game::Element2D* element) {
    ASSERT_NE(element, nullptr);
    game::VeskerUI* ui = game::VeskerUI::Find();
    ASSERT_TRUE(ui != nullptr && ui->interfaceCamera);
    TouchAt(ui->interfaceCamera->WorldToScreenPoint(element->transform()->position()));
  }

  // A player's tap while replies are out lands on the wait indicator, which
  // holds every touch: wait for it to go and tap again, as a player would.
  void TouchWhenFree(const game::Element2D* element, int tries = 5) {
    for (int i = 0; i < tries; ++i) {
      StepUntil([] { return !game::PopupManager::Instance().IsWaitIndicatorShown(); }, 400, kFrame);
      TouchElement(element);
      if (lastPressed_.rfind("WaitIndicator", 0) != 0) return;
    }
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

  // ---- shared steps of the run tests ----
  // A new session booted to the home base: the HUD open, the scene set up,
  // the player's data in and no wait indicator up.
  ::testing::AssertionResult BootToHome() {
    BootNewSession();
    const bool home = StepUntil([&] {
      return game::MainHudWindow::GetOpen() != nullptr && game::SceneRefs::sceneController &&
             !game::SceneRefs::sceneController->setupPending &&
             game::PlayerDataLoader::Instance().GetPendingMask() == 0 &&
             !game::PopupManager::Instance().IsWaitIndicatorShown();
    }, 8000, kFrame);
    if (!home) return ::testing::AssertionFailure() << "the home scene did not come up: " << OpenWindows();
    // The HUD's war button is wired by the war's status, which the war's
    // availability reply asks for: a moment after the home scene stands.
    StepUntil([] {
      const game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
      return hud == nullptr || !hud->clanWarButton || hud->clanWarButton->GetListenerCount(game::UiEventKind::Click) > 0;
    }, 400, kFrame);
    return ::testing::AssertionSuccess();
  }
  // The kit's click: a touch that begins and ends on the element.
  void Click(game::InteractiveElement2D* element) {
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
    Step();
  }
  // The first button of the message box on screen, by touch.
  ::testing::AssertionResult ConfirmBox() {
    game::MessageBoxPopup* box = nullptr;
    if (!StepUntil([&] {
          box = game::PopupManager::Instance().GetMessageBox();
          return box != nullptr && box->IsOpen();
        }, 100, kFrame)) {
      return ::testing::AssertionFailure() << "no message box";
    }
    TouchElement(box->firstButton.Get());
    return ::testing::AssertionSuccess();
  }
  // How often the server received the command.
  size_t Sent(int32_t command) { return local_->core().CommandsOf(command).size(); }

  // ---- battles ----
  // The battle screen's first unit row, then a tap on the ground at each
  // cell of the row (map cells, in the world root's space).
  ::testing::AssertionResult DeployByTouch(const std::vector<float>& cellsX, float cellZ) {
    game::HomeHubWindow* hub = nullptr;
    if (!StepUntil([&] { return (hub = game::HomeHubWindow::GetOpen()) != nullptr && !hub->deployPanelAnimating; }, 400,
                   kFrame)) {
      return ::testing::AssertionFailure() << "no battle screen: " << OpenWindows();
    }
    game::Element2D* row = nullptr;
    for (const auto& [type, button] : hub->unitButtonsByType) {
      if (button && button->gameObject()->activeInHierarchy()) {
        row = button.Get();
        break;
      }
    }
    if (row == nullptr) return ::testing::AssertionFailure() << "the battle screen lists no army";
    TouchElement(row);
    hub = game::HomeHubWindow::GetOpen();
    if (hub == nullptr || !game::DeployBarModel::Instance().unitDeployArmed) {
      return ::testing::AssertionFailure() << "no unit armed; the touch went to " << lastPressed_;
    }
    engine::Camera* camera = game::SceneRefs::mainCamera.Get();
    if (camera == nullptr) return ::testing::AssertionFailure() << "no battle camera";
    for (float x : cellsX) {
      engine::Vector3 world(x, 0.0f, cellZ);
      if (const engine::GameObject* root = game::SceneRefs::objectRoot.Get()) world = root->transform()->TransformPoint(world);
      TouchWorld(world);
    }
    return ::testing::AssertionSuccess();
  }
  // The battle result panel's continue, by touch, once it shows.
  ::testing::AssertionResult ContinueFromResult() {
    game::CountUpRewardPanel* result = nullptr;
    if (!StepUntil([&] {
          result = game::WindowManager::Instance().Get<game::CountUpRewardPanel>();
          return result != nullptr && result->IsOpen() && result->continueButton &&
                 result->continueButton->gameObject()->activeInHierarchy();
        }, 400, 0.25f)) {
      return ::testing::AssertionFailure() << "no result panel: " << OpenWindows();
    }
    TouchElement(result->continueButton.Get());
    return ::testing::AssertionSuccess();
  }
  // A touch on the building through the base camera, then on the action
  // bar's button of that action; null when the bar offers none.
  game::Element2D* TouchBuildingAction(game::Building* building, int32_t actionCode) {
    engine::Camera* camera = game::SceneRefs::mainCamera.Get();
    if (camera == nullptr || building == nullptr) return nullptr;
    TouchWorld(building->transform()->position());
    game::MainMenuPanel* bar = nullptr;
    if (!StepUntil([&] {
          bar = game::WindowManager::Instance().Get<game::MainMenuPanel>();
          return bar != nullptr && bar->IsOpen() && bar->selected.Get() == building;
        }, 200, kFrame)) {
      return nullptr;
    }
    game::Element2D* action = nullptr;
    for (int32_t i = 0; i < bar->buttonCount; ++i) {
      if (bar->actionCodes[static_cast<size_t>(i)] == actionCode) action = bar->slots[static_cast<size_t>(i)]->button.Get();
    }
    if (action != nullptr) TouchElement(action);
    return action;
  }
  // How many records of the code the battle's command log holds.
  static int32_t Recorded(game::CommandCode code) {
    const auto& records = game::BattleCommandLog::Instance().Records;
    int32_t n = 0;
    if (records) {
      for (const game::CommandRecord& r : *records) n += r.size() > 1 && r[1] == static_cast<int64_t>(code) ? 1 : 0;
    }
    return n;
  }
  // The demo battle content's prefabs (units, structures, projectiles) as
  // the main job registers them, for a run that fights a battle: called
  // once the client has booted (a first boot clears downloaded bundles),
  // it puts their effect bundle where downloaded bundles go. The prefabs
  // registered go again with the fixture.
  ::testing::AssertionResult RegisterBattleContent() {
    battleContent_ = std::make_unique<BattleContent>();
    return battleContent_->Register();
  }

 private:
  class BattleContent {
   public:
    ::testing::AssertionResult Register() {
      before_ = Paths();
      const std::string builtIn = engine::Application::dataPath();
      const std::string scratch = engine::PathCombine(engine::Application::dataRoot(), "battle-content");
      engine::Application::SetBuiltInDataPath(scratch);
      const std::string bundle(
          game::ResourceNames::kBundleFileNames[static_cast<size_t>(game::PrefabSpawner::kEffectBundle)]);
      const std::string written = game::AssetBundleManager::GetBuiltInBundlePath(bundle);
      const bool registered = proving_.Load(game::DemoBattleContent::ProvingDirectory()) &&
                              proving_.RegisterPrefabs() &&
                              content_.Load(game::DemoBattleContent::SourceDirectory()) && content_.RegisterPrefabs();
      engine::Application::SetBuiltInDataPath(builtIn);
      if (!registered) return ::testing::AssertionFailure() << "the demo battle content did not load";
      const std::string downloaded = game::AssetBundleManager::GetDownloadedBundlePath(bundle);
      engine::FileIO::CreateDirectories(game::AssetBundleManager::GetDownloadedBundlePath(""));
      const std::optional<std::string> bytes = engine::FileIO::ReadAllBytes(written);
      if (!bytes || !engine::FileIO::WriteAllBytes(downloaded, *bytes)) {
        return ::testing::AssertionFailure() << "the effect bundle did not move to " << downloaded;
      }
      return ::testing::AssertionSuccess();
    }
    ~BattleContent() {
      for (const std::string& path : Paths()) {
        if (!before_.contains(path)) engine::Prefabs::Unregister(path);
      }
    }

   private:
    static std::set<std::string> Paths() {
      std::set<std::string> out;
      for (std::string_view folder : {"", "battle/units", "battle/structures", "battle/projectiles"}) {
        for (std::string& path : engine::Prefabs::PathsIn(folder)) out.insert(std::move(path));
      }
      return out;
    }
    game::DemoBattleContent proving_;
    game::DemoBattleContent content_;
    std::set<std::string> before_;
  };
  std::unique_ptr<BattleContent> battleContent_;
};

// A run fixture: the boot fixture with a run part beside it, LocalRunPart
// or a feature's run built on it.
template <class Run>
class LocalRunFixture : public game::BootFixture, protected Run {
 protected:
  void SetUp() override {
    BootFixture::SetUp();
    Run::StartLocalRun(*this);
  }
  void TearDown() override {
    Run::StopLocalRun();
    BootFixture::TearDown();
  }
  void ClientFrame(float dt) override { Tick(dt); }
  game::BootSequence& BootNewSession() override {
    NewSession();
    return Boot();
  }
  // The client starts again over the files it saved, on the same server and
  // clock: the session back to its start, then each fixture's client set-up.
  void RestartClient() override {
    boot_.Reset();
    game::ClientSession::Restart();
    StartClient();
    StartAccountClient();
    StartBootClient();
    Run::StartRunClient();
  }
  // The run's frame, which moves the clock too, not the runtime's.
  using Run::Step;
};

using LocalRunTest = LocalRunFixture<LocalRunPart>;

}  // namespace localserver
