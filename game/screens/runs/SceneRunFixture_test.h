#pragma once
// Test support only: a whole run of the main scene against the test server
// on the demo content the build packs: the models reset around each test,
// frames of the scene until a condition holds, touches on the ground through
// the input driver, the result window's way home, and the replies the scene
// needs besides those of its battle. Every other command is answered with
// code 0 and an empty object; those below need another shape: the home
// base's daily rewards (none due), the home battle mode's state (none run),
// the clan (none), the player data's lists (all empty), and the battle's
// loading bundle: the player's wallet (empty), own squad (no members) and
// the stage's drops (none).

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/io/Application.h"
#include "engine/media/Camera.h"
#include "game/api/NetTestFixture_test.h"
#include "game/base/BaseView.h"
#include "game/models/CampaignProgressModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/SquadSet.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"
#include "game/core/ScreenResolution.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/models/FriendListService.h"
#include "game/models/PickupRegistry.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/SquadKeys.h"
#include "game/models/BaseGrid.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/SceneBuilders.h"
#include "game/screens/MainSceneWindows.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game::testing {

inline void ScriptSceneReplies(FakeGameServer& server) {
  server.SetReply(280002, [](const FakeGameServer::Command&) {
    JsonObject reply;
    for (std::string_view key : {ProtocolKeys::kAttemptsLeft, ProtocolKeys::kBestLevel, ProtocolKeys::kStartLevel,
                                 ProtocolKeys::kRefillTime}) {
      reply.insert_or_assign(std::string(key), JsonData(std::string("0")));
    }
    return FakeGameServer::Element(0, JsonData(std::move(reply)));
  });
  server.SetReply(220011, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{std::string(ProtocolKeys::kClanId), JsonData(std::string())}});
  });
  for (int32_t listCommand : {140001, 140002, 140003, 140004, 140016, 140023, 140027, 140037, 150002, 150003, 160001,
                              160005, 180001, 190001, 200001, 250009, 340001}) {
    server.SetReply(listCommand, [](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonData(JsonList()));
    });
  }
  // The battle's loading bundle: the player's wallet (empty), own squad
  // (no members) and the stage's drops (none).
  server.SetReply(130001, [](const FakeGameServer::Command&) {
    JsonObject reply;
    for (std::string_view key :
         {ProtocolKeys::kWallet1, ProtocolKeys::kWallet2, ProtocolKeys::kWallet3, ProtocolKeys::kPremium}) {
      reply.insert_or_assign(std::string(key), JsonData(std::string("0")));
    }
    return FakeGameServer::Element(0, JsonData(std::move(reply)));
  });
  server.SetReply(220017, [](const FakeGameServer::Command&) {
    JsonObject reply;
    reply.insert_or_assign(std::string(ProtocolKeys::kUserIdText), JsonData(std::string("user-1")));
    reply.insert_or_assign(std::string(ProtocolKeys::kSquadValues[1]), JsonData(std::string("0")));
    reply.insert_or_assign(std::string(ProtocolKeys::kSquadValues[3]), JsonData(std::string("0")));
    return FakeGameServer::Element(0, JsonData(std::move(reply)));
  });
  server.SetReply(170003, [](const FakeGameServer::Command&) {
    JsonObject reply;
    for (std::string_view key : {ProtocolKeys::kKindRecords, ProtocolKeys::kIdsA, ProtocolKeys::kIdsB,
                                 ProtocolKeys::kIdsC, ProtocolKeys::kIdsD}) {
      reply.insert_or_assign(std::string(key), JsonData(JsonList()));
    }
    return FakeGameServer::Element(0, JsonData(std::move(reply)));
  });
  // The daily reward's state, asked by a result panel with no free use left.
  server.SetReply(210021, [](const FakeGameServer::Command&) {
    JsonObject reply;
    for (std::string_view key : {ProtocolKeys::kSecondsLeft, ProtocolKeys::kRewardValue, ProtocolKeys::kStatus,
                                 ProtocolKeys::kRewardUsed, ProtocolKeys::kRewardLimit}) {
      reply.insert_or_assign(std::string(key), JsonData(std::string("0")));
    }
    return FakeGameServer::Element(0, JsonData(std::move(reply)));
  });
  server.SetReply(360006, [](const FakeGameServer::Command&) {
    JsonObject reply;
    for (std::string_view key : {ProtocolKeys::kSlotFirst, ProtocolKeys::kSlotSecond, ProtocolKeys::kSlotThird,
                                 ProtocolKeys::kSlotFourth, ProtocolKeys::kSlotFifth}) {
      reply.insert_or_assign(std::string(key), JsonData(int64_t{0}));
    }
    reply.insert_or_assign(std::string(ProtocolKeys::kSlotValues), JsonData(JsonList()));
    return FakeGameServer::Element(0, JsonData(std::move(reply)));
  });
  // The start-up's last requests: slot counters, the feature switch, the
  // boost list, the variant data and the item effects' end times.
  const auto object = [&server](int32_t command, JsonObject payload) {
    server.SetReply(command, [payload](const FakeGameServer::Command&) { return FakeGameServer::Element(0, payload); });
  };
  object(360003, JsonObject{{"preset_a", "0"}, {"preset_b", "0"}});
  object(410017, JsonObject{{"status", "0"}});
  object(360015, JsonObject{{"count", "0"}, {"boost_table1", JsonObject{}}, {"boost_table2", JsonObject{}}});
  object(180022, JsonObject{});
  object(410014, JsonObject{});
}

class SceneRunTest : public NetTest {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  // The demo content the build packs, beside the test programs' folders.
  static std::filesystem::path DemoDataDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return exe.parent_path().parent_path() / "content" / "data";
  }

  // What the session leaves alone: the battle and the models kept outside it.
  static void ResetModels() {
    ResetBattleState();
    CampaignProgressModel::Instance().Reset();
    PickupRegistry::Instance().Reset();
    BaseView::Instance().Reset();
    MainSceneController::ResetSceneFlags();
  }

  // The models reset, the tutorial skipped, and the demo content's data
  // made the built-in data, which the reloaded content then reads. The data
  // root stays the runtime's, so that stopping the runtime restarts the
  // application's paths with the other engine services.
  void EnterDemoContent() {
    ResetModels();
    BuildConfig::SkipTutorial = true;
    engine::Application::SetBuiltInDataPath(DemoDataDir().string());
    ReadContentAnew();
  }
  // The content read again from the data paths as they are now, the
  // transport's texts with it.
  void ReadContentAnew() {
    ClientSession::ReloadContent();
    WriteTexts(extraTexts_);
  }
  // The main scene as the client builds it, on the screen size the touches
  // assume; its start steps run in the next frame.
  static void BuildHomeScene() {
    ScreenResolution::SetResolution(1000, 500);
    SceneBuilders::NameLayers();
    MainSceneWindows::RegisterAll();
    SceneBuilders::BuildMainScene();
  }
  // What a run on the demo content leaves outside the session: the battle
  // and the models kept outside it; and the bundles and tables, which a
  // teardown may read again after the session's restart. The data paths
  // go with the runtime.
  static void LeaveDemoContent() {
    ResetModels();
    ClientSession::ReloadContent();
  }

  static GameFlowController& flow() { return GameFlowController::Instance(); }
  static MainSceneController* scene() { return SceneRefs::sceneController.Get(); }

  // Frames of the main scene (the loopback replies take real time) until
  // the condition holds; false at the bound.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step(kFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }

  // A tap on the ground at a world point, through the input driver.
  void TapGround(float x, float z) {
    engine::Camera* camera = SceneRefs::mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 s = camera->WorldToScreenPoint({x, 0.0f, z});
    engine::InputDriver::BeginTouch(0, {s.x, s.y});
    Step(kFrame);
    engine::InputDriver::EndTouch(0);
    Step(kFrame);
  }

  static bool ResultShown() {
    const CountUpRewardPanel* panel = WindowManager::Instance().Get<CountUpRewardPanel>();
    return panel != nullptr && panel->IsOpen();
  }

  // The flow's mode and state, the loader's pending requests and the
  // scene's set-up, for a failure's message.
  static std::string Where() {
    return "mode " + std::to_string(Code(flow().GetMode())) + " state " + std::to_string(Code(flow().GetState())) +
           " pending " + std::to_string(PlayerDataLoader::Instance().GetPendingMask()) + " setup " +
           std::to_string(scene() != nullptr && scene()->setupPending);
  }

  // The message boxes shown and the commands the server got, for a
  // failure's message.
  std::string Arrived() {
    std::string out;
    for (const Box& b : boxes()) out += "[box " + b.title + ": " + b.text + "] ";
    for (const std::string& a : server_->arrivals()) out += a + " ";
    return out + " queued " + std::to_string(net().commands().size()) + " net state " + std::to_string(net().GetState());
  }

  // The result window's continue: back home through the main scene's
  // rebuild, whose set-up ends the wait and opens the display again.
  void ContinueHome() {
    CountUpRewardPanel* panel = WindowManager::Instance().Get<CountUpRewardPanel>();
    ASSERT_NE(panel, nullptr);
    panel->Continue();
    EXPECT_EQ(flow().GetState(), FlowState::Idle);
    ASSERT_TRUE(RunUntil([] {
      const ServerWaitWindow* wait = WindowManager::Instance().Get<ServerWaitWindow>();
      return MainHudWindow::GetOpen() != nullptr && (wait == nullptr || !wait->IsOpen()) && scene() != nullptr &&
             !scene()->setupPending && MainSceneController::baseView;
    })) << Where() << " " << Arrived();
  }
};

}  // namespace game::testing
