// The three-button choice popup, opened through the window manager: which
// buttons each layout shows, the OK caption of the single-button layout, and
// a tap that closes the popup before the caller's callback runs.

#include "game/screens/inbox/ChoicePopup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/screens/WindowTestFixture_test.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Gives each test the registered popup, the OK text and a list of the callbacks that ran.
class ChoicePopupTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The OK layout takes its caption by text id, so the id needs a text here.
    WriteTexts({{ChoicePopup::kOkTextId, "OK"}});
    ChoicePopup::RegisterWindow();
  }
  // Makes a callback that records its name, adding " (still open)" if the popup is open at that
  // moment. A bare name in the list therefore proves that the close came first.
  UiEventHandler Note(std::string name) {
    return [this, name](const UiEvent&) {
      ChoicePopup* open = WindowManager::Instance().Get<ChoicePopup>();
      calls.push_back(name + (open != nullptr && open->IsOpen() ? " (still open)" : ""));
    };
  }
  static bool Shown(const engine::Ref<Button2D>& button) { return button->gameObject()->activeSelf(); }
  std::vector<std::string> calls;
};

TEST_F(ChoicePopupTest, EachLayoutShowsItsButtons) {
  struct Case {
    ChoiceLayout layout;
    std::vector<bool> shown;  // buttons 1, 2, 3
    std::string thirdCaption;
  };
  // The third caption is checked even where button 3 is hidden: for two buttons it keeps the
  // prefab's "Close", and only the OK layout changes it.
  for (const Case& c : {Case{ChoiceLayout::TwoButtons, {true, true, false}, "Close"},
                        Case{ChoiceLayout::SingleButton, {false, false, true}, "Close"},
                        Case{ChoiceLayout::SingleButtonOk, {false, false, true}, "OK"}}) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    auto* popup = WindowManager::Instance().GetOrCreate<ChoicePopup>();
    ASSERT_NE(popup, nullptr);
    popup->SetTexts("Title", "Text");
    if (c.layout == ChoiceLayout::TwoButtons) popup->SetTwoButtons(Note("first"), Note("second"));
    if (c.layout == ChoiceLayout::SingleButton) popup->SetSingleButton(Note("single"));
    if (c.layout == ChoiceLayout::SingleButtonOk) popup->SetSingleButtonOk(Note("ok"));
    popup->Open();
    EXPECT_EQ(popup->layout(), c.layout);
    EXPECT_EQ((std::vector<bool>{Shown(popup->button1), Shown(popup->button2), Shown(popup->button3)}), c.shown);
    EXPECT_EQ(popup->button3->GetText(), c.thirdCaption);
    EXPECT_EQ(popup->titleLabel->GetText(), "Title");
    EXPECT_EQ(popup->textLabel->GetText(), "Text");
    popup->Close();
    // Lets the closed popup go before the next case. Each case needs a new one, because Open hides
    // buttons and does not bring them back.
    Step();
  }
}

TEST_F(ChoicePopupTest, TheOkButtonClosesThePopupAndThenRunsTheCallback) {
  auto* popup = WindowManager::Instance().GetOrCreate<ChoicePopup>();
  ASSERT_NE(popup, nullptr);
  popup->SetTitle("Only a title");
  popup->SetSingleButtonOk(Note("ok"));
  popup->Open();
  // SetTitle stores no text, and Open turns that into an empty label.
  EXPECT_EQ(popup->textLabel->GetText(), "");
  // The centre of button 3 in the prefab, the only button this layout shows.
  Tap(0, -130);
  EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
  Step();
  EXPECT_EQ(engine::GameObject::FindObjectOfType<ChoicePopup>(), nullptr) << "it destroys itself";
}

TEST_F(ChoicePopupTest, WithoutATitleTheTitleLabelHides) {
  auto* popup = WindowManager::Instance().GetOrCreate<ChoicePopup>();
  ASSERT_NE(popup, nullptr);
  popup->SetTexts(std::nullopt, "Text");
  // The second button gets an empty callback, to show that the popup's own close does not depend
  // on one.
  popup->SetTwoButtons(Note("first"), {});
  popup->Open();
  EXPECT_FALSE(popup->titleLabel->gameObject()->activeSelf());
  // The reference turns false once its object is destroyed, which makes it fit to test after the
  // tap; the plain pointer is not.
  engine::Ref<ChoicePopup> kept(popup);
  Tap(130, -130);  // the second button, no callback of its own
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(kept) << "closed and destroyed";
}

// Registered as the popup manager's two-choice box, it asks every two-choice
// question: title and text shown, the first callback on button 1 and the
// second on button 2, each after the popup closed.
TEST_F(ChoicePopupTest, ThePopupManagersTwoChoiceQuestionsAskThroughIt) {
  // Sends the manager's two-choice questions to this popup for the length of the test.
  PopupManager::Instance().SetTwoChoiceBox(&ChoicePopup::AskTwoChoice);
  // Each x is the centre of a prefab button: -130 hits button 1 and must run "first", 130 hits
  // button 2 and must run "second".
  for (const auto& [x, expected] : {std::pair{-130, "first"}, std::pair{130, "second"}}) {
    // The list is shared by both rounds, so it is emptied to leave just this round's answer.
    calls.clear();
    ASSERT_TRUE(PopupManager::Instance().ShowTwoChoice("Ask", "Go on?", Note("first"), Note("second")));
    auto* popup = WindowManager::Instance().Get<ChoicePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->layout(), ChoiceLayout::TwoButtons);
    EXPECT_EQ(popup->titleLabel->GetText(), "Ask");
    EXPECT_EQ(popup->textLabel->GetText(), "Go on?");
    Tap(x, -130);
    // Comparing the whole list also shows that the other button's callback did not run.
    EXPECT_EQ(calls, (std::vector<std::string>{expected}));
    Step();
  }
  // The manager is shared through Instance(), so the box is taken out again before other tests use
  // it.
  PopupManager::Instance().SetTwoChoiceBox(nullptr);
}

}  // namespace
}  // namespace game
