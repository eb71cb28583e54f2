// The account link window against the fake account service: the page
// an opening picks, an issued code counting its 60 s down back to page 3,
// a typed code that moves the device to its account and restarts the
// client at scene 0, and the refusals on the error page.

#include "game/screens/settings/AccountLinkWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/platform/AccountTestFixture_test.h"

#include <string>

#include "engine/platform/SocialPlatform.h"
#include "engine/runtime/SceneManager.h"
#include "game/core/ServerConfig.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class AccountLinkWindowTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    AccountSession& session = NewSession();
    session.SetDeviceIdentity("device-a");
    for (const auto& [device, user] : {std::pair{"device-a", "u7"}, std::pair{"device-b", "u9"}}) {
      FakeAccountService::Account account;
      account.userId = user;
      accounts_->AddAccount(device, account);
    }
    session.SetUserId("u7");
    AccountLinkWindow::RegisterWindow();
  }
  AccountLinkWindow* Open() {
    auto* window = WindowManager::Instance().GetOrCreate<AccountLinkWindow>();
    if (window != nullptr) window->Open();
    return window;
  }
  static void Click(const engine::Ref<Button2D>& button) {
    ASSERT_TRUE(button);
    button->Raise(UiEventKind::Click);
  }
  bool ReachPage(AccountLinkWindow& w, int32_t page) {
    return TickUntil([&] { return w.CurrentPage() == page; });
  }
};

TEST_F(AccountLinkWindowTest, AnOpeningPicksThePageOfTheLinkState) {
  const struct {
    const char* platformUser;  // signed in to the platform
    std::optional<std::string> linked;
    int32_t page;
  } cases[] = {
      {AccountSession::kPlaceholder, std::nullopt, AccountLinkWindow::kNoPlatformPage},
      {"G:42", std::string("G:42"), AccountLinkWindow::kLinkedPage},
      {"G:42", std::string("G:7"), AccountLinkWindow::kErrorPage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    Session().SetPlatformUserId(c.platformUser);
    Session().SetLinkedPlatformId(c.linked);
    AccountLinkWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurrentPage(), c.page);
    EXPECT_EQ(w->framePanel->IsVisible(), true);
    w->Close();
    EXPECT_EQ(w->CurrentPage(), AccountLinkWindow::kRestPage);
  }
}

TEST_F(AccountLinkWindowTest, AnIssuedCodeCountsSixtySecondsBackToPageThree) {
  AccountLinkWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Click(w->requestCodeButton);
  ASSERT_TRUE(ReachPage(*w, AccountLinkWindow::kCodePage));
  EXPECT_EQ(w->codeLabel->GetText(), "C100001");
  EXPECT_FALSE(w->framePanel->IsVisible());
  const struct {
    float until;  // seconds after the page was entered, in 0.25 s frames
    int32_t page;
    std::string shown;
  } steps[] = {
      {0.25f, AccountLinkWindow::kCodePage, "60"},
      {59.5f, AccountLinkWindow::kCodePage, "1"},
      {59.75f, AccountLinkWindow::kCodePage, "0"},
      {60.0f, AccountLinkWindow::kLinkedPage, "0"},
  };
  float elapsed = 0.0f;
  for (const auto& step : steps) {
    for (; elapsed < step.until; elapsed += 0.25f) Tick(0.25f);
    EXPECT_EQ(w->CurrentPage(), step.page) << step.until;
    EXPECT_EQ(w->countdownLabel->GetText(), step.shown) << step.until;
  }
}

TEST_F(AccountLinkWindowTest, AnAcceptedCodeMovesTheDeviceAndRestartsAtSceneZero) {
  // A code the other device's account asked for.
  Session().SetUserId("u9");
  AccountLinkWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Click(w->requestCodeButton);
  ASSERT_TRUE(ReachPage(*w, AccountLinkWindow::kCodePage));
  const std::string code = w->codeLabel->GetText();
  Session().SetUserId("u7");

  const std::optional<std::string> first = SceneSwitcher::GetSceneName(0);
  ASSERT_TRUE(first.has_value());
  int loads = 0;
  engine::SceneManager::RegisterScene(0, *first, [] {});
  const int listener = engine::SceneManager::AddSceneLoadedListener([&](const engine::Scene&) { ++loads; });
  SceneSwitcher::Instance().SetCurrentScene(2);

  Click(w->enterCodeButton);
  EXPECT_EQ(w->CurrentPage(), AccountLinkWindow::kCodeEntryPage);
  EXPECT_TRUE(w->codeField->GetText().empty());
  w->codeField->SetText("WRONG");
  Click(w->submitCodeButton);
  ASSERT_TRUE(ReachPage(*w, AccountLinkWindow::kErrorPage));
  EXPECT_EQ(w->errorLabel->GetText(),
            std::string(AccountLinkWindow::kCodeRedeemPrefix) + std::string(FakeAccountService::kUnknownCode));
  EXPECT_EQ(loads, 0);

  Click(w->backButton);
  Click(w->enterCodeButton);
  w->codeField->SetText(code);
  Click(w->submitCodeButton);
  ASSERT_TRUE(TickUntil([&] { return loads > 0; }));
  EXPECT_EQ(SceneSwitcher::Instance().GetCurrentScene(), 0);
  EXPECT_EQ(accounts_->AccountOf("device-a"), "u9");
  engine::SceneManager::RemoveSceneLoadedListener(listener);
}

// The platform button signs the player in and links the account; a link
// the service refuses shows its text. Each case on a session of its own,
// with a window of its own.
class AccountLinkPlatformTest : public AccountLinkWindowTest, public ::testing::WithParamInterface<size_t> {
 public:
  static constexpr size_t kCaseCount = 2;
};

TEST_P(AccountLinkPlatformTest, ThePlatformButtonSignsInAndLinks) {
  server_->ServeSigned("/" + std::string(ServerConfig::kWebUserIdPath), kAccountSuffix,
                       [](const FakeGameServer::Signed&) { return std::string(R"({"result":"web-1"})"); });
  AddBridge();  // the platform's proofs come through it
  const struct {
    const char* name;
    const char* userId;
    int32_t page;
    std::string error;
    std::string linked;
  } cases[] = {
      {"an account the service does not know", "u404", AccountLinkWindow::kErrorPage,
       std::string(AccountLinkWindow::kLinkPrefix) + std::string(FakeAccountService::kUnknownAccount), ""},
      {"a free player", "u7", AccountLinkWindow::kLinkedPage, "", "42"},
  };
  static_assert(sizeof(cases) / sizeof(cases[0]) == kCaseCount);
  const auto& c = cases[GetParam()];
  SCOPED_TRACE(c.name);
  AccountSession& session = NewSession();
  session.SetDeviceIdentity("device-a");
  session.SetUserId(c.userId);
  // Not signed in yet: the button's sign-in prompts, then links.
  engine::SocialPlatform::ScriptNextAuthenticate(true, {"Ayla", "G:42"});
  engine::IdentitySignature proof;
  proof.publicKeyUrl = "https://keys.invalid/k1.cer";
  proof.signature = {0xde, 0xad, 0xbe, 0xef, 0x01};
  proof.timestamp = 1700000000123;
  engine::SocialPlatform::ScriptNextSignature(proof);
  AccountLinkWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(ReachPage(*w, AccountLinkWindow::kNoPlatformPage));
  Click(w->platformButton);
  ASSERT_TRUE(ReachPage(*w, c.page)) << w->CurrentPage();
  if (!c.error.empty()) {
    EXPECT_EQ(w->errorLabel->GetText(), c.error);
  }
  EXPECT_EQ(Session().GetLinkedPlatformId().value_or(""), c.linked);
}

INSTANTIATE_TEST_SUITE_P(Links, AccountLinkPlatformTest,
                         ::testing::Range(size_t{0}, AccountLinkPlatformTest::kCaseCount));

}  // namespace
}  // namespace game
