/*
 * Follows text fields through a whole edit: a tap opens the keyboard, typed text reaches the field
 * on the next frame, and submitting, cancelling or losing the keyboard ends the edit. The
 * callbacks of both fields and the button's click write to one log, so the tests can check order
 * as well as who was called. Frames matter throughout, because a field notices changes of the
 * keyboard only in its Update.
 */
#include "game/ui/kit/TextField2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/TouchScreenKeyboard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TouchKeyboardService.h"

namespace game {
namespace {

using engine::TouchScreenKeyboard;
using testing::KitTest;

constexpr float Px(float x) { return x + 480.0f; }
constexpr float Py(float y) { return y + 320.0f; }

class TextFieldTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
    MakeRoot();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // Inactive while building, so the password kind is set before the field starts.
    holder->SetActive(false);
    PrefabBuilder b("Screen", holder->transform());
    name_ = b.TextField("Name", {0, 0}, {200, 40}).Text("Your name");
    password_ = b.TextField("Password", {0, 100}, {200, 40});
    password_->inputKind = TextField2D::kPasswordInput;
    button_ = b.Button("Ok", {0, -150}, {100, 40});
    holder->SetActive(true);
    for (TextField2D* f : {name_, password_}) {
      // The submit action gets no argument, unlike the other two callbacks, so it captures its own
      // field to log the name.
      f->SetSubmitAction([this, f] { log_.push_back("submit " + f->name()); });
      f->SetBeginEditCallback([this](TextField2D* field) { log_.push_back("begin " + field->name()); });
      f->SetEndEditCallback([this](TextField2D* field) { log_.push_back("end " + field->name()); });
    }
    button_->AddListener(UiEventKind::Click, UiEventHandler([this](const UiEvent&) { log_.push_back("click"); }));
    Step();
  }
  // Ends with a frame, in which the field that was tapped finds the keyboard up and runs its begin
  // callback.
  void Tap(float x, float y) {
    Begin(Px(x), Py(y));
    End();
    Step();
  }

  TextField2D* name_ = nullptr;
  TextField2D* password_ = nullptr;
  Button2D* button_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(TextFieldTest, TypedTextIsCutAndSubmittedOnce) {
  // The entered text is still empty, so Start greys the label although it shows the configured
  // words.
  EXPECT_EQ(name_->GetTextColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "the configured text is a placeholder";
  Tap(0, 0);
  auto keyboard = TouchScreenKeyboard::ActiveForTesting();
  ASSERT_TRUE(keyboard);
  EXPECT_TRUE(name_->IsOn());
  keyboard->TypeForTesting("abcdefghijklmnopqrst");  // 20 characters
  Step();
  // The default maxLength of 16 applies: the last four of the 20 characters are cut in the
  // keyboard too, not just in the field.
  EXPECT_EQ(keyboard->text(), "abcdefghijklmnop");
  EXPECT_EQ(name_->GetText(), "abcdefghijklmnop");
  // Named through Label2D to read what is displayed; the field's own GetText returns the entered
  // text.
  EXPECT_EQ(name_->Label2D::GetText(), "abcdefghijklmnop");
  EXPECT_TRUE(name_->IsEditing());
  EXPECT_FALSE(password_->IsEditing());

  keyboard->SubmitForTesting();
  // More frames than the end of the edit needs, to show that later updates do not submit again.
  Steps(3);
  EXPECT_EQ(log_, (std::vector<std::string>{"begin Name", "submit Name", "end Name"}))
      << "only the owning field submits";
  EXPECT_FALSE(name_->IsOn());
  EXPECT_FALSE(TouchKeyboardService::Instance().IsOpen());
  EXPECT_EQ(name_->GetTextColor(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(TextFieldTest, PasswordIsMaskedAndCancelSkipsTheSubmit) {
  Tap(0, 100);
  auto keyboard = TouchScreenKeyboard::ActiveForTesting();
  ASSERT_TRUE(keyboard);
  EXPECT_TRUE(keyboard->secure());
  keyboard->TypeForTesting("s3cr3");
  Step();
  EXPECT_EQ(password_->GetText(), "s3cr3");
  // One mask character for each of the five typed, while GetText above still returns the real
  // text.
  EXPECT_EQ(password_->Label2D::GetText(), "*****");
  EXPECT_EQ(password_->DumpState(), "text field \"*****\", editing") << "the dump never shows a password";
  keyboard->CancelForTesting();
  Steps(2);
  // Cancelling leaves out the submit but still runs the end callback.
  EXPECT_EQ(log_, (std::vector<std::string>{"begin Password", "end Password"}));
  password_->SetText("");
  EXPECT_EQ(password_->Label2D::GetText(), "");
  EXPECT_EQ(password_->GetTextColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(TextFieldTest, TapsAreBlockedWhileTheKeyboardIsUp) {
  Tap(0, 0);
  ASSERT_TRUE(TouchScreenKeyboard::ActiveForTesting());
  Tap(0, -150);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "click"), 0);
  TouchScreenKeyboard::ActiveForTesting()->SubmitForTesting();
  // The field closes the keyboard service in its Update, so a frame has to pass before the next
  // tap.
  Step();
  Tap(0, -150);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "click"), 1) << "touch is back once the keyboard is gone";
}

TEST_F(TextFieldTest, OpeningForAnotherFieldHandsTheFirstItsText) {
  TouchKeyboardService& service = TouchKeyboardService::Instance();
  // Opened straight through the service, without a tap, so the field's toggle is never switched
  // on. Owning the keyboard is enough for it to take the text and count as editing.
  service.Open(name_, "", 0, 16, false);
  TouchScreenKeyboard::ActiveForTesting()->TypeForTesting("ann");
  Step();
  service.Open(password_, "", 1, 8, false);
  // In this frame the first field sees that it is no longer the owner and drops out of editing,
  // keeping the text it copied earlier.
  Step();
  EXPECT_EQ(name_->GetText(), "ann");
  EXPECT_EQ(service.GetCurrentField(), password_);
  // Opening passes its length limit on to the field, replacing the default of 16.
  EXPECT_EQ(password_->maxLength, 8);
  TouchScreenKeyboard::ActiveForTesting()->SubmitForTesting();
  Steps(2);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "submit Name"), 0) << "a field that lost the keyboard never submits";
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "submit Password"), 1);
}

}  // namespace
}  // namespace game
