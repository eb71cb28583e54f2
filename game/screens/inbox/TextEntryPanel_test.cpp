/*
 * Drives a text entry panel inside a bare owner window and checks its counter, its repeated setup
 * and the outcome of its two buttons. SetUp assembles the widgets by hand, then opens the owner
 * and runs the panel's Setup and Show. The counter tests call Step to let the panel's Update run,
 * while the button cases raise a click and look at the network queue straight after it.
 */
#include "game/screens/inbox/TextEntryPanel.h"

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "game/core/ClientSession.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/inbox/InboxSendTextRequest.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/screens/SharedPopups.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

class TextEntryPanelTest : public testing::KitTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    KitTest::SetUp();
    InstallFixtureFont();
    MakeRoot();
    SharedPopups::RegisterPrefabs();
    // Built under an inactive holder: the elements wake once it is active.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    PrefabBuilder b("Entry", holder->transform());
    owner_ = b.Window<Screen2DHandler>();
    panel_ = b.root()->AddComponent<TextEntryPanel>();
    engine::Ref<Label2D> area;
    b.Image("Panel", {0, 0}, {400, 300}).Bind(area);
    b.Into(area.Get());
    b.TextField("Field", {0, 40}, {300, 48}).Bind(panel_->EntryField);
    b.Label("Counter", {0, 0}, {200, 30}).Bind(panel_->CounterLabel);
    b.Button("Confirm", {-80, -80}, {140, 48}).Bind(panel_->ConfirmButton);
    b.Button("Cancel", {80, -80}, {140, 48}).Bind(panel_->CancelButton);
    b.Out();
    // Hide switches off this area, not the root that carries the window and panel components.
    panel_->PanelObject = area->gameObject();
    panel_->OwnerHandler = owner_;
    panel_->EntrySubject = JsonData(int32_t{77});
    holder->SetActive(true);
    owner_->Open();
    panel_->Setup();
    panel_->Show();
  }
  void TearDown() override {
    ClientSession::Restart();
    KitTest::TearDown();
  }
  std::string Counter() const { return panel_->CounterLabel->GetText(); }
  Screen2DHandler* owner_ = nullptr;
  TextEntryPanel* panel_ = nullptr;
};

TEST_F(TextEntryPanelTest, TheCounterFollowsTheFieldInTheNextFrame) {
  EXPECT_EQ(Counter(), "0 characters");
  panel_->EntryField->SetText("abc");
  // Setting the text does not touch the counter; the lengths are compared in Update, so the old
  // count stays until the next Step.
  EXPECT_EQ(Counter(), "0 characters");
  Step();
  EXPECT_EQ(Counter(), "3 characters");
  panel_->EntryField->SetText("ab");
  Step();
  EXPECT_EQ(Counter(), "2 characters");
  // Counting bytes would give 6 and counting code points 2, so the expected 3 holds for UTF-16
  // units alone.
  panel_->EntryField->SetText("\xC3\xA9\xF0\x9F\x98\x80");  // one unit and a surrogate pair
  Step();
  EXPECT_EQ(Counter(), "3 characters");
}

TEST_F(TextEntryPanelTest, SetupTwiceRegistersEachHandlerOnceAndEmptiesTheField) {
  panel_->EntryField->SetText("left over");
  // This brings the counter to 9, so the zero checked below must come from Setup.
  Step();
  panel_->Setup();
  EXPECT_EQ(panel_->EntryField->GetText(), "");
  EXPECT_EQ(Counter(), "0 characters");
  // SetUp has already run Setup once; a count of 2 here would mean one click confirming twice.
  EXPECT_EQ(panel_->ConfirmButton->GetListenerCount(UiEventKind::Click), 1);
  EXPECT_EQ(panel_->CancelButton->GetListenerCount(UiEventKind::Click), 1);
}

// One button press: the field's text, which button is clicked (confirm when true, cancel when
// false) and whether a request should be queued.
struct CloseCase {
  const char* name;
  const char* text;
  bool confirm;
  bool sends;
};

// Each case on a session of its own: the queue holds only what it sent.
class TextEntryCloseTest : public TextEntryPanelTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(TextEntryCloseTest, ConfirmAndCancelCloseTheOwnerAndOnlyATextIsSent) {
  const CloseCase& c = GetParam();
  SCOPED_TRACE(c.name);
  owner_->Open();
  panel_->Setup();
  panel_->Show();
  panel_->EntryField->SetText(c.text);
  (c.confirm ? panel_->ConfirmButton : panel_->CancelButton)->Raise(UiEventKind::Click);
  EXPECT_FALSE(panel_->PanelObject->activeSelf());
  EXPECT_FALSE(owner_->IsOpen());
  // Read with no Step after the click, so the request must have been queued by the handler itself.
  const auto& queued = NetworkManager::Instance().commands();
  ASSERT_EQ(queued.size(), c.sends ? 1u : 0u);
  if (!c.sends) return;
  auto* message = dynamic_cast<InboxSendTextRequest*>(queued.front().get());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, "hello");
  EXPECT_EQ(message->target, JsonData(int32_t{77}));
  EXPECT_TRUE(PopupManager::Instance().IsWaitIndicatorShown());
}

// Nothing is sent when confirming an empty field, nor when cancelling with text in it.
INSTANTIATE_TEST_SUITE_P(Buttons, TextEntryCloseTest,
                         ::testing::Values(CloseCase{"empty confirm", "", true, false},
                                           CloseCase{"cancel", "hello", false, false},
                                           CloseCase{"confirm", "hello", true, true}));

}  // namespace
}  // namespace game
