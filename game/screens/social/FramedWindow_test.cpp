// The framed window's social buttons: which shows for the sign-in state,
// the frame behind switch 82, an absent frame, and listeners added once.

#include "game/screens/social/FramedWindow.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/platform/SocialSdk.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

// Builds the window by hand instead of from a prefab: both buttons are children of the frame, and
// the references are set directly.
class FramedWindowTest : public testing::KitTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    KitTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("window");
    window_ = root->AddComponent<FramedWindow>();
    engine::GameObject* frame = engine::GameObject::Create("frame", root->transform());
    window_->frameElement = frame->AddComponent<Element2D>();
    window_->loginButton = engine::GameObject::Create("login", frame->transform())->AddComponent<Button2D>();
    window_->shareButton = engine::GameObject::Create("share", frame->transform())->AddComponent<Button2D>();
  }
  void TearDown() override {
    ClientSession::Restart();
    KitTest::TearDown();
  }
  // The sign-in result is scripted before the login call that uses it, and the state is checked
  // only after a further step. It stays signed in until LogOut.
  void SignIn() {
    engine::SocialSdk::Init([] {});
    Step();
    engine::AccessToken token;
    token.tokenString = "token";
    token.userId = "fb7";
    engine::SocialSdk::ScriptNextLoginSuccess(token);
    engine::SocialSdk::LogInWithReadPermissions({}, [](const engine::LoginResult&) {});
    Step();
    ASSERT_TRUE(engine::SocialSdk::isLoggedIn());
  }
  FramedWindow* window_ = nullptr;
};

TEST_F(FramedWindowTest, ButtonsFollowTheSignInAndTheFrameSwitch) {
  const struct {
    bool frameSwitch;
    bool signedIn;
  } cases[] = {{true, false}, {true, true}, {false, true}};
  // Order matters: the sign-in carries over from one case to the next, so the signed-out case must
  // come first.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frameSwitch << c.signedIn);
    BuildConfig::switches[FramedWindow::kFrameSwitch] = c.frameSwitch;
    if (c.signedIn && !engine::SocialSdk::isLoggedIn()) SignIn();
    window_->Refresh();
    EXPECT_EQ(window_->frameElement->IsVisible(), c.frameSwitch) << "switch off: hidden after the content refresh";
    EXPECT_EQ(window_->loginButton->IsVisible(), !c.signedIn);
    // In the last case the share button still reports visible inside a hidden frame, so this
    // checks the button's own flag, not what is on screen.
    EXPECT_EQ(window_->shareButton->IsVisible(), c.signedIn);
  }
  engine::SocialSdk::LogOut();
  // The buttons do not follow the logout by themselves; this call reads the state again and swaps
  // them.
  window_->RefreshIfReady();
  EXPECT_TRUE(window_->loginButton->IsVisible());
  EXPECT_FALSE(window_->shareButton->IsVisible());
}

TEST_F(FramedWindowTest, ListenersAreAddedOnceAndAMissingFrameSkipsTheContentRefresh) {
  window_->Show();
  window_->Show();
  EXPECT_EQ(window_->loginButton->GetListenerCount(UiEventKind::Press), 1);
  EXPECT_EQ(window_->shareButton->GetListenerCount(UiEventKind::Press), 1);

  window_->frameElement = nullptr;
  // Nobody signs in during this test, so a content refresh would show the login button; its
  // staying hidden proves the refresh was skipped.
  window_->loginButton->SetVisible(false);
  window_->RefreshIfReady();
  EXPECT_FALSE(window_->loginButton->IsVisible()) << "no frame: no content refresh";
}

}  // namespace
}  // namespace game
