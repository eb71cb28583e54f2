#include "app/MainJobFlowWindows.h"

#include "app/MainJobLegibility.h"

#include "app/MainJobWindowCheck.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace app {

FlowWindows::FlowWindows(game::WindowManager& windows, int settleFrames)
    : windows_(windows), settleFrames_(settleFrames) {}

void FlowWindows::SetStep(std::string step) {
  if (step.empty() && !step_.empty()) ++tourStretches_;
  step_ = std::move(step);
}

void FlowWindows::AfterFrame(const std::function<void(const std::string& key)>& pictured) {
  if (!step_.empty()) {
    for (const auto& [key, window] : windows_.GetWindows()) {
      if (window && window->IsOpen() && seen_.count(key) == 0) {
        Watched watched;
        watched.opening.step = step_;
        watched.window = window;
        watched.tourStretches = tourStretches_;
        seen_.emplace(key, std::move(watched));
      }
    }
  }
  // Which windows stand open: a covered window is looked at again as soon
  // as that changes, else only now and then, since each look draws the
  // screen twice and a box may stand over it for a long while.
  size_t openWindows = 0;
  for (const auto& [key, window] : windows_.GetWindows()) {
    if (window && window->IsOpen()) openWindows ^= std::hash<std::string>{}(key) + 0x9e3779b97f4a7c15ULL;
  }
  // The wait indicator is a popup of its own, not a window of the manager's.
  if (game::PopupManager::Instance().IsWaitIndicatorShown()) openWindows ^= 1;
  for (auto& [key, watched] : seen_) {
    if (!watched.opening.closedBy.empty()) continue;
    game::Screen2DHandler* window = watched.window.Get();
    // Suspended under another window it still stands.
    if (window == nullptr || window->state() == game::Screen2DHandler::kClosed ||
        window->state() == game::Screen2DHandler::kReleased) {
      // Checked as it last stood, when it closed before it settled.
      watched.opening.closedBy = step_.empty() ? "closed by the tour" : "closed by " + step_ + "'s flow";
      watched.window = {};
      continue;
    }
    // A popup's show transition draws it through a capture: it is measured
    // once the transition has ended.
    if (watched.frames > settleFrames_ || !window->IsOpen() || ScreenTransitionRunning()) continue;
    watched.opening.fault = PlaceholderIn(*window);
    watched.opening.contents = Contents(*window);
    // Pictured as first seen too: a window may close before it settles.
    const int next = watched.frames + 1;
    if (watched.coveredWait > 0 && watched.coveredUnder == openWindows) {
      --watched.coveredWait;
      continue;
    }
    watched.coveredWait = 0;
    if (next == 1 || next > settleFrames_) {
      constexpr size_t kLaterWindows = 9;
      const Legibility now = MeasureLegibility(window);
      const bool covered = now.counts[kLaterWindows] > 0;
      if (!covered || !watched.uncovered) {
        // A covered look is pictured once, the first; a clear one each time.
        if (pictured && (!covered || !watched.measured)) pictured(key);
        watched.opening.legibility = now;
        watched.uncovered = !covered;
        watched.measured = true;
      }
      // Under a window opened later the picture shows that one: looked at
      // again once the open windows change, or a second on where what
      // covers it is no window of the manager's.
      constexpr int kCoveredGap = 60;
      if (covered) {
        watched.coveredWait = kCoveredGap;
        watched.coveredUnder = openWindows;
        continue;
      }
    }
    watched.frames = next;
  }
}

void FlowWindows::ForgetDisturbed() {
  std::erase_if(seen_, [this](const auto& entry) {
    const Watched& watched = entry.second;
    return watched.opening.closedBy.empty() && watched.frames <= settleFrames_;
  });
}

size_t FlowWindows::TallyOpenedAfterTour() const {
  size_t tallied = 0;
  for (const auto& [key, watched] : seen_) {
    if (tourStretches_ == 0 || watched.tourStretches < tourStretches_ || !watched.measured) continue;
    TallyLegibility(key.substr(key.rfind(':') + 1), watched.opening.legibility);
    ++tallied;
  }
  return tallied;
}

const FlowOpening* FlowWindows::Find(const std::string& key) const {
  const auto found = seen_.find(key);
  return found == seen_.end() ? nullptr : &found->second.opening;
}

}  // namespace app
