#pragma once
// Test support only: the server API against FakeGameServer (through the
// network test fixture), with the base scene's models at their defaults, a
// main scene controller, sound player and world label manager published in
// the scene references; the popups' prefabs come with the network fixture.

#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/api/ServerApi.h"
#include "game/base/BaseView.h"
#include "game/models/BaseServerValues.h"
#include "game/models/ClanWarState.h"
#include "game/base/Building.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/core/ClientSession.h"
#include "game/data/ResourceBundle.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/net/ProtocolKeys.h"
#include "game/models/WalletAmounts.h"
#include "game/models/FriendListService.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/api/NetTestFixture_test.h"
#include "game/platform/AccountSession.h"
#include "game/core/BuildConfig.h"
#include "game/scene/MainSceneController.h"
#include "game/models/SceneFlags.h"
#include "game/models/PlayerWallet.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game::testing {

// The client's network (as NetTest has it: the runtime, the resource root,
// the transport and the client's popups) with the main scene's parts.
class ApiTest : public ::testing::Test,
                protected engine::RuntimePart,
                protected engine::ResourceRootPart,
                protected TransportPart,
                protected ClientPopupsPart {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    StartRuntime();
    StartResourceRoot();
    BindClient(*this, *this, *this);
    StartTransport(*this, *this, this);  // the popups' prefabs and the signed-in user come with it
    StartMainScene();
  }
  static constexpr float kFarStamp = 1.0e9f;

  // The main scene's parts on the client the transport started: after
  // StartClient, what a client starting again within a test runs again.
  void StartMainScene() {
    ResetModels();
    // The own base is shown, whatever visit an earlier test in this
    // process left open.
    SceneFlags::visitView = false;
    SceneFlags::baseView = true;  // a battle test may end in a battle's view

    AccountSession::Instance().SetUserId(userId_);
    // The scene of the client that ran before goes with it.
    if (scene_) engine::Object::DestroyImmediate(scene_.Get());
    engine::GameObject* scene = engine::GameObject::Create("MainScene");
    scene_ = scene;
    SceneRefs::sceneController = scene->AddComponent<MainSceneController>();
    SceneRefs::soundPlayer = scene->AddComponent<SoundPlayer>();
    SceneRefs::worldLabels = scene->AddComponent<WorldLabelManager>();
    // The controller starts now, and its own periodic notice poll is kept
    // out of the way, so a test begins on a started scene with an empty
    // queue and counts only the commands it sends.
    Step(0.0f);
    SceneRefs::sceneController->noticeStamp = kFarStamp;
    AnswerPlayerDataWithWallet();
    net().Clear();
  }
  // The client starts again over the files it saved, on the same server:
  // the session back to its start, then the client's set-up (a derived
  // fixture's own follows).
  void RestartClient() {
    ClientSession::Restart();
    StartClient();
    StartMainScene();
  }

  // A fresh client within one test, for a case of a table that must begin
  // as a test begins: the fixture's whole tear-down and set-up (a derived
  // fixture's with them), on a new runtime and a new server.
  void RestartSession() {
    TearDown();
    SetUp();
  }

  void TearDown() override {
    // A guarded call's refusing state must not reach the next test.
    BuildConfig::SuppressItemReports = false;
    ResetModels();
    StopTransport();
    StopRuntime();
    StopResourceRoot();
  }

  // The shown base, which the session does not hold.
  static void ResetModels() {
    BaseView::Instance().Reset();
    BaseServerValues::Instance().Reset();
    BaseView::Instance().lastRemovedPosition = {};
    ClanWarState::Instance().Reset();
  }

  static void SetWallet(int32_t r1, int32_t r2, int32_t r3, int32_t premium) {
    PlayerWallet::ReplaceAmounts({r1, r2, r3, premium});
    HoldWallet();
  }
  // The wallet the player-data reply answers with (the server's thread reads it).
  static void HoldWallet() {
    const WalletAmounts held = Wallet();
    for (size_t i = 0; i < held.size(); ++i) heldWallet_[i].store(held[i]);
  }
  static inline std::array<std::atomic<int32_t>, 4> heldWallet_{};
  static WalletAmounts Wallet() { return AmountsOf(PlayerWallet::GetWallet()); }

  // A building of the shown base.
  static Building* AddBuilding(int32_t id, int32_t typeId, int32_t level, GridPoint cell = {4, 7}) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = typeId;
    record->level = level;
    record->cell = cell;
    record->footprint = {3, 3};
    record->state = Building::kStateIdle;
    return BaseView::Instance().CreateBuildingObject(record);
  }

  static const std::vector<int32_t>& Sounds() { return SceneRefs::soundPlayer->played(); }
  static const std::vector<FloatingTextRequest>& Texts() { return SceneRefs::worldLabels->requestedTexts(); }
  static bool WaitShown() { return PopupManager::Instance().IsWaitIndicatorShown(); }

  // The main scene's object of the client now running.
  engine::Ref<engine::GameObject> scene_;

  // A window of that class on a bare prefab of its own, under that row.
  template <class W>
  static void Register(int32_t row) {
    const std::string path = "Test/" + WindowManager::WindowKey<W>();
    WindowManager::Instance().AddRow<W>(row, path);
    engine::Prefabs::Register(path, [](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create("Window", parent);
      root->AddComponent<W>();
      return root;
    });
  }
  // The window, created on first use, opened.
  template <class W>
  static W* OpenWindow() {
    W* window = WindowManager::Instance().GetOrCreate<W>();
    if (window != nullptr) window->Open();
    return window;
  }

  // The server's reply to every later command of that number.
  void ScriptReply(int32_t command, JsonData payload, int64_t code = 0) {
    server_->SetReply(command, [payload, code](const FakeGameServer::Command&) {
      return FakeGameServer::Element(code, payload);
    });
  }
  // The player-data request (a war record the HUD takes asks for it)
  // answered with the wallet the client held when the fixture last set it
  // (or now), so its reply changes nothing the test looks at.
  void AnswerPlayerDataWithWallet() {
    HoldWallet();
    server_->SetReply(130001, [](const FakeGameServer::Command&) {
      JsonObject reply;
      const std::string_view keys[] = {ProtocolKeys::kWallet1, ProtocolKeys::kWallet2, ProtocolKeys::kWallet3,
                                       ProtocolKeys::kPremium};
      for (size_t i = 0; i < heldWallet_.size(); ++i) {
        reply.insert_or_assign(std::string(keys[i]), JsonData(std::to_string(heldWallet_[i].load())));
      }
      return FakeGameServer::Element(0, JsonData(std::move(reply)));
    });
  }
  // Sends what is queued and applies the replies.
  void Exchange() {
    Advance(0.5f);
    ASSERT_TRUE(Flush());
  }
  // The parameters the server last received for the command.
  std::string Params(int32_t command) { return JsonCodec::Serialize(server_->CommandsOf(command).back().params); }
  // The command queued last.
  static std::shared_ptr<ServerRequest> Last() { return net().commands().back(); }
  // The text of the type-2 box put up, closed again; empty for none.
  std::string TakeNotice() {
    Frame(0.0f);
    NoticePopup* notice = PopupManager::Instance().GetNotice();
    if (notice == nullptr || !notice->IsOpen()) return {};
    std::string text = notice->activeLabel() ? notice->activeLabel()->GetText() : std::string("?");
    PopupManager::Instance().CloseNotice();
    Frame(0.0f);
    return text;
  }
};

}  // namespace game::testing
