/*
 * Drives the consent notice by raising clicks on its buttons or by calling its handlers directly,
 * and checks what is left behind: open message boxes, the stored consent key and the address given
 * to the in-app browser. The fixture opens the notice before each test, so the button handlers are
 * in place. Callbacks are set on the window itself, without going through the boot sequence step.
 */
#include "game/screens/loading/QuitNoticeWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "engine/platform/InAppBrowser.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/screens/SharedPopups.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class QuitNoticeTest : public testing::KitTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    KitTest::SetUp();
    InstallFixtureFont();
    // Large enough for rows 5027 to 5029, the question and the two captions the notice looks up.
    std::vector<std::string> texts(5100);
    texts[5027] = "Quit the game?";
    texts[5028] = "Quit";
    texts[5029] = "Stay";
    WriteResource("Texts/lang_keys.bytes", game::testing::EncodeStringTable({"k0"}));
    WriteResource("Texts/lang_en.bytes", game::testing::EncodeStringTable(texts));
    LocalizedStringTable::Instance().SwitchLanguage(0);
    MakeRoot();
    // Declining shows the shared message box, so its prefab has to be registered as well as the
    // notice's own.
    SharedPopups::RegisterPrefabs();
    QuitNoticeWindow::RegisterWindow();
    notice_ = WindowManager::Instance().GetOrCreate<QuitNoticeWindow>();
    ASSERT_NE(notice_, nullptr);
    notice_->Open();
  }
  void TearDown() override {
    ClientSession::Restart();
    KitTest::TearDown();
  }
  // A bare click without a sender, enough for handlers that ignore their event.
  static UiEvent Click() { return UiEvent(UiEventKind::Click, nullptr); }
  // Counts message boxes that are both in the open list and report themselves open; other windows,
  // such as the notice, fail the cast.
  static int OpenBoxes() {
    int open = 0;
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      if (dynamic_cast<MessageBoxPopup*>(handler) != nullptr && handler->IsOpen()) ++open;
    }
    return open;
  }
  QuitNoticeWindow* notice_ = nullptr;
};

TEST_F(QuitNoticeTest, DeclineAsksOnceUntilTheConfirmationIsCancelled) {
  notice_->declineButton->Raise(UiEventKind::Click);
  // The second click meets confirmationOpen already set and must not add a box.
  notice_->declineButton->Raise(UiEventKind::Click);
  EXPECT_EQ(OpenBoxes(), 1);
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->firstButton->gameObject()->GetComponentInChildren<Label2D>()->GetText(), "Quit");
  EXPECT_EQ(box->secondButton->gameObject()->GetComponentInChildren<Label2D>()->GetText(), "Stay");
  // Called directly, not through the box's second button, so this covers the notice's side of the
  // cancel: it stays open and the next Decline asks again.
  notice_->OnQuitCancelled(Click());
  EXPECT_TRUE(notice_->IsOpen());
  notice_->declineButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(notice_->confirmationOpen);
}

TEST_F(QuitNoticeTest, AcceptingStoresTheConsentAndRunsTheContinuation) {
  int continued = 0;
  notice_->continuation = [&] { ++continued; };
  notice_->acceptButton->Raise(UiEventKind::Click);
  EXPECT_EQ(continued, 1);
  // The fallback of 0 keeps a missing key distinct from stored consent.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(QuitNoticeWindow::kConsentKey, 0), 1);
}

TEST_F(QuitNoticeTest, AcceptingWithoutAContinuationOnlyStoresTheConsent) {
  // The continuation is empty here, and accepting must not try to call it.
  notice_->OnAcceptClicked(Click());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(QuitNoticeWindow::kConsentKey, 0), 1);
}

TEST_F(QuitNoticeTest, TheLinksOpenInTheInAppBrowser) {
  notice_->firstLinkButton->Raise(UiEventKind::Click);
  EXPECT_EQ(engine::InAppBrowser::url(), QuitNoticeWindow::kFirstLink);
  notice_->secondLinkButton->Raise(UiEventKind::Click);
  EXPECT_EQ(engine::InAppBrowser::url(), QuitNoticeWindow::kSecondLink);
}

}  // namespace
}  // namespace game
