// The three-page window, opened through the window manager: it starts on
// page 1, the arrows wrap, the toggles pick their page, and a later opening
// keeps the page shown last.

#include "game/screens/settings/PagedInfoWindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/screens/WindowTestFixture_test.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

class PagedInfoTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    PagedInfoWindow::RegisterWindow();
    window_ = OpenWindow<PagedInfoWindow>();
    ASSERT_NE(window_, nullptr);
  }
  std::vector<bool> Toggles() const {
    std::vector<bool> on;
    for (const auto& toggle : window_->pageToggles) on.push_back(toggle->IsOn());
    return on;
  }
  PagedInfoWindow* window_ = nullptr;
};

TEST_F(PagedInfoTest, TheArrowsWrapAndTheTogglesFollowThePage) {
  EXPECT_EQ(window_->currentPage(), 1);
  EXPECT_EQ(Toggles(), (std::vector<bool>{true, false, false}));
  Tap(-300, 0);  // previous on page 1
  EXPECT_EQ(window_->currentPage(), 3);
  EXPECT_EQ(Toggles(), (std::vector<bool>{false, false, true}));
  Tap(300, 0);  // next on page 3
  EXPECT_EQ(window_->currentPage(), 1);
  window_->nextButton->Raise(UiEventKind::Press);
  EXPECT_EQ(window_->currentPage(), 2);
  EXPECT_EQ(Toggles(), (std::vector<bool>{false, true, false}));
}

TEST_F(PagedInfoTest, APageTogglePicksItsPageAndALaterOpeningKeepsIt) {
  Tap(80, -170);  // page 3's toggle
  EXPECT_EQ(window_->currentPage(), 3);
  window_->ShowPage2();
  window_->ApplyPage(0);  // outside the pages: nothing changes
  EXPECT_EQ(Toggles(), (std::vector<bool>{false, true, false}));
  window_->ShowPage3();
  window_->closeButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window_->IsOpen());
  EXPECT_EQ(OpenWindow<PagedInfoWindow>(), window_);
  EXPECT_EQ(window_->currentPage(), 3);
}

}  // namespace
}  // namespace game
