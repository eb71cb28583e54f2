/*
 * Checks the console through its public face: the scale and style set at switch on, the way lines
 * are replaced or extended, and the close button. The console's state is static and outlives a
 * test, so the fixture restarts the client session on both sides of each one. The button test runs
 * real GUI passes through a small component and inspects the calls the engine recorded.
 */
#include "game/base/presentation/DebugConsole.h"

#include <gtest/gtest.h>

#include "engine/io/Screen.h"
#include "engine/media/GUI.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "game/core/ClientSession.h"
#include "game/data/AssetBundleManager.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Draws the overlay from the engine's GUI pass, as the start-up does.
class ConsoleDrawer : public engine::MonoBehaviour {
 public:
  void Update() override {}
  void OnGUI() override {
    if (DebugConsole::IsEnabled()) DebugConsole::Draw();
  }
};

// Restarting before the test gives it a console that is off and empty; restarting after it keeps
// its lines and flags from reaching other suites.
class DebugConsoleTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
};

TEST_F(DebugConsoleTest, TheFirstSwitchOnFixesTheScaleFromTheScreenHeight) {
  engine::Screen::SetResolution(640, 1136, true);
  DebugConsole::SetEnabled(true);
  // 1136 / 640 = 1.775, and ten times that, cut to a whole number, is the font size 17.
  EXPECT_FLOAT_EQ(DebugConsole::Scale(), 1.775f);
  EXPECT_EQ(DebugConsole::Style().fontSize, 17);
  EXPECT_TRUE(DebugConsole::Style().richText);
  // A second switch on keeps the first scale.
  engine::Screen::SetResolution(640, 640, true);
  DebugConsole::SetEnabled(true);
  EXPECT_FLOAT_EQ(DebugConsole::Scale(), 1.775f);
}

TEST_F(DebugConsoleTest, LocalVersionsReplaceLinesAndTheRestExtendThem) {
  DebugConsole::Append("tables.bundle", "before");  // off: nothing
  EXPECT_TRUE(DebugConsole::Lines().empty());
  DebugConsole::SetEnabled(true);
  DebugConsole::Append("extra.bundle", "a");  // no line yet: starts empty
  EXPECT_EQ(*DebugConsole::Lines().find("extra.bundle"), " | a");
  DebugConsole::ShowLocalVersions();
  // Copied by value, because the line itself is extended below and this start is compared with it
  // later.
  const std::string local = *DebugConsole::Lines().find("tables.bundle");
  DebugConsole::ShowServerVersions({{"tables.bundle", 4}}, {{"tables.bundle", 2048}});
  DebugConsole::Append("tables.bundle", "50%");
  const std::string line = *DebugConsole::Lines().find("tables.bundle");
  // A search backwards from position 0 can only match at the start, so this checks that the local
  // version is still the line's beginning.
  EXPECT_EQ(line.rfind(local, 0), 0u) << line;
  EXPECT_NE(line.find("4"), std::string::npos);
  EXPECT_NE(line.find("2048"), std::string::npos);
  EXPECT_NE(line.find("50%"), std::string::npos);
  // A second pass assigns the line afresh, which removes the server part and the appended "50%".
  DebugConsole::ShowLocalVersions();
  EXPECT_EQ(*DebugConsole::Lines().find("tables.bundle"), local);
  // A saved file that is no bundle appends nothing; a bundle without a
  // line shows an empty one.
  DebugConsole::RecordBundleFile("tables.bundle", 10, "/nonexistent/file");
  EXPECT_EQ(*DebugConsole::Lines().find("tables.bundle"), local);
  DebugConsole::RecordBundleFile("unlisted.bundle", 10, "/nonexistent/file");
  ASSERT_NE(DebugConsole::Lines().find("unlisted.bundle"), nullptr);
  EXPECT_EQ(*DebugConsole::Lines().find("unlisted.bundle"), "");
}

TEST_F(DebugConsoleTest, TheCloseButtonSwitchesItOffForGood) {
  engine::Screen::SetResolution(640, 1136, true);
  DebugConsole::SetEnabled(true);
  engine::GameObject::Create("Console")->AddComponent<ConsoleDrawer>();
  // One step runs a GUI pass, which records the button call examined below.
  Step(0.0f);
  EXPECT_TRUE(DebugConsole::IsEnabled());
  EXPECT_NE(DebugConsole::BuildText().find("tables.bundle"), std::string::npos);
  bool buttonSeen = false;
  for (const engine::GUICall& call : engine::GUI::LastFrameCalls()) {
    if (call.kind != engine::GUICallKind::Button) continue;
    buttonSeen = true;
    // The side is scale times 64, 1.775 * 64 = 113.6, and the button sits flush with the right
    // edge of the 640 wide screen.
    EXPECT_FLOAT_EQ(call.rect.width, 113.6f);
    EXPECT_FLOAT_EQ(call.rect.x, 640.0f - 113.6f);
  }
  EXPECT_TRUE(buttonSeen);
  // The press takes effect in the next GUI pass, when Draw asks for the button again, hence the
  // further step.
  engine::GUI::PressButtonForTesting(std::string(DebugConsole::kCloseCaption));
  Step(0.0f);
  EXPECT_FALSE(DebugConsole::IsEnabled());
  EXPECT_TRUE(DebugConsole::IsClosed());
}

}  // namespace
}  // namespace game
