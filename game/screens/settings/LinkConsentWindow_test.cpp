// The help window with its consent link, external links and inquiry, on
// its own prefab against the fake game server through the real transport.

#include "game/screens/settings/LinkConsentWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <string>

#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "game/core/ServerConfig.h"
#include "game/screens/settings/ExternalLinksWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using testing::ApiTest;

// Every test starts on a freshly opened window with no stored consent and one known address for
// the first link. The window pointer is borrowed from the window manager, so a test must not
// delete it.
class LinkConsentWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    // A consent key left over from earlier would turn a test's first press into a second one,
    // which opens the address at once.
    engine::PlayerPrefs::DeleteAll();
    ServerConfig::SetLink(LinkConsentWindow::kFirstLink, "https://www.vesker.example/terms");
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    LinkConsentWindow::RegisterWindow();
    ExternalLinksWindow::RegisterWindow();
    window_ = OpenWindow<LinkConsentWindow>();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    // Preferences and links are process-wide, so both are put back here or they would reach the
    // tests that run later.
    engine::PlayerPrefs::DeleteAll();
    ServerConfig::SetLink(LinkConsentWindow::kFirstLink, "");
    ApiTest::TearDown();
  }
  // The ASSERT leaves this helper alone, not the test that called it, so the caller runs on after
  // a null element.
  void Tap(InteractiveElement2D* element) {
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
    Frame(0.25f);
  }
  // The list of opened addresses is not cleared between tests, so callers compare with a count
  // taken beforehand instead of expecting 0 or 1.
  static size_t Opened(const std::string& url) {
    const auto& urls = engine::Application::OpenedUrls();
    return static_cast<size_t>(std::count(urls.begin(), urls.end(), url));
  }

  LinkConsentWindow* window_ = nullptr;
};

TEST_F(LinkConsentWindowTest, TheConsentLinkOpensOnlyFromTheSecondPress) {
  const std::string terms = "https://www.vesker.example/terms";
  const size_t before = Opened(terms);
  Tap(window_->firstLinkButton.Get());
  EXPECT_EQ(Opened(terms), before) << "the first press asks for consent";
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(LinkConsentWindow::kConsentKey));
  ASSERT_TRUE(window_->IsOpen());
  Tap(window_->firstLinkButton.Get());
  EXPECT_EQ(Opened(terms), before + 1);
  EXPECT_FALSE(window_->IsOpen());
}

TEST_F(LinkConsentWindowTest, AnInquirySendsItsTextAndAnEmptyOneSendsNothing) {
  for (const char* text : {"", "The shop is stuck"}) {
    SCOPED_TRACE(text);
    // Taken anew in each round, because the fake server keeps the commands of the round before.
    const size_t before = server_->CommandsOf(260001).size();
    // The panels are put in the inquiry state by hand. Sending must swap them back for the empty
    // text as well.
    window_->inquiryPanel->SetVisible(true);
    window_->inquiryButtonPanel->SetVisible(false);
    window_->inquiryField->SetText(text);
    Tap(window_->sendInquiryButton.Get());
    Exchange();
    EXPECT_FALSE(window_->inquiryPanel->IsVisible());
    EXPECT_TRUE(window_->inquiryButtonPanel->IsVisible());
    const auto sent = server_->CommandsOf(260001);
    ASSERT_EQ(sent.size(), before + (*text != '\0' ? 1u : 0u));
    if (*text != '\0') {
      EXPECT_NE(JsonCodec::Serialize(sent.back().params).find(text), std::string::npos);
    }
  }
}

// The counter counts characters as the field does, not bytes.
TEST_F(LinkConsentWindowTest, TheRemainingCharactersCountTheTextsCharacters) {
  ASSERT_TRUE(window_->inquiryField);
  window_->inquiryField->maxLength = 10;
  const struct {
    const char* text;
    int64_t left;
  } cases[] = {{"", 10}, {"abc", 7}, {"\xC3\xA9\xC3\xA9\xC3\xA9", 7}, {"0123456789ab", 0}};
  // Three two-byte characters are 6 bytes but 3 UTF-16 units, so 10 - 3 leaves 7, where a byte
  // count would leave 4. Twelve characters against a limit of 10 give 0, not -2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    window_->inquiryField->SetText(c.text);
    EXPECT_EQ(window_->RemainingCharacters(), c.left);
  }
}

TEST_F(LinkConsentWindowTest, TheSecondWindowIsTheExternalLinks) {
  Tap(window_->secondWindowButton.Get());
  EXPECT_FALSE(window_->IsOpen());
  auto* links = WindowManager::Instance().Get<ExternalLinksWindow>();
  ASSERT_NE(links, nullptr);
  ASSERT_TRUE(links->IsOpen());
  // Counted after the window has opened, so the difference of one belongs to the button press
  // alone.
  const size_t before = Opened(std::string(ExternalLinksWindow::kLinks[2]));
  Tap(links->linkButtons[2].Get());
  EXPECT_EQ(Opened(std::string(ExternalLinksWindow::kLinks[2])), before + 1);
}

}  // namespace
}  // namespace game
