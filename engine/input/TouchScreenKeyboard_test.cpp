#include "engine/input/TouchScreenKeyboard.h"

#include <gtest/gtest.h>

#include "engine/runtime/Services.h"

namespace engine {
namespace {

class TouchScreenKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { Services::Restart(); }
  void TearDown() override { Services::Restart(); }
};

TEST_F(TouchScreenKeyboardTest, OpenTypeAndSubmitOrCancel) {
  struct Case {
    bool cancel;
    TouchScreenKeyboard::Status status;
  };
  for (const Case c :
       {Case{false, TouchScreenKeyboard::Status::Done}, Case{true, TouchScreenKeyboard::Status::Canceled}}) {
    auto keyboard =
        TouchScreenKeyboard::Open("ab", TouchScreenKeyboardType::ASCIICapable, false, false, true, false, "name");
    EXPECT_TRUE(keyboard->active());
    EXPECT_TRUE(TouchScreenKeyboard::visible());
    EXPECT_EQ(TouchScreenKeyboard::ActiveForTesting(), keyboard);
    EXPECT_EQ(keyboard->status(), TouchScreenKeyboard::Status::Visible);
    EXPECT_FALSE(keyboard->done());
    EXPECT_TRUE(keyboard->secure());
    EXPECT_EQ(keyboard->type(), TouchScreenKeyboardType::ASCIICapable);
    EXPECT_FALSE(keyboard->autocorrection());
    EXPECT_EQ(keyboard->textPlaceholder(), "name");

    keyboard->TypeForTesting("cd");
    EXPECT_EQ(keyboard->text(), "abcd");
    if (c.cancel) {
      keyboard->CancelForTesting();
    } else {
      keyboard->SubmitForTesting();
    }
    EXPECT_EQ(keyboard->status(), c.status);
    EXPECT_TRUE(keyboard->done());
    EXPECT_EQ(keyboard->wasCanceled(), c.cancel);
    EXPECT_FALSE(keyboard->active());
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    keyboard->TypeForTesting("x");  // the keyboard is gone
    EXPECT_EQ(keyboard->text(), "abcd");
  }
}

TEST_F(TouchScreenKeyboardTest, OneKeyboardIsUpAtATime) {
  auto first = TouchScreenKeyboard::Open("one");
  auto second = TouchScreenKeyboard::Open("two");
  EXPECT_FALSE(first->active());
  EXPECT_EQ(first->status(), TouchScreenKeyboard::Status::LostFocus);
  EXPECT_FALSE(first->done());
  EXPECT_TRUE(second->active());

  first->SetActive(true);
  EXPECT_FALSE(second->active());
  EXPECT_EQ(TouchScreenKeyboard::ActiveForTesting(), first);
  first->SetActive(false);
  EXPECT_FALSE(TouchScreenKeyboard::visible());

  second->SetActive(true);
  second.reset();  // nobody holds it: gone
  EXPECT_FALSE(TouchScreenKeyboard::visible());
  EXPECT_EQ(TouchScreenKeyboard::ActiveForTesting(), nullptr);

  TouchScreenKeyboard::SetHideInput(true);
  EXPECT_TRUE(TouchScreenKeyboard::hideInput());
  TouchScreenKeyboard::ResetToStart();
  EXPECT_FALSE(TouchScreenKeyboard::hideInput());
  EXPECT_TRUE(TouchScreenKeyboard::isSupported());
}

}  // namespace
}  // namespace engine
