#include "game/ui/windows/PopupManager.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/runtime/Time.h"
#include "game/base/SoundPlayer.h"
#include "game/core/StringTableFixture_test.h"
#include "game/models/SceneRefs.h"
#include "game/net/ServerConfig.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/UiNeighbours.h"
#include "game/ui/windows/WaitIndicatorPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using testing::KitTest;

constexpr float Px(float x) { return x + 480.0f; }
constexpr float Py(float y) { return y + 320.0f; }

class PopupTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    PopupManager::ResetForTesting();
    WindowManager::ResetForTesting();
    UiNeighbours::ResetForTesting();
    SceneRefs::ResetForTesting();
    ServerConfig::ResetForTesting();
    InstallFixtureFont();
    std::vector<std::string> texts(5000);
    texts[149] = "Oops";
    texts[150] = "Something went wrong";
    texts[949] = "Leave?";
    texts[950] = "Your changes are lost";
    texts[4493] = "Spend";
    texts[4494] = "Spend {0} for {1}?";
    texts[4741] = "Free";
    WriteResource("Texts/lang_keys.bytes", game::testing::EncodeStringTable({"k0", "error_301"}));
    texts[1] = "Connection lost";
    WriteResource("Texts/lang_en.bytes", game::testing::EncodeStringTable(texts));
    LocalizedStringTable::Instance().SwitchLanguage(0);
    MakeRoot();
    PopupManager::RegisterPrefabs();
  }
  void TearDown() override {
    KitTest::TearDown();
    PopupManager::ResetForTesting();
    WindowManager::ResetForTesting();
    UiNeighbours::ResetForTesting();
    SceneRefs::ResetForTesting();
    ServerConfig::ResetForTesting();
  }
  PopupManager& popups() { return PopupManager::Instance(); }
  UiEventHandler Note(std::string name) {
    return UiEventHandler([this, name](const UiEvent& e) {
      // A callback runs after its box has closed.
      auto* box = PopupManager::Instance().GetMessageBox();
      calls.push_back(name + (box == nullptr ? "" : " (a box is current)"));
      (void)e;
    });
  }
  void Tap(float x, float y) {
    Begin(Px(x), Py(y));
    End();
    Step();
  }
  std::vector<std::string> calls;
};

TEST_F(PopupTest, OneButtonBoxRunsItsCallbackAfterClosingAndTheCornerOnlyCloses) {
  ASSERT_TRUE(popups().ShowMessageBox(1, "Title", "Message", Note("ok")));
  MessageBoxPopup* box = popups().GetMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->layout(), MessageBoxPopup::kOneButton);
  EXPECT_EQ(box->titleLabel->GetText(), "Title");
  EXPECT_EQ(box->messageLabel->GetText(), "Message");
  EXPECT_FALSE(box->firstButton->IsVisible() || box->firstButton->gameObject()->activeSelf());
  EXPECT_TRUE(box->singleButton->gameObject()->activeInHierarchy());
  EXPECT_EQ(WindowManager::Instance().DumpOpenWindows(),
            "MessageBox(Clone)\n  Title: Title\n  Message: Message\n  Single: OK\n  Close: X\n");
  Tap(0, -130);
  EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
  EXPECT_EQ(popups().GetMessageBox(), nullptr);
  EXPECT_FALSE(engine::GameObject::FindObjectOfType<MessageBoxPopup>());

  popups().ShowMessageBox(1, "T", "M", Note("never"));
  Tap(270, 160);  // the corner button
  EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
  EXPECT_EQ(popups().GetMessageBox(), nullptr);
}

TEST_F(PopupTest, TwoButtonBoxesRunTheSecondCallbackFromTheCornerToo) {
  struct Case {
    float x, y;
    const char* expected;
  };
  for (const Case& c : {Case{-140, -130, "first"}, Case{140, -130, "second"}, Case{270, 160, "second"}}) {
    calls.clear();
    ASSERT_TRUE(popups().ShowMessageBox(0, "T", "M", Note("first"), Note("second")));
    Tap(c.x, c.y);
    EXPECT_EQ(calls, (std::vector<std::string>{c.expected})) << c.x;
  }
  // Type 4 is the one-button box only through ShowMessageBoxOfType.
  popups().ShowMessageBox(4, "T", "M");
  EXPECT_EQ(popups().GetMessageBox()->layout(), MessageBoxPopup::kTwoButtons);
  popups().ShowMessageBoxOfType(4, "T", "M");
  EXPECT_EQ(popups().GetMessageBox()->layout(), MessageBoxPopup::kOneButton);
}

TEST_F(PopupTest, TheTapNoticeClosesOnATapAnywhereAndRunsItsCallback) {
  calls.clear();
  ASSERT_TRUE(popups().ShowMessageBoxOfType(2, "Title", "Text", Note("closed"), Note("unused")));
  Step();
  const std::string dump = WindowManager::Instance().DumpOpenWindows();
  EXPECT_NE(dump.find("TapNotice"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Title: Title"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Text: Text"), std::string::npos) << dump;
  Tap(300, 200);  // far from its panel: still closes it
  EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
  Step();
  EXPECT_EQ(WindowManager::Instance().DumpOpenWindows().find("TapNotice"), std::string::npos);
}

TEST_F(PopupTest, ClosingAnOlderBoxKeepsTheCurrentOne) {
  popups().ShowMessageBox(1, "first", "1");
  MessageBoxPopup* older = popups().GetMessageBox();
  popups().ShowMessageBox(1, "second", "2");
  MessageBoxPopup* newer = popups().GetMessageBox();
  ASSERT_NE(older, newer);
  EXPECT_TRUE(older->IsOpen());
  older->Close();
  EXPECT_EQ(popups().GetMessageBox(), newer);
  popups().CloseMessageBox();
  EXPECT_EQ(popups().GetMessageBox(), nullptr);

  // A box with an option value is not remembered, and closing it keeps the current box.
  popups().ShowMessageBox(1, "current", "c");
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
  for (const Case& c : {Case{0, "120"}, Case{1, "Free"}, Case{129, "Free"}, Case{130, "120"}}) {
    UiNeighbours::SetTutorialStepSource([&] { return c.step; });
    MessageBoxPopup* box = popups().CreateMessageBoxWithOption(120, "Buy", "Pay?", {}, {});
    EXPECT_EQ(box->optionButton->GetText(), c.text) << c.step;
    EXPECT_FALSE(box->singleButton->gameObject()->activeSelf());
    EXPECT_TRUE(box->optionPanel->gameObject()->activeSelf());
    box->ShowOptionValue(7);
    EXPECT_EQ(box->optionButton->GetText(), "7");
    box->Close();
  }
}

TEST_F(PopupTest, TextsAndReadyMadeBoxesComeFromTheStringTable) {
  popups().ShowGenericError();
  EXPECT_EQ(popups().GetMessageBox()->titleLabel->GetText(), "Oops");
  EXPECT_EQ(popups().GetMessageBox()->messageLabel->GetText(), "Something went wrong");
  popups().ShowConfirm4493({}, 30, 2);
  EXPECT_EQ(popups().GetMessageBox()->alternateMessageLabel->GetText(), "Spend 30 for 2?");
  EXPECT_FALSE(popups().GetMessageBox()->messageLabel->gameObject()->activeSelf());
  popups().ShowErrorCode(301);
  EXPECT_EQ(popups().GetMessageBox()->titleLabel->GetText(), "Error");
  EXPECT_EQ(popups().GetMessageBox()->messageLabel->GetText(), "Connection lost");
  popups().ShowMessageBoxById(1, 949, 950);
  EXPECT_EQ(popups().GetMessageBox()->titleLabel->GetText(), "Leave?");

  // No texts: the labels are hidden and the box still opens.
  popups().ShowMessageBox(1, std::nullopt, std::nullopt);
  MessageBoxPopup* bare = popups().GetMessageBox();
  EXPECT_TRUE(bare->IsOpen());
  EXPECT_FALSE(bare->titleLabel->gameObject()->activeSelf());
  EXPECT_FALSE(bare->messageLabel->gameObject()->activeSelf());

  popups().SuppressMessageBoxes();
  EXPECT_FALSE(popups().ShowGenericError());
  EXPECT_FALSE(popups().ShowMessageBox(0, "T", "M"));
  EXPECT_EQ(popups().GetMessageBox(), bare);
  EXPECT_TRUE(popups().ShowMessageBoxWithOption(1, "T", "M", {}, {}));  // not refused
  popups().AllowMessageBoxes();
}

TEST_F(PopupTest, ConfirmBoxesRunTheManagersOwnOperations) {
  ServerConfig::SetLink(PopupManager::kConfiguredLinkIndex, "https://example.invalid/help");
  popups().ShowConfirm4033();
  Tap(-140, -130);
  EXPECT_EQ(engine::Application::OpenedUrls().back(), "https://example.invalid/help");
  popups().ShowConfirm3906();
  Tap(-140, -130);
  EXPECT_TRUE(engine::Application::quitRequested());
  engine::Application::ClearQuitRequest();
}

TEST_F(PopupTest, EachNewBoxGoesInFrontOfEveryScreen) {
  popups().ShowMessageBox(1, "a", "a");
  EXPECT_FLOAT_EQ(popups().GetMessageBox()->transform()->position().z, -150.2f);
  popups().ShowMessageBox(1, "b", "b");
  EXPECT_FLOAT_EQ(popups().GetMessageBox()->transform()->position().z, -150.4f);
  // A screen further forward than the limit sets the depth.
  engine::GameObject* far = engine::GameObject::Create("Far");
  far->AddComponent<Screen2D>();
  far->transform()->SetPosition({0, 0, -300});
  popups().ShowMessageBox(1, "c", "c");
  EXPECT_FLOAT_EQ(popups().GetMessageBox()->transform()->position().z, -300.2f);
  EXPECT_TRUE(popups().IsPopupInScene());
}

TEST_F(PopupTest, PrefabsMayLeaveElementsOut) {
  // A box with only its single button: no tap target, no corner button, no labels.
  engine::Prefabs::Register(std::string(PopupManager::kMessageBoxPath), [](engine::Transform* parent) {
    PrefabBuilder b("Sparse", parent);
    auto* box = b.Window<MessageBoxPopup>();
    b.Button("Single", {0, 0}, {200, 60}).Bind(box->singleButton);
    return b.root();
  });
  ASSERT_TRUE(popups().ShowMessageBox(1, "T", "M", Note("ok")));
  Tap(0, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
  ASSERT_TRUE(popups().ShowMessageBox(0, "T", "M"));
  popups().CloseMessageBox();
  EXPECT_TRUE(popups().ShowMessageBoxWithOption(3, "T", "M", {}, {}));

  engine::Prefabs::Unregister(PopupManager::kMessageBoxPath);
  EXPECT_FALSE(popups().ShowMessageBox(1, "T", "M"));
  EXPECT_TRUE(log().Contains("no popup prefab"));
}

// A request that shows the wait indicator and hides it when its reply
// arrives in its second frame, as every server call does.
class SimulatedRequest : public engine::MonoBehaviour {
 public:
  int framesLeft = 2;
  bool replied = false;
  void Start() override { PopupManager::Instance().ShowWaitIndicator(); }
  void Update() override {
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
  Step();  // the request starts
  ASSERT_TRUE(popups().IsWaitIndicatorShown());
  WaitIndicatorPopup* indicator = popups().GetWaitIndicator();
  EXPECT_FALSE(indicator->busy->gameObject()->activeSelf());
  EXPECT_FALSE(indicator->retry->gameObject()->activeSelf());
  popups().SetWaitRetryVisible(true);
  EXPECT_TRUE(indicator->retry->gameObject()->activeSelf());
  // The indicator takes the touch: the button behind is not clicked.
  popups().PlaceInFront(indicator->screen.Get());
  engine::InputDriver::BeginTouch(0, {Px(0), Py(0)});
  Step();
  EXPECT_TRUE(request->replied);
  EXPECT_FALSE(popups().IsWaitIndicatorShown());
  End();
  EXPECT_EQ(clicks, 0);
  Step();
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
  EXPECT_EQ(notice->activeLabel(), notice->secondLabel.Get());
  EXPECT_EQ(notice->secondLabel->GetText(), "Saved");
  Steps(40, 0.125f);  // exactly 5 s: still open
  EXPECT_FLOAT_EQ(notice->elapsed(), 5.0f);
  EXPECT_TRUE(notice->IsOpen());
  Step(0.125f);
  EXPECT_FALSE(popups().GetNotice());

  // While the game is paused a notice never closes by itself.
  popups().ShowNotice("Paused");
  engine::Time::SetTimeScale(0.0f);
  Steps(100, 0.1f);
  EXPECT_TRUE(popups().GetNotice());
  engine::Time::SetTimeScale(1.0f);

  // A second notice replaces the text and starts the 5 s again; a suspended notice stands still.
  Steps(30, 0.1f);
  popups().ShowNotice("Again");
  EXPECT_EQ(popups().GetNotice()->elapsed(), 0.0f);
  popups().GetNotice()->Suspend();
  Steps(80, 0.1f);
  ASSERT_TRUE(popups().GetNotice());
  EXPECT_EQ(popups().GetNotice()->secondLabel->GetText(), "Again");
}

TEST_F(PopupTest, ATypeTwoBoxTakesOverTheNoticeAndItsCallbackRunsOnceOnClose) {
  popups().ShowNotice("line");
  NoticePopup* notice = popups().GetNotice();
  ASSERT_TRUE(popups().ShowMessageBox(2, "ignored title", "box text", Note("closed"), Note("unused")));
  EXPECT_EQ(popups().GetNotice(), notice);
  EXPECT_EQ(notice->activeLabel(), notice->firstLabel.Get());
  EXPECT_EQ(notice->firstLabel->GetText(), "box text");
  EXPECT_FALSE(notice->secondLabel->gameObject()->activeSelf());
  Tap(300, 250);  // anywhere on the notice
  EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
  EXPECT_FALSE(popups().GetNotice());

  // A new notice drops the old callback without running it.
  popups().ShowMessageBox(2, std::nullopt, "first", Note("dropped"));
  popups().ShowNotice("second");
  popups().CloseNotice();
  EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
}

TEST_F(PopupTest, OneItemNoticeAtATimeWithItsSound) {
  SceneRefs::soundPlayer = engine::GameObject::Create("sounds")->AddComponent<SoundPlayer>();
  popups().ShowItemNotice("Gold", nullptr, 30);
  ItemNoticePopup* first = popups().GetItemNotice();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->countLabel->GetText(), "30");
  popups().ShowItemNotice("Wood", nullptr, 5);
  EXPECT_EQ(popups().GetItemNotice(), first);
  EXPECT_EQ(first->textLabel->GetText(), "Gold");
  EXPECT_EQ(SceneRefs::soundPlayer->played(), (std::vector<int32_t>{104}));
  Steps(60, 0.1f);
  EXPECT_EQ(popups().GetItemNotice(), nullptr);
  popups().ShowItemNotice("Wood", nullptr, 5);
  EXPECT_NE(popups().GetItemNotice(), nullptr);
}

}  // namespace
}  // namespace game
