// The two notice windows through the real transport: the side menu's
// notice shown at once when loaded and reloaded when a newer one exists,
// asked for behind the wait indicator when not; its picture and link only
// from web addresses and a close that cancels the picture. The timed
// notice's window waiting for its notice, paging its picture at 376, the
// picture's scale, the stored choice and a close that ends the home
// sequence.

#include <gtest/gtest.h>

#include <string>

#include "engine/io/Application.h"
#include "engine/media/Texture2D.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/json/JsonCodec.h"
#include "game/models/DailyTimeModel.h"
#include "game/models/NoticeModel.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/side_menu/BannerLinkWindow.h"
#include "game/screens/side_menu/NoticeImageWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// A PNG of the given height, 4 pixels wide.
std::string Png(int height) {
  engine::Texture2D texture(4, height, engine::TextureFormat::RGBA32, false);
  return texture.EncodeToPNG();
}

// Runs both windows against the fixture's local server. The notice models are singletons that
// outlive a test, so they are reset before and after each one.
class NoticeWindowsTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    MakeAbilityInterfaceRoot();
    NoticeModel::Instance().Reset();
    NoticeModel::Instance().requestPending = false;
    DailyTimeModel::Instance().Reset();
    BannerLinkWindow::RegisterWindow();
    NoticeImageWindow::RegisterWindow();
    // The default picture is 128 pixels high, below the 375 limit; a test that needs another
    // height serves the same path again.
    server_->ServeSigned("/picture.png", "", [](const FakeGameServer::Signed&) { return Png(128); });
    // The list of opened addresses is shared by the whole process, so its size now is the baseline
    // that NewUrls subtracts.
    opened_ = engine::Application::OpenedUrls().size();
  }
  void TearDown() override {
    NoticeModel::Instance().Reset();
    DailyTimeModel::Instance().Reset();
    ApiTest::TearDown();
  }
  std::string PictureUrl() const { return "http://127.0.0.1:" + std::to_string(server_->port()) + "/picture.png"; }
  // The arguments are spliced into the JSON without escaping, so they must not contain quotes or
  // backslashes.
  void ScriptNotice(int32_t id, const std::string& title, const std::string& picture, const std::string& link) {
    ScriptReply(270003, JsonCodec::Deserialize(R"({"notice_id":")" + std::to_string(id) + R"(","title":")" + title +
                                               R"(","notice_text":"body","picture":")" + picture + R"(","link":")" +
                                               link + R"("})"));
  }
  // A touch that begins and ends at the same point counts as a click. A failed assertion leaves
  // only this helper, and the calling test goes on.
  static void Click(Element2D* element) {
    auto* e = dynamic_cast<InteractiveElement2D*>(element);
    ASSERT_NE(e, nullptr);
    e->OnTouchBegan(0.0f, 0.0f);
    e->OnTouchEnded(0.0f, 0.0f);
  }
  size_t NewUrls() const { return engine::Application::OpenedUrls().size() - opened_; }
  size_t opened_ = 0;
};

// Covers two rounds on one window: a first notice that has to be loaded, then a reopening where a
// higher id on the server replaces it.
TEST_F(NoticeWindowsTest, TheNoticeIsAskedForThenShownAndANewerOneReloadsIt) {
  ScriptNotice(4, "First", PictureUrl(), "https://example.org/news");
  auto* window = OpenWindow<BannerLinkWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitShown());
  EXPECT_FALSE(window->titleLabel->IsVisible());
  Advance(0.5f);
  EXPECT_TRUE(PumpUntil([] { return NoticeModel::Instance().loaded; }));
  // The model is loaded before the window has drawn it, so one more frame is needed before the
  // title can be checked.
  Frame(0.25f);
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(window->titleLabel->GetText(), "First");
  EXPECT_EQ(ClientSettings::Instance().GetLastSeenNoticeId(), 4);
  // The window drops its request once it is handled, so an empty download marks the end of the
  // transfer.
  EXPECT_TRUE(PumpUntil([window] { return !window->download; }));
  EXPECT_TRUE(window->imageLabel->IsVisible()) << "the picture arrived";
  Click(window->imageLabel.Get());
  ASSERT_EQ(NewUrls(), 1u);
  EXPECT_EQ(engine::Application::OpenedUrls().back(), "https://example.org/news");
  window->Close();

  // Loaded already: shown at once; the server's newer id loads the next one.
  ScriptReply(270002, JsonCodec::Deserialize(R"({"latest_id":"5"})"));
  // Neither address uses http or https, so this notice must cause no download and no opened page.
  ScriptNotice(5, "Second", "ftp://example.org/x.png", "javascript:alert(1)");
  window->Open();
  EXPECT_EQ(window->titleLabel->GetText(), "First");
  EXPECT_FALSE(WaitShown());
  Advance(0.5f);
  // Two replies follow each other here: the latest id, 5 against the stored 4, sets hasNew, and
  // only then is the notice itself loaded.
  EXPECT_TRUE(PumpUntil([] { return NoticeModel::Instance().hasNew; }));
  Frame(0.25f);
  Advance(0.5f);
  EXPECT_TRUE(PumpUntil([] { return NoticeModel::Instance().loaded; }));
  Frame(0.25f);
  EXPECT_EQ(window->titleLabel->GetText(), "Second");
  EXPECT_FALSE(window->download) << "no web address, no download";
  Click(window->imageLabel.Get());
  // The count is still the 1 from the first notice's click.
  EXPECT_EQ(NewUrls(), 1u) << "no web address, nothing opened";
}

TEST_F(NoticeWindowsTest, ClosingDuringTheDownloadCancelsThePicture) {
  // Filling the model by hand makes the notice count as loaded, so the window starts its download
  // while opening. The scripted latest id of 0 announces nothing newer.
  NoticeModel& model = NoticeModel::Instance();
  model.title = "Loaded";
  model.extra = PictureUrl();
  ScriptReply(270002, JsonCodec::Deserialize(R"({"latest_id":"0"})"));
  auto* window = OpenWindow<BannerLinkWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->download);
  window->Close();
  EXPECT_FALSE(window->download);
  // These frames give a late reply the chance to show the picture, which it must not do.
  for (int32_t i = 0; i < 3; ++i) Frame(0.25f);
  EXPECT_FALSE(window->imageLabel->IsVisible());
}

TEST_F(NoticeWindowsTest, TheTimedNoticeWaitsForItsNoticeAndPagesItsPicture) {
  MapSelectionController* home = engine::GameObject::Create("home")->AddComponent<MapSelectionController>();
  // Closing the window looks up the sequence through this reference, so it must be set for the end
  // of the sequence to be seen.
  SceneRefs::selection = home;
  home->WaitInSequence();
  auto* window = OpenWindow<NoticeImageWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitShown());
  EXPECT_FALSE(window->textLabel->IsVisible());

  DailyTimeModel& model = DailyTimeModel::Instance();
  model.id = 9;
  model.text = "Festival";
  model.imageAddress = PictureUrl();
  model.link = "https://example.org/festival";
  model.ready = true;
  // Nothing reaches the window until this frame, when Update finds the model ready, hides the
  // indicator and fills the texts.
  Frame(0.25f);
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(window->textLabel->GetText(), "Festival");
  EXPECT_TRUE(window->loadingElement->IsVisible());
  EXPECT_TRUE(PumpUntil([window] { return !window->download; }));
  ASSERT_TRUE(window->pictureLabel->IsVisible());
  const engine::Vector3 scale = window->pictureLabel->transform()->localScale();
  EXPECT_FLOAT_EQ(scale.x, 13.59375f);
  // 128 pixels times 0.015625 is 2.0; the width scale is 870 / 64 whatever the picture's own width
  // of 4.
  EXPECT_FLOAT_EQ(scale.y, 2.0f);
  EXPECT_FALSE(window->loadingElement->IsVisible());
  EXPECT_FALSE(window->scrollView->IsDragEnabled()) << "128 is below 375";

  // The two heights on either side of the limit: 375 still fits, 376 is the first that scrolls.
  struct Case {
    int height;
    bool pages;
  } cases[] = {{375, false}, {376, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    // The height is captured by value because the handler runs later, when the request arrives.
    server_->ServeSigned("/picture.png", "", [h = c.height](const FakeGameServer::Signed&) { return Png(h); });
    // Calling Fill directly starts a fresh download without closing and reopening the window.
    window->Fill();
    EXPECT_TRUE(PumpUntil([window] { return !window->download; }));
    EXPECT_EQ(window->scrollView->IsDragEnabled(), c.pages);
    if (c.pages) {
      // The content height is the picture's height plus the label's text height, which adds
      // nothing here as the label has no text.
      EXPECT_FLOAT_EQ(window->scrollView->contentSize.y, static_cast<float>(c.height));
    }
  }

  // The downloads ran as many frames as the machine took, enough on a slow
  // one for the sequence's own periodic check to end it: it waits again.
  home->WaitInSequence();
  window->choiceToggle->SetOn(true);
  Click(window->choiceToggle.Get());
  // Compared with the toggle's state after the click, so the check holds whichever way the click
  // left it: on stores 0, off stores 1.
  EXPECT_EQ(model.GetShowState(), window->choiceToggle->IsOn() ? 0 : 1);
  Click(window->linkButton.Get());
  EXPECT_EQ(NewUrls(), 1u);
  // Without this check the idle state expected at the end could have been there before the close.
  ASSERT_NE(home->GetSequenceState(), MapSelectionController::kSequenceIdle);
  Click(window->secondCloseButton.Get());
  EXPECT_FALSE(window->IsOpen());
  EXPECT_TRUE(model.closed);
  EXPECT_EQ(home->GetSequenceState(), MapSelectionController::kSequenceIdle) << "ended, so idle again";
}

}  // namespace
}  // namespace game
