#pragma once
// Test support only: the transport's fixture (TransportTest) with the client
// around it, as the running client has it: the real account session (the
// user id and token), the player data, the client's popups (the tap notice
// of type-2 boxes among them) and the client's network step
// (ServerApi::NetworkUpdate). boxes() lists the boxes the transport has put
// up.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/SceneManager.h"
#include "engine/assets/Prefabs.h"
#include "game/api/ServerApiNetwork.h"
#include "game/api/TransportNotices.h"
#include "game/net/TransportTestFixture_test.h"
#include "game/platform/AccountSession.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/ui/windows/WaitIndicatorPopup.h"

namespace game {

// The client's popups around the transport, as a part: they show its boxes
// and indicators, and the boot scene its restart loads resets the queue.
class ClientPopupsPart : public TransportClient {
 public:
  // Registers the client's popups over the kit's (the screens' test program
  // gives its shared popups); none in the logic's programs.
  static inline void (*clientPopups)() = nullptr;

  struct Box {
    int32_t type;
    std::string title;
    std::string text;
    std::function<void()> onButton;
  };

  // Before the transport starts: the parts the popups step, write in and count on.
  void BindClient(engine::RuntimePart& runtime, engine::ResourceRootPart& resources, TransportPart& transport) {
    runtime_ = &runtime;
    resources_ = &resources;
    transport_ = &transport;
  }

  void SetUpAccount(const std::string& userId) override { AccountSession::Instance().SetUserId(userId); }
  // The client's popups on the kit's fixture font, and the boot scene the
  // restart loads: its boot sequence resets the queue.
  void SetUpClient() override {
    testing::ResetTextServices();
    resources_->WriteResource(BitmapFont::DescriptorPathFor(FontRegistry::kDemoFontName) + ".xml",
                              testing::FixtureFontXml());
    KitMaterials::RegisterDefaults();
    FontRegistry::Instance().LoadAll();
    PopupManager::RegisterPrefabs();
    engine::Prefabs::Register(std::string(PopupManager::kTapNoticePath), &NoticePopup::BuildPrefab);
    TransportNotices::Subscribe();
    if (clientPopups != nullptr) clientPopups();
    engine::SceneManager::RegisterScene(0, std::string(SceneSwitcher::kSceneNames[0]), [this] {
      ++transport_->restarts_;
      TransportPart::net().Reset();
    });
  }
  void TearDownClient() override {
    testing::ResetTextServices();
    boxes_.clear();
    seenBoxes_.clear();
  }
  void NetworkStep() override { ServerApi::NetworkUpdate(); }

  // Whether the wait indicator is up with its retry marker showing.
  static bool RetryMarkerShown() {
    WaitIndicatorPopup* indicator = PopupManager::Instance().GetWaitIndicator();
    return indicator != nullptr && indicator->retry && indicator->retry->IsVisible();
  }

  // The boxes put up since the last clear, oldest first: a tap notice (type
  // 2, whose tap runs the transport's callback) or a message box (type 1).
  // onButton closes the box as its tap or button does.
  std::vector<Box>& boxes() {
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      if (!handler->IsOpen() || Seen(handler)) continue;
      seenBoxes_.emplace_back(handler);
      engine::Ref<Screen2DHandler> ref(handler);
      // The restart's scene load comes in the next frame, as the engine's does.
      const auto close = [this, ref] {
        if (ref) ref->Close(false);
        runtime_->Step(0.0f);
      };
      // Only the tap notice carries a title.
      auto* notice = dynamic_cast<NoticePopup*>(handler);
      if (notice != nullptr && notice->title()) {
        boxes_.push_back({2, *notice->title(), notice->text().value_or(std::string()), close});
      } else if (auto* box = dynamic_cast<MessageBoxPopup*>(handler)) {
        boxes_.push_back({1, LabelText(box->titleLabel), LabelText(box->messageLabel), close});
      }
    }
    return boxes_;
  }

 protected:
  ~ClientPopupsPart() = default;

 private:
  bool Seen(const Screen2DHandler* handler) const {
    for (const auto& seen : seenBoxes_) {
      if (seen.Get() == handler) return true;
    }
    return false;
  }
  static std::string LabelText(const engine::Ref<Label2D>& label) { return label ? label->GetText() : std::string(); }

  engine::RuntimePart* runtime_ = nullptr;
  engine::ResourceRootPart* resources_ = nullptr;
  TransportPart* transport_ = nullptr;
  std::vector<Box> boxes_;
  std::vector<engine::Ref<Screen2DHandler>> seenBoxes_;
};

// The client's network: the runtime, the resource root, the transport and
// the client's popups, side by side.
class NetTest : public ::testing::Test,
                protected engine::RuntimePart,
                protected engine::ResourceRootPart,
                protected TransportPart,
                protected ClientPopupsPart {
 public:
  using ClientPopupsPart::clientPopups;

 protected:
  void SetUp() override { StartNet(); }
  void TearDown() override { StopNet(); }

  // A fresh client within one test, for a case of a table that must begin
  // as a test begins: the fixture's whole tear-down and set-up (a derived
  // fixture's with them), on a new runtime and a new server.
  void RestartSession() {
    TearDown();
    SetUp();
  }

  void StartNet() {
    StartRuntime();
    StartResourceRoot();
    BindClient(*this, *this, *this);
    StartTransport(*this, *this, this);
  }
  void StopNet() {
    StopTransport();
    StopRuntime();
    StopResourceRoot();
  }
};

}  // namespace game
