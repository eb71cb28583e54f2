// The plain panel, opened through the window manager: its close button
// closes it, and a prefab without the button opens and closes through the
// framework alone.

#include "game/screens/launcher/PlainPanelWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/screens/WindowTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {
namespace {

class PlainPanelTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WriteTexts({}, {{std::string(PlainPanelWindow::kTextKey), "Build and defend."}});
    PlainPanelWindow::RegisterWindow();
  }
};

TEST_F(PlainPanelTest, TheCloseButtonClosesAndTheWindowIsKept) {
  PlainPanelWindow* panel = OpenWindow<PlainPanelWindow>();
  ASSERT_NE(panel, nullptr);
  Step();
  EXPECT_NE(WindowManager::Instance().DumpOpenWindows().find("Build and defend."), std::string::npos);
  Tap(0, -170);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(OpenWindow<PlainPanelWindow>(), panel);
  EXPECT_TRUE(panel->IsOpen());
}

TEST_F(PlainPanelTest, APrefabWithoutTheCloseButtonShowsAndCloses) {
  engine::Prefabs::Register(std::string(PlainPanelWindow::kPrefabPath), [](engine::Transform* parent) {
    PrefabBuilder b("BarePanel", parent);
    b.Window<PlainPanelWindow>();
    return b.root();
  });
  PlainPanelWindow* panel = OpenWindow<PlainPanelWindow>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsOpen());
  panel->Close();
  EXPECT_FALSE(panel->IsOpen());
}

}  // namespace
}  // namespace game
