// The account form's sign-up checks in their order, through the submit
// button, and the back button's way through the panels.

#include "game/screens/features/AccountFormWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "game/screens/features/WindowTestFixture_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// These tests cover the sign-up rules in two ways. The first calls SignUpRefusal directly with a
// fixed year, so its age limits do not drift with the calendar. The second works a real form by
// raising clicks on its buttons and watches panel visibility, the message box and the password
// after closing. The form's steps build on one another, so their order matters.
TEST(AccountSignUpTest, TheFirstFailingCheckRefusesInItsOrder) {
  constexpr int32_t kYear = 2026;
  // After the first case each row passes all checks before the one it aims at. The last two rows
  // mark the age limit: 2026 - 2014 = 12 is refused and 2026 - 2013 = 13 is accepted, even for 31
  // December.
  const struct {
    const char* name;
    const char* email;
    const char* password;
    const char* month;
    const char* day;
    const char* year;
    int32_t refusal;
  } cases[] = {
      {"", "bad", "short", "1", "1", "2000", AccountFormWindow::kNoNameText},  // the first check only
      {"Ana", "ana.example.org", "longenough", "1", "1", "2000", AccountFormWindow::kBadEmailText},
      {"Ana", "ana@example.org", "seven77", "1", "1", "2000", AccountFormWindow::kShortPasswordText},
      {"Ana", "ana@example.org", "eight888", "0", "1", "2000", AccountFormWindow::kBadDateText},
      {"Ana", "ana@example.org", "eight888", "13", "1", "2000", AccountFormWindow::kBadDateText},
      {"Ana", "ana@example.org", "eight888", "1", "0", "2000", AccountFormWindow::kBadDateText},
      {"Ana", "ana@example.org", "eight888", "1", "32", "2000", AccountFormWindow::kBadDateText},
      {"Ana", "ana@example.org", "eight888", "1", "1", "1900", AccountFormWindow::kBadDateText},
      {"Ana", "ana@example.org", "eight888", "1", "1", "2100", AccountFormWindow::kBadDateText},
      {"Ana", "ana@example.org", "eight888", "Month", "1", "2000", AccountFormWindow::kBadDateText},
      {"Ana", "ana@example.org", "eight888", "2", "30", "2000", AccountFormWindow::kBadDateText},
      {"Ana", "ana@example.org", "eight888", "12", "31", "2014", AccountFormWindow::kTooYoungText},
      {"Ana", "ana@example.org", "eight888", "12", "31", "2013", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccountFormWindow::SignUpRefusal(c.name, c.email, c.password, "Ana", "Lind", c.month, c.day, c.year,
                                               kYear),
              c.refusal)
        << c.email << " " << c.password << " " << c.month << "/" << c.day << "/" << c.year;
  }
}

class AccountFormTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Only the text the test compares is written; it must be there before the refusal looks it up.
    WriteTexts({{AccountFormWindow::kNoNameText, "Enter a display name."}});
    AccountFormWindow::RegisterWindow();
  }
};

TEST_F(AccountFormTest, TheSubmitRefusesWithTheFirstCheckAndBackWalksThePanels) {
  AccountFormWindow* form = OpenWindow<AccountFormWindow>();
  ASSERT_NE(form, nullptr);
  form->openSignUpButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(form->signUpPanel->IsVisible());
  EXPECT_FALSE(form->submitButton->IsEnabled()) << "until the consent is given";
  // The form listens for the click and then reads the toggle, so the state is set first and the
  // click raised after it.
  form->signUpConsentToggle->SetOn(true);
  form->signUpConsentToggle->Raise(UiEventKind::Click);
  EXPECT_TRUE(form->submitButton->IsEnabled());
  // Name and e-mail stay empty, so the name check has to win. The password also gives the closing
  // check at the end something to clear.
  form->passwordField->SetText("secret-pass");
  form->submitButton->Raise(UiEventKind::Click);
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), "Enter a display name.");
  // The box is dismissed before the walk through the panels goes on.
  PopupManager::Instance().CloseMessageBox();

  form->regionSelectorButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(form->regionListPanel->IsVisible());
  form->backButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(form->signUpPanel->IsVisible()) << "back from the regions goes to the sign-up";
  form->backButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(form->mainPanel->IsVisible());
  // The third click finds only the main panel showing, so this time the form itself closes.
  form->backButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(form->IsOpen());
  EXPECT_EQ(form->passwordField->GetText(), "") << "a closed form keeps no password";
}

}  // namespace
}  // namespace game
