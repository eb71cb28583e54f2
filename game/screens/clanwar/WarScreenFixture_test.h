#pragma once
// Test support only: the clan war screens against the fake game server, on
// a kit root with the kit's materials (the disabled look swaps a button's
// shader) and an empty answer to every command no test scripts.

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include "engine/media/Camera.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"

namespace game::testing {

// The war screens' kit root and server answers, as a part a fixture holds
// beside the API's fixture.
struct WarScreenPart {
  static void StartWarScreen(FakeGameServer& server) {
    KitMaterials::RegisterDefaults();
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    auto* camera = root->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    root->AddComponent<VeskerUI>()->interfaceCamera = camera;
    server.SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
  }
  // A touch down and up on the element: the kit's click.
  static void Tap(InteractiveElement2D* element) {
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
  }
  template <class T>
  static void Tap(const engine::Ref<T>& element) {
    Tap(element.Get());
  }
  // The message box on screen; null for none.
  static MessageBoxPopup* Box() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    return box != nullptr && box->IsOpen() ? box : nullptr;
  }
};

class WarScreenTest : public ApiTest, protected WarScreenPart {
 protected:
  using WarScreenPart::Box;
  void SetUp() override {
    ApiTest::SetUp();
    StartWarScreen(*server_);
  }
};

}  // namespace game::testing
