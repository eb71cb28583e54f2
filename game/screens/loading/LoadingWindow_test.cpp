/*
 * Checks the start-up window through its public operations, against a fixture that writes its own
 * small string tables. Each test works on a window that is created and still closed, so it decides
 * itself what is set before the first opening. That order carries much of the meaning: a position
 * or a progress value set before Open shows what opening reads and what it resets. The session is
 * restarted on both sides of a test, since the string table, window manager and scene switcher are
 * process-wide.
 */
#include "game/screens/loading/LoadingWindow.h"

#include <gtest/gtest.h>

#include "game/core/ClientSession.h"
#include "game/core/RandomService.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/core/StringTableFixture_test.h"
#include "game/scene/BootstrapService.h"
#include "game/core/BuildConfig.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/windows/Screen2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class LoadingWindowTest : public testing::KitTest {
 protected:
  // The order matters: the text files are written before the language is switched, and the window
  // is registered before the manager is asked for it.
  void SetUp() override {
    ClientSession::Restart();
    KitTest::SetUp();
    InstallFixtureFont();
    // Sized past 4030, the highest row the tips use; rows not filled below stay empty.
    std::vector<std::string> texts(4100);
    for (int id = 515; id <= 529; ++id) texts[static_cast<size_t>(id)] = "tip " + std::to_string(id);
    texts[4030] = "tip 4030";
    texts[571] = "{0}%";
    WriteResource("Texts/lang_keys.bytes", testing::EncodeStringTable({"k0"}));
    WriteResource("Texts/lang_en.bytes", testing::EncodeStringTable(texts));
    LocalizedStringTable::Instance().SwitchLanguage(0);
    MakeRoot();
    LoadingWindow::RegisterWindow();
    window_ = WindowManager::Instance().GetOrCreate<LoadingWindow>();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    ClientSession::Restart();
    KitTest::TearDown();
  }
  LoadingWindow* window_ = nullptr;
};

// The hash in numbers: position (0, 0, 0) gives h = 0, so the tag is cut from the MD5 of "0",
// counting characters from zero. For (1, 2, 3) the bits are 3F800000, 40000000 and 40400000; y
// shifted left by 2 drops out of the 32 bits, z shifted right gives 10100000, and h is 2F900000,
// or 797966336.
TEST_F(LoadingWindowTest, TheTagIsEightCharactersOfTheMd5OfTheSignedPositionHash) {
  const struct {
    engine::Vector3 position;
    const char* tag;
  } cases[] = {{{0.0f, 0.0f, 0.0f}, "d208495d"}, {{1.0f, 2.0f, 3.0f}, "a353c35c"}, {{-1.0f, 0.5f, 0.0f}, "edd90b26"}};
  for (const auto& c : cases) EXPECT_EQ(LoadingWindow::TagOf(c.position), c.tag) << c.tag;

  // Placed before Open, because opening is what reads the screen's position and stores the tag.
  window_->screen->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
  window_->Open();
  EXPECT_EQ(BootstrapService::Instance().GetTag(), "a353c35c");
  EXPECT_EQ(window_->versionLabel->GetText(), BuildConfig::versionText);
  EXPECT_FALSE(window_->tipLabel->IsVisible());
}

TEST_F(LoadingWindowTest, TipsAndTheDownloadPercentage) {
  window_->Open();
  // With the random service switched off the draw must repeat, and 515 is the tip of n = 1.
  RandomService::Instance().SetEnabled(false);
  for (int i = 0; i < 3; ++i) {
    window_->ShowRandomTip();
    EXPECT_EQ(window_->tipLabel->GetText(), "tip 515");
  }
  EXPECT_TRUE(window_->tipLabel->IsVisible());
  // Draws 1 to 15 run on from 515 to 529; 16 jumps to the separate row 4030, and 17, outside the
  // range, is expected to fall back to 515.
  for (int32_t n = 1; n <= 15; ++n) EXPECT_EQ(LoadingWindow::TipTextId(n), 514 + n);
  EXPECT_EQ(LoadingWindow::TipTextId(16), 4030);
  EXPECT_EQ(LoadingWindow::TipTextId(17), 515);

  EXPECT_FALSE(window_->downloadBar->gameObject()->activeSelf());
  window_->SetDownloadProgress(0.5f);
  EXPECT_EQ(window_->downloadPercentLabel->GetText(), "50%");
  EXPECT_TRUE(window_->downloadExtra->IsVisible());
  EXPECT_TRUE(window_->downloadBar->IsVisible());
  EXPECT_FLOAT_EQ(window_->downloadBar->GetValue(), 0.5f);
  window_->HideDownloadProgress();
  EXPECT_FALSE(window_->downloadPercentLabel->IsVisible());
  EXPECT_FALSE(window_->downloadExtra->IsVisible());
  EXPECT_FALSE(window_->downloadBar->IsVisible());
}

TEST_F(LoadingWindowTest, TheStepBarStartsAtZeroInTheStartupSceneAndIsHiddenElsewhere) {
  // A value left from before the opening must not survive it. No scene is chosen here, so the test
  // relies on a fresh session standing in the start-up scene.
  window_->SetProgress(0.7f);
  window_->Open();
  EXPECT_FLOAT_EQ(window_->progressBar->GetValue(), 0.0f);
  EXPECT_TRUE(window_->progressBar->gameObject()->activeInHierarchy());
  window_->SetProgress(0.5f);
  Step();
  EXPECT_FLOAT_EQ(window_->progressBar->GetValue(), 0.5f);
  EXPECT_EQ(window_->progressBar->fillLength(), 300);

  SceneSwitcher::Instance().SetCurrentScene(2);
  // The window is still open at this point: a second Open has to refresh it again.
  window_->Open();
  EXPECT_FALSE(window_->progressBar->gameObject()->activeInHierarchy());
}

TEST_F(LoadingWindowTest, RefreshShowsTheStepBarAtZeroOnlyInTheStartupScene) {
  // Scene 0 comes twice with other scenes between, so the bar must come back after being hidden,
  // not merely start out visible.
  const struct {
    int32_t scene;
    bool shown;
  } cases[] = {{2, false}, {0, true}, {1, false}, {5, false}, {0, true}};
  for (const auto& c : cases) {
    SceneSwitcher::Instance().SetCurrentScene(c.scene);
    // Set to a non-zero value each round, otherwise the zero checked below would prove nothing.
    window_->SetProgress(0.6f);
    window_->Refresh();
    EXPECT_EQ(window_->progressBar->IsVisible(), c.shown) << "scene " << c.scene;
    if (c.shown) {
      EXPECT_FLOAT_EQ(window_->progressBar->GetValue(), 0.0f);
    }
  }
}

}  // namespace
}  // namespace game
