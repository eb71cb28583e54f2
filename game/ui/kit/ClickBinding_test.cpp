#include "game/ui/kit/ClickBinding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {
namespace {

using testing::KitTest;

class ClickBindingTest : public KitTest {
 public:
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
    MakeRoot();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    PrefabBuilder b("Screen", holder->transform());
    Button2D* made = b.Button("A", {0, 0}, {100, 40}).Text("A");
    button_ = made;
    holder->SetActive(true);
  }
  void Tap() { testing::TappedAtCentreOf(*button_, [this] { Step(); }); }
  void OnClose(const UiEvent& e) { closes.push_back(e.GetSender()); }

  engine::Ref<Button2D> button_;
  std::vector<engine::Object*> closes;
};

// A window's Show binds again every time it opens: one tap still calls once,
// whether the button is held as a handle or as a pointer.
TEST_F(ClickBindingTest, BindingAgainLeavesOneListenerAndTheTapCallsIt) {
  BindClick(button_, this, &ClickBindingTest::OnClose);
  BindClick(button_.Get(), this, &ClickBindingTest::OnClose);
  BindEvent(button_, UiEventKind::Click, this, &ClickBindingTest::OnClose);
  EXPECT_EQ(button_->GetListenerCount(UiEventKind::Click), 1);
  Tap();
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0], button_.Get());
}

// Bound again, a handler moves behind the others, as a fresh binding would.
TEST_F(ClickBindingTest, ABindingAgainRunsAfterTheOthers) {
  std::vector<std::string> calls;
  const UiEventHandler first([&calls](const UiEvent&) { calls.push_back("first"); });
  BindClick(button_, first);
  BindClick(button_, UiEventHandler([&calls](const UiEvent&) { calls.push_back("second"); }));
  BindClick(button_, first);
  Tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
}

// A prefab without the button, or one already gone, binds nothing.
TEST_F(ClickBindingTest, AMissingOrDestroyedElementBindsNothing) {
  BindClick(static_cast<Button2D*>(nullptr), this, &ClickBindingTest::OnClose);
  BindClick(engine::Ref<Button2D>(), this, &ClickBindingTest::OnClose);
  engine::Ref<Button2D> gone = button_;
  engine::Object::DestroyImmediate(button_->gameObject());
  BindClick(gone, this, &ClickBindingTest::OnClose);
  EXPECT_TRUE(closes.empty());
}

}  // namespace
}  // namespace game
