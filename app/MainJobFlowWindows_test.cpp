#include "app/MainJobFlowWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/windows/WindowTestFixture_test.h"

namespace app {
namespace {

class FlowWindowsTest : public game::WindowTest {
 protected:
  static constexpr int kSettle = 2;
  const std::string key = game::WindowManager::WindowKey<game::TestWindow>();
};

// What the watch keeps of a window's first opening: the step whose flow
// opened it, what it showed once it had stood (a fill after the opening
// counts, a text changed later does not), and the step whose flow closed it.
TEST_F(FlowWindowsTest, AWindowIsCheckedOnceSettledAndNamedAfterTheStepsThatOpenedAndClosedIt) {
  struct Case {
    const char* name;
    std::string shown;       // the title's text once opened
    int framesOpen;          // frames it stands before it closes
    std::string contents;    // as the watch saw it
    std::string faultStart;  // the fault's start, or empty
  };
  const std::vector<Case> cases = {
      {"settled and clean", "Ready", 5, "2 widgets, 1 texts", ""},
      {"settled with a format mark", "WinTitle: %", 5, "2 widgets, 1 texts", "Title shows \"WinTitle: %\""},
      {"with a text key shown", "win_title", 5, "2 widgets, 1 texts", "Title shows the text key"},
      {"closed before it settled", "WinTitle: %", kSettle, "2 widgets, 1 texts", "Title shows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowWindows watch(manager(), kSettle);
    watch.SetStep("the boot");
    std::vector<std::string> pictured;
    const auto frame = [&] { watch.AfterFrame([&pictured](const std::string& k) { pictured.push_back(k); }); };
    frame();
    EXPECT_EQ(watch.Find(key), nullptr);
    engine::Ref<game::TestWindow> window(manager().GetOrCreate<game::TestWindow>());
    window->Open();
    frame();
    // Filled a frame after its opening (a reply's figures).
    window->title->SetText(c.shown);
    for (int i = 1; i < c.framesOpen; ++i) frame();
    // Seen after it settled: no longer counted.
    if (window) window->title->SetText("Later {0}");
    watch.SetStep("the campaign stage");
    if (window) window->Close();
    frame();
    const FlowOpening* seen = watch.Find(key);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->step, "the boot");
    EXPECT_EQ(seen->contents, c.contents);
    EXPECT_EQ(seen->fault.substr(0, c.faultStart.size()), c.faultStart) << seen->fault;
    EXPECT_EQ(seen->fault.empty(), c.faultStart.empty()) << seen->fault;
    EXPECT_EQ(seen->closedBy, "closed by the campaign stage's flow");
    // Pictured as first seen, and again when it had stood long enough.
    EXPECT_EQ(pictured.size(), c.framesOpen > kSettle ? 2u : 1u);
  }
}

// Only a step's flow counts: a window opened while none runs (the tour's
// own opening) is not kept, nor is a second opening of one already seen.
TEST_F(FlowWindowsTest, OnlyTheFirstOpeningWhileAStepRunsIsKept) {
  FlowWindows watch(manager(), kSettle);
  game::TestWindow* window = manager().GetOrCreate<game::TestWindow>();
  window->Open();
  watch.AfterFrame();
  EXPECT_EQ(watch.Find(key), nullptr);
  window->Close();
  watch.AfterFrame();
  watch.SetStep("the build step");
  manager().GetOrCreate<game::TestWindow>()->Open();
  watch.AfterFrame();
  watch.SetStep("the training step");
  manager().GetOrCreate<game::TestWindow>()->Close();
  watch.AfterFrame();
  manager().GetOrCreate<game::TestWindow>()->Open();
  watch.AfterFrame();
  ASSERT_NE(watch.Find(key), nullptr);
  EXPECT_EQ(watch.Find(key)->step, "the build step");
  EXPECT_EQ(watch.Find(key)->closedBy, "closed by the training step's flow");
  // Still open when no step runs any more: the tour closes it.
  FlowWindows late(manager(), kSettle);
  late.SetStep("the replay");
  late.AfterFrame();
  late.SetStep({});
  manager().GetOrCreate<game::TestWindow>()->Close();
  late.AfterFrame();
  ASSERT_NE(late.Find(key), nullptr);
  EXPECT_EQ(late.Find(key)->closedBy, "closed by the tour");
}

// A window first seen under one opened later over it (a wait's cover) is
// checked again once it stands clear: the check kept and its picture are of
// the window itself, and a later covered look does not replace them.
TEST_F(FlowWindowsTest, AWindowCoveredByALaterOneIsCheckedAgainOnceClear) {
  RegisterWindow<game::OtherWindow>("UI/Test/Cover");
  manager().AddRow<game::OtherWindow>(58, "UI/Test/Cover");
  FlowWindows watch(manager(), kSettle);
  watch.SetStep("the boot");
  int pictured = 0;
  const auto frame = [&] { watch.AfterFrame([&](const std::string& k) { pictured += k == key ? 1 : 0; }); };
  constexpr size_t kLaterWindows = 9;
  engine::Ref<game::TestWindow> window(manager().GetOrCreate<game::TestWindow>());
  window->Open();
  // A sheet over the whole window.
  const auto openCover = [this] {
    game::OtherWindow* cover = manager().GetOrCreate<game::OtherWindow>();
    cover->Open();
    game::PrefabBuilder b("Sheet", cover->screen->transform());
    b.Image("Sheet", {0, 0}, {900, 600});
    return cover;
  };
  game::OtherWindow* cover = openCover();
  frame();
  ASSERT_NE(watch.Find(key), nullptr);
  EXPECT_GT(watch.Find(key)->legibility.counts[kLaterWindows], 0) << "first seen under the cover";
  cover->Close();
  frame();
  EXPECT_EQ(watch.Find(key)->legibility.counts[kLaterWindows], 0) << "checked again once clear";
  EXPECT_EQ(pictured, 2);
  openCover();
  for (int i = 0; i <= kSettle + 1; ++i) frame();
  EXPECT_EQ(watch.Find(key)->legibility.counts[kLaterWindows], 0) << "a covered look replaces no clear one";
  EXPECT_EQ(pictured, 2);
}

// A box about to restart the game: a window still settling under it (a
// cover over it keeps it from settling) is forgotten, and its next opening,
// by the step run again, is its first; one that settled clear, or closed,
// keeps its check.
TEST_F(FlowWindowsTest, ABoxThatRestartsTheGameForgetsTheWindowsStillSettlingUnderIt) {
  RegisterWindow<game::OtherWindow>("UI/Test/Cover");
  manager().AddRow<game::OtherWindow>(58, "UI/Test/Cover");
  struct Case {
    const char* name;
    int framesOpen;  // frames it stands before the box
    bool covered;    // a later window over it all the while
    bool closed;     // closed before the box
    bool forgotten;
  };
  const std::vector<Case> cases = {
      {"still settling", kSettle - 1, false, false, true},
      {"under a later window past its settling", kSettle + 3, true, false, true},
      {"settled clear", kSettle + 2, false, false, false},
      {"closed before it settled", 1, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowWindows watch(manager(), kSettle);
    watch.SetStep("the boot");
    engine::Ref<game::TestWindow> window(manager().GetOrCreate<game::TestWindow>());
    window->Open();
    game::OtherWindow* cover = nullptr;
    if (c.covered) {
      cover = manager().GetOrCreate<game::OtherWindow>();
      cover->Open();
      game::PrefabBuilder b("Sheet", cover->screen->transform());
      b.Image("Sheet", {0, 0}, {900, 600});
    }
    for (int i = 0; i < c.framesOpen; ++i) watch.AfterFrame();
    if (c.closed) {
      window->Close();
      watch.AfterFrame();
    }
    watch.ForgetDisturbed();
    EXPECT_EQ(watch.Find(key) == nullptr, c.forgotten);
    if (cover != nullptr) cover->Close();
    if (window) window->Close();
    watch.AfterFrame();
    // The step run again opens it anew.
    watch.SetStep("the build step");
    manager().GetOrCreate<game::TestWindow>()->Open();
    watch.AfterFrame();
    ASSERT_NE(watch.Find(key), nullptr);
    EXPECT_EQ(watch.Find(key)->step, c.forgotten ? "the build step" : "the boot");
    manager().GetOrCreate<game::TestWindow>()->Close();
    watch.AfterFrame();
  }
}

// The windows the steps after the tour showed join the tally under their
// names, as they were measured: a window a flow opened before the tour (the
// tour tallied it) or in the tour's own stretches (a lobby's) does not.
TEST_F(FlowWindowsTest, OnlyTheWindowsOpenedByFlowsAfterTheTourAreTallied) {
  RegisterWindow<game::OtherWindow>("UI/Test/Later");
  manager().AddRow<game::OtherWindow>(58, "UI/Test/Later");
  ResetLegibilityTally();
  FlowWindows watch(manager(), kSettle);
  const auto standAndClose = [&](auto* window) {
    window->Open();
    for (int i = 0; i <= kSettle + 1; ++i) watch.AfterFrame();
    window->Close();
    watch.AfterFrame();
  };
  EXPECT_EQ(watch.TallyOpenedAfterTour(), 0u) << "no tour ran";
  watch.SetStep("the boot");
  standAndClose(manager().GetOrCreate<game::TestWindow>());
  watch.SetStep({});
  watch.SetStep("the lobby battle");
  watch.SetStep({});
  EXPECT_EQ(watch.TallyOpenedAfterTour(), 0u) << "the boot's window, before the tour";
  watch.SetStep("the account sign-in");
  standAndClose(manager().GetOrCreate<game::OtherWindow>());
  EXPECT_EQ(watch.TallyOpenedAfterTour(), 1u);
  const LegibilityTally tally = CurrentLegibilityTally();
  EXPECT_EQ(tally.count("OtherWindow"), 1u);
  EXPECT_EQ(tally.count("TestWindow"), 0u);
  ResetLegibilityTally();
}

}  // namespace
}  // namespace app
