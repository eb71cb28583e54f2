// The material slots on their own prefab: the pages wrap both ways, a page
// button shows its page and only its mark, and every opening starts at
// page 1.

#include "game/screens/entry_board/MaterialSlotWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include "engine/object/Transform.h"
#include "game/ui/kit/Toggle2D.h"

namespace game {
namespace {

using testing::ApiTest;

class MaterialSlotWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    MaterialSlotWindow::RegisterWindow();
    window_ = OpenWindow<MaterialSlotWindow>();
    ASSERT_NE(window_, nullptr);
  }
  void Tap(InteractiveElement2D* element) {
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
    Frame(0.25f);
  }
  // The page whose button alone is marked; 0 when none or several are.
  int32_t MarkedPage() const {
    int32_t marked = 0;
    for (int32_t k = 1; k <= MaterialSlotWindow::kPageCount; ++k) {
      if (!window_->pageButtons[static_cast<size_t>(k - 1)]->IsOn()) continue;
      if (marked != 0) return 0;
      marked = k;
    }
    return marked;
  }

  MaterialSlotWindow* window_ = nullptr;
};

TEST_F(MaterialSlotWindowTest, PagesWrapAndEachButtonMarksItsPage) {
  EXPECT_EQ(window_->currentPage, 1);
  EXPECT_EQ(MarkedPage(), 1);
  EXPECT_EQ(window_->transform()->localPosition().z, -90.0f);
  const struct {
    const char* name;
    InteractiveElement2D* button;
    int32_t page;
  } steps[] = {
      {"previous from 1", window_->previousButton.Get(), 9},
      {"next from 9", window_->nextButton.Get(), 1},
      {"next", window_->nextButton.Get(), 2},
      {"page 7", window_->pageButtons[6].Get(), 7},
      {"page 7 again", window_->pageButtons[6].Get(), 7},
      {"page 9", window_->pageButtons[8].Get(), 9},
      {"next from 9 again", window_->nextButton.Get(), 1},
  };
  for (const auto& s : steps) {
    Tap(s.button);
    EXPECT_EQ(window_->currentPage, s.page) << s.name;
    EXPECT_EQ(MarkedPage(), s.page) << s.name;
  }
  EXPECT_EQ(MaterialSlotWindow::WrapPage(0), 9);
  EXPECT_EQ(MaterialSlotWindow::WrapPage(10), 1);
  EXPECT_EQ(MaterialSlotWindow::WrapPage(-4), 9);
}

TEST_F(MaterialSlotWindowTest, ReopeningStartsAtPageOne) {
  Tap(window_->pageButtons[4].Get());
  EXPECT_EQ(window_->currentPage, 5);
  Tap(window_->closeButton.Get());
  EXPECT_FALSE(window_->IsOpen());
  window_->Open();
  EXPECT_EQ(window_->currentPage, 1);
  EXPECT_EQ(window_->previousPage, 1);
  EXPECT_EQ(MarkedPage(), 1);
}

TEST_F(MaterialSlotWindowTest, EveryPageDrawsOnAMaterialOfItsOwn) {
  ASSERT_EQ(window_->renderers.size(), static_cast<size_t>(MaterialSlotWindow::kPageCount));
  EXPECT_NE(window_->renderers[0]->sharedMaterial(), window_->renderers[1]->sharedMaterial());
}

}  // namespace
}  // namespace game
