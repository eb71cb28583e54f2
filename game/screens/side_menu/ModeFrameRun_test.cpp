// The side menu from the home base: the main scene on the demo content,
// against the test server through the real transport and the frame loop;
// a touch on the heads-up display's menu button through the input driver
// opens the mode frame on its chat page, and its close button closes it.

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/io/FileIO.h"
#include "engine/media/Camera.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/screens/runs/SceneRunFixture_test.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/windows/PopupManager.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class ModeFrameRunTest : public testing::SceneRunTest {
 protected:
  void SetUp() override {
    SceneRunTest::SetUp();
    EnterDemoContent();
    ModeFrameWindow::currentMode = ModeFrameWindow::Mode::Clan;
    // The interface root and its materials, as the client registers them.
    VeskerUI::RegisterKitContent();
    BuildHomeScene();
    testing::ScriptSceneReplies(*server_);
    UseDemoStrings();
    Frame(kFrame);  // the scene's start steps
  }
  void TearDown() override {
    ModeFrameWindow::currentMode = ModeFrameWindow::Mode::Clan;
    LeaveDemoContent();
    SceneRunTest::TearDown();
  }

  // The demo content's string table in place of the fixture's, so that the
  // windows show the texts the client shows.
  void UseDemoStrings() {
    const std::string folder(LocalizedStringTable::kResourceFolder);
    for (const char* file : {"lang_keys.bytes", "lang_en.bytes"}) {
      const auto bytes = engine::FileIO::ReadAllBytes((DemoDataDir() / "Resources" / folder / file).string());
      ASSERT_TRUE(bytes) << file;
      WriteResource(folder + file, *bytes);
    }
    engine::Resources::UnloadUnusedAssets();
    ClientSession::ReloadContent();
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }

  // A tap on an interface element, through the input driver at its screen
  // point.
  void TapElement(const Element2D& element) {
    VeskerUI* root = VeskerUI::Find();
    ASSERT_TRUE(root != nullptr && root->interfaceCamera);
    const engine::Vector3 s = root->interfaceCamera->WorldToScreenPoint(element.transform()->position());
    engine::InputDriver::BeginTouch(0, {s.x, s.y});
    Step(kFrame);
    engine::InputDriver::EndTouch(0);
    Step(kFrame);
  }
  static ModeFrameWindow* OpenFrame() {
    ModeFrameWindow* frame = WindowManager::Instance().Get<ModeFrameWindow>();
    return frame != nullptr && frame->IsOpen() ? frame : nullptr;
  }
};

TEST_F(ModeFrameRunTest, TheHudsMenuButtonOpensTheSideMenuOnItsChatPage) {
  // The wait indicator stands in front of the HUD until the start-up's
  // replies are in: a player's tap lands on it before then.
  ASSERT_TRUE(RunUntil([] {
    return MainHudWindow::GetOpen() != nullptr && scene() != nullptr && !scene()->setupPending &&
           !PopupManager::Instance().IsWaitIndicatorShown();
  })) << Where() << " " << Arrived();
  MainHudWindow* hud = MainHudWindow::GetOpen();
  ASSERT_TRUE(hud->menuButton);
  hud->mainGroupE->SetVisible(true);
  TapElement(*hud->menuButton);
  ModeFrameWindow* frame = OpenFrame();
  ASSERT_NE(frame, nullptr) << WindowManager::Instance().DumpOpenWindows();
  EXPECT_TRUE(hud->sideMenuOpen);
  EXPECT_EQ(ModeFrameWindow::currentMode, ModeFrameWindow::Mode::Chat);
  EXPECT_EQ(frame->tabView->GetSelectedIndex(), Code(ModeFrameWindow::Mode::Chat));
  EXPECT_FALSE(hud->mainGroupE->IsVisible()) << "hidden while the menu is open";
  // The captions are the string table's texts, not their keys (set at the
  // elements' start steps, in the next frame).
  Step(kFrame);
  const std::string dump = WindowManager::Instance().DumpOpenWindows();
  EXPECT_NE(dump.find("MenuA: Battles"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("menu_"), std::string::npos) << dump;

  // The menu's requests put the wait indicator over the screen again: a tap
  // meets it, drawn on top, until their replies are in.
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance().IsWaitIndicatorShown(); })) << Where() << " " << Arrived();
  ASSERT_EQ(OpenFrame(), frame) << WindowManager::Instance().DumpOpenWindows();
  TapElement(*frame->closeButton);
  EXPECT_EQ(OpenFrame(), nullptr) << WindowManager::Instance().DumpOpenWindows();
  EXPECT_TRUE(hud->mainGroupE->IsVisible());

  // The button's press closes what is left of the side menu, so the next
  // tap opens it again, on the chat page.
  ModeFrameWindow::currentMode = ModeFrameWindow::Mode::Inbox;
  TapElement(*hud->menuButton);
  frame = OpenFrame();
  ASSERT_NE(frame, nullptr) << WindowManager::Instance().DumpOpenWindows();
  EXPECT_EQ(ModeFrameWindow::currentMode, ModeFrameWindow::Mode::Chat);
}

}  // namespace
}  // namespace game
