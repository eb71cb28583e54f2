// The guide window as the tutorial's dialog service shows and hides it.
#include <gtest/gtest.h>

#include "game/core/ClientSession.h"
#include "game/flow/TutorialDialogService.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/screens/launcher/GuideMissionWindow.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// This path is not the one RegisterWindow uses, so the fixture can supply its own window prefab
// with a ready-made overlay.
constexpr const char* kGuidePath = "UI/Test/GuideMission";

class GuideMissionDialogTest : public testing::KitTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    KitTest::SetUp();
    InstallFixtureFont();
    MakeRoot();
    engine::GameObject* root = engine::GameObject::Create("Interface");
    WindowManager::Instance().SetRoot(root->transform());
    engine::Prefabs::Register(kGuidePath, [](engine::Transform* parent) {
      PrefabBuilder b("Window", parent);
      auto* window = b.Window<GuideMissionWindow>();
      // When no dialog prefab is registered, BuildDialog returns before it replaces the overlay.
      // This object then stands in for a built dialog, and the test can watch it across two
      // dialogs.
      window->overlay = engine::GameObject::Create("Overlay", b.root()->transform());
      return b.root();
    });
    WindowManager::Instance().AddRow<GuideMissionWindow>(70, kGuidePath, WindowLifetime::KeepForProcess);
    // The fixture adds its own row and prefab and skips RegisterWindow, so the dialog steps have
    // to be given here for the service to reach the window.
    GuideMissionWindow::GiveDialogSteps();
  }
  void TearDown() override {
    ClientSession::Restart();
    KitTest::TearDown();
  }
  static TutorialDialogService& Service() { return TutorialDialogService::Instance(); }
};

TEST_F(GuideMissionDialogTest, TwoDialogsReuseTheWindowAndTheSecondHidesTheOverlayFirst) {
  int completions = 0;
  Service().ShowDialog("first", true, [&] { ++completions; }, "");
  auto* window = WindowManager::Instance().Get<GuideMissionWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(window->text, "first");
  EXPECT_TRUE(window->mode);

  engine::Ref<engine::GameObject> overlay = window->overlay;
  Service().ShowDialog("second", false, nullptr, "voice_2");
  EXPECT_EQ(WindowManager::Instance().Get<GuideMissionWindow>(), window);
  EXPECT_EQ(window->text, "second");
  // The reference was taken before the second dialog. This check ends the test early if the object
  // is gone, ahead of the dereference below.
  ASSERT_TRUE(overlay);
  Service().HideOverlay();
  EXPECT_FALSE(overlay->activeSelf());

  Service().Hide();
  EXPECT_FALSE(window->IsOpen());
}

// The window is opened directly here, not through ShowDialog, so the service has no dialog of its
// own to hide. The test pins that Hide then leaves the window open.
TEST_F(GuideMissionDialogTest, HideWithNothingShowingLeavesAnOpenWindowAlone) {
  auto* window = WindowManager::Instance().GetOrCreate<GuideMissionWindow>();
  ASSERT_NE(window, nullptr);
  window->Open();
  Service().Hide();
  EXPECT_TRUE(window->IsOpen());
}

}  // namespace
}  // namespace game
