// What a player back after time away meets: at the start-up, terms to
// accept first and the own base locked while another player attacks it;
// over the home screen the report of that attack, then, once the screen is
// quiet, the day's timed notice. The boot and the main scene's home
// sequence open these windows; the tour wants them seen through those
// openers, so the local server holds such a state for the boot, and the
// job answers each window by its own button as a player does.
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "app/MainJobFlowWindows.h"
#include "engine/object/Ref.h"
#include "game/screens/battle_list/DefenseReportWindow.h"
#include "game/screens/side_menu/NoticeImageWindow.h"
#include "game/screens/loading/HubIconWindow.h"
#include "game/screens/loading/QuitNoticeWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/WindowManager.h"
#include "app/ServerSetup.h"

namespace app {
namespace {

// The notice's id: one the demo's settings hold no choice for.
constexpr int32_t kNoticeId = 7001;
constexpr int64_t kNoticeSeconds = 86400;
// The home sequence checks for the notice on every 22nd frame once the
// report closed; a few of those, at most.
constexpr double kWindowWaitSeconds = 5.0;
// The base's lock at the start-up: the boot shows its countdown, asks again
// when it runs out, and goes on once the server says the lock is over.
constexpr int32_t kLockSeconds = 2;

}  // namespace

void MainJob::StageTimeAway() {
  setup_->StageStartup(true, kLockSeconds);
  unseenDefencesBefore_ = setup_->SetUnseenDefences(1);
  setup_->SetDayNotice(kNoticeId, "Welcome back, commander",
                        "Your base was attacked while you were away: the report shows what it cost.", kNoticeSeconds);
  timeAwayStaged_ = true;
}

void MainJob::MeetStagedStartup() {
  if (!timeAwayStaged_) return;
  // The player waits the base's lock out: the game clock (the local
  // server's too) runs a frame's time each frame, as PassGameTime runs it.
  auto* lock = game::WindowManager::Instance().Get<game::HubIconWindow>();
  if (lock != nullptr && lock->IsOpen()) gameClockAheadMs_ += static_cast<int64_t>(step_ * 1000.0f);
  auto* terms = game::WindowManager::Instance().Get<game::QuitNoticeWindow>();
  if (terms == nullptr || !terms->IsOpen()) {
    termsShownFrames_ = 0;
    return;
  }
  // As long as a window's check needs to settle, then the player accepts.
  if (++termsShownFrames_ < FrameBound(2.0 * kFlowSettleSeconds)) return;
  if (game::Button2D* accept = terms->acceptButton.Get()) TouchElement(accept->gameObject());
}

bool MainJob::CloseTimeAway(std::string& said) {
  if (!timeAwayStaged_) return true;
  // A network error box that lands over these windows is tapped as a player
  // would: its restart runs the staged start-up again, whose home sequence
  // opens them once more.
  const bool met = RideThroughBox([&] { return MeetTimeAway(said); }, "the home screen's windows");
  timeAwayStaged_ = false;
  // The boot has read it all; the server's state goes back to the demo's.
  setup_->StageStartup(false, 0);
  setup_->SetUnseenDefences(unseenDefencesBefore_);
  setup_->SetDayNotice(kNoticeId, {}, {}, 0);
  return met;
}

bool MainJob::MeetTimeAway(std::string& said) {
  game::WindowManager& windows = game::WindowManager::Instance();
  // Frames until the window is open, then as long as a window's check needs
  // to settle; null when it did not open in time.
  const auto opened = [&]<class W>() -> W* {
    const int bound = FrameBound(kWindowWaitSeconds);
    for (int frame = 0; frame < bound; ++frame) {
      W* window = windows.Get<W>();
      if (window != nullptr && window->IsOpen()) {
        for (int settle = FrameBound(2.0 * kFlowSettleSeconds); settle > 0; --settle) Frame();
        return window;
      }
      Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return nullptr;
  };
  const auto close = [&](game::Screen2DHandler& window, game::Button2D* button, const char* what) {
    // A window its row does not keep is gone once closed.
    const engine::Ref<game::Screen2DHandler> held(&window);
    if (button != nullptr && TouchElement(button->gameObject()) && (!held || !held->IsOpen())) return true;
    return summary_.Fail("home", std::string("the ") + what + "'s close button did not close it");
  };

  auto* report = opened.operator()<game::DefenseReportWindow>();
  if (report == nullptr) return summary_.Fail("home", "the home sequence opened no defence report over the home screen");
  if (!close(*report, report->buttons[1].Get(), "defence report")) return false;
  // The report's close moves the sequence on to the day's check.
  auto* notice = opened.operator()<game::NoticeImageWindow>();
  if (notice == nullptr) return summary_.Fail("home", "the home sequence opened no day's notice after the report");
  if (!close(*notice, notice->closeButton.Get(), "day's notice")) return false;
  said = "; at the start-up the terms accepted by their button and the base's lock waited out; over the home "
         "screen the defence report, then the day's notice, each closed by its button";
  return true;
}

}  // namespace app
