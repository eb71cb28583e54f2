/*
 * Lets a test ask the manager for a window by class and drive its life. Registration stores a
 * builder under a path, and the table row ties a window class to that path. Creating the window
 * then runs the builder, and the result hangs under the interface root. The counters in the test
 * window tell a first opening from a redraw.
 */
#pragma once
// Test support only: the window manager on the kit's fixture with an
// interface root, and two small window classes; TestWindow has a prefab at
// kTestPath and row 57 of the table.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/core/ClientSession.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using testing::KitTest;

class TestWindow : public Screen2DHandler {
 public:
  engine::Ref<Label2D> title;
  int shows = 0;
  int opens = 0;

  // Runs once however often the window is opened: two Open calls leave shows at 1, opens at 2 and
  // the title at "Opened 2".
  void Show() override {
    Screen2DHandler::Show();
    ++shows;
  }
  using Screen2DHandler::Open;
  void Open() override {
    Screen2DHandler::Open();
    ++opens;
    if (title) title->SetText("Opened " + std::to_string(opens));
  }
};

class OtherWindow : public Screen2DHandler {};

constexpr const char* kTestPath = "UI/Test/Window";

class WindowTest : public KitTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    KitTest::SetUp();
    InstallFixtureFont();
    MakeRoot();
    interfaceRoot_ = engine::GameObject::Create("Interface");
    manager().SetRoot(interfaceRoot_->transform());
    RegisterWindow<TestWindow>(kTestPath);
    manager().AddRow<TestWindow>(57, kTestPath);
  }
  void TearDown() override {
    KitTest::TearDown();
    ClientSession::Restart();
  }
  template <class T>
  static void RegisterWindow(const std::string& path, bool withScreen = true) {
    // Captures the flag by value, because the builder runs after this call has returned.
    engine::Prefabs::Register(path, [withScreen](engine::Transform* parent) {
      PrefabBuilder b("Window", parent);
      if (!withScreen) {
        b.root()->AddComponent<T>();
        return b.root();
      }
      T* window = b.Window<T>();
      // Must be decided at compile time: OtherWindow has no title member to bind.
      if constexpr (std::is_same_v<T, TestWindow>) {
        b.Label("Title", {0, 100}, {300, 30}).Text("Title").Bind(window->title);
      }
      return b.root();
    });
  }
  WindowManager& manager() { return WindowManager::Instance(); }

  engine::GameObject* interfaceRoot_ = nullptr;
};

}  // namespace
}  // namespace game
