// The account form's sign-up checks in their order, through the submit
// button, and the back button's way through the panels; the link state of
// the e-mail account and the providers, the provider buttons, the links,
// the captions and the listeners a second refresh leaves.

#include "game/screens/settings/AccountFormWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/io/Application.h"
#include "game/core/ClientSession.h"
#include "game/platform/AccountWebClient.h"
#include "game/platform/AccountWebService.h"
#include "game/screens/WindowTestFixture_test.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// The check is a static function, so these cases run without a window. Most rows break one field
// and leave the rest valid, and the first row breaks name, e-mail and password at once to show
// that the name is reported first.
TEST(AccountSignUpTest, TheFirstFailingCheckRefusesInItsOrder) {
  // The year is handed in, so the age cases do not depend on the clock. Only the year takes part:
  // 2026 - 2013 = 13 passes even for a birthday on December 31, while 2026 - 2014 = 12 is refused.
  constexpr int32_t kYear = 2026;
  const struct {
    const char* name;
    const char* email;
    const char* password;
    const char* month;
    const char* day;
    const char* year;
    // The text id of the refusal, or 0 when every check passes.
    int32_t refusal;
  } cases[] = {
      {"", "bad", "short", "1", "1", "2000", AccountFormWindow::kNoNameText},  // the first check only
      {"Ana", "ana.example.org", "longenough", "1", "1", "2000", AccountFormWindow::kBadEmailText},
      {"Ana", "ana@example.org", "seven77", "1", "1", "2000", AccountFormWindow::kShortPasswordText},
      // Seven characters of more bytes than eight are still seven.
      {"Ana", "ana@example.org", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", "1", "1", "2000",
       AccountFormWindow::kShortPasswordText},
      {"Ana", "ana@example.org", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", "12", "31", "2013", 0},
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
  // Both names are filled in here, so no row can be refused for them; the second table covers
  // those.
  for (const auto& c : cases) {
    EXPECT_EQ(AccountFormWindow::SignUpRefusal(c.name, c.email, c.password, "Ana", "Lind", c.month, c.day, c.year,
                                               kYear),
              c.refusal)
        << c.email << " " << c.password << " " << c.month << "/" << c.day << "/" << c.year;
  }
  // The two names come after the password and before the date.
  const struct {
    const char* first;
    const char* second;
    // With seven characters beside an empty first name, the password's refusal must win.
    const char* password;
    // Month 13 would be a bad date by itself, so a row that has it and still expects a name's
    // refusal proves that the names are checked before the date.
    const char* month;
    int32_t refusal;
  } names[] = {
      {"", "Lind", "eight888", "1", AccountFormWindow::kNoFirstNameText},
      {"", "", "eight888", "13", AccountFormWindow::kNoFirstNameText},
      {"", "Lind", "seven77", "1", AccountFormWindow::kShortPasswordText},
      {"Ana", "", "eight888", "13", AccountFormWindow::kNoSecondNameText},
  };
  // The display name, e-mail, day and year stay valid, so a refusal can only come from the columns
  // of this table. With both names empty, the first one is reported.
  for (const auto& c : names) {
    EXPECT_EQ(AccountFormWindow::SignUpRefusal("Ana", "ana@example.org", c.password, c.first, c.second, c.month, "1",
                                               "2000", kYear),
              c.refusal)
        << "'" << c.first << "' '" << c.second << "'";
  }
}

// Gives each test a restarted session, a small text table and a registered form. The web service
// is left to the tests, which ask for it through Service() when they need it.
class AccountFormTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    WindowTest::SetUp();
    // The one-letter texts let a test join the captions into one string and read off which id went
    // to which label. Ids 2263 to 2265 are the confirmations, and their letters do not follow the
    // id order: A belongs to 2264.
    WriteTexts({{AccountFormWindow::kNoNameText, "Enter a display name."},
                {2236, "a"},
                {2231, "b"},
                {2235, "c"},
                {2230, "d"},
                {2237, "e"},
                {2238, "f"},
                {2239, "g"},
                {2263, "confirm B"},
                {2264, "confirm A"},
                {2265, "confirm C"},
                {AccountFormWindow::kLinkedMessage, "Your account is linked."}});
    // The tests open the form by its type, so it has to be registered before their bodies run.
    AccountFormWindow::RegisterWindow();
  }
  // The runtime restarts the application (its opened addresses with it).
  void TearDown() override {
    ClientSession::Restart();
    WindowTest::TearDown();
  }
  // Creates the service on first use and returns the same instance afterwards. The result is
  // dereferenced right after AddComponent, so the component must have made itself the instance by
  // then.
  static AccountWebService& Service() {
    if (AccountWebService::Instance() == nullptr) engine::GameObject::Create("web")->AddComponent<AccountWebService>();
    return *AccountWebService::Instance();
  }
  // Tells whether an address is among those opened so far; it checks neither the order nor how
  // often it was opened.
  static bool Opened(std::string_view address) {
    const auto& urls = engine::Application::OpenedUrls();
    return std::find(urls.begin(), urls.end(), address) != urls.end();
  }
};

TEST_F(AccountFormTest, NothingLinkedShowsTheLoginAndEveryProviderButton) {
  Service();
  AccountFormWindow* form = OpenWindow<AccountFormWindow>();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->IsOpen());
  EXPECT_TRUE(form->loginGroupA->IsVisible());
  EXPECT_TRUE(form->loginButton->IsVisible());
  EXPECT_FALSE(form->linkedView->IsVisible());
  // The button and the mark of a provider are opposites: the button offers a link, the mark shows
  // one that exists.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(form->providerButtons[i]->IsVisible()) << i;
    EXPECT_FALSE(form->providerMarks[i]->IsVisible()) << i;
  }
  // The nine captions take their texts in their order.
  std::string captions;
  // Seven texts serve nine labels: a and b come twice, so the joined string also catches two
  // labels that were swapped.
  for (const auto& label : form->captionLabels) captions += label->GetText();
  EXPECT_EQ(captions, "abcdbaefg");
  // The two newsletter toggles start differently: off for linking an account, on for signing up.
  EXPECT_FALSE(form->linkNewsletterToggle->IsOn());
  EXPECT_TRUE(form->signUpNewsletterToggle->IsOn());
}

TEST_F(AccountFormTest, ALinkedAccountAndProviderAnnounceTheLinkAndClose) {
  // The identities are stored before the form opens, because its first look at the link state is
  // what this test is about.
  Service().StoreLinkedIdentity(AccountWebService::kOwnAccountKey, "7", "Ana", false);
  // Only the provider at index 1 is linked, so index 0 can show below that an unlinked provider
  // keeps its button.
  Service().StoreLinkedIdentity(AccountWebService::kProviderKeys[1], "8", "Ana B", false);
  AccountFormWindow* form = OpenWindow<AccountFormWindow>();
  ASSERT_NE(form, nullptr);
  // The form has already closed itself when OpenWindow returns, but the object remains and its
  // elements can still be examined.
  EXPECT_FALSE(form->IsOpen());
  EXPECT_TRUE(form->linkedView->IsVisible());
  EXPECT_EQ(form->linkedAccountLabel->GetText(), "Ana");
  EXPECT_FALSE(form->loginButton->IsVisible());
  EXPECT_FALSE(form->providerButtons[1]->IsVisible());
  EXPECT_TRUE(form->providerMarks[1]->IsVisible());
  EXPECT_TRUE(form->providerButtons[0]->IsVisible());
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), "Your account is linked.");
}

TEST_F(AccountFormTest, AProviderButtonStartsItsLinkAndCaptionsTheConfirmation) {
  Service();
  auto* client = engine::GameObject::Create("client")->AddComponent<AccountWebClient>();
  client->accountServiceBase = "https://accounts.example.org";
  AccountFormWindow* form = OpenWindow<AccountFormWindow>();
  ASSERT_NE(form, nullptr);
  const char* captions[] = {"confirm A", "confirm B", "confirm C"};
  // The buttons are clicked one after another on the same form, so each click must replace the
  // pending provider and the caption left by the one before.
  for (size_t i = 0; i < 3; ++i) {
    form->providerButtons[i]->Raise(UiEventKind::Click);
    EXPECT_EQ(client->pendingLinkProvider, AccountWebService::kProviderKeys[i]);
    EXPECT_EQ(form->confirmButton->GetText(), captions[i]);
  }
  const struct {
    engine::Ref<Button2D> button;
    std::string_view address;
  } links[] = {{form->helpLinkButton, AccountFormWindow::kHelpAddress},
               {form->consentTermsButton, AccountFormWindow::kTermsAddress},
               {form->signUpPrivacyButton, AccountFormWindow::kPrivacyAddress}};
  // The three buttons lead to three different addresses, so a button wired to another's address
  // fails its own row.
  for (const auto& l : links) {
    l.button->Raise(UiEventKind::Click);
    EXPECT_TRUE(Opened(l.address)) << l.address;
  }
}

TEST_F(AccountFormTest, ASecondRefreshLeavesOneHandlerPerButton) {
  Service();
  AccountFormWindow* form = OpenWindow<AccountFormWindow>();
  ASSERT_NE(form, nullptr);
  // The opening has refreshed the form once; this call would double the handlers if binding only
  // added to them, and one click would then act twice.
  form->Refresh();
  for (const Button2D* button : {form->providerButtons[0].Get(), form->helpLinkButton.Get(), form->loginButton.Get(),
                                 form->consentPrivacyButton.Get()}) {
    EXPECT_EQ(button->GetListenerCount(UiEventKind::Click), 1);
  }
  // This toggle is counted on Press, unlike the buttons above, which are counted on Click.
  EXPECT_EQ(form->linkConsentToggle->GetListenerCount(UiEventKind::Press), 1);
}

TEST_F(AccountFormTest, TheSubmitRefusesWithTheFirstCheckAndBackWalksThePanels) {
  AccountFormWindow* form = OpenWindow<AccountFormWindow>();
  ASSERT_NE(form, nullptr);
  form->openSignUpButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(form->signUpPanel->IsVisible());
  EXPECT_FALSE(form->submitButton->IsEnabled()) << "until the consent is given";
  // The state is set before the click is raised, so a handler that reads the toggle finds it on.
  form->signUpConsentToggle->SetOn(true);
  form->signUpConsentToggle->Raise(UiEventKind::Click);
  EXPECT_TRUE(form->submitButton->IsEnabled());
  // Eleven characters satisfy the password check, yet the empty display name is still reported
  // first. The same text serves the last expectation, that closing the form clears it.
  form->passwordField->SetText("secret-pass");
  form->submitButton->Raise(UiEventKind::Click);
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), "Enter a display name.");
  PopupManager::Instance().CloseMessageBox();

  // The region list is opened from the sign-up, so back has to return there first; the next back
  // reaches the main panel and the third closes the form.
  form->regionSelectorButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(form->regionListPanel->IsVisible());
  form->backButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(form->signUpPanel->IsVisible()) << "back from the regions goes to the sign-up";
  form->backButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(form->mainPanel->IsVisible());
  form->backButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(form->IsOpen());
  EXPECT_EQ(form->passwordField->GetText(), "") << "a closed form keeps no password";
}

}  // namespace
}  // namespace game
