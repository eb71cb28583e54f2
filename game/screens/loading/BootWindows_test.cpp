// The start-up's windows as the boot drives them: the waiting time's
// window, the terms notice and the loading window.

#include <gtest/gtest.h>

#include <string>

#include "game/base/PlayerDataLoader.h"
#include "game/core/DurationFormatter.h"
#include "game/flow/BootTestFixture_test.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/platform/AccountSession.h"
#include "game/screens/loading/HubIconWindow.h"
#include "game/screens/loading/LoadingWindow.h"
#include "game/screens/loading/QuitNoticeWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/ServiceNoticePopup.h"
#include "game/ui/windows/WindowManager.h"
#include "game/core/Fixed.h"

namespace game {
namespace {

class BootWindowsTest : public BootFixture {
 protected:
  void SetUp() override {
    BootFixture::SetUp();
    LoadingWindow::RegisterWindow();
    HubIconWindow::RegisterWindow();
    QuitNoticeWindow::RegisterWindow();
  }
  // A closed window is destroyed: ask the manager, never a kept pointer.
  static HubIconWindow* OpenWaitWindow() {
    auto* window = WindowManager::Instance().Get<HubIconWindow>();
    return window != nullptr && window->IsOpen() ? window : nullptr;
  }
  void ReplyWaitSeconds(const char* seconds) {
    server_->SetReply(210001, [seconds](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonObject{{std::string(ProtocolKeys::kWaitSeconds), JsonData(std::string(seconds))}});
    });
  }
};

// The waiting time shows its seconds and cannot be dismissed; each answer
// to the recheck shows the new time, and a time of 0 closes the window.
TEST_F(BootWindowsTest, TheWaitingTimeCountsDownAndIsAskedAgainEvery30Seconds) {
  Boot().step = 14;
  PlayerDataLoader::Instance().waitSeconds = 75;
  Tick(0.0f);
  HubIconWindow* window = OpenWaitWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->button);
  EXPECT_FALSE(window->button->IsVisible()) << "the player cannot dismiss the wait";
  EXPECT_EQ(window->durationLabel->GetText(), DurationFormatter::Format(75));

  ReplyWaitSeconds("40");
  for (int i = 0; i < 124 && !Boot().recheckPending; ++i) Tick(0.25f);
  ASSERT_TRUE(TickUntil([&] { return !Boot().recheckPending; }));
  EXPECT_EQ(window->durationLabel->GetText(), DurationFormatter::Format(40));

  ReplyWaitSeconds("0");
  for (int i = 0; i < 124 && !Boot().recheckPending; ++i) Tick(0.25f);
  ASSERT_TRUE(TickUntil([&] { return Boot().step == 17; }));
  EXPECT_EQ(OpenWaitWindow(), nullptr);
}

// A waiting time the server imposes at the login opens the service notice
// with its seconds and reason, and the boot holds at the login.
TEST_F(BootWindowsTest, AServiceNoticeAtTheLoginOpensTheNoticeWindow) {
  Boot().step = 13;
  AccountSession::Instance().SetWaitSeconds(600);
  AccountSession::Instance().SetWaitReason(10001);
  Boot().OnLoginResult(AccountSession::AcceptedTextA);
  EXPECT_EQ(Boot().step, 13);
  auto* notice = WindowManager::Instance().Get<ServiceNoticePopup>();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsOpen());
}

// The boot's loading window is the loading window; regaining the focus
// keeps it and closes the waiting time's window.
TEST_F(BootWindowsTest, RegainingTheFocusRestartsAndKeepsTheLoadingWindow) {
  ASSERT_TRUE(TickUntil([&] { return Boot().step == 3; }));
  auto* loading = WindowManager::Instance().Get<LoadingWindow>();
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->IsOpen());
  EXPECT_EQ(Boot().loadingWindow.Get(), loading);
  Boot().step = 14;
  PlayerDataLoader::Instance().waitSeconds = 50;
  Tick();
  ASSERT_NE(OpenWaitWindow(), nullptr);
  Boot().OnApplicationFocus(false);
  Boot().OnApplicationFocus(true);
  EXPECT_EQ(OpenWaitWindow(), nullptr);
  EXPECT_EQ(WindowManager::Instance().Get<LoadingWindow>(), loading);
}

// Terms not yet accepted open the notice; its acceptance closes it and
// takes the boot on from the terms.
TEST_F(BootWindowsTest, TermsNotYetAcceptedOpenTheNoticeWhoseAcceptanceReturnsToTheVersionCheck) {
  server_->SetReply(120019, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, nullptr); });
  Boot().step = 13;
  Boot().OnTermsState(0);
  auto* terms = WindowManager::Instance().Get<QuitNoticeWindow>();
  ASSERT_NE(terms, nullptr);
  ASSERT_TRUE(terms->IsOpen());
  terms->OnAcceptClicked(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_FALSE(terms->IsOpen());
  EXPECT_TRUE(TickUntil([&] { return Boot().step != 23; })) << "the acceptance reached the boot";
}

}  // namespace
}  // namespace game
