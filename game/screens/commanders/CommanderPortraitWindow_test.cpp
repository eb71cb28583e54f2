// The commander portrait on its own prefab: the sound and the hidden detail
// panel of every opening, the four buttons that only say the feature is not
// available, and the first closed callback, which holds for every closing.

#include "game/screens/commanders/CommanderPortraitWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <string>
#include <vector>

#include "game/data/rows/CommanderRow.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/models/SceneRefs.h"

namespace game {
namespace {

using testing::ApiTest;

class CommanderPortraitTest : public ApiTest {
 protected:
  void SetUp() override {
    extraTexts_ = {CommanderPortraitWindow::kUnavailableTextId};
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    SceneRefs::frameGuard = engine::GameObject::Create("Guard")->AddComponent<FrameGuard>();
    CommanderPortraitWindow::RegisterWindow();
    window_ = WindowManager::Instance().GetOrCreate<CommanderPortraitWindow>();
    ASSERT_NE(window_, nullptr);
  }
  static int32_t OpenSounds() {
    int32_t n = 0;
    for (int32_t id : Sounds()) n += id == CommanderPortraitWindow::kOpenSound;
    return n;
  }
  CommanderPortraitWindow* window_ = nullptr;
};

TEST_F(CommanderPortraitTest, EveryOpeningPlaysItsSoundHidesTheDetailAndShowsTheCommander) {
  CommanderRow row;
  row.nameKey = "no such key";
  window_->OpenWithCommanderRow(row);
  EXPECT_EQ(OpenSounds(), 1);
  EXPECT_FALSE(window_->detailPanel->IsVisible());
  EXPECT_EQ(window_->nameLabel->GetText(), row.GetName());
  window_->detailPanel->SetVisible(true);
  window_->nameLabel->SetText("kept");
  // An id with no row, and a text that is no id: opened, the commander as it was.
  for (const char* id : {"4242", "12x"}) {
    SCOPED_TRACE(id);
    window_->OpenWithCommanderId(id);
    EXPECT_TRUE(window_->IsOpen());
    EXPECT_FALSE(window_->detailPanel->IsVisible());
    EXPECT_EQ(window_->nameLabel->GetText(), "kept");
    window_->detailPanel->SetVisible(true);
  }
  EXPECT_EQ(OpenSounds(), 3);
  window_->buttonB->Raise(UiEventKind::Click);
  EXPECT_FALSE(window_->detailPanel->IsVisible());
}

TEST_F(CommanderPortraitTest, TheFourUnavailableButtonsShowTheSameNoticeAndChangeNothing) {
  window_->OpenWithCommanderId("7");
  window_->detailPanel->SetVisible(true);
  boxes().clear();
  for (Button2D* button : {window_->buttonC.Get(), window_->buttonD.Get(), window_->buttonE.Get(),
                           window_->buttonF.Get()}) {
    SCOPED_TRACE(button->gameObject()->name());
    button->Raise(UiEventKind::Click);
    const auto& shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().type, 2);
    EXPECT_EQ(shown.front().text, "#2161");
    shown.front().onButton();
    boxes().clear();
    EXPECT_TRUE(window_->IsOpen());
    EXPECT_TRUE(window_->detailPanel->IsVisible());
    EXPECT_TRUE(net().commands().empty());
  }
  EXPECT_EQ(OpenSounds(), 1);
}

TEST_F(CommanderPortraitTest, TheFirstClosedCallbackIsCalledOnEveryLaterClosing) {
  std::vector<std::string> calls;
  // Without one, closing only closes and engages the input guard.
  window_->OpenWithCommanderId("7");
  window_->buttonA->Raise(UiEventKind::Click);
  EXPECT_FALSE(window_->IsOpen());
  EXPECT_TRUE(SceneRefs::frameGuard->IsBusy());
  EXPECT_TRUE(calls.empty());
  Frame(0.0f);
  ASSERT_EQ(WindowManager::Instance().Get<CommanderPortraitWindow>(), window_) << "kept for the process";

  window_->SetClosedCallback([&] { calls.push_back("first"); });
  window_->OpenWithCommanderId("7");
  window_->buttonA->Raise(UiEventKind::Click);
  window_->SetClosedCallback([&] { calls.push_back("second"); });
  window_->OpenWithCommanderId("8");
  window_->Close();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

}  // namespace
}  // namespace game
