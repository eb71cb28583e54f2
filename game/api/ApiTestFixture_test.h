#pragma once
// Test support only: the server API against FakeGameServer (through the
// network test fixture), with the base scene's models at their defaults, a
// main scene controller, sound player and world label manager published in
// the scene references; the popups' prefabs come with the network fixture.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/GridPoint.h"
#include "game/json/JsonCodec.h"
#include "game/models/WalletAmounts.h"
#include "game/api/NetTestFixture_test.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
class Building;
struct FloatingTextRequest;
}  // namespace game

namespace game::testing {

// The client's network (as NetTest has it: the runtime, the resource root,
// the transport and the client's popups) with the main scene's parts.
class ApiTest : public ::testing::Test,
                protected engine::RuntimePart,
                protected engine::ResourceRootPart,
                protected TransportPart,
                protected ClientPopupsPart {
 protected:
  void SetUp() override;
  static constexpr float kFarStamp = 1.0e9f;

  // The main scene's parts on the client the transport started: after
  // StartClient, what a client starting again within a test runs again.
  void StartMainScene();
  // The client starts again over the files it saved, on the same server:
  // the session back to its start, then the client's set-up (a derived
  // fixture's own follows).
  void RestartClient();

  // A fresh client within one test, for a case of a table that must begin
  // as a test begins: the fixture's whole tear-down and set-up (a derived
  // fixture's with them), on a new runtime and a new server.
  void RestartSession() {
    TearDown();
    SetUp();
  }

  void TearDown() override;

  // The shown base, which the session does not hold.
  static void ResetModels();

  static void SetWallet(int32_t r1, int32_t r2, int32_t r3, int32_t premium);
  // The wallet the player-data reply answers with (the server's thread reads it).
  static void HoldWallet();
  static inline std::array<std::atomic<int32_t>, 4> heldWallet_{};
  static WalletAmounts Wallet();

  // A building of the shown base.
  static Building* AddBuilding(int32_t id, int32_t typeId, int32_t level, GridPoint cell = {4, 7});

  static const std::vector<int32_t>& Sounds();
  static const std::vector<FloatingTextRequest>& Texts();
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
  void AnswerPlayerDataWithWallet();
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
