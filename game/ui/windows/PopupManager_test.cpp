/*
 * Drives the popup manager through whole interactions: a test asks for a box, notice, dialog or
 * wait indicator, touches points measured from the screen's middle, then checks labels, active
 * objects and the calls list. Tap presses, releases and runs one more frame, so the effect of a
 * tap can be checked on the next line. Callbacks made by Note append their name to calls, with a
 * suffix if a message box is still current, so a bare name also proves that the box was released
 * before its callback ran. Managers, time scale, quit request and scene listeners are reached
 * through statics and outlive a single statement or popup, so tests that stop time or request a
 * quit put that state back before they end.
 */
#include "game/ui/windows/PopupManager.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/media/Texture2D.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "game/core/DurationFormatter.h"
#include "game/core/TutorialProgress.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupTestFixture_test.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/ui/windows/ServiceNoticePopup.h"
#include "game/ui/windows/WaitIndicatorPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using PopupTest = PopupTestBase;

TEST_F(PopupTest, OneButtonBoxRunsItsCallbackAfterClosingAndTheCornerOnlyCloses) {
  ASSERT_TRUE(popups().ShowMessageBox(MessageBoxStyle::OneButton, "Title", "Message", Note("ok")));
  MessageBoxPopup* box = popups().GetMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->layout(), MessageBoxPopup::kOneButton);
  EXPECT_EQ(box->titleLabel->GetText(), "Title");
  EXPECT_EQ(box->messageLabel->GetText(), "Message");
  // Both halves must be false: the unused button may neither be drawn nor stay active as an
  // object.
  EXPECT_FALSE(box->firstButton->IsVisible() || box->firstButton->gameObject()->activeSelf());
  EXPECT_TRUE(box->singleButton->gameObject()->activeInHierarchy());
  // The dump lists the single button and the corner but no first or second button, so it pins down
  // the layout and the texts in one comparison.
  EXPECT_EQ(WindowManager::Instance().DumpOpenWindows(),
            "MessageBox(Clone)\n  Title: Title\n  Message: Message\n  Single: OK\n  Close: X\n");
  // Hits the single button. The entry is a plain "ok", without the suffix Note adds, so
  // GetMessageBox() already returned null while the callback ran.
  Tap(0, -130);
  EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
  EXPECT_EQ(popups().GetMessageBox(), nullptr);
  EXPECT_FALSE(engine::GameObject::FindObjectOfType<MessageBoxPopup>());

  popups().ShowMessageBox(MessageBoxStyle::OneButton, "T", "M", Note("never"));
  Tap(270, 160);  // the corner button
  // The list still holds the one entry from the first box, which shows that the corner closed this
  // box without running "never".
  EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
  EXPECT_EQ(popups().GetMessageBox(), nullptr);
}

TEST_F(PopupTest, TwoButtonBoxesRunTheSecondCallbackFromTheCornerToo) {
  struct Case {
    float x, y;
    const char* expected;
  };
  // The points are the left button, the right button and the corner. The corner counts as the
  // second answer here, unlike in the one-button box, so a caller's second callback also has to
  // cover dismissal.
  for (const Case& c : {Case{-140, -130, "first"}, Case{140, -130, "second"}, Case{270, 160, "second"}}) {
    calls.clear();
    ASSERT_TRUE(popups().ShowMessageBox(MessageBoxStyle::TwoButtons, "T", "M", Note("first"), Note("second")));
    Tap(c.x, c.y);
    EXPECT_EQ(calls, (std::vector<std::string>{c.expected})) << c.x;
  }
  // Type 4 is the one-button box only through ShowMessageBoxOfType.
  popups().ShowMessageBox(MessageBoxStyle::OneButtonOfType, "T", "M");
  // The same style value gives two layouts depending on the entry point: the plain call treats it
  // as a two-button box, the OfType call as a one-button box.
  EXPECT_EQ(popups().GetMessageBox()->layout(), MessageBoxPopup::kTwoButtons);
  popups().ShowMessageBoxOfType(MessageBoxStyle::OneButtonOfType, "T", "M");
  EXPECT_EQ(popups().GetMessageBox()->layout(), MessageBoxPopup::kOneButton);
}

TEST_F(PopupTest, ClosingAnOlderBoxKeepsTheCurrentOne) {
  popups().ShowMessageBox(MessageBoxStyle::OneButton, "first", "1");
  MessageBoxPopup* older = popups().GetMessageBox();
  popups().ShowMessageBox(MessageBoxStyle::OneButton, "second", "2");
  MessageBoxPopup* newer = popups().GetMessageBox();
  ASSERT_NE(older, newer);
  // Showing a second box does not close the first. Both stay open, and the manager's pointer moves
  // to the newer one.
  EXPECT_TRUE(older->IsOpen());
  // Closing a box may clear the manager's pointer only if it points to that very box. Otherwise
  // the newer box would stay on screen while CloseMessageBox could no longer reach it.
  older->Close();
  EXPECT_EQ(popups().GetMessageBox(), newer);
  popups().CloseMessageBox();
  EXPECT_EQ(popups().GetMessageBox(), nullptr);

  // A box with an option value is not remembered, and closing it keeps the current box.
  popups().ShowMessageBox(MessageBoxStyle::OneButton, "current", "c");
  MessageBoxPopup* current = popups().GetMessageBox();
  MessageBoxPopup* option = popups().CreateMessageBoxWithOption(120, "Buy", "Pay?", Note("pay"), Note("no"));
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(popups().GetMessageBox(), current);
  option->Close();
  EXPECT_EQ(popups().GetMessageBox(), current);
}

TEST_F(PopupTest, TheOptionButtonShowsTheNumberOutsideTheTutorial) {
  struct Case {
    int32_t step;
    const char* text;
  };
  // The cases sit on both edges of the range: steps 1 and 129 give the "Free" text, while 0 and
  // 130, just outside it, give the number 120.
  for (const Case& c : {Case{0, "120"}, Case{1, "Free"}, Case{129, "Free"}, Case{130, "120"}}) {
    TutorialProgress::step = c.step;  // where the tutorial keeps its step
    MessageBoxPopup* box = popups().CreateMessageBoxWithOption(120, "Buy", "Pay?", {}, {});
    EXPECT_EQ(box->optionButton->GetText(), c.text) << c.step;
    EXPECT_FALSE(box->singleButton->gameObject()->activeSelf());
    EXPECT_TRUE(box->optionPanel->gameObject()->activeSelf());
    // Setting a value later shows the number whatever the step is: the button reads "7" even in
    // the passes where it started as "Free".
    box->ShowOptionValue(7);
    EXPECT_EQ(box->optionButton->GetText(), "7");
    // The manager does not remember option boxes, so each one is closed through its own pointer
    // before the next pass.
    box->Close();
  }
}

TEST_F(PopupTest, TextsAndReadyMadeBoxesComeFromTheStringTable) {
  popups().ShowGenericError();
  EXPECT_EQ(popups().GetMessageBox()->titleLabel->GetText(), "Oops");
  EXPECT_EQ(popups().GetMessageBox()->messageLabel->GetText(), "Something went wrong");
  // The numbers fill the placeholders of "Spend {0} for {1}?" in order, 30 then 2. The result goes
  // to the alternate message label, and the ordinary one is switched off.
  popups().ShowConfirm4493({}, 30, 2);
  EXPECT_EQ(popups().GetMessageBox()->alternateMessageLabel->GetText(), "Spend 30 for 2?");
  EXPECT_FALSE(popups().GetMessageBox()->messageLabel->gameObject()->activeSelf());
  // The code is looked up by key: "error_301" stands at index 1 of the fixture's key table, and
  // text 1 is "Connection lost".
  popups().ShowErrorCode(301);
  EXPECT_EQ(popups().GetMessageBox()->titleLabel->GetText(), "Error");
  EXPECT_EQ(popups().GetMessageBox()->messageLabel->GetText(), "Connection lost");
  popups().ShowMessageBoxById(MessageBoxStyle::OneButton, 949, 950);
  EXPECT_EQ(popups().GetMessageBox()->titleLabel->GetText(), "Leave?");

  // No texts: the labels are hidden and the box still opens.
  popups().ShowMessageBox(MessageBoxStyle::OneButton, std::nullopt, std::nullopt);
  MessageBoxPopup* bare = popups().GetMessageBox();
  EXPECT_TRUE(bare->IsOpen());
  EXPECT_FALSE(bare->titleLabel->gameObject()->activeSelf());
  EXPECT_FALSE(bare->messageLabel->gameObject()->activeSelf());

  // While suppressed, ordinary boxes are refused with false and the box already open stays
  // current. Option boxes still open, so suppression does not silence everything.
  popups().SuppressMessageBoxes();
  EXPECT_FALSE(popups().ShowGenericError());
  EXPECT_FALSE(popups().ShowMessageBox(MessageBoxStyle::TwoButtons, "T", "M"));
  EXPECT_EQ(popups().GetMessageBox(), bare);
  EXPECT_TRUE(popups().ShowMessageBoxWithOption(1, "T", "M", {}, {}));  // not refused
  popups().AllowMessageBoxes();
}

TEST_F(PopupTest, ConfirmBoxesRunTheManagersOwnOperations) {
  ServerConfig::SetLink(PopupManager::kConfiguredLinkIndex, "https://example.invalid/help");
  popups().ShowConfirm4033();
  // No callback was passed to this box. The left button runs an operation that the manager
  // supplies itself, here opening the configured link and in the next box asking the application
  // to quit.
  Tap(-140, -130);
  EXPECT_EQ(engine::Application::OpenedUrls().back(), "https://example.invalid/help");
  popups().ShowConfirm3906();
  Tap(-140, -130);
  EXPECT_TRUE(engine::Application::quitRequested());
  // The quit request is static state of the application, so it is cleared for whatever runs
  // afterwards.
  engine::Application::ClearQuitRequest();
}

// A smaller z is further forward. Each box is placed 0.2 in front of the foremost screen, counting
// from -150 when nothing is beyond that: the first lands at -150.2, the second at -150.4, and
// after a screen at -300 the third lands at -300.2.
TEST_F(PopupTest, EachNewBoxGoesInFrontOfEveryScreen) {
  popups().ShowMessageBox(MessageBoxStyle::OneButton, "a", "a");
  EXPECT_FLOAT_EQ(popups().GetMessageBox()->transform()->position().z, -150.2f);
  popups().ShowMessageBox(MessageBoxStyle::OneButton, "b", "b");
  EXPECT_FLOAT_EQ(popups().GetMessageBox()->transform()->position().z, -150.4f);
  // A screen further forward than the limit sets the depth.
  engine::GameObject* far = engine::GameObject::Create("Far");
  far->AddComponent<Screen2D>();
  far->transform()->SetPosition({0, 0, -300});
  popups().ShowMessageBox(MessageBoxStyle::OneButton, "c", "c");
  EXPECT_FLOAT_EQ(popups().GetMessageBox()->transform()->position().z, -300.2f);
  EXPECT_TRUE(popups().IsPopupInScene());
}

TEST_F(PopupTest, PrefabsMayLeaveElementsOut) {
  // A box with only its single button: no tap target, no corner button, no labels.
  engine::Prefabs::Register(std::string(PopupManager::kMessageBoxPath), [](engine::Transform* parent) {
    // Registered under the path the manager loads message boxes from, so the boxes shown below are
    // built by this function. Only singleButton is bound; the box's other element fields stay
    // unset, and the code that fills a box has to cope with that.
    PrefabBuilder b("Sparse", parent);
    auto* box = b.Window<MessageBoxPopup>();
    b.Button("Single", {0, 0}, {200, 60}).Bind(box->singleButton);
    return b.root();
  });
  ASSERT_TRUE(popups().ShowMessageBox(MessageBoxStyle::OneButton, "T", "M", Note("ok")));
  // This prefab has its button in the middle, not at the usual (0, -130).
  Tap(0, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
  // Neither button of this layout exists in the prefab. The box still opens, but nothing in it can
  // be tapped, so it is closed through the manager.
  ASSERT_TRUE(popups().ShowMessageBox(MessageBoxStyle::TwoButtons, "T", "M"));
  popups().CloseMessageBox();
  EXPECT_TRUE(popups().ShowMessageBoxWithOption(3, "T", "M", {}, {}));

  engine::Prefabs::Unregister(PopupManager::kMessageBoxPath);
  // With no prefab at all, the request fails with false and a log entry instead of a half-built
  // box.
  EXPECT_FALSE(popups().ShowMessageBox(MessageBoxStyle::OneButton, "T", "M"));
  EXPECT_TRUE(log().Contains("no popup prefab"));
}

// A request that shows the wait indicator and hides it when its reply
// arrives in its second frame, as every server call does.
class SimulatedRequest : public engine::MonoBehaviour {
 public:
  // Counts Update calls: the first takes 2 to 1 and returns, the second takes 1 to 0 and sends the
  // reply.
  int framesLeft = 2;
  bool replied = false;
  void Start() override { PopupManager::Instance().ShowWaitIndicator(); }
  void Update() override {
    // Testing replied first ends the countdown for good. Without it framesLeft would go on below
    // zero and every later frame would hide the indicator again, even one shown by somebody else.
    if (replied || --framesLeft > 0) return;
    replied = true;
    PopupManager::Instance().HideWaitIndicator();
  }
};

TEST_F(PopupTest, TheWaitIndicatorCoversARequestInFlight) {
  // A button behind the indicator.
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  PrefabBuilder b("Window", holder->transform());
  Button2D* button = b.Button("Behind", {0, 0}, {200, 60});
  holder->SetActive(true);
  int clicks = 0;
  button->AddListener(UiEventKind::Click, UiEventHandler([&](const UiEvent&) { ++clicks; }));

  auto* request = engine::GameObject::Create("Request")->AddComponent<SimulatedRequest>();
  // Start shows the indicator and the first Update takes framesLeft to 1, so exactly one more
  // frame is left before the reply.
  Step();  // the request starts
  ASSERT_TRUE(popups().IsWaitIndicatorShown());
  WaitIndicatorPopup* indicator = popups().GetWaitIndicator();
  EXPECT_FALSE(indicator->busy->gameObject()->activeSelf());
  EXPECT_FALSE(indicator->retry->gameObject()->activeSelf());
  popups().SetWaitRetryVisible(true);
  EXPECT_TRUE(indicator->retry->gameObject()->activeSelf());
  // The indicator takes the touch: the button behind is not clicked.
  popups().PlaceInFront(indicator->screen.Get());
  // The touch is queued without running a frame, so the single Step below handles both the press
  // and the reply that hides the indicator.
  engine::InputDriver::BeginTouch(0, {Px(0), Py(0)});
  Step();
  EXPECT_TRUE(request->replied);
  EXPECT_FALSE(popups().IsWaitIndicatorShown());
  // The finger lifts when the indicator is already gone. The button behind still gets no click,
  // because the press did not begin on it.
  End();
  EXPECT_EQ(clicks, 0);
  Step();
  // A fresh press and release at the same point does click, which shows that the indicator, not
  // the button's position, held back the earlier one.
  Begin(Px(0), Py(0));
  End();
  EXPECT_EQ(clicks, 1);

  // However many shows, one hide removes it.
  popups().ShowWaitIndicator();
  popups().ShowWaitBusy();
  EXPECT_TRUE(popups().GetWaitIndicator()->busy->gameObject()->activeSelf());
  popups().ShowWaitIndicator();  // a second show reopens it: busy goes off again
  EXPECT_FALSE(popups().GetWaitIndicator()->busy->gameObject()->activeSelf());
  popups().HideWaitIndicator();
  EXPECT_FALSE(popups().IsWaitIndicatorShown());
  popups().SetWaitRetryVisible(true);  // the retry path brings it up when absent
  EXPECT_TRUE(popups().IsWaitIndicatorShown());
}

TEST_F(PopupTest, NoticesCloseAfterMoreThanFiveSecondsOfScaledTime) {
  ASSERT_TRUE(popups().ShowNotice("Saved"));
  NoticePopup* notice = popups().GetNotice();
  // A plain notice writes to the second label; a Notice-style message box uses the first one.
  EXPECT_EQ(notice->activeLabel(), notice->secondLabel.Get());
  EXPECT_EQ(notice->secondLabel->GetText(), "Saved");
  // 40 steps of 0.125 add up to exactly 5, since 0.125 has an exact binary form. The limit has to
  // be passed, not just reached, so the next step, at 5.125, closes the notice.
  Steps(40, 0.125f);  // exactly 5 s: still open
  EXPECT_FLOAT_EQ(notice->elapsed(), 5.0f);
  EXPECT_TRUE(notice->IsOpen());
  Step(0.125f);
  EXPECT_FALSE(popups().GetNotice());

  // While the game is paused a notice never closes by itself.
  popups().ShowNotice("Paused");
  engine::Time::SetTimeScale(0.0f);
  // That is 10 s of frames, twice the limit, but at scale zero none of it counts towards
  // elapsed().
  Steps(100, 0.1f);
  EXPECT_TRUE(popups().GetNotice());
  engine::Time::SetTimeScale(1.0f);

  // A second notice replaces the text and starts the 5 s again; a suspended notice stands still.
  Steps(30, 0.1f);
  popups().ShowNotice("Again");
  EXPECT_EQ(popups().GetNotice()->elapsed(), 0.0f);
  popups().GetNotice()->Suspend();
  // 8 s of running time would close an active notice; this one survives only because it is
  // suspended.
  Steps(80, 0.1f);
  ASSERT_TRUE(popups().GetNotice());
  EXPECT_EQ(popups().GetNotice()->secondLabel->GetText(), "Again");
}

TEST_F(PopupTest, ATypeTwoBoxTakesOverTheNoticeAndItsCallbackRunsOnceOnClose) {
  popups().ShowNotice("line");
  NoticePopup* notice = popups().GetNotice();
  ASSERT_TRUE(
      popups().ShowMessageBox(MessageBoxStyle::Notice, "ignored title", "box text", Note("closed"), Note("unused")));
  // The open notice is reused, not replaced. Its text moves from the second label to the first,
  // and neither the title nor the second callback has any effect.
  EXPECT_EQ(popups().GetNotice(), notice);
  EXPECT_EQ(notice->activeLabel(), notice->firstLabel.Get());
  EXPECT_EQ(notice->firstLabel->GetText(), "box text");
  EXPECT_FALSE(notice->secondLabel->gameObject()->activeSelf());
  Tap(300, 250);  // anywhere on the notice
  EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
  EXPECT_FALSE(popups().GetNotice());

  // A new notice drops the old callback without running it.
  popups().ShowMessageBox(MessageBoxStyle::Notice, std::nullopt, "first", Note("dropped"));
  popups().ShowNotice("second");
  // Showing the plain notice already discarded the callback of the box before it, so this close
  // has nothing to run and calls keeps its single entry.
  popups().CloseNotice();
  EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
}

// ---- dialogs ----

TEST_F(PopupTest, TheQuantityDialogKeepsItsCountWithinOneToTheMaximumAndTotalsIn64Bits) {
  int32_t confirmedCount = 0;
  // Declared ahead of the call because the confirm callback captures it by reference and reads it
  // only when it runs, long after the assignment.
  ChoiceDialogPopup* dialog = nullptr;
  dialog = popups().ShowQuantityDialog("Buy", "How many?", 5, 1000000000, nullptr, false,
                                       UiEventHandler([&](const UiEvent&) { confirmedCount = dialog->GetCount(); }),
                                       Note("cancel"));
  ASSERT_NE(dialog, nullptr);
  Step();
  EXPECT_TRUE(dialog->quantityPanel->gameObject()->activeInHierarchy());
  EXPECT_FALSE(dialog->textLabel->gameObject()->activeInHierarchy()) << "quantity mode hides the plain text";
  EXPECT_EQ(dialog->maximumLabel->GetText(), "Up to 5");
  EXPECT_EQ(dialog->countLabel->GetText(), "1/5");
  Tap(-180, -10);  // minus at 1 stays 1
  EXPECT_EQ(dialog->GetCount(), 1);
  // Four taps take the count from 1 to 5; the fifth and sixth must leave it there.
  for (int i = 0; i < 6; ++i) Tap(180, -10);  // plus stops at 5
  EXPECT_EQ(dialog->GetCount(), 5);
  EXPECT_EQ(dialog->countLabel->GetText(), "5/5");
  // 5 x 1000000000 is above 2147483647, the largest 32-bit signed value, so the multiplication
  // itself has to be done in 64 bits.
  EXPECT_EQ(dialog->totalLabel->GetText(), "5000000000") << "count x unit is not a 32-bit product";
  Tap(-180, -10);
  EXPECT_EQ(dialog->GetCount(), 4);
  Tap(250, -10);  // the maximum button
  EXPECT_EQ(dialog->GetCount(), 5);
  // The callback calls GetCount() on the dialog, so the object must still exist while the callback
  // runs and may be destroyed only afterwards. By the end of the tap it can no longer be found.
  Tap(-140, -140);  // confirm B: the dialog closes, the callback still reads it
  EXPECT_EQ(confirmedCount, 5);
  EXPECT_FALSE(engine::GameObject::FindObjectOfType<ChoiceDialogPopup>());
}

TEST_F(PopupTest, AQuantityDialogWithAMaximumBelowOneStaysAtOne) {
  ChoiceDialogPopup* dialog = popups().ShowQuantityDialog("Buy", "None left", 0, 10, nullptr, true, {}, {});
  ASSERT_NE(dialog, nullptr);
  // The lower bound wins over the maximum: even with a maximum of 0 the count is 1, and neither
  // direction moves it.
  dialog->IncreaseCount();
  EXPECT_EQ(dialog->GetCount(), 1);
  dialog->DecreaseCount();
  EXPECT_EQ(dialog->GetCount(), 1);
  EXPECT_TRUE(dialog->iconHolderB->IsVisible());
  EXPECT_FALSE(dialog->iconHolderA->IsVisible());
}

TEST_F(PopupTest, TheThreeChoiceLayoutsShowTheirButtonsAndAnUnavailableCostButtonStillConfirms) {
  ASSERT_TRUE(popups().ShowChoiceDialog(250, "Pay", "Pay 250?", nullptr, false, Note("confirm"), Note("cancel"),
                                        false));
  auto* dialog = engine::GameObject::FindObjectOfType<ChoiceDialogPopup>();
  ASSERT_NE(dialog, nullptr);
  Step();
  EXPECT_TRUE(dialog->layoutPanel->gameObject()->activeInHierarchy());
  EXPECT_FALSE(dialog->pairConfirmButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(dialog->singleConfirmButton->gameObject()->activeInHierarchy());
  EXPECT_EQ(dialog->costButton->GetText(), "250");
  // The last argument, false, marks the cost as unavailable, yet the tap still runs the confirm
  // callback. A caller that cannot accept this has to check the cost in its callback.
  Tap(-130, -140);
  EXPECT_EQ(calls, (std::vector<std::string>{"confirm"}));

  calls.clear();
  ASSERT_TRUE(popups().ShowSingleChoiceDialog("Done", "All set", nullptr, false, Note("single")));
  // The dialog is looked up by type, which works because the tap above closed the previous one;
  // with two alive, the search could return the wrong one.
  dialog = engine::GameObject::FindObjectOfType<ChoiceDialogPopup>();
  Step();
  EXPECT_FALSE(dialog->layoutPanel->gameObject()->activeInHierarchy());
  EXPECT_FALSE(dialog->pairCancelButton->gameObject()->activeInHierarchy());
  Tap(0, -140);
  EXPECT_EQ(calls, (std::vector<std::string>{"single"}));

  calls.clear();
  dialog = popups().ShowChoice4620(Note("yes"), Note("no"), 3, 40, nullptr);
  ASSERT_NE(dialog, nullptr);
  Step();
  EXPECT_EQ(dialog->titleLabel->GetText(), "Trade");
  EXPECT_EQ(dialog->textLabel->GetText(), "Trade 3 for 40?");
  Tap(140, -140);
  EXPECT_EQ(calls, (std::vector<std::string>{"no"}));

  // An item's confirmation names the item and the building, and shows the
  // picture in the first holder.
  calls.clear();
  // Uses the same sentence as the numeric question above, "Trade {0} for {1}?", but fills it with
  // two names.
  dialog = popups().ShowApplyConfirm("Timer", "Hall", std::make_shared<engine::Texture2D>(2, 2), Note("apply"), Note("keep"));
  ASSERT_NE(dialog, nullptr);
  Step();
  EXPECT_EQ(dialog->textLabel->GetText(), "Trade Timer for Hall?");
  EXPECT_TRUE(dialog->iconHolderA->IsVisible());
  Tap(-140, -140);
  EXPECT_EQ(calls, (std::vector<std::string>{"apply"}));

  // With no two-choice box registered, a two-choice question is the pair
  // dialog: the first callback on its confirm, the second on its cancel.
  calls.clear();
  ASSERT_TRUE(popups().ShowTwoChoice("Ask", "Go on?", Note("first"), Note("second")));
  dialog = engine::GameObject::FindObjectOfType<ChoiceDialogPopup>();
  ASSERT_NE(dialog, nullptr);
  Step();
  EXPECT_EQ(dialog->textLabel->GetText(), "Go on?");
  Tap(140, -140);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(PopupTest, TheServiceNoticeReloadsTheStartUpSceneOnRealTimeOnceItsWaitIsOver) {
  const std::optional<std::string> startup = SceneSwitcher::GetSceneName(0);
  ASSERT_TRUE(startup.has_value());
  int loads = 0;
  // The scene is registered under the name the switcher gives for index 0, with an empty builder,
  // so a reload completes here and only the listener notices it.
  engine::SceneManager::RegisterScene(0, *startup, [] {});
  const int listener = engine::SceneManager::AddSceneLoadedListener([&](const engine::Scene&) { ++loads; });
  ServiceNoticePopup::RegisterWindow();
  auto* popup = WindowManager::Instance().GetOrCreate<ServiceNoticePopup>();
  ASSERT_NE(popup, nullptr);
  popup->Open();
  popup->Setup(0, 10000);
  EXPECT_EQ(popup->reasonLabel->GetText(), "Maintenance");
  engine::Time::SetTimeScale(0.0f);  // the countdown follows real time
  // 12 frames of 0.05 s reach the first evaluation at 0.6 s. The wait of 0 already shows as a zero
  // clock, but the scene is loaded only at the next evaluation.
  for (int frame = 1; frame <= 12; ++frame) Step(0.05f);  // first evaluation at 0.6 s
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(popup->countdownLabel->GetText(), DurationFormatter::FormatClock(0));
  // Stops at the first load, so no frames run on after the scene change.
  for (int frame = 1; frame <= 12 && loads == 0; ++frame) Step(0.05f);  // second at 1.2 s
  EXPECT_EQ(loads, 1);
  engine::Time::SetTimeScale(1.0f);
  // The listener holds a reference to the local loads, so it must be removed before this function
  // returns.
  engine::SceneManager::RemoveSceneLoadedListener(listener);
  engine::SceneManager::ClearScenes();
}

TEST_F(PopupTest, AnUnknownReasonCodeLeavesTheReasonLabel) {
  // 0 means that no text belongs to the code. 10004 is the last code with one here: it gives 2474,
  // and 10005 already gives 0.
  for (int32_t code : {9999, 10005}) EXPECT_EQ(ServiceNoticePopup::ReasonTextId(code), 0) << code;
  EXPECT_EQ(ServiceNoticePopup::ReasonTextId(10004), 2474);
}

}  // namespace
}  // namespace game
