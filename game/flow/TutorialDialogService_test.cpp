/*
 * Exercises the service with fake window steps that record their calls, so both what reaches the
 * window and what is held back can be checked. SetUp swaps the static screenSteps for recorders
 * feeding shown_ and ran_, and TearDown puts the given ones back. The windowMade_ flag decides
 * whether show reports success.
 */
#include "game/core/ClientSession.h"
#include "game/flow/TutorialDialogService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/base/SoundPlayer.h"
#include "game/models/SceneRefs.h"
#include "game/ui/kit/KitTestFixture_test.h"

namespace game {
namespace {

// The dialog's window is its screen's: the test gives recording steps in
// its place.
class TutorialDialogServiceTest : public testing::KitTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    KitTest::SetUp();
    given_ = TutorialDialogService::screenSteps;
    TutorialDialogService::ScreenSteps& steps = TutorialDialogService::screenSteps;
    // Cleared first, so showPlayerAvatar stays unset rather than keeping a step given elsewhere.
    steps = {};
    steps.show = [this](std::string text, bool mode, std::function<void()> onComplete, bool replacing) {
      // onComplete is neither kept nor run; the record notes just whether one was passed.
      shown_.push_back({std::move(text), mode, onComplete != nullptr, replacing});
      return windowMade_;
    };
    steps.close = [this] { ran_.emplace_back("close"); };
    steps.showOverlay = [this](bool shown) { ran_.emplace_back(shown ? "overlay on" : "overlay off"); };
    SceneRefs::soundPlayer = engine::GameObject::Create("Sounds")->AddComponent<SoundPlayer>();
  }
  void TearDown() override {
    // The steps are static and outlive the session restart, so they are restored by hand;
    // otherwise later tests could call lambdas that hold a destroyed fixture.
    TutorialDialogService::screenSteps = given_;
    ClientSession::Restart();
    KitTest::TearDown();
  }
  static TutorialDialogService& Service() { return TutorialDialogService::Instance(); }

  struct Shown {
    std::string text;
    bool mode;
    bool completes;
    bool replacing;
    bool operator==(const Shown&) const = default;
  };
  std::vector<Shown> shown_;
  std::vector<std::string> ran_;
  bool windowMade_ = true;
  TutorialDialogService::ScreenSteps given_;
};

TEST_F(TutorialDialogServiceTest, TheSecondDialogReplacesTheFirstAndPlaysItsSound) {
  Service().ShowDialog("first", true, [] {}, "");
  EXPECT_TRUE(Service().IsShowing());
  EXPECT_TRUE(SceneRefs::soundPlayer->playedNames().empty());  // no sound named
  Service().ShowDialog("second", false, nullptr, "voice_2");
  // The last field is the replacing flag: false with nothing showing, true for the second because
  // the first is still up. A null onComplete records as false.
  EXPECT_EQ(shown_, (std::vector<Shown>{{"first", true, true, false}, {"second", false, false, true}}));
  EXPECT_EQ(SceneRefs::soundPlayer->playedNames(), (std::vector<std::string>{"voice_2"}));
  Service().HideOverlay();
  Service().Hide();
  EXPECT_FALSE(Service().IsShowing());
  EXPECT_EQ(ran_, (std::vector<std::string>{"overlay off", "close"}));
}

// Nothing showing: no close and no overlay reach the window, and the sound
// that stands for none plays nothing. A dialog whose window could not be
// made is not showing.
TEST_F(TutorialDialogServiceTest, HideWithNothingShowingRunsNoStep) {
  Service().Hide();
  Service().HideOverlay();
  EXPECT_TRUE(ran_.empty());
  windowMade_ = false;
  Service().ShowDialog("x", false, nullptr, TutorialDialogService::kNoSound);
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_FALSE(Service().IsShowing());
  EXPECT_TRUE(SceneRefs::soundPlayer->playedNames().empty());
  // Showing stayed false after the failed show, so this Hide returns before close.
  Service().Hide();
  EXPECT_TRUE(ran_.empty());
}

}  // namespace
}  // namespace game
