// The window base's enable hook: each enabling of a handler runs its
// CheckDisabled, which switches the handler off only while the kit root is
// switched off; a running kit (its start-up setting on, as in every client)
// leaves the window's frame running. And what counts as an opening.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowTestFixture_test.h"

namespace game {
namespace {

class CountingWindow : public Screen2DHandler {
 public:
  int frames = 0;
  int checks = 0;
  void CheckDisabled() override {
    Screen2DHandler::CheckDisabled();
    ++checks;
  }
  void Update() override { ++frames; }
};

class EnableHookTest : public WindowTest {
 protected:
  CountingWindow* Spawn() {
    engine::GameObject* go = engine::GameObject::Create("Counting");
    return go->AddComponent<CountingWindow>();
  }
};

TEST_F(EnableHookTest, AWindowUnderARunningKitKeepsItsFrameAndRunsItsHookAtEachEnabling) {
  for (bool startup : {false, true}) {
    SCOPED_TRACE(startup ? "start-up setting on" : "start-up setting off");
    VeskerUI::Find()->startupSetting = startup;
    CountingWindow* window = Spawn();
    Step();
    Step();
    EXPECT_TRUE(window->enabled());
    EXPECT_EQ(window->checks, 1) << "the hook ran as the handler woke";
    EXPECT_EQ(window->frames, 2) << "the window's frame runs";
    window->gameObject()->SetActive(false);
    window->gameObject()->SetActive(true);
    EXPECT_EQ(window->checks, 2) << "and again at the next enabling";
  }
}

TEST_F(EnableHookTest, AWindowEnabledWhileTheKitIsSwitchedOffSwitchesItselfOff) {
  VeskerUI::Find()->SetEnabled(false);
  CountingWindow* window = Spawn();
  Step();
  EXPECT_EQ(window->checks, 1);
  EXPECT_FALSE(window->enabled());
  EXPECT_EQ(window->frames, 0);
}

// A window opened from closed counts an opening; opened again while open
// (a redraw) it does not, so a close and an opening in one press show.
TEST_F(EnableHookTest, OnlyAnOpeningFromClosedCountsAsAnOpening) {
  CountingWindow* window = Spawn();
  Step();
  window->Close();
  const int64_t before = window->openings();
  window->Open();
  EXPECT_EQ(window->openings(), before + 1);
  window->Open();
  EXPECT_EQ(window->openings(), before + 1) << "a redraw of the open window";
  window->Close();
  window->Open();
  EXPECT_EQ(window->openings(), before + 2) << "closed and opened again";
}

}  // namespace
}  // namespace game
