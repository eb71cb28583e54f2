// What a player back after time away meets over the home screen: the report
// of an attack on the base meanwhile, then, once the screen is quiet, the
// day's timed notice. The main scene's home sequence opens them as it
// starts; the tour wants them seen through that opener, so the local server
// holds such a state for the boot, and the boot closes each window by its
// own button as a player does.
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "app/MainJobFlowWindows.h"
#include "engine/object/Ref.h"
#include "game/screens/features/DailyNoticeWindow.h"
#include "game/screens/features/DefenseReportWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/localserver/LocalFeaturesD.h"
#include "tools/localserver/LocalServer.h"

namespace app {
namespace {

// The notice's id: one the demo's settings hold no choice for.
constexpr int32_t kNoticeId = 7001;
constexpr int64_t kNoticeSeconds = 86400;
// The home sequence checks for the notice on every 22nd frame once the
// report closed; a few of those, at most.
constexpr double kWindowWaitSeconds = 5.0;

}  // namespace

void MainJob::StageHomeSequence() {
  localserver::LocalFeaturesD& features = local_->inboxForSetup();
  unseenDefencesBefore_ = features.SetUnseenDefences(1);
  features.SetDayNotice(kNoticeId, "Welcome back, commander",
                        "Your base was attacked while you were away: the report shows what it cost.", kNoticeSeconds);
  homeSequenceStaged_ = true;
}

bool MainJob::CloseHomeSequence(std::string& said) {
  if (!homeSequenceStaged_) return true;
  homeSequenceStaged_ = false;
  // The boot has read both; the server's state goes back to the demo's now.
  localserver::LocalFeaturesD& features = local_->inboxForSetup();
  features.SetUnseenDefences(unseenDefencesBefore_);
  features.SetDayNotice(kNoticeId, {}, {}, 0);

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
  auto* notice = opened.operator()<game::DailyNoticeWindow>();
  if (notice == nullptr) return summary_.Fail("home", "the home sequence opened no day's notice after the report");
  if (!close(*notice, notice->closeButton.Get(), "day's notice")) return false;
  said = "; over it the defence report, then the day's notice, each closed by its button";
  return true;
}

}  // namespace app
