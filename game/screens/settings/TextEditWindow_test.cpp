// The text window, opened through the window manager: the placeholder of
// its label's text becomes the build's contact line, a text without it
// stays, the extra element hides and the close button closes.

#include "game/screens/settings/TextEditWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/BuildConfig.h"
#include "game/screens/WindowTestFixture_test.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

class TextEditTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WriteTexts({}, {{std::string(TextEditWindow::kTextKey), "Mail {contact} or {contact}."}});
    TextEditWindow::RegisterWindow();
  }
};

TEST_F(TextEditTest, ThePlaceholderBecomesTheContactLineAndATextWithoutOneStays) {
  TextEditWindow* window = OpenWindow<TextEditWindow>();
  ASSERT_NE(window, nullptr);
  const std::string contact = BuildConfig::ContactText;
  EXPECT_EQ(window->textLabel->GetText(), "Mail " + contact + " or " + contact + ".");
  EXPECT_FALSE(window->hiddenElement->gameObject()->activeSelf());
  window->textLabel->SetText("No placeholder here");
  window->Open();
  EXPECT_EQ(window->textLabel->GetText(), "No placeholder here");
  window->closeButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window->IsOpen());
}

}  // namespace
}  // namespace game
