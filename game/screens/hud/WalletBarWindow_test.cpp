// The wallet bar and the text entry window on their own prefabs, opened
// through the window manager: the amounts as count texts (none outside the
// main scene), the camera and the input guard around the bar, and the text
// entry that sends only a text.

#include "game/screens/hud/WalletBarWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <string>

#include "engine/media/Camera.h"
#include "game/net/messages/inbox/InboxSendTextRequest.h"
#include "game/screens/inbox/TextEntryWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/screens/inbox/TextEntryPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

using testing::ApiTest;

// Sets up the scene references the bar reaches for, a camera and a frame guard, and registers both
// windows under test.
class MenuWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    // The bar skips a missing guard without a word, so a real one is needed to see it engaged.
    SceneRefs::frameGuard = engine::GameObject::Create("Guard")->AddComponent<FrameGuard>();
    camera_ = engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
    // The same camera is kept in the fixture, so a test can watch the switch the bar makes through
    // SceneRefs.
    SceneRefs::mainCamera = camera_;
    WalletBarWindow::RegisterWindow();
    TextEntryWindow::RegisterWindow();
  }
  // The order matches the arguments of SetWallet: resources 1, 2 and 3, then premium.
  static std::array<std::string, 4> Amounts(const WalletBarWindow& bar) {
    return {bar.resource1Label->GetText(), bar.resource2Label->GetText(), bar.resource3Label->GetText(),
            bar.premiumLabel->GetText()};
  }
  engine::Camera* camera_ = nullptr;
};

TEST_F(MenuWindowTest, TheWalletBarShowsTheAmountsAsCountsAndHandsTheCameraBackOnClosing) {
  SetWallet(12500, 0, -3, 7);
  WalletBarWindow* bar = OpenWindow<WalletBarWindow>();
  ASSERT_NE(bar, nullptr);
  // One amount for each case of the format: 12500 gets its separator, zero stays "0", -3 is shown
  // as "0" and 7 is plain.
  EXPECT_EQ(Amounts(*bar), (std::array<std::string, 4>{"12,500", "0", "0", "7"}));
  EXPECT_FALSE(camera_->enabled()) << "off while the bar shows";
  bar->closeButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(bar->IsOpen());
  EXPECT_TRUE(camera_->enabled());
  // Checked before another frame runs, since the guard holds for one frame only.
  EXPECT_TRUE(SceneRefs::frameGuard->IsBusy());
}

TEST_F(MenuWindowTest, OutsideTheMainSceneTheWalletBarLeavesItsLabelsAlone) {
  SetWallet(500, 600, 700, 8);
  // Dropping the controller makes FillAmounts return early, although the wallet itself has
  // amounts.
  SceneRefs::sceneController.Reset();
  // Made without opening, so that a marker text can be put on a label before Open has its chance
  // to overwrite it.
  WalletBarWindow* bar = WindowManager::Instance().GetOrCreate<WalletBarWindow>();
  ASSERT_NE(bar, nullptr);
  bar->premiumLabel->SetText("as built");
  bar->Open();
  EXPECT_EQ(bar->premiumLabel->GetText(), "as built");
  // The prefab gives this label no text, so an empty one shows that it was never filled.
  EXPECT_EQ(bar->resource1Label->GetText(), "");
}

TEST_F(MenuWindowTest, TheTextEntrySendsOnlyATextAndClosesEitherWay) {
  const struct {
    const char* text;
    bool sends;
  } cases[] = {{"", false}, {"hello", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Empties the queue so the count below covers this case alone.
    net().Clear();
    TextEntryWindow* window = OpenWindow<TextEntryWindow>();
    ASSERT_NE(window, nullptr);
    TextEntryPanel* panel = window->entryPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->PanelObject->activeSelf());
    EXPECT_EQ(panel->CounterLabel->GetText(), "0" + std::string(TextEntryPanel::kCounterSuffix));
    // The subject is what the message must carry as its target; 31 is an arbitrary value to
    // recognise there.
    panel->EntrySubject = JsonData(int32_t{31});
    panel->EntryField->SetText(c.text);
    panel->ConfirmButton->Raise(UiEventKind::Click);
    // The window closes for the empty text too; only the sending differs.
    EXPECT_FALSE(window->IsOpen());
    const auto& queued = net().commands();
    // An assertion rather than an expectation, because front() below needs a queued command.
    ASSERT_EQ(queued.size(), c.sends ? 1u : 0u);
    if (c.sends) {
      const auto* message = dynamic_cast<const InboxSendTextRequest*>(queued.front().get());
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(message->text, c.text);
      EXPECT_EQ(message->target, JsonData(int32_t{31}));
    }
    Frame(0.0f);
  }
}

}  // namespace
}  // namespace game
